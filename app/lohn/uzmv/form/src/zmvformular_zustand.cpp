// Item states, manual changes, item conditions and "$" sums of the form
// view, and the services through which calculations write items.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltkatalog.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"
#include "vakit/ergebnis.h"
#include "zmventgelt/zmventgelt.h"
#include "vakit/strmfmt.h"

namespace {

// A sum that refers to itself through other sums ends here.
constexpr int kMaxSummenTiefe = 32;
// The characters a text item without a length of its own holds a line, and
// the height of one line of an item in a layout.
constexpr int kStandardFeldLaenge = 128;
constexpr int kEinzeilig = 20;

PtString ZahlText12(double wert) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.12g", wert);
  return PtString(buf);
}

// The number of a text made of digits only; nullopt for anything else.
std::optional<int> Ziffernzahl(const PtString& text) {
  if (text.IsEmpty() || text.Len() > 6) return std::nullopt;
  int n = 0;
  for (int i = 0; i < text.Len(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// Whether the text has the shape of a date "TT.MM.JJJJ" (digits and dots),
// whatever day and month it names.
bool HatDatumsForm(const PtString& text) {
  if (text.Len() != 10 || text[2] != '.' || text[5] != '.') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The characters a catalogue row's record field takes of the text typed
// into its item: a value that travels as typed (text, a code, a whole
// number, an employer or insurance number) its field's length, a date
// ("TT.MM.JJJJ", written JJJJMMTT) its ten characters. An amount, a month
// or a yes and no the record converts from a form of its own: none.
int ZeichenImSatz(const EntgeltKatalogZeile& zeile, bool bea) {
  const int satz = bea ? ZMVEntgelt::BEASatzfeldLaenge(zeile.nFeldId) : ZMVEntgelt::SatzfeldLaenge(zeile.nFeldId);
  switch (zeile.nTyp) {
    case EntgeltFormular::eTypText:
    case EntgeltFormular::eTypSchluessel:
    case EntgeltFormular::eTypZahl:
    case EntgeltFormular::eTypBetriebsnummer:
    case EntgeltFormular::eTypRVNummer:
    case EntgeltFormular::eTypKennung:
      return satz;
    case EntgeltFormular::eTypDatum:
    case EntgeltFormular::eTypBeginnDatum:
    case EntgeltFormular::eTypEndeDatum:
      return satz > 0 ? 10 : 0;
    default:
      return 0;
  }
}

// The text a sum item shows of its number.
PtString SummenText(double wert) { return StrmFmt::FormatNumber(wert, NUMBER_STYLE_PLAIN, 2); }

// The list text of a "$" definition without its quoted factor prefix.
PtString DollarListe(const PtString& text) {
  const int pos = text.Find(PtString("\";"));
  return pos >= 0 ? text.Copy(pos + 2) : text;
}

// The sum item an entry names (its last "$" field); false when that is no
// number.
bool SummenFeld(const PtString& eintrag, int& s) {
  const std::vector<PtString> felder = TeileText(eintrag, "$");
  const PtString nr = felder.empty() ? PtString() : felder.back();
  if (!ZMVFormular::IstZahlText(nr)) return false;
  s = static_cast<int>(nr.ToLong());
  return true;
}

// Adapter to the field-definition language, whose compiler reads "$" lists
// only as a whole text: compiles one "$" entry ("<feld>$<op>$<nr>") into
// the sum item's definition, keeping the reference's first operator. -1 when
// the entry is not a reference.
int KompiliereDollarEintrag(FieldDefinition& summe, const PtString& eintrag) {
  const std::vector<PtString> felder = TeileText(eintrag, "$");
  if (felder.size() < 3 || felder[1].Len() != 1 || PtString("/*+-").Find(felder[1][0]) < 0) return -1;
  PtString nr = felder[2];
  nr.ReplaceAll(".", "");
  nr.ReplaceAll(",", "");
  nr.ReplaceAll("-", "");
  if (!nr.IsNumber()) return -1;
  const int n = static_cast<int>(nr.ToLong());
  summe.m_nDollarFeld = n;
  summe.m_DollarOperatoren.emplace(n, felder[1][0]);
  return 0;
}

}  // namespace

bool ZMVFormular::IstZahlText(const PtString& text) {
  PtString t = text;
  t.ReplaceAll(".", "");
  t.ReplaceAll(",", "");
  const bool minus = t.Len() > 0 && t[0] == '-';
  for (int i = 0; i < t.Len(); ++i)
    if ((t[i] < '0' || t[i] > '9') && !minus) return false;
  return true;
}

// --- Services for the calculations ----------------------------------------------------

PtString ZMVFormular::SetFeldText(int id, const PtString& text, int /*flags*/) {
  if (FieldDefinition* def = id != 0 ? Definition(id) : nullptr) {
    // The user's entry stays while a refresh keeps manual changes.
    if (def->IsManuellGeaendert() && !m_bUeberschreiben) return text;
    def->SetBerechneterWert(text);
  }
  CNItemBase* item = FindItem(static_cast<UINT>(id));
  if (!item) {
    if (!text.IsEmpty()) SchreibzielFehlt(static_cast<UINT>(id));
    return text;
  }
  return item->SetItemText(text);
}

void ZMVFormular::SetFeldWert(int id, const TVariant& wert, bool merken, int /*unbenutzt*/) {
  PtString text;
  switch (wert.GetKind()) {
    case TVariant::Double:
      text = wert.AsString();
      if (text.Find(',') >= 0) text.ReplaceAll(".", "");
      if (wert.AsDouble() == 0) text = PtString();
      break;
    case TVariant::String: text = wert.AsString(); break;
    case TVariant::Long:
    case TVariant::DateTime: text = wert.AsString(); break;
    default: return;
  }
  SetFeldText(id, text, -1);
  if (merken) SetLetzterWert(id, text);
}

void ZMVFormular::EnableFeld(int id, bool enable) { EnableItem(static_cast<UINT>(id), enable && IsEditierbar()); }

int ZMVFormular::SetBerechneterWert(FieldDefinition* def, const PtString& text) {
  if (!def) return -1;
  def->SetBerechneterWert(text);
  return 0;
}

void ZMVFormular::SetLetzterWert(int id, const PtString& text) {
  if (id == 0) return;
  if (FieldDefinition* def = Definition(id)) def->SetGespeicherterWert(text);
}

// --- Item values and states -------------------------------------------------------------

int ZMVFormular::LeseFeldWert(int id, TVariant& wert) const {
  CNItemBase* item = FindItem(static_cast<UINT>(id));
  if (!item || !item->IsCreated()) return -1;
  if (item->m_art == ItemArt::Check) {
    wert.Set(static_cast<long>(item->m_nCheck != 0 ? 1 : 0));
    return 0;
  }
  if (!IsEdit(item)) return -1;
  if (item->m_art == ItemArt::Number || IsBetrag(item)) {
    double zahl = 0;
    if (!GetBetrag(static_cast<UINT>(id), zahl)) zahl = 0;
    wert.Set(zahl);
    return 0;
  }
  wert.Set(item->GetWindowText());
  return 0;
}

int ZMVFormular::GetFeldZustand(const CNItemBase* item) const {
  if (!item) return 0;
  auto farbBit = [](const std::optional<COLORREF>& farbe) {
    if (farbe == kFarbeEingegeben) return 1;
    if (farbe == kFarbeDefinition) return 2;
    if (farbe == kFarbeManuell) return 4;
    return 0;
  };
  if (IsEdit(item)) return farbBit(item->m_farbe) | (item->m_rahmen == kFarbeRahmen ? 8 : 0);
  if (item->m_art == ItemArt::Check) return item->m_farbe == kFarbeRahmen ? 8 : farbBit(item->m_farbe);
  return 0;
}

void ZMVFormular::AendereFeldZustand(CNItemBase* item, int hinzu, int weg) {
  if (!item) return;
  int zustand = GetFeldZustand(item) & ~weg;
  // At most one colour bit: a new one replaces the old.
  if (hinzu & 7) zustand &= ~7;
  SetFeldZustand(item, hinzu | zustand);
}

void ZMVFormular::SetFeldZustand(CNItemBase* item, int zustand) {
  if (!item) return;
  if (IsEdit(item)) {
    if (zustand & eZustandEingegeben)
      item->m_farbe = kFarbeEingegeben;
    else if (zustand & eZustandDefinition)
      item->m_farbe = kFarbeDefinition;
    else if (zustand & eZustandManuell)
      item->m_farbe = kFarbeManuell;
    item->m_rahmen = (zustand & eZustandFehlerhaft) ? std::optional<COLORREF>(kFarbeRahmen) : std::nullopt;
  } else if (item->m_art == ItemArt::Check) {
    // A check box shows only the plain faulty state.
    item->m_rahmen = zustand == eZustandFehlerhaft ? std::optional<COLORREF>(kFarbeRahmen) : std::nullopt;
  }
}

// --- Manual changes ------------------------------------------------------------------------

void ZMVFormular::PruefeManuelleAenderung(int id, bool flag) {
  FieldDefinition* def = Definition(id);
  CNItemBase* item = FindItem(static_cast<UINT>(id));
  if (!def || !item || (def->GetGesamtTyp() == 0 && !def->IsSpeistAndere())) return;
  PtString text = item->GetWindowText();
  PtString berechnet = def->GetBerechneterWert();
  if (IsBetrag(item)) {
    text.ReplaceAll(".", "");
    berechnet.ReplaceAll(".", "");
    if (text.IsEmpty()) text = PtString("0");
    if (berechnet.IsEmpty()) berechnet = PtString("0");
  }
  if (def->IsManuellGeaendert() || flag || text != berechnet) {
    def->SetManuellGeaendert(true);
    AendereFeldZustand(item, eZustandManuell, 0);
  }
}

void ZMVFormular::PruefeAlleManuellenAenderungen() {
  std::vector<int> ids;
  for (const auto& item : m_items) ids.push_back(static_cast<int>(item->GetDlgCtrlID()));
  for (int id : ids) PruefeManuelleAenderung(id, false);
}

// --- "$" sums -------------------------------------------------------------------------------

double ZMVFormular::GetDollarWert(int id) const {
  auto it = m_DollarWerte.find(static_cast<UINT>(id));
  return it == m_DollarWerte.end() ? 0 : it->second;
}

int ZMVFormular::RegistriereDollarSumme(CNItemBase* x) {
  ZMVDocument* doc = GetZMVDocument();
  TVariant wert;
  if (!doc || !x || LeseFeldWert(static_cast<int>(x->GetDlgCtrlID()), wert) != 0) return 0;
  for (const PtString& eintrag : TeileText(DollarListe(x->m_strDefinition), ";")) {
    int s = 0;
    if (!SummenFeld(eintrag, s)) return -1;
    CNItemBase* item = FindItem(static_cast<UINT>(s));
    FieldDefinition* sdef = doc->FindFieldDefinition(s);
    if (!item || !sdef) continue;
    if (KompiliereDollarEintrag(*sdef, eintrag) != 0) sdef->SetFehler();
    if (sdef->AddAbhaengige(static_cast<int>(x->GetDlgCtrlID())) == 0) {
      PtString ergebnis;
      vakit::Unfehlbar(doc->EvaluateFieldDefinition(sdef, ergebnis));
      sdef->SetGespeicherterWert(ergebnis);
    }
    if (item->IsCreated() && !sdef->IsManuellGeaendert()) AendereFeldZustand(item, eZustandEingegeben, 0);
    m_DollarSummen.insert(static_cast<UINT>(s));
    sdef->SetWertNichtMerken(true);
  }
  return 0;
}

void ZMVFormular::BerechneDollarSummen() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  for (UINT s : m_DollarSummen) {
    FieldDefinition* sdef = doc->FindFieldDefinition(static_cast<int>(s));
    if (!sdef) continue;
    const PtString v = sdef->GetGespeicherterWert();
    CNItemBase* item = FindItem(s);
    if (item && !sdef->IsManuellGeaendert()) SetFeldText(static_cast<int>(s), v);
    m_DollarWerte[s] = BetragAusText(v);
    for (int x : sdef->GetAbhaengige()) WendeDollarOperandAn(x, static_cast<int>(s));
    if (item) SetFeldText(static_cast<int>(s), SummenText(m_DollarWerte[s]));
  }
}

void ZMVFormular::BerechneDollarAbhaengige(int id) {
  ZMVDocument* doc = GetZMVDocument();
  TVariant wert;
  CNItemBase* x = FindItem(static_cast<UINT>(id));
  if (!doc || !x || LeseFeldWert(id, wert) != 0 || m_nDollarTiefe >= kMaxSummenTiefe) return;
  ++m_nDollarTiefe;
  for (const PtString& eintrag : TeileText(DollarListe(x->m_strDefinition), ";")) {
    int s = 0;
    if (eintrag.Find('$') < 0 || !SummenFeld(eintrag, s)) continue;
    FieldDefinition* sdef = doc->FindFieldDefinition(s);
    if (!sdef) continue;
    const PtString v = sdef->GetGespeicherterWert();
    SetFeldText(s, v);
    m_DollarWerte[static_cast<UINT>(s)] = BetragAusText(v);
    for (int dep : sdef->GetAbhaengige()) WendeDollarOperandAn(dep, s);
    SetFeldText(s, SummenText(m_DollarWerte[static_cast<UINT>(s)]));
    PruefeManuelleAenderung(s, false);
    if (sdef->IsDollarSumme()) BerechneDollarAbhaengige(s);
  }
  --m_nDollarTiefe;
}

void ZMVFormular::WendeDollarOperandAn(int x, int s) {
  ZMVDocument* doc = GetZMVDocument();
  TVariant wert;
  if (!doc || LeseFeldWert(x, wert) != 0) return;
  FieldDefinition* xdef = doc->FindFieldDefinition(x);
  FieldDefinition* sdef = doc->FindFieldDefinition(s);
  if (xdef && sdef && sdef->GetGesamtTyp() != 0) {
    xdef->SetSpeistAndere(true);
    sdef->SetSpeistAndere(true);
  }
  PtString a = ZahlText12(GetDollarWert(s));
  const CNItemBase* item = FindItem(static_cast<UINT>(x));
  const PtString b = item && item->m_art == ItemArt::Check ? PtString("0") : wert.AsString();
  const char op = xdef ? xdef->GetDollarOperator(s) : ' ';
  vakit::Verwirf(RechneBetraege(a, b, PtString(op)), "an operand that is no number leaves the sum as it is");
  char op1 = 0, op2 = 0;
  double f1 = 0, f2 = 0;
  int n = 0;
  if (xdef && xdef->GetDollarFaktor(s, op1, f1, op2, f2, n) == 0) {
    if (n != 0 && GetCheck(static_cast<UINT>(n)) != 0)
      vakit::Verwirf(RechneBetraege(a, ZahlText12(f2), PtString(op2)),
                     "an operand that is no number leaves the sum as it is");
    else
      vakit::Verwirf(RechneBetraege(a, ZahlText12(f1), PtString(op1)),
                     "an operand that is no number leaves the sum as it is");
  }
  m_DollarWerte[static_cast<UINT>(s)] = BetragAusText(a);
}

// --- Entries left ----------------------------------------------------------------------------

int ZMVFormular::FeldLaenge(const CNItemBase& item) const {
  if (item.m_art != ItemArt::Edit && item.m_art != ItemArt::Number) return 0;
  int laenge = Ziffernzahl(item.m_strBreite).value_or(0);
  const auto nimm = [&laenge](int n) {
    if (n > 0) laenge = laenge == 0 ? n : std::min(laenge, n);
  };
  // The catalogue rows of the form's own type that name this item: the
  // record field its value travels in holds so many characters, whatever
  // the row's value type. A row of another form type is another form's
  // item of the same number.
  const bool bea = Kategorie() == zmv::kKategorieBEA;
  KatalogzeilenDesFelds(item.GetDlgCtrlID(), [&](const EntgeltKatalogZeile& zeile, bool eigener) {
    if (eigener) nimm(ZeichenImSatz(zeile, bea));
  });
  if (laenge > 0) return laenge;
  // An item neither its layout nor a record field gives a length (a name
  // or town printed only) holds a line of text for each line of its
  // height: nothing typed is kept without bound.
  return kStandardFeldLaenge * std::max(1, item.GetWindowRect().Height() / kEinzeilig);
}

void ZMVFormular::PruefeEingabe(int id) {
  CNItemBase* item = FindItem(static_cast<UINT>(id));
  if (!IsEdit(item) || !IsEditierbar() || IsBetrag(item)) return;
  PtString text = item->GetWindowText();
  PtString zeile;
  if (const int laenge = FeldLaenge(*item); laenge > 0 && text.Len() > laenge) {
    zeile = PtString("Das Feld nimmt höchstens ") + PtString(static_cast<long>(laenge)) +
            PtString(" Zeichen auf; die übrigen ") + PtString(static_cast<long>(text.Len() - laenge)) +
            PtString(" Zeichen wurden abgeschnitten.");
    text = text.Left(laenge);
    item->SetItemText(text);
  }
  // A date or month that does not exist: the item of a date, or a text
  // in a date's shape.
  bool falsch = false;
  if (const auto* datum = dynamic_cast<const CTDate3Edit*>(item)) {
    falsch = !text.IsEmpty() && !datum->GetPtDate().IsDate();
    if (falsch)
      zeile = datum->IsMonat() ? PtString("Der Monat '") + text + PtString("' ist kein gültiger Monat!")
                               : PtString("Das Datum '") + text + PtString("' ist kein gültiges Datum!");
  } else if (HatDatumsForm(text) &&
             !PtDate(text.Left(2).ToInt(), text.Copy(3, 2).ToInt(), text.Copy(6, 4).ToInt()).IsDate()) {
    falsch = true;
    zeile = PtString("Das Datum '") + text + PtString("' ist kein gültiges Datum!");
  }
  const UINT nr = static_cast<UINT>(id);
  if (falsch) {
    if (std::find(m_FehlerFelder.begin(), m_FehlerFelder.end(), nr) == m_FehlerFelder.end()) m_FehlerFelder.push_back(nr);
    m_EingabeFehler.insert(nr);
    AendereFeldZustand(item, eZustandFehlerhaft, 0);
  } else if (m_EingabeFehler.erase(nr) > 0) {
    // Corrected: the frame this check set goes.
    std::erase(m_FehlerFelder, nr);
    AendereFeldZustand(item, 0, eZustandFehlerhaft);
  }
  if (!zeile.IsEmpty()) ZeigeStatuszeile(zeile);
}
