#include "demoverdiensterhebung.h"

#include "trq/tdatabaseproperty.h"
#include "trq/tobject.h"

namespace host {

const std::vector<DemoEinstellung>& DemoEStatEinstellungen() {
  static const std::vector<DemoEinstellung> kEinstellungen = {
      {"EStatKennung", "DEMO1001"},
      {"EStatAbsend1", "Muster Metallbau GmbH"},
      {"EStatAbsend2", "Lohnbuchhaltung"},
      {"EStatAbsend3", "Hafenstraße 17a"},
      {"EStatAbsendPLZ", "44139"},
      {"EStatAbsendOrt", "Dortmund"},
      {"EStatTestMerker", "1"},     // a test transmission
      {"EStatWhichAbsender", "0"},  // with the reporting company block
  };
  return kEinstellungen;
}

int SchreibeDemoEStatEinstellungen(PtBase* globalBase) {
  // All or none, and one write to the disk.
  PtStoreUnit einheit(globalBase);
  if (einheit.Begun()) return einheit.Begun();
  TRef<TDatabaseProperty> set(new TDatabaseProperty(globalBase, "ZMV"));
  for (const auto& e : DemoEStatEinstellungen()) {
    int rc = set->SetText(e.sSchluessel, e.sWert);
    if (rc != 0) return rc;
  }
  return einheit.Commit();
}

const std::vector<DemoEintrag>& DemoVerdiensterhebungStammdaten() {
  static const std::vector<DemoEintrag> kEintraege = {
      {1110, "0231 123456-12"},            // telephone of the contact (no contact person named)
      {1120, "0231 123456-99"},            // fax
      {1130, "lohn@muster-metallbau.de"},  // e-mail
      {1160, "876543214"},                 // identification number of the reporting unit
      {1170, "Herstellung von Metallerzeugnissen"},
      {1401, "1"},                      // a wage agreement applies
      {1404, "1"},                      // no minimum-wage sector
      {1250, "Muster Metallbau GmbH"},  // reporting company
      {1260, "Werk Hafen"},
      {1270, "Hafenstraße 17a"},
      {1290, "44139"},
      {1300, "Dortmund"},
      {1330, "Nordrhein-Westfalen"},  // federal state of the statistics office
      {1340, "05"},                   // the statistics office
  };
  return kEintraege;
}

const std::vector<DemoEintrag>& DemoVerdiensterhebungEintraege() {
  // Jürgen Weber, Anna Schmidt and Lena Schulz; Jonas Krüger is a trainee of
  // the quarter (left out), Elif Öztürk's sex is not set (in no group).
  static const std::vector<DemoEintrag> kEintraege = {
      {1148, "1"},         // full-time, men, performance group 2: employees,
      {1149, "12361,50"},  // earnings,
      {1150, "0,00"},      // of which other payments,
      {1151, "507"},       // paid hours
      {1172, "1"},         // full-time, women, performance group 3
      {1173, "9750,00"},
      {1174, "0,00"},
      {1175, "480"},
      {2059, ""},  // marginal, men: none
      {2061, "1"},  // marginal, women: one
      {2062, "1350,00"},
      {2011, "Keine"},  // remarks
      {2012, "Besonderheiten"},
  };
  return kEintraege;
}

const std::vector<DemoEintrag>& DemoVerdiensterhebungBemerkungen() {
  static const std::vector<DemoEintrag> kEintraege = {{2011, "Keine"}, {2012, "Besonderheiten"}};
  return kEintraege;
}

PtDate DemoVerdiensterhebungVon() { return PtDate(1, 4, 2021); }
PtDate DemoVerdiensterhebungBis() { return PtDate(30, 6, 2021); }

}  // namespace host
