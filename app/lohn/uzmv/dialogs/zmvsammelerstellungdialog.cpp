/*
 * Lets the user pick employees from the payroll's list and, for a single form, enters the chosen
 * employee and period into it. The list lives in the payroll project and has a current row, so
 * LeseArbeitnehmerZeile first positions it and then reads the values. The grid reads through one
 * cached row, m_aktuell, while SammleAuswahl copies the selected rows into objects the dialog
 * owns. OnOK collects the selection, checks it, closes the dialog and, for a single form, runs
 * CheckCollectiveCreationRules. That step asks for the period and leaves its outcome in
 * m_nZeitraumErgebnis and m_bUebernahmeFehler.
 */
#include "dialogs/zmvsammelerstellungdialog.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "bbase/zmvdata.h"
#include "dialogs/zmvfehlzeitbescheinigung.h"
#include "dialogs/zmvneudlg.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "instkonf/instkonf.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvschale.h"
#include "basis/zmvdienste.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"
#include "zmvxml/zmvxml.h"

IMPLEMENT_DYNAMIC(ZMVSammelErstellungDialog, ZMVBasisDialog)

namespace {

// OnInitDialog reads the check box state under these names and OnAusgeschiedene writes it back, so
// both have to use the same three.
const PtString kProfil("kestramdi.ini"), kAbschnitt("ZMV"), kAusblenden("EELAusblendenAusgeschiedeneAN");

bool EineDer(long gruppe, std::initializer_list<long> gruppen) {
  return std::find(gruppen.begin(), gruppen.end(), gruppe) != gruppen.end();
}

// The payroll values of one employee for the admission rules.
class LohnRegelWerte final : public EELRegelWerte {
 public:
  LohnRegelWerte(ZMVData& daten, unsigned long key) : m_daten(daten), m_key(key) {}
  // False means the value could not be read and leaves wert untouched. The rules depend on this
  // difference, since a readable 0 can refuse an employee where an unreadable value does not.
  bool Zahl(const char* name, long& wert) const override {
    TVariant v;
    if (m_daten.GetWert(2, m_key, PtString(name), PtDate::Null(), PtDate::Null(), v, 1) != 0) return false;
    wert = v.AsLong();
    return true;
  }
  bool Text(const char* name, PtString& wert) const override {
    TVariant v;
    if (m_daten.GetWert(2, m_key, PtString(name), PtDate::Null(), PtDate::Null(), v, 1) != 0) return false;
    wert = v.AsString();
    return true;
  }

 private:
  // Only a reference: the ZMVData has to outlive this object, which CheckCollectiveCreationRules
  // creates just for the one call.
  ZMVData& m_daten;
  unsigned long m_key;
};

}  // namespace

// Decides whether a form of this group may be made for the employee. The group is the form number
// without its last two digits, so form 130301 asks with 1303. The blocks run in order and the last
// one may change the result of the first. A value that cannot be read refuses nothing by itself.
EELAblehnung PruefeEELZulassung(long gruppe, const EELRegelWerte& werte) {
  EELAblehnung grund = EELAblehnung::Keine;
  long personengruppe = 0;
  const bool hatGruppe = werte.Zahl("Personengruppe", personengruppe);
  if (EineDer(gruppe, {1101, 1202, 1303, 1741})) {
    long pkv = 0;
    // The person group decides first, and PKVersichert is asked only when it did not refuse. Group
    // 1101 with person group 109 is refused at once; with person group 101 it is refused only if
    // PKVersichert is readable and not 0.
    if (hatGruppe && EineDer(personengruppe, {109, 110, 190}))
      grund = EELAblehnung::PrivatOderPersonengruppe;
    else if (werte.Zahl("PKVersichert", pkv) && pkv != 0)
      grund = EELAblehnung::PrivatOderPersonengruppe;
  }
  if (EineDer(gruppe, {1611, 1612})) {
    long rvSchl = 0;
    PtString kasse;
    if (werte.Zahl("RVSchl", rvSchl)) {
      // RVSchl 0 refuses outright, 1 only together with a non-empty RVKasse, and other values
      // pass. An unreadable RVSchl skips the whole test.
      if (rvSchl == 0)
        grund = EELAblehnung::Rentenversicherungsfrei;
      else if (rvSchl == 1 && werte.Text("RVKasse", kasse) && !kasse.IsEmpty())
        grund = EELAblehnung::Rentenversicherungsfrei;
    }
  }
  long geschlecht = 0;
  // Must follow the first block, whose refusal it lifts or replaces. Person group 106 is not in
  // the list there, so that refusal can only come from PKVersichert. With PKVersichert 1, a
  // VersichGesetzlKKEEL of 1 ends in Keine and anything else in Werkstudentin; with PKVersichert 0
  // the result is Keine either way.
  if (gruppe == 1303 && hatGruppe && personengruppe == 106 && werte.Zahl("Geschlecht", geschlecht) &&
      geschlecht == 2) {
    // A working student insured with a statutory insurer is admitted when
    // the payroll says so; otherwise a refusal names the check box to set.
    long gesetzlich = 0;
    if (werte.Zahl("VersichGesetzlKKEEL", gesetzlich) && gesetzlich == 1)
      grund = EELAblehnung::Keine;
    else if (grund != EELAblehnung::Keine)
      grund = EELAblehnung::Werkstudentin;
  }
  return grund;
}

PtString EELAblehnungsText(EELAblehnung grund) {
  switch (grund) {
    case EELAblehnung::PrivatOderPersonengruppe:
      return PtString("Bei privat krankenversicherten Arbeitnehmern oder bei\n"
                      "Arbeitnehmern mit den Personengruppen 109, 110 oder 190 sind die\n"
                      "EEL-Meldegründe 01-03 und 41 nicht zulässig.");
    case EELAblehnung::Rentenversicherungsfrei:
      return PtString("Bei rentenversicherungsfreien Beschäftigten,\n"
                      "z.B.Mitgliedern berufständischer Versorgungswerke,\n"
                      "ist die Abgabe der Gründe 11 und 12 maschinell auszuschließen.");
    case EELAblehnung::Werkstudentin:
      return PtString("Bei Werkstudentinnen PGR 106, bei denen eine Versicherung\n"
                      "bei einer gesetzlichen Krankenkasse (z.B.als Studentin) vorliegt,\n"
                      "muss das Kontrollkästchen \"Versicherung bei einer gesetzlichen Krankenkasse(EEL)\"\n"
                      "unter Soz. - 1 | Beschäftigung aktiviert werden, um Meldegrund 03 erzeugen zu können.\n");
    case EELAblehnung::Keine: break;
  }
  return PtString();
}

ZMVSammelErstellungDialog::ZMVSammelErstellungDialog(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum,
                                                     bool mehrere, TZMVFormular* formular)
    : ZMVBasisDialog(PtString("*ANAUSW.RRC"), ansicht),
      m_pMandant(RefAuf(mandant)),
      m_nJahr(katalogjahr),
      m_nZeitraum(zeitraum),
      m_bMehrere(mehrere),
      m_pFormular(formular),
      m_richtung(0L) {
  // Without a payroll project the dialog still opens, but LadeListe then finds no rows and keeps
  // OK disabled.
  if (m_pMandant && m_pMandant->GetProject(7, 0, m_pLohnProjekt.Out()) != 0) m_pLohnProjekt.Reset();
}

ZMVSammelErstellungDialog::~ZMVSammelErstellungDialog() {
  m_pMandant.Reset();
  m_pLohnProjekt.Reset();
  m_pDatenLink.reset();
  LoescheZeilen();
}

void ZMVSammelErstellungDialog::LoescheAuswahl() {
  // m_auswahl holds bare pointers to the rows that m_ausgewaehlt owns, so the pointers go before
  // their objects.
  m_auswahl.RemoveAll();
  m_ausgewaehlt.clear();
}

void ZMVSammelErstellungDialog::LoescheZeilen() {
  LoescheAuswahl();
  m_alle.RemoveAll();
}

std::unique_ptr<CNItemBase> ZMVSammelErstellungDialog::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

const MessageMap* ZMVSammelErstellungDialog::GetMessageMap() const {
  using Self = ZMVSammelErstellungDialog;
  static const MessageMap map{
      ZMVBasisDialog::GetMessageMap(),
      {BeiMeldung<Self>(kSuchen, BN_CLICKED,
                        [](Self& d) { vakit::Verwirf(d.OnSuchen(), "the same text again loads nothing"); }),
       BeiMeldung<Self>(kAusgeschiedene, BN_CLICKED, &Self::OnAusgeschiedene),
       BeiMeldung<Self>(kMitZeitraum, BN_CLICKED, &Self::OnMitZeitraum)}};
  return &map;
}

BOOL ZMVSammelErstellungDialog::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Daten zuordnen (Arbeitnehmer)"));
  if (m_pGrid) {
    m_pGrid->Initialize();
    m_pGrid->SetZebra(true);
    // The cell function reads its row through the row cache.
    m_pDatenLink = MyZMVDataLink::MitZellen<&ZMVSammelErstellungDialog::Zelle>(this, 5);
    m_pGrid->SetDataLink(m_pDatenLink.get());
    m_pGrid->SetEreignis([this](int code, int code2, int spalte) { return OnGridNotify(code, code2, spalte, 0); });
    const int breiten[] = {60, 170, 50, 50, 60};
    for (int i = 0; i < 5; ++i) m_pGrid->SetColWidth(i + 1, breiten[i]);
    m_pGrid->m_nSortSpalte = 1;
    m_pGrid->m_bAbsteigend = 0;
    m_pGrid->SetSortMark(1, 1);
  }
  SetNotification(kSuche);
  // The button for choosing a period is offered only for a single form that is not an EEL form.
  // EEL forms ask for their period on a plain OK as well, because OnOK sets the flag for them.
  ShowItem(kMitZeitraum, !m_bMehrere && m_pFormular && !IsEELFormular(static_cast<long>(m_pFormular->GetFormularID())));
  PtString ausblenden;
  vakit::Verwirf(AGetLocalProfileSetting(kAbschnitt, kAusblenden, PtString(), ausblenden, kProfil),
                 "a key not set reads as the default");
  // Only the first character of the stored setting counts: "1" ticks the box.
  SetCheck(kAusgeschiedene, static_cast<int>(ausblenden.Left(1).ToLong()));
  LadeListe(PtString());
  return 1;
}

// One access to the payroll's list; the index selects the operation, such as opening the list,
// moving to a row, sorting or reading from the current row. wert works both ways: it carries the
// search text, row number or direction in and brings the key or value out, so callers pass a copy
// of anything they want to keep. False covers both a missing payroll project and a failed read.
bool ZMVSammelErstellungDialog::Liste(const PtString& name, TVariant& wert, int index, unsigned long key) {
  auto* lohn = dynamic_cast<TLohnProject*>(m_pLohnProjekt.Get());
  return lohn && lohn->GetWert(TLohnProject::Arbeitnehmer, key, name, PtDate::Null(), PtDate::Null(), wert, index) == 0;
}

void ZMVSammelErstellungDialog::LadeListe(const PtString& suche) {
  // The cached row belongs to the old list. Kept, it would be shown again for the same row number,
  // because LeseArbeitnehmerZeile skips a row it already holds.
  m_aktuell.Clear();
  LoescheZeilen();
  m_sFilter = suche;
  m_nZeilen = 0;
  if (m_pLohnProjekt) {
    CWaitCursor warten;
    // The search text goes to the payroll as a value only.
    TVariant filter(suche);
    // Opening comes first, since the count is read from the list just opened. If either read
    // fails, the count stays 0; a negative count is raised to 0.
    if (Liste(PtString("keineStorniertenAN"), filter, TLohnProject::IndexErster)) {
      TVariant anzahl;
      if (Liste(PtString("Anzahl"), anzahl, TLohnProject::IndexAktuell)) m_nZeilen = std::max(0L, anzahl.AsLong());
    }
  }
  if (m_pDatenLink) m_pDatenLink->StoreRowCount(m_nZeilen);
  if (m_pGrid) {
    m_pGrid->Redraw();
    if (m_nZeilen > 0) {
      // Preselects the first employee, grid row 1, so that OK has a selection from the start.
      m_pGrid->SetCurSel(1);
      SammleAuswahl();
    }
  }
  EnableItem(IDOK, m_nZeilen > 0);
}

void ZMVSammelErstellungDialog::LeseArbeitnehmerZeile(int n, ZMVArbeitnehmerZeile& zeile, bool nameTeilen) {
  // n counts from 0 without the header. A row already held is not read again, so callers that need
  // a fresh read clear the row first or give it a number that cannot occur.
  if (n == zeile.m_nZeile || !m_pLohnProjekt) return;
  zeile.m_nZeile = n;
  // The row's values in one read unit of the payroll's database.
  PtReadUnit lesen(m_pMandant ? m_pMandant->GetBase() : nullptr);
  TVariant key;
  bool gefunden = false;
  if (n > 0) {
    // The variant goes in as the row number and comes back as the employee's key. The same call
    // makes that row the current one, on which the reads further down rely.
    key.Set(static_cast<long>(n));
    gefunden = Liste(PtString(), key, TLohnProject::IndexZeile);
  } else {
    // Row 0: the grid builds anew, so the list is opened (and sorted) anew.
    if (m_sFilter.IsEmpty()) {
      gefunden = Liste(PtString("keineStorniertenAN"), key, TLohnProject::IndexErster);
    } else {
      key.Set(m_sFilter);
      gefunden = Liste(PtString(), key, TLohnProject::IndexErster);
    }
    if (gefunden && m_pGrid) {
      // A copy, because Liste may write its result into the variant and m_richtung has to survive
      // for the next rebuild. The key parameter carries the sort criterion here: 0 for the number,
      // 1 for the name.
      TVariant richtung = m_richtung;
      vakit::Verwirf(Liste(PtString(), richtung, TLohnProject::IndexSortiere, static_cast<unsigned long>(m_nNachName)),
                     "unsorted, each row still shows its own employee");
      // Sorting can put another employee in first place, so the key from opening the list no
      // longer counts and row 0 is fetched again.
      key.Set(0L);
      gefunden = Liste(PtString(), key, TLohnProject::IndexZeile);
    }
  }
  // A row the payroll could not find stays empty (and is asked again):
  // the key would otherwise be the row number, another employee's.
  if (!gefunden) {
    zeile.Clear();
    zeile.m_austritt = PtDate::Null();
    return;
  }
  // Splits the key into employee number and running number; GetKey below joins the two again to
  // address the employee directly.
  TZMVFormularSet::KeyToNr(static_cast<unsigned long>(key.AsLong()), zeile.m_nAN, zeile.m_nLfdNr);
  // The row's four values and its employee's last settled month in one read
  // of many; should that read fail, each is read by itself.
  static const char* const kNamen[] = {"Austritt", "Geschlecht", "NameVorname", "KVPRIVVERS", "AbrMonatLast"};
  std::vector<TLohnProject::WertAnfrage> werte(std::size(kNamen));
  for (size_t i = 0; i < werte.size(); ++i) {
    werte[i].lohnType = TLohnProject::Arbeitnehmer;
    werte[i].name = PtString(kNamen[i]);
    werte[i].index = TLohnProject::IndexAktuell;
  }
  // The last request differs from the four before it: it names the employee by key and uses index
  // 1, while the others read the list's current row. It has to stay last in kNamen, because back()
  // picks it.
  TLohnProject::WertAnfrage& letzter = werte.back();
  letzter.key = TZMVFormularSet::GetKey(zeile.m_nAN, zeile.m_nLfdNr);
  letzter.index = 1;
  auto* lohn = dynamic_cast<TLohnProject*>(m_pLohnProjekt.Get());
  // Either way each request ends with its own rc, which the lines below test one by one. Without a
  // payroll project rc becomes -1, so no value is taken over.
  if (!lohn || lohn->GetWerte(werte) != 0)
    for (TLohnProject::WertAnfrage& a : werte) {
      a.value.Clear();
      a.rc = lohn ? lohn->GetWert(a.lohnType, a.key, a.name, a.from, a.to, a.value, a.index) : -1;
    }
  // A row without exit shows none, whatever row the cache held before.
  zeile.m_austritt = werte[0].rc == 0 && werte[0].value.AsDate().IsDate() ? werte[0].value.AsDate().FirstOfMonth()
                                                                           : PtDate::Null();
  if (werte[1].rc == 0) zeile.m_nGeschlecht = werte[1].value.AsLong();
  if (werte[2].rc == 0) zeile.m_sVollerName = werte[2].value.AsString();
  if (werte[3].rc == 0) zeile.m_nPrivatVersichert = werte[3].value.AsLong();
  if (nameTeilen) {
    // "Name, Vorname"; a name without the separator is the surname alone.
    const int komma = zeile.m_sVollerName.Find(PtString(", "));
    // "Muster, Eva" has its separator at 6: Left(6) gives "Muster", and Copy(8) skips comma and
    // blank and gives "Eva".
    zeile.m_sName = komma < 0 ? zeile.m_sVollerName : zeile.m_sVollerName.Left(komma);
    zeile.m_sVorname = komma < 0 ? PtString() : zeile.m_sVollerName.Copy(komma + 2);
  }
  BestimmeZeilenZeitraum(zeile, letzter);
}

void ZMVSammelErstellungDialog::BestimmeZeilenZeitraum(ZMVArbeitnehmerZeile& zeile,
                                                       const TLohnProject::WertAnfrage& letzter) {
  // Every row proposes the window of the payroll's last settled month of
  // its employee (read with the row); without one, the employee's first
  // payroll month.
  auto* lohn = dynamic_cast<TLohnProject*>(m_pLohnProjekt.Get());
  // Emptied first, so that each way out without a month leaves both dates null and Zelle shows
  // blank cells.
  zeile.m_von = zeile.m_bis = PtDate::Null();
  if (!lohn) return;
  if (letzter.rc == 0 && letzter.value.AsDate().IsDate()) {
    const TMonatJahr bis(letzter.value.AsDate());
    zeile.m_bis = bis.GetDate();
    // The window includes its last month: with m_nZeitraum 3 and May as last settled month it runs
    // from May - 2, which is March, to May. A value of 1 or less gives that one month.
    zeile.m_von = m_nZeitraum > 0 ? (bis - (m_nZeitraum - 1)).GetDate() : zeile.m_bis;
    return;
  }
  TVariant wert;
  if (lohn->GetWert(TLohnProject::Arbeitnehmer, letzter.key, PtString("AbrMonatFirst"), PtDate::Null(), PtDate::Null(),
                    wert, 1) == 0 &&
      wert.AsDate().IsDate())
    zeile.m_von = zeile.m_bis = wert.AsDate().FirstOfMonth();
}

PtString ZMVSammelErstellungDialog::Zelle(int zeile, int spalte) {
  static const char* const kKopf[] = {"", "Nr", "Bezeichnung", "Von", "Bis", "Austritt"};
  if (spalte < 1 || spalte > 5) return PtString();
  if (zeile == 0) return PtString(kKopf[spalte]);
  // The five cells of a row share one payroll read: the first cell fills m_aktuell and the rest
  // find the row number unchanged. Grid row 1 is list row 0.
  LeseArbeitnehmerZeile(zeile - 1, m_aktuell, false);
  const auto datum = [](const PtDate& d, int stil) { return d.IsDate() ? StrmFmt::FormatDate(d, stil) : PtString(); };
  switch (spalte) {
    case 1: return PtString(static_cast<long>(m_aktuell.m_nAN));
    case 2: return m_aktuell.m_sVollerName;
    case 3: return datum(m_aktuell.m_von, DATE_STYLE_MMJJJJ);
    case 4: return datum(m_aktuell.m_bis, DATE_STYLE_MMJJJJ);
    default: return datum(m_aktuell.m_austritt, DATE_STYLE_TTMMJJJJ);
  }
}

int ZMVSammelErstellungDialog::OnGridNotify(int code, int code2, int spalte, int) {
  if (code2 == 0 && (code == 9 || code == 10)) {
    // Code 10 on column 2 sets direction 1 and criterion 1 and turns the sort mark to -1. Nothing
    // is sorted here; LeseArbeitnehmerZeile applies both values when it next reads row 0.
    m_richtung.Set(code == 10 ? 1L : 0L);
    if (spalte == 1) m_nNachName = 0;
    if (spalte == 2) m_nNachName = 1;
    if (m_pGrid) {
      if (spalte == 1 || spalte == 2) {
        m_pGrid->m_nSortSpalte = spalte;
        m_pGrid->m_bAbsteigend = code == 10 ? 1 : 0;
        m_pGrid->SetSortMark(spalte, code == 10 ? -1 : 1);
      }
      // The grid rebuilds from row 0, which opens the list sorted anew.
      m_aktuell.Clear();
      m_pGrid->Redraw();
    }
    // After sorting, the same selected row numbers stand for other employees, so the selection is
    // collected anew.
    if (m_nZeilen > 0) SammleAuswahl();
    EnableItem(IDOK, m_nZeilen >= 1);
    return 1;
  }
  if (code == 1 && code2 != 0) OnOK();
  return 1;
}

void ZMVSammelErstellungDialog::SammleAuswahl() {
  LoescheAuswahl();
  std::vector<int> zeilen;
  // The old selection is already gone at this point: without a grid or a selected row, m_auswahl
  // stays empty.
  if (!m_pGrid || m_pGrid->GetSelectedRows(zeilen) <= 0) return;
  // Reading the rows in order from row 0 keeps the list's sort current.
  if (m_aktuell.m_nZeile != 0) LeseArbeitnehmerZeile(0, m_aktuell, false);
  for (int g : zeilen) {
    // Each row is its own heap object, so the pointers in m_auswahl stay valid while m_ausgewaehlt
    // grows.
    auto& zeile = m_ausgewaehlt.emplace_back(std::make_unique<ZMVArbeitnehmerZeile>());
    // No list row has this number, so the read below cannot take the new object for a row already
    // loaded.
    zeile->m_nZeile = -99;
    // Grid row 5 is list row 4. The name is split here because the form later takes surname and
    // first name separately.
    LeseArbeitnehmerZeile(g > 0 ? g - 1 : 0, *zeile, true);
    m_auswahl.AddTail(zeile.get());
    if (!m_bMehrere) break;
  }
  // The list stands on the last row collected, not on the cached one.
  m_aktuell.Clear();
}

int ZMVSammelErstellungDialog::OnItemNotification(UINT id, int code) {
  if (id == kSuche && code == 13) return OnSuchen() ? 1 : 0;
  return 0;
}

bool ZMVSammelErstellungDialog::OnSuchen() {
  const PtString text = GetItemText(kSuche);
  // Only a changed text reloads the list; the result tells the caller whether that happened.
  if (text == m_sSuche) return false;
  m_sSuche = text;
  LadeListe(m_sSuche);
  return true;
}

void ZMVSammelErstellungDialog::OnAusgeschiedene() {
  const PtString wert(GetCheck(kAusgeschiedene) ? "1" : "0");
  // This call reports failure with 0, unlike the reads in this dialog, where 0 is success. The
  // list is loaded again in both cases.
  if (AWriteLocalProfileSetting(kAbschnitt, kAusblenden, wert, kProfil) == 0)
    MessageBox(PtString("Die Einstellung konnte nicht gespeichert werden."), PtString(), MB_OK | MB_ICONEXCLAMATION);
  LadeListe(PtString());
}

void ZMVSammelErstellungDialog::OnMitZeitraum() {
  // Has to be set before OnOK, which runs the rules that read it.
  m_bEELBestaetigen = true;
  OnOK();
}

void ZMVSammelErstellungDialog::OnOK() {
  // Collected afresh, since the selection may have changed since the list was loaded or sorted.
  SammleAuswahl();
  const bool einzeln = !m_bMehrere && m_pFormular;
  if (einzeln && m_auswahl.GetCount() > 0) {
    // Form 174100 gives group 1741. The two checks below run while the dialog is still open, so
    // after a message the user can pick another employee.
    const long gruppe = static_cast<long>(m_pFormular->GetFormularID() / 100);
    for (void* p : m_auswahl) {
      const auto* zeile = static_cast<const ZMVArbeitnehmerZeile*>(p);
      if (gruppe == 1303 && zeile->m_nGeschlecht != 2) {
        MessageBox(PtString("Falsches Geschlecht des Arbeitnehmers."), PtString(), MB_OK);
        return;
      }
      if (gruppe == 1741 && zeile->m_nPrivatVersichert == 2) {
        MessageBox(PtString("Der Arbeitnehmer ist privat krankenversichert. Eine Vorerkrankungsanfrage im Rahmen des "
                            "DTA EEL ist daher nicht möglich."),
                   PtString(), MB_OK);
        return;
      }
    }
  }
  if (einzeln) {
    if (IsEELFormular(static_cast<long>(m_pFormular->GetFormularID()))) m_bEELBestaetigen = true;
    // Closes before the rules run, since they open period dialogs that belong to the main window.
    ZMVBasisDialog::OnOK();
    CheckCollectiveCreationRules();
    return;
  }
  // Reached when several employees are allowed or no form was given. An empty selection keeps the
  // dialog open; otherwise the collected rows remain in m_auswahl.
  if (m_auswahl.GetCount() == 0) {
    MessageBox(PtString("Sie haben keine Arbeitnehmer ausgewählt"), PtString(), MB_OK);
    return;
  }
  ZMVBasisDialog::OnOK();
}

// Checks each collected employee and enters the first one that passes into the form. OnOK calls it
// only for a single choice, where SammleAuswahl has collected one row at most.
void ZMVSammelErstellungDialog::CheckCollectiveCreationRules() {
  if (!m_pFormular) return;
  // The employees of before go first: a form that keeps them would hold
  // the old ones beside the new.
  if (m_pFormular->ClearANs() != 0) {
    GetMessageQueue() << error << "Der Arbeitnehmer konnte nicht in das Formular übernommen werden." << endl;
    m_bUebernahmeFehler = true;
    return;
  }
  // The setting is process-wide: what it was comes back afterwards.
  const int anzMonate = ZMVFunc::GetAnzMonate();
  // The old value comes back after the loop. A return added in between would leave the 2 in force
  // for the whole process.
  ZMVFunc::SetAnzMonate(2);
  TPtrList ungeprueft;
  const long formularId = static_cast<long>(m_pFormular->GetFormularID());
  const long gruppe = formularId / 100;
  const bool eel = IsEELFormular(formularId);
  // Stays true while employees are skipped by continue, so the next one takes the first place.
  // Once an employee gets as far as the period choice, the place is used up, even if that choice
  // is cancelled.
  bool erster = true;
  bool uebernommen = false;
  for (void* p : m_auswahl) {
    const auto& zeile = *static_cast<const ZMVArbeitnehmerZeile*>(p);
    TRef<TZMVProject> projekt(ProjektVon(m_pMandant.Get()));
    TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
    if (!manager) continue;
    TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
    // Copies, because the period dialog may change them while the collected row keeps its
    // proposal.
    PtDate von = zeile.m_von, bis = zeile.m_bis;
    const unsigned long key = TZMVFormularSet::GetKey(zeile.m_nAN, zeile.m_nLfdNr);
    TRef<ZMVData> daten;
    if (projekt->GetZMVData(daten.Out()) == 0 && daten) {
      // Asked before master data check and period choice, so a refused employee costs the user no
      // further dialog.
      const EELAblehnung grund = PruefeEELZulassung(gruppe, LohnRegelWerte(*daten.Get(), key));
      if (grund != EELAblehnung::Keine) {
        AfxMessageBox(EELAblehnungsText(grund));
        continue;
      }
    }
    // A result of 0 skips the employee. The list gathers entries over all passes, so
    // MeldeUngepruefte can report them together after the loop.
    if (ZMVBasisDialog::IsANGeprueft(m_pMandant.Get(), zeile.m_nAN, zeile.m_nLfdNr, &ungeprueft) == 0) continue;
    bool schreiben = true;
    if (erster && m_bEELBestaetigen) {
      if (eel) {
        ZMVNeuDlg neu(ZMVHauptfenster(), m_pMandant.Get());
        // Returns true when the user cancelled, the reverse of a usual success flag;
        // m_nZeitraumErgebnis translates it into IDCANCEL or IDOK.
        const bool abbruch = neu.WaehleEELZeitraum(projekt.Get(), m_pMandant.Get(), set.Get(), m_pFormular, key, formularId,
                                                   false, PtDate::Null(), PtDate::Null(), PtDate::Null(), false);
        m_nZeitraumErgebnis = abbruch ? IDCANCEL : IDOK;
        if (abbruch) {
          schreiben = false;
        } else if ((formularId >= 120200 && formularId <= 120299) || (formularId >= 122300 && formularId <= 122399)) {
          // Only groups 1202 and 1223 get here. The absence is read back from the form after the
          // period choice, and the dates start as null so that an absence without begin or end is
          // not tested.
          PtString art, nr, kennz;
          PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), lArbTag = PtDate::Null(), ende = PtDate::Null(),
                 lohnBeginn = PtDate::Null();
          m_pFormular->GetFehlzeitDaten(art, beginn, weiteres, lArbTag, ende, nr, kennz, lohnBeginn);
          // The same month of another year is another month.
          if (beginn.IsDate() && ende.IsDate() && FehlzeitUeberZweiMonate(beginn, ende)) {
            // Both messages lead to the same refusal: more than two months get the text for a too
            // long absence, exactly two the advice to split it by month.
            AfxMessageBox(FehlzeitMonate(beginn, ende) > 2
                              ? FehlzeitZuLangText(beginn, ende)
                              : PtString("Der Fehlzeitzeitraum betrifft zwei Monate.\n") +
                                    "Bitte legen Sie die Fehlzeit unter Personal | Fehlz. an oder grenzen Sie die "
                                    "Bescheinigung auf einen Monat ein.");
            // Refused as a cancelled choice is: the caller stores nothing,
            // the form keeps its employee, period and absence.
            schreiben = false;
            m_nZeitraumErgebnis = IDCANCEL;
          }
        }
      } else {
        // This dialog has closed: the period dialog belongs to the main window.
        ZMVFormZeitraumDialog zeitraum(ZMVHauptfenster(), von, bis, m_nZeitraum > 1);
        // The month window of the row is offered as the proposal, and only OK writes the user's
        // period back into von and bis.
        m_nZeitraumErgebnis = zeitraum.DoModal();
        if (m_nZeitraumErgebnis == IDOK)
          zeitraum.GetZeitraum(von, bis);
        else
          schreiben = false;
      }
    }
    if (erster && schreiben) {
      // The slots are emptied only for a confirmed employee: a cancelled or
      // refused choice leaves the form with the employee it had.
      PtString name = zeile.m_sName, vorname = zeile.m_sVorname, jahr(static_cast<long>(m_nJahr));
      // The chain stops at the first call that fails. Emptying comes first, so that slot 0 then
      // holds the new employee alone.
      if (m_pFormular->ClearANs() != 0 || m_pFormular->SetANNr(0, zeile.m_nAN) != 0 ||
          m_pFormular->SetANLfdNr(zeile.m_nLfdNr, 0) != 0 ||
          m_pFormular->SetName(name) != 0 || m_pFormular->SetVorname(vorname) != 0 ||
          m_pFormular->SetErstellungsJahr(jahr) != 0) {
        GetMessageQueue() << error << "Der Arbeitnehmer konnte nicht in das Formular übernommen werden." << endl;
        m_bUebernahmeFehler = true;
      }
      // Set even when one of the calls above failed: such a failure is reported through
      // m_bUebernahmeFehler and must not turn into IDCANCEL below.
      uebernommen = true;
    }
    if (!eel && m_pFormular->SetPeriode(von, bis) != 0) {
      GetMessageQueue() << error << "Der Zeitraum konnte nicht in das Formular übernommen werden." << endl;
      m_bUebernahmeFehler = true;
    }
    erster = false;
  }
  ZMVFunc::SetAnzMonate(anzMonate);
  // No employee taken (refused, unconfirmed master data, no project): the
  // choice counts as cancelled, and the caller keeps the form as it was.
  if (!uebernommen) m_nZeitraumErgebnis = IDCANCEL;
  ZMVBasisDialog::MeldeUngepruefte(ungeprueft);
}
