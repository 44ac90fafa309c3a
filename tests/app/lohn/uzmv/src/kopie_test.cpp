/*
 * Checks how stored forms are carried from client 1001 to a newly created client 1009 when an
 * exchange ends. Formular fills the source, Lauf drives one exchange through a handler obtained
 * from the application, and Im reads back what a client then holds. The TExchangeCopy given to
 * Lauf remembers which records have been carried, so passing the same one to two runs shows that
 * nothing arrives twice. A handler outlives Lauf and is given back to the application by the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formspeicher/zmvformular.h"
#include "objdb/ptbase.h"
#include "objdb/pterr.h"
#include "src/tzmvexchange.h"
#include "src/zmvapp.h"
#include "stammkern/notiz.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

class Mandantenkopie : public ::testing::Test {
 protected:
  Mandantenkopie() : ziel(u.Demo().Arbeitsplatz().CreateMandant(1009, PtString("Ziel GmbH"), "m1009.db")) {}

  // A stored form of the source client with one value in its note.
  int64_t Formular(uint32_t typ, const char* wert) {
    PtBase* base = u.Mandant()->GetBase();
    ZmvFormular satz(base);
    satz.m_TopfID = static_cast<uint32_t>(u.Mandant()->GetMandantID());
    satz.m_Type = typ;
    satz.m_ArbeitnehmerID = 110121;
    satz.m_Name = PtString("Schmidt");
    Notiz notiz(base);
    notiz.SetParam(1000, PtString(wert));
    EXPECT_EQ(satz.m_Notiz.SetReference(&notiz, 0), 0);
    EXPECT_EQ(notiz.Store(), 0);
    EXPECT_EQ(satz.Store(), 0);
    // The object id lets a caller find this very record among the source's forms again, as the
    // first test does to mark it as copied.
    return satz.GetOid();
  }
  std::vector<std::shared_ptr<ZmvFormular>> Im(TMandant* m) {
    ZmvFormularIndirectLSet liste;
    EXPECT_EQ(ZmvFormularAllSet(m->GetBase()).Query(ZmvFormularQuery(), liste), 0);
    return liste.Records();
  }
  // Begins, prepares and ends the exchange in that order and returns the answer of EndExchange.
  // The handler is left alive for the caller, who gives it back with DeleteExchangeHandler; it is
  // null if the object is no TZMVExchange.
  int Lauf(TExchangeCopy* copy, TZMVExchange*& handler) {
    TExchangeHandler* h = nullptr;
    EXPECT_EQ(u.App()->CreateExchangeHandler(h), 0);
    handler = dynamic_cast<TZMVExchange*>(h);
    Mandant quelle(1001), zielSatz(1009);
    h->BeginExchange(u.Mandant()->GetBase(), &quelle, 0, ziel->GetBase(), &zielSatz, 0);
    h->Prepare(copy);
    return h->EndExchange();
  }

  // Members are initialised in the order of their declaration and ziel is created through u, so u
  // has to stay first.
  testsupport::UzmvUmgebung u;
  TMandant* ziel;
};

TEST_F(Mandantenkopie, StoredFormsAreCopiedReKeyedAndOnlyOnce) {
  ASSERT_NE(ziel, nullptr);
  const int64_t kopiert = Formular(0, "schon kopiert");
  Formular(5, "Krankengeld");
  TExchangeCopy copy;
  // The generic copy has the first record already.
  {
    ZmvFormularIndirectLSet liste;
    ASSERT_EQ(ZmvFormularAllSet(u.Mandant()->GetBase()).Query(ZmvFormularQuery(), liste), 0);
    for (const auto& s : liste.Records())
      if (s->GetOid() == kopiert) copy.Merke(*s, 4711);
  }
  TZMVExchange* handler = nullptr;
  EXPECT_EQ(Lauf(&copy, handler), 0);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetZielTopfId(), ziel->GetMandantID());

  const auto kopien = Im(ziel);
  // Two forms are stored and one is marked as copied, so just the one with "Krankengeld" arrives.
  ASSERT_EQ(kopien.size(), 1u);
  EXPECT_EQ(kopien[0]->m_Type, 0u);  // whatever the source's type was
  EXPECT_EQ(kopien[0]->m_TopfID, ziel->GetMandantID());
  EXPECT_EQ(kopien[0]->m_ArbeitnehmerID, 110121u);
  EXPECT_EQ(kopien[0]->m_Name.Utf8(), "Schmidt");
  std::unique_ptr<Notiz> notiz;
  ASSERT_EQ(kopien[0]->m_Notiz.Get(ziel->GetBase(), notiz), 0);
  PtString wert;
  ASSERT_EQ(notiz->GetParam(1000, wert), 0);
  EXPECT_EQ(wert.Utf8(), "Krankengeld");
  EXPECT_EQ(Im(u.Mandant()).size(), 2u);  // the source keeps its forms

  // A second exchange with the same copy description copies nothing again.
  TExchangeHandler* zweiter = handler;
  // The call needs a reference to a base pointer and sets that pointer to null; handler itself
  // keeps its old value and must not be used from here on.
  EXPECT_EQ(u.App()->DeleteExchangeHandler(zweiter), 0);
  EXPECT_EQ(zweiter, nullptr);
  TZMVExchange* noch = nullptr;
  EXPECT_EQ(Lauf(&copy, noch), 0);
  EXPECT_EQ(Im(ziel).size(), 1u);
  TExchangeHandler* h = noch;
  u.App()->DeleteExchangeHandler(h);
  TExchangeHandler* leer = nullptr;
  EXPECT_EQ(u.App()->DeleteExchangeHandler(leer), 0);
}

TEST_F(Mandantenkopie, AFailedCarryIsOneLineAndTheBaseAnswerStays) {
  ASSERT_NE(ziel, nullptr);
  Formular(0, "eins");
  Formular(5, "zwei");
  struct Fall {
    const char* was;
    std::function<void()> stoere;
    std::string fehler;
  };
  const std::vector<Fall> faelle = {
      {"the unit is refused", [] { PtBase::FailNextBeginUnits(1); },
       "(Fehler " + std::to_string(PtErrCode::UnitRefused) + ": " + PErr(PtErrCode::UnitRefused).Text() + ")."},
      {"the disk refuses the commit", [] { PtBase::FailNextCommits(1, PtErrCode::DiskFull); },
       "(Fehler " + std::to_string(PtErrCode::DiskFull) + ": " + PErr(PtErrCode::DiskFull).Text() + ")."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Drops the messages gathered so far, so that the comparison below sees the lines of this run
    // alone.
    u.Meldungen();
    TExchangeCopy copy;
    TZMVExchange* handler = nullptr;
    // Armed right before the run, so that the single failure meets the exchange and not the
    // storing of the test's own forms.
    f.stoere();
    EXPECT_EQ(Lauf(&copy, handler), 0);  // the base's answer
    PtBase::FailNextBeginUnits(0);
    PtBase::FailNextCommits(0);
    EXPECT_TRUE(Im(ziel).empty());
    // The copy description starts empty, so both forms are due and the line counts 2: one line for
    // the whole carry, not one for each form.
    EXPECT_EQ(u.Meldungen(), std::vector<std::string>{"F: Mandant 1001: 2 gespeicherte Formulare wurden nicht in den "
                                                      "Zielmandanten übernommen " +
                                                      f.fehler});
    TExchangeHandler* h = handler;
    EXPECT_EQ(u.App()->DeleteExchangeHandler(h), 0);
  }
}

}  // namespace
