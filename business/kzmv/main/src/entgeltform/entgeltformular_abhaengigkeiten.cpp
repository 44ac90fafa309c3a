// The rules between the fields of an income certificate: groups (when the
// head holds a value, its member must hold one too) and comparisons. A rule
// whose fields the certificate does not carry (another form type, the other
// procedure version) is dropped by the registration.
#include "entgeltform/entgeltformular.h"

void EntgeltFormular::LoadAbhaengigkeitenEntgelbesch() {
  AddFeldVergleich(2330, "<=", 2320, "");  // net pay 1 not above gross pay 1
  AddFeldGruppe(2320, 2330);
  AddFeldVergleich(2060, "<=", 2050, "");  // last working day (old table only)
  AddFeldGruppe(2170, 2180);
  AddFeldGruppe(2180, 2170);
  AddFeldVergleich(2180, ">=", 2170, "");
  AddFeldVergleich(2180, "<", 2190, "");
  AddFeldGruppe(2290, 2280);
  AddFeldVergleich(2290, "<=", 2280, "");
  AddFeldGruppe(2190, 2200);
  AddFeldGruppe(2200, 2190);
  AddFeldVergleich(2200, ">=", 2190, "");
  AddFeldGruppe(2360, 2370);
  AddFeldGruppe(2370, 2360);
  AddFeldGruppe(2360, 2350);
  AddFeldGruppe(2400, 2390);
  AddFeldGruppe(2350, 2340);
  AddFeldGruppe(2390, 2380);
  AddFeldGruppe(6540, 6550);
  AddFeldGruppe(6550, 6540);
  AddFeldVergleich(6540, "<=", 6550, "");
  AddFeldGruppe(6560, 6540);
  AddFeldGruppe(6560, 6570);
  AddFeldGruppe(6570, 6560);
  AddFeldVergleich(6560, "<=", 6570, "");
  AddFeldVergleich(6570, "<", 6540, "");
  AddFeldGruppe(6590, 6600);
  AddFeldGruppe(6600, 6590);
  AddFeldGruppe(6680, 6690);
  AddFeldVergleich(6680, ">=", 6690, "");
  AddFeldGruppe(6880, 6890);
  AddFeldVergleich(6880, ">=", 6890, "");
  AddFeldGruppe(6910, 6920);
  AddFeldVergleich(6910, ">=", 6920, "");
  AddFeldGruppe(2400, 2410);
  AddFeldGruppe(2410, 2400);
  // The accident surcharges name members without a catalogue row: they only
  // mark their head.
  AddFeldGruppe(4080, 4060);
  AddFeldGruppe(4110, 4090);
  AddFeldGruppe(4140, 4120);
  AddFeldVergleich(4180, ">=", 4170, "");
  AddFeldVergleich(4190, "<", 4160, "");
  AddFeldVergleich(4200, ">=", 4190, "");
  AddFeldGruppe(4190, 4200);
  AddFeldGruppe(4200, 4190);
  AddFeldVergleich(4290, ">", 4280, "");
  AddFeldVergleich(4300, ">0", 4270, "N");
  AddFeldVergleich(4310, "<=", 4300, "");
  AddFeldGruppe(4350, 4360);
  AddFeldVergleich(4360, ">", 4350, "");
  AddFeldVergleich(4370, ">0", 4270, "N");
  AddFeldVergleich(4390, "<=", 4370, "");
  AddFeldGruppe(4430, 4440);
  AddFeldVergleich(4440, ">", 4430, "");
  AddFeldVergleich(4450, ">0", 4270, "N");
  AddFeldVergleich(4460, "<=", 4450, "");
  AddFeldVergleich(2541, "DEL", 2520, "");
  AddFeldVergleich(2541, "DEL", 2530, "");
  AddFeldVergleich(2571, "DEL", 2550, "");
  AddFeldVergleich(2571, "DEL", 2560, "");
  AddFeldVergleich(4180, ">=", 4170, "");  // the same rule again: reported twice
  AddFeldVergleich(2350, "<", 2260, "");
}
