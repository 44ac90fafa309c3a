/*
 * Builds the XML tree of a tax form from the numbered fields of a TZMVFormular and leaves out
 * elements that received no content. A root wraps an item passed in from outside, while a child is
 * a scope object: it creates its own item, is filled by the adders and hands the item to its
 * parent on destruction. The readers fetch and normalise field texts; the adders pass them to
 * AddText, which applies the length limits before writing. A whole tree shares the form and the id
 * of the first field found with a control character. Scopes must close from the inside out,
 * because a closing child decides whether its parent counts as filled.
 */
#include "tax/bexmlitem.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "bbase/zmvfunc.h"
#include "fiskalkit/fiskalkit.h"
#include "formzmv/tzmvformular.h"
#include "stammkern/stammdaten.h"
#include "stammkern/stammkern.h"
#include "trq/rqxml.h"
#include "trq/rqxmlelster.h"
#include "vakit/ergebnis.h"

namespace {

bool IstBuchstabeOderZiffer(char c) {
  // The cast comes first because a plain char may be signed, which would turn bytes from 0x80 up
  // negative. The upper range follows Latin-1, where 0xD7 and 0xF7 are the multiplication and
  // division signs among the letters.
  const auto b = static_cast<unsigned char>(c);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
         (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

bool HatSteuerzeichen(const PtString& text) {
  for (char c : text.Bytes()) {
    const auto b = static_cast<unsigned char>(c);
    // Tab, line feed and carriage return are the characters below 0x20 that XML 1.0 permits, so
    // they do not count here.
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return true;
  }
  return false;
}

// A zero typed into an amount that may stay empty is stored as this text.
bool IstExpliziteNull(const PtString& text) { return text == "0.0001" || text == "0,0001"; }

PtString Zweistellig(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return PtString(text);
}

PtString DatumText(const PtDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.Year(), d.Month(), d.Day());
  return PtString(text);
}

bool IstJa(const PtString& wert) { return wert == "1" || wert == "J"; }

}  // namespace

// A child owns its item through m_pEigen and writes through m_pItem. It keeps a plain pointer to
// the parent, which must therefore outlive it.
BEXmlItem::BEXmlItem(BEXmlItem& parent, const PtString& name)
    : m_pEigen(std::make_unique<RQXMLItem>(name)),
      m_pParent(&parent),
      m_pFormular(parent.m_pFormular),
      m_pSteuerzeichenId(parent.m_pSteuerzeichenId) {
  m_pItem = m_pEigen.get();
}

// The root borrows its item: m_pEigen stays empty, so the destructor attaches nothing. With a null
// root, SetParam and AddText do nothing and children drop their items.
BEXmlItem::BEXmlItem(RQXMLItem* root, const PtString& name, TZMVFormular* formular)
    : m_pItem(root), m_pFormular(formular), m_pSteuerzeichenId(std::make_shared<int>(0)) {
  if (m_pItem) m_pItem->SetName(name);
}

// An item reaches the tree here, or is lost if it stayed empty. Calling Inhalt on the parent
// carries the content upwards: a number in Tel makes Komm count as filled before Komm's own
// destructor decides. Siblings are attached in the order in which their scopes end.
BEXmlItem::~BEXmlItem() {
  if (!m_pParent || !m_bContent || !m_pEigen || !m_pParent->m_pItem) return;
  m_pParent->m_pItem->AddItem(std::move(m_pEigen));
  m_pParent->Inhalt();
}

// Clearing m_pItem turns later writes into no-ops and makes children that close afterwards drop
// their items. For a root just the borrowed pointer is let go; the item itself stays.
void BEXmlItem::Discard() {
  m_pEigen.reset();
  m_pItem = nullptr;
  m_bContent = false;
}

void BEXmlItem::SetParam(const PtString& name, const PtString& value) {
  if (!m_pItem || name.IsEmpty() || value.IsEmpty()) return;
  m_pItem->SetParam(name, value);
  // An attribute alone is enough for the item to be kept.
  Inhalt();
}

// --- Reading --------------------------------------------------------------------------

bool BEXmlItem::ReadValue(int id, PtString& wert, bool alnum, bool dezimal, bool* explizitNull) {
  wert = PtString();
  if (explizitNull) *explizitNull = false;
  // False means the field could not be read. An empty field that GetID delivers with 0 still gives
  // true, so callers test the text themselves.
  if (!m_pFormular || id < 0 || m_pFormular->GetID(static_cast<unsigned>(id), wert) != 0) return false;
  // Checked on the raw text, since the filter below would remove the character. 0 stands for none
  // found yet, so a later id does not replace the first one.
  if (HatSteuerzeichen(wert) && *m_pSteuerzeichenId == 0) *m_pSteuerzeichenId = id;
  if (IstExpliziteNull(wert)) {
    wert = PtString("0");
    if (explizitNull) *explizitNull = true;
  }
  // With dezimal, "1.234,56" becomes "1234.56": the thousands point is dropped and the comma turns
  // into a point.
  if (alnum) {
    PtString gefiltert;
    for (char c : wert.Bytes()) {
      if (IstBuchstabeOderZiffer(c))
        gefiltert += c;
      else if (dezimal && c == ',')
        gefiltert += '.';
    }
    wert = gefiltert;
  }
  return true;
}

bool BEXmlItem::HasNonBlank(const PtString& text) { return text.Bytes().find_first_not_of(' ') != std::string::npos; }

// Unread, blank and invalid dates all come back as Null, so callers need not tell these cases
// apart.
PtDate BEXmlItem::ReadDate(int id) {
  PtString wert;
  if (!ReadValue(id, wert) || !HasNonBlank(wert)) return PtDate::Null();
  PtDateTime zeit = PtDateTime::Null();
  vakit::Unfehlbar(ZMVFunc::ConvertStringToDateTime(wert, zeit));
  const PtDate datum = zeit.GetDate();
  return datum.IsDate() ? datum : PtDate::Null();
}

bool BEXmlItem::ReadNumber(int id, double& wert, bool& explizitNull) {
  wert = 0;
  PtString text;
  if (!ReadValue(id, text, true, true, &explizitNull)) return false;
  // Independent of any locale: the point is the decimal point. What does not
  // read as a number counts 0, as for atof.
  const std::string& s = text.Bytes();
  double zahl = 0;
  // from_chars stops at the first character that does not fit, so "12abc" gives 12. On failure,
  // overflow included, wert keeps its 0.
  if (std::from_chars(s.data(), s.data() + s.size(), zahl).ec == std::errc()) wert = zahl;
  return true;
}

bool BEXmlItem::KeepAlnum(PtString& text) {
  PtString gefiltert;
  for (char c : text.Bytes())
    if (IstBuchstabeOderZiffer(c)) gefiltert += c;
  const bool fallen = gefiltert.Len() != text.Len();
  text = gefiltert;
  return fallen;
}

// --- Adders ----------------------------------------------------------------------------

void BEXmlItem::AddText(const PtString& name, int maximum, const PtString& wert, int minimum, bool nullBehalten) {
  if (!m_pItem || wert.IsEmpty()) return;
  const int n = wert.Len();
  if (n < minimum) return;
  // A lone zero is treated like an empty field; AddAmount passes nullBehalten for a zero typed on
  // purpose.
  if (wert == "0" && !nullBehalten) return;
  const size_t erstes = wert.Bytes().find_first_not_of(' ');
  if (erstes == std::string::npos) return;
  PtString rest = wert.Copy(static_cast<int>(erstes));
  // The length n still includes leading blanks, but the cut applies after their removal: with
  // maximum 5, "  Berlin" counts 8 characters and is written as "Berli".
  if (n > maximum) rest = rest.Left(maximum);
  if (RQXMLElster::FillRQXMLItem(m_pItem, name, rest)) Inhalt();
}

void BEXmlItem::AddLiteral(const PtString& name, const PtString& wert, int maximum, int minimum) {
  AddText(name, maximum, wert, minimum);
}

void BEXmlItem::AddString(const PtString& name, const PtString& wert, int maximum, int minimum) {
  AddText(name, maximum, wert, minimum);
}

void BEXmlItem::AddFromId(const PtString& name, int id, int maximum, int minimum) {
  PtString wert;
  if (ReadValue(id, wert)) AddText(name, maximum, wert, minimum);
}

// Yes wins when both fields are set. With neither set nothing is written, so an unanswered
// question stays distinct from a no.
void BEXmlItem::AddYesNo(const PtString& name, int idJa, int idNein) {
  PtString wert;
  if (ReadValue(idJa, wert) && IstJa(wert))
    AddText(name, 5, PtString("true"));
  else if (ReadValue(idNein, wert) && IstJa(wert))
    AddText(name, 5, PtString("false"));
}

// An empty field writes nothing, and nurWahr suppresses the false as well.
void BEXmlItem::AddMerker(const PtString& name, int id, bool nurWahr) {
  PtString wert;
  if (!ReadValue(id, wert)) return;
  if (IstJa(wert))
    AddText(name, 5, PtString("true"));
  else if ((wert == "0" || wert == "N") && !nurWahr)
    AddText(name, 5, PtString("false"));
}

void BEXmlItem::AddDate(const PtString& name, int id) {
  const PtDate d = ReadDate(id);
  if (d.Year() == 0 || d.Month() == 0 || d.Day() == 0) return;
  AddText(name, 8, DatumText(d));
}

// A zero is written just for the marker text: "0,0001" is read as 0 with explizitNull set and
// comes out as "0", while an empty field or a plain 0 writes nothing.
void BEXmlItem::AddAmount(const PtString& name, int id, int nachkomma, int maximum, int minimum) {
  double wert = 0;
  bool explizitNull = false;
  if (!ReadNumber(id, wert, explizitNull)) return;
  if (wert == 0) {
    if (explizitNull) AddText(name, maximum, PtString("0"), minimum, true);
    return;
  }
  AddText(name, maximum, PtString::FromDouble(wert, nachkomma), minimum);
}

// The office is looked up first because BuildSteuernummer needs its number for the conversion. If
// any step fails, the element is left out.
void BEXmlItem::AddStNr(const PtString& name, int idSteuernummer, int maximum, int idFinanzamt) {
  PtString nummer, amtNr;
  if (!ReadValue(idSteuernummer, nummer, true) || !ReadValue(idFinanzamt, amtNr, true)) return;
  StammkernStDbTools* tools = GetStammkernStDbTools();
  std::unique_ptr<Finanzamt> amt;
  if (tools->GetFinanzamt(tools->GetGlobalbase(), amtNr, amt) != 0 || !amt || nummer.IsEmpty()) return;
  PtString elster;
  if (BuildSteuernummer(nummer, PtString(amt->GetNr()), elster)) AddText(name, maximum, elster, 1);
}

void BEXmlItem::AddStrAdr(const BEXmlFeldMap& map) {
  BEXmlItem e(*this, map.Name());
  static constexpr struct {
    const char* name;
    int maximum;
  } kSpalten[] = {{"Str", 72}, {"HausNr", 4}, {"HausNrZu", 20}, {"AdressErg", 46}, {"Plz", 5}, {"Ort", 72}};
  // The position in kSpalten is also the index into the map, so reordering the columns would read
  // the wrong fields.
  for (int i = 0; i < 6; ++i) e.AddFromId(PtString(kSpalten[i].name), map.Id(i), kSpalten[i].maximum);
}

void BEXmlItem::AddPostfAdr(const BEXmlFeldMap& map) {
  BEXmlItem e(*this, map.Name());
  e.AddFromId(PtString("Postfach"), map.Id(0), 6);
  e.AddFromId(PtString("Plz"), map.Id(1), 5);
  e.AddFromId(PtString("Ort"), map.Id(2), 72);
}

void BEXmlItem::AddAdrkette(const BEXmlFeldMap& strasse, const BEXmlFeldMap* postfach) {
  BEXmlItem kette(*this, PtString("Adrkette"));
  kette.AddStrAdr(strasse);
  if (postfach) kette.AddPostfAdr(*postfach);
}

void BEXmlItem::AddKomm(const BEXmlFeldMap& map) {
  BEXmlItem komm(*this, map.Name());
  {
    // The braces fix the order: without them the three items would be destroyed in reverse and Web
    // would be attached first.
    BEXmlItem tel(komm, PtString("Tel"));
    tel.AddFromId(PtString("IntVorw"), map.Id(0), 7);
    PtString wert;
    if (tel.ReadValue(map.Id(1), wert)) {
      // Separators are removed before the length limit applies, so "0 30" becomes "030".
      KeepAlnum(wert);
      tel.AddText(PtString("NatVorw"), 10, wert);
    }
    if (tel.ReadValue(map.Id(2), wert)) {
      KeepAlnum(wert);
      tel.AddText(PtString("RufNr"), 13, wert);
    }
  }
  {
    BEXmlItem mail(komm, PtString("Email"));
    mail.AddFromId(PtString("Adresse"), map.Id(3), 128);
  }
  {
    BEXmlItem web(komm, PtString("Web"));
    web.AddFromId(PtString("Adresse"), map.Id(4), 128);
  }
}

void BEXmlItem::AddPerson(const BEXmlFeldMap& map, bool firma, bool kurz) {
  // A firm's name comes from the slot that holds the surname of a person.
  if (firma) {
    AddFromId(PtString("Firmenname"), map.Id(1), 72);
    return;
  }
  AddFromId(PtString("Vorname"), map.Id(0), 72);
  AddFromId(PtString("Name"), map.Id(1), 72);
  if (!kurz) {
    AddFromId(PtString("GebName"), map.Id(2), 72);
    AddFromId(PtString("Berufsbez"), map.Id(3), 51);
    AddDate(PtString("GebDat"), map.Id(4));
    // Only a denomination the table knows: an empty item writes none.
    PtString konfession;
    if (ReadValue(map.Id(5), konfession) && HasNonBlank(konfession)) {
      if (const int code = GetReligionCodeElster(konfession); code > 0)
        AddText(PtString("Religion"), 2, Zweistellig(code));
    }
  }
  PtString name;
  // The salutation is tied to a surname. Herr wins when both flags are set, and with neither flag
  // the result is 1 too.
  if (ReadValue(map.Id(1), name) && !name.IsEmpty()) {
    PtString herr, frau;
    const bool istHerr = ReadValue(map.Id(6), herr) && std::atoi(herr.StrGet()) != 0;
    const bool istFrau = !istHerr && ReadValue(map.Id(7), frau) && std::atoi(frau.StrGet()) != 0;
    AddText(PtString("AnredeId"), 1, PtString(istFrau ? "2" : "1"));
  }
  AddFromId(PtString("Vorsatz"), map.Id(8), 25);
  AddFromId(PtString("Zusatz"), map.Id(9), 60);
  AddFromId(PtString("Titel"), map.Id(10), 30);
}

void BEXmlItem::AddPersonAdrkette(const BEXmlFeldMap& person, const BEXmlFeldMap& strasse,
                                  const BEXmlFeldMap* postfach, bool firma, bool kurz) {
  AddPerson(person, firma, kurz);
  AddAdrkette(strasse, postfach);
}

void BEXmlItem::AddSteuerIDs(const BEXmlFeldMap& map) {
  BEXmlItem e(*this, map.Name());
  PtString wert;
  // Filtering comes before the limit: "12 345 678 901" has 14 characters but leaves the 11 that
  // fit.
  if (e.ReadValue(map.Id(0), wert, true)) e.AddText(PtString("PersIdNr"), 11, wert);
  if (e.ReadValue(map.Id(1), wert, true)) e.AddText(PtString("StNr"), 13, wert);
}

void BEXmlItem::AddPersonenstand(const BEXmlFeldMap& map) {
  BEXmlItem e(*this, map.Name());
  PtString flag;
  const bool gesetzt = e.ReadValue(map.Id(0), flag) && IstJa(flag);
  // The first valid date of the four decides: (code without, with the flag).
  static constexpr const char* kCodes[4][2] = {{"002", "006"}, {"005", "008"}, {"004", "007"}, {"003", "003"}};
  // The row order is the priority, not the age of the dates. With the flag set and the third date
  // the first valid one, the loop stops at i = 2, having read map.Id(3), and writes "007" with
  // that date.
  for (int i = 0; i < 4; ++i) {
    const PtDate d = e.ReadDate(map.Id(i + 1));
    if (d.Year() == 0 || d.Month() == 0 || d.Day() == 0) continue;
    e.AddText(PtString("Merker"), 3, PtString(kCodes[i][gesetzt ? 1 : 0]));
    e.AddText(PtString("Von"), 8, DatumText(d));
    return;
  }
}

void BEXmlItem::AddBankKonto(const BEXmlFeldMap& map, int art) {
  PtString iban;
  // Tested before the child exists, because the role and tax type below are written regardless and
  // would keep an account without an IBAN.
  if (!ReadValue(map.Id(0), iban) || !HasNonBlank(iban)) return;
  BEXmlItem e(*this, map.Name());
  PtString inhaber;
  const bool abweichend = e.ReadValue(map.Id(5), inhaber) && HasNonBlank(inhaber);
  e.AddFromId(PtString("AbwKontoinhaber"), map.Id(5), 128);
  if (iban.Len() > 2) {
    if (iban.Left(2) == "DE") {
      e.AddFromId(PtString("Iban"), map.Id(0), 34);
    } else {
      e.AddFromId(PtString("IbanAusland"), map.Id(0), 34);
      e.AddFromId(PtString("Bic"), map.Id(1), 11);
    }
  }
  e.AddText(PtString("RolleKontoinhaber"), 2, PtString(abweichend ? "99" : "1"));
  // Declared after e, so it is destroyed first and attached to e before e goes to its own parent.
  BEXmlItem verbindung(e, PtString("BankVerbindung"));
  // Values of art other than 0 and 1 share the last code.
  verbindung.AddText(PtString("Steuerart"), 4, PtString(art == 0 ? "9990" : art == 1 ? "9010" : "9020"));
}
