/*
 * Turns a fixed table of employees, periods and typed inputs into stored forms. DemoVordrucke
 * makes one template per row and hands them all to DemoFormulareDesMandanten; each template
 * carries a callback that runs Fuelle on the form it is given.
 */
#include "vordrucke.h"

#include "formulare.h"
#include "formzmv/tzmvformular.h"

namespace {

struct Vordruck {
  unsigned long formularId;
  unsigned long nr;
  unsigned short lfd;
  const char *name, *vorname, *wer;
  PtDate von, bis;
  // What the user typed on the form (item and text; 0 ends).
  struct Eingabe {
    // A row holds two inputs at most: the last slot must keep id 0, as Fuelle stops there and does
    // not check the array's size.
    unsigned id;
    const char* text;
  } eingaben[3];
};

// Thomas Becker's twelve months to his exit on 28.02.2021; Markus Wolf's
// and Anna Schmidt's March 2021; Sophie Keller's last quarter.
const Vordruck kVordrucke[] = {
    {2103, 4, 1, "Becker", "Thomas", "Becker, Thomas", PtDate(1, 3, 2020), PtDate(28, 2, 2021), {{0, nullptr}}},
    {2105, 4, 1, "Becker", "Thomas", "Becker, Thomas", PtDate(1, 3, 2020), PtDate(28, 2, 2021), {{0, nullptr}}},
    {21051, 4, 1, "Becker", "Thomas", "Becker, Thomas", PtDate(1, 3, 2020), PtDate(28, 2, 2021), {{0, nullptr}}},
    {2305, 6, 0, "Wolf", "Markus", "Wolf, Markus", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
     {{1400, "03.2021"}, {1512, "1.000,00"}, {0, nullptr}}},
    {2905, 5, 0, "Keller", "Sophie", "Keller, Sophie", PtDate(1, 1, 2021), PtDate(31, 3, 2021),
     {{2800, "3.000,00"}, {2954, "03.2021"}, {0, nullptr}}},
    {3904, 1, 0, "Schmidt", "Anna", "Schmidt, Anna", PtDate(1, 3, 2021), PtDate(31, 3, 2021),
     {{1112, "Amtsgericht Dortmund, 12 M 345/21"}, {1120, "-"}, {0, nullptr}}},
};

int Fuelle(TZMVFormular& form, const Vordruck& v) {
  PtDate von = v.von, bis = v.bis;
  int rc = OrdneArbeitnehmerZu(form, v.nr, v.lfd, v.name, v.vorname);
  if (rc == 0) rc = form.SetPeriode(von, bis);
  // Form 2305 sets items 1400 and 1512, then meets id 0; form 2103 starts with 0 and sets none. An
  // earlier error skips the loop.
  for (const Vordruck::Eingabe* e = v.eingaben; rc == 0 && e->id != 0; ++e) rc = form.SetID(e->id, PtString(e->text));
  return rc;
}

}  // namespace

std::vector<uint32_t> DemoVordrucke(TMandant* pMandant) {
  std::vector<DemoVorlage> vorlagen;
  // The callback's reference stays valid after the loop, because v names an element of the static
  // table.
  for (const Vordruck& v : kVordrucke)
    vorlagen.push_back({v.formularId, v.wer, "", PtDate::Null(), PtDate::Null(),
                        [&v](TZMVFormular& form) { return Fuelle(form, v); }});
  return DemoFormulareDesMandanten(pMandant, vorlagen);
}
