#pragma once
// What the form window of the certificates saves for the demo client: the
// items of the sick-pay certificate of Anna Schmidt (employee 1, sick from
// 01.03.2021, pay continued for six weeks up to 11.04.2021), as the user
// entered them on its pages and its refresh filled them from the payroll.
#include <vector>

#include "objdb/ptdate.h"

namespace host {

struct DemoEintrag {
  unsigned nItem;
  const char* sWert;  // UTF-8, as typed: "TT.MM.JJJJ" dates, amounts with a decimal comma, "1" for a ticked box
};

// The items of the stored form of the sick-pay certificate (form 1101).
const std::vector<DemoEintrag>& DemoKrankengeldEintraege();
// The period of that stored form: the month the sickness began, which is
// also the certificate month its absence keeps.
PtDate DemoKrankengeldVon();
PtDate DemoKrankengeldBis();

}  // namespace host
