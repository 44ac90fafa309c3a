#pragma once
// ZMVEStatistic: the order maker of one earnings-survey run. For each open
// survey form it creates the processing order (form 2030) whose attributes
// hold every value of the survey document, after the form passed the
// checks, and writes its block of the run's protocol on the message queue.
#include <memory>

#include "bbase/zmvfunc.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"

class TAuftrag;
class TMandant;
class TZMVFormular;
class TZMVProject;
struct ZMVMandantenDaten;

class ZMVEStatistic {
 public:
  // Codes of a form's closing block.
  enum Abschluss { eErstellt = 0, eVorhanden = 1, eAbgebrochen = 3, eAbgelaufen = 4, eKeineDaten = 5 };

  // The project is not owned; without it no protocol header is written.
  ZMVEStatistic(TZMVProject* pProject, TMonatJahr monat);
  ~ZMVEStatistic() = default;
  ZMVEStatistic(const ZMVEStatistic&) = delete;
  ZMVEStatistic& operator=(const ZMVEStatistic&) = delete;

  void SetMandant(TMandant* pMandant) { m_pMandant = pMandant; }
  // Creates, fills, checks and stores the survey order of one form and
  // writes its protocol block. The order goes to the caller with one
  // reference whenever it was created (stored only when it passed); the
  // status becomes eErstellt only when it was stored. Answers 0; -1 without
  // form; -2 without client; -3 when the client's orders cannot be read or
  // the order passed but could not be stored (an error line says why).
  [[nodiscard]] int CreateAuftrag(TZMVFormular* pFormular, TMandant* pMandant, TAuftrag*& pAuftrag,
                                  ZMVFunc::FormularStatus& eStatus);
  // Whether the client has a survey order of the form already; true also
  // when the orders cannot be read (an error line says so).
  bool IsAuftragErstellt(TZMVFormular* pFormular);
  // The quarter of the form's period start: its month, the label
  // ("2. Quartal "), the quarter ("1" to "4") and the year.
  void GetQuartal(TMonatJahr& beginn, PtString& sLabel, PtString& sQuartal, PtString& sJahr, TZMVFormular* pFormular);
  // The master data of a client's own master-data form; null when missing.
  std::unique_ptr<ZMVMandantenDaten> GetMandantenDaten(unsigned long nMandantNr);
  PtString GetFirmenName(TMandant* pMandant);
  PtString GetTitel() const;
  void GetHeader(PtString& sHeader) const;
  void PrintHeader();
  void PrintFormularHeader(TZMVFormular* pFormular, TMandant* pMandant);
  void PrintFormularFooter(int nCode);
  void PrintErstellt(TZMVFormular* pFormular, TMandant* pMandant, int nCode);
  static void PrintStern(PtString& sText);
  void LogTime(const char*) {}
  void ShowProtokoll();

 private:
  // The order name of a form's survey order: name, "|" and key.
  static PtString AuftragsName(TZMVFormular* pFormular);
  // Whether the client has a survey order of the form: 1 yes, 0 no, or the
  // database's error code.
  int SucheAuftrag(TZMVFormular* pFormular);
  // Stores the order in one unit of the client's database unless an order
  // of the form exists already (a second workstation may have made it in
  // the meantime): 0 stored, 1 exists, else the error.
  int SpeichereAuftrag(TZMVFormular* pFormular, TAuftrag* pAuftrag);

  TMonatJahr m_Monat;
  TZMVProject* m_pProject;         // not owned
  TMandant* m_pMandant = nullptr;  // not owned
};
