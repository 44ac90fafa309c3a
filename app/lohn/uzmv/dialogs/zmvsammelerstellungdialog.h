#pragma once
// The choice of employees (and their periods) for a collective creation:
// what the dialog holds from opening to closing. Its list and its OK come
// with the management dialogs.
#include <memory>

#include "dialogs/zmvdialogobjekte.h"
#include "trq/tvariant.h"
#include "vakit/tptrlist.h"

class TMandant;
class TProject;
class TZMVFormular;

// Holds one reference of its client and of the payroll project; owns its
// rows.
class ZMVSammelErstellungDialog : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVSammelErstellungDialog)
 public:
  static constexpr UINT kListe = 1001;
  ZMVSammelErstellungDialog(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum, bool mehrere,
                            TZMVFormular* formular);
  ~ZMVSammelErstellungDialog() override;
  // Frees the rows of both lists.
  void LoescheZeilen();
  // The rows chosen when the dialog closed with OK (ZMVArbeitnehmerZeile).
  const TPtrList& GetAuswahl() const { return m_auswahl; }
  int GetZeitraumErgebnis() const { return m_nZeitraumErgebnis; }
  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  const ZMVArbeitnehmerZeile& GetAktuelleZeile() const { return m_aktuell; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  TMandant* m_pMandant;
  int m_nJahr;
  TPtrList m_alle{10};
  TPtrList m_auswahl{10};
  int m_nZeitraum;
  ZMVArbeitnehmerZeile m_aktuell;
  int m_nZeilen = 0;
  PtDate m_abrVon = PtDate::Null(), m_abrBis = PtDate::Null();
  bool m_bMehrere;
  bool m_bEELBestaetigen = false;
  PtString m_sFilter;
  TZMVFormular* m_pFormular;  // borrowed, may be null
  TProject* m_pLohnProjekt = nullptr;  // one reference
  int m_nNachName = 0;
  TVariant m_richtung;
  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  int m_nZeitraumErgebnis = -1;  // 2: the period dialog was cancelled
};
