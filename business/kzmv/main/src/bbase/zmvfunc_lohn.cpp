// The functions of ZMVFunc that read payroll values through ZMVData.
#include <set>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tlohnproject.h"
#include "trq/tvariant.h"

namespace {

constexpr ZMVData::ZMVType kMandant = ZMVData::eMANDANT;
constexpr ZMVData::ZMVType kArbeitnehmer = ZMVData::eARBEITNEHMER;

// Asks into a cleared variant: a value that is not found reads as 0.
int Frage(ZMVData* data, ZMVData::ZMVType typ, unsigned long key, const char* name, const PtDate& von,
          const PtDate& bis, TVariant& wert, int index) {
  wert.Clear();
  return data->GetWert(typ, key, PtString(name), von, bis, wert, index);
}

}  // namespace

bool ZMVFunc::GetTarifbindung(ZMVData* data, unsigned long key, int& value) {
  value = 0;
  if (data) {
    TVariant wert;
    Frage(data, kMandant, key, "Tarifbindung", PtDate::Null(), PtDate::Null(), wert, 1);
    value = static_cast<int>(wert.AsLong());
  }
  return value != 0 && value != 6;
}

PtDate ZMVFunc::GetAVBeg(ZMVData* data, unsigned long key, const PtDate& date) {
  if (!data) return PtDate::Null();
  TVariant wert;
  // Each seamless re-entry leads to the employee's previous record. The walk
  // ends at a record without one; a chain that comes back to a record it
  // has passed (faulty payroll data) ends there too instead of running on.
  std::set<unsigned long> besucht;
  Frage(data, kArbeitnehmer, key, "WiedereintrittNahtlos", date, date, wert, 1);
  while (wert.AsLong() > 0 && besucht.insert(key).second) {
    TVariant nummer, lfdNr;
    Frage(data, kArbeitnehmer, key, "PersNummer", date, date, nummer, 1);
    Frage(data, kArbeitnehmer, key, "PersLfdNr", date, date, lfdNr, 1);
    unsigned long vorNummer = 0;
    unsigned short vorLfdNr = 0;
    // None leads to key 0, whose flag ends the walk; a payroll that cannot
    // be read gives no date rather than the entry of another record.
    if (data->GetPrevAN(static_cast<unsigned long>(nummer.AsLong()), static_cast<unsigned short>(lfdNr.AsLong()),
                        vorNummer, vorLfdNr) == TLohnProject::Lesefehler)
      return PtDate::Null();
    key = TZMVFormularSet::GetKey(vorNummer, vorLfdNr);
    Frage(data, kArbeitnehmer, key, "WiedereintrittNahtlos", date, date, wert, 1);
  }
  Frage(data, kArbeitnehmer, key, "Eintritt", PtDate::Null(), PtDate::Null(), wert, 1);
  return wert.AsDate();
}

int ZMVFunc::GetLohnFehlzeitIDFromFormID_DBVO(PtString formularNr, int schluessel, ZMVData* data, int index,
                                              unsigned long anKey) {
  switch (formularNr.ToLong()) {
    case 1741:  // request of previous illnesses
      switch (schluessel) {
        case 31: case 35: case 52: case 53: case 54: case 55: case 57:
          return schluessel;
        case 50: {
          // Continued pay counts only with an incapacity certificate.
          if (!data) return 0;
          TVariant au;
          Frage(data, kArbeitnehmer, anKey, "FehlzeitAUBescheinigung", PtDate::Null(), PtDate::Null(), au, index + 1);
          return au.AsLong() != 0 ? 50 : 0;
        }
        default:
          return 0;
      }
    case 1742:  // request of the end of a wage-replacement benefit
      switch (schluessel) {
        case 21: case 25: case 26: case 27: case 28: case 31: case 32: case 33: case 34: case 35: case 36:
        case 41: case 42: case 44: case 46: case 47: case 52: case 53: case 54: case 55: case 57: case 58:
        case 59: case 64: case 65: case 66:
          return schluessel;
        default:
          return 0;
      }
    default:
      return 0;
  }
}
