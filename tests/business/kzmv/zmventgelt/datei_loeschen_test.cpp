// Deleting a written transmission file with its messages: one unit for the
// running number, the links, the records, the protocol and the file order.
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvtauftragreader.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "trq/globalnachtrag.h"
#include "trq/protokollhelper.h"

namespace {

using namespace dateitest;

class DateiLoeschenTest : public DateiTest {
 protected:
  // The client's orders with their attributes and links, the counter and
  // the protocol, as text.
  std::string Abbild() {
    std::string out;
    for (const char* sql : {"SELECT oid, status FROM verarb_auftrag ORDER BY oid",
                            "SELECT auftrag, id, quote(wert) FROM verarb_auftrag_attr ORDER BY auftrag, id",
                            "SELECT auftrag, kind FROM verarb_auftrag_kind ORDER BY auftrag, kind"}) {
      PtStatement st(*Mandant()->GetBase(), sql);
      while (st.Step()) out += st.Text(0).Utf8() + "," + st.Text(1).Utf8() + "," + st.Text(2).Utf8() + ";";
    }
    std::vector<AenderungsEintrag> p;
    EXPECT_EQ(ProtokollHelper::LeseEintraege(GetStammkernStDbTools()->GetGlobalbase(), p), 0);
    long offen = 0;
    EXPECT_EQ(GlobalNachtrag::Anzahl(Mandant()->GetBase(), offen), 0);
    return out + "Z" + std::to_string(Zaehler()) + "P" + std::to_string(p.size()) + "N" + std::to_string(offen);
  }
  // Deletes the file as the message centre does: records in the unit, one
  // protocol entry per message.
  int Loesche(TAuftrag* datei, PtString& fehler) {
    TZMVProject::DateiLoeschung wie;
    wie.protokoll = [](TAuftrag& m) {
      return ProtokollHelper::WriteProtokollEntry(m.GetBase(), 2, PtString(), PtString("ZMV: Aufgegebene Meldungen\n"),
                                                  PtString(m.GetAuftragID()), PtString(), PtString(), PtString(),
                                                  -1);
    };
    return Projekt()->LoescheDatei(datei, wie, fehler);
  }
  bool Gibt(TAuftrag* pAuftrag) { return static_cast<bool>(TRef<TAuftrag>(TAuftrag::Load(Mandant(), pAuftrag->GetAuftragID()))); }
  // A written file of a message and of a cancellation of an earlier message.
  void ZweiDateien() {
    SetzeZaehler(0);
    const PtDateTime erstellt(5, 3, 2021, 9, 7, 3), storniert(21, 4, 2021, 8, 0, 0);
    original = Meldung();
    original->SetTermin(erstellt);
    ASSERT_EQ(original->Store(), 0);
    d1 = Datei({original.Get()});
    ASSERT_EQ(Schreibe(d1.Get()), 0);
    m2 = Meldung();
    m2->SetTermin(PtDateTime(6, 3, 2021, 9, 0, 0));
    ASSERT_EQ(m2->Store(), 0);
    storno = Meldung();
    storno->SetTermin(storniert);
    storno->SetAuftrag(1730, "J");
    storno->SetAuftrag(1896, ZMVTAuftragReader::CreateStornoKey(erstellt));
    ASSERT_EQ(storno->Store(), 0);
    original = Gespeichert(original.Get());
    original->SetAuftrag(1895, ZMVTAuftragReader::CreateStornoKey(storniert));
    ASSERT_EQ(original->Store(), 0);
    d2 = Datei({m2.Get(), storno.Get()});
    ASSERT_EQ(Schreibe(d2.Get()), 0);
    ASSERT_EQ(Zaehler(), 3);
  }
  static PtString Attr(TAuftrag* a, int id) {
    PtString s;
    a->GetAuftrag(id, s);
    return s;
  }

  TRef<TAuftrag> original, d1, m2, storno, d2;
};

TEST_F(DateiLoeschenTest, TheLastFileGoesWithItsMessagesAndItsNumberIsGivenAgain) {
  ZweiDateien();
  const std::string sicherungVorher = ::testing::PrintToString(Dateien(m_sicherung / "87654322"));
  PtString fehler;
  // The file of the cancelled message stays while its cancellation exists.
  EXPECT_EQ(Loesche(Gespeichert(d1.Get()).Get(), fehler), -2);
  EXPECT_TRUE(Gibt(d1.Get()));

  EXPECT_EQ(Loesche(Gespeichert(d2.Get()).Get(), fehler), 0) << fehler;
  EXPECT_FALSE(Gibt(d2.Get()));
  EXPECT_FALSE(Gibt(m2.Get()));
  EXPECT_FALSE(Gibt(storno.Get()));
  EXPECT_EQ(Zaehler(), 2);
  // The cancelled message can be cancelled again.
  EXPECT_TRUE(Attr(Gespeichert(original.Get()).Get(), 1895).IsEmpty());
  std::vector<AenderungsEintrag> p;
  ASSERT_EQ(ProtokollHelper::LeseEintraege(GetStammkernStDbTools()->GetGlobalbase(), p), 0);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text3.Utf8(), std::to_string(m2->GetAuftragID()));
  EXPECT_EQ(p[1].text3.Utf8(), std::to_string(storno->GetAuftragID()));

  // Written again: the same running number; the backup of the deleted file
  // is kept and the new one gets a name of its own.
  TRef<TAuftrag> m3 = Meldung();
  TRef<TAuftrag> d3 = Datei({m3.Get()});
  ASSERT_EQ(Schreibe(d3.Get()), 0);
  EXPECT_EQ(Attr(Gespeichert(d3.Get()).Get(), 4620), "2");
  EXPECT_EQ(Zaehler(), 3);
  const std::vector<std::string> sicherung = Dateien(m_sicherung / "87654322");
  EXPECT_EQ(sicherung.size(), 3u) << sicherungVorher << " -> " << ::testing::PrintToString(sicherung);

  // A file that is not the last one counted leaves the counter.
  EXPECT_EQ(Loesche(Gespeichert(d1.Get()).Get(), fehler), 0) << fehler;
  EXPECT_EQ(Zaehler(), 3);
}

// Each step of the unit fails in turn (each begins a unit or a savepoint),
// then the commit: every failure leaves the data as it was and says so.
TEST_F(DateiLoeschenTest, AFailureAtAnyStepLeavesEverythingAsItWas) {
  ZweiDateien();
  const std::string vorher = Abbild();
  int schritte = 0;
  for (int nach = 0;; ++nach) {
    SCOPED_TRACE(nach);
    PtBase::FailNextBeginUnits(1, nach);
    PtString fehler;
    const int rc = Loesche(Gespeichert(d2.Get()).Get(), fehler);
    PtBase::FailNextBeginUnits(0);
    if (rc == 0) break;
    ASSERT_EQ(rc, -1);
    EXPECT_EQ(fehler.Utf8().rfind("Der Dateiauftrag konnte nicht gelöscht werden (", 0), 0u) << fehler;
    ASSERT_EQ(Abbild(), vorher);
    ++schritte;
    ASSERT_LT(nach, 50);
  }
  // The counter, two links, three records, the protocol and the file order
  // each had their turn.
  EXPECT_GE(schritte, 5);
  EXPECT_FALSE(Gibt(d2.Get()));
}

TEST_F(DateiLoeschenTest, AFailedCommitLeavesEverythingAsItWas) {
  ZweiDateien();
  const std::string vorher = Abbild();
  PtBase::FailNextCommits(1);
  PtString fehler;
  EXPECT_EQ(Loesche(Gespeichert(d2.Get()).Get(), fehler), -1);
  PtBase::FailNextCommits(0);
  EXPECT_EQ(fehler.Utf8().rfind("Der Dateiauftrag konnte nicht gelöscht werden (", 0), 0u) << fehler;
  EXPECT_EQ(Abbild(), vorher);
  EXPECT_TRUE(Gibt(d2.Get()));
  EXPECT_EQ(Zaehler(), 3);
}

}  // namespace
