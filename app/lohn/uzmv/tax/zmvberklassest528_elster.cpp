// The questionnaire's ELSTER document "FsE_EUn" of version "201601": the
// item ids of every structured element (MapXmlPathToFields) and the writers
// of its sections, in the order the schema asks for.
#include <iterator>
#include <string_view>
#include <utility>

#include "form/src/zmvdocument.h"
#include "formzmv/tzmvformular.h"
#include "tax/zmvberklassest528.h"
#include "trq/rqxml.h"

namespace {

// One row of the field maps: the path, the element name and the ids in
// column order (0: no source).
struct PfadElster {
  // Lookup key, compared as a whole string. Suffixes such as "!alle" or "!001" belong to the key,
  // so the writers have to spell them exactly as the row does.
  const char* pfad;
  const char* name;
  // Eleven is the widest row, that of a person. The spouse's row, read beside the header's
  // getters, shows its column order: first name, name, birth name, profession, date of birth,
  // denomination, Mr, Ms. A shorter initializer leaves the remaining places at 0.
  int ids[11];
  // The number of columns that counts for this row. It has to match the initializer, because
  // trailing zeros inside the count are columns without a source while those beyond it are mere
  // padding.
  int anzahl;
};

// clang-format off
constexpr PfadElster kPfadeElster[] = {
    {"Inhaber/NatPers", nullptr, {1050, 1040, 1060, 1070, 1080, 1290, 1031, 1032, 0, 0, 0}, 11},
    {"Inhaber/NatPers/Adrkette/StrAdr", "StrAdr", {1090, 1200, 1210, 1220, 1230, 1240}, 6},
    {"Inhaber/NatPers/Adrkette/PostfAdr", "PostfAdr", {1270, 1250, 1260}, 3},
    {"Inhaber/NatPers/SteuerIDs", "SteuerIDs", {1280, 0}, 2},
    {"Inhaber/NatPers/Personenstand", "Personenstand", {0, 1300, 1310, 1320, 1330}, 5},
    {"Ehegatte/NatPers", "NULL", {1350, 1340, 1360, 1370, 1380, 1460, 1341, 1342, 0, 0, 0}, 11},
    {"Ehegatte/NatPers/Adrkette/StrAdr", "StrAdr", {1390, 1400, 1410, 1420, 1430, 1440}, 6},
    {"Ehegatte/NatPers/Adrkette/PostfAdr", "PostfAdr", {0, 0, 0}, 3},
    {"Ehegatte/NatPers/SteuerIDs", "SteuerIDs", {1450, 0}, 2},
    {"Inhaber/NatPers/Komm", "Komm", {1471, 1472, 1470, 1490, 1500}, 5},
    {"Inhaber/NatPers/BankKonto!alle", "BankKonto", {2010, 2020, 2030, 2040, 2050, 2060}, 6},
    {"Inhaber/NatPers/BankKonto!person", "BankKonto", {2070, 2080, 2090, 2100, 2110, 2120}, 6},
    {"Inhaber/NatPers/BankKonto!firma", "BankKonto", {2130, 2140, 2150, 2160, 2170, 2180}, 6},
    {"Steuerberater/NNatPers", "NULL", {0, 2220, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
    {"Steuerberater/NatPers", "NULL", {2240, 2230, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
    {"Steuerberater/NatPers/Adrkette/StrAdr", "StrAdr", {2250, 2260, 2270, 2280, 2290, 2310}, 6},
    {"Steuerberater/NatPers/Adrkette/PostfAdr", "PostfAdr", {0, 0, 0}, 3},
    {"Steuerberater/NatPers/Komm", "Komm", {2351, 2352, 2350, 2360, 0}, 5},
    {"Empfangsbev/NNatPers", "NULL", {0, 3020, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
    {"Empfangsbev/NatPers", "NULL", {3040, 3030, 0, 0, 0, 0, 3021, 3022, 0, 0, 0}, 11},
    {"Empfangsbev/NatPers/Adrkette/StrAdr", "StrAdr", {3050, 3060, 3070, 3080, 3090, 3110}, 6},
    {"Empfangsbev/NatPers/Adrkette/PostfAdr", "PostfAdr", {0, 0, 0}, 3},
    {"Empfangsbev/NatPers/Komm", "Komm", {3151, 3152, 3150, 3160, 0}, 5},
    {"EinzelU/Adrkette/StrAdr", "StrAdr", {3190, 3200, 3210, 3220, 3230, 3240}, 6},
    {"EinzelU/Adrkette/PostfAdr", "PostfAdr", {3270, 3250, 3260}, 3},
    {"Betrieb/Unternehmen/Adrkette/StrAdr", "StrAdr", {3330, 3340, 3350, 3360, 3370, 3380}, 6},
    {"Betrieb/Unternehmen/Adrkette/PostfAdr", "PostfAdr", {3410, 3390, 3400}, 3},
    {"Betrieb/Unternehmen/Adrkette/GrossempfAdr", "GrossempfAdr", {0, 0}, 2},
    {"Betrieb/Unternehmen/Komm", "Komm", {3481, 3482, 3480, 3490, 3500}, 5},
    {"Betrieb/Geschaeftsleitung/Adrkette/StrAdr", "StrAdr", {3420, 3430, 3440, 3450, 3460, 3470}, 6},
    {"Betrieb/BetriebstaettenListe/Betriebstaette/!001/Adrkette/StrAdr", "StrAdr", {4050, 4060, 4070, 4080, 4090, 4100}, 6},
    {"Betrieb/BetriebstaettenListe/Betriebstaette/!001/Komm", "Komm", {4111, 4112, 4110, 0, 0}, 5},
    {"Betrieb/BetriebstaettenListe/Betriebstaette/!002/Adrkette/StrAdr", "StrAdr", {4130, 4140, 4150, 4160, 4170, 4180}, 6},
    {"Betrieb/BetriebstaettenListe/Betriebstaette/!002/Komm", "Komm", {4191, 4192, 4190, 0, 0}, 5},
    {"Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NatPers", "NULL", {4410, 4400, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
    {"Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NNatPers", "NULL", {0, 4390, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
    {"Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NatPers/Adrkette/StrAdr", "StrAdr", {4420, 4430, 4440, 4450, 4460, 4470}, 6},
    {"Betrieb/LohnberechnungsStelle/Adrkette/StrAdr", "StrAdr", {6020, 6030, 6040, 6050, 6060, 6070}, 6},
    {"Umsatzsteuer/Organschaft/NNatPers/Adrkette/StrAdr", "StrAdr", {6160, 6170, 6180, 6190, 6200, 6210}, 6},
    {"Umsatzsteuer/Organschaft/NNatPers/Adrkette/PostfAdr", "PostfAdr", {6240, 6220, 6230}, 3},
    {"Umsatzsteuer/Organschaft/NNatPers", "NULL", {0, 6150, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 11},
};
// clang-format on
static_assert(std::size(kPfadeElster) == 41);

// The map of a path (the table's; an empty one for an unknown path).
BEXmlFeldMap Map(const char* pfad) { return ZMVBerKlasseST528::MapXmlPathToFields(pfad); }

// Income of the taxpayer and spouse in the founding and the following year:
// element, taxpayer founding, spouse founding, taxpayer following, spouse
// following.
constexpr struct {
  const char* name;
  // SchreibeFestsetzung takes indexes 0 and 2 for the taxpayer and 1 and 3 for the spouse. For
  // "EinkLuF" that is 5100 and 5120 against 5110 and 5130, so a changed order here would swap
  // persons or years.
  int ids[4];
} kEinkuenfte[] = {
    {"EinkLuF", {5100, 5110, 5120, 5130}},          {"EinkGewBetr", {5140, 5150, 5160, 5170}},
    {"EinkSelbst", {5180, 5190, 5200, 5210}},       {"EinkNichtSelbst", {5220, 5230, 5240, 5250}},
    {"EinkKapVerm", {5260, 5270, 5280, 5290}},      {"EinkVermVerp", {5300, 5310, 5320, 5330}},
    {"EinkSonst", {5340, 5350, 5360, 5370}},        {"SonderAusgaben", {5380, 5390, 5400, 5410}},
    {"SteuerabzugsBetr", {5420, 5430, 5440, 5450}},
};

}  // namespace

// Searches the table from the top and returns the first row whose path has the same text. The
// row's name and ids live in a static table, so pointers to them stay valid for the whole run. A
// misspelt path raises no error: the caller simply gets an empty map.
BEXmlFeldMap ZMVBerKlasseST528::MapXmlPathToFields(const char* pfad) {
  // Has to come before the loop, since comparing a string_view with a null pointer is undefined
  // behaviour.
  if (!pfad) return {};
  for (const PfadElster& p : kPfadeElster)
    if (std::string_view(p.pfad) == pfad) return {p.name, p.ids, p.anzahl};
  return {};
}

// Builds the tree from the top: root element, reference block, then one method per section, each
// adding its own element below eun. The order of the calls is the order of the sections in the
// document.
int ZMVBerKlasseST528::WriteElsterXml(RQXMLItem* root) {
  // Reset before the first early return, so that an item id found in an earlier run cannot turn up
  // in the message of a later one.
  m_nSteuerzeichenId = 0;
  if (!root) return -1;
  // Without a document there is no stored form either. Both cases end in the same -1 below.
  TZMVFormular* formular = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  BEXmlItem wurzel(root, PtString("FsE_EUn"), formular);
  if (!wurzel.IsValid() || !formular) return -1;
  wurzel.SetParam(PtString("version"), PtString("201601"));
  int rc = 0;
  {
    // The extra block ends the lifetime of eun, and with it the whole section tree, before wurzel
    // is asked for its result further down.
    BEXmlItem eun(wurzel, PtString("EUn"));
    eun.AddLiteral(PtString("FragebogenTyp"), PtString("AUFNTAET"), 72);
    {
      BEXmlItem verweise(eun, PtString("Verweise"));
      BEXmlItem verweis(verweise, PtString("Verweis"));
      PtString nummer;
      bool ohne = false;
      // Three outcomes: a number was formed and is written with kind "S"; no number, but ohne is
      // set, which writes kind "O" alone; or neither, and the reference is dropped.
      if (BildeElsterSteuernummer(nummer, ohne)) {
        verweis.AddString(PtString("StNr"), nummer, 13);
        verweis.AddLiteral(PtString("ordNrArt"), PtString("S"), 1);
      } else if (ohne) {
        verweis.AddLiteral(PtString("ordNrArt"), PtString("O"), 1);
      } else {
        // Both levels are discarded, the inner one first, so that neither Verweis nor its wrapper
        // Verweise is kept without content.
        verweis.Discard();
        verweise.Discard();
      }
    }
    (void)SchreibeInhaber(eun);
    (void)SchreibeBetrieb(eun);
    (void)SchreibeEhegatte(eun);
    (void)SchreibeEinzelU(eun);
    (void)SchreibeEmpfangsbev(eun);
    (void)SchreibeNachreichung(eun);
    (void)SchreibeSteuerberater(eun);
    // The turnover tax section supplies the return value; the results of the sections before it
    // are dropped by the casts to void.
    rc = SchreibeUmsatzsteuer(eun);
  }
  // Kept in the object because SchreibeElsterDokument needs it after this call has returned, when
  // the item objects no longer exist.
  m_nSteuerzeichenId = wurzel.GetSteuerzeichenId();
  return rc;
}

// Goes through the adapter rather than calling WriteElsterXml itself; CZmvStElsterST528 leads back
// to that method, which fills the tree and sets m_nSteuerzeichenId. The tree is then turned into
// text. Both outputs are cleared first, so a failure leaves xml empty and a success leaves fehler
// empty.
int ZMVBerKlasseST528::SchreibeElsterDokument(std::string& xml, std::string& fehler) {
  xml.clear();
  fehler.clear();
  CZmvStElsterParent* adapter = GetElsterAdapter();
  TRef<RQXMLTree> baum(new RQXMLTree());
  RQXMLItem* root = baum->CreateRoot(PtString("FsE_EUn"));
  // A missing adapter is tested first, so the call on it is not reached. Either failure gives the
  // same general message.
  if (!adapter || adapter->SchreibeXml(root) != 0) {
    fehler = "Das ELSTER-Dokument des Fragebogens kann nicht geschrieben werden.";
    return -1;
  }
  // The text is collected in a local string and moved to xml after success, so a failed write
  // cannot hand the caller half a document.
  std::string text;
  if (baum->WriteToString(text, true) != 0) {
    // A non-zero id names the item at fault: 1040 gives "Das Feld 1040 des Fragebogens enthält ein
    // Steuerzeichen ...". With 0 no item is known and the tree's own error text is passed on.
    fehler = m_nSteuerzeichenId != 0
                 ? "Das Feld " + std::to_string(m_nSteuerzeichenId) +
                       " des Fragebogens enthält ein Steuerzeichen, das ein ELSTER-Dokument nicht aufnehmen kann; "
                       "es wird kein Dokument geschrieben."
                 : baum->GetError();
    return -1;
  }
  xml = std::move(text);
  return 0;
}

// --- Sections ---------------------------------------------------------------------

int ZMVBerKlasseST528::SchreibeInhaber(BEXmlItem& eun) {
  BEXmlItem inhaber(eun, PtString("Inhaber"));
  BEXmlItem person(inhaber, PtString("NatPers"));
  if (!person.IsValid()) return -1;
  person.AddKomm(Map("Inhaber/NatPers/Komm"));
  person.AddSteuerIDs(Map("Inhaber/NatPers/SteuerIDs"));
  // Held in a named variable because the call below takes its address, which is not possible with
  // the temporary that Map returns.
  const BEXmlFeldMap postfach = Map("Inhaber/NatPers/Adrkette/PostfAdr");
  person.AddPersonAdrkette(Map("Inhaber/NatPers"), Map("Inhaber/NatPers/Adrkette/StrAdr"), &postfach, false, false);
  person.AddPersonenstand(Map("Inhaber/NatPers/Personenstand"));
  // The general account takes precedence: if 2010 holds a value, the personal and business
  // accounts are left out even when filled. Otherwise each of the two is tested on its own, so
  // with 2010 and 2070 blank and 2130 filled just the business account is written, with kind 2.
  if (HatKontoAngabe(2010)) {
    person.AddBankKonto(Map("Inhaber/NatPers/BankKonto!alle"), 0);
  } else {
    if (HatKontoAngabe(2070)) person.AddBankKonto(Map("Inhaber/NatPers/BankKonto!person"), 1);
    if (HatKontoAngabe(2130)) person.AddBankKonto(Map("Inhaber/NatPers/BankKonto!firma"), 2);
  }
  return 0;
}

// Writes the business section. Smaller groups sit in blocks of their own, so each child element is
// finished before its next sibling is created; the larger groups are left to SchreibeFestsetzung
// and SchreibeGruendung. A new element has to be inserted at its place in the schema's order, not
// at the end.
int ZMVBerKlasseST528::SchreibeBetrieb(BEXmlItem& eun) {
  BEXmlItem betrieb(eun, PtString("Betrieb"));
  if (!betrieb.IsValid()) return -1;
  PtString art, zusatz;
  // 1510 decides about the whole element: if it cannot be read, 1520 is not written alone. With
  // "Handel" and "Holz" the result is "Handel Holz".
  if (betrieb.ReadValue(1510, art)) {
    // Joined only with a text: an empty 1520 leaves no trailing blank.
    if (betrieb.ReadValue(1520, zusatz) && !zusatz.IsEmpty()) art += PtString(" ") + zusatz;
    betrieb.AddString(PtString("GewerbeArt"), art, 200);
  }
  // The yes item comes first, then the no item. The ids give no hint of this: here yes is the
  // higher one (5020 before 5010), while HrgEintragVorhanden below has yes at 4230 and no at 4250.
  betrieb.AddYesNo(PtString("AusuebungTaetigkeitDreiJahre"), 5020, 5010);
  betrieb.AddStNr(PtString("VorherigeTaetigkeitStNr"), 5080, 13, 5072);
  betrieb.AddFromId(PtString("VorherigeTaetigkeitArt"), 5030, 100);
  betrieb.AddDate(PtString("VorherigeTaetigkeitBis"), 5060);
  betrieb.AddFromId(PtString("VorherigeTaetigkeitOrt"), 5040, 100);
  betrieb.AddDate(PtString("VorherigeTaetigkeitVon"), 5050);
  betrieb.AddFromId(PtString("VorherigeTaetigkeitUStId"), 5090, 14);
  {
    // The form has room for two establishments, each with its own ids and its own "!001" or "!002"
    // rows in the table. The suffix serves the lookup; the element is called Betriebstaette both
    // times.
    BEXmlItem liste(betrieb, PtString("BetriebstaettenListe"));
    {
      BEXmlItem staette(liste, PtString("Betriebstaette"));
      staette.AddFromId(PtString("Betriebsname"), 4040, 120);
      staette.AddAdrkette(Map("Betrieb/BetriebstaettenListe/Betriebstaette/!001/Adrkette/StrAdr"));
      staette.AddKomm(Map("Betrieb/BetriebstaettenListe/Betriebstaette/!001/Komm"));
    }
    {
      BEXmlItem staette(liste, PtString("Betriebstaette"));
      staette.AddFromId(PtString("Betriebsname"), 4120, 120);
      staette.AddAdrkette(Map("Betrieb/BetriebstaettenListe/Betriebstaette/!002/Adrkette/StrAdr"));
      staette.AddKomm(Map("Betrieb/BetriebstaettenListe/Betriebstaette/!002/Komm"));
    }
  }
  (void)SchreibeFestsetzung(betrieb);
  {
    BEXmlItem leitung(betrieb, PtString("Geschaeftsleitung"));
    leitung.AddAdrkette(Map("Betrieb/Geschaeftsleitung/Adrkette/StrAdr"));
  }
  {
    BEXmlItem gewinn(betrieb, PtString("GewinnErmittlgsAngaben"));
    bool ja = false;
    // Hides the PtString of the same name declared at the top of the method. Null means that no
    // box was ticked, and GewinnErmittlung is then omitted.
    const char* art = nullptr;
    static constexpr std::pair<int, const char*> kArten[] = {{5460, "01"}, {5470, "02"}, {5480, "03"}, {5500, "04"}};
    for (const auto& [id, code] : kArten) {
      // A box counts when it can be read and is set. The first hit in table order wins: 5470 alone
      // gives "02", 5460 together with 5470 gives "01".
      if (GetFormularJaNein(id, ja) && ja) {
        art = code;
        break;
      }
    }
    if (art) gewinn.AddLiteral(PtString("GewinnErmittlung"), PtString(art), 2);
    // 5500 is asked again because ja merely holds the answer for the last box the loop looked at,
    // which may be a different one.
    if (GetFormularJaNein(5500, ja) && ja) gewinn.AddFromId(PtString("GewinnSonstiges"), 5505, 120);
    gewinn.AddYesNo(PtString("MerkerAbwWirtschaftsjahr"), 5520, 5510);
    gewinn.AddDate(PtString("AbwWJ_ab"), 5530);
  }
  (void)SchreibeGruendung(betrieb);
  {
    BEXmlItem hrg(betrieb, PtString("HrgAngaben"));
    hrg.AddYesNo(PtString("HrgEintragVorhanden"), 4230, 4250);
    hrg.AddDate(PtString("TagDerEintragung"), 4240);
    hrg.AddMerker(PtString("HrgEintragBeabsichtigt"), 4260, false);
    hrg.AddMerker(PtString("HrgAntragGestellt"), 4270, false);
    hrg.AddDate(PtString("TagDesAntrags"), 4280);
    hrg.AddFromId(PtString("HandelsregisterGericht"), 4290, 72);
    hrg.AddFromId(PtString("HrgRegisterbezeichnung"), 4300, 3);
    hrg.AddFromId(PtString("HrgRegisternummer"), 4301, 11);
  }
  {
    BEXmlItem lohn(betrieb, PtString("LohnberechnungsStelle"));
    lohn.AddDate(PtString("BeginnLohnzahlungen"), 5580);
    lohn.AddFromId(PtString("AnzahlBeschaeftigteArbeitnehmer"), 5550, 6);
    lohn.AddFromId(PtString("AnzahlBeschaeftigteFamilienangehoerige"), 5560, 6);
    lohn.AddFromId(PtString("AnzahlGeringfuegigBeschaeftigte"), 5570, 6);
    lohn.AddFromId(PtString("Bezeichnung"), 6010, 120);
    lohn.AddAdrkette(Map("Betrieb/LohnberechnungsStelle/Adrkette/StrAdr"));
  }
  {
    BEXmlItem unternehmen(betrieb, PtString("Unternehmen"));
    unternehmen.AddDate(PtString("Betriebsbeginn"), 4010);
    // The same item 3320 also supplies the client and sender name in ErzeugeElsterDaten, so a
    // changed id has to be changed in both places.
    unternehmen.AddFromId(PtString("AbwFirmenname"), 3320, 120);
    const BEXmlFeldMap postfach = Map("Betrieb/Unternehmen/Adrkette/PostfAdr");
    unternehmen.AddAdrkette(Map("Betrieb/Unternehmen/Adrkette/StrAdr"), &postfach);
    unternehmen.AddKomm(Map("Betrieb/Unternehmen/Komm"));
  }
  return 0;
}

// Adds the wage tax filing period and then, for each row of kEinkuenfte, one element with the
// amounts of taxpayer and spouse for the founding and the following year.
int ZMVBerKlasseST528::SchreibeFestsetzung(BEXmlItem& betrieb) {
  BEXmlItem festsetzung(betrieb, PtString("FestsetzungsAngaben"));
  if (!festsetzung.IsValid()) return -1;
  festsetzung.AddMerker(PtString("AntragFreistBauabzugsSt"), 5540, true);
  bool ja = false;
  // The first ticked box decides, so 5600 alone gives "3". With none ticked the element is left
  // out.
  static constexpr std::pair<int, const char*> kZeitraeume[] = {{5590, "12"}, {5600, "3"}, {5610, "1"}};
  for (const auto& [id, code] : kZeitraeume) {
    if (GetFormularJaNein(id, ja) && ja) {
      festsetzung.AddLiteral(PtString("AnmeldungsZtrLSt"), PtString(code), 2);
      break;
    }
  }
  for (const auto& e : kEinkuenfte) {
    BEXmlItem einkunft(festsetzung, PtString(e.name));
    {
      // The block finishes the taxpayer's element before the spouse's begins. For "EinkSelbst" it
      // takes 5180 and 5200, the spouse's part below 5190 and 5210.
      BEXmlItem stpfl(einkunft, PtString("Steuerpflichtiger"));
      stpfl.AddAmount(PtString("GruendJahr"), e.ids[0], 0, 12);
      stpfl.AddAmount(PtString("FolgeJahr"), e.ids[2], 0, 12);
    }
    BEXmlItem ehegatte(einkunft, PtString("Ehegatte"));
    ehegatte.AddAmount(PtString("GruendJahr"), e.ids[1], 0, 12);
    ehegatte.AddAmount(PtString("FolgeJahr"), e.ids[3], 0, 12);
  }
  return 0;
}

int ZMVBerKlasseST528::SchreibeGruendung(BEXmlItem& betrieb) {
  BEXmlItem angaben(betrieb, PtString("Gruendungsangaben"));
  BEXmlItem form(angaben, PtString("GruendungsForm"));
  if (!form.IsValid()) return -1;
  bool ja = false;
  // Ties each kind of founding to its own date item, so kind and date cannot come from different
  // boxes. Priority follows the rows, not the ids: with 4350 and 4330 both ticked, "UEBERN" is
  // written with the date from 4360.
  static constexpr struct {
    int id;
    const char* art;
    int stichtag;
  } kArten[] = {{4310, "NEU", 4320}, {4350, "UEBERN", 4360}, {4330, "VERLEG", 4340}, {4370, "UMWAND", 4380}};
  for (const auto& a : kArten) {
    if (GetFormularJaNein(a.id, ja) && ja) {
      form.AddLiteral(PtString("GruendungsArt"), PtString(a.art), 6);
      form.AddDate(PtString("UebertrStichtag"), a.stichtag);
      break;
    }
  }
  BEXmlItem vorher(form, PtString("VorherigerInhaber"));
  // Serves both branches. The table has a street row under the NatPers path and none under
  // NNatPers, where a lookup would return an empty map.
  const BEXmlFeldMap strasse = Map("Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NatPers/Adrkette/StrAdr");
  // A company name in 4390 makes the previous owner a company. Anything else takes the person
  // branch, also when no name is given at all.
  if (HatText(4390)) {
    BEXmlItem firma(vorher, PtString("NNatPers"));
    // The null pointer stands for the PO box map, as the previous owner has no such items. The
    // fourth argument is true for a company and false for a person, as in SchreibePersonOderFirma.
    firma.AddPersonAdrkette(Map("Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NNatPers"), strasse,
                            nullptr, true, true);
  } else {
    BEXmlItem person(vorher, PtString("NatPers"));
    person.AddPersonAdrkette(Map("Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NatPers"), strasse,
                             nullptr, false, true);
  }
  return 0;
}

int ZMVBerKlasseST528::SchreibeEhegatte(BEXmlItem& eun) {
  // The spouse's surname decides about the section. Without it nothing is created, even if other
  // items such as the first name 1350 are filled, and that counts as success.
  if (!HatText(1340)) return 0;
  BEXmlItem ehegatte(eun, PtString("Ehegatte"));
  BEXmlItem person(ehegatte, PtString("NatPers"));
  if (!person.IsValid()) return -1;
  // This row consists of zeros, since the questionnaire has no PO box items for the spouse.
  const BEXmlFeldMap postfach = Map("Ehegatte/NatPers/Adrkette/PostfAdr");
  person.AddPersonAdrkette(Map("Ehegatte/NatPers"), Map("Ehegatte/NatPers/Adrkette/StrAdr"), &postfach, false, false);
  person.AddSteuerIDs(Map("Ehegatte/NatPers/SteuerIDs"));
  return 0;
}

// Records the previous circumstances: date of moving in, former address with PO box, and the
// former tax number in an element nested one level deeper.
int ZMVBerKlasseST528::SchreibeEinzelU(BEXmlItem& eun) {
  BEXmlItem einzel(eun, PtString("EinzelU"));
  BEXmlItem bisher(einzel, PtString("BisherigeVerhaeltnisse"));
  if (!bisher.IsValid()) return -1;
  bisher.AddDate(PtString("ZugezogenAm"), 3180);
  const BEXmlFeldMap postfach = Map("EinzelU/Adrkette/PostfAdr");
  bisher.AddAdrkette(Map("EinzelU/Adrkette/StrAdr"), &postfach);
  BEXmlItem kriterium(bisher, PtString("OrdnungsKriterium"));
  kriterium.AddFromId(PtString("StNr"), 3310, 13);
  return 0;
}

// Shared by SchreibeEmpfangsbev and SchreibeSteuerberater. The caller passes table paths instead
// of maps, and the choice between person and company is made here. Street, PO box and contact data
// have one path each, used for both kinds, although its text says NatPers.
int ZMVBerKlasseST528::SchreibePersonOderFirma(BEXmlItem& abschnitt, int idName, const char* person,
                                               const char* firma, const char* strasse, const char* postfach,
                                               const char* komm) {
  // For the receiving agent, a text in 3030 gives NatPers with the names from 3040 and 3030; an
  // empty 3030 gives NNatPers with the name from 3020. With both empty it is NNatPers too.
  const bool istPerson = HatText(idName);
  BEXmlItem e(abschnitt, PtString(istPerson ? "NatPers" : "NNatPers"));
  if (!e.IsValid()) return -1;
  const BEXmlFeldMap pf = Map(postfach);
  e.AddPersonAdrkette(Map(istPerson ? person : firma), Map(strasse), &pf, !istPerson, true);
  e.AddKomm(Map(komm));
  return 0;
}

int ZMVBerKlasseST528::SchreibeEmpfangsbev(BEXmlItem& eun) {
  BEXmlItem bev(eun, PtString("Empfangsbev"));
  if (!bev.IsValid()) return -1;
  bev.AddMerker(PtString("EmpfBevollmSteuerberater"), 3010, true);
  return SchreibePersonOderFirma(bev, 3030, "Empfangsbev/NatPers", "Empfangsbev/NNatPers",
                                 "Empfangsbev/NatPers/Adrkette/StrAdr", "Empfangsbev/NatPers/Adrkette/PostfAdr",
                                 "Empfangsbev/NatPers/Komm");
}

int ZMVBerKlasseST528::SchreibeNachreichung(BEXmlItem& eun) {
  BEXmlItem nach(eun, PtString("Nachreichung"));
  if (!nach.IsValid()) return -1;
  // The rows stand in document order, not in order of ids, because the loop writes them as they
  // come. Sorting them by id would reorder the elements.
  static constexpr std::pair<const char*, int> kMerker[] = {
      {"NrgAufstellungBetriebstaetten", 8030},     {"NrgEmpfangsvollmacht", 8020},
      {"NrgLastschrifteinzug", 8010},              {"NrgNachweisSteuerschuldnerschaftLE", 8070},
      {"NrgOrganschaftlVerbind", 8050},            {"NrgVertragUebernahmeUmwandlung", 8040}};
  for (const auto& [name, id] : kMerker) nach.AddMerker(PtString(name), id, true);
  nach.AddFromId(PtString("NrgFreierEintrag"), 8100, 72);
  return 0;
}

int ZMVBerKlasseST528::SchreibeSteuerberater(BEXmlItem& eun) {
  BEXmlItem berater(eun, PtString("Steuerberater"));
  if (!berater.IsValid()) return -1;
  // 2230 is the adviser's surname item. If it is empty, the company name comes from 2220 through
  // the NNatPers row.
  return SchreibePersonOderFirma(berater, 2230, "Steuerberater/NatPers", "Steuerberater/NNatPers",
                                 "Steuerberater/NatPers/Adrkette/StrAdr", "Steuerberater/NatPers/Adrkette/PostfAdr",
                                 "Steuerberater/NatPers/Komm");
}

namespace {

// A rule of the turnover tax the form asks as yes/no with the kind of
// turnover and the paragraph's number.
void SchreibeUmsatzRegel(BEXmlItem& ust, const char* name, int ja, int nein, int art, int nr, int nrLaenge) {
  // One element per rule, finished when the helper returns. For "Durchschnittbesteuerung" the yes
  // item is 6410, the no item 6400, the kind of turnover 6420 and the paragraph 6430. The length
  // passed for the paragraph is 1 there and 3 for the other two rules.
  BEXmlItem e(ust, PtString(name));
  e.AddYesNo(PtString("Merker"), ja, nein);
  e.AddFromId(PtString("UmsatzArt"), art, 200);
  e.AddFromId(PtString("UStGNr"), nr, nrLaenge);
}

}  // namespace

// Writes the turnover tax section. The many blocks allow the name e to be used again and complete
// each child before the next one starts.
int ZMVBerKlasseST528::SchreibeUmsatzsteuer(BEXmlItem& eun) {
  BEXmlItem ust(eun, PtString("Umsatzsteuer"));
  if (!ust.IsValid()) return -1;
  ust.AddYesNo(PtString("MerkerGeschaeftsVeraeusserung"), 6110, 6100);
  ust.AddMerker(PtString("MerkerAntragUStId"), 7055, true);
  SchreibeUmsatzRegel(ust, "Durchschnittbesteuerung", 6410, 6400, 6420, 6430, 1);
  SchreibeUmsatzRegel(ust, "ErmSteuersatz", 6370, 6360, 6380, 6390, 3);
  {
    BEXmlItem e(ust, PtString("GesUmsatz"));
    e.AddAmount(PtString("GruendJahr"), 6080, 0, 12);
    e.AddAmount(PtString("FolgeJahr"), 6090, 0, 12);
  }
  {
    BEXmlItem e(ust, PtString("KleinunternehmerRegelung"));
    e.AddMerker(PtString("KleinUnternUSt"), 6120, true);
    e.AddMerker(PtString("KleinUnternUStVerzicht"), 6130, true);
  }
  {
    BEXmlItem e(ust, PtString("MOSS"));
    e.AddMerker(PtString("Merker"), 7120, true);
  }
  {
    BEXmlItem e(ust, PtString("SollIstVersteuerung"));
    e.AddMerker(PtString("SollVerstUSt"), 7010, true);
    e.AddMerker(PtString("AntragIstVerstUSt"), 7020, true);
    e.AddMerker(PtString("IstVerstUStGrundUmsatz"), 7030, true);
    e.AddMerker(PtString("IstVerstUStGrundAO"), 7040, true);
    e.AddMerker(PtString("IstVerstUStGrundFreierBeruf"), 7050, true);
  }
  // Stands apart from the two other rule calls because its element belongs at this point of the
  // order; grouping the three would move it.
  SchreibeUmsatzRegel(ust, "Steuerbefreiung", 6320, 6310, 6340, 6350, 3);
  {
    BEXmlItem e(ust, PtString("SteuerschuldnerschaftLE"));
    e.AddMerker(PtString("NachweisBeantragt"), 7090, true);
    e.AddMerker(PtString("UmfangBauleistungen"), 7100, true);
    e.AddMerker(PtString("UmfangGebaeudereinigung"), 7110, true);
  }
  ust.AddMerker(PtString("UStIdVorhanden"), 7060, true);
  {
    // Stays open to the end of the method, as both the parent company and the holding belong
    // inside it. The company's block closes before Beteiligung is created.
    BEXmlItem organschaft(ust, PtString("Organschaft"));
    {
      BEXmlItem firma(organschaft, PtString("NNatPers"));
      const BEXmlFeldMap postfach = Map("Umsatzsteuer/Organschaft/NNatPers/Adrkette/PostfAdr");
      firma.AddPersonAdrkette(Map("Umsatzsteuer/Organschaft/NNatPers"),
                              Map("Umsatzsteuer/Organschaft/NNatPers/Adrkette/StrAdr"), &postfach, true, true);
    }
    BEXmlItem beteiligung(organschaft, PtString("Beteiligung"));
    {
      // The holding is given as a fraction: 51 in 6260 and 100 in 6270 stand for 51/100.
      BEXmlItem bruchteil(beteiligung, PtString("Bruchteil"));
      bruchteil.AddFromId(PtString("Zaehler"), 6260, 7);
      bruchteil.AddFromId(PtString("Nenner"), 6270, 7);
    }
    BEXmlItem kriterium(beteiligung, PtString("Ordnungskriterium"));
    kriterium.AddStNr(PtString("StNr"), 6290, 13, 6282);
    kriterium.AddFromId(PtString("UstId"), 6300, 14);
  }
  return 0;
}

// --- The order's data ---------------------------------------------------------------

std::unique_ptr<ZMVElsterDaten> CZmvStElsterST528::ErzeugeElsterDaten() {
  // Without a form the result is a null pointer, which the caller has to expect.
  if (!m_pFormular) return nullptr;
  ZMVBerKlasseST528& f = *m_pFormular;
  auto daten = std::make_unique<ZMVElsterDaten>();
  daten->m_bPerson = f.HasPersonendaten() ? 1 : 0;
  daten->m_nJahr = f.GetFormularVj();
  daten->m_nProjektTyp = f.GetProjektTyp();
  PtString nummer;
  // Keeps the digits alone: "12/345/67890" becomes "1234567890". Going through the UTF-8 bytes is
  // sound here, because the bytes of a multi-byte character all lie above the ASCII digits. If no
  // number is available, nothing is appended.
  if (f.GetSteuernummerEingabe(nummer))
    for (char c : nummer.Utf8())
      if (c >= '0' && c <= '9') daten->m_strSteuernummer += PtString(c);
  daten->m_nArtId = 1026;
  daten->m_strArt = PtString("EUn");
  daten->m_strVerfahren = PtString("ElsterFSE");
  (void)f.GetFinanzamt(daten->m_pFinanzamt);
  // Turns an item that cannot be read into an empty text, so the lines below can join values
  // without checking each one.
  const auto wert = [&f](int id) {
    PtString text;
    return f.GetFormularWert(id, text) ? text : PtString();
  };
  // Parts left empty leave no blank behind.
  const auto verbunden = [](std::initializer_list<PtString> teile, const char* trenner) {
    // The separator is added only between two filled parts: "030", "" and "1234" joined with a
    // blank give "030 1234".
    PtString aus;
    for (const PtString& t : teile)
      if (!t.IsEmpty()) aus = aus.IsEmpty() ? t : aus + PtString(trenner) + t;
    return aus;
  };
  daten->m_strMandantName = wert(3320);
  daten->m_strAbsName = daten->m_strMandantName;
  // The suffix 3350 is appended without a blank, unlike the house number: "Hauptstr.", "12" and
  // "a" become "Hauptstr. 12a".
  daten->m_strAbsStrasse = verbunden({wert(3330), wert(3340)}, " ") + wert(3350);
  daten->m_strAbsPlz = wert(3370);
  daten->m_strAbsOrt = wert(3380);
  // Country code, area code, number. The number has the lowest id, 3480, but comes last, so the
  // ids must not be sorted.
  daten->m_strAbsTelefon = verbunden({wert(3481), wert(3482), wert(3480)}, " ");
  return daten;
}
