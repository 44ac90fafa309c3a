/*
 * Keeps the input of three employment certificates in one constant table and hands out a reference
 * to it.
 */
#include "demoarbeitsbescheinigung.h"

namespace host {

// The table is built on the first call and shared by all later ones, so the reference stays valid
// until the program ends.
const std::vector<DemoArbeitsbescheinigung>& DemoArbeitsbescheinigungen() {
  // The form type selects the catalogue form: 2121 * 100 + 21 gives 212121 for the first row.
  // Dates and flags among the items stay text, while the period uses PtDate.
  static const std::vector<DemoArbeitsbescheinigung> kDemo = {
      {2121, 4, 1, "Becker", "Thomas", PtDate(1, 2, 2021), PtDate(28, 2, 2021),
       {{1111, "12220779B013"}, {1106, "Becker"}, {1105, "Thomas"}, {1107, "Lindenweg 3"}, {1108, "44137"},
        {1109, "Dortmund"}, {2911, "1"}, {4204, "Muster Metallbau GmbH"}, {4205, "Hafenstraße"},
        {4201, "Petra Lohmann"}, {4203, "0231 123456-12"}, {9222, "0"}, {2176, "28.02.2021"}, {2115, "28.02.2021"},
        {2175, "15.01.2021"}, {2177, "1"}, {4177, "4"}, {2350, "per Post"}}},
      {2222, 5, 0, "Keller", "Sophie", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
       {{1111, "12041190K507"}, {1106, "Keller"}, {1105, "Sophie"}, {2911, "1"}, {4204, "Muster Metallbau GmbH"},
        {4201, "Petra Lohmann"}, {4203, "0231 123456-12"}, {2115, "31.03.2021"}, {2175, "26.02.2021"}, {2178, "1"},
        {4178, "1"}}},
      {2323, 6, 0, "Wolf", "Markus", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
       {{1111, "12300575W013"}, {1106, "Wolf"}, {1105, "Markus"}, {2911, "1"}, {4204, "Muster Metallbau GmbH"},
        {4201, "Petra Lohmann"}, {4203, "0231 123456-12"}, {3591, "N"}, {3592, "N"}, {3593, "N"}}}};
  return kDemo;
}

}  // namespace host
