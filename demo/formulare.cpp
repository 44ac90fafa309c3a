// Stored forms of the certificates module on every client of the workstation:
// the project of type 20 with its payroll-data access and the form catalogue,
// the catalogue's categories, and one stored form created, stored, reopened
// and deleted for the client's first employee.
#include "formulare.h"

#include <iostream>

#include "bbase/zmvdata.h"
#include "bbase/zmvlock.h"
#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "demoformular.h"
#include "objdb/ptstringcset.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"
#include "mandantsperre.h"

namespace {

// ersteId is filled by the first category for which GetFormularAt succeeds and is then left alone.
// If the first category yields no form and the second yields 110121, the result is 110121; if none
// does, it stays 0 and the caller uses its own default.
void ZeigeKatalog(ZMVXMLDefinition* katalog, long& ersteId) {
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(0, kategorien, nullptr);
  std::cout << "  Katalog: " << kategorien.GetCount() << " Kategorien\n";
  for (const PtString& k : kategorien) {
    std::cout << "    " << k << "\n";
    long id = 0;
    PtString name;
    if (ersteId == 0 && katalog->GetFormularAt(0, k, 0, id, name, false) == 0) ersteId = id;
  }
}

// Takes one form through its whole life: create, read back, delete, count. The form is gone again
// at the end, so repeated runs do not pile up forms as long as the deletion succeeds.
void FormularRundgang(TZMVProject* projekt, long formularId) {
  TZMVFormularSet* set = nullptr;
  PtString alle;
  projekt->GetManager()->GetFormularSet(set, 0, alle);
  TRef<TZMVFormularSet> halter(set);
  TZMVFormular* neu = nullptr;
  PtDate beginn(1, 3, 2021), ende(14, 4, 2021);
  // Item 1000 is written only when the employee could be assigned; the first error code goes back
  // to CreateFormular.
  const auto fuelle = [](TZMVFormular& f) {
    int rc = OrdneDemoArbeitnehmerZu(f);
    return rc == 0 ? f.SetID(1000, "Beispielwert") : rc;
  };
  // The whole creation sits in the callable, so that a repeated attempt starts again from the
  // beginning and not from a half-made form.
  const int rc = WiederholeWennBelegt(projekt->GetMandant()->GetBase(), [&] {
    return set->CreateFormular(neu, formularId, "Krankheit", beginn, PtDate::Null(), PtDate(28, 2, 2021), ende, fuelle);
  });
  if (rc != 0 || !neu) {
    std::cout << "  Formular: nicht angelegt (" << rc << ")\n";
    return;
  }
  TRef<TZMVFormular> form(neu);
  PtString name;
  form->GetFormularName(name);
  std::cout << "  Formular " << form->GetFormularKey() << " angelegt: " << formularId << " \"" << name << "\"\n";
  std::cout << "  gespeichert: ja\n";

  // Selecting by number narrows the set to the form just made. GetFirst and DeleteAt(0) below rely
  // on this: on the full set, index 0 could be another stored form, and that one would be deleted.
  set->Select(PtString(form->GetFormularKey()));
  TObject* obj = nullptr;
  if (set->GetFirst(obj) == 0) {
    // Takes over the reference GetFirst handed out, separate from the one held in form.
    TRef<TZMVFormular> wieder(static_cast<TZMVFormular*>(obj));
    unsigned long an = 0;
    wieder->GetAN(0, an);
    PtString nv, wert, fehlzeit;
    wieder->GetNameVorname(nv);
    wieder->GetID(1000, wert);
    wieder->GetFehlzeitBeginn(fehlzeit);
    std::cout << "  wieder geöffnet: AN " << an << " (" << nv << "), Feld 1000 \"" << wert << "\", Fehlzeit ab "
              << fehlzeit << "\n";
  }
  std::cout << "  gelöscht: " << (set->DeleteAt(0) == 0 ? "ja" : "nein") << "\n";
  // The set was narrowed to one number above, so it is filtered anew with the arguments of the
  // first call before the forms are counted.
  set->Filter(0, alle);
  std::cout << "  gespeicherte Formulare: " << set->GetNum() << "\n";
}

}  // namespace

// Returns the first match in the set's order when several forms share the id. The result is empty
// both when no form matches and when the set cannot be had, so a caller cannot tell the two apart.
TRef<TZMVFormular> FindeFormular(TZMVProject* pProjekt, unsigned long nFormularId) {
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return {};
  TRef<TObject> obj;
  for (int rc = set->GetFirst(obj.Out()); rc == 0; rc = set->GetNext(obj.Out())) {
    // Release passes the reference on to the returned holder; without it obj would give the form
    // up on leaving the function.
    if (static_cast<TZMVFormular*>(obj.Get())->GetFormularID() == nFormularId)
      return TRef<TZMVFormular>(static_cast<TZMVFormular*>(obj.Release()));
  }
  return {};
}

// Has the signature of CreateFormular's fill callback, so the demo views pass it there directly.
int OrdneDemoArbeitnehmerZu(TZMVFormular& form) { return OrdneArbeitnehmerZu(form, 1, 0, "Schmidt", "Anna"); }

int OrdneArbeitnehmerZu(TZMVFormular& form, unsigned long nr, unsigned short lfd, const char* name,
                        const char* vorname) {
  PtString nachname(name), vor(vorname);
  // The employee's four values are one change of the form.
  return form.SchreibeAufEinmal([&] {
    int rc = form.SetANNr(0, nr);
    // Each setter runs only while rc is 0, so the first failure skips the rest and its code is
    // what SchreibeAufEinmal receives.
    if (rc == 0) rc = form.SetANLfdNr(lfd, 0);
    if (rc == 0) rc = form.SetName(nachname);
    if (rc == 0) rc = form.SetVorname(vor);
    return rc;
  });
}

// Both failures give an empty holder, but only a failed creation prints a line; a form set that
// cannot be had returns silently. The fill callback runs as part of the creation, and the caller
// owns the returned form.
TRef<TZMVFormular> LegeDemoFormularAn(TZMVProject* pProjekt, unsigned long nFormularId, const char* fehlzeitArt,
                                      const PtDate& beginn, const PtDate& letzterTag,
                                      const std::function<int(TZMVFormular&)>& fuelle) {
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return {};
  TZMVFormular* pNeu = nullptr;
  const int rc = WiederholeWennBelegt(pProjekt->GetMandant()->GetBase(), [&] {
    return set->CreateFormular(pNeu, static_cast<long>(nFormularId), fehlzeitArt, beginn, PtDate::Null(), letzterTag,
                               PtDate::Null(), fuelle);
  });
  if (rc != 0 || !pNeu) {
    std::cout << "  Formular " << nFormularId << ": nicht angelegt (" << rc << ")\n";
    return {};
  }
  return TRef<TZMVFormular>(pNeu);
}

int SchreibeDemoKrankengeld(TZMVFormular& form) {
  // The items and the period are one change of the form.
  return form.SchreibeAufEinmal([&form] {
    // The first item that fails ends the change with its code, and the period is then not set.
    for (const auto& e : host::DemoKrankengeldEintraege())
      if (const int rc = form.SetID(e.nItem, PtString(e.sWert))) return rc;
    PtDate von = host::DemoKrankengeldVon(), bis = host::DemoKrankengeldBis();
    return form.SetPeriode(von, bis);
  });
}

void RichteDemoBenutzerEin(RQManager& arbeitsplatz) {
  PtBase* global = arbeitsplatz.GetGlobalBase();
  const PtString benutzer = "DEMO";
  // The name is set on the workstation outside the unit below, so it stays in force even when
  // storing the user or a right fails.
  arbeitsplatz.SetUserName(benutzer);
  // The user and all its rights are one change of the user administration:
  // one unit, none of it kept when a part fails.
  PtStoreUnit einheit(global);
  // rc carries the first error through the whole chain. If one right fails with 5, the later
  // rights and the commit are skipped and the message prints 5.
  int rc = einheit.Begun();
  const auto recht = [&](unsigned long nr, const PtString& anwendung, const PtString& name, unsigned long maske) {
    if (rc == 0) rc = protokern::SetzeRecht(global, benutzer, nr, anwendung, name, maske);
  };
  // The user comes before the rights, which are stored under its name.
  if (rc == 0) rc = protokern::SetzeBenutzer(global, benutzer, false);
  // On every client (0): the payroll project and this module's, and the
  // certificate functions of the payroll module (create, provide and print,
  // employment certificates, options). The income-tax project only on the
  // clients of the tax forms: Sabine Berger (1002) and Kaiser & Partner
  // (1003).
  recht(0, protokern::kProjekt, "Lohn", 0);
  recht(0, protokern::kProjekt, "ZMV", 0);
  for (unsigned long nr : {1002ul, 1003ul}) recht(nr, protokern::kProjekt, "EST", 0);
  for (const char* name : {"4003", "4004", "4006", "4007"}) recht(0, "Lohn", name, 0xFFFFFFFFul);
  // The certificate module's right on the clients' messages (the message
  // centre shows and prints them).
  recht(0, "ZMV", "0", 0xFFFFFFFFul);
  // The questionnaire of Sabine Berger (1002) may become an ELSTER order.
  recht(1002, "AllerLei", "Elster", 0);
  if (rc == 0) rc = einheit.Commit();
  if (rc != 0) {
    std::cout << "Benutzerverwaltung: Benutzer " << benutzer << " nicht angelegt (" << rc << ")\n";
    return;
  }
  std::cout << "Benutzer " << benutzer
            << ": Rechte Lohn und ZMV auf allen Mandanten, Steuerrecht EST auf 1002 und 1003, Elster auf 1002\n";
}

// Visits each client in turn and makes it the current one before its project is opened. A client
// without the project is reported and skipped, and the others still run.
void ZeigeFormulare(RQManager& arbeitsplatz) {
  ZMVFunc::Use2012(PtDate().Year());
  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    arbeitsplatz.SetCurrentMandant(m);
    std::cout << "Formularwesen Mandant " << m->GetMandantNr() << "\n";
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(m);
    if (!projekt) {
      std::cout << "  Projekt 20: nicht vorhanden\n";
      continue;
    }
    TRef<ZMVData> daten;
    // The payroll access is requested just to report whether it can be had; the round below does
    // not use it.
    bool mitDaten = projekt->GetZMVData(daten.Out()) == 0;
    std::cout << "  Projekt 20: TZMVProject, Lohndaten " << (mitDaten ? "ja" : "nein") << ", Rechte Lohn "
              << int(projekt->GetProjects().lohn) << " Steuer " << int(projekt->GetProjects().steuer) << "\n";
    long ersteId = 0;
    ZeigeKatalog(projekt->GetXMLDefinition(), ersteId);
    // Without an id from the catalogue the round uses 110121, the form the certificate views work
    // with too.
    FormularRundgang(projekt.Get(), ersteId != 0 ? ersteId : 110121);
  }
  // Messages are shown once after the last client, so those of several clients can appear
  // together.
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();
}

// The numbers follow the order of the templates, but a template whose form cannot be made leaves
// no gap. With three templates and the second failing, the result has two numbers and index 1
// belongs to the third, so callers must not match them by position.
std::vector<uint32_t> DemoFormulareDesMandanten(TMandant* pMandant, const std::vector<DemoVorlage>& vorlagen) {
  std::vector<uint32_t> nummern;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return nummern;
  // The lock covers both the search and the creation. Otherwise two runs started together could
  // both miss a form and each make one.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  // When the lock is not obtained the result is empty, even if the forms are already stored.
  if (SperreMandant(sperre, pMandant->GetMandantNr()) != 0) {
    std::cout << "  " << BelegtText() << "\n";
    return nummern;
  }
  for (const DemoVorlage& v : vorlagen) {
    TRef<TZMVFormular> form = FindeFormular(projekt.Get(), v.nFormularId);
    if (!form) {
      form = LegeDemoFormularAn(projekt.Get(), v.nFormularId, v.fehlzeitArt, v.beginn, v.letzterTag, v.fuelle);
      if (!form) continue;
      std::cout << "  Formular " << v.nFormularId << " für " << v.wer << " angelegt\n";
    }
    // Forms found and forms just made are both listed, so a second run gives the same numbers as
    // long as the stock is unchanged.
    nummern.push_back(static_cast<uint32_t>(form->GetFormularKey()));
  }
  return nummern;
}
