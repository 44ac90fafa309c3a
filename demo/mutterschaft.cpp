#include "mutterschaft.h"

#include <iostream>
#include <utility>
#include <vector>

#include "bbase/zmvlock.h"
#include "formulare.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "mandantsperre.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

constexpr unsigned long kKinderpflege = 120221;
constexpr unsigned long kMutterschaft = 130321;
constexpr unsigned long kMutterschaftVordruck = 1303;
// The creation dialog's start of the chosen protection period.
constexpr int kDialogSchutzfristBeginn = 10642;
constexpr int kDialogMonat = 10612;

struct Fall {
  unsigned long nr;
  const char *name, *vorname, *art;
  PtDate von, bis, beginn, letzterTag, ende;
  // The certificate month the creation dialog keeps with the absence.
  PtDate monat;
  // Items the clerk typed on the certificate.
  std::vector<std::pair<unsigned, const char*>> eingaben;
};

// Anna Schmidt's child was sick from 18.01.2021 to 20.01.2021 (her last
// working day 15.01.2021): no release granted before in 2021, her claim to
// paid release ran through the year. Elif Öztürk's protection period runs
// from 06.04.2021 to 13.07.2021, the certificate covers April to June 2021
// (its certificate month June); the three months of net pay before it end
// on the 5th of the next month.
const Fall kKind{1, "Schmidt", "Anna", "Erkrankung des Kindes", PtDate(1, 1, 2021), PtDate(31, 1, 2021),
                 PtDate(18, 1, 2021), PtDate(15, 1, 2021), PtDate(20, 1, 2021), PtDate::Null(),
                 {{1396, "0"}, {1651, "01.01.2021"}, {1652, "31.12.2021"}}};
const Fall kSchutzfrist{3, "Öztürk", "Elif", "Mutterschutz", PtDate(1, 4, 2021), PtDate(30, 6, 2021),
                        PtDate(6, 4, 2021), PtDate(5, 4, 2021), PtDate(13, 7, 2021), PtDate(1, 6, 2021),
                        {{2014, "05.04.2021"}, {2015, "05.03.2021"}, {2016, "05.02.2021"}}};
// The printed form of the same protection period has no such items.
const Fall kSchutzfristVordruck{kSchutzfrist.nr,     kSchutzfrist.name,   kSchutzfrist.vorname,
                                kSchutzfrist.art,    kSchutzfrist.von,    kSchutzfrist.bis,
                                kSchutzfrist.beginn, kSchutzfrist.letzterTag, kSchutzfrist.ende,
                                kSchutzfrist.monat,  {}};

int Fuelle(TZMVFormular& form, const Fall& f) {
  PtDate von = f.von, bis = f.bis, lohnBeginn = PtDate::Null();
  int rc = OrdneArbeitnehmerZu(form, f.nr, 0, f.name, f.vorname);
  if (rc == 0) rc = form.SetPeriode(von, bis);
  // The absence with its end, which the new form's defaults leave open.
  if (rc == 0)
    rc = form.SetFehlzeitDaten(PtString(f.art), f.beginn, f.monat, f.letzterTag, f.ende, PtString(), false,
                               lohnBeginn);
  // What the clerk typed: no payroll value answers it.
  for (const auto& [item, text] : f.eingaben)
    if (rc == 0) rc = form.SetID(item, PtString(text));
  return rc;
}

DemoVorlage Vorlage(unsigned long nFormularId, const Fall& f) {
  return {nFormularId, f.nr == 1 ? "Schmidt, Anna" : "Öztürk, Elif", f.art, f.beginn, f.letzterTag,
          [&f](TZMVFormular& form) { return Fuelle(form, f); }};
}

// The employee-data form of the maternity certificate, as its creation
// dialog keeps it: made once, with the protection period's start. The
// certificate stores the link to it in its own update.
int ErgaenzeANDaten(TZMVProject* pProjekt, uint32_t nummer) {
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return -1;
  TRef<TObject> obj;
  if (set->Select(PtString(nummer)) != 0 || set->GetFirst(obj.Out()) != 0 || !obj) return -1;
  TRef<TZMVFormular> form(static_cast<TZMVFormular*>(obj.Release()));
  const unsigned long key = TZMVFormularSet::GetKey(kSchutzfrist.nr, 0);
  TRef<TZMVFormular> daten;
  if (set->GetANDatenFormular(form.Get(), key, TZMVFormularSet::eANDatenDialog4, daten.Out(), false) != 0) return -1;
  if (daten) return 0;
  if (form->BeginUpdate() != 0) return -1;
  int rc = set->GetANDatenFormular(form.Get(), key, TZMVFormularSet::eANDatenDialog4, daten.Out(), true);
  if (rc == 0 && !daten) rc = -1;
  if (rc == 0) {
    daten->SetTZMVFormDialogDaten(kDialogSchutzfristBeginn, kSchutzfrist.beginn);
    daten->SetTZMVFormDialogDaten(kDialogMonat, kSchutzfrist.monat);
    rc = daten->WriteTZMVFormDialogDaten();
  }
  if (rc == 0) return form->CommitUpdate(0);
  vakit::Verwirf(form->CommitUpdate(1), "rc is the answer");
  return rc;
}

}  // namespace

std::vector<uint32_t> DemoKinderpflegeUndMutterschaft(TMandant* pMandant) {
  std::vector<uint32_t> nummern = DemoFormulareDesMandanten(
      pMandant, {Vorlage(kKinderpflege, kKind), Vorlage(kMutterschaft, kSchutzfrist),
                 Vorlage(kMutterschaftVordruck, kSchutzfristVordruck)});
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (nummern.size() != 3 || !projekt) return nummern;
  // Runs started together on a new data folder make the data form once.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  if (SperreMandant(sperre, pMandant->GetMandantNr()) != 0) {
    std::cout << "  " << BelegtText() << "\n";
    return {};
  }
  if (ErgaenzeANDaten(projekt.Get(), nummern[1]) != 0) {
    std::cout << "  Formular " << kMutterschaft << ": Arbeitnehmerdaten nicht angelegt\n";
    nummern.erase(nummern.begin() + 1);
  }
  return nummern;
}
