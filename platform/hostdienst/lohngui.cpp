/*
 * Dispatches payroll requests to registered functions, to one query handler or to the built-in
 * proposal evaluation, and writes each answer into the request's own XML tree. The evaluation
 * reads months and client from the request, fetches the proposals from the client's payroll
 * project, sorts them and appends them as elements. It depends on the workstation pointer that
 * Registriere sets: without it proposals are refused, and a client list comes only from
 * SetMandantenListe.
 */
#include "hostdienst/lohngui.h"

#include <algorithm>

#include "hostdienst/lohnprojekt.h"
#include "trq/tmonatjahr.h"

#include "protokern/protokern.h"

namespace host {

bool LohnGUI::HandleRequest(RQXMLItem* request) {
  if (!request) return false;
  if (request->GetName() == "Funktion") {
    PtString name = request->GetParam("name");
    // Logged before the lookup, so a refused name shows up among the calls too.
    m_aufrufe.push_back(name);
    auto it = m_funktionen.find(name);
    return it != m_funktionen.end() && it->second(*request);
  }
  m_aufrufe.push_back(request->GetName());
  // A set handler decides alone: when it refuses a "Vorschlagsliste", the built-in evaluation is
  // not tried.
  if (m_anfrage) return m_anfrage(*request);
  return request->GetName() == "Vorschlagsliste" && Vorschlagsliste(*request);
}

namespace {

// A month of the query: "MM.JJJJ" or a date.
TMonatJahr Monat(const PtString& text) {
  PtDate d = PtDate::Parse(text);
  // Seven characters are taken as a month: "03.2024" is parsed as "01.03.2024". Text that still
  // gives no date yields an empty month, which Vorschlagsliste refuses.
  if (!d.IsDate() && text.Len() == 7) d = PtDate::Parse(PtString("01.") + text);
  return d.IsDate() ? TMonatJahr(d) : TMonatJahr();
}

// Orders two values of a column: dates as dates, numbers as numbers.
int Vergleiche(const PtString& a, const PtString& b) {
  const PtDate da = PtDate::Parse(a), db = PtDate::Parse(b);
  if (da.IsDate() && db.IsDate()) return da < db ? -1 : db < da ? 1 : 0;
  // As numbers "9" sorts before "10"; the byte comparison below would reverse them.
  if (a.IsNumber() && b.IsNumber()) return a.ToLong() < b.ToLong() ? -1 : b.ToLong() < a.ToLong() ? 1 : 0;
  return a.Bytes() < b.Bytes() ? -1 : b.Bytes() < a.Bytes() ? 1 : 0;
}

// Depth-first, each element before its children, so the options come in document order. The
// pointers belong to the request's tree.
void Sammle(const RQXMLItem& item, const PtString& name, std::vector<const RQXMLItem*>& out) {
  for (int i = 0; i < item.GetCount(); ++i) {
    const RQXMLItem* kind = item.GetItem(i);
    if (kind->GetName() == name) out.push_back(kind);
    Sammle(*kind, name, out);
  }
}

}  // namespace

bool LohnGUI::Vorschlagsliste(RQXMLItem& abfrage) {
  if (!m_pArbeitsplatz) return false;
  PtString vonText, bisText, mandantText;
  for (int i = 0; i < abfrage.GetCount(); ++i) {
    const RQXMLItem* p = abfrage.GetItem(i);
    if (p->GetName() != "parameter") continue;
    const PtString name = p->GetParam("name");
    if (name == "Monat_von") vonText = p->GetText();
    if (name == "Monat_bis") bisText = p->GetText();
    if (name == "Selektionen@Mandant") mandantText = p->GetText();
  }
  const TMonatJahr von = Monat(vonText), bis = Monat(bisText);
  if (!von.GetDate().IsDate() || !bis.GetDate().IsDate()) return false;
  // An empty client text means the current client, while one that is not a number gives null and
  // so a refusal.
  TMandant* mandant = mandantText.IsEmpty() ? m_pArbeitsplatz->GetCurrentMandant()
                                            : (mandantText.IsNumber() ? m_pArbeitsplatz->GetMandantByNr(mandantText.ToULong())
                                                                      : nullptr);
  TProject* projekt = nullptr;
  if (!mandant || mandant->GetProject(7, 0, projekt) != 0 || !projekt) return false;
  std::vector<LohnProjekt::Vorschlag> liste;
  auto* lohn = dynamic_cast<LohnProjekt*>(projekt);
  const int rc = lohn ? lohn->Vorschlaege(von, bis, liste) : -1;
  // Released before rc is checked, so the failure path gives up the reference too; the list holds
  // its own values and lohn is not used afterwards.
  projekt->Forget();
  if (rc != 0) return false;

  std::vector<const RQXMLItem*> optionen;
  Sammle(abfrage, PtString("sortoption"), optionen);
  const auto wert = [](const LohnProjekt::Vorschlag& v, const PtString& name) {
    for (const auto& [n, w] : v)
      if (n == name) return w;
    return PtString();
  };
  // The first option whose column differs decides, later ones only break ties. Full ties return
  // false, as a strict order requires, and the stable sort then keeps the order Vorschlaege
  // delivered.
  std::stable_sort(liste.begin(), liste.end(), [&](const LohnProjekt::Vorschlag& a, const LohnProjekt::Vorschlag& b) {
    for (const RQXMLItem* o : optionen) {
      const PtString spalte = o->GetParam("col");
      const int c = Vergleiche(wert(a, spalte), wert(b, spalte));
      if (c != 0) return o->GetParam("sortierung") == "Absteigend" ? c > 0 : c < 0;
    }
    return false;
  });
  for (const LohnProjekt::Vorschlag& v : liste) {
    RQXMLItem* an = abfrage.AddItem("arbeitnehmer");
    for (const auto& [n, w] : v) an->SetParam(n, w);
  }
  return true;
}

void LohnGUI::SetFunktion(const PtString& name, Funktion funktion) {
  // An empty function is erased rather than stored, since HandleRequest would call it and
  // std::function throws when empty.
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

int LohnGUI::GetMandantenListe(std::vector<unsigned long>& liste) {
  liste.clear();
  // A set list is returned as it is, neither sorted nor filtered by rights.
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

LohnGUI* LohnGUI::Get(RQManager& arbeitsplatz) {
  TObject* object = nullptr;
  if (arbeitsplatz.GetGUI(7, 0, object) != 0 || !object) return nullptr;
  // Null when the installed object is of another class; the reference is given back either way.
  auto* gui = dynamic_cast<LohnGUI*>(object);
  object->Forget();  // the workstation keeps its reference
  return gui;
}

}  // namespace host
