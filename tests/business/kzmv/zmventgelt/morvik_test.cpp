// The data-service route: the "Schnittstelle" document of a file order, its
// description, the posting through the message gateway and what the
// messages, the file order and the counter look like afterwards.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvlock.h"
#include "business/kzmv/zmventgelt/beameldung.h"
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "messagegateway/messagegateway.h"
#include "trq/rqxml.h"

namespace {

using namespace dateitest;

class MorvikTest : public DateiTest {
 protected:
  MorvikTest() {
    messagegateway::Zuruecksetzen();
    m_ausgang = fs::path(messagegateway::Ausgang("Korvane.Out"));
  }
  ~MorvikTest() override { messagegateway::Zuruecksetzen(); }

  host::DemoMeldung Werte(const char* persNr) {
    host::DemoMeldung w;
    w.sPersNr = persNr;
    w.monat = TMonatJahr(7, 2019);
    return w;
  }
  int Sende(TAuftrag* pDatei, bool bTest = false) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    TMonatJahr periode;
    return entgelt.WriteDatei(pDatei, periode, true, false, bTest);
  }
  long MorvikZaehler() {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant wert;
    data->GetWert(ZMVData::eMANDANT, 87654322, "DEUEVMorvikDateiNr", PtDate::Null(), PtDate::Null(), wert, 1);
    return wert.AsLong();
  }
  void SetzeMorvikZaehler(long n) {
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant wert(n);
    ASSERT_EQ(data->SetWert(ZMVData::eMANDANT, 87654322, "DEUEVMorvikDateiNr", PtDate::Null(), PtDate::Null(), wert, 1), 0);
  }
  static PtString A(TAuftrag* pAuftrag, int nId) {
    PtString s;
    pAuftrag->GetAuftrag(nId, s);
    return s;
  }
  // The postings in the outbox: the message ids.
  std::vector<std::string> Postungen() {
    std::vector<std::string> ids;
    for (const std::string& name : Dateien(m_ausgang))
      if (name.size() > 4 && name.substr(name.size() - 4) == ".xml") ids.push_back(name.substr(0, name.size() - 4));
    return ids;
  }
  // An archived earlier message with its archive entry in the global
  // database.
  TRef<TAuftrag> Archiviert(const host::DemoMeldung& w, const char* ref) {
    TRef<TAuftrag> alt = Meldung(w);
    alt->SetGlobalRef(ref);
    alt->SetStatus(128);
    EXPECT_EQ(alt->Store(), 0);
    Auslagerung eintrag(m_env.Demo().Arbeitsplatz().GetGlobalBase());
    eintrag.m_sGlobalRef = ref;
    eintrag.m_sRefBase = PtString(Mandant()->GetBase()->GetPath());
    eintrag.m_nRefOid = alt->GetAuftragID();
    EXPECT_EQ(eintrag.Store(), 0);
    return alt;
  }
  // A message of the file order, with its global reference.
  TRef<TAuftrag> Meldung7(const host::DemoMeldung& w, const char* ref) {
    TRef<TAuftrag> m = Meldung(w);
    m->SetGlobalRef(ref);
    EXPECT_EQ(m->Store(), 0);
    return m;
  }

  fs::path m_ausgang;
};

// The record text of a demo message on this route: the file's records
// without CR LF.
std::string Datensatz(TAuftrag* pMeldung, const host::DemoMeldung& w, const char* storno = "N") {
  std::string s = Nachricht(pMeldung, w, storno);
  return s.substr(0, s.size() - 2);
}

void Ersetze(std::string& text, const std::string& von, const std::string& nach) {
  size_t pos = text.find(von);
  ASSERT_NE(pos, std::string::npos) << von;
  text.replace(pos, von.size(), nach);
}

// Two clients' messages: client 1001 with employees 7, 8, 7 (the first
// carrying an archived earlier message as cancellation), client 1002 with
// employee 7 and a portal id. The document is compared byte for byte.
TEST_F(MorvikTest, TheDocumentOfTwoClientsIsGroupedByClientAndEmployee) {
  objdb::ScopedClock uhr(2019, 7, 1, 8, 5, 9);
  {
    // The trade from July on, for client 1001 only.
    TRef<ZMVData> data;
    Projekt()->GetZMVData(data.Out());
    TVariant tarif(3L);
    ASSERT_EQ(data->SetWert(ZMVData::eMANDANT, 1001, "Tarifbindung", PtDate(1, 7, 2019), PtDate::Null(), tarif, 1), 0);
  }
  host::DemoMeldung w7 = Werte("7"), w8 = Werte("8");
  TRef<TAuftrag> alt = Archiviert(w7, "{ALT-7}");
  TRef<TAuftrag> m1 = Meldung7(w7, "{M-1}");
  m1->SetAuftrag(1017, "{ALT-7}");
  ASSERT_EQ(m1->Store(), 0);
  TRef<TAuftrag> m2 = Meldung7(w8, "{M-2}");
  TRef<TAuftrag> m3 = Meldung7(w7, "{M-3}");
  TRef<TAuftrag> m4 = Meldung7(w7, "{M-4}");
  m4->SetMandantenNr(1002);
  m4->SetAuftrag(1030, "Bäckerei Öztürk & Söhne KG");
  m4->SetAuftrag(1085, "AN-0815");
  ASSERT_EQ(m4->Store(), 0);
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get(), m3.Get(), m4.Get()}, w7);
  // The first 50 characters of the sender's name.
  d->SetAuftrag(4600, "Muster Metallbau GmbH, Niederlassung Dortmund-Hafen Nord");
  ASSERT_EQ(d->Store(), 0);
  SetzeMorvikZaehler(4);

  ASSERT_EQ(Sende(d.Get()), 0);

  const std::vector<std::string> ids = Postungen();
  ASSERT_EQ(ids.size(), 1u);
  std::string erwartet = testsupport::ReadFile(fs::path(KZMV_FIXTURES_DIR) / "morvik" / "schnittstelle.xml");
  Ersetze(erwartet, "@VERSION@", Projekt()->GetProgramVersion().Utf8());
  Ersetze(erwartet, "@ALT@", alt->GetIdent().Utf8());
  Ersetze(erwartet, "@SATZ-ALT@", PtString::FromCp1252(Datensatz(alt.Get(), w7, "J")).Utf8());
  Ersetze(erwartet, "@SATZ-1@", PtString::FromCp1252(Datensatz(m1.Get(), w7)).Utf8());
  Ersetze(erwartet, "@SATZ-2@", PtString::FromCp1252(Datensatz(m2.Get(), w8)).Utf8());
  Ersetze(erwartet, "@SATZ-3@", PtString::FromCp1252(Datensatz(m3.Get(), w7)).Utf8());
  Ersetze(erwartet, "@SATZ-4@", PtString::FromCp1252(Datensatz(m4.Get(), w7)).Utf8());
  const std::string dokument = testsupport::ReadFile(m_ausgang / (ids[0] + ".xml"));
  EXPECT_EQ(dokument, erwartet);

  // The description, member by member, and the message id as the file
  // order's global reference.
  EXPECT_EQ(testsupport::ReadFile(m_ausgang / (ids[0] + ".beschreibung")),
            "MessageId=" + ids[0] +
                "\nZieldienst=morvik\nKundennummer=4711001\n"
                "Absendername=Muster Metallbau GmbH, Niederlassung Dortmund-Hafen Nord\nAnwendung=Korvane Lohn\n"
                "Absendernummer=87654322\nBereich=Lohn\nDatum=20190701\nInhaltstyp=text/xml\nNachrichtenart=EEL\n");
  TRef<TAuftrag> datei = Gespeichert(d.Get());
  EXPECT_EQ(datei->GetGlobalRef(), PtString(ids[0]));

  // The document is the UTF-8 its prolog declares: the parser reads the
  // umlauts back.
  TRef<RQXMLTree> gelesen(new RQXMLTree);
  ASSERT_EQ(gelesen->ReadString(dokument), 0) << gelesen->GetError();
  RQXMLItem* pMandant2 = gelesen->GetRoot()->SearchSubItem("Kunde")->GetItem(3);
  ASSERT_NE(pMandant2, nullptr);
  EXPECT_EQ(pMandant2->SearchSubItem("Bezeichnung")->GetText(), PtString("Bäckerei Öztürk & Söhne KG"));
  EXPECT_EQ(gelesen->GetRoot()->QuerySubItem("Zusatzinfo")->GetText(), PtString("Gerüstbauer"));

  // Marked after the posting: messages, the archived one (back to "N"),
  // the file order with its number, the counter one higher.
  for (TAuftrag* m : {m1.Get(), m2.Get(), m3.Get(), m4.Get(), alt.Get()}) EXPECT_EQ(Status(m), 128);
  EXPECT_EQ(A(Gespeichert(alt.Get()).Get(), 1730), "N");
  EXPECT_EQ(datei->GetStatus(), 16);
  EXPECT_EQ(A(datei.Get(), 4620), "4");
  EXPECT_EQ(A(datei.Get(), 1068), "J");
  EXPECT_EQ(MorvikZaehler(), 5);
  EXPECT_TRUE(Zeilen().empty());
}

// A message of client number 0 still gets its client element: nothing is
// marked sent that the document does not carry.
TEST_F(MorvikTest, AMessageOfClientZeroIsCarriedToo) {
  TRef<TAuftrag> m = Meldung(Werte("7"));
  m->SetMandantenNr(0);
  ASSERT_EQ(m->Store(), 0);
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Sende(d.Get()), 0);
  const auto ids = Postungen();
  ASSERT_EQ(ids.size(), 1u);
  const std::string dokument = testsupport::ReadFile(m_ausgang / (ids[0] + ".xml"));
  EXPECT_NE(dokument.find("<Mandantennummer>0</Mandantennummer>"), std::string::npos) << dokument;
  EXPECT_NE(dokument.find("<DSLW>"), std::string::npos);
  EXPECT_EQ(Status(m.Get()), 128);
}

// An employment-certificate file order names its message elements "BEA",
// carries the records of the file route and posts as kind "BEA".
TEST_F(MorvikTest, AnEmploymentCertificateFileOrderPostsBEAElements) {
  TRef<TAuftrag> m(new TAuftrag(Projekt(), 2080));
  beatest::SetzeBEAMeldung(m.Get(), "2121");
  m->SetGlobalRef("{BEA-1}");
  m->SetTermin(PtDateTime(20, 4, 2021, 8, 0, 0));
  m->SetAuftragJahr(2021);
  m->SetAuftragDatum(PtDateTime(1, 4, 2021, 0, 0, 0));
  m->SetStatus(1);
  ASSERT_EQ(m->Store(), 0);
  TRef<TAuftrag> d;
  ASSERT_EQ(Projekt()->CreateDatei(m.Get(), d.Out(), true), 0);
  ASSERT_EQ(d->GetFormular(), 2085);
  ASSERT_EQ(d->AddAuftrag(m.Get()), 0);
  ASSERT_EQ(d->Store(), 0);

  ASSERT_EQ(Sende(d.Get()), 0);
  const auto ids = Postungen();
  ASSERT_EQ(ids.size(), 1u);
  TRef<RQXMLTree> gelesen(new RQXMLTree);
  ASSERT_EQ(gelesen->ReadString(testsupport::ReadFile(m_ausgang / (ids[0] + ".xml"))), 0);
  RQXMLItem* pAN = gelesen->GetRoot()->QuerySubItem("Arbeitnehmer");
  ASSERT_NE(pAN, nullptr);
  EXPECT_EQ(pAN->SearchSubItem("Arbeitnehmernummer")->GetText(), "2");
  EXPECT_EQ(pAN->SearchSubItem("DSLW"), nullptr);
  RQXMLItem* pBEA = pAN->SearchSubItem("BEA");
  ASSERT_NE(pBEA, nullptr);
  EXPECT_EQ(pBEA->SearchSubItem("ID")->GetText(), "{BEA-1}");
  // The records of the file, without CR LF.
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  std::ostringstream datei;
  ASSERT_EQ(entgelt.WriteMeldung(m.Get(), d.Get(), &datei), 0);
  const std::string saetze = datei.str().substr(0, datei.str().size() - 2);
  EXPECT_EQ(pBEA->SearchSubItem("Datensatz")->GetText().Bytes(), saetze);
  EXPECT_EQ(saetze.substr(0, 4), "DSAB");
  const std::string beschreibung = testsupport::ReadFile(m_ausgang / (ids[0] + ".beschreibung"));
  EXPECT_NE(beschreibung.find("\nNachrichtenart=BEA\n"), std::string::npos) << beschreibung;
  // The file order has no attribute 4590: its orderer is the sender.
  EXPECT_NE(beschreibung.find("\nAbsendernummer=87654322\n"), std::string::npos) << beschreibung;
  EXPECT_EQ(Status(m.Get()), 128);
  EXPECT_EQ(Status(d.Get()), 16);
}

// Each failure of the gateway: its lines, nothing marked, nothing counted,
// nothing in the outbox.
TEST_F(MorvikTest, AFailedPostingLeavesEverythingAsItWas) {
  struct Fall {
    messagegateway::Fehler fehler;
    std::vector<std::string> zeilen;
  };
  const std::string nichtMoeglich =
      "Das Versenden von Meldungen an den Korvane Datenservice ist momentan nicht möglich.";
  const Fall faelle[] = {
      {messagegateway::Fehler::NichtErreichbar,
       {"Der Korvane Scheduler wird nicht ausgeführt und muss zum Versenden von Meldungen gestartet werden.",
        "Verbindung abgelehnt", nichtMoeglich}},
      {messagegateway::Fehler::Gateway, {"Der Korvane Scheduler hat einen Fehler gemeldet.", nichtMoeglich}},
      {messagegateway::Fehler::Andere,
       {"Der Korvane Scheduler wird nicht korrekt ausgeführt und muss neu gestartet werden.", nichtMoeglich}},
  };
  SetzeMorvikZaehler(3);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(static_cast<int>(fall.fehler));
    messagegateway::SetzeFehler(fall.fehler, "Verbindung abgelehnt");
    TRef<TAuftrag> m = Meldung(Werte("7"));
    TRef<TAuftrag> d = Datei({m.Get()});
    EXPECT_EQ(Sende(d.Get()), -1);
    EXPECT_EQ(Zeilen(), fall.zeilen);
    // The lines of a failed posting are shown.
    EXPECT_FALSE(m_env.m_display.m_shown.empty());
    m_env.m_display.m_shown.clear();
    EXPECT_EQ(Status(m.Get()), 1);
    TRef<TAuftrag> datei = Gespeichert(d.Get());
    EXPECT_EQ(datei->GetStatus(), 1);
    EXPECT_EQ(A(datei.Get(), 4620), "0");
    EXPECT_EQ(datei->GetNumAuftraege(), 1);
    EXPECT_EQ(MorvikZaehler(), 3);
    EXPECT_TRUE(Postungen().empty());
  }
}

TEST_F(MorvikTest, WhenEveryMessageFailsTheCoreCheckNothingIsPosted) {
  SetzeMorvikZaehler(3);
  TRef<TAuftrag> m1 = Meldung(Werte("7"));
  TRef<TAuftrag> ohneNummer = Meldung(Werte("0"));
  TRef<TAuftrag> d = Datei({m1.Get(), ohneNummer.Get()});
  NetPruefer([](const std::vector<std::string>&) { return std::string("2$$9.1$$0001Fehler"); });
  EXPECT_EQ(Sende(d.Get()), -1);
  EXPECT_TRUE(Postungen().empty());
  EXPECT_EQ(messagegateway::AnzahlPostungen(), 0);
  EXPECT_EQ(Status(m1.Get()), 1);
  EXPECT_EQ(Status(ohneNummer.Get()), 1);
  TRef<TAuftrag> datei = Gespeichert(d.Get());
  EXPECT_EQ(datei->GetStatus(), 1);
  // Both have left the file order, ready for a later one.
  EXPECT_EQ(datei->GetNumAuftraege(), 0);
  EXPECT_EQ(A(datei.Get(), 4620), "0");
  EXPECT_EQ(MorvikZaehler(), 3);
  const auto zeilen = Zeilen();
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen.back(), "F: Die Meldung \"Schmidt, Anna\" hat keine Personalnummer und wird nicht übermittelt.");
}

// A file order without number takes the counter's; the counter goes one
// higher, never lower; the backup is named after the number and readable by
// its owner only.
TEST_F(MorvikTest, FileNumberCounterAndBackup) {
  Profil("lohn", "ErstelleSicherungsverzeichnis", "1", "todebug.ini");
  SetzeMorvikZaehler(5);
  TRef<TAuftrag> m = Meldung(Werte("7"));
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Sende(d.Get(), true), 0);
  EXPECT_EQ(A(Gespeichert(d.Get()).Get(), 4620), "5");
  EXPECT_EQ(MorvikZaehler(), 6);
  const fs::path kds = m_sicherung / "KDS.5";
  ASSERT_TRUE(fs::exists(kds));
  struct stat st {};
  ASSERT_EQ(::stat(kds.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const auto ids = Postungen();
  ASSERT_EQ(ids.size(), 1u);
  // The backup is the posted document; the test flag marks the messages.
  EXPECT_EQ(testsupport::ReadFile(kds), testsupport::ReadFile(m_ausgang / (ids[0] + ".xml")));
  EXPECT_NE(testsupport::ReadFile(kds).find("<Verarbeitungskennzeichen>5</Verarbeitungskennzeichen>"),
            std::string::npos);

  // A file order that already has a lower number keeps it; the counter
  // stays. Only the number reaches the backup's name.
  TRef<TAuftrag> m2 = Meldung(Werte("7"));
  TRef<TAuftrag> d2 = Datei({m2.Get()});
  d2->SetAuftrag(4620, "2/../../boese");
  ASSERT_EQ(d2->Store(), 0);
  ASSERT_EQ(Sende(d2.Get()), 0);
  EXPECT_EQ(MorvikZaehler(), 6);
  EXPECT_TRUE(fs::exists(m_sicherung / "KDS.2"));
  EXPECT_EQ(Dateien(m_sicherung), (std::vector<std::string>{"KDS.2", "KDS.5"}));
  EXPECT_FALSE(fs::exists(m_sicherung.parent_path() / "boese"));
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(MorvikTest, ABackupThatCannotBeWrittenOnlyTellsSo) {
  Profil("lohn", "ErstelleSicherungsverzeichnis", "1", "todebug.ini");
  // A file where the backup folder should be.
  fs::create_directories(m_sicherung.parent_path());
  std::ofstream(m_sicherung) << "kein Ordner";
  TRef<TAuftrag> m = Meldung(Werte("7"));
  TRef<TAuftrag> d = Datei({m.Get()});
  EXPECT_EQ(Sende(d.Get()), 0);
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"Fehler beim Schreiben der Sicherungsdatei. Bitte prüfen Sie ob das "
                                               "Sicherungsverzeichnis existiert und ob Sie Zugriffsrechte haben."});
  EXPECT_EQ(Status(m.Get()), 128);
  EXPECT_EQ(Postungen().size(), 1u);
}

TEST_F(MorvikTest, KeinKDSPostsNothingButWarnsAndMarks) {
  Profil("lohn", "keinKDS", "1", "todebug.ini");
  TRef<TAuftrag> m = Meldung(Werte("7"));
  TRef<TAuftrag> d = Datei({m.Get()});
  EXPECT_EQ(Sende(d.Get()), 0);
  EXPECT_TRUE(Postungen().empty());
  EXPECT_FALSE(fs::exists(m_sicherung / "KDS.0"));
  EXPECT_EQ(Status(m.Get()), 128);
  EXPECT_EQ(Status(d.Get()), 16);
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{
                          "Es wurden nur Sicherungsdateien erstellt!",
                          "W: Die Meldungen wurden nicht an den Korvane Datenservice übermittelt (Schalter "
                          "\"keinKDS\" in todebug.ini)."}));
}

// A cancellation frees its absence (EELFormularID of Anna Schmidt's
// absence 100001) only once it was posted; an absence found neither by its
// id nor by its start is reported in a message box.
TEST_F(MorvikTest, ACancellationFreesItsAbsenceOnlyAfterThePosting) {
  BelegeFehlzeit("EEL-1");
  TRef<TAuftrag> storno = Storno(Werte("1"));
  TRef<TAuftrag> d = Datei({storno.Get()});

  messagegateway::SetzeFehler(messagegateway::Fehler::Gateway, "abgelehnt");
  EXPECT_EQ(Sende(d.Get()), -1);
  EXPECT_EQ(FehlzeitFormular(), "EEL-1");
  messagegateway::Zuruecksetzen();
  m_env.Meldungen();

  TRef<TAuftrag> nochmal = Gespeichert(d.Get());
  ASSERT_EQ(Sende(nochmal.Get()), 0);
  EXPECT_EQ(FehlzeitFormular(), "");
  EXPECT_TRUE(m_env.m_display.m_boxes.empty());

  // An absence that is not there.
  TRef<TAuftrag> fremd = Storno(Werte("1"));
  fremd->SetAuftrag(1005, "999999");
  ASSERT_EQ(fremd->Store(), 0);
  TRef<TAuftrag> d2 = Datei({fremd.Get()});
  ASSERT_EQ(Sende(d2.Get()), 0);
  ASSERT_EQ(m_env.m_display.m_boxes.size(), 1u);
  EXPECT_EQ(m_env.m_display.m_boxes[0],
            PtString("Die Fehlzeit konnte nicht gefunden werden. Dadurch kann nach dem Storno kein neues EEL-Formular "
                     "zu dieser Fehlzeit angelegt werden.!"));
}

// A payroll that refuses to free the cancelled absence fails the marking as
// a refused counter does: nothing is marked and the absence stays given; the
// next sending posts again under the same id and frees it.
TEST_F(MorvikTest, AFreeingThePayrollRefusesFailsTheMarking) {
  BelegeFehlzeit("EEL-1");
  TRef<TAuftrag> storno = Storno(Werte("1"));
  TRef<TAuftrag> d = Datei({storno.Get()});
  {
    testsupport::VerweisVerweigert verweigert(Mandant());
    EXPECT_EQ(Sende(d.Get()), -1);
  }
  const auto ids = Postungen();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(Status(storno.Get()), 1);
  EXPECT_EQ(Status(d.Get()), 1);
  EXPECT_EQ(FehlzeitFormular(), "EEL-1");
  EXPECT_TRUE(m_env.m_display.m_boxes.empty());
  m_env.Meldungen();

  TRef<TAuftrag> nochmal = Gespeichert(d.Get());
  ASSERT_EQ(Sende(nochmal.Get()), 0);
  EXPECT_EQ(Postungen(), ids);
  EXPECT_EQ(Status(storno.Get()), 128);
  EXPECT_EQ(FehlzeitFormular(), "");
}

// A run that ends between the posting and the marking leaves everything
// provided; the next run posts again under the same message id, so the
// outbox still holds one posting.
TEST_F(MorvikTest, APostingThatWasNotMarkedIsPostedAgainUnderTheSameId) {
  SetzeMorvikZaehler(1);
  TRef<TAuftrag> m = Meldung(Werte("7"));
  TRef<TAuftrag> d = Datei({m.Get()});
  messagegateway::SetzeNachPostung([] { PtBase::FailNextBeginUnits(1); });
  EXPECT_EQ(Sende(d.Get()), -1);
  messagegateway::SetzeNachPostung(nullptr);
  const auto ids = Postungen();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(Status(m.Get()), 1);
  EXPECT_EQ(Status(d.Get()), 1);
  EXPECT_EQ(MorvikZaehler(), 1);
  EXPECT_EQ(Gespeichert(d.Get())->GetGlobalRef(), PtString(ids[0]));
  m_env.Meldungen();

  TRef<TAuftrag> neu = Gespeichert(d.Get());
  ASSERT_EQ(Sende(neu.Get()), 0);
  EXPECT_EQ(Postungen(), ids);
  EXPECT_EQ(messagegateway::AnzahlPostungen(), 2);
  EXPECT_EQ(Status(m.Get()), 128);
  EXPECT_EQ(Status(d.Get()), 16);
  EXPECT_EQ(MorvikZaehler(), 2);
}

}  // namespace

namespace {

TEST_F(MorvikTest, AClientLockedElsewhereIsNotPosted) {
  auto zweiter = m_env.ZweiterArbeitsplatz();
  ZMVLock dort(zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
  ASSERT_EQ(dort.LockVorgang(Mandant()->GetMandantNr()), 0);
  SetzeMorvikZaehler(3);
  TRef<TAuftrag> m = Meldung(Werte("7"));
  TRef<TAuftrag> d = Datei({m.Get()});
  EXPECT_EQ(Sende(d.Get()), -1);
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Der Mandant 1001 wird gerade an einem anderen Arbeitsplatz "
                                               "bearbeitet; es wurde keine Datei geschrieben."});
  EXPECT_EQ(Status(m.Get()), 1);
  EXPECT_EQ(MorvikZaehler(), 3);
  EXPECT_TRUE(Postungen().empty());
  ASSERT_EQ(dort.UnlockVorgang(Mandant()->GetMandantNr()), 0);
}

}  // namespace
