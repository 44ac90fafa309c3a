#pragma once
// The eSTATISTIK.core protocol of one survey order: one page of facts about
// the document the order sent (or the offices' check protocol that replaced
// it): procedure, receiving office, when and how large, and the results of
// the office's checks.
#include <string>

#include "druckkern/druckkern.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"

class CWnd;
class Mandant;
class RQXMLItem;
class ZMVStatAmtDlg;

class EStatReport : public PgReport {
 public:
  // The office list (may be null) names the receiving office; it is loaded
  // here. The order's data is read as XML; no data, or data that is no XML,
  // gives an empty document.
  EStatReport(CWnd* parent, ZMVStatAmtDlg* liste, Mandant* satz, TAuftrag* auftrag);
  ~EStatReport() override;

  int GetProtokollModus() const { return m_nProtokollModus; }

 protected:
  void PrintDaten() override;
  void PrintSpaltenUeberschrift() override;
  // Only the order of a client the user may see for the module is printed.
  bool DarfDrucken(std::string& grund) override;

 private:
  void PrintZeile(const PtString& feld, const PtString& wert);
  // The receiving office's rows from the "berichtsempfaenger" below item.
  void PrintEmpfaenger(const RQXMLItem* oben);
  // The rows "Merkmal" and "Text" of the item's first "fehler".
  void PrintFehler(const RQXMLItem* item);

  TRef<TAuftrag> m_pAuftrag;
  ZMVStatAmtDlg* m_pListe;
  TRef<RQXMLTree> m_pDokument;
  PtString m_sDatenGroesse;
  int m_nProtokollModus = 0;
  _RepObj* m_pPosition = nullptr;
  _RepObj* m_pZeile = nullptr;
};

// Files the eSTATISTIK.core protocol of the order in the list manager, the
// receiving office named from the statistical offices' list: 0 and the
// filed text's path (the PDF beside it), else the report's answer and why
// (nothing is filed then).
int LegeEStatProtokollAb(Mandant* satz, TAuftrag* auftrag, std::string& datei, std::string& fehler);
