#include "demoformular.h"

namespace host {

const std::vector<DemoEintrag>& DemoKrankengeldEintraege() {
  static const std::vector<DemoEintrag> kEintraege = {
      {1295, "01.03.2021"},       // incapacity from
      {1309, "26.02.2021"},       // last working day before it
      {1291, "AOK Nordwest"},     // the health insurer and its address, as the refresh fills them
      {1292, "Kopenhagener Straße 1"},
      {1293, "44269"},
      {1294, "Dortmund"},
      {1298, "12150385S010"},     // pension insurance number
      {1001, "1"},                // no work on the first day of the incapacity
      {1320, "11.04.2021"},       // pay continued until
      {1600, "0"},                // not childless: no care supplement ...
      {1651, "1"},                // ... its "no" box
      {1601, "0"},                // no working-time model ...
      {1652, "1"},                // ... its "no" box
      {1349, "01.02.2021"},       // last settled pay period
      {1350, "28.02.2021"},
      {1351, "3.250,00"},         // gross pay of that period
      {1352, "2.148,37"},         // net pay of that period
      {1354, "1"},                // fixed monthly pay
      {1387, "1.625,00"},         // one-off payments of the last twelve months: health,
      {1656, "1.625,00"},         // pension
      {1660, "1.625,00"},         // and unemployment insurance
      {1704, "29345672"},         // employer number of the health insurer
      {8010, "Frau"},             // contact person of the employer
      {8011, "Petra Lohmann"},
      {8012, "0231 123456-12"},
      {8013, "0231 123456-99"},
      {8014, "lohn@muster-metallbau.de"},
      {1425, "Muster Metallbau GmbH"},
      {1426, "Hafenstraße 17"},
      {1427, "44139"},
      {1428, "Dortmund"},
  };
  return kEintraege;
}

PtDate DemoKrankengeldVon() { return PtDate(1, 3, 2021); }
PtDate DemoKrankengeldBis() { return PtDate(31, 3, 2021); }

}  // namespace host
