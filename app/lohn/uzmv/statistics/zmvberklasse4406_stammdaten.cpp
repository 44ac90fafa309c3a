// The survey master data of the client in the survey form: loaded from the
// client's master-data form, filled into the items that name a keyword,
// the quarter, the wage-agreement boxes, and locked against editing here.
#include "bbase/zmvfunc.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "statistics/zmvberklasse4406.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

// The items the master-data dialogs keep: never edited in the survey form.
constexpr int kGesperrt4406[] = {1300, 1200, 1310, 1311, 1312, 1313, 1314, 1316, 1400, 1136, 1137, 1138, 1139,
                             1201, 1140, 1141, 1401, 1402, 1403, 1404, 1405, 2000, 2001, 2002, 2003, 2004,
                             2005, 2006, 2007, 2008, 2009, 2010};

// The keywords of "MASTAMM(...)" and their record fields.
struct Stichwort {
  const char* name;
  PtString ZMVMandantenDaten::*feld;
};
constexpr Stichwort kStichworte[] = {
    {"FA_ANSPRECH", &ZMVMandantenDaten::m_Ansprechpartner}, {"FA_TELEFON", &ZMVMandantenDaten::m_Telefon},
    {"FA_TELEFAX", &ZMVMandantenDaten::m_Telefax},          {"FA_EMAIL", &ZMVMandantenDaten::m_EMail},
    {"FA_BETRIEB1", &ZMVMandantenDaten::m_Betrieb1},        {"FA_BETRIEB2", &ZMVMandantenDaten::m_Betrieb2},
    {"FA_BETRNR", &ZMVMandantenDaten::m_Betriebsnummer},    {"FA_WZWEIG", &ZMVMandantenDaten::m_Wirtschaftszweig},
    {"FA_ABS1", &ZMVMandantenDaten::m_Absender1},           {"FA_ABS2", &ZMVMandantenDaten::m_Absender2},
    {"FA_ABS3", &ZMVMandantenDaten::m_Absender3},           {"FA_ABSPLZ", &ZMVMandantenDaten::m_AbsenderPLZ},
    {"FA_ABSOrt", &ZMVMandantenDaten::m_AbsenderOrt},       {"FA_EMPF1", &ZMVMandantenDaten::m_Empfaenger1},
    {"FA_EMPF2", &ZMVMandantenDaten::m_Empfaenger2},        {"FA_EMPF3", &ZMVMandantenDaten::m_Empfaenger3},
    {"FA_EMPF4", &ZMVMandantenDaten::m_Empfaenger4},        {"FA_PLZ", &ZMVMandantenDaten::m_EmpfaengerPLZ},
    {"FA_ORT", &ZMVMandantenDaten::m_EmpfaengerOrt},
};

// The wage-agreement boxes and their record numbers.
struct Kasten {
  int id;
  int ZMVMandantenDaten::*feld;
};
constexpr Kasten kKaesten[] = {{1401, &ZMVMandantenDaten::m_Tarifbindung1},
                               {1402, &ZMVMandantenDaten::m_Tarifbindung2},
                               {1403, &ZMVMandantenDaten::m_Mindestlohnbranche1},
                               {1404, &ZMVMandantenDaten::m_Mindestlohnbranche2},
                               {1405, &ZMVMandantenDaten::m_Mindestlohnbranche3}};

}  // namespace

int ZMVBerKlasse4406::LadeMandantenDaten() {
  m_pStammdaten.reset();
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  if (!m_pDocument || !m_pDocument->GetFormular() || !mandant) return 0;
  const TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
  TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
  if (!manager) return 0;
  const TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
  TZMVFormular* formular = nullptr;
  // The form is made when it is missing: a failure here is a failed read
  // or write of the client's forms, not a client without master data.
  if (const int rc = set->GetMandantDatenFormular(formular, false); rc != 0) return rc;
  if (!formular) return -1;
  const TRef<TZMVFormular> stamm(formular);
  auto daten = std::make_unique<ZMVMandantenDaten>();
  if (const int rc = stamm->GetMandantenDaten(daten.get()); rc != 0) return rc;
  m_pStammdaten = std::move(daten);
  return 0;
}

void ZMVBerKlasse4406::LadeStammdaten() {
  if (LadeMandantenDaten() == 0) return;
  // Without them the establishment's filter and the master-data items
  // would be missing: the refresh evaluates no page, said once.
  if (!m_bStammdatenFehler)
    GetMessageQueue() << error
                      << "Die Stammdaten der Firma konnten nicht gelesen werden; die Verdiensterhebung wurde nicht "
                         "ausgewertet."
                      << endl;
  m_bStammdatenFehler = true;
  m_bAusgewertet = false;
  NichtAufgefrischt("Die Stammdaten der Firma konnten nicht gelesen werden.");
}

PtString ZMVBerKlasse4406::Stammwert(const PtString& schluessel) const {
  if (!m_pStammdaten) return PtString();
  for (const Stichwort& s : kStichworte)
    if (schluessel == s.name) return (*m_pStammdaten).*s.feld;
  // From 2012 the wage agreement is the boxes, not a text.
  if (schluessel == "FA_TARREGEL") return ZMVFunc::GetUse2012() ? PtString() : m_pStammdaten->m_Tarifregelung;
  if (schluessel == "QUARTAL") {
    PtString text;
    GetQuartalsText(text);
    return text;
  }
  return PtString();
}

void ZMVBerKlasse4406::FuelleStammdatenFeld(CNItemBase* item) {
  if (!item || !m_pView || !m_pStammdaten) return;
  const int id = static_cast<int>(item->GetDlgCtrlID());
  const PtString& definition = item->m_strDefinition;
  if (const int p = definition.Find(PtString("MASTAMM")); p >= 0) {
    PtString schluessel = definition.Copy(p + 8);
    if (!schluessel.IsEmpty()) schluessel.Cut(schluessel.Len() - 1);
    m_pView->SetFeldText(id, Stammwert(schluessel));
    SetFeldBerechnet(id);
    return;
  }
  if (item->m_art != ItemArt::Check) return;
  // The box shows the record's answer; its label stays.
  for (const Kasten& k : kKaesten)
    if (k.id == id) vakit::Unfehlbar(m_pView->SetCheck(static_cast<UINT>(id), (*m_pStammdaten).*k.feld != 0 ? 1 : 0));
}

void ZMVBerKlasse4406::GetQuartalsText(PtString& text) const {
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (TZMVFormular* f = m_pDocument ? m_pDocument->GetFormular() : nullptr) vakit::Unfehlbar(f->GetPeriode(von, bis));
  // A new survey has no period until its company and period are chosen.
  if (!von.IsDate()) {
    text = PtString(kOhneZeitraumText);
    return;
  }
  switch (von.Month()) {
    case 4: text = PtString("2. Quartal "); break;
    case 7: text = PtString("3. Quartal "); break;
    case 10: text = PtString("4. Quartal "); break;
    default: text = PtString("1. Quartal "); break;
  }
  text += PtString(von.Year());
}

void ZMVBerKlasse4406::SperreStammdatenFelder() {
  if (!m_pView) return;
  for (int id : kGesperrt4406) m_pView->EnableFeld(id, false);
}
