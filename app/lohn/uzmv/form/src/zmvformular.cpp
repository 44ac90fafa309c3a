// The form view: pages, loading and filling items, the full refresh, the
// edit reactions and the message map.
#include "form/src/zmvformular.h"

#include <algorithm>

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"
#include "bbase/datuebtyp.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvsplitstring.h"
#include "entgeltform/entgeltkatalog.h"
#include "dokintegration/plovanintegration.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvfiktiveabrechnung.h"
#include "form/src/zmvformularberechnung.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvschale.h"
#include "basis/zmvbasisdialog.h"
#include "trq/tmandant.h"
#include "vakit/embedded.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"

// Shows one page of a form at a time, fills its items from the stored form and the field
// definitions, and reacts to what is typed. ShowPage is the hub: it stores the page on screen,
// loads the wanted layout and calls LoadFormular, which puts in the stored texts through
// FuelleFeld. RefreshAllPages walks through the pages with ShowPage and FillPage, where the
// attached calculation and the definitions supply new values. The calculation hears of loading,
// refreshing and item events through numbered OnEvent and OnItemEvent calls, so their order
// matters. Without a document most steps are left out.
IMPLEMENT_DYNCREATE(ZMVFormular, CTFormView)

namespace {

// Form groups whose calculation gets the load reason with event 3.
constexpr int kLadeGrundGruppen[] = {1101, 1104, 1611, 1612, 1121, 1122, 1202, 1303, 1223, 1431, 1741, 528, 526, 502};
// Groups of the income certificates whose pay items empty their partner.
constexpr int kEELGruppen[] = {1101, 1104, 1611, 1612, 1121, 1122, 1431, 1741};
// Watched items and their partners.
constexpr std::pair<UINT, UINT> kPartnerEEL[] = {{1351, 1352}, {1355, 1356}, {1361, 1362}, {1364, 1365}};
// OnCommand uses these pairs for group 1202 as well as 1223. No partner is itself a watched item,
// so emptying one does not set off a further emptying.
constexpr std::pair<UINT, UINT> kPartner1223[] = {{1316, 1317}, {4016, 4017}, {1320, 1321}, {1326, 1327}, {1329, 1330}};
// Items 1316 and 4016 share one watch text.
constexpr UINT kWatch1316 = 1316;

// The array is taken by reference so that its length is deduced; a pointer parameter would lose it
// and the range loop would not compile.
template <size_t N>
bool In(const int (&liste)[N], int wert) {
  for (int v : liste)
    if (v == wert) return true;
  return false;
}

// The key under which an item's last text is kept in m_WatchTexte; reading and writing the map
// must both go through it, or 4016 would be compared with a text of its own.
UINT WatchSchluessel(UINT id) { return id == 4016 ? kWatch1316 : id; }

}  // namespace

ZMVFormular::ZMVFormular() : m_pRechte(new TWorkItemDictionaryItem20()) {}

// The calculation was created with a pointer to this view, so it is released first, while the
// other members still exist.
ZMVFormular::~ZMVFormular() {
  m_pBerechnung.reset();
  m_DollarWerte.clear();
  m_pRechte.Reset();
}

// Null when no document is attached or it is of another class; callers have to check before use.
ZMVDocument* ZMVFormular::GetZMVDocument() const { return DynamicDowncast<ZMVDocument>(GetDocument()); }

// Takes ownership; a calculation set before is destroyed here. Null is allowed, since the uses of
// m_pBerechnung in this view check for it.
void ZMVFormular::SetBerechnung(std::unique_ptr<ZMVFormularBerechnung> berechnung) {
  m_pBerechnung = std::move(berechnung);
}

std::vector<Farblegende> ZMVFormular::GetFarblegende() const {
  // A tax form colours what it took from the master data and what it
  // emptied for a single taxpayer; it does not colour what the user typed.
  if (ZMVDocument* doc = GetZMVDocument(); doc && doc->GetProjectID() == PtString("steuer"))
    return {{kFarbeSteuerVorbelegt, std::nullopt, false, PtString("aus den Stammdaten vorbelegt")},
            {kFarbeSteuerGeleert, std::nullopt, false, PtString("für Ledige geleert")},
            {kFarbeManuell, std::nullopt, false, PtString("von Hand geändert")},
            {std::nullopt, kFarbeRahmen, false, PtString("fehlerhaft")},
            {std::nullopt, std::nullopt, true, PtString("gesperrt")}};
  return {{kFarbeEingegeben, std::nullopt, false, PtString("eingegeben")},
          {kFarbeDefinition, std::nullopt, false, PtString("aus der Felddefinition")},
          {kFarbeManuell, std::nullopt, false, PtString("von Hand geändert")},
          {std::nullopt, kFarbeRahmen, false, PtString("fehlerhaft")},
          {std::nullopt, std::nullopt, true, PtString("gesperrt")}};
}

bool ZMVFormular::IsSonderfall(int a, int b) { return m_pBerechnung && m_pBerechnung->IsSonderfall(a, b); }

// Without a document there is nothing to store into, so the view then counts as read-only.
bool ZMVFormular::IsReadOnly() const {
  ZMVDocument* doc = GetZMVDocument();
  return !doc || doc->IsReadOnly();
}

bool ZMVFormular::IsEditierbar() const {
  ZMVDocument* doc = GetZMVDocument();
  return !doc || doc->IsEditierbar();
}

int ZMVFormular::Kategorie() const {
  ZMVDocument* doc = GetZMVDocument();
  return doc ? doc->GetKategorie() : 0;
}

FieldDefinition* ZMVFormular::Definition(int id) const {
  ZMVDocument* doc = GetZMVDocument();
  return doc ? doc->FindFieldDefinition(id) : nullptr;
}

bool ZMVFormular::IsButton(const CNItemBase* item) {
  return item && (item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio);
}
bool ZMVFormular::IsEdit(const CNItemBase* item) { return item && item->IsKindOf(RUNTIME_CLASS(CNEdit)); }
bool ZMVFormular::IsBetrag(const CNItemBase* item) {
  return item && (item->m_art == ItemArt::Amount || item->m_art == ItemArt::AmountNull);
}
bool ZMVFormular::IsBetragNull(const CNItemBase* item) { return item && item->m_art == ItemArt::AmountNull; }

// The text form of 0.0001 with four decimals. An AmountNull item holding exactly this text is
// exempt from the removal of points in FuelleFeld.
PtString NullBetragText() { return PtString::FromDouble(0.0001, 4); }

// Reads tokens until the splitter returns something other than 0; "1351;1352" split at ";" gives
// the two numbers as texts.
std::vector<PtString> TeileText(const PtString& text, const char* trenner) {
  std::vector<PtString> teile;
  ZMVSplitString split(text, PtString(trenner));
  PtString token;
  while (split.GetNextToken(token) == 0) teile.push_back(token);
  return teile;
}

// --- Initial update and pages ------------------------------------------------------

void ZMVFormular::OnInitialUpdate() {
  TBuMaskView::OnInitialUpdate();
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  const long id = static_cast<long>(doc->GetFormularId());
  // Without a catalogue the count is 0, and the page loop of RefreshAllPages then runs over
  // nothing.
  m_nSeitenAnzahl = katalog ? static_cast<int>(katalog->GetPageCount(id)) : 0;
  ZMVFunc::Use2012(static_cast<int>(doc->GetFormularId()));
  // The form window's own command bar, from the module's bar resources: a
  // tax form puts its "Elster" popup on it.
  if (auto* rahmen = dynamic_cast<CTMDIChildWnd*>(GetParent()); rahmen && !rahmen->GetCommandBars())
    if (ZMVSchale* app = GetZMVSchale()) {
      TResourceList resourcen;
      ToolBarCreateMode modus{};
      app->GetToolbarResourcen(resourcen, modus);
      vakit::Verwirf(rahmen->CreateCommandBars().AddToolBar(PtString("ZMV"), resourcen),
                     "the frame's command bars keep the bar");
    }
  // The catalogue names the calculation class of the form. It has to be created before the first
  // page is loaded, because LoadFormular sends it events 2 and 3.
  PtString klasse;
  if (katalog && katalog->GetBerechnungsklasse(id, klasse) == 0) CreateBerechnung(this, klasse);
  if (TZMVFormular* f = doc->GetFormular())
    vakit::Verwirf(f->GetMandantFilter(m_strMandantFilter), "a form without its note has no filter");
  // Maternity-pay certificates start on their second page from version 900.
  if (ZMVFunc::GetEELVersion() >= 900 && id >= 130300 && id <= 130399 && katalog) {
    vakit::Verwirf(SpeichereSeite(), "reports its own failure, which names the page's changes lost");
    PtString titel, datei;
    int daten = 0;
    ZMVResourcenWechsel ressourcen;
    if (katalog->GetProperty(id, 2, titel, datei, daten) == 0 && LoadPage(PtString("*") + datei)) {
      LoadFormular(2);
      m_nSeite = 2;
      m_bSeiteGeladen = true;
    }
  }
  // Also follows the loading of page 2 above. ShowPage stores the loaded page before it replaces
  // the items, so what page 2 holds goes to the form before page 1 appears.
  ShowPage(1);
}

// Builds page title, name, period and form number. A period from 11.2023 to 10.2024 gives " -
// 11.2023-10.2024"; one from 10.2024 to 12.2024 lies within one year and gives its end, " -
// 12.2024". A missing start also leaves the end month alone, and a missing end within that case
// adds no period.
PtString ZMVFormular::BaueTitel(const PtString& seitenTitel) {
  PtString titel = seitenTitel;
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  if (f) {
    PtString name, vorname;
    vakit::Verwirf(f->GetName(name), "a form without its note names no one in the title");
    vakit::Verwirf(f->GetVorname(vorname), "a form without its note names no one in the title");
    if (!name.IsEmpty()) {
      titel += PtString(" - ") + name;
      if (!vorname.IsEmpty()) titel += PtString(", ") + vorname;
    }
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    vakit::Unfehlbar(f->GetPeriode(von, bis));
    if (von.Year() != 0 && von.Year() != bis.Year())
      titel += PtString(" - ") + PtString(von.Month()) + PtString(".") + PtString(von.Year()) + PtString("-") +
               PtString(bis.Month()) + PtString(".") + PtString(bis.Year());
    else if (bis.Year() != 0)
      titel += PtString(" - ") + PtString(bis.Month()) + PtString(".") + PtString(bis.Year());
  }
  titel += PtString(" [ID:") + PtString(doc ? doc->GetFormularId() : 0UL) + PtString("]");
  // A window that only shows its values says why.
  if (doc && !IsEditierbar()) {
    // The reason is chosen in this order: the document's own read-only reason, then the text of
    // the reporting status, then the fixed wording, so the title does not end in an empty reason.
    int status = 1;
    PtString text;
    vakit::Unfehlbar(doc->GetMeldeStatus(status, text));
    const PtString grund = doc->GetNurLesenGrund();
    titel += PtString(" – nur lesbar: ") + (!grund.IsEmpty()  ? grund
                                            : text.IsEmpty() ? PtString("bereits gemeldet")
                                                             : text);
  }
  return titel;
}

void ZMVFormular::ZeigeTitel(const PtString& titel) {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  // Read before SetTitle overwrites it: the host is told both names, and is told nothing when the
  // title stayed the same.
  const PtString alterTitel = doc->GetTitle();
  doc->SetTitle(titel);
  // Embedded, the host's document management names the document as the
  // window does.
  if (KORVANE::VAKIT::IsEmbedded() && alterTitel != titel)
    Korvane::CLI::PlovanIntegration::DocumentNameChanged(KORVANE::VAKIT::GetCurrentPlovanDocumentInfo().documentId,
                                                         alterTitel.Utf8(), titel.Utf8());
  if (CWnd* rahmen = GetParent(); rahmen && rahmen->IsKindOf(RUNTIME_CLASS(CFrameWnd))) rahmen->SetWindowText(titel);
}

// Rebuilds the title from the page title that ShowPage remembered, so a changed name or period can
// appear without loading the page again.
void ZMVFormular::AktualisiereFenstertitel() {
  if (GetZMVDocument()) ZeigeTitel(BaueTitel(m_strSeitenTitel));
}

// The steps depend on their order: store the old page, look up the new one, load its layout, fill
// it, and last remember the filled texts as the basis for later change events. When the page is
// not in the catalogue or its layout fails to load, the method returns and m_nSeite keeps its
// number.
void ZMVFormular::ShowPage(int seite) {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  if (doc->GetFormular())
    vakit::Verwirf(SpeichereSeite(), "reports its own failure, which names the page's changes lost");
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  PtString seitenTitel, datei;
  int daten = 0;
  if (!katalog || katalog->GetProperty(static_cast<long>(doc->GetFormularId()), seite, seitenTitel, datei, daten) != 0)
    return;
  m_strSeitenTitel = seitenTitel;
  ZeigeTitel(BaueTitel(seitenTitel));
  // Page 2 of form 50008 has two layouts. A stored form that holds no item 2230 gets
  // "500_06_2.rrc"; a new form, or one with item 2230, keeps "500_08_2.rrc".
  if (doc->GetFormularId() == 50008 && datei == PtString("500_08_2.rrc") && !doc->IsNeuesFormular() &&
      !(doc->GetFormular() && doc->GetFormular()->IsIDVorhanden(2230)))
    datei = PtString("500_06_2.rrc");
  // The page layouts are the module's resources.
  ZMVResourcenWechsel ressourcen;
  if (!LoadPage(PtString("*") + datei)) {
    // Once per layout: the page is asked for again on every refresh.
    if (IsLayoutFehlerNeu()) {
      GetMessageQueue() << error << PtString(GetLayoutFehler()) << endl;
      GetMessageQueue().Show();
    }
    return;
  }
  LoadFormular(seite);
  // Set after LoadFormular, so while the items are being filled m_nSeite still names the page
  // shown before; the number of the new page travels as the argument.
  m_nSeite = seite;
  m_bSeiteGeladen = true;
  MerkeWatchTexte();
  AktualisiereSteuerKnoepfe();
}

// Takes the texts just loaded as the starting point for OnCommand. A change event that brings the
// same text again then leaves the net partner alone.
void ZMVFormular::MerkeWatchTexte() {
  ZMVDocument* doc = GetZMVDocument();
  const int gruppe = doc ? doc->GetFormGroup() : 0;
  if (gruppe == 1741) {
    for (auto [id, partner] : kPartnerEEL) m_WatchTexte[id] = GetItemText(id);
  } else if (gruppe == 1223) {
    // Both items write to the same entry; where the page has item 4016, its text replaces that of
    // 1316.
    m_WatchTexte[kWatch1316] = GetItemText(1316);
    if (FindItem(4016)) m_WatchTexte[kWatch1316] = GetItemText(4016);
    for (UINT id : {1320u, 1326u, 1329u}) m_WatchTexte[id] = GetItemText(id);
  }
}

// --- Loading and filling -------------------------------------------------------------

void ZMVFormular::LoadFormular(int grund) {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  if (!f) return;
  // Event 2 comes before any item is filled and event 3 after everything is in place; a
  // calculation that reads item values on loading has to wait for event 3.
  if (m_pBerechnung) m_pBerechnung->OnEvent(2, 0);
  if (TRef<TZMVProject> projekt = TZMVProject::VonMandant(doc->GetMandantObjekt())) {
    for (const auto& item : m_items) {
      const UINT id = item->GetDlgCtrlID();
      if (id == 0) continue;
      PtString wert;
      vakit::Verwirf(f->GetID(id, wert), "a form without its note has nothing stored: the item starts empty");
      // Such an item shows the document's current reporting status; the text read from the form
      // just above is overwritten.
      if (item->m_strDefinition == PtString("MELDESTATUS")) {
        int status = 1;
        vakit::Unfehlbar(doc->GetMeldeStatus(status, wert));
      }
      FuelleFeld(item.get(), wert, grund);
    }
  }
  std::vector<CNItemBase*> items;
  for (const auto& item : m_items) items.push_back(item.get());
  for (CNItemBase* item : items) {
    const int id = static_cast<int>(item->GetDlgCtrlID());
    if (id == 0) continue;
    FieldDefinition* def = doc->GetFieldDefinition(id, item->m_strDefinition, 0);
    if (!def) continue;
    // An item that depends on another one is enabled when the other's value meets the condition;
    // otherwise it is disabled and emptied. When that value cannot be read, the item stays as it
    // is.
    if (def->GetStatus() == 1 && def->m_nBedingungsFeld != 0) {
      TVariant wert;
      if (LeseFeldWert(def->m_nBedingungsFeld, wert) == 0) {
        const bool erfuellt = def->PruefeFeldBedingung(wert);
        EnableItem(static_cast<UINT>(id), erfuellt && doc->IsEditierbar());
        if (!erfuellt) SetFeldText(id, PtString());
      }
    }
    // Employee master data of category 10 is typed only while the form has
    // no payroll employee.
    if (doc->GetKategorie() == zmv::kKategorieEEL && def->IsTextFeld())
      EnableItem(static_cast<UINT>(id), !f->HasLohnANZugeordnet() && doc->IsEditierbar());
    if (item->m_strDefinition.Find('$') >= 0)
      vakit::Verwirf(RegistriereDollarSumme(item), "a malformed sum entry of the layout leaves that sum out");
  }
  // Runs after the loop, once the sum items of the page have been registered; inside it, a sum
  // could miss entries that come later.
  BerechneDollarSummen();
  // The stored ids of hand-changed items form one text parted by semicolons, such as "1351;1362";
  // parts that are not numbers are skipped.
  PtString ids;
  vakit::Verwirf(f->GetModifiedIds(ids), "a form without its note has no manual changes");
  for (const PtString& id : TeileText(ids, ";"))
    if (id.IsNumber()) PruefeManuelleAenderung(static_cast<int>(id.ToLong()), true);
  // Groups in kLadeGrundGruppen get the reason, so group 1202 loading page 2 receives 2; other
  // groups receive 0.
  if (m_pBerechnung) m_pBerechnung->OnEvent(3, In(kLadeGrundGruppen, doc->GetFormGroup()) ? grund : 0);
}

// Puts one text into an item and marks where it came from. Used both for stored texts
// (LoadFormular) and for newly found values (FillPage). Items whose window does not exist yet are
// left out.
void ZMVFormular::FuelleFeld(CNItemBase* item, const PtString& text, int tag) {
  ZMVDocument* doc = GetZMVDocument();
  if (!item || !item->IsCreated() || !doc) return;
  const int id = static_cast<int>(item->GetDlgCtrlID());
  FieldDefinition* def = doc->GetFieldDefinition(id, item->m_strDefinition, tag);
  if (def) {
    // Remembers which items hold the person's name: formats 1 and 2 stand for one item with both
    // names and also give their order, 3 for the name alone and 4 for the first name alone.
    switch (def->GetNamensFormat()) {
      case 1:
      case 2:
        m_nNameVornameFeld = id;
        m_nNamensReihenfolge = def->GetNamensFormat();
        break;
      case 3: m_nNameFeld = id; break;
      case 4: m_nVornameFeld = id; break;
      default: break;
    }
  }
  if (IsButton(item)) {
    item->m_nCheck = static_cast<int>(text.ToLong());
  } else if (IsEdit(item)) {
    PtString wert = text;
    // Amounts lose their thousands points; a text that is no German amount
    // (a number with a decimal point) keeps them, so it is not read as a
    // larger amount.
    double betrag = 0;
    // "1.234,50" becomes "1234,50", while "1234.50" stays as it is; without the check by
    // TextZuBetrag it would turn into 123450.
    if (IsBetrag(item) && !(IsBetragNull(item) && wert == NullBetragText()) && TextZuBetrag(wert, betrag))
      wert.ReplaceAll(".", "");
    SetFeldText(id, wert);
    // A read-only document gets its texts but no state marks. Otherwise the order of the tests
    // decides: a value changed by hand is handled as such even if its definition is also an office
    // stamp, and the mark for a faulty item is applied last, whatever was chosen before.
    if (!doc->IsReadOnly()) {
      if (def && !def->GetTeil().IsEmpty()) {
        if (def->IsManuellGeaendert())
          PruefeManuelleAenderung(id, false);
        else if (def->IsKanzleistempel())
          AendereFeldZustand(item, 0, eZustandDefinition);
        else
          AendereFeldZustand(item, eZustandDefinition, 0);
      } else if (doc->GetProjectID() != PtString("steuer")) {
        // Reached for items whose definition is missing or has no part. Tax forms are left out, as
        // their legend has no entry for typed values.
        AendereFeldZustand(item, eZustandEingegeben, 0);
      }
      if (std::find(m_FehlerFelder.begin(), m_FehlerFelder.end(), item->GetDlgCtrlID()) != m_FehlerFelder.end())
        AendereFeldZustand(item, eZustandFehlerhaft, 0);
    }
  } else if (item->m_strDefinition == PtString("MELDESTATUS")) {
    SetFeldText(id, text);
  }
  // This step disables but does not enable. The second pass of LoadFormular also asks
  // IsEditierbar, so it does not unlock the item again.
  if (!doc->IsEditierbar()) item->EnableWindow(false);
}

// Gives the items of the loaded page their fresh values: first the sums are evaluated into their
// definitions, then the items are filled, and finally items that depend on a sum are emptied. What
// is filled here reaches the form when the page is next stored.
void ZMVFormular::FillPage() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  for (UINT s : m_DollarSummen)
    if (FieldDefinition* def = doc->FindFieldDefinition(static_cast<int>(s))) {
      // The sum is kept in its definition before any item is filled, so that values found in the
      // loop below can already draw on it.
      PtString wert;
      vakit::Unfehlbar(doc->EvaluateFieldDefinition(def, wert));
      def->SetGespeicherterWert(wert);
    }
  if (doc->GetFormular() && !doc->IsReadOnly()) {
    std::vector<CNItemBase*> items;
    for (const auto& item : m_items) items.push_back(item.get());
    for (CNItemBase* item : items) {
      const int id = static_cast<int>(item->GetDlgCtrlID());
      if (id == 0 || item->m_strDefinition.IsEmpty()) continue;
      // The calculation goes first; a result other than 0 means it has dealt with the item, and
      // the definition is not asked.
      if (m_pBerechnung && m_pBerechnung->BerechneFeld(0, id) != 0) continue;
      PtString wert;
      // Result items are the user's or the calculation's, never the
      // definition's.
      if (doc->GetFeldWert(item, wert) == 0 && item->m_strDefinition.Find("Ergebnisfeld") < 0)
        FuelleFeld(item, wert, 0);
    }
  }
  for (UINT s : m_DollarSummen) {
    FieldDefinition* def = doc->FindFieldDefinition(static_cast<int>(s));
    if (!def || !def->IsSpeistAndere()) continue;
    // Dependents on this page whose definition has total type 0 are emptied; those with another
    // type keep what the loop above gave them.
    for (int x : def->GetAbhaengige()) {
      FieldDefinition* xdef = doc->FindFieldDefinition(x);
      if (xdef && xdef->GetGesamtTyp() == 0 && FindItem(static_cast<UINT>(x)))
        FuelleFeld(FindItem(static_cast<UINT>(x)), PtString(), 0);
    }
  }
  // Messages gathered while filling appear together in one box at the end, not item by item.
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();
}

// Stores the page on screen, then loads and refills each page in turn, computes the net pays if
// wanted and returns to the page it started from. Does nothing for a read-only document. With
// behalteManuelle, m_bUeberschreiben is off while a page is filled.
void ZMVFormular::RefreshAllPages(bool behalteManuelle, bool nettoBerechnen) {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc || doc->IsReadOnly()) return;
  if (m_pBerechnung) {
    m_pBerechnung->m_bAbschlussErledigt = false;
    m_pBerechnung->m_bLetzteSeite = false;
    m_pBerechnung->m_bAktualisierungLaeuft = true;
  }
  // A page that could not be stored (its message said so) keeps its
  // entries on screen: the refresh would load every page anew over them.
  if (SpeichereSeite() != 0) {
    if (m_pBerechnung) m_pBerechnung->m_bAktualisierungLaeuft = false;
    return;
  }
  // Kept because the loop changes m_nSeite through ShowPage.
  const int p = m_nSeite;
  // Holds the whole refresh as one callable, so that it can run directly or inside
  // SchreibeAufEinmal below; its return value 0 is the success code of that call.
  auto fuelle = [&] {
    // The pages' many reads of the payroll in one read transaction: each
    // statement does not take and drop the database's locks, and every page
    // reads the same state of the payroll (a write ends it).
    TMandant* mandant = doc->GetMandantObjekt();
    const PtReadUnit lesen(mandant ? mandant->GetBase() : nullptr);
    // The pages ask the same payroll values again and again (after each
    // page): each read once while the refresh lasts.
    TRef<ZMVData> daten;
    // A null argument is passed when the payroll data cannot be had. daten is declared before
    // vorrat and so outlives it, which keeps the pointer valid until the store of read values has
    // gone.
    const ZMVData::Lesevorrat vorrat(doc->GetZMVData(daten.Out()) == 0 ? daten.Get() : nullptr);
    if (RQManager* manager = GetCurrentRQManager()) {
      CWaitCursor warten;
      manager->ShowProgress(PtString("Aktualisierung des Formulars..."), 0);
      for (int i = 1; i <= m_nSeitenAnzahl; ++i) {
        manager->ShowProgress(PtString("Aktualisierung des Formulars..."), i * 100 / m_nSeitenAnzahl + 1);
        // Showing page i first stores page i - 1, which the previous round filled. The calculation
        // then gets event 0 before and event 1 after the filling.
        ShowPage(i);
        if (behalteManuelle) m_bUeberschreiben = false;
        if (m_pBerechnung) m_pBerechnung->OnEvent(0, i);
        FillPage();
        if (m_pBerechnung) {
          // Both flags change before event 1 of the last page, so the calculation can see in that
          // event that the form is complete and do its closing work there.
          if (i == m_nSeitenAnzahl) {
            m_pBerechnung->m_bLetzteSeite = true;
            m_pBerechnung->m_bAktualisierungLaeuft = false;
          }
          m_pBerechnung->OnEvent(1, i);
        }
        // Back to the normal state before the next ShowPage, so that loading a page does not run
        // with the setting meant for filling.
        m_bUeberschreiben = true;
      }
      manager->ShowProgress(PtString(), 0);
    }
    // The last page filled is stored by showing another one.
    ShowPage(p + 1);
    // On a form of three pages, p = 3 asks for page 4: ShowPage stores page 3, finds no page 4 and
    // leaves page 3 loaded. With p = 1, page 2 is loaded. FindItem(10335) below searches the page
    // loaded at this point.
    const unsigned long id = doc->GetFormularId();
    // The forms 1202xx and 1223xx, which are child-sickness forms, are left out of the net
    // calculation here.
    if (nettoBerechnen && (doc->GetKategorie() == zmv::kKategorieEntgelt || doc->GetKategorie() == zmv::kKategorieEEL) && !(id >= 120200 && id <= 120299) &&
        !(id >= 122300 && id <= 122399) && FindItem(10335)) {
      // While this is set, the handler of command 10335 would also pass true and ask nothing.
      m_bNetto = true;
      ZMVFormularAbrechnung(*this).Rechner().OnNettoentgelteBerechnen(true);
      m_bNetto = false;
    }
    // Stores the page loaded before, with any net pays just written to it, and brings back the
    // page the person was on.
    ShowPage(p);
    return 0;
  };
  // The refreshed pages are one change of the form: stored together once
  // every page is filled, not page by page.
  TZMVFormular* formular = doc->GetFormular();
  // The joint write needs a form whose record is locked. Without one the same work runs directly,
  // and ShowPage stores page by page.
  if (!formular || !formular->IsLocked(formular->GetRecord())) {
    vakit::Unfehlbar(fuelle());
    return;
  }
  // The form is back as stored on a failure; the window shows what the
  // refresh found, as after a page that could not be stored.
  if (const int rc = formular->SchreibeAufEinmal(fuelle))
    doc->MeldeSpeicherfehler(PtString("Die aufgefrischten Seiten konnten nicht gespeichert werden."), rc);
}

void ZMVFormular::OnNettoentgelteBerechnen() {
  ZMVFormularAbrechnung(*this).Rechner().OnNettoentgelteBerechnen(m_bNetto);
}

void ZMVFormular::OnClose() {
  // Changes the person chose to discard are not stored; a page the
  // document stored for the closing is not stored again.
  const ZMVDocument* doc = GetZMVDocument();
  // Past this point the order counts: hand-made changes are checked while the items still show
  // them, then the page is stored, as in OnSeite.
  if (IsVerworfen() || (doc && doc->IsZumSchliessenGesichert())) return;
  PruefeAlleManuellenAenderungen();
  vakit::Verwirf(SpeichereSeite(), "a failure says so itself");
}

// --- Framework ------------------------------------------------------------------------

BOOL ZMVFormular::OnCommand(WPARAM w, LPARAM l) {
  BOOL rc = TBuMaskView::OnCommand(w, l);
  // The calculation gets the command only if the base class did not handle it, and receives the
  // whole w, with the notification code still in it.
  if (!rc && m_pBerechnung) rc = m_pBerechnung->OnItemEvent(1, static_cast<int>(w)) != 0;
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return rc;
  // The upper half holds the notification code and the lower half the item: 0x03000547 is code
  // 0x300 (EN_CHANGE) from item 0x547, which is 1351. Code 0x200 is EN_KILLFOCUS.
  const UINT code = static_cast<UINT>(w >> 16) & 0xFFFF;
  const UINT id = static_cast<UINT>(w & 0xFFFF);
  const int gruppe = doc->GetFormGroup();
  if (code == 0x300) {
    // Compares with the remembered text, because a change event may arrive without a new text.
    // Going from "3000,00" to "3100,00" in item 1351 empties 1352; the same text again does not.
    // The new text is then remembered for the next event.
    auto reagiere = [&](UINT watch, UINT partner) {
      const PtString neu = GetItemText(watch);
      if (neu != m_WatchTexte[WatchSchluessel(watch)]) LeereNettoPartner(watch, partner);
      m_WatchTexte[WatchSchluessel(watch)] = neu;
    };
    if (In(kEELGruppen, gruppe)) {
      for (auto [watch, partner] : kPartnerEEL)
        if (id == watch) reagiere(watch, partner);
    } else if (gruppe == 1202 || gruppe == 1223) {
      for (auto [watch, partner] : kPartner1223)
        if (id == watch) reagiere(watch, partner);
    }
  } else if (code == 0x200 && m_pBerechnung) {
    constexpr int kFokusGruppen[] = {1101, 1303, 1104, 1611, 1612, 1121, 1122, 1431};
    // Decides per group whether leaving the item matters to the calculation: 1355 and 1356 for the
    // groups listed, six more items for 1303, and 1320 and 1321 for 1202 and 1223. The last two
    // groups are not in the list, so the plain assignment overwrites nothing.
    bool senden = false;
    if (In(kFokusGruppen, gruppe)) senden = id == 1355 || id == 1356;
    if (gruppe == 1303)
      for (UINT i : {1215u, 1216u, 1221u, 1222u, 1227u, 1228u}) senden = senden || id == i;
    if (gruppe == 1202 || gruppe == 1223) senden = id == 1320 || id == 1321;
    if (senden) m_pBerechnung->OnItemEvent(3, static_cast<int>(id));
  }
  return rc;
}

void ZMVFormular::LeereNettoPartner(UINT brutto, UINT netto) {
  // Has to be read before the item is emptied. An item that was empty or held just blanks gives no
  // message in the status line.
  const bool hatteWert = !GetItemText(netto).Trim().IsEmpty();
  SetFeldText(static_cast<int>(netto), PtString());
  if (!hatteWert) return;
  // The net of a changed gross is emptied on purpose, so that no stale net
  // stays beside it; the person is told which one and how it comes back.
  auto name = [&](UINT id) {
    // Uses the caption beside the item, in quotation marks; an item without one is named by
    // number, such as "Feld 1352".
    const CNItemBase* item = FindItem(id);
    const CNItemBase* text = item ? Beschriftung(*this, *item) : nullptr;
    return text ? PtString("„") + AnzeigeText(*text) + PtString("“") : PtString("Feld ") + PtString(id);
  };
  PtString zeile = name(netto) + PtString(" wurde geleert: ") + name(brutto) + PtString(" wurde geändert");
  // The hint depends on what can bring the value back: the button 10335 if the page has it
  // enabled, else the refresh if the definition has a total type. If neither applies, the message
  // ends without a hint.
  const FieldDefinition* def = Definition(static_cast<int>(netto));
  if (const CNItemBase* knopf = FindItem(10335); knopf && knopf->IsWindowEnabled())
    zeile += PtString("; „") + AnzeigeText(*knopf) + PtString("“ berechnet es neu");
  else if (def && def->GetGesamtTyp() != 0)
    zeile += PtString("; „zugeordnete Daten auffrischen“ füllt es neu");
  ZeigeStatuszeile(zeile + PtString("."));
}

LRESULT ZMVFormular::WindowProc(UINT message, WPARAM w, LPARAM l) {
  // The state of changes is noted after the base class has run the handlers, so that what they
  // wrote into other items is counted too.
  if (message == WM_COMMAND && FindItem(static_cast<UINT>(w & 0xFFFF))) {
    // An item's event: the page may now differ from the stored form.
    const LRESULT rc = TBuMaskView::WindowProc(message, w, l);
    MerkeAenderungsstand();
    return rc;
  }
  // For this message w carries the id of the item that was left. The result of FeldVerlassen goes
  // back to the sender.
  if (message != WM_ZMV_FELDVERLASSEN) return TBuMaskView::WindowProc(message, w, l);
  const LRESULT rc = FeldVerlassen(static_cast<int>(w));
  MerkeAenderungsstand();
  return rc;
}

// The input is checked first, then sums are renewed for the item and for its first dependent, then
// the manual change is judged; the calculation comes last and so sees settled values. Returns 1
// when the calculation handled the event.
LRESULT ZMVFormular::FeldVerlassen(int id) {
  PruefeEingabe(id);
  BerechneDollarAbhaengige(id);
  if (FieldDefinition* def = Definition(id); def && !def->GetAbhaengige().empty())
    BerechneDollarAbhaengige(def->GetAbhaengige().front());
  PruefeManuelleAenderung(id, false);
  if (m_pBerechnung && m_pBerechnung->OnItemEvent(0, id) != 0) return 1;
  return 0;
}

// Spelled out command by command, so the ids need not be consecutive; an id that is no page
// command gives 0.
int ZMVFormular::SeiteVonBefehl(UINT id) {
  switch (id) {
    case zmv::kBefehlSeite1: return 1;
    case zmv::kBefehlSeite2: return 2;
    case zmv::kBefehlSeite3: return 3;
    case zmv::kBefehlSeite4: return 4;
    case zmv::kBefehlSeite5: return 5;
    case zmv::kBefehlSeite6: return 6;
    case zmv::kBefehlSeite7: return 7;
    case zmv::kBefehlSeite8: return 8;
    case zmv::kBefehlSeite9: return 9;
    case zmv::kBefehlSeite10: return 10;
    default: return 0;
  }
}

// Reads a page's layout without putting it into the view, so the shown page and its entries stay
// untouched. Null when the page is not in the catalogue or the layout cannot be read; in the first
// case fehler is not set here.
std::shared_ptr<const Layout> ZMVFormular::SeitenLayout(int seite, std::string& fehler) const {
  ZMVDocument* doc = GetZMVDocument();
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  PtString titel, datei;
  int daten = 0;
  CNWinApp* app = NFxGetApp();
  if (!doc || !katalog || !app ||
      katalog->GetProperty(static_cast<long>(doc->GetFormularId()), seite, titel, datei, daten) != 0)
    return nullptr;
  ZMVResourcenWechsel ressourcen;
  return app->GelesenesLayout(LayoutPfad(PtString("*") + datei), fehler);
}

bool ZMVFormular::SeiteHatEintraege(int seite) const {
  ZMVDocument* doc = GetZMVDocument();
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  PtString titel, datei;
  int daten = 0;
  // Checked here although SeitenLayout looks it up again: its null does not tell an unknown page,
  // which is not offered, from an unreadable one, which is.
  if (!doc || !katalog || katalog->GetProperty(static_cast<long>(doc->GetFormularId()), seite, titel, datei, daten) != 0)
    return false;
  std::string fehler;
  // A layout that cannot be read is offered: showing it says why.
  const std::shared_ptr<const Layout> layout = SeitenLayout(seite, fehler);
  return !layout || std::any_of(layout->eintraege.begin(), layout->eintraege.end(),
                                [](const LayoutEintrag& e) { return e.art != ItemArt::Static; });
}

// Calls f for each catalogue row that names the item, either in the list sFormFelder or in
// vWeitere, and says whether the row applies to this form's type. Categories other than the three
// tested below have no rows, and f is not called.
void ZMVFormular::KatalogzeilenDesFelds(UINT id,
                                        const std::function<void(const EntgeltKatalogZeile&, bool eigener)>& f) const {
  ZMVDocument* doc = GetZMVDocument();
  const int kategorie = Kategorie();
  if (!doc) return;
  const PtString typ = DatUebTyp::GetDatUebTyp(
      DatUebTyp(DatUebTyp::ConvertFormularIdToDatUebId(static_cast<int>(doc->GetFormularId()))).GetTyp());
  const auto pruefe = [&](const EntgeltKatalogZeile& zeile) {
    bool nennt = std::find(zeile.vWeitere.begin(), zeile.vWeitere.end(), static_cast<int>(id)) != zeile.vWeitere.end();
    for (const PtString& feld : TeileText(PtString(zeile.sFormFelder), ";")) nennt = nennt || feld == PtString(id);
    if (!nennt) return;
    // A row with the form type "None" is tied to no type and counts as belonging to this form.
    bool hier = PtString(zeile.sFormTypen) == PtString("None");
    for (const PtString& t : TeileText(PtString(zeile.sFormTypen), ";")) hier = hier || t == typ;
    f(zeile, hier);
  };
  if (kategorie == zmv::kKategorieEEL || kategorie == zmv::kKategorieEntgelt)
    for (const EntgeltKatalogZeile* zeile : GetEntgeltKatalog(static_cast<long>(ZMVFunc::GetEELVersion())))
      pruefe(*zeile);
  if (kategorie == zmv::kKategorieBEA)
    for (const BEAKatalogSegment& segment : GetBEAKatalog())
      for (const EntgeltKatalogZeile& zeile : segment.zeilen) pruefe(zeile);
}

bool ZMVFormular::GehoertAnderenFormTypen(UINT id) const {
  bool anderer = false, eigener = false;
  KatalogzeilenDesFelds(id, [&](const EntgeltKatalogZeile&, bool hier) { (hier ? eigener : anderer) = true; });
  // One row for the form's own type outweighs any number of rows for others. An item that no row
  // names gives false, so SchreibzielFehlt goes on to report it.
  return anderer && !eigener;
}

// Records that a value was written to an item that stands on no page of the form. Items that the
// catalogue assigns to other form types are not reported.
void ZMVFormular::SchreibzielFehlt(UINT id) {
  ZMVDocument* doc = GetZMVDocument();
  CNWinApp* app = NFxGetApp();
  if (id == 0 || !doc || !app) return;
  // The ids of all pages are gathered on the first call and kept, since reading each layout per
  // item would be costly. Ids judged later join the same set, which is why a second call for one
  // of them ends at once.
  if (!m_FormularFelder) {
    std::set<UINT> felder;
    for (int seite = 1; seite <= m_nSeitenAnzahl; ++seite) {
      std::string fehler;
      if (const std::shared_ptr<const Layout> layout = SeitenLayout(seite, fehler))
        for (const LayoutEintrag& e : layout->eintraege) felder.insert(e.id);
    }
    m_FormularFelder = std::move(felder);
  }
  // Each item is judged once: the catalogue is not walked again for it.
  if (!m_FormularFelder->insert(id).second || GehoertAnderenFormTypen(id)) return;
  PtString name;
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  // A form the catalogue does not name is named by its number alone.
  if (katalog) vakit::Verwirf(katalog->GetFormBezeichnung(static_cast<long>(doc->GetFormularId()), name), "named by its number");
  // Kept once per form and item: the run fails on it as on a broken layout.
  vakit::Verwirf(app->MerkeMaskenfehler("Formular " + std::to_string(doc->GetFormularId()) + " „" + name.Utf8() +
                               "“: Feld " + std::to_string(id) +
                               " wird beschrieben, steht aber auf keiner Seite des Formulars"),
                 "kept once per form and item: a repeat is no news");
}

void ZMVFormular::OnSeite(UINT id) {
  const int seite = SeiteVonBefehl(id);
  // A page with nothing but static text is not shown, and the current one stays as it is.
  if (!SeiteHatEintraege(seite)) return;
  CWaitCursor warten;
  // Must come before ShowPage, which stores the page and replaces its items.
  PruefeAlleManuellenAenderungen();
  ShowPage(seite);
}

// 9222 and 9223 exclude each other, though both may be off. Item 9224 is open while 9222 is
// ticked; ticking 9223 clears 9222 and so locks 9224. Unticking 9223 changes nothing.
void ZMVFormular::OnCheck9222(UINT id) {
  if (id == 9222) {
    if (GetCheck(9222)) {
      SetCheck(9223, 0);
      EnableFeld(9224, true);
    } else {
      EnableFeld(9224, false);
    }
  } else if (id == 9223 && GetCheck(9223)) {
    SetCheck(9222, 0);
    EnableFeld(9224, false);
  }
}

const MessageMap* ZMVFormular::GetMessageMap() const {
  // The cast relies on the map being used for views of this class alone; the window arrives as
  // self with each message.
  auto befehl = [](UINT id, void (ZMVFormular::*handler)()) {
    return MessageMapEntry{WM_COMMAND, id, [handler](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                             (static_cast<ZMVFormular&>(self).*handler)();
                             return 0;
                           }};
  };
  auto mitId = [](UINT id, void (ZMVFormular::*handler)(UINT)) {
    return MessageMapEntry{WM_COMMAND, id, [handler, id](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                             (static_cast<ZMVFormular&>(self).*handler)(id);
                             return 0;
                           }};
  };
  // Built on the first call and shared by all views of this class. The stored lambdas therefore
  // hold just the handler and the id, and must not capture a particular view.
  static const MessageMap map = [&] {
    // Links the map of the base class, so that its entries stay reachable beside the ones added
    // here.
    MessageMap m{TBuMaskView::GetMessageMap(), {}};
    m.entries.push_back(MessageMapEntry{WM_CLOSE, 0, [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                          static_cast<ZMVFormular&>(self).OnClose();
                                          return 0;
                                        }});
    // One handler serves all page commands; the id bound to each entry tells OnSeite which page is
    // meant.
    for (UINT id : zmv::kSeitenBefehle)
      m.entries.push_back(mitId(id, &ZMVFormular::OnSeite));
    m.entries.push_back(befehl(10335, &ZMVFormular::OnNettoentgelteBerechnen));
    m.entries.push_back(mitId(9222, &ZMVFormular::OnCheck9222));
    m.entries.push_back(mitId(9223, &ZMVFormular::OnCheck9222));
    m.entries.push_back(befehl(zmv::kBefehlDrucken, &ZMVFormular::OnPrint));
    m.entries.push_back(befehl(zmv::kBefehlSpeichern, &ZMVFormular::OnSpeichern));
    m.entries.push_back(befehl(zmv::kBefehlZuordnen, &ZMVFormular::OnArbeitnehmerZeitraum));
    m.entries.push_back(befehl(zmv::kBefehlAuffrischen, &ZMVFormular::OnRefreshDialog));
    m.entries.push_back(befehl(zmv::kBefehlMandantAuswahl, &ZMVFormular::OnMandantAuswahl));
    m.entries.push_back(befehl(zmv::kBefehlKanzleistempel, &ZMVFormular::OnKanzleistempel));
    m.entries.push_back(befehl(zmv::kBefehlBereitstellen, &ZMVFormular::OnBereitstellen));
    m.entries.push_back(befehl(zmv::kBefehlNurKernpruefung, &ZMVFormular::OnNurKernpruefung));
    // These commands share OnSteuerBefehl, which tells them apart by the id passed on; a new one
    // needs its entry here as well as its case there.
    for (UINT id : {zmv::kBefehlKontenAuswahl, zmv::kBefehlBankKonto1, zmv::kBefehlBankKonto2, zmv::kBefehlBankKonto3, zmv::kBefehlElsterAuftrag, zmv::kBefehlElsterAuftraege, zmv::kBefehlZusatz1, zmv::kBefehlZusatz2, zmv::kBefehlZusatz3, zmv::kBefehlFinanzamt, zmv::kBefehlGesellschafter})
      m.entries.push_back(mitId(id, &ZMVFormular::OnSteuerBefehl));
    return m;
  }();
  return &map;
}
