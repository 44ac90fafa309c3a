/*
 * Prints the payroll of each client through ZMVData and answers separately whether a client has
 * employees. ZeigeLohndaten makes a client current before ZeigeMandant reads it. ZeigeMandant
 * derives one key date from the payroll month and hands it to ZeigeArbeitnehmer for the employees'
 * values. Each client ends with a round of the client lock: taken, tried from a second workstation
 * object, released. HatArbeitnehmer queries the client's database directly.
 */
#include "lohndaten.h"

#include <iostream>
#include <memory>

#include "bbase/zmvdata.h"
#include "bbase/zmvlock.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptbase.h"
#include "trq/tmandant.h"

namespace {

const PtDate kNull = PtDate::Null();

// Passes the same day as start and end of the period; kNull goes in for values asked without a
// date. The index picks the slot of a repeated value such as an absence.
PtString Wert(ZMVData& data, int type, unsigned long key, const char* name, const PtDate& at, int index = 1) {
  TVariant v;
  data.GetWert(type, key, name, at, at, v, index);
  return v.AsString();
}

void ZeigeArbeitnehmer(ZMVData& data, unsigned long nr, const PtDate& monat) {
  unsigned long key = TZMVFormularSet::GetKey(nr, 0);
  PtString brutto;
  data.GetWertFormatted(ZMVData::eARBEITNEHMER, key, "Brutto", monat, monat, brutto, 1);
  std::cout << "  AN " << nr << ": " << Wert(data, 2, key, "name", monat) << ", "
            << Wert(data, 2, key, "vorname", monat) << "; Brutto " << brutto << "; Staatsangehörigkeit "
            << Wert(data, 2, key, "Nation", monat) << "\n";
  for (int slot = 1; slot <= 30; ++slot) {
    PtString grund = Wert(data, 2, key, "FehlzeitGrund", monat, slot);
    // An unused slot is skipped rather than ending the loop, so with slots 1 and 3 filled both are
    // shown.
    if (grund.IsEmpty() || grund == "0") continue;
    std::cout << "    Fehlzeit " << slot << ": Grund " << grund << ", " << Wert(data, 2, key, "FehlzeitVon", monat, slot)
              << " bis " << Wert(data, 2, key, "FehlzeitBis", monat, slot) << ", letzter Arbeitstag "
              << Wert(data, 2, key, "FehlzeitLArbTag", monat, slot) << "\n";
  }
  PtString lfzVon = Wert(data, 2, key, "LFZZeitraumVon", monat, 0);
  if (!lfzVon.IsEmpty())
    std::cout << "    Entgeltfortzahlung " << lfzVon << " bis " << Wert(data, 2, key, "LFZZeitraumBis", monat, 0)
              << "\n";
}

void ZeigeMandant(RQManager& arbeitsplatz, TMandant* m) {
  TRef<ZMVData> data(new ZMVData(m, ZMVData::ZMVAccess(1, 1)));
  std::cout << "Lohndaten Mandant " << m->GetMandantNr() << " (" << ZMVData::GetCurrentUser(true) << ")\n";
  TMonatJahr abr;
  data->GetAbrMonat(abr);
  std::cout << "  Abrechnungsmonat " << abr.GetAsString() << "; Steuernummer "
            << Wert(*data.Get(), ZMVData::eALLERLEI, m->GetMandantNr(), "Steuernummer", kNull) << "; heute "
            << Wert(*data.Get(), ZMVData::eSYSTEM, m->GetMandantNr(), "AktDatum", kNull) << "\n";
  std::cout << "  Ansprechpartner Lohn: " << Wert(*data.Get(), ZMVData::eANSPRECHPARTNER, 0, "Anrede", kNull) << " "
            << Wert(*data.Get(), ZMVData::eANSPRECHPARTNER, 0, "Vorname", kNull) << " "
            << Wert(*data.Get(), ZMVData::eANSPRECHPARTNER, 0, "Nachname", kNull) << ", Telefon "
            << Wert(*data.Get(), ZMVData::eANSPRECHPARTNER, 0, "Teldienst", kNull) << "\n";
  // The last day of the payroll month is the key date for every employee value; without a payroll
  // month a default-constructed PtDate is used, not kNull.
  PtDate monat = abr.IsEmpty() ? PtDate() : abr.LastDay();
  // The first employees as an example: a run shows what it works on, and
  // its cost must not grow with the client's staff (each shown employee
  // costs some forty lookups).
  constexpr int kGezeigt = 10;
  TVariant k;
  int nGezeigt = 0;
  // The first call asks for the first employee, each later one for the next, and k receives the
  // key. The loop ends at the first nonzero result, so a client without employees prints none.
  for (int rc = data->GetWert(ZMVData::eARBEITNEHMER, 0, "", kNull, kNull, k, TLohnProject::IndexErster); rc == 0;
       rc = data->GetWert(ZMVData::eARBEITNEHMER, 0, "", kNull, kNull, k, TLohnProject::IndexNaechster)) {
    // The count is compared before it is raised: the eleventh employee meets 10 and ends the loop
    // with the notice, while a staff of exactly ten gets no notice.
    if (nGezeigt++ == kGezeigt) {
      std::cout << "  (weitere Arbeitnehmer nicht gezeigt)\n";
      break;
    }
    unsigned long nr = 0;
    unsigned short lfd = 0;
    TZMVFormularSet::KeyToNr(static_cast<unsigned long>(k.AsLong()), nr, lfd);
    ZeigeArbeitnehmer(*data.Get(), nr, monat);
  }
  PtString offen;
  bool abgerechnet = data->IsMandantAbgrechnet(abr.GetDate(), offen);
  std::cout << "  Abgerechnet für " << abr.GetAsString() << ": " << (abgerechnet ? "ja" : "nein");
  if (!abgerechnet) std::cout << " (" << offen << ")";
  std::cout << "\n";

  // The client lock of the message actions, as one action takes it.
  ZMVLock lock(arbeitsplatz.GetGlobalBase(), ZMVLock::kMandantLock);
  std::cout << "  Mandantensperre: letzte Freigabe " << lock.LastLock(m->GetMandantNr()) << "\n";
  // One direct attempt, without the repeated tries of SperreMandant.
  int rc = lock.LockVorgang(m->GetMandantNr());
  std::cout << "  Mandantensperre setzen: " << rc << "\n";
  // Only a lock that was obtained is tried from elsewhere and released; after any other result
  // there is nothing of this run to give up.
  if (rc == 0) {
    // A second manager on the same data folder supplies its own global base for the attempt, made
    // while the first lock is still held.
    RQManager zweiter(arbeitsplatz.GetDataFolder());
    ZMVLock dort(zweiter.GetGlobalBase(), ZMVLock::kMandantLock);
    std::cout << "  zweiter Arbeitsplatz: " << dort.LockVorgang(m->GetMandantNr()) << "\n";
    rc = lock.UnlockVorgang(m->GetMandantNr());
    std::cout << "  Mandantensperre freigeben: " << rc << ", Freigabe um " << lock.LastLock(m->GetMandantNr())
              << "\n";
  }
}

}  // namespace

void ZeigeLohndaten(RQManager& arbeitsplatz) {
  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    arbeitsplatz.SetCurrentMandant(m);
    ZeigeMandant(arbeitsplatz, m);
  }
}

int HatArbeitnehmer(TMandant* pMandant) {
  PtBase* base = pMandant ? pMandant->GetBase() : nullptr;
  if (!base) return -1;
  PtStatement st(*base, "SELECT 1 FROM lohn_arbeitnehmer LIMIT 1");
  if (st.Step()) return 1;
  // Step gives false both for an empty table and for a failed read; the error code keeps an
  // unreadable payroll from passing as one without employees.
  return st.Error() != 0 ? -1 : 0;
}
