/*
 * Passes requests to handlers that were set beforehand, notes the name of each one, and supplies
 * the client numbers. The object is registered at the workstation under number 7 and fetched back
 * from there by the same number.
 */
#include "host/lohngui.h"

#include <algorithm>

#include "protokern/protokern.h"

namespace host {

// A "Funktion" request goes to the handler stored under its "name" parameter, others to the
// general handler m_anfrage. The call is noted before the lookup, so requests that nobody handles
// and that answer false appear in m_aufrufe too.
bool LohnGUI::HandleRequest(RQXMLItem* request) {
  if (!request) return false;
  if (request->GetName() == "Funktion") {
    PtString name = request->GetParam("name");
    m_aufrufe.push_back(name);
    auto it = m_funktionen.find(name);
    return it != m_funktionen.end() && it->second(*request);
  }
  m_aufrufe.push_back(request->GetName());
  return m_anfrage && m_anfrage(*request);
}

void LohnGUI::SetFunktion(const PtString& name, Funktion funktion) {
  if (funktion)
    m_funktionen[name] = std::move(funktion);
  else
    m_funktionen.erase(name);
}

RQXMLItem* LohnGUI::Ergebnis(RQXMLItem& anfrage, int result) {
  RQXMLItem* item = anfrage.AddItem("result");
  item->SetParam("result", PtString(result));
  return item;
}

// A preset list is handed out as it stands, neither sorted nor filtered. Otherwise the
// workstation's client numbers are sorted and passed through VuroFilterMandant; without a
// workstation the answer is -1 and the list is empty.
int LohnGUI::GetMandantenListe(std::vector<unsigned long>& liste) {
  liste.clear();
  if (m_mandanten) {
    liste = *m_mandanten;
    return 0;
  }
  if (!m_pArbeitsplatz) return -1;
  for (TMandant* m : m_pArbeitsplatz->GetMandanten()) liste.push_back(m->GetMandantNr());
  std::sort(liste.begin(), liste.end());
  liste = VuroFilterMandant(m_pArbeitsplatz->GetGlobalBase(), liste, PtString("Lohn"));
  return 0;
}

LohnGUI* LohnGUI::Registriere(RQManager& arbeitsplatz) {
  auto* gui = new LohnGUI();
  gui->m_pArbeitsplatz = &arbeitsplatz;
  arbeitsplatz.SetGUI(7, gui);
  return gui;
}

// The pointer carries no reference of its own: the caller must not call Forget on it.
LohnGUI* LohnGUI::Get(RQManager& arbeitsplatz) {
  TObject* object = nullptr;
  if (arbeitsplatz.GetGUI(7, 0, object) != 0 || !object) return nullptr;
  auto* gui = dynamic_cast<LohnGUI*>(object);
  object->Forget();  // the workstation keeps its reference
  return gui;
}

}  // namespace host
