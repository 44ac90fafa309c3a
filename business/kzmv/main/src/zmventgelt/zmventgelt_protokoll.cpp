// The preview of a message run and the summary of a run on the message
// queue: a header with the program version and the sending office, then the
// certificates grouped by their result status under fixed headings.
#include <cstdio>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "entgeltform/entgeltformular.h"
#include "objdb/clock.h"
#include "prjzmvip/tzmvproject.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace {

using Status = EntgeltFormularDaten::FormularStatus;

// The heading of a result status; null for status 0, which has none.
const char* Ueberschrift(int nStatus) {
  // A status without a case here yields null, and PrintAllFormulare then prints that group without
  // a heading. The results are string literals, so a caller may keep the pointer.
  switch (nStatus) {
    case EntgeltFormularDaten::eStatusFehler:
      return "Für folgende Formulare kann keine Meldung erstellt werden, da sie fehlerhafte Daten enthalten:";
    case EntgeltFormularDaten::eStatusExistiert:
      return "Für folgende Formulare kann keine Meldung erstellt werden, da bereits eine vorhanden ist:";
    case EntgeltFormularDaten::eStatusStornoExistiert:
      return "Für folgende Formulare kann keine Stornomeldung erstellt werden, da bereits eine vorhanden ist:";
    case EntgeltFormularDaten::eStatusErstellt:
      return "Für folgende Formulare wurden Meldungen erstellt:";
    case EntgeltFormularDaten::eStatusStorniert:
      return "Folgende Meldungen wurden storniert: ";
    case EntgeltFormularDaten::eStatusKeinAN:
      return "Für folgende Formulare kann keine Meldung erstellt werden, da kein Arbeitnehmer zugeordnet ist:";
    case EntgeltFormularDaten::eStatusGueltig:
      return "Für folgende Formulare werden Meldungen erstellt:";
    case EntgeltFormularDaten::eStatusPapier:
      return "Auf Grund des zum 01.01.2015 gültigen Familienpflegezeitgesetz zur Vereinbarkeit von Familie, Pflege "
             "und Beruf wird die Berechnung der Entgeltersatzleistung bei Kinderpflegezeiten ab dem Jahr 2015 neu "
             "geregelt.\nDa noch nicht feststeht, welche Daten zukünftig übermittelt werden müssen, wurden im "
             "EEL-Verfahren die Meldegründe 02 (Kinderpflegekrankengeld) und 23 (Kinderpflegeverletztengeld) "
             "vorübergehend von der elektronischen Übermittlung ausgenommen. Diese müssen ausgedruckt werden und per "
             "Papier an den Leistungsträger gesendet werden.\nFür Freistellungen bis 31.12.2014 können diese "
             "Meldegründe wie seither elektronisch übermittelt werden.";
    default:
      return nullptr;
  }
}

}  // namespace

// The header is hidden from the second form on, because ErstelleUebersicht sets m_bBearbeitet only
// at its end. A null form gives -1 and leaves that flag as it was.
int ZMVEntgelt::ErstelleAuftragsUebersicht(EntgeltFormular* pFormular) {
  if (!pFormular) return -1;
  // A run prints the certificates' general header once.
  if (m_bBearbeitet) pFormular->HideHeadeMess();
  return ErstelleUebersicht(pFormular);
}

// Hides no header itself, but still sets m_bBearbeitet through ErstelleUebersicht, so a
// certificate taken later by the same object appears without its general header.
int ZMVEntgelt::ErstelleAuftragsUebersichtBEA(BEAArbeitsbescheinigungFormular* pFormular) {
  if (!pFormular) return -1;
  return ErstelleUebersicht(pFormular);
}

// Needs FillAll, GetTZMVFormular and GetFormularDaten from the form class. The body stands in this
// source file, so it is instantiated for the two callers above; a call with another form type from
// elsewhere would not link.
template <class Formular>
int ZMVEntgelt::ErstelleUebersicht(Formular* pFormular) {
  pFormular->FillAll();
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  PtDateTime datum = PtDateTime::Null();
  PtString sText;
  GetFormularStatus(pFormular->GetTZMVFormular(), datum, sText, eStatus);
  if (EntgeltFormularDaten* pDaten = pFormular->GetFormularDaten()) {
    // What blocks a form depends on the kind of run. A form in status eStorniert is refused by a
    // cancellation run but accepted by an ordinary one, so a cancelled message can be reported
    // again.
    if (m_bStorno && (eStatus == ZMVFunc::eStornierungBereitgestellt || eStatus == ZMVFunc::eStorniert)) {
      pDaten->SetFehlerStatus(EntgeltFormularDaten::eStatusStornoExistiert);
    } else if (!m_bStorno && (eStatus == ZMVFunc::eErstellt || eStatus == ZMVFunc::eGesendet)) {
      pDaten->SetFehlerStatus(EntgeltFormularDaten::eStatusExistiert);
    } else {
      // The list holds a plain pointer to the form's data, not a copy, so the data must live until
      // the printing is done.
      m_pErgebnisse.push_back(pDaten);
    }
  }
  m_bBearbeitet = true;
  return 0;
}

void ZMVEntgelt::PrintStern(PtString& sText) { sText = "**********************"; }

// Takes the sending office from the first collected result, so the forms must be gathered before
// this call. With an empty list only the version block appears.
void ZMVEntgelt::PrintHeader() {
  if (!m_pProject) return;
  MessageQueue& q = GetMessageQueue();
  PtString sStern;
  PrintStern(sStern);
  q << sStern << endl;
  q << endl;
  q << endl;
  q << "ZMV V" << m_pProject->GetProgramVersion() << endl;
  q << sStern << endl;
  if (!m_pErgebnisse.empty()) {
    q << " " << endl;
    m_pErgebnisse.front()->PrintFormularHead();
  }
}

int ZMVEntgelt::PrintAbsender() {
  if (m_pErgebnisse.empty()) return 0;
  GetMessageQueue() << " " << endl;
  m_pErgebnisse.front()->PrintFormularHead();
  return 0;
}

// Returns 0 only if at least one certificate has eStatusGueltig, otherwise -1. Two certificates
// with eStatusFehler and one with eStatusGueltig print two groups and return 0; the two faulty
// ones alone return -1.
int ZMVEntgelt::PrintAllFormulare() {
  int nErgebnis = -1;
  // The groups follow the numeric order of the enum. A status added behind eStatusPapier would not
  // be printed unless this bound moves too.
  for (int nStatus = EntgeltFormularDaten::eStatusOffen; nStatus <= EntgeltFormularDaten::eStatusPapier; ++nStatus) {
    bool bVorhanden = false;
    // Looks for a member first, so that no heading stands above an empty group.
    for (const EntgeltFormularDaten* pDaten : m_pErgebnisse)
      if (pDaten && pDaten->GetFehlerStatus() == nStatus) bVorhanden = true;
    if (!bVorhanden) continue;
    if (const char* sUeberschrift = Ueberschrift(nStatus)) GetMessageQueue() << sUeberschrift << endl;
    if (nStatus == EntgeltFormularDaten::eStatusGueltig) nErgebnis = 0;
    // Every entry is offered and PrintFormular drops those of another status, which keeps the
    // order of collection within a group.
    for (EntgeltFormularDaten* pDaten : m_pErgebnisse) PrintFormular(pDaten, static_cast<Status>(nStatus));
  }
  return nErgebnis;
}

void ZMVEntgelt::PrintFormular(EntgeltFormularDaten* pDaten, EntgeltFormularDaten::FormularStatus eStatus) {
  if (!pDaten || pDaten->GetFehlerStatus() != eStatus) return;
  MessageQueue& q = GetMessageQueue();
  q << endl;
  // Employment certificates are named by form and key, the others by the
  // title of their notice.
  q << (pDaten->m_eMeldeTyp == eZMVMeldeTypArbeitsbescheinigung ? pDaten->m_Name : pDaten->m_MeldeGrund) << endl;
  // Without an assigned employee there is no person or insurance number to name, so both lines are
  // left out.
  if (eStatus != EntgeltFormularDaten::eStatusKeinAN) {
    q << pDaten->m_Personal << endl;
    q << pDaten->m_VersNr << endl;
  }
  q << " " << endl;
  // Depends on the error count alone, not on the status, so entries recorded on a valid
  // certificate are printed as well.
  if (pDaten->GetErrorCount() > 0) pDaten->PrintErrors();
}

void ZMVEntgelt::LogTime(const PtString& sText) {
  objdb::ClockReading jetzt = objdb::Clock::Now();
  char sZeit[32];
  std::snprintf(sZeit, sizeof sZeit, "  %2d:%02d:%02d\n", jetzt.hour, jetzt.minute, jetzt.second);
  PtString sZeile = PtDate().ToString() + PtString::FromCp1252(sZeit) + sText;
  (void)sZeile;
}
