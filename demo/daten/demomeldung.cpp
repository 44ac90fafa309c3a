/*
 * Builds a message order from one DemoMeldung and, separately, the file-level values that go with
 * it. Both functions hand lists of attribute numbers and texts to the same helper, which writes
 * them into the order. The message order is stored before it is returned; the file order is only
 * filled. Sender and receiver come from the same structure, so both calls need the same values for
 * the two orders to agree.
 */
#include "demomeldung.h"

#include <initializer_list>
#include <utility>

namespace host {

namespace {

// Writes the pairs in list order, so a number listed twice would be set twice, the later text
// last. The order must not be null, as it is used unchecked.
void Setze(TAuftrag* a, std::initializer_list<std::pair<int, PtString>> werte) {
  for (const auto& [id, wert] : werte) a->SetAuftrag(id, wert);
}

}  // namespace

TAuftrag* ErzeugeDemoMeldung(TProject* projekt, const DemoMeldung& w) {
  if (!projekt) return nullptr;
  // The TRef holds the new order while it is being filled, so an early return gives the reference
  // up.
  TRef<TAuftrag> m(new TAuftrag(projekt, 2060));
  // With the default values this gives "Schmidt, Anna|1".
  m->SetAuftragsname(w.sName + ", " + w.sVorname + "|1");
  m->SetAuftraggeber(w.sAbsender);
  m->SetAuftragJahr(w.monat.GetJahr());
  // Year and date both derive from w.monat: 3/2021 gives the year 2021 and 01.03.2021 at midnight.
  m->SetAuftragDatum(PtDateTime(w.monat.FirstDay(), PtTime(0, 0, 0)));
  m->SetTermin(w.termin);
  m->SetStatus(1);
  // Header of the module.
  Setze(m.Get(), {{1030, "Muster Metallbau GmbH"},
                  {1050, w.sAbsenderName},
                  {1060, w.sAbsender},
                  {1063, "101"},
                  {1065, w.sEmpfaenger},
                  {1067, w.sEmpfaengerName},
                  {1069, PtString(w.sPersNr)},
                  {1070, w.sPersNr},
                  {1080, w.sName + ", " + w.sVorname},
                  {1090, "Arbeitsunfähigkeit mit Krankengeld"},
                  {1092, "2"},
                  {1095, "01"}});
  // DSLW.
  Setze(m.Get(), {{1500, "DSLW"},  {1510, "AGEEL"}, {1520, w.sAbsender}, {1530, w.sEmpfaenger}, {1540, "09"},
                  {1560, "0"},     {1570, "0"},     {1580, w.sVersNr},   {1590, "19800315"},    {1700, "N"},
                  {1720, "01"},    {1730, w.sStorno}, {1740, "J"},      {1750, "J"},           {1760, "N"},
                  {1770, "N"},     {1780, "N"},     {1800, "N"},         {1810, "N"},           {1820, "N"},
                  {1830, "N"},     {1840, "N"},     {1850, "N"},         {1860, "N"},           {1870, "N"},
                  {1880, "N"},     {1890, "N"},     {1891, "N"},         {1892, "N"},           {1893, "N"}});
  // DBNA and DBAN.
  Setze(m.Get(), {{1910, w.sName}, {1920, w.sVorname}, {1980, "D"}, {1990, "44137"}, {2000, "Dortmund"},
                  {2010, "Hauptstraße 1"}});
  // Storing comes last, so the stored order already has its header and all record blocks.
  if (m->Store() != 0) return nullptr;
  // Release takes the reference out of the TRef; otherwise its destructor would drop the one meant
  // for the caller.
  return m.Release();
}

void SetzeDemoDateiwerte(TAuftrag* datei, const DemoMeldung& w) {
  // A null file order is passed over silently.
  if (!datei) return;
  Setze(datei, {{1160, "VOSZ"},
                {1170, "AGEEL"},
                {1240, "DSKO"},
                {1250, "LEIST"},
                {1260, w.sAbsender},
                {1270, w.sEmpfaenger},
                {1280, "02"},
                {1300, "0"},
                {1310, "0"},
                {1320, w.sAbsender},
                {1330, "1234567"},
                {1340, "12345678"},
                {1350, w.sAbsenderName},
                {1380, "44137"},
                {1390, "Dortmund"},
                {1400, "Hafenstraße"},
                {1410, "7"},
                {1430, "Petra Lohmann"},
                {1440, "0231 123456-12"},
                {4510, "NCSZ"},
                {4520, "AGEEL"}});
}

}  // namespace host
