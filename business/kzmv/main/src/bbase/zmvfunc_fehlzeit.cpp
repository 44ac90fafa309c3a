// The translation tables between the payroll's absence keys, the
// certificates' form numbers, kinds of absence and reason texts.
#include <cstdlib>
#include <string_view>

#include "bbase/zmvfunc.h"
#include "trq/fvassert.h"

namespace {

// One table row. The key type is open so that number tables and string tables share the same
// search.
template <typename Schluessel>
struct Zeile {
  Schluessel schluessel;
  const char* text;
};

// Linear search in which the first matching row wins; nullptr means no row, which Text turns into
// an empty string.
template <typename Schluessel, size_t N>
const char* Suche(const Zeile<Schluessel> (&tabelle)[N], const Schluessel& schluessel) {
  for (const auto& z : tabelle)
    if (z.schluessel == schluessel) return z.text;
  return nullptr;
}

struct FehlArt {
  const char* art;
  unsigned short code;
};
constexpr FehlArt kFehlArt[] = {
    {"Krankengeld", 1},
    {"Krankentagegeld", 1},
    {"KurzarbeitergeldKrankengeld", 1},
    {"Übergangsgeld", 1},
    {"Verletztengeld", 1},
    {"Pflege eines kranken Kindes ohne Anspruch auf Arbeitsentgelt, Zahlung von Krankengeld", 2},
    {"Verletztengeld Kinderpflege", 2},
    {"Mutterschutzfrist", 3},
    {"Versorgungskrankengeld", 4},
};

// Several payroll keys fold into one kind (31, 54, 55 and 57 all give "01"), so this table cannot
// be read backwards.
const Zeile<std::string_view> kArtDerFehlzeit[] = {
    {"31", "01"}, {"54", "01"}, {"55", "01"}, {"57", "01"},
    {"21", "02"}, {"58", "02"},
    {"32", "03"},
    {"35", "04"},
    {"46", "05"},
    {"36", "06"},
    {"44", "07"},
    {"37", "08"}, {"48", "08"}, {"38", "08"}, {"39", "08"},
    {"23", "09"},
    {"22", "10"},
    {"42", "11"}, {"59", "11"},
    {"43", "12"},
    {"62", "13"},
    {"63", "14"}, {"66", "14"},
    {"64", "15"},
    {"50", "16"},
};

// Keyed by form number. 50 and 64 appear here because kFormFehlzeit maps these absence keys to
// forms of the same number.
const Zeile<int> kLohngrund[] = {
    {50, "Entgeltfortzahlung, AU liegt vor "},
    {64, "Bezahlte Freistellung für die Pflege eines schwerstkranken Kindes"},
    {1101, "Krankheit, Zahlung von Krankengeld"},
    {1104, "Versorgungskrankengeld"},
    {1121, "Verletztengeld"},
    {1122, "Übergangsgeld UV "},
    {1202, "Pflege eines kranken Kindes ohne Anspruch auf Arbeitsentgelt, Zahlung von Krankengeld "},
    {1223, "Verletztengeld Kinderpflege "},
    {1303, "Mutterschutzfrist "},
    {1431, "Übergangsgeld BA "},
    {1611, "Übergangsgeld RV medizinische Reha "},
    {1612, "Übergangsgeld RV zur Teilhabe "},
    {1741, "Anforderung Vorerkrankung "},
    {1742, "Anforderung Ende Entgeltersatzleistung "},
};

// Keyed by absence key, not by form number. It shares no key with kLohngrund, so a number found in
// one table gives an empty text from the other.
const Zeile<int> kLohngrundErweitert[] = {
    {25, "Pflege eines kranken Kindes ohne Anspruch auf Arbeitsentgelt, keine Zahlung von Krankengeld"},
    {26, "Privat Krankenversicherte, keine Zahlung von Krankentagegeld"},
    {27, "Arbeitsunfähigkeitszeiten bei beschäftigten EU-/Altersvollrentnern über das Ende der Entgeltfortzahlung "
         "hinaus"},
    {28, "Arbeitsunfähigkeitszeiten bei geringfügig entlohnten Beschäftigten über das Ende der Entgeltfortzahlung "
         "hinaus"},
    {33, "Übergangsgeld (DEÜV)"},
    {34, "Verletztengeld (DEÜV)"},
    {36, "Elternzeit"},
    {41, "KUG / S-KUG krank"},
    {42, "Aussteuerung"},
    {44, "Einstellung Krankengeld wegen voller Erwerbsminderungsrente"},
    {46, "Pflegezeit mit vollständiger Freistellung"},
    {47, "Kurzzeitige Arbeitsverhinderung wegen Pflege"},
    {59, "Ende Bezug Krankengeld/Beginn Bezug Arbeitslosengeld"},
    {65, "Zahlung von Entgeltersatzleistung wegen Arbeitsunfähigkeit anlässlich einer Blutstammzellen, Organ- oder "
         "Gewebsspende"},
    {66, "Pflegezeit mit vollständiger Freistellung für die Betreuung oder Begleitung des Pflegebedürftigen"},
};

const Zeile<int> kGrundArbeitszeitaenderung[] = {
    {1, "Altersteilzeitvereinbarung"},
    {2, "Flexible Arbeitszeiten"},
    {3, "Elternzeit"},
    {4, "Pflegezeit"},
    {5, "Vollzeit auf Teilzeit"},
    {6, "Änderung in Teilzeit"},
    {7, "Teilzeit auf Vollzeit"},
    {8, "Beschäftigungssicherungsvereinbarung"},
    {9, "Familienpflegezeit u. Nachpflegephase"},
    {10, "Änderung innerhalb der Vollzeit"},
    {11, "Sonstiges (z.B. Pflegeunterstützungsgeld)"},
};

// Absence key, certificate form, and whether the form leads back to the key.
struct FormZuFehlzeit {
  int fehlzeit;
  int formular;
  // False for 50 and 64: they are found from absence key to form only, and the way back ends in
  // the assertion with 0.
  bool rueckwaerts;
};
// Absence keys and form numbers each occur once. A second row with the same form would never be
// reached on the way back, because the search stops at the first match.
constexpr FormZuFehlzeit kFormFehlzeit[] = {
    {21, 1202, true}, {31, 1101, true}, {32, 1303, true}, {35, 1104, true}, {50, 50, false}, {52, 1611, true},
    {53, 1612, true}, {54, 1122, true}, {55, 1431, true}, {57, 1121, true}, {58, 1223, true}, {64, 64, false},
};

// The texts of the tables are source text (UTF-8); the system compares
// Windows-1252 texts.
PtString Text(const char* utf8) { return utf8 ? PtString(utf8) : PtString(); }

}  // namespace

// Compares the whole text, so "Verletztengeld" gives 1 and "Verletztengeld Kinderpflege" gives 2.
// Each row is turned into a PtString first, since the table holds UTF-8.
unsigned short ZMVFunc::ArtDerFehlzeitToFEHLART(const PtString& art) {
  for (const auto& z : kFehlArt)
    if (art == PtString(z.art)) return z.code;
  return 0;
}

PtString ZMVFunc::FehlzeitenschluesselZuArtDerFehlzeit(const PtString& schluessel) {
  // The key is wrapped as a string_view because Suche needs the same type for table and key. "21"
  // gives "02"; "25" has no row and gives an empty text.
  return Text(Suche(kArtDerFehlzeit, std::string_view(schluessel.Bytes())));
}

PtString ZMVFunc::FormIDToLohngrund(int formularNr) { return Text(Suche(kLohngrund, formularNr)); }

PtString ZMVFunc::FormIDToLohngrundErweitert(int schluessel) { return Text(Suche(kLohngrundErweitert, schluessel)); }

void ZMVFunc::GetGRUNDARBEITSZEITAENDERUNG(PtString& code) {
  // The result replaces the input: "5" becomes "Vollzeit auf Teilzeit", and 12 becomes
  // "unbekannter Grund". A caller that still needs the code has to keep its own copy.
  const char* grund = Suche(kGrundArbeitszeitaenderung, code.ToInt());
  code = Text(grund ? grund : "unbekannter Grund");
}

// "31" gives 1101, "50" gives 50. The key is compared as a number, and the original text is used
// only for the assertion message.
int ZMVFunc::GetFormIDFromLohnFehlzeitID(PtString schluessel) {
  int fehlzeit = static_cast<int>(schluessel.ToLong());
  for (const auto& z : kFormFehlzeit)
    if (z.fehlzeit == fehlzeit) return z.formular;
  PtString text = PtString("Fehler beim Ermitteln der FormularID aus der FehlzeitID. Fehlzeit: ") + schluessel;
  FV_Assert(__FILE__, __LINE__, "FALSE", text.Utf8().c_str());
  return 0;
}

// "1101" gives 31. The result 0 has two meanings: expected for the requests 1741 and 1742, and
// reported by an assertion for other forms without a way back. GetFehlzeiten skips reason 0, so
// for a request this result never equals an absence key and GetLohnFehlzeitIDFromFormID_DBVO
// decides there.
int ZMVFunc::GetLohnFehlzeitIDFromFormID(PtString formularNr) {
  int formular = static_cast<int>(formularNr.ToLong());
  for (const auto& z : kFormFehlzeit)
    if (z.rueckwaerts && z.formular == formular) return z.fehlzeit;
  // A request has no absence key of its own.
  if (formularNr == "1741" || formularNr == "1742") return 0;
  PtString text = PtString("Fehler beim Ermitteln der FehlzeitID aus der FormularID. FormularID: ") + formularNr;
  FV_Assert(__FILE__, __LINE__, "FALSE", text.Utf8().c_str());
  return 0;
}
