/*
 * Gathers the errors found for one certificate and writes them, the summary head and the status
 * text to the shared message queue. AddError fills the list and moves the status to eStatusFehler,
 * and the print methods only read what is stored. List and status are separate state: emptying the
 * list does not reset the status, so an object used for another run needs SetFehlerStatus as well.
 */
#include "entgeltform/entgeltformulardaten.h"

#include "vakit/messagequeue.h"

// The list exists from construction on, which is what lets GetFehlerListe dereference the pointer
// without a check.
EntgeltFormularDaten::EntgeltFormularDaten() : m_pFehlerListe(std::make_unique<FehlerListe>()) {}

EntgeltFormularDaten::~EntgeltFormularDaten() = default;

int EntgeltFormularDaten::AddError(DUEVZMVError* pError) {
  if (!pError) return -1;
  m_FehlerStatus = eStatusFehler;
  // The raw pointer becomes a unique_ptr here, so the error must come from new, must not be
  // deleted by the caller and must not be added twice, or it would be freed twice.
  m_pFehlerListe->emplace_back(pError);
  return 0;
}

int EntgeltFormularDaten::GetErrorCount() const {
  return m_pFehlerListe ? static_cast<int>(m_pFehlerListe->size()) : 0;
}

void EntgeltFormularDaten::RemoveAllErrors() {
  // Destroys the error objects too, so pointers taken earlier from GetFehlerListe dangle after
  // this call.
  if (m_pFehlerListe) m_pFehlerListe->clear();
}

int EntgeltFormularDaten::PrintErrors() const {
  if (!m_pFehlerListe) return -1;
  int nZeilen = 0;
  for (const auto& pFehler : *m_pFehlerListe) {
    // Skipped entries are not counted, so the result is the number of lines written and not the
    // size of the list.
    if (!pFehler) continue;
    pFehler->Print();
    ++nZeilen;
  }
  return nZeilen;
}

int EntgeltFormularDaten::PrintFormularHead() const {
  MessageQueue& q = GetMessageQueue();
  q << "Mandant" << endl;
  q << "=======" << endl;
  q << m_Mandant << endl;
  q << " " << endl;
  q << "Abgebende Stelle" << endl;
  q << "================" << endl;
  q << m_AbgebendeStelle << endl;
  q << "Betriebsnummer: " << m_Betriebsnummer << endl;
  return 0;
}

void EntgeltFormularDaten::PrintFormularStatus() const {
  const char* sText = nullptr;
  switch (m_FehlerStatus) {
    case eStatusFehler:
      sText = "Einige Felder weisen keine korrekten Daten auf!\nDie Erstellung des Auftrags wurde abgebrochen!";
      break;
    case eStatusExistiert:
      sText = "Für das Formular wurde bereits ein Auftrag erstellt.\nDie Erstellung des Auftrags wurde abgebrochen!";
      break;
    case eStatusGueltig:
      sText = "Aufrag erfolgreich erstellt.";
      break;
    // A status without a text, such as eStatusStorniert, leaves here before anything reaches the
    // queue, so sText is never null below.
    default:
      return;
  }
  GetMessageQueue() << error << sText << endl;
}

DUEVZMVError::DUEVZMVError(PtString sFehlerCode) {
  PtString sHinweis;
  // The lookup writes its outputs only when an entry applies. For an unknown code the message
  // therefore keeps its default-constructed value and the kind stays eFehlerAllgemein, set by the
  // member initializer before this body runs. The first text, sHinweis, is dropped.
  GetFehlerbeschreibung(sFehlerCode, sHinweis, m_sMeldung, m_eTyp);
}

void DUEVZMVError::Print() const { GetMessageQueue() << error << m_sUeberschrift << " " << m_sMeldung << endl; }
