#pragma once
#include <utility>
#include <vector>
// Message orders of a stored form, stored as the message runs leave them:
// named after the form's name and key, linked to the form through 1001 to
// 1004, with status, cancellation flag 1730, cancellation key 1025, order
// date and year of the message's month and a processing date-time.
#include <gtest/gtest.h>

#include "bbase/zmvtauftragreader.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "demoarbeitsbescheinigung.h"
#include "demoformular.h"
#include "objdb/ptdate.h"
#include "trq/tauftrag.h"
#include "trq/tmonatjahr.h"
#include "trq/tmandant.h"

namespace testsupport {

struct MeldeAuftrag {
  int nStatus = 1;
  const char* s1730 = "N";
  // Creation time: the cancellation key 1025 and the processing date-time.
  PtDateTime erstellt = PtDateTime(5, 3, 2021, 9, 7, 3);
  TMonatJahr monat = TMonatJahr(3, 2021);
  int nForm = 2060;
};

// The order name of a stored form's message orders.
inline PtString AuftragsName(TZMVFormular* pFormular) {
  PtString sName;
  pFormular->GetGespeicherterFormularName(sName);
  return sName + "|" + PtString(pFormular->GetFormularKey());
}

inline TRef<TAuftrag> SpeichereMeldung(TProject* pProjekt, TZMVFormular* pFormular, const MeldeAuftrag& m) {
  TRef<TAuftrag> a(new TAuftrag(pProjekt, static_cast<unsigned short>(m.nForm)));
  a->SetAuftragsname(AuftragsName(pFormular));
  a->SetAuftrag(1001, PtString(pFormular->GetFormularType()));
  a->SetAuftrag(1002, PtString(pFormular->GetFormularTopfID()));
  a->SetAuftrag(1003, PtString(pFormular->GetFormularID()));
  a->SetAuftrag(1004, PtString(pFormular->GetFormularKey()));
  a->SetAuftrag(1070, "1");
  a->SetAuftrag(1080, "Schmidt, Anna");
  a->SetAuftrag(1092, "2");
  a->SetAuftrag(1095, "1");
  a->SetAuftrag(1730, m.s1730);
  a->SetAuftrag(1025, ZMVTAuftragReader::CreateStornoKey(m.erstellt));
  a->SetTermin(m.erstellt);
  a->SetAuftragJahr(m.monat.GetJahr());
  a->SetAuftragDatum(PtDateTime(m.monat.FirstDay(), PtTime::Null()));
  a->SetStatus(m.nStatus);
  EXPECT_EQ(a->Store(), 0);
  return a;
}

// Writes what the form window saves for the demo sick-pay certificate of
// Anna Schmidt into a stored form that is in its update: absence, period,
// names and items.
inline void FuelleDemoKrankengeld(TZMVFormular* pFormular) {
  PtDate lohnBeginn = PtDate::Null();
  EXPECT_EQ(pFormular->SetFehlzeitDaten("Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate::Null(),
                                        PtDate::Null(), PtString(), false, lohnBeginn),
            0);
  PtDate von = host::DemoKrankengeldVon(), bis = host::DemoKrankengeldBis();
  EXPECT_EQ(pFormular->SetPeriode(von, bis), 0);
  PtString sName("Schmidt"), sVorname("Anna");
  EXPECT_EQ(pFormular->SetName(sName), 0);
  EXPECT_EQ(pFormular->SetVorname(sVorname), 0);
  for (const auto& e : host::DemoKrankengeldEintraege()) EXPECT_EQ(pFormular->SetID(e.nItem, PtString(e.sWert)), 0);
}

// A new stored sick-pay certificate (form 110121) of Anna Schmidt with what
// the form window saves for it, committed and unlocked.
// The new form is one unit, as the form window saves a new form.
inline TRef<TZMVFormular> NeuesDemoKrankengeld(TZMVProject* pProjekt) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(pProjekt->GetManager()));
  PtStoreUnit einheit(pProjekt->GetMandant()->GetBase());
  EXPECT_EQ(einheit.Begun(), 0);
  TRef<TZMVFormular> f;
  EXPECT_EQ(set->CreateFormular(f.Out(), 110121, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021),
                                PtDate(14, 4, 2021)),
            0);
  EXPECT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetANNr(0, 1), 0);
  FuelleDemoKrankengeld(f.Get());
  EXPECT_EQ(f->CommitUpdate(0), 0);
  EXPECT_EQ(einheit.Commit(), 0);
  return f;
}

// A new stored employment certificate of a demo former employee (catalogue
// form id of 2021) with what the form window saves for it, committed and
// unlocked.
inline TRef<TZMVFormular> NeueDemoArbeitsbescheinigung(TZMVProject* pProjekt,
                                                       const host::DemoArbeitsbescheinigung& demo) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(pProjekt->GetManager()));
  TZMVFormular* pNeu = nullptr;
  EXPECT_EQ(set->CreateFormular(pNeu, demo.nFormTyp * 100 + 21, "", PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null()),
            0);
  TRef<TZMVFormular> f(pNeu);
  if (!f) return f;
  EXPECT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetANNr(0, demo.nAN), 0);
  EXPECT_EQ(f->SetANLfdNr(demo.nLfdNr, 0), 0);
  PtString sName(demo.sName), sVorname(demo.sVorname);
  EXPECT_EQ(f->SetName(sName), 0);
  EXPECT_EQ(f->SetVorname(sVorname), 0);
  PtDate von = demo.von, bis = demo.bis;
  EXPECT_EQ(f->SetPeriode(von, bis), 0);
  for (const auto& [nItem, sWert] : demo.eintraege) EXPECT_EQ(f->SetID(nItem, PtString(sWert)), 0);
  // The rest comes from the payroll when the window refreshes a
  // certificate: the newest pay month, the contribution and person group,
  // the activity, the tax class, the weekly hours and the last pay run (as
  // a user could have typed them).
  using Eintraege = std::vector<std::pair<unsigned, const char*>>;
  const Eintraege rest =
      demo.nFormTyp == 2121   ? Eintraege{{3351, "01.02.2021"}, {3352, "28.02.2021"}, {3353, "W"}, {3354, "3.250,00"},
                                          {6250, "1111"},       {6253, "Schlosser"},  {6005, "1"}, {6300, "40"},
                                          {2910, "02.2021"}}
      : demo.nFormTyp == 2222 ? Eintraege{{6250, "1111"},       {6253, "Bürokauffrau"}, {6300, "38,5"},
                                          {3351, "01.03.2021"}, {3352, "31.03.2021"}}
                              : Eintraege{{6250, "1111"},       {6253, "Lagerhelfer"}, {3351, "01.03.2021"},
                                          {3352, "31.03.2021"}, {3353, "450,00"},      {3359, "10"}};
  for (const auto& [nItem, sWert] : rest) EXPECT_EQ(f->SetID(nItem, PtString(sWert)), 0);
  EXPECT_EQ(f->CommitUpdate(0), 0);
  return f;
}

}  // namespace testsupport
