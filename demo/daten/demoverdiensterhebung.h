#pragma once
// The demo earnings survey of client 1001 for the second quarter of 2021:
// the eSTATISTIK.core settings of the installation, the survey master data
// that the client's master-data form holds, and the items the survey form
// holds, as the dialogs and the form window save them.
#include <vector>

#include "demoformular.h"
#include "objdb/ptbase.h"
#include "objdb/ptdate.h"

namespace host {

struct DemoEinstellung {
  const char* sSchluessel;
  const char* sWert;  // UTF-8
};

// The keys of the property set "ZMV" of the global database.
const std::vector<DemoEinstellung>& DemoEStatEinstellungen();
// Writes them into the set; 0 or the first error.
int SchreibeDemoEStatEinstellungen(PtBase* globalBase);
// The items of the client master-data form (survey master data).
const std::vector<DemoEintrag>& DemoVerdiensterhebungStammdaten();
// The catalogue form of the demo survey.
constexpr long kDemoVerdiensterhebungFormular = 4621;
// The items of the survey form (form 4621) as the run leaves them: what its
// refresh computes from the demo payroll of the quarter (employees,
// earnings, other payments and paid hours) and the remarks.
const std::vector<DemoEintrag>& DemoVerdiensterhebungEintraege();
// The remarks: the only items the run types into the form.
const std::vector<DemoEintrag>& DemoVerdiensterhebungBemerkungen();
PtDate DemoVerdiensterhebungVon();
PtDate DemoVerdiensterhebungBis();

}  // namespace host
