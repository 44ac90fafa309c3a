// The factory's table of calculation keys: the shell names the classes of
// form/klassen, statistics/ and tax/, which the form window does not know.
#include <span>

#include "form/klassen/zmvberklasse110510.h"
#include "form/klassen/zmvberklasse120310.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/klassen/zmvberklasse174110.h"
#include "form/klassen/zmvberklasse174210.h"
#include "form/klassen/zmvberklasse2103.h"
#include "form/klassen/zmvberklasse2105.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/klassen/zmvberklasse222214.h"
#include "form/klassen/zmvberklasse2305.h"
#include "form/klassen/zmvberklasse232314.h"
#include "form/klassen/zmvberklassen.h"
#include "form/src/zmvformularberechnung.h"
#include "src/zmvapp.h"
#include "statistics/zmvberklasse4406.h"
#include "tax/zmvberklassest01_04.h"
#include "tax/zmvberklassest502_526.h"
#include "tax/zmvberklassest528.h"

namespace {

// Gives every calculation class a creating function of the same signature, which is what lets
// classes without a common constructor call stand in one table as plain function pointers. A class
// used here needs its full definition from an included header, must be constructible from a
// ZMVFormular pointer and must convert to ZMVFormularBerechnung.
template <class Klasse>
ZMVFormularBerechnung* ErzeugeBerechnung(ZMVFormular* view) {
  // The object is made with new and handed out as a bare pointer, so whoever calls the creator has
  // to see to its deletion. The view is passed on as it comes, without a check for null.
  return new Klasse(view);
}

// The catalogue's keys in the order of comparison. A key whose class is
// not built yet makes no object.
constexpr BerechnungsSchluessel kBerechnungsSchluessel[] = {
    {"testklasse", &ErzeugeBerechnung<Testklasse>}, {"2103", &ErzeugeBerechnung<ZMVBerKlasse2103>},
    {"2105", &ErzeugeBerechnung<ZMVBerKlasse2105>}, {"1103", &ErzeugeBerechnung<ZMVBerKlasse1103>},
    {"1105", &ErzeugeBerechnung<ZMVBerKlasse1105>}, {"110510", &ErzeugeBerechnung<ZMVBerKlasse110510>},
    {"1203", &ErzeugeBerechnung<ZMVBerKlasse1203>}, {"120310", &ErzeugeBerechnung<ZMVBerKlasse120310>},
    {"1303", &ErzeugeBerechnung<ZMVBerKlasse1303>}, {"130310", &ErzeugeBerechnung<ZMVBerKlasse130310>},
    {"1503", &ErzeugeBerechnung<ZMVBerKlasse1503>}, {"1806", &ErzeugeBerechnung<ZMVBerKlasse1806>},
    {"1906", &ErzeugeBerechnung<ZMVBerKlasse1906>}, {"2303", &ErzeugeBerechnung<ZMVBerKlasse2303>},
    {"2304", &ErzeugeBerechnung<ZMVBerKlasse2304>}, {"2305", &ErzeugeBerechnung<ZMVBerKlasse2305>},
    {"2403", &ErzeugeBerechnung<ZMVBerKlasse2403>}, {"2805", &ErzeugeBerechnung<ZMVBerKlasse2805>},
    {"2905", &ErzeugeBerechnung<ZMVBerKlasse2905>}, {"3303", &ErzeugeBerechnung<ZMVBerKlasse3303>},
    {"3403", &ErzeugeBerechnung<ZMVBerKlasse3403>}, {"3603", &ErzeugeBerechnung<ZMVBerKlasse3603>},
    {"3703", &ErzeugeBerechnung<ZMVBerKlasse3703>}, {"3803", &ErzeugeBerechnung<ZMVBerKlasse3803>},
    {"3904", &ErzeugeBerechnung<ZMVBerKlasse3904>}, {"4104", &ErzeugeBerechnung<ZMVBerKlasse4104>},
    {"4303", &ErzeugeBerechnung<ZMVBerKlasse4303>}, {"4404", &ErzeugeBerechnung<ZMVBerKlasse4404>},
    {"4406", &ErzeugeBerechnung<ZMVBerKlasse4406>}, {"6105", &ErzeugeBerechnung<ZMVBerKlasse6105>},
    {"6205", &ErzeugeBerechnung<ZMVBerKlasse6205>}, {"31004", &ErzeugeBerechnung<ZMVBerKlasse31004>},
    {"31104", &ErzeugeBerechnung<ZMVBerKlasse31104>}, {"31204", &ErzeugeBerechnung<ZMVBerKlasse31204>},
    {"31508", &ErzeugeBerechnung<ZMVBerKlasse31508>}, {"40009", &ErzeugeBerechnung<ZMVBerKlasse40009>},
    {"21309", &ErzeugeBerechnung<ZMVBerKlasse21309>}, {"31409", &ErzeugeBerechnung<ZMVBerKlasse31409>},
    {"2509", &ErzeugeBerechnung<ZMVBerKlasse2509>}, {"2609", &ErzeugeBerechnung<ZMVBerKlasse2609>},
    {"212114", &ErzeugeBerechnung<ZMVBerKlasse212114>}, {"232314", &ErzeugeBerechnung<ZMVBerKlasse232314>},
    {"222214", &ErzeugeBerechnung<ZMVBerKlasse222214>}, {"174110", &ErzeugeBerechnung<ZMVBerKlasse174110>},
    {"ST01", &ErzeugeBerechnung<ZMVBerKlasseST01>}, {"ST02", &ErzeugeBerechnung<ZMVBerKlasseST02>},
    {"ST03", &ErzeugeBerechnung<ZMVBerKlasseST03>}, {"ST04", &ErzeugeBerechnung<ZMVBerKlasseST04>},
    {"ST502", &ErzeugeBerechnung<ZMVBerKlasseST502>}, {"ST526", &ErzeugeBerechnung<ZMVBerKlasseST526>},
    {"ST528", &ErzeugeBerechnung<ZMVBerKlasseST528>}, {"21051", &ErzeugeBerechnung<ZMVBerKlasse21051>},
    {"174210", &ErzeugeBerechnung<ZMVBerKlasse174210>}, {"141610", &ErzeugeBerechnung<ZMVBerKlasse141610>},
};

}  // namespace

// Hands out a view of the table and no copy; the table is a constant with static lifetime, so the
// span stays valid as long as the program runs. Its length follows from the array, so a new row
// needs no count to be adjusted. Nothing is created here: a row holds only the key text and the
// address of its creator, and an object comes about when that function is called. Adding a class
// takes its header above and a row at the right place, since the order of the rows is handed on
// unchanged.
std::span<const BerechnungsSchluessel> ZMVApp::Berechnungsklassen() const { return kBerechnungsSchluessel; }
