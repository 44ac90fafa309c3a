/*
 * Handles the account choice, the prefill and the paired checkboxes of the 528 form. The chosen
 * account set is kept in m_nKontoWahl, which the dialog creation sets and the later take-over or
 * deletion of an account reads. Loading a page counts up m_nLadeZaehler, which switches the
 * prefill on, and page 7 switches it off. Prefilled values go into items still stored as empty, so
 * a blank is enough to hold a value back.
 */
#include "tax/zmvberklassest528.h"

#include <string>
#include <utility>

#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "basis/zmvschale.h"
#include "stammkern/stammdaten.h"
#include "tax/zmvbankauswahldlg.h"
#include "tax/zmvreligionauswahldlg.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

// The tax-number items of the pages (the same list for person and company).
constexpr int kSteuernummern[] = {1010, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 0};

}  // namespace

// The list has static storage, so the returned pointer stays valid; the 0 at its end marks where
// to stop.
const int* ZMVBerKlasseST528::GetIdsSteuernummerPerson() { return kSteuernummern; }
const int* ZMVBerKlasseST528::GetIdsSteuernummerFirma() { return kSteuernummern; }

bool ZMVBerKlasseST528::GetSteuernummerEingabe(PtString& nummer) { return GetFormularWert(1010, nummer); }

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST528::CreateBankAuswahlDlg(int art) {
  std::unique_ptr<ZMVBankAuswahlDlg> dlg = CreatePersonenFirmenBankDlg();
  // Kind 0 asks the user, and a cancelled question keeps the earlier choice. Kinds 1 to 3 name the
  // set directly; other values leave it unchanged.
  if (art == 0) {
    // Which of the three account sets the chosen account goes into.
    ZMVBankAuswahlAuswahlDlg frage(ZMVHauptfenster());
    frage.SetAuswahl(m_nKontoWahl);
    if (frage.DoModal() == IDOK) m_nKontoWahl = frage.GetAuswahl();
  } else if (art >= 1 && art <= 3) {
    m_nKontoWahl = art;
  }
  return dlg;
}

// The base's marking is not called here, so an item to be marked must stand in this list. Some
// ids, such as 1390 and 1420, occur twice.
void ZMVBerKlasseST528::MarkiereVorbelegungen() {
  MarkiereVorbelegung(GetIdAbwKontoinhaberName());
  for (int id : {1090, 1200, 1210, 1220, 1260, 2010, 2020, 2030, 2060, 1390, 1400, 1410, 1420, 1430, 1440,
                 1480, 1481, 1482, 1471, 1472, 1470, 1490, 1500, 1510, 1520, 1320, 1300, 1310, 1420, 1342,
                 1341, 1370, 1380, 1360, 1400, 1410, 1450, 1340, 1440, 1430, 1390, 1350, 1031, 1032})
    MarkiereVorbelegung(id);
}

void ZMVBerKlasseST528::WaehleKonfessionIn(int id) {
  PtString code, name;
  if (WaehleKonfession(id, code, name)) SetVorbelegung(id, code, true);
}

// The page picks the item pair, for example 5071 and 5072 on page 5; other pages change nothing. A
// null office empties both items.
void ZMVBerKlasseST528::SetFinanzamt(const Finanzamt* amt, int seite) {
  int idName = 0, idNummer = 0;
  switch (seite) {
    case 4: idName = 4481, idNummer = 4482; break;
    case 5: idName = 5071, idNummer = 5072; break;
    case 6: idName = 6281, idNummer = 6282; break;
    default: return;
  }
  SetVorbelegung(idName, amt ? amt->GetName() : PtString(), true);
  SetVorbelegung(idNummer, amt ? PtString(amt->GetNr()) : PtString(), true);
}

// The true passed here overwrites existing texts, which clearing needs. leer is either an empty
// text or a blank, and IsLeerGespeichert tells the two apart.
void ZMVBerKlasseST528::LeereSatz(std::initializer_list<int> texte, std::initializer_list<int> checks,
                                  const PtString& leer) {
  for (int id : texte) SetVorbelegung(id, leer, true);
  for (int id : checks) SetzeCheckbox(id, false);
}

// Set 1 has its own three items, while sets 2 and 3 share those of the GetId methods. Filling one
// side clears the other, so two accounts do not stand side by side. The result is held in ok
// because the clearing runs before the return.
bool ZMVBerKlasseST528::OnKontoGewaehlt(const std::shared_ptr<BankKonto>& konto, int) {
  switch (m_nKontoWahl) {
    case 1: {
      const bool ok = FuelleKontoIn(konto, true, 2010, 2020, 2030);
      LeereSatz({2070, 2080, 2090, 2120, 2130, 2140, 2150, 2180}, {2100, 2110, 2160, 2170}, PtString());
      return ok;
    }
    case 2:
    case 3: {
      const bool ok = FuelleKontoIn(konto, true, GetIdIban(), GetIdBic(), GetIdKreditinstitut());
      LeereSatz({2010, 2020, 2030, 2060}, {2040, 2050}, PtString());
      return ok;
    }
    default:
      // No set chosen: nothing is taken over.
      return false;
  }
}

void ZMVBerKlasseST528::OnKontoLoeschen(int) {
  if (m_nKontoWahl < 1 || m_nKontoWahl > 3) return;
  LeereDreiFelder(GetIdIban(), GetIdBic(), GetIdKreditinstitut());
  // A blank instead of an empty text keeps the prefill away: after deleting set 1, item 2070 holds
  // " ", IsLeerGespeichert(2070) is false and FuelleKontodaten leaves the block alone.
  const PtString blank(" ");
  if (m_nKontoWahl == 1)
    LeereSatz({2070, 2080, 2090, 2120, 2130, 2140, 2150, 2180}, {2100, 2110, 2160, 2170}, blank);
  else
    LeereSatz({2010, 2020, 2030, 2060}, {2040, 2050}, blank);
}

// False also when the item cannot be read, so this and HatText can both be false for one item;
// neither is the plain opposite of the other.
bool ZMVBerKlasseST528::IsLeerGespeichert(int id) {
  PtString wert;
  return GetFormularWert(id, wert) && wert.IsEmpty();
}

bool ZMVBerKlasseST528::HatText(int id) {
  PtString wert;
  return GetFormularWert(id, wert) && !wert.IsEmpty();
}

// Here a text of blanks counts as nothing, unlike in HatText, so a deleted account is not taken
// for an entry.
bool ZMVBerKlasseST528::HatKontoAngabe(int id) {
  PtString wert;
  return GetFormularWert(id, wert) && wert.Bytes().find_first_not_of(' ') != std::string::npos;
}

bool ZMVBerKlasseST528::FuelleKontodaten(const std::shared_ptr<BankKonto>& konto, bool ueberschreiben) {
  // Only into an empty bank block: a blank in any set is the user's.
  if (!IsLeerGespeichert(2010) || !IsLeerGespeichert(2070) || !IsLeerGespeichert(2130)) return true;
  const bool ok = ZMVBerKlasseST00::FuelleKontodaten(konto, ueberschreiben);
  SetzeCheckbox(2040, true);
  return ok;
}

void ZMVBerKlasseST528::OnNachLaden(int seite) {
  // The first load after the window opened never fills; a visit of the last
  // page ends the prefill for good.
  if (++m_nLadeZaehler == 2) m_bVorbelegungAktiv = true;
  if (!m_bVorbelegungAktiv) return;
  if (seite == 7) {
    m_bVorbelegungAktiv = false;
    return;
  }
  if (seite != 2) return;
  TMandant* mandant = GetMandant();
  if (!mandant) return;
  PtString name, code;
  if (IsLeerGespeichert(1290) && mandant->GetKonfession(name) && ZMVReligionAuswahlDlg::GetCodeZuName(name, code))
    vakit::Verwirf(SetFormularWert(1290, code), "the form tells a failed store itself; the item stays empty");
  // Text in 1340 decides about the spouse's denomination in 1460: with text an empty 1460 is
  // filled, without it 1460 is emptied even if it held a value.
  if (HatText(1340)) {
    if (IsLeerGespeichert(1460) && mandant->HasEhegatte(0) == 0 && mandant->GetKonfessionEhePartner(name) &&
        ZMVReligionAuswahlDlg::GetCodeZuName(name, code))
      vakit::Verwirf(SetFormularWert(1460, code), "the form tells a failed store itself; the item stays empty");
  } else {
    vakit::Verwirf(SetFormularWert(1460, PtString()), "the form tells a failed store itself");
  }
  // Item 3320 guards the whole address group: once it holds something, none of the items below is
  // written.
  if (!IsLeerGespeichert(3320)) return;
  ZMVAdressDaten d;
  if (!LeseFirmenAdresse(d)) {
    // A failed company lookup can leave values in d, which would otherwise mix with the person's
    // address.
    d.Clear();
    if (!LesePersonenAdresse(d)) return;
  }
  const std::pair<int, const PtString*> werte[] = {{3320, &d.Name},       {3330, &d.Strasse},
                                                   {3340, &d.Hausnummer}, {3350, &d.HausnummerZusatz},
                                                   {3360, &d.Adressergaenzung}, {3370, &d.Plz},
                                                   {3380, &d.Ort},        {3390, &d.PostfachPlz},
                                                   {3410, &d.Postfach}};
  // An empty master-data value never empties what the user typed.
  for (const auto& [id, wert] : werte)
    if (!wert->IsEmpty())
      vakit::Verwirf(SetFormularWert(id, *wert), "the form tells a failed store itself; the item stays empty");
}

// Needs a readable yes in 1020 and a form id above 52815, so 52815 itself gives false.
bool ZMVBerKlasseST528::IsElsterFaehig() {
  bool ja = false;
  return GetFormularJaNein(1020, ja) && ja && m_pDocument && m_pDocument->GetFormularId() > 52815;
}

std::unique_ptr<CZmvStElsterParent> ZMVBerKlasseST528::CreateElsterAdapter() {
  return std::make_unique<CZmvStElsterST528>(this, GetMandant());
}

void ZMVBerKlasseST528::OnFeldBefehl(int itemId) {
  static constexpr std::pair<int, int> kPaare[] = {{1031, 1032}, {1341, 1342}, {3021, 3022}};
  if (itemId == 1020 || itemId == 1030) {
    // The clicked box is passed first and its counterpart second: 1020 comes with 1030 and the
    // reverse.
    SetzeGegencheckbox(itemId, itemId == 1020 ? 1030 : 1020);
    // Filing depends on the stored value of 1020.
    if (ZMVSchale* app = GetZMVSchale())
      vakit::Verwirf(app->SaveModifiedAll(),
                     "a form that could not be stored says so; the menu then goes by the value stored before");
    // Must stay behind the save, or the menu would still show the state before the click.
    ElsterMenueAktualisieren();
  }
  for (const auto& [a, b] : kPaare) {
    // Both directions are tested, so a click on either box of a pair reaches the other.
    if (itemId == a) SetzeGegencheckbox(a, b);
    if (itemId == b) SetzeGegencheckbox(b, a);
  }
  ZMVBerKlasseST00::OnFeldBefehl(itemId);
}
