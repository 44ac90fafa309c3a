#pragma once
// Shared fixture of the earnings-survey tests: the certificate fixture's
// workstation with the demo survey of client 1001 (second quarter of 2021)
// at hand: the eSTATISTIK.core settings, the client's survey master data and
// a stored survey form (form 4607), each changeable item by item.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvmandantendaten.h"
#include "demoverdiensterhebung.h"
#include "objdb/clock.h"
#include "stammkern/stammkern.h"
#include "support/entgelttest.h"
#include "trq/rqxml.h"
#include "trq/tdatabaseproperty.h"
#include "vakit/display.h"
#include "zmvestat/estatxml_4607.h"
#include "zmvestat/zmvestatistic.h"

namespace estattest {

using Eintraege = std::vector<std::pair<unsigned, std::string>>;

class EStatTest : public entgelttest::EntgeltTest {
 protected:
  EStatTest() {
    ZMVFunc::Use2012(2021);
    EXPECT_EQ(host::SchreibeDemoEStatEinstellungen(GetStammkernStDbTools()->GetGlobalbase()), 0);
  }

  // Sets (or, with an empty text, clears) one key of the settings.
  static void Einstellung(const char* sSchluessel, const char* sWert) {
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    EXPECT_EQ(set->SetText(sSchluessel, sWert), 0);
  }

  // The client's master-data form with the demo survey master data, the
  // changes applied after.
  void Stammdaten(const Eintraege& aenderungen = {}) {
    TRef<TZMVFormularSet> set;
    PtString alle;
    m_pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle);
    TRef<TZMVFormular> stamm;
    ASSERT_EQ(set->GetMandantDatenFormular(stamm.Out(), false), 0);
    ASSERT_EQ(stamm->BeginUpdate(), 0);
    for (const auto& e : host::DemoVerdiensterhebungStammdaten())
      ASSERT_EQ(stamm->SetID(e.nItem, PtString(e.sWert)), 0);
    for (const auto& [nItem, sWert] : aenderungen) ASSERT_EQ(stamm->SetID(nItem, PtString(sWert)), 0);
    ASSERT_EQ(stamm->CommitUpdate(0), 0);
  }

  // The client master data as the order maker reads them.
  std::unique_ptr<ZMVMandantenDaten> MandantenDaten() {
    ZMVEStatistic stat(m_pProjekt.Get(), TMonatJahr(4, 2021));
    return stat.GetMandantenDaten(1001);
  }

  // A stored survey form of the client with the demo items, the changes
  // applied after, and a period.
  TRef<TZMVFormular> Erhebung(const Eintraege& aenderungen = {}, PtDate von = host::DemoVerdiensterhebungVon(),
                              PtDate bis = host::DemoVerdiensterhebungBis(), unsigned long nMandant = 1001) {
    TRef<TZMVFormular> f = Formular(4607, nMandant);
    EXPECT_EQ(f->BeginUpdate(), 0);
    EXPECT_EQ(f->SetPeriode(von, bis), 0);
    for (const auto& e : host::DemoVerdiensterhebungEintraege()) EXPECT_EQ(f->SetID(e.nItem, PtString(e.sWert)), 0);
    for (const auto& [nItem, sWert] : aenderungen) EXPECT_EQ(f->SetID(nItem, PtString(sWert)), 0);
    EXPECT_EQ(f->CommitUpdate(0), 0);
    return f;
  }

  // Runs the order maker on a form: the order (null when none was
  // created), its answer and the form's status.
  struct Lauf {
    TRef<TAuftrag> auftrag;
    int rc = 0;
    ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  };
  Lauf ErstelleAuftrag(TZMVFormular* pFormular) {
    Lauf lauf;
    ZMVEStatistic stat(m_pProjekt.Get(), TMonatJahr(4, 2021));
    lauf.rc = stat.CreateAuftrag(pFormular, m_pMandant, lauf.auftrag.Out(), lauf.status);
    return lauf;
  }

  // The stored survey orders of the client.
  int AnzahlAuftraege() {
    VerarbAuftragQuery q;
    q.SetFormular(2030);
    std::vector<int64_t> ids;
    EXPECT_EQ(q.Run(m_pMandant->GetBase(), ids), 0);
    return static_cast<int>(ids.size());
  }

  // The document of a stored order as the sending code writes it: one line
  // of ISO-8859-1 text ending with a zero byte.
  static PtBlob Dokument(TAuftrag* pAuftrag) {
    EStatXML_4607 dok(nullptr, pAuftrag, nullptr);
    TRef<RQXMLTree> tree(new RQXMLTree());
    EXPECT_EQ(dok.GenerateXMLStream(tree.Get()), 0);
    PtBlob blob;
    EXPECT_EQ(tree->WriteToBlob(blob, false), 0);
    EStatXMLFormular::StripSteuerzeichen(blob);
    return blob;
  }

  // The demo survey's order and document, written on 15.07.2021 at 09:30:05.
  PtBlob DemoDokument() {
    objdb::ScopedClock uhr(2021, 7, 15, 9, 30, 5);
    Stammdaten();
    TRef<TZMVFormular> f = Erhebung();
    Lauf lauf = ErstelleAuftrag(f.Get());
    EXPECT_EQ(lauf.status, ZMVFunc::eErstellt) << ::testing::PrintToString(Meldungen());
    return Dokument(lauf.auftrag.Get());
  }

  vakit::CapturingDisplay m_display;

  static std::string Text(const PtBlob& blob) {
    std::string s = blob.Data();
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
  }
};

}  // namespace estattest
