// The project's operations for the host's message centre, called as the
// host calls them: file orders of messages, writing them, and deleting
// messages and file orders with and without the host's context.
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "messagegateway/messagegateway.h"
#include "bbase/zmvtauftragreader.h"
#include "hostdienst/meldezentrale.h"
#include "support/zmvumgebung.h"
#include "trq/globalnachtrag.h"
#include "trq/protokollhelper.h"
#include "trq/tbasecontext.h"
#include "support/treffer.h"

namespace {

using namespace dateitest;

// Puts the host's message centre on top of the file fixture's client, so the tests can mix calls
// through the centre with direct calls to the project and compare both with what the database
// holds.
class ProjektDateiTest : public DateiTest {
 protected:
  // Reads the object as it is in memory; wrap the argument in Gespeichert to check the stored
  // state. The return code is dropped, so an attribute that could not be read and one that is
  // empty both come back as "".
  static PtString A(TAuftrag* a, int id) {
    PtString s;
    a->GetAuftrag(id, s);
    return s;
  }
  // Stores a setting for the client. The TRef takes over the reference that GetZMVData hands out,
  // so no Forget is needed here.
  void Einstellung(const char* name, const char* wert) {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant v{PtString(wert)};
    EXPECT_EQ(data->SetWert(ZMVData::eMANDANT, 0, name, PtDate::Null(), PtDate::Null(), v, 1), 0);
  }
  // An employment-certificate message order (form 2080) of the demo
  // client.
  TRef<TAuftrag> Arbeitsbescheinigung() {
    TRef<TAuftrag> m(new TAuftrag(Projekt(), 2080));
    m->SetAuftragsname("Arbeitsbescheinigung|2");
    m->SetAuftragJahr(2021);
    m->SetAuftragDatum(PtDateTime(1, 3, 2021));
    m->SetStatus(1);
    m->SetAuftrag(1092, "5");
    m->SetAuftrag(1095, "2121");
    m->SetAuftrag(1065, "99999999");
    m->SetAuftrag(1067, "Agentur Nord");
    EXPECT_EQ(m->Store(), 0);
    return m;
  }
  // Goes back to the database, because the object in memory outlives the deletion of its record
  // and says nothing about it.
  bool Existiert(TAuftrag* a) { return static_cast<bool>(Gespeichert(a)); }

  // Initialised from Mandant(), so the base fixture must already have the client open when this
  // member is constructed.
  host::MeldeZentrale m_zentrale{Mandant()};
};

TEST_F(ProjektDateiTest, TheMessageCentreMakesFileOrdersAndHasThemWritten) {
  host::DemoMeldung andere;
  andere.sEmpfaenger = "11111111";
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung(andere);
  TRef<TAuftrag> m3 = Meldung();
  ASSERT_TRUE(m_zentrale.IsBereit());
  ASSERT_EQ(m_zentrale.OffeneMeldungen().size(), 3u);

  // The messages are grouped by receiver: m1 and m3 share the default one and go into the first
  // order (2), m2 with 11111111 gets an order of its own (1). Once in an order, a message no
  // longer counts as open.
  auto dateien = m_zentrale.DateienErstellen();
  ASSERT_EQ(dateien.size(), 2u);
  EXPECT_EQ(Gespeichert(dateien[0].Get())->GetNumAuftraege(), 2);
  EXPECT_EQ(Gespeichert(dateien[1].Get())->GetNumAuftraege(), 1);
  EXPECT_TRUE(m_zentrale.OffeneMeldungen().empty());
  // The project finds the file order that holds a message.
  TRef<TAuftrag> datei;
  // m3 is the second message of its receiver, so the right answer is the first order and not the
  // one made last.
  EXPECT_EQ(Projekt()->GetDatei(m3.Get(), datei.Out()), 0);
  ASSERT_TRUE(datei);
  EXPECT_EQ(datei->GetAuftragID(), dateien[0]->GetAuftragID());

  for (auto& d : dateien) host::SetzeDemoDateiwerte(d.Get());
  EXPECT_EQ(m_zentrale.Senden(dateien, false), 0);
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EEEL0001", "EEEL0002"}));
  // Writing moves the two kinds of order to different statuses: the messages to 128, the file
  // order that holds them to 16.
  for (TAuftrag* m : {m1.Get(), m2.Get(), m3.Get()}) EXPECT_EQ(Status(m), 128);
  EXPECT_EQ(Status(dateien[1].Get()), 16);
}

// CreateDatei stores the file order more than once. When the last store fails, the caller must see
// -2, a null out-pointer and a message, and no half-made order may remain in the database.
TEST_F(ProjektDateiTest, AFileOrderWhoseHeaderCannotBeStoredIsTakenBack) {
  TRef<TAuftrag> meldung = Meldung();
  // The header's attributes are written only by the last store of the file
  // order; make exactly that one fail on this workstation.
  ASSERT_EQ(Mandant()->GetBase()->Exec("CREATE TEMP TRIGGER kopf_fehlt BEFORE INSERT ON verarb_auftrag_attr "
                                       "WHEN NEW.id = 4540 BEGIN SELECT RAISE(ABORT, 'kein Platz'); END"),
            0);
  vakit::CapturingDisplay anzeige;
  // Emptied first, so that the last line read below can only come from this call.
  GetMessageQueue().Clear();
  TAuftrag* pDatei = nullptr;
  EXPECT_EQ(Projekt()->CreateDatei(meldung.Get(), pDatei, false), -2);
  EXPECT_EQ(pDatei, nullptr);
  ASSERT_FALSE(GetMessageQueue().GetLines().empty());
  // Compares the first 50 characters, which is exactly the length of the expected text up to
  // "(PE"; what follows in the line is left open.
  EXPECT_EQ(GetMessageQueue().GetLines().back().text.Left(50),
            PtString("Der Dateiauftrag kann nicht gespeichert werden (PE"));
  GetMessageQueue().Clear();
  // Searches by the form number of the file orders, since with a null out-pointer there is no id
  // to look for.
  VerarbAuftragQuery dateien;
  dateien.SetFormular(2070);
  EXPECT_TRUE(testsupport::Treffer(dateien, Mandant()->GetBase()).empty());
  EXPECT_EQ(Mandant()->GetBase()->Exec("DROP TRIGGER kopf_fehlt"), 0);
}

TEST_F(ProjektDateiTest, TheFileOrderOfAMessageIsLookedForInItsMonthAndForm) {
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  TAuftrag* pDatei = nullptr;
  // What the out-pointer held is released, found or not.
  TRef<TAuftrag> alt(Gespeichert(d.Get()).Release());
  // alt keeps one reference and pDatei stands for a second one. GetDatei gives up the one behind
  // pDatei before it writes its result, so the count goes from 2 back to 1.
  alt->Remember();
  pDatei = alt.Get();
  EXPECT_EQ(Projekt()->GetDatei(m.Get(), pDatei), 0);
  EXPECT_EQ(alt->GetRefCount(), 1);
  // Takes over the reference GetDatei handed out, without adding one.
  TRef<TAuftrag> gefunden(pDatei);
  ASSERT_TRUE(gefunden);
  EXPECT_EQ(gefunden->GetAuftragID(), d->GetAuftragID());

  // The same message a month later is not in it.
  m->SetAuftragDatum(PtDateTime(1, 4, 2021));
  // pDatei still points to the order that gefunden holds, so this call gives up that very
  // reference before it sets the pointer to null.
  EXPECT_EQ(Projekt()->GetDatei(m.Get(), pDatei), 0);
  EXPECT_EQ(pDatei, nullptr);
  // The reference was already given up through pDatei; without this Release the destructor of
  // gefunden would give it up a second time.
  gefunden.Release();
}

// A message of form 2080 gets a file order of form 2085. Its header is put together from the
// client's settings, the message and fixed values; the data service flag and attribute 1620 then
// change the receiver and how much of the header is filled.
TEST_F(ProjektDateiTest, EmploymentCertificateFileHeader) {
  Einstellung("PRODID", "P123456");
  Einstellung("MODID", "M1234567");
  Einstellung("DEUEVDfuAbgName1", "Muster Metallbau");
  Einstellung("DEUEVDfuAbgName2", "GmbH");
  Einstellung("DEUEVDfuAbgBranche", "Stahlbau");
  TRef<TAuftrag> m = Arbeitsbescheinigung();
  TAuftrag* pDatei = nullptr;
  ASSERT_EQ(Projekt()->CreateDatei(m.Get(), pDatei, false), 0);
  TRef<TAuftrag> d = Gespeichert(pDatei);
  // CreateDatei hands out a counted reference. It is given up once the stored copy is loaded, and
  // the checks then run on that copy.
  pDatei->Forget();
  EXPECT_EQ(d->GetFormular(), 2085);
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber;
  d->GetAuftrag(datum, name, geber);
  // The name of a file order carries its receiver and geber its sender. The message's own 99999999
  // in 1065 is not used yet, because 1620 is not set.
  EXPECT_EQ(name, "76665732");
  EXPECT_EQ(geber, "87654322");
  // The receiver comes back in 1190, 1270 and 4540, the sender among others in 1180, 1260, 1320
  // and 4530. 1220 joins the two name settings with a blank, while 1350 and 1360 keep them apart.
  // Trailing blanks are part of the value: "ALG  " must have five characters.
  const std::pair<int, const char*> kopf[] = {
      {1160, "VOSZ"},     {1170, "AGTBA"},    {1180, "87654322"},         {1200, "00000000"},
      {1210, "1"},        {1220, "Muster Metallbau GmbH"}, {1230, "01"},  {1190, "76665732"},
      {1270, "76665732"}, {4540, "76665732"}, {4610, "Agentur für Arbeit"}, {1240, "DSKO"},
      {1250, "ALG  "},    {1260, "87654322"}, {1280, "02"},               {1290, "00000000"},
      {1300, "0"},        {1310, "0"},        {1320, "87654322"},         {1330, "P123456"},
      {1340, "M1234567"}, {1350, "Muster Metallbau"}, {1360, "GmbH"},     {1370, "Stahlbau"},
      {1410, "         "}, {1490, "   "},     {4510, "NCSZ"},             {4520, "AGTBA"},
      {4530, "87654322"}, {4550, "00000000"}, {4560, "1"},                {4570, "0"},
      {4580, "01"}};
  for (const auto& [id, wert] : kopf) EXPECT_EQ(A(d.Get(), id), wert) << id;
  // CreateDatei also writes to the message: the joined company name is in its stored record,
  // although the test does not store the message again.
  EXPECT_EQ(A(Gespeichert(m.Get()).Get(), 1050), "Muster Metallbau GmbH");

  // Through the data service only the receiver's name.
  ASSERT_EQ(Projekt()->CreateDatei(m.Get(), pDatei, true), 0);
  TRef<TAuftrag> dienst = Gespeichert(pDatei);
  pDatei->Forget();
  // The flag changes the receiver's name and leaves the other header attributes checked here
  // empty.
  EXPECT_EQ(A(dienst.Get(), 4610), "Korvane Datenservice");
  EXPECT_EQ(A(dienst.Get(), 1160), "");
  EXPECT_EQ(A(dienst.Get(), 4540), "");

  // A health insurer's number sends the file to the receiving office of the
  // message, the data service's name replaced as well.
  m->SetAuftrag(1620, "109519005");
  // 1620 was set only on the object in memory, so CreateDatei works from the object it is given
  // and not from the stored message. The receiver's number now comes from 1065 and its name from
  // 1067.
  ASSERT_EQ(Projekt()->CreateDatei(m.Get(), pDatei, true), 0);
  TRef<TAuftrag> kasse = Gespeichert(pDatei);
  pDatei->Forget();
  kasse->GetAuftrag(datum, name, geber);
  EXPECT_EQ(name, "99999999");
  EXPECT_EQ(geber, "87654322");
  for (int id : {1190, 1270, 4540}) EXPECT_EQ(A(kasse.Get(), id), "99999999") << id;
  EXPECT_EQ(A(kasse.Get(), 4610), "Agentur Nord");
}

// The answers tell the causes apart: -1 when the run as a whole cannot write, -2 when a single
// order fails. The second flag asks for silence, which moves the message from the display to the
// queue but does not change the answer.
TEST_F(ProjektDateiTest, WritingThroughTheProject) {
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  // Without a target folder the write fails, on either route.
  Profil("DFUE", "JobIn", "");
  EXPECT_EQ(Projekt()->MeldungenStarten({d.Get()}, false, true, false), -1);
  EXPECT_TRUE(m_env.m_display.m_shown.empty());
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Es wurde kein Verzeichnis zum Schreiben der Meldedateien angeben!"});
  // The same failure without silence: the answer is -1 again, but now one message is shown.
  EXPECT_EQ(Projekt()->MeldungenStarten({d.Get()}, false, false, false), -1);
  EXPECT_EQ(m_env.m_display.m_shown.size(), 1u);
  messagegateway::SetzeFehler(messagegateway::Fehler::Gateway, "abgelehnt");
  // The first flag selects the gateway, which is set to refuse. The same order is handed in twice,
  // and the answer is still a single -1.
  EXPECT_EQ(Projekt()->MeldungenStarten({d.Get(), d.Get()}, true, true, false), -1);
  // The injected error would otherwise stay in force for the writes below.
  messagegateway::Zuruecksetzen();
  m_env.Meldungen();

  // A file order without sender and receiver fails; the good one after it
  // is written all the same, and the answer is the failure.
  Profil("DFUE", "JobIn", m_ziel.string());
  // Stored with nothing but its form number, so the order exists in the database but lacks what
  // the writing needs.
  TRef<TAuftrag> kaputt(new TAuftrag(Projekt(), 2070));
  ASSERT_EQ(kaputt->Store(), 0);
  // The faulty order comes first on purpose: a run that stopped at the first failure would leave d
  // unwritten, and one that kept only the last result would answer 0.
  EXPECT_EQ(Projekt()->MeldungenStarten({kaputt.Get(), d.Get()}, false, true, false), -2);
  EXPECT_EQ(Status(d.Get()), 16);
  // The failed order used up no file number; the good one is still written as 0001.
  EXPECT_EQ(Dateien(m_ziel), std::vector<std::string>{"EEEL0001"});
  m_env.Meldungen();
  // An order that already has status 16 can be written again without an error.
  EXPECT_EQ(Projekt()->MeldungenStarten({d.Get()}, false, false, false), 0);
}

// The findings of the core check that kept a message out of its file are
// shown after the writing, unless the message centre asked for silence.
TEST_F(ProjektDateiTest, FindingsOfTheCoreCheckAreShownAfterWriting) {
  // The bridge passes Windows-1252 bytes.
  NetPruefer([](const std::vector<std::string>&) { return std::string("2$$9.1$$0001Name unzul\xE4ssig"); });
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> still = Datei({m.Get()});
  // A finding is not a failure of the run: the answer is 0 although the message was kept out. In
  // silence the finding stays in the queue for the caller to read.
  EXPECT_EQ(Projekt()->MeldungenStarten({still.Get()}, false, true, false), 0);
  EXPECT_TRUE(m_env.m_display.m_shown.empty());
  EXPECT_FALSE(GetMessageQueue().IsEmpty());
  GetMessageQueue().Clear();

  // The message was kept out of the first order's file and can go into a new order straight away.
  TRef<TAuftrag> angezeigt = Datei({m.Get()});
  EXPECT_EQ(Projekt()->MeldungenStarten({angezeigt.Get()}, false, false, false), 0);
  ASSERT_EQ(m_env.m_display.m_shown.size(), 1u);
  const std::vector<std::string> zeilen = m_env.m_display.Lines();
  ASSERT_FALSE(zeilen.empty());
  // The checker's byte E4 arrives as ä, and the digits 0001 in front of the text are not shown.
  EXPECT_EQ(zeilen.back(), "F: Name unzulässig");
  // With its only message kept out, the order produces no file, and the message keeps status 1 so
  // that it can be sent later.
  EXPECT_TRUE(Dateien(m_ziel).empty());
  EXPECT_EQ(Status(m.Get()), 1);

  // A file written without a finding shows nothing.
  dotnet::Zuruecksetzen();
  m_env.m_display.m_shown.clear();
  TRef<TAuftrag> gut = Datei({m.Get()});
  EXPECT_EQ(Projekt()->MeldungenStarten({gut.Get()}, false, false, false), 0);
  EXPECT_TRUE(m_env.m_display.m_shown.empty());
  // The number is still 0001, so the two runs that wrote nothing did not use one up.
  EXPECT_EQ(Dateien(m_ziel), std::vector<std::string>{"EEEL0001"});
}

// --- deleting -------------------------------------------------------------------

class LoeschenTest : public ProjektDateiTest {
 protected:
  // The message refers to an archived earlier message.
  void Archiviert(TAuftrag* pMeldung) {
    // Links two messages in both directions: 1017 of the new one holds the global reference of the
    // old one, and a value in 1018 marks the old one as referred to. The old one also gets status
    // 128 and an archive entry, so that it can be found by its reference.
    m_alt.Reset(Meldung().Release());
    m_alt->SetGlobalRef("{ALT}");
    m_alt->SetAuftrag(1018, "verwiesen");
    m_alt->SetStatus(128);
    EXPECT_EQ(m_alt->Store(), 0);
    Eintrag("{ALT}", m_alt.Get());
    pMeldung->SetAuftrag(1017, "{ALT}");
    EXPECT_EQ(pMeldung->Store(), 0);
  }
  // Writes the archive entry that leads from a global reference to the client number and the
  // record. The order must be stored before, as the entry points to its record. The ASSERT ends
  // only this helper, not the test that calls it.
  void Eintrag(const char* ref, TAuftrag* pAuftrag) {
    Auslagerung e(Global());
    e.m_sGlobalRef = ref;
    e.SetReferenz(Mandant()->GetMandantNr(), *pAuftrag->GetRecord());
    ASSERT_EQ(e.Store(), 0);
  }
  // Archive and protocol entries live in this database and not in the client's, which is why a
  // deletion has two commits to get through.
  PtBase* Global() { return m_env.Demo().Arbeitsplatz().GetGlobalBase(); }
  bool HatEintrag(const char* ref) { return static_cast<bool>(Auslagerung::FindByGlobalRef(Global(), ref)); }

  // Set by Archiviert; null in tests that do not call it.
  TRef<TAuftrag> m_alt;
};

TEST_F(LoeschenTest, AMessageWithoutContextOnlyLeavesItsFileOrder) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  m2->SetGlobalRef("{M2}");
  EXPECT_EQ(m2->Store(), 0);
  Eintrag("{M2}", m2.Get());
  Archiviert(m2.Get());
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});

  // Without the context the message is merely taken out of its order, whose count falls from 2 to
  // 1. The record, its archive entry and the mark on the older message must all survive.
  EXPECT_EQ(m_zentrale.LoescheMeldung(m2.Get(), false), 0);
  EXPECT_EQ(Gespeichert(d.Get())->GetNumAuftraege(), 1);
  EXPECT_TRUE(Existiert(m2.Get()));
  EXPECT_TRUE(HatEintrag("{M2}"));
  EXPECT_EQ(A(Gespeichert(m_alt.Get()).Get(), 1018), "verwiesen");
}

TEST_F(LoeschenTest, AMessageWithContextIsDeletedWithItsArchiveEntryAndFreesTheOneItRefersTo) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  m2->SetGlobalRef("{M2}");
  EXPECT_EQ(m2->Store(), 0);
  Eintrag("{M2}", m2.Get());
  Archiviert(m2.Get());
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});

  // With the context the record and its own entry {M2} go. The older message keeps its entry {ALT}
  // and loses only the mark in 1018, so it can be deleted itself later on. The other message of
  // the order is not touched.
  EXPECT_EQ(m_zentrale.LoescheMeldung(m2.Get(), true), 0);
  EXPECT_EQ(Gespeichert(d.Get())->GetNumAuftraege(), 1);
  EXPECT_FALSE(Existiert(m2.Get()));
  EXPECT_FALSE(HatEintrag("{M2}"));
  EXPECT_TRUE(HatEintrag("{ALT}"));
  EXPECT_EQ(A(Gespeichert(m_alt.Get()).Get(), 1018), "");
  EXPECT_TRUE(Existiert(m1.Get()));
}

TEST_F(LoeschenTest, AFileOrderWithoutContextLeavesItsMessages) {
  SetzeZaehler(0);
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  // Starting at 0, the written file took number 1 and the counter moved on to 2.
  ASSERT_EQ(Zaehler(), 2);
  // Loaded again, so that the deletion works with what the writing stored in the order.
  TRef<TAuftrag> geschrieben = Gespeichert(d.Get());
  EXPECT_EQ(m_zentrale.LoescheDatei(geschrieben.Get(), false), 0);
  EXPECT_FALSE(Existiert(d.Get()));
  EXPECT_TRUE(Existiert(m1.Get()));
  EXPECT_TRUE(Existiert(m2.Get()));
  // The deleted file's number is the next one again.
  EXPECT_EQ(Zaehler(), 1);
}

TEST_F(LoeschenTest, AFileOrderWithContextTakesItsMessagesAlong) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  Archiviert(m2.Get());
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});
  // The messages are deleted as if one by one, with the same effect on what they refer to: the
  // mark on the archived message is cleared here too.
  EXPECT_EQ(m_zentrale.LoescheDatei(d.Get(), true), 0);
  EXPECT_FALSE(Existiert(d.Get()));
  EXPECT_FALSE(Existiert(m1.Get()));
  EXPECT_FALSE(Existiert(m2.Get()));
  EXPECT_EQ(A(Gespeichert(m_alt.Get()).Get(), 1018), "");
}

TEST_F(LoeschenTest, AFileWithAMessageOthersReferToIsKept) {
  SetzeZaehler(4);
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  // A value in 1018 is enough to make m2 a message that others refer to; no referring message has
  // to exist.
  m2->SetAuftrag(1018, "verwiesen");
  EXPECT_EQ(m2->Store(), 0);
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});
  d->SetAuftrag(4620, "3");
  // One message that must stay blocks the whole deletion: m1 could go on its own, yet it stays as
  // well, the order keeps both messages and the counter is not set back from 4 to 3.
  EXPECT_EQ(m_zentrale.LoescheDatei(d.Get(), true), -2);
  EXPECT_TRUE(Existiert(d.Get()));
  EXPECT_TRUE(Existiert(m1.Get()));
  EXPECT_EQ(Gespeichert(d.Get())->GetNumAuftraege(), 2);
  EXPECT_EQ(Zaehler(), 4);
}

// A cancelled message and its file stay while the cancellation exists;
// deleting the cancellation's file makes the message cancellable again.
TEST_F(LoeschenTest, ACancelledMessageStaysUntilItsCancellationIsGone) {
  SetzeZaehler(4);
  TRef<TAuftrag> erste = Meldung();
  erste->SetStatus(128);
  EXPECT_EQ(erste->Store(), 0);
  host::DemoMeldung s;
  s.sStorno = "J";
  s.termin = PtDateTime(16, 3, 2021, 8, 0, 0);
  TRef<TAuftrag> storno = Meldung(s);
  // The reader ties the two messages together through their creation keys, as a real cancellation
  // does; setting sStorno alone would leave the first message unmarked.
  ZMVTAuftragReader leser(erste.Get(), Projekt());
  // -1: the cancellation holds every value already; the keys link both.
  EXPECT_EQ(leser.CopyAuftrag(erste.Get(), storno.Get(), true), -1);
  ASSERT_EQ(storno->Store(), 0);
  // The test itself stores only the cancellation here, yet the mark in 1895 must already be in the
  // stored first message, since the refusals below depend on it.
  ASSERT_FALSE(A(Gespeichert(erste.Get()).Get(), 1895).IsEmpty());
  TRef<TAuftrag> d1 = Datei({erste.Get()});
  TRef<TAuftrag> d2 = Datei({storno.Get()});

  // The refusal holds even with the context, and the message is not taken out of its order either:
  // the count stays 1.
  EXPECT_EQ(m_zentrale.LoescheMeldung(erste.Get(), true), -2);
  EXPECT_TRUE(Existiert(erste.Get()));
  EXPECT_EQ(Gespeichert(d1.Get())->GetNumAuftraege(), 1);
  EXPECT_EQ(m_zentrale.LoescheDatei(d1.Get(), true), -2);
  EXPECT_TRUE(Existiert(d1.Get()));
  EXPECT_TRUE(Existiert(erste.Get()));
  EXPECT_EQ(Zaehler(), 4);

  // Without a context the cancellation's file goes, its message stays, and
  // the cancelled message no longer counts as cancelled.
  EXPECT_EQ(m_zentrale.LoescheDatei(d2.Get(), false), 0);
  EXPECT_FALSE(Existiert(d2.Get()));
  EXPECT_TRUE(Existiert(storno.Get()));
  EXPECT_EQ(A(Gespeichert(erste.Get()).Get(), 1895), "");
  // Loaded again, because the object in memory dates from before the mark was cleared. Without the
  // context the message only leaves d1, which remains as an empty order.
  EXPECT_EQ(m_zentrale.LoescheMeldung(Gespeichert(erste.Get()).Get(), false), 0);
  EXPECT_EQ(Gespeichert(d1.Get())->GetNumAuftraege(), 0);
  EXPECT_TRUE(Zeilen().empty());
}

// A run killed between a deletion's commit and its global entries: before
// the global database's commit or after it, before the pending rows went.
// The next opening of the client shows the protocol entry of every deleted
// message once and no archive entry of one.
TEST_F(LoeschenTest, AKillBetweenADeletionAndItsGlobalEntriesLosesAndDoublesNothing) {
  enum class Aktion { Datei, Bereitgestellt };
  int fall = 0;
  for (Aktion aktion : {Aktion::Datei, Aktion::Bereitgestellt})
    for (int punkt : {1, 2}) {
      // The running number gives the four cases their own references {K1} to {K4} and texts "Fall
      // 1" to "Fall 4", so entries left by an earlier case are not counted.
      const std::string name = std::to_string(++fall);
      SCOPED_TRACE(name);
      const std::string ref = "{K" + name + "}";
      TRef<TAuftrag> m = Meldung();
      m->SetGlobalRef(PtString(ref));
      ASSERT_EQ(m->Store(), 0);
      Eintrag(ref.c_str(), m.Get());
      TRef<TAuftrag> d = Datei({m.Get()});
      // The ids are noted because the other process has to load its own objects by them.
      const int64_t meldung = m->GetAuftragID(), datei = d->GetAuftragID();
      const PtString text = PtString("Fall ") + PtString(name);
      // Runs in a process of its own, with its own workstation and project, since the run is ended
      // in the middle of the transfer. The 10 and 20 added to the results show up only if the
      // deletion returns normally, so 0 means that it was ended as planned.
      const int rc = testsupport::ImEigenenProzess([&] {
        auto ws = m_env.ZweiterArbeitsplatz();
        testsupport::AktuellerArbeitsplatz a(*ws);
        TMandant* mandant = ws->GetMandantByNr(1001);
        TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
        const auto protokoll = [&](TAuftrag& auftrag) {
          return ProtokollHelper::WriteProtokollEntry(auftrag.GetBase(), 2, PtString(), text, PtString(),
                                                      PtString(), PtString(), PtString(), -1);
        };
        // 1 ends the run before the global commit, 2 after it but before the pending rows are
        // removed. It must be set before the deletion starts.
        GlobalNachtrag::EndeBeimUebertragen(punkt);
        PtString fehler;
        if (aktion == Aktion::Bereitgestellt) return projekt->LoescheBereitgestellteMeldung(meldung, protokoll, fehler) + 10;
        TZMVProject::DateiLoeschung wie;
        wie.protokoll = protokoll;
        TRef<TAuftrag> zuLoeschen(TAuftrag::Load(mandant, datei));
        return projekt->LoescheDatei(zuLoeschen.Get(), wie, fehler) + 20;
      });
      ASSERT_EQ(rc, 0) << "the run was not ended between the commits";
      const auto protokolle = [&](PtBase* global) {
        std::vector<AenderungsEintrag> p;
        EXPECT_EQ(ProtokollHelper::LeseEintraege(global, p), 0);
        return std::count_if(p.begin(), p.end(), [&](const AenderungsEintrag& e) { return e.text2 == text; });
      };
      // The deletion stands; before the global commit its entries are not
      // there yet.
      EXPECT_FALSE(Existiert(m.Get()));
      // At point 1 the global database is unchanged: no protocol entry, and the archive entry
      // still there. At point 2 both changes are already in it.
      EXPECT_EQ(protokolle(Global()), punkt == 1 ? 0 : 1);
      EXPECT_EQ(HatEintrag(ref.c_str()), punkt == 1);

      auto naechste = m_env.ZweiterArbeitsplatz();
      // For point 1 the opening has to make up for the entry, for point 2 it must notice that the
      // entry exists and not write it again. Both end at exactly one.
      EXPECT_EQ(protokolle(naechste->GetGlobalBase()), 1);
      EXPECT_FALSE(Auslagerung::FindByGlobalRef(naechste->GetGlobalBase(), PtString(ref)));
      // Starts at -1, so the 0 expected below must have come from the call.
      long offen = -1;
      EXPECT_EQ(GlobalNachtrag::Anzahl(naechste->GetMandantByNr(1001)->GetBase(), offen), 0);
      EXPECT_EQ(offen, 0);
    }
}

TEST_F(LoeschenTest, WhenTheUnitCannotBeginNothingIsDeleted) {
  SetzeZaehler(2);
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  d->SetAuftrag(4620, "1");
  // Makes just the next attempt to begin a unit fail. The answer is then -1, different from the -2
  // of a refused deletion, and the counter stays at 2.
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(m_zentrale.LoescheDatei(d.Get(), false), -1);
  PtBase::FailNextBeginUnits(0);
  EXPECT_TRUE(Existiert(d.Get()));
  EXPECT_EQ(Zaehler(), 2);
  EXPECT_EQ(Zeilen().size(), 1u);

  TBaseContext kontext(Mandant()->GetBase());
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(Projekt()->DeleteMeldung(m.Get(), &kontext), -1);
  PtBase::FailNextBeginUnits(0);
  // The context collects what was deleted for the caller. After a failed begin it must be empty,
  // or the caller would treat the message as gone.
  EXPECT_TRUE(kontext.Deletions().empty());
  EXPECT_EQ(Gespeichert(d.Get())->GetNumAuftraege(), 1);
}

}  // namespace
