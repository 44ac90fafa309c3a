// The tax-form prefill base: events, the writers of prefilled items and the
// fills of every block.
#include "tax/zmvberklassest00.h"

#include <algorithm>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "modulkit/steuernummer.h"
#include "basis/zmvschale.h"
#include "stammkern/bankverbindung.h"
#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammdaten.h"
#include "tax/zmvbankauswahldlg.h"
#include "tax/zmvreligionauswahldlg.h"
#include "tax/zmvstelster.h"
#include "trq/rqxmlelster.h"
#include "trq/tkanzleistempel.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/strmfmt.h"

namespace {

// Prefills the items of a tax form from the client's master data while leaving text the user typed
// in place. OnEvent takes the frame's events, and its main path, FuelleAlles, runs the fills block
// by block: each collects its data in a ZMVAdressDaten or a record and hands the parts to
// SetVorbelegung and its sibling writers. Which items a form has is answered by virtual id getters
// that return 0 here, and the writers ignore an id below 1, so a derived form overrides just what
// it needs. Each object also stands in one shared list from constructor to destructor, which lets
// Finde get from a document to its object.
std::list<ZMVBerKlasseST00*>& Objekte() {
  static std::list<ZMVBerKlasseST00*> liste;
  return liste;
}

// The text an item shows, with an amount item's text in plain number form.
PtString Feldtext(const CNItemBase& item) {
  PtString text = item.GetWindowText();
  if (item.m_art == ItemArt::Amount || item.m_art == ItemArt::AmountNull) {
    // The order matters: the grouping dots must go before the comma becomes a dot, or the decimal
    // mark would be removed too. "1.234,50" turns into "1234,50" and then "1234.50".
    text.Remove(' ');
    text.Remove('.');
    text.ReplaceAll(",", ".");
  }
  return text;
}

// Nothing is trimmed here, so a text of one blank counts as filled. "dummy" is a placeholder a
// prefill may replace like an empty text.
bool IsLeerOderDummy(const PtString& text) { return text.IsEmpty() || text == "dummy"; }

}  // namespace

// The object enters the list as soon as its base is built, so Finde can return it before any event
// has reached it.
ZMVBerKlasseST00::ZMVBerKlasseST00(ZMVFormular* view) : ZMVFormularBerechnung(view) { Objekte().push_back(this); }

ZMVBerKlasseST00::~ZMVBerKlasseST00() {
  auto& liste = Objekte();
  for (auto it = liste.begin(); it != liste.end(); ++it)
    if (*it == this) {
      // Erasing makes the iterator invalid, so the loop has to end here before its increment runs.
      // An object is entered once, by its constructor, so there is no second entry to look for.
      liste.erase(it);
      break;
    }
}

// This is the live list, not a copy: creating an object while walking it adds an entry, and
// destroying one invalidates an iterator that stands on it.
const std::list<ZMVBerKlasseST00*>& ZMVBerKlasseST00::Liste() { return Objekte(); }

ZMVBerKlasseST00* ZMVBerKlasseST00::Finde(const ZMVDocument* doc) {
  // Without this test a null document would match an object that has no document itself. With
  // several objects on one document the one created first is returned.
  if (!doc) return nullptr;
  for (ZMVBerKlasseST00* objekt : Objekte())
    if (objekt->GetDocument() == doc) return objekt;
  return nullptr;
}

// --- Events -----------------------------------------------------------------------

int ZMVBerKlasseST00::OnEvent(int nEvent, int nArg) {
  // The event numbers with a case do their own work here first and then reach the base class; an
  // unknown number returns 0 without reaching it.
  switch (nEvent) {
    case 0:
    case 1:
    case 5:
      FuelleAlles(nArg);
      break;
    case 2:
      // The flag changes what MarkiereVorbelegung does: while it is set, definitions get their
      // type instead of items getting a colour. It must be off again before the next fill, which
      // calls the same marking for the colours.
      m_bLaden = true;
      MarkiereVorbelegungen();
      m_bLaden = false;
      break;
    case 3:
      // The colours of items emptied earlier are restored first, then the fill runs. OnNachLaden
      // comes after it, so an override finds the items prefilled.
      FaerbeGeleerte();
      FuelleAlles(nArg);
      OnNachLaden(nArg);
      ElsterMenueAktualisieren();
      break;
    case 4:
      ElsterMenueAktualisieren();
      break;
    case 6:
      OnVorDruck();
      break;
    // Nothing to do here, yet the case is needed: without it the event would fall to the default
    // and the base class would not see it.
    case 7:
      break;
    default:
      return 0;
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasseST00::BerechneFeld(int, int) { return 0; }

int ZMVBerKlasseST00::OnItemEvent(int nKind, int nItemId) {
  // Only kind 1 is passed on as an item command, and only while there is a view. The base class
  // gets the event in either case.
  if (nKind == 1 && m_pView) OnFeldBefehl(nItemId);
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

// --- Base answers -------------------------------------------------------------------

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST00::CreateBankAuswahlDlg(int) { return nullptr; }
// With this answer BildeElsterSteuernummer ends at once with false; a form that has a number to
// send overrides it and fills the text.
bool ZMVBerKlasseST00::GetSteuernummerEingabe(PtString& nummer) {
  nummer = PtString();
  return false;
}
// When a form answers true, the fills skip the person's data: a person with a company is then read
// from the company record, and a plain person yields no address at all.
bool ZMVBerKlasseST00::IsNurFirma() { return false; }
// An override returns an array that ends with 0, because FuelleSteuernummer walks it up to that
// value. Null means that there is nothing to fill.
const int* ZMVBerKlasseST00::GetIdsSteuernummerPerson() { return nullptr; }
const int* ZMVBerKlasseST00::GetIdsSteuernummerFirma() { return nullptr; }
// For this and the id getters below, 0 stands for an item the form does not have. Several fills
// also test their ids for 0 first and then skip reading the master data.
int ZMVBerKlasseST00::GetIdOhneVerwendung() { return 0; }
int ZMVBerKlasseST00::GetIdFinanzamtPerson() { return 0; }
int ZMVBerKlasseST00::GetIdFinanzamtFirma() { return 0; }
int ZMVBerKlasseST00::GetIdGeschiedenSeit() { return 0; }
int ZMVBerKlasseST00::GetIdVerheiratetSeit() { return 0; }
int ZMVBerKlasseST00::GetIdVerwitwetSeit() { return 0; }
// False switches FuelleBank off as a whole, including its OnNachBank call, whatever the ids below
// say.
bool ZMVBerKlasseST00::HasBankverbindung() { return false; }
// True keeps the client's own name out of the holder items when the account names no holder, and
// leaves the two differing-holder items out of the initial clearing in FuelleBank.
bool ZMVBerKlasseST00::IsKontoinhaberNurAusKonto() { return false; }
int ZMVBerKlasseST00::GetIdAbwKontoinhaberName() { return 0; }
int ZMVBerKlasseST00::GetIdAbwKontoinhaberVorname() { return 0; }
int ZMVBerKlasseST00::GetIdKontoinhaberName() { return 0; }
int ZMVBerKlasseST00::GetIdKontoinhaberVorname() { return 0; }
int ZMVBerKlasseST00::GetIdKontoinhaberStrasse() { return 0; }
int ZMVBerKlasseST00::GetIdKontoinhaberPlz() { return 0; }
int ZMVBerKlasseST00::GetIdKontoinhaberOrt() { return 0; }
int ZMVBerKlasseST00::GetIdKontoinhaberStaat() { return 0; }
int ZMVBerKlasseST00::GetIdIban() { return 0; }
int ZMVBerKlasseST00::GetIdBic() { return 0; }
int ZMVBerKlasseST00::GetIdKreditinstitut() { return 0; }
int ZMVBerKlasseST00::GetIdAnredeHerr() { return 0; }
int ZMVBerKlasseST00::GetIdAnredeFrau() { return 0; }
int ZMVBerKlasseST00::GetIdStrasse() { return 0; }
int ZMVBerKlasseST00::GetIdHausnummer() { return 0; }
int ZMVBerKlasseST00::GetIdHausnummerZusatz() { return 0; }
int ZMVBerKlasseST00::GetIdAdressergaenzung() { return 0; }
int ZMVBerKlasseST00::GetIdPostfach() { return 0; }
int ZMVBerKlasseST00::GetIdPostfachPlz() { return 0; }
int ZMVBerKlasseST00::GetIdWeitereAngabe1() { return 0; }
int ZMVBerKlasseST00::GetIdPlz() { return 0; }
int ZMVBerKlasseST00::GetIdWeitereAngabe2() { return 0; }
int ZMVBerKlasseST00::GetIdTelefonLand() { return 0; }
int ZMVBerKlasseST00::GetIdTelefonVorwahl() { return 0; }
int ZMVBerKlasseST00::GetIdTelefonNummer() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterStrasse() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterHausnummer() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterHausnummerZusatz() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterAdressergaenzung() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterPostfach() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterPostfachPlz() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterWeitereAngabe1() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterPlz() { return 0; }
int ZMVBerKlasseST00::GetIdVertreterWeitereAngabe2() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseName() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseVorname() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseStrasse() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseHausnummer() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseHausnummerZusatz() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseAdressergaenzung() { return 0; }
int ZMVBerKlasseST00::GetIdAdressePostfach() { return 0; }
int ZMVBerKlasseST00::GetIdAdressePostfachPlz() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseWeitereAngabe1() { return 0; }
int ZMVBerKlasseST00::GetIdAdressePlz() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseWeitereAngabe2() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseOrt() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseTelefonLand() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseTelefonVorwahl() { return 0; }
int ZMVBerKlasseST00::GetIdAdresseTelefonNummer() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiStrasse() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiHausnummer() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiHausnummerZusatz() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiAdressergaenzung() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiTelefonLand() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiTelefonVorwahl() { return 0; }
int ZMVBerKlasseST00::GetIdKanzleiTelefonNummer() { return 0; }
int ZMVBerKlasseST00::GetIdFirmaDatum1() { return 0; }
int ZMVBerKlasseST00::GetIdFirmaDatum2() { return 0; }
int ZMVBerKlasseST00::GetIdFirmaDatum3() { return 0; }
int ZMVBerKlasseST00::GetIdRegistergericht() { return 0; }
int ZMVBerKlasseST00::GetIdHandelsregisterNr() { return 0; }
int ZMVBerKlasseST00::GetIdFirmaText() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteAdressergaenzung() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteAnredeFrau() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteAnredeHerr() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteBeruf() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteGeburtsdatum() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteGeburtsname() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteHausnummer() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteHausnummerZusatz() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteIdNr() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteName() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteOrt() { return 0; }
int ZMVBerKlasseST00::GetIdEhegattePlz() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteStrasse() { return 0; }
int ZMVBerKlasseST00::GetIdEhegatteVorname() { return 0; }

bool ZMVBerKlasseST00::IsGetrennt() {
  // Without a client the answer is false, the same as for a client with no separation date.
  TMandant* mandant = GetMandant();
  return mandant && !mandant->GetGetrenntSeit().IsNull();
}
void ZMVBerKlasseST00::OnLedig() {}
// FuelleAlles calls this before any marking or filling, so an override can prepare state that the
// id getters and fills then use.
void ZMVBerKlasseST00::OnVorFuellen() {}
void ZMVBerKlasseST00::MarkiereVorbelegungen() {}
bool ZMVBerKlasseST00::IsZusatzbefehl1Moeglich(int) { return false; }
bool ZMVBerKlasseST00::IsZusatzbefehl2Moeglich(int) { return false; }
bool ZMVBerKlasseST00::IsZusatzbefehl3Moeglich(int) { return false; }
void ZMVBerKlasseST00::FuehreZusatzbefehl1Aus() {}
void ZMVBerKlasseST00::FuehreZusatzbefehl2Aus() {}
void ZMVBerKlasseST00::FuehreZusatzbefehl3Aus() {}
void ZMVBerKlasseST00::SetFinanzamt(const Finanzamt*, int) {}
// The account decides the mode of FuelleBank: a given one overwrites the items, a null one leads
// to the ordinary prefill that respects text already there.
void ZMVBerKlasseST00::SetBankverbindung(const std::shared_ptr<BankKonto>& konto) {
  FuelleBank(GetMandantArt(), konto);
}
// A person with a company satisfies this test and HasFirmendaten as well, so the two do not
// exclude each other. IsNurFirma affects only this one.
bool ZMVBerKlasseST00::HasPersonendaten() {
  const int k = GetMandantArt();
  return !IsNurFirma() && (k == MandantArt::kPerson || k == MandantArt::kPersonMitFirma);
}
bool ZMVBerKlasseST00::HasFirmendaten() {
  const int k = GetMandantArt();
  return k == MandantArt::kFirma || k == MandantArt::kPersonMitFirma;
}
// A null account is refused and leaves the items untouched. The rest goes through the virtual
// SetBankverbindung, so a form that overrides that method also changes what a choice in the picker
// does.
bool ZMVBerKlasseST00::OnKontoGewaehlt(const std::shared_ptr<BankKonto>& konto, int) {
  if (!konto) return false;
  SetBankverbindung(konto);
  return true;
}
// Only the account's three items are blanked; the holder's name and address stay as they are.
void ZMVBerKlasseST00::OnKontoLoeschen(int) { LeereDreiFelder(GetIdIban(), GetIdBic(), GetIdKreditinstitut()); }
bool ZMVBerKlasseST00::IsKontenauswahlAufSeite(int) { return false; }
void ZMVBerKlasseST00::OnNachBank() {}
void ZMVBerKlasseST00::OnNachLaden(int) {}
bool ZMVBerKlasseST00::IsElsterFaehig() { return false; }
std::unique_ptr<CZmvStElsterParent> ZMVBerKlasseST00::CreateElsterAdapter() { return nullptr; }

CZmvStElsterParent* ZMVBerKlasseST00::GetElsterAdapter() {
  // The adapter is created at the first request and kept by this object; callers get a plain
  // pointer they must not delete. If the form offers none, the null result is not remembered and
  // the next call asks again.
  if (!m_pElster) m_pElster = CreateElsterAdapter();
  return m_pElster.get();
}

// False has two meanings for the caller: with ohneSteuernummer set, the form may be sent without a
// number; with it clear, a number is missing or could not be built. Both outputs are reset first,
// so nothing from an earlier call survives.
bool ZMVBerKlasseST00::BildeElsterSteuernummer(PtString& out, bool& ohneSteuernummer) {
  out = PtString();
  ohneSteuernummer = false;
  PtString nummer;
  if (!GetSteuernummerEingabe(nummer)) return false;
  // Only blanks, dots and commas are dropped: "12.345 678" becomes "12345678", while a slash stays
  // for BuildSteuernummer to deal with. An entry made up of these separators alone therefore
  // counts as empty below.
  for (char c : {' ', '.', ','}) nummer.Remove(c);
  if (nummer.IsEmpty()) {
    if (CZmvStElsterParent* adapter = GetElsterAdapter()) ohneSteuernummer = adapter->IsSteuernummerOptional();
    return false;
  }
  std::unique_ptr<Finanzamt> amt;
  // The number is built together with the number of the tax office, so without a readable office
  // there is no result even for a complete entry.
  if (GetFinanzamt(amt) != 0 || !amt) return false;
  return BuildSteuernummer(nummer, PtString(amt->GetNr()), out);
}
void ZMVBerKlasseST00::OnFeldBefehl(int) {}
void ZMVBerKlasseST00::OnVorDruck() {}

void ZMVBerKlasseST00::LeereDreiFelder(int a, int b, int c) {
  // One blank is written instead of an empty text. As long as an item shows it, IsLeerOderDummy is
  // false, so a later prefill without overwriting does not bring the removed account back.
  for (int id : {a, b, c}) SetVorbelegung(id, PtString(" "), true);
}

// --- The document and the client ---------------------------------------------------------

TMandant* ZMVBerKlasseST00::GetMandant() const { return m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr; }

std::unique_ptr<MandantStamm> ZMVBerKlasseST00::GetMandantStamm() const {
  std::unique_ptr<MandantStamm> stamm;
  // The client is tested before the read, which needs its base and number. A failed read also
  // resets the pointer, so callers have to test only for null.
  if (TMandant* m = GetMandant(); !m || MandantStamm::Lese(m->GetBase(), m->GetMandantNr(), stamm) != 0) stamm.reset();
  return stamm;
}

std::unique_ptr<PersonenMandant> ZMVBerKlasseST00::GetPersonenMandant() const {
  std::unique_ptr<PersonenMandant> person;
  // Null covers no client, an unreadable client record and no person part alike; the caller cannot
  // tell these apart.
  if (auto stamm = GetMandantStamm(); !stamm || stamm->GetPersonenMandant(person) != 0) person.reset();
  return person;
}

std::unique_ptr<FirmenMandant> ZMVBerKlasseST00::GetFirmenMandant() const {
  std::unique_ptr<FirmenMandant> firma;
  // Works like GetPersonenMandant, for the company part; null again stands for each kind of
  // failure.
  if (auto stamm = GetMandantStamm(); !stamm || stamm->GetFirmenMandant(firma) != 0) firma.reset();
  return firma;
}

int ZMVBerKlasseST00::GetMandantArt() const {
  TMandant* m = GetMandant();
  // Without a client the kind is the company. The fills then take their company branches, where
  // GetFirmenMandant returns null and the readers find nothing.
  return m ? m->GetMandantTyp() : MandantArt::kFirma;
}

int ZMVBerKlasseST00::GetFormularVj() const { return m_pDocument ? m_pDocument->GetJahr() : 0; }

// --- Writers -------------------------------------------------------------------------

void ZMVBerKlasseST00::SetVorbelegung(int id, const PtString& text, bool ueberschreiben) {
  // An id below 1 never reaches the view, which is why the fills can pass on the 0 of a missing
  // item without a test of their own.
  CNItemBase* item = id >= 1 && m_pView ? m_pView->FindItem(static_cast<UINT>(id)) : nullptr;
  if (!item) return;
  FieldDefinition* def = m_pDocument ? m_pDocument->FindFieldDefinition(id) : nullptr;
  // The comparison uses the normalised text: an amount item showing "1.234,50" equals a master
  // value "1234.50" and is not reported as changed by hand.
  const PtString aktuell = Feldtext(*item);
  if (!IsLeerOderDummy(aktuell) && !ueberschreiben) {
    // The user's text stays. The master-data value is what the item would
    // show: the frame compares with it and marks a different text as
    // changed by hand. (An equal text keeps the value as well, so that a
    // later check does not take the prefilled text for the user's.)
    if (def) vakit::Unfehlbar(m_pView->SetBerechneterWert(def, text));
    // The check follows the storing of the new computed value, since it compares against that
    // value. An equal text needs no check.
    if (aktuell != text) m_pView->PruefeManuelleAenderung(id, false);
    return;
  }
  item->SetItemText(text);
  // What the item shows after the write is stored, not the text passed in, so an item that formats
  // its text is not later taken for one changed by hand.
  if (def) vakit::Unfehlbar(m_pView->SetBerechneterWert(def, item->GetWindowText()));
}

void ZMVBerKlasseST00::SetVorbelegungMitWert(int id, const PtString& text, bool ueberschreiben) {
  // When overwriting, an empty master value writes nothing, so it cannot wipe an item. Without
  // overwriting it goes on to SetVorbelegung, where it can still replace "dummy".
  if (ueberschreiben && text.IsEmpty()) return;
  SetVorbelegung(id, text, ueberschreiben);
}

void ZMVBerKlasseST00::SetDatumVorbelegung(int id, const PtDate& datum, bool ueberschreiben) {
  CNItemBase* item = id >= 1 && m_pView ? m_pView->FindItem(static_cast<UINT>(id)) : nullptr;
  if (!item) return;
  // A filled item keeps its date, without a hand-change check.
  if (!IsLeerOderDummy(item->GetWindowText()) && !ueberschreiben) return;
  // An invalid date leaves the item's text alone; the step below then records whatever the item
  // shows as its computed value.
  if (datum.IsDate()) item->SetItemText(StrmFmt::FormatDate(datum, DATE_STYLE_TTMMJJJJ));
  if (FieldDefinition* def = m_pDocument ? m_pDocument->FindFieldDefinition(id) : nullptr)
    vakit::Unfehlbar(m_pView->SetBerechneterWert(def, item->GetWindowText()));
}

void ZMVBerKlasseST00::SetNamenVorbelegung(int idA, int idB, const PtString& textA, const PtString& textB,
                                           bool ueberschreiben) {
  // Equal ids mean that the form has one item for the whole name: "Muster" and "Eva" become
  // "Muster Eva". If both ids are 0 this path is taken too and SetVorbelegung ignores it.
  if (idA == idB) {
    SetVorbelegung(idA, textA + PtString(" ") + textB, ueberschreiben);
    return;
  }
  SetVorbelegung(idA, textA, ueberschreiben);
  SetVorbelegung(idB, textB, ueberschreiben);
}

void ZMVBerKlasseST00::SetzeCheckbox(int id, bool an) {
  // The item is looked up first so that SetCheck is called only for one the form really has.
  if (id < 1 || !m_pView || !m_pView->FindItem(static_cast<UINT>(id))) return;
  m_pView->SetCheck(static_cast<UINT>(id), an ? 1 : 0);
}

bool ZMVBerKlasseST00::SetzeGegencheckbox(int idA, int idB) {
  // A missing first box counts as not set, so the second one is then set. The return value is the
  // state of the first box, not whether anything was written.
  const bool a = idA >= 1 && m_pView && m_pView->FindItem(static_cast<UINT>(idA)) &&
                 m_pView->GetCheck(static_cast<UINT>(idA)) != 0;
  SetzeCheckbox(idB, !a);
  return a;
}

bool ZMVBerKlasseST00::GetFeldText(int id, PtString& text) {
  CNItemBase* item = id >= 1 && m_pView ? m_pView->FindItem(static_cast<UINT>(id)) : nullptr;
  // On failure the caller's text keeps its old content, unlike GetFormularWert, which empties it
  // first.
  if (!item) return false;
  text = item->GetWindowText();
  return true;
}

bool ZMVBerKlasseST00::GetFormularWert(int id, PtString& text) {
  text = PtString();
  // The value comes from the form's data rather than from an item on the screen. A status other
  // than 0 counts as no value.
  TZMVFormular* f = m_pView && m_pDocument ? m_pDocument->GetFormular() : nullptr;
  return f && f->GetID(static_cast<unsigned>(id), text) == 0;
}

bool ZMVBerKlasseST00::GetFormularJaNein(int id, bool& ja) {
  PtString wert;
  // False means "not a yes" and leaves ja untouched, so the caller has to initialise it. A stored
  // "N" or "0" and a missing value give the same answer.
  if (!GetFormularWert(id, wert) || wert.IsEmpty() || (wert != "J" && wert != "1")) return false;
  ja = true;
  return true;
}

bool ZMVBerKlasseST00::SetFormularWert(int id, const PtString& text) {
  // False covers a missing view, document or form as well as a refused write, so a caller that
  // wants to report failures must check it.
  TZMVFormular* f = m_pView && m_pDocument ? m_pDocument->GetFormular() : nullptr;
  return f && f->SetID(static_cast<unsigned>(id), text) == 0;
}

void ZMVBerKlasseST00::MarkiereVorbelegung(int id) {
  CNItemBase* item = id > 0 && m_pView && m_pDocument ? m_pView->FindItem(static_cast<UINT>(id)) : nullptr;
  if (!item) return;
  // An item without a definition of its own gets a dummy one, whose
  // computed value the prefill keeps.
  const PtString text = item->m_strDefinition.IsEmpty() ? PtString("ALLERLEI(colordummy)") : item->m_strDefinition;
  FieldDefinition* def = m_pDocument->GetFieldDefinition(id, text, 0);
  if (!def) return;
  // During the load event only the definition's type is set and the colour is left alone; the
  // marking at the start of each fill does the colouring.
  if (m_bLaden) {
    vakit::Unfehlbar(def->SetTyp(4, -1));
    return;
  }
  // An item changed by hand keeps its own colour, so the user can tell it from a prefilled one.
  if (!def->IsManuellGeaendert()) item->m_farbe = m_FarbeVorbelegt;
}

void ZMVBerKlasseST00::LeereFeldLedig(int id) {
  CNItemBase* item = id >= 1 && m_pView ? m_pView->FindItem(static_cast<UINT>(id)) : nullptr;
  // An empty item needs no clearing and does not enter m_geleert, so it does not get the colour of
  // cleared items.
  if (!item || item->GetWindowText().IsEmpty()) return;
  FieldDefinition* def = m_pDocument ? m_pDocument->FindFieldDefinition(id) : nullptr;
  // This run of underscores is a valid content for an item that does not apply. It is not cleared;
  // the step at the end makes it the computed value and takes back the hand-change flag.
  const PtString strich("_____");
  if (item->GetWindowText() != strich) {
    item->SetItemText(PtString());
    item->m_farbe = m_FarbeGeleert;
    // The id is remembered because the colour has to be set again on event 3, which FaerbeGeleerte
    // does from this set.
    m_geleert.insert(id);
    if (def && !def->GetBerechneterWert().IsEmpty()) {
      // The old computed value must go together with the text, or the emptied item would differ
      // from it and look changed by hand.
      def->SetBerechneterWert(PtString());
      def->SetManuellGeaendert(false);
    }
    return;
  }
  if (def && def->GetBerechneterWert() != strich) {
    def->SetBerechneterWert(strich);
    def->SetManuellGeaendert(false);
  }
}

void ZMVBerKlasseST00::FaerbeGeleerte() {
  for (auto it = m_geleert.begin(); it != m_geleert.end();) {
    CNItemBase* item = m_pView ? m_pView->FindItem(static_cast<UINT>(*it)) : nullptr;
    if (item && !item->GetWindowText().IsEmpty()) {
      // An item that has text again is no longer a cleared one. erase returns the next element, so
      // the increment at the loop's end must be skipped. Ids without an item stay in the set.
      it = m_geleert.erase(it);
      continue;
    }
    if (item) item->m_farbe = m_FarbeGeleert;
    ++it;
  }
}

// --- Fills ------------------------------------------------------------------------------

void ZMVBerKlasseST00::FuelleAlles(int kind) {
  const int k = GetMandantArt();
  const bool person = k == MandantArt::kPerson || k == MandantArt::kPersonMitFirma;
  OnVorFuellen();
  // This has to precede the fills: SetVorbelegung stores a computed value only for an item whose
  // definition can be found, and the marking is what provides one for items without their own.
  MarkiereVorbelegungen();
  // Marital dates, taxpayer and spouse are filled for kind 1 alone; the blocks after this branch
  // are filled for any kind.
  if (kind == 1) {
    if (!IsNurFirma() && person) {
      // A separated client gets neither the treatment of a single person nor the marital dates.
      if (!IsGetrennt()) {
        TMandant* mandant = GetMandant();
        const PtString status = mandant ? mandant->GetFamilienstand() : PtString();
        // An unknown marital status is handled like "ledig", so OnLedig also runs for a client
        // whose status was never entered.
        if (status == "ledig" || status.IsEmpty()) OnLedig();
      }
      if (!IsGetrennt()) {
        FuelleVerheiratetSeit();
        FuelleVerwitwetSeit();
        FuelleGeschiedenSeit();
      }
    }
    FuelleSteuerpflichtiger(k);
    FuelleEhegatte(k);
  }
  FuelleGesetzlVertreter(k);
  FuelleAdresse(k);
  // Null means that no account was chosen: the bank block looks for the client's account itself
  // and leaves filled items alone.
  FuelleBank(k, nullptr);
  FuelleKanzleistempel();
  // A person with a company takes this branch only, so the office and tax number items of the
  // person are filled just for a plain person.
  if (k == MandantArt::kFirma || k == MandantArt::kPersonMitFirma) {
    FuelleFinanzamtFirma();
    FuelleSteuernummerFirma();
    FuelleHandelsregister();
  } else if (k == MandantArt::kPerson) {
    FuelleFinanzamtPerson();
    FuelleSteuernummerPerson();
  }
}

void ZMVBerKlasseST00::FuelleVerheiratetSeit() {
  PtDate d = PtDate::Null();
  // The id is tested first, so the date is looked up only for a form that has the item. The two
  // fills below follow the same pattern with their own status.
  if (const int id = GetIdVerheiratetSeit(); id != 0 && GetFamilienstandSeit(GetMandant(), "verheiratet", d))
    SetDatumVorbelegung(id, d, false);
}

void ZMVBerKlasseST00::FuelleVerwitwetSeit() {
  PtDate d = PtDate::Null();
  if (const int id = GetIdVerwitwetSeit(); id != 0 && GetFamilienstandSeit(GetMandant(), "verwitwet", d))
    SetDatumVorbelegung(id, d, false);
}

void ZMVBerKlasseST00::FuelleGeschiedenSeit() {
  PtDate d = PtDate::Null();
  if (const int id = GetIdGeschiedenSeit(); id != 0 && GetFamilienstandSeit(GetMandant(), "geschieden", d))
    SetDatumVorbelegung(id, d, false);
}

void ZMVBerKlasseST00::FuelleSteuerpflichtiger(int art) {
  // Only these street and telephone ids start the fill. A form that has just the salutation, post
  // box or postcode items gets nothing from here.
  if (GetIdStrasse() == 0 && GetIdHausnummer() == 0 && GetIdHausnummerZusatz() == 0 && GetIdAdressergaenzung() == 0 &&
      GetIdTelefonLand() == 0 && GetIdTelefonVorwahl() == 0 && GetIdTelefonNummer() == 0)
    return;
  ZMVAdressDaten d;
  // If neither branch applies or a read fails, d stays as it was built or as far as it was read,
  // and the writes below still run with it.
  if (!IsNurFirma() && (art == MandantArt::kPerson || art == MandantArt::kPersonMitFirma))
    vakit::Verwirf(LesePersonenAdresse(d), "a client without an address prefills nothing");
  else if (art == MandantArt::kFirma || art == MandantArt::kPersonMitFirma)
    vakit::Verwirf(LeseFirmenAdresse(d), "a client without an address prefills nothing");
  // Both boxes in every case: a record without salutation clears both.
  if (GetIdAnredeHerr() > 0) SetzeCheckbox(GetIdAnredeHerr(), IsAnredeHerr(d.Anrede));
  if (GetIdAnredeFrau() > 0) SetzeCheckbox(GetIdAnredeFrau(), d.Anrede == "Frau");
  // Without overwriting, an empty part does not erase typed text; it only becomes the computed
  // value that the text is compared with.
  SetVorbelegung(GetIdStrasse(), d.Strasse, false);
  SetVorbelegung(GetIdHausnummer(), d.Hausnummer, false);
  SetVorbelegung(GetIdHausnummerZusatz(), d.HausnummerZusatz, false);
  SetVorbelegung(GetIdAdressergaenzung(), d.Adressergaenzung, false);
  SetVorbelegung(GetIdPostfach(), d.Postfach, false);
  SetVorbelegung(GetIdPostfachPlz(), d.PostfachPlz, false);
  SetVorbelegung(GetIdWeitereAngabe1(), d.WeitereAngabe1, false);
  SetVorbelegung(GetIdPlz(), d.Plz, false);
  SetVorbelegung(GetIdWeitereAngabe2(), d.WeitereAngabe2, false);
  SetVorbelegung(GetIdTelefonLand(), d.TelefonLand, false);
  SetVorbelegung(GetIdTelefonVorwahl(), d.TelefonVorwahl, false);
  SetVorbelegung(GetIdTelefonNummer(), d.TelefonNummer, false);
}

void ZMVBerKlasseST00::FuelleEhegatte(int art) {
  // The ids are collected once so that a form without any spouse item leaves before a record is
  // read. A new spouse item has to be added here and to the writes below.
  const int ids[] = {GetIdEhegatteAdressergaenzung(),
                     GetIdEhegatteAnredeFrau(),
                     GetIdEhegatteAnredeHerr(),
                     GetIdEhegatteBeruf(),
                     GetIdEhegatteGeburtsdatum(),
                     GetIdEhegatteGeburtsname(),
                     GetIdEhegatteHausnummer(),
                     GetIdEhegatteHausnummerZusatz(),
                     GetIdEhegatteIdNr(),
                     GetIdEhegatteName(),
                     GetIdEhegatteOrt(),
                     GetIdEhegattePlz(),
                     GetIdEhegatteStrasse(),
                     GetIdEhegatteVorname()};
  if (std::all_of(std::begin(ids), std::end(ids), [](int id) { return id == 0; })) return;
  if (IsNurFirma() || (art != MandantArt::kPerson && art != MandantArt::kPersonMitFirma)) return;
  ZMVAdressDaten d;
  std::unique_ptr<Ehestand> ehe;
  std::unique_ptr<Person> partner;
  std::unique_ptr<AdressName> name;
  // Each step needs the record of the one before, so the order of the conditions is fixed. If the
  // chain breaks, d stays empty and the writes below still run, which turns a "dummy" into an
  // empty item.
  if (auto person = GetPersonenMandant(); person && person->GetEhestand(ehe) == 0 && ehe->GetPartner(partner) == 0) {
    LesePerson(partner.get(), d);
    // The birth name comes from the marriage record and replaces whatever LesePerson left in d.
    d.Geburtsname = ehe->getGeburtsname();
    if (partner->GetAdressName(name) == 0)
      vakit::Verwirf(LeseAdresse(name.get(), d, kAnschriftPerson), "a partner without an address prefills nothing");
  }
  SetVorbelegung(GetIdEhegatteStrasse(), d.Strasse, false);
  SetVorbelegung(GetIdEhegatteHausnummer(), d.Hausnummer, false);
  SetVorbelegung(GetIdEhegatteHausnummerZusatz(), d.HausnummerZusatz, false);
  SetVorbelegung(GetIdEhegatteAdressergaenzung(), d.Adressergaenzung, false);
  SetVorbelegung(GetIdEhegattePlz(), d.Plz, false);
  SetVorbelegung(GetIdEhegatteOrt(), d.Ort, false);
  if (GetIdEhegatteAnredeHerr() > 0) SetzeCheckbox(GetIdEhegatteAnredeHerr(), IsAnredeHerr(d.Anrede));
  if (GetIdEhegatteAnredeFrau() > 0) SetzeCheckbox(GetIdEhegatteAnredeFrau(), d.Anrede == "Frau");
  SetVorbelegung(GetIdEhegatteBeruf(), d.Beruf, false);
  // The date has its own writer: a filled item stays as it is, with no new computed value and no
  // hand-change check.
  SetDatumVorbelegung(GetIdEhegatteGeburtsdatum(), d.Geburtsdatum, false);
  SetVorbelegung(GetIdEhegatteGeburtsname(), d.Geburtsname, false);
  SetVorbelegung(GetIdEhegatteIdNr(), d.IdNr, false);
  SetVorbelegung(GetIdEhegatteName(), d.Name, false);
  SetVorbelegung(GetIdEhegatteVorname(), d.Vorname, false);
}

void ZMVBerKlasseST00::FuelleGesetzlVertreter(int art) {
  // These four ids decide whether the block is filled; post box, postcode and further details are
  // written only along with them.
  if (GetIdVertreterStrasse() == 0 && GetIdVertreterHausnummer() == 0 && GetIdVertreterHausnummerZusatz() == 0 &&
      GetIdVertreterAdressergaenzung() == 0)
    return;
  std::unique_ptr<GesetzlVertreter> vertreter;
  // A person with a company is represented by the person's record, unless the form is for
  // companies only; then the company's record is used.
  if (!IsNurFirma() && (art == MandantArt::kPerson || art == MandantArt::kPersonMitFirma)) {
    if (auto person = GetPersonenMandant())
      vakit::Verwirf(person->GetGesetzlVertreter(vertreter), "none: nothing to prefill");
  } else if (art == MandantArt::kFirma || art == MandantArt::kPersonMitFirma) {
    if (auto firma = GetFirmenMandant())
      vakit::Verwirf(firma->GetGesetzlVertreter(vertreter), "none: nothing to prefill");
  }
  std::unique_ptr<Person> person;
  std::unique_ptr<AdressName> name;
  ZMVAdressDaten d;
  // The conditions run from representative to person to name to address, each needing the one
  // before. A break ends the method before any write, so the items keep their content, unlike in
  // FuelleEhegatte.
  if (!vertreter || vertreter->GetPerson(person) != 0 || person->GetAdressName(name) != 0 ||
      !LeseAdresse(name.get(), d, kAnschriftPerson))
    return;
  SetVorbelegung(GetIdVertreterStrasse(), d.Strasse, false);
  SetVorbelegung(GetIdVertreterHausnummer(), d.Hausnummer, false);
  SetVorbelegung(GetIdVertreterHausnummerZusatz(), d.HausnummerZusatz, false);
  SetVorbelegung(GetIdVertreterAdressergaenzung(), d.Adressergaenzung, false);
  SetVorbelegung(GetIdVertreterPostfach(), d.Postfach, false);
  SetVorbelegung(GetIdVertreterPostfachPlz(), d.PostfachPlz, false);
  SetVorbelegung(GetIdVertreterWeitereAngabe1(), d.WeitereAngabe1, false);
  SetVorbelegung(GetIdVertreterPlz(), d.Plz, false);
  SetVorbelegung(GetIdVertreterWeitereAngabe2(), d.WeitereAngabe2, false);
}

void ZMVBerKlasseST00::FuelleAdresse(int art) {
  // As with the representative, these four ids start the block; name, town and telephone items
  // alone do not.
  if (GetIdAdresseStrasse() == 0 && GetIdAdresseHausnummer() == 0 && GetIdAdresseHausnummerZusatz() == 0 &&
      GetIdAdresseAdressergaenzung() == 0)
    return;
  std::unique_ptr<AdressName> name;
  // Both branches end in the same kind of name record, so the address is read and written by one
  // common path below.
  if (!IsNurFirma() && (art == MandantArt::kPerson || art == MandantArt::kPersonMitFirma)) {
    std::unique_ptr<Person> person;
    if (auto pm = GetPersonenMandant(); pm && pm->GetPerson(person) == 0)
      vakit::Verwirf(person->GetAdressName(name), "without a name nothing is prefilled");
  } else if (art == MandantArt::kFirma || art == MandantArt::kPersonMitFirma) {
    if (auto firma = GetFirmenMandant())
      vakit::Verwirf(firma->GetAdressName(name), "without a name nothing is prefilled");
  }
  ZMVAdressDaten d;
  // Without a name or an address nothing is written at all, not even empty texts, so a "dummy"
  // stays in its item.
  if (!name || !LeseAdresse(name.get(), d, kAnschriftPerson)) return;
  SetVorbelegung(GetIdAdresseName(), d.Name, false);
  SetVorbelegung(GetIdAdresseVorname(), d.Vorname, false);
  SetVorbelegung(GetIdAdresseStrasse(), d.Strasse, false);
  SetVorbelegung(GetIdAdresseHausnummer(), d.Hausnummer, false);
  SetVorbelegung(GetIdAdresseHausnummerZusatz(), d.HausnummerZusatz, false);
  SetVorbelegung(GetIdAdresseAdressergaenzung(), d.Adressergaenzung, false);
  SetVorbelegung(GetIdAdressePostfach(), d.Postfach, false);
  SetVorbelegung(GetIdAdressePostfachPlz(), d.PostfachPlz, false);
  SetVorbelegung(GetIdAdresseWeitereAngabe1(), d.WeitereAngabe1, false);
  SetVorbelegung(GetIdAdressePlz(), d.Plz, false);
  SetVorbelegung(GetIdAdresseWeitereAngabe2(), d.WeitereAngabe2, false);
  SetVorbelegung(GetIdAdresseOrt(), d.Ort, false);
  SetVorbelegung(GetIdAdresseTelefonLand(), d.TelefonLand, false);
  SetVorbelegung(GetIdAdresseTelefonVorwahl(), d.TelefonVorwahl, false);
  SetVorbelegung(GetIdAdresseTelefonNummer(), d.TelefonNummer, false);
}

void ZMVBerKlasseST00::FuelleBank(int art, const std::shared_ptr<BankKonto>& gewaehlt) {
  if (!HasBankverbindung()) return;
  // A chosen account is an explicit wish of the user and overwrites the block; the automatic
  // prefill respects what is there.
  const bool ueber = gewaehlt != nullptr;
  const bool person = !IsNurFirma() && (art == MandantArt::kPerson || art == MandantArt::kPersonMitFirma);
  const bool firma = art == MandantArt::kFirma || art == MandantArt::kPersonMitFirma;
  // The holder items start from nothing: an item still empty (or showing
  // "dummy") is cleared. Items with a text are written again below; a
  // write of "" here would mark them as changed by hand before that.
  std::vector<int> leeren = {GetIdKontoinhaberStaat(), GetIdKontoinhaberOrt(), GetIdKontoinhaberPlz(),
                             GetIdKontoinhaberStrasse(), GetIdKontoinhaberName()};
  if (!IsKontoinhaberNurAusKonto()) {
    leeren.push_back(GetIdAbwKontoinhaberName());
    leeren.push_back(GetIdAbwKontoinhaberVorname());
  }
  for (int id : leeren) {
    PtString text;
    // The test is made on the shown text before the call, so only items without content reach
    // SetVorbelegung. GetFeldText also filters out ids the form does not have.
    if (GetFeldText(id, text) && IsLeerOderDummy(text)) SetVorbelegung(id, PtString(), false);
  }
  ZMVAdressDaten d;
  std::shared_ptr<BankKonto> gefunden;
  vakit::Verwirf(LeseBankverbindung(GetMandant(), person, firma, d, gefunden),
                 "without an account the chosen one or none is filled");
  // The chosen account wins over the one found. The name is a reference to one of the two
  // pointers, so neither may be reset before the method ends.
  const std::shared_ptr<BankKonto>& konto = gewaehlt ? gewaehlt : gefunden;
  vakit::Verwirf(FuelleKontodaten(konto, ueber), "without an account the items stay as they are");
  std::unique_ptr<AdressName> inhaber;
  // The account's own holder counts only if it is valid, can be read and has a text. If one of
  // these fails, the client is taken as the holder.
  if (konto && konto->IsInhaberGueltig() && konto->GetInhaber(inhaber) == 0 && !konto->GetInhaberText().IsEmpty()) {
    vakit::Verwirf(LeseAdresse(inhaber.get(), d, kAnschriftPerson),
                   "an owner without an address prefills the name alone");
    // The differing-holder items and the plain holder items both get the account's holder. In the
    // other branch the first pair gets empty texts, because no one differs from the client.
    SetNamenVorbelegung(GetIdAbwKontoinhaberName(), GetIdAbwKontoinhaberVorname(), d.Name, d.Vorname, ueber);
    SetNamenVorbelegung(GetIdKontoinhaberName(), GetIdKontoinhaberVorname(), d.Name, d.Vorname, ueber);
  } else {
    // The person comes first for a person with a company; the company's address is used only when
    // the person's data do not apply.
    if (person)
      vakit::Verwirf(LesePersonenAdresse(d), "a client without an address prefills nothing");
    else if (firma)
      vakit::Verwirf(LeseFirmenAdresse(d), "a client without an address prefills nothing");
    SetNamenVorbelegung(GetIdAbwKontoinhaberName(), GetIdAbwKontoinhaberVorname(), PtString(), PtString(), ueber);
    // A form that takes the holder from the account alone does not get the client's name in its
    // place.
    if (!IsKontoinhaberNurAusKonto())
      SetNamenVorbelegung(GetIdKontoinhaberName(), GetIdKontoinhaberVorname(), d.Name, d.Vorname, ueber);
  }
  // The address comes from the holder or from the client, depending on the branch taken. With a
  // chosen account even empty parts overwrite, so no piece of the previous holder's address stays
  // behind.
  SetVorbelegung(GetIdKontoinhaberStrasse(), d.Strassenzeile, ueber);
  SetVorbelegung(GetIdKontoinhaberPlz(), d.Plz, ueber);
  SetVorbelegung(GetIdKontoinhaberOrt(), d.Ort, ueber);
  SetVorbelegung(GetIdKontoinhaberStaat(), d.Staat, ueber);
  OnNachBank();
}

bool ZMVBerKlasseST00::FuelleKontodaten(const std::shared_ptr<BankKonto>& konto, bool ueberschreiben) {
  // This is the case of the form's regular account; FuelleKontoIn takes the ids as parameters so
  // that the same steps can serve another set of items.
  return FuelleKontoIn(konto, ueberschreiben, GetIdIban(), GetIdBic(), GetIdKreditinstitut());
}

bool ZMVBerKlasseST00::FuelleKontoIn(const std::shared_ptr<BankKonto>& konto, bool ueberschreiben, int idIban,
                                     int idBic, int idBank) {
  // False means only that there was no account. An account with an empty IBAN or no bank name
  // still returns true.
  if (!konto) return false;
  TMandant* mandant = GetMandant();
  TBankVerbindung verbindung(konto, mandant ? mandant->GetBase() : nullptr, 0);
  PtString kurz, name;
  vakit::Verwirf(verbindung.GetBankName(kurz, name), "an account without bank: no name");
  // For a chosen account an empty value leaves the item as it is; the writer skips it when
  // overwriting.
  SetVorbelegungMitWert(idIban, konto->GetIban(), ueberschreiben);
  SetVorbelegungMitWert(idBic, konto->GetBic(), ueberschreiben);
  SetVorbelegungMitWert(idBank, name, ueberschreiben);
  return true;
}

void ZMVBerKlasseST00::FuelleKanzleistempel() {
  ZMVAdressDaten d;
  TMandant* mandant = GetMandant();
  TKanzleiStempel stempel;
  // Without a client or a stamp for this project type and client number, d stays empty, and the
  // writes below then only empty items that show "dummy" or nothing.
  if (mandant && TKanzleiStempelKoordinator().GetStempel(GetProjektTyp(), mandant->GetMandantenummer(), stempel) == 0) {
    d.Strassenzeile = stempel.m_sStrasse;
    vakit::Verwirf(TeileStrasse(d.Strassenzeile, d.Strasse, d.Hausnummer, d.HausnummerZusatz),
                   "an empty line leaves the parts empty");
    d.TelefonNummer = stempel.m_sTelefon;
    vakit::Verwirf(TeileTelefon(d.TelefonNummer, d.TelefonLand, d.TelefonVorwahl, d.TelefonNummer),
                   "only an empty text");
  }
  SetVorbelegung(GetIdKanzleiStrasse(), d.Strasse, false);
  SetVorbelegung(GetIdKanzleiHausnummer(), d.Hausnummer, false);
  SetVorbelegung(GetIdKanzleiHausnummerZusatz(), d.HausnummerZusatz, false);
  // No value is taken from the stamp for this item; it gets an empty text, which leaves typed text
  // standing.
  SetVorbelegung(GetIdKanzleiAdressergaenzung(), PtString(), false);
  SetVorbelegung(GetIdKanzleiTelefonLand(), d.TelefonLand, false);
  SetVorbelegung(GetIdKanzleiTelefonVorwahl(), d.TelefonVorwahl, false);
  SetVorbelegung(GetIdKanzleiTelefonNummer(), d.TelefonNummer, false);
}

void ZMVBerKlasseST00::FuelleHandelsregister() {
  auto firma = GetFirmenMandant();
  // Without a company record the method ends before the writes, so the items keep their content.
  if (!firma) return;
  // The record keeps the dates in another order than the form asks them.
  SetDatumVorbelegung(GetIdFirmaDatum1(), firma->GetDatum(1), false);
  SetDatumVorbelegung(GetIdFirmaDatum2(), firma->GetDatum(2), false);
  // The record's index 0 belongs to the third item, while indexes 1 and 2 belong to the first and
  // second.
  SetDatumVorbelegung(GetIdFirmaDatum3(), firma->GetDatum(0), false);
  SetVorbelegung(GetIdRegistergericht(), firma->getRegistergericht(), false);
  SetVorbelegung(GetIdHandelsregisterNr(), firma->getHRNr(), false);
  SetVorbelegung(GetIdFirmaText(), firma->getText(), false);
}

void ZMVBerKlasseST00::FuelleFinanzamtFirma() {
  const int id = GetIdFinanzamtFirma();
  std::unique_ptr<Finanzamt> amt;
  // The office overwrites even typed text, so the item follows the master data on each fill. An
  // empty office name or a failed read leaves it as it is.
  if (id != 0 && GetFinanzamt(amt) == 0 && amt) SetVorbelegungMitWert(id, amt->GetName(), true);
}

void ZMVBerKlasseST00::FuelleFinanzamtPerson() {
  const int id = GetIdFinanzamtPerson();
  std::unique_ptr<Finanzamt> amt;
  // The same rule as for the company's item; FuelleAlles calls this one only for a plain person.
  if (id != 0 && GetFinanzamt(amt) == 0 && amt) SetVorbelegungMitWert(id, amt->GetName(), true);
}

void ZMVBerKlasseST00::FuelleSteuernummerFirma() {
  const int* ids = GetIdsSteuernummerFirma();
  TMandant* mandant = GetMandant();
  if (!ids || !mandant) return;
  const PtString abweichend = mandant->GetAbwSteuernummerFirma();
  // A differing tax number of the company takes precedence; the client's general number is used
  // only when there is none.
  FuelleSteuernummer(ids, abweichend.IsEmpty() ? mandant->GetSteuernummer() : abweichend);
}

void ZMVBerKlasseST00::FuelleSteuernummerPerson() {
  const int* ids = GetIdsSteuernummerPerson();
  TMandant* mandant = GetMandant();
  if (!ids || !mandant) return;
  // For a person there is no differing number to consider, so the client's general one is used
  // directly.
  FuelleSteuernummer(ids, mandant->GetSteuernummer());
}

void ZMVBerKlasseST00::FuelleSteuernummer(const int* ids, const PtString& nummer) {
  TMandant* mandant = GetMandant();
  // A client without a tax number leaves the number the user typed.
  if (!ids || !mandant || nummer.IsEmpty()) return;
  // One number for every item: its office is read once per fill.
  PtString formatiert;
  std::unique_ptr<Finanzamt> amt;
  // The office is looked up by the number itself. If it cannot be read, formatiert stays empty and
  // the items get the number unformatted.
  if (mandant->GetFinanzamt(0, nummer.ToLong(), amt) == 0 && amt) formatiert = GetFormattedSteuerNr(*amt, nummer);
  // The list ends at the first 0, so an id placed after a 0 is not reached. Typed text is
  // overwritten, but only because an empty number has already returned above.
  for (const int* id = ids; *id != 0; ++id) SetVorbelegung(*id, formatiert.IsEmpty() ? nummer : formatiert, true);
}

// --- Dialogs --------------------------------------------------------------------------

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST00::CreatePersonBankDlg() {
  TMandant* m = GetMandant();
  // Null tells the caller that there is no client to list accounts for; it has to be tested before
  // the dialog is shown. Otherwise the caller owns the dialog.
  if (!m) return nullptr;
  return std::make_unique<ZMVPersonBankAuswahlDlg>(ZMVHauptfenster(), Mandant::Von(*m), m->GetBase());
}

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST00::CreateFirmenBankDlg() {
  TMandant* m = GetMandant();
  if (!m) return nullptr;
  return std::make_unique<ZMVFirmenBankAuswahlDlg>(ZMVHauptfenster(), Mandant::Von(*m), m->GetBase());
}

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST00::CreatePersonenFirmenBankDlg() {
  TMandant* m = GetMandant();
  if (!m) return nullptr;
  // This picker shows the accounts of both records; whether it suits the client's kind is not
  // checked here, so the form that asks for it has to decide.
  return std::make_unique<ZMVPersonenFirmenBankAuswahlDlg>(ZMVHauptfenster(), Mandant::Von(*m), m->GetBase());
}

bool ZMVBerKlasseST00::WaehleKonfession(int id, PtString& code, PtString& name) {
  name = PtString();
  // The hook that event 6 also runs comes before the read, so a value an override writes to the
  // form there is the one the chooser opens with.
  OnVorDruck();
  // The caller's code is only an output: the read empties it first, so a code passed in is not
  // used as the preselection.
  vakit::Verwirf(GetFormularWert(id, code), "a form without the value opens the chooser without a code");
  ZMVReligionAuswahlDlg dlg(ZMVHauptfenster());
  dlg.SetCode(code);
  // After a cancel the form is unchanged, code holds the form's stored value and name is empty.
  if (dlg.DoModal() != IDOK) return false;
  dlg.GetAuswahl(code, name);
  // A failed save is reported to the user but does not turn the result into false: code and name
  // still hold the choice. Without a view no save is attempted and no message appears.
  if (m_pView && !SetFormularWert(id, code))
    AfxMessageBox(PtString("Die Konfession konnte nicht gespeichert werden."), MB_OK | MB_ICONSTOP);
  return true;
}
