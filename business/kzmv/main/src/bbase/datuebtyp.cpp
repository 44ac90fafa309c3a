/*
 * Translates form types between number, enum value and name by searching one small table from
 * front to back. The constructor starts from a number, FindeDatUebTyp from a name, and the two
 * GetDatUebTyp overloads put an error report on the name search or go back from type to name. None
 * is not in the table, so each direction handles it separately.
 */
#include "bbase/datuebtyp.h"

#include <array>
#include <string_view>

#include "vakit/messagequeue.h"

namespace {
struct TypName {
  DatUebTyp::eFORMULARE typ;
  std::string_view name;  // with its length: most names differ in it already
};

// In the order the names are compared.
constexpr std::array<TypName, 16> kNamen{{
    {DatUebTyp::ViertelVerd, "ViertelVerd"},
    {DatUebTyp::Arbbesch, "Arbbesch"},
    {DatUebTyp::Nebeneinkbesch, "Nebeneinkbesch"},
    {DatUebTyp::ArbbeschDSEU, "ArbbeschDSEU"},
    {DatUebTyp::EntgKVGeld, "EntgKVGeld"},
    {DatUebTyp::EntgKVVersorgKrGeld, "EntgKVVersorgKrGeld"},
    {DatUebTyp::EntgUVVerletzGeld, "EntgUVVerletzGeld"},
    {DatUebTyp::EntgKVKindPfleg, "EntgKVKindPfleg"},
    {DatUebTyp::EntgUVKindPflegVerletztGeld, "EntgUVKindPflegVerletztGeld"},
    {DatUebTyp::EntgeltMuttgeld, "EntgeltMuttgeld"},
    {DatUebTyp::EntgRVmedReha, "EntgRVmedReha"},
    {DatUebTyp::EntgRVzurTeil, "EntgRVzurTeil"},
    {DatUebTyp::EntgUV, "EntgUV"},
    {DatUebTyp::EntgBA, "EntgBA"},
    {DatUebTyp::AnfordVorerkrank, "AnfordVorerkrank"},
    {DatUebTyp::AnfordEndeEntgeltersatzleistung, "AnfordEndeEntgeltersatzleistung"},
}};

constexpr const char* kFormularListe = "1101;1104;1121;1202;1223;1303;1611;1612;1122;1431;1741;1742;48;49;1151;2121;2323";
}  // namespace

DatUebTyp::DatUebTyp() : m_sFormularListe(kFormularListe), m_eTyp(None) {}

// The delegated constructor has already set None, so a number without a table row keeps it: 1101
// becomes EntgKVGeld, while 48 stays None although it is in the form list.
DatUebTyp::DatUebTyp(int formularNr) : DatUebTyp() {
  for (const auto& t : kNamen)
    if (t.typ == formularNr) m_eTyp = t.typ;
}

bool DatUebTyp::FindeDatUebTyp(std::string_view name, eFORMULARE& typ) {
  for (const auto& t : kNamen)
    if (name == t.name) {
      typ = t.typ;
      return true;
    }
  // typ is written on failure too, so the caller never sees its old content; the result alone
  // tells the valid name "None" from an unknown one.
  typ = None;
  return name == "None";
}

DatUebTyp::eFORMULARE DatUebTyp::GetDatUebTyp(const PtString& name) {
  // The names are ASCII: their bytes are the same in 1252.
  eFORMULARE typ = None;
  if (FindeDatUebTyp(std::string_view(name.StrGet(), static_cast<size_t>(name.Len())), typ)) return typ;
  MessageQueue& queue = GetMessageQueue();
  queue << error << "Unbekannter FormularTyp in AddFeldZuordnung verwendet: " << name << endl;
  queue.Show("Programminterner Fehler", 0, nullptr, 1, true);
  return None;
}

PtString DatUebTyp::GetDatUebTyp(eFORMULARE typ) {
  if (typ == None) return "None";
  for (const auto& t : kNamen)
    if (t.typ == typ) return PtString(t.name);
  return PtString();
}

// Integer division drops the last two digits: 110124 gives 1101, while 2121 comes back as it is.
int DatUebTyp::ConvertFormularIdToDatUebId(int formularId) {
  return formularId > 9999 ? formularId / 100 : formularId;
}
