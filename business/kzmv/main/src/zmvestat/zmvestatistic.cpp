/*
 * Turns one survey form at a time into a stored order and logs the outcome as a block of lines on
 * the global message queue. CreateAuftrag runs the sequence: it rules out forms without data, too
 * old or already ordered, then fills and checks the document, writes it into the order and stores
 * that. The search for an existing order runs twice, early to save work and again inside the
 * storing unit. It depends on the client held in m_pMandant, which SetMandant or CreateAuftrag
 * must have set. PrintHeader belongs before the first form and ShowProtokoll after the last.
 */
#include "zmvestat/zmvestatistic.h"

#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "objdb/ptbase.h"
#include "objdb/pterr.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "stammkern/stammkern.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvestat/estatxml_4607.h"

namespace {

void Zeile(const PtString& sText) { GetMessageQueue() << sText << endl; }
void Leerzeile() { Zeile(" "); }

}  // namespace

ZMVEStatistic::ZMVEStatistic(TZMVProject* pProject, TMonatJahr monat) : m_Monat(monat), m_pProject(pProject) {}

// The search and the new order both use this text. If its format changes, orders stored under the
// old one are no longer found and a form could be ordered twice.
PtString ZMVEStatistic::AuftragsName(TZMVFormular* pFormular) {
  PtString sName;
  pFormular->GetFormularName(sName);
  return sName + "|" + PtString(pFormular->GetFormularKey());
}

// Without a client or its database the answer is 0, the same as for no order, so the client must
// be set before asking.
int ZMVEStatistic::SucheAuftrag(TZMVFormular* pFormular) {
  // The orders live in the client's own database, whichever client the
  // workstation has current.
  if (!pFormular || !m_pMandant || !m_pMandant->GetBase()) return 0;
  VerarbAuftragQuery query;
  query.SetFormular(zmv::kFormVerdiensterhebung);
  query.SetProjekt(zmv::kProjekt);
  query.SetName(AuftragsName(pFormular));
  query.SetMandantNr(m_pMandant->GetMandantNr());
  std::vector<int64_t> ids;
  const int rc = query.Run(m_pMandant->GetBase(), ids);
  // A positive code is replaced, because a 1 would read as an existing order.
  if (rc != 0) return rc < 0 ? rc : PtErrCode::Error;
  return ids.empty() ? 0 : 1;
}

bool ZMVEStatistic::IsAuftragErstellt(TZMVFormular* pFormular) {
  const int rc = SucheAuftrag(pFormular);
  if (rc >= 0) return rc == 1;
  // Unknown counts as made: no second order, no deleting of a form that
  // may have one.
  GetMessageQueue() << error << "Die Erhebungsaufträge können nicht gelesen werden: " << PtString(PErr(rc).Text())
                    << endl;
  return true;
}

// A period from 1 July 2013 gives sQuartal "3", sLabel "3. Quartal " and sJahr "2013". Without a
// form all outputs keep their old values.
void ZMVEStatistic::GetQuartal(TMonatJahr& beginn, PtString& sLabel, PtString& sQuartal, PtString& sJahr,
                               TZMVFormular* pFormular) {
  if (!pFormular) return;
  sLabel.Empty();
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  pFormular->GetPeriode(von, bis);
  beginn = TMonatJahr(von);
  switch (von.Month()) {
    case 4:
      sQuartal = "2";
      break;
    case 7:
      sQuartal = "3";
      break;
    case 10:
      sQuartal = "4";
      break;
    // The period is expected to start with a quarter. Any month other than 4, 7 and 10 ends up as
    // "1".
    default:
      sQuartal = "1";
      break;
  }
  sLabel += sQuartal + ". Quartal ";
  sJahr = PtString(von.Year());
}

std::unique_ptr<ZMVMandantenDaten> ZMVEStatistic::GetMandantenDaten(unsigned long nMandantNr) {
  // The same lookup as the message runs': the client's own master-data form.
  ZMVEntgelt lookup;
  return std::unique_ptr<ZMVMandantenDaten>(lookup.GetMandantenDaten(static_cast<int>(nMandantNr)));
}

PtString ZMVEStatistic::GetFirmenName(TMandant* pMandant) { return pMandant ? pMandant->GetName() : PtString(); }

PtString ZMVEStatistic::GetTitel() const { return "eSTATISTIK.core - Auftrag " + m_Monat.GetAsString(); }

void ZMVEStatistic::PrintStern(PtString& sText) { sText = PtString(std::string(60, '*')); }

// Builds the same lines as PrintHeader, but as one text with CRLF breaks; a change to one belongs
// in the other too. Without a project sHeader stays as it was.
void ZMVEStatistic::GetHeader(PtString& sHeader) const {
  if (!m_pProject) return;
  PtString sStern;
  PrintStern(sStern);
  sHeader = sStern + "\r\n\r\n" + GetTitel() + "\r\nZMV V" + m_pProject->GetProgramVersion() + "\r\n" + sStern;
}

void ZMVEStatistic::PrintHeader() {
  if (!m_pProject) return;
  GetMessageQueue().Start();
  PtString sStern;
  PrintStern(sStern);
  Zeile(sStern);
  Zeile(PtString());
  Zeile(GetTitel());
  Zeile("ZMV V" + m_pProject->GetProgramVersion());
  Zeile(sStern);
}

void ZMVEStatistic::PrintFormularHeader(TZMVFormular* pFormular, TMandant* pMandant) {
  if (!pFormular || !pMandant) return;
  // The number printed as that of the company is the one CreateAuftrag tests for 0 to recognise a
  // form without data.
  unsigned long nNr = 0;
  pFormular->GetAN(0, nNr);
  PtString sName;
  pFormular->GetFormularName(sName);
  TMonatJahr beginn;
  PtString sLabel, sQuartal, sJahr;
  GetQuartal(beginn, sLabel, sQuartal, sJahr, pFormular);
  Leerzeile();
  Zeile("Firma: " + PtString(nNr) + " " + GetFirmenName(pMandant));
  Zeile("Formularname: " + sName + " " + sLabel);
  Leerzeile();
}

// Takes the Abschluss codes. A code without a case, such as 2, writes three blank lines and no
// text.
void ZMVEStatistic::PrintFormularFooter(int nCode) {
  Leerzeile();
  switch (nCode) {
    case eErstellt:
      Zeile("Auftrag erfolgreich erstellt!");
      break;
    case eVorhanden:
      Zeile("Für das Formular wurde bereits ein Auftrag erstellt.\nDie Erstellung des Auftrags wurde abgebrochen!");
      break;
    case eAbgebrochen:
      Zeile("Die Erstellung des Auftrags wurde abgebrochen!");
      break;
    case eAbgelaufen:
      Zeile(
          "Der Übermittlungszeitraum für dieses Quartal ist bereits abgelaufen.\nDie Erstellung des Auftrags wurde "
          "abgebrochen!");
      break;
    case eKeineDaten:
      Zeile("Das Formular enthält keine zu übermittelnden Daten.\nDie Erstellung des Auftrags wurde abgebrochen!");
      break;
    default:
      Leerzeile();
      break;
  }
  Leerzeile();
}

// For outcomes with nothing to report in between. Where error lines or check messages belong
// inside the block, CreateAuftrag calls header and footer separately.
void ZMVEStatistic::PrintErstellt(TZMVFormular* pFormular, TMandant* pMandant, int nCode) {
  PrintFormularHeader(pFormular, pMandant);
  PrintFormularFooter(nCode);
}

void ZMVEStatistic::ShowProtokoll() {
  GetMessageQueue().Show(PtString("Die Erstellung der eSTATISTIK.core - Aufträge ist beendet"), 0, nullptr, 1, true);
}

int ZMVEStatistic::SpeichereAuftrag(TZMVFormular* pFormular, TAuftrag* pAuftrag) {
  PtBase* pBase = pAuftrag->GetBase();
  if (!pBase) return PtErrCode::NotFound;
  // The unit must begin before the search, so that looking for an order and storing the new one
  // belong together. Every return before Commit leaves the unit uncommitted.
  PtStoreUnit unit(pBase);
  if (unit.Begun() != 0) return unit.Begun();
  int rc = SucheAuftrag(pFormular);
  // Passes on both cases: 1 for an order that exists by now, or the error code of the search.
  if (rc != 0) return rc;
  rc = pAuftrag->Store();
  if (rc != 0) return rc;
  return unit.Commit();
}

// The result 0 alone does not say that an order was stored; eStatus does. Returns before the order
// is created leave pAuftrag and eStatus untouched.
int ZMVEStatistic::CreateAuftrag(TZMVFormular* pFormular, TMandant* pMandant, TAuftrag*& pAuftrag,
                                 ZMVFunc::FormularStatus& eStatus) {
  if (!pFormular) return -1;
  if (!pMandant) return -2;
  // Must come before the first SucheAuftrag, which reads the client from this member. It stays set
  // after the call.
  m_pMandant = pMandant;
  TRef<TProject> pProjekt;
  // A client without this project is passed over silently, with no block in the protocol.
  if (pMandant->GetProject(zmv::kProjekt, 0, pProjekt.Out()) != 0 || !pProjekt) return 0;

  unsigned long nNr = 0;
  pFormular->GetAN(0, nNr);
  if (nNr == 0) {
    PrintErstellt(pFormular, pMandant, eKeineDaten);
    return 0;
  }
  TMonatJahr beginn;
  PtString sLabel, sQuartal, sJahr;
  GetQuartal(beginn, sLabel, sQuartal, sJahr, pFormular);
  // The comparison is strict: a period starting in January 2007 is still refused, one starting in
  // April 2007 passes.
  if (!(beginn > PtDate(1, 1, 2007))) {
    PrintErstellt(pFormular, pMandant, eAbgelaufen);
    return 0;
  }
  // Checked before anything is created. An unreadable database must not pass for "no order", so it
  // ends with -3 instead of going on.
  if (int rc = SucheAuftrag(pFormular); rc != 0) {
    if (rc == 1) {
      PrintErstellt(pFormular, pMandant, eVorhanden);
      return 0;
    }
    PrintFormularHeader(pFormular, pMandant);
    GetMessageQueue() << error << "Die Erhebungsaufträge können nicht gelesen werden: " << PtString(PErr(rc).Text())
                      << endl;
    PrintFormularFooter(eAbgebrochen);
    return -3;
  }
  // The survey year decides between the 2012 rows and the older ones, for
  // the master data as for the document.
  ZMVFunc::Use2012(static_cast<int>(sJahr.ToLong()));
  std::unique_ptr<ZMVMandantenDaten> pDaten = GetMandantenDaten(pMandant->GetMandantNr());

  auto* pNeu = new TAuftrag(pProjekt.Get(), zmv::kFormVerdiensterhebung);
  // Handed out at once, so the caller also holds the order when a check or the storing fails
  // later.
  pAuftrag = pNeu;
  pNeu->SetAuftragsname(AuftragsName(pFormular));
  PtDateTime jetzt;
  pNeu->SetAuftragDatum(jetzt);
  pNeu->SetAuftrag(-102, sQuartal);
  pNeu->SetAuftrag(-101, sJahr);
  // The version attribute is set only if the project really is a TZMVProject; otherwise the order
  // goes on without it.
  if (auto* pZMV = dynamic_cast<TZMVProject*>(pProjekt.Get())) pNeu->SetAuftrag(1035, pZMV->GetProgramVersion());
  pNeu->SetStatus(zmv::kStatusBereitgestellt);
  pNeu->SetTermin(jetzt);
  pNeu->SetZeitraum(jetzt, PtDateTime::Null());
  pNeu->SetAuftraggeber(VuroGetUserName(GetStammkernStDbTools()->GetGlobalbase(), 0));

  // The document works on plain pointers to the master data, the order and the form. pDaten is
  // declared earlier and therefore destroyed after it.
  EStatXML_4607 dokument(pDaten.get(), pNeu, pFormular);
  // Without master data FillAll is skipped, but the checks still run and decide about the document
  // as it stands.
  if (pDaten) {
    pNeu->SetAuftrag(-103, pDaten->m_Text1330);
    dokument.FillAll();
  }
  // Any non-zero result stops here, a count of failures as well as the base's -1. The collected
  // messages go into the protocol, and eStatus stays unchanged.
  if (dokument.ValidateAll() != 0) {
    PrintFormularHeader(pFormular, pMandant);
    dokument.PrintErrors();
    Leerzeile();
    Zeile("Die Erstellung des Auftrags wurde abgebrochen!");
    Leerzeile();
    return 0;
  }
  // The document's values must be in the order before it is stored, so storing is tried only after
  // GenerateAuftrag answered 0.
  int rc = dokument.GenerateAuftrag();
  if (rc == 0) rc = SpeichereAuftrag(pFormular, pNeu);
  // An order for the form appeared after the first search, for example from another workstation.
  // The new one is not stored, and the block reads as for any existing order.
  if (rc == 1) {
    PrintErstellt(pFormular, pMandant, eVorhanden);
    return 0;
  }
  PrintFormularHeader(pFormular, pMandant);
  // Printed on success too, so that notes such as a shortened field reach the user.
  dokument.PrintErrors();
  if (rc != 0) {
    GetMessageQueue() << error << "Der Auftrag konnte nicht gespeichert werden: " << PtString(PErr(rc).Text()) << endl;
    PrintFormularFooter(eAbgebrochen);
    return -3;
  }
  PrintFormularFooter(eErstellt);
  // The only place where the status is set, reached only after the unit was committed.
  eStatus = ZMVFunc::eErstellt;
  return 0;
}
