#include "host/lohngui.h"

namespace host {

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

LohnGUI* LohnGUI::Registriere(RQManager& arbeitsplatz) {
  auto* gui = new LohnGUI();
  arbeitsplatz.SetGUI(7, gui);
  return gui;
}

LohnGUI* LohnGUI::Get(RQManager& arbeitsplatz) {
  TObject* object = nullptr;
  if (arbeitsplatz.GetGUI(7, 0, object) != 0 || !object) return nullptr;
  auto* gui = dynamic_cast<LohnGUI*>(object);
  object->Forget();  // the workstation keeps its reference
  return gui;
}

}  // namespace host
