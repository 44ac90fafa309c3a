// Writing file orders as transmission files: names, running number, the
// records of the file, the core check of each message, and what happens
// when a step fails.
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvtauftragreader.h"
#include "objdb/codepage.h"

namespace {

using namespace dateitest;

// Adds nothing to the base fixture; its own type groups the tests of normal writing into one
// suite.
class SchreibeDateiTest : public DateiTest {};

// The counter holds the number the next file gets. Zero stands for a fresh start and is treated
// like one, so the first file takes 1 and leaves 2, the second takes 2 and leaves 3.
TEST_F(SchreibeDateiTest, TwoFilesFromCounterZeroAreNumberedOneAndTwoAndLeaveTheCounterAtThree) {
  SetzeZaehler(0);
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> d1 = Datei({m1.Get()});
  ASSERT_EQ(Schreibe(d1.Get()), 0);
  EXPECT_EQ(Zaehler(), 2);
  TRef<TAuftrag> m2 = Meldung();
  TRef<TAuftrag> d2 = Datei({m2.Get()});
  ASSERT_EQ(Schreibe(d2.Get()), 0);
  EXPECT_EQ(Zaehler(), 3);

  // The two names have different origins: the target name is the next one free in the folder,
  // while the extension of the backup is the running number. They agree here because both series
  // start at one.
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EEEL0001", "EEEL0002"}));
  EXPECT_EQ(Dateien(m_sicherung / "87654322"), (std::vector<std::string>{"12345678.001", "12345678.002"}));
  // The target is a copy of the backup.
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0002"),
            testsupport::ReadFile(m_sicherung / "87654322" / "12345678.002"));

  PtString nr;
  // Attribute 4620 keeps the running number with the file order. Writing it again and giving the
  // number back on deletion both depend on it.
  Gespeichert(d2.Get())->GetAuftrag(4620, nr);
  EXPECT_EQ(nr, "2");
  // A written file order has status 16 and a written message 128; both have status 1 as long as
  // they are not written.
  EXPECT_EQ(Status(d1.Get()), 16);
  EXPECT_EQ(Status(m1.Get()), 128);
  EXPECT_EQ(Status(m2.Get()), 128);
  PtString route;
  Gespeichert(d1.Get())->GetAuftrag(1068, route);
  EXPECT_EQ(route, "N");
  EXPECT_TRUE(Zeilen().empty());
}

// Opening record, DSKO, messages and closing record follow one another without anything between.
// The count in the closing record includes the DSKO, so two messages give 3.
TEST_F(SchreibeDateiTest, TheFileHoldsFrameAndMessagesByteForByte) {
  TRef<TAuftrag> m1 = Meldung();
  host::DemoMeldung weber;
  weber.sPersNr = "3";
  weber.sName = "Weber";
  weber.sVorname = "Jürgen";
  TRef<TAuftrag> m2 = Meldung(weber);
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);

  std::string erwartet = Vosz(1) + Dsko() + Nachricht(m1.Get()) + Nachricht(m2.Get(), weber) + Ncsz(1, 3);
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"), erwartet);
}

// The conversion takes in the finished file, frame and messages alike, after the fields have been
// laid out. It works byte by byte: "ü" goes from FC to 81 and "ß" from DF to E1, so every position
// stays where it was.
TEST_F(SchreibeDateiTest, WithNOANSITheWholeFileIsInCodePage850) {
  Profil("lohn", "NOANSI", "1", "todebug.ini");
  host::DemoMeldung w;
  w.sVorname = "Jürgen";
  TRef<TAuftrag> m = Meldung(w);
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  std::string ansi = Vosz(1) + Dsko() + Nachricht(m.Get(), w) + Ncsz(1, 2);
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"), objdb::Cp1252ToCp850(ansi));
  // "ü" of the name and "ß" of the street, frame records included.
  EXPECT_NE(ansi.find('\xFC'), std::string::npos);
  EXPECT_NE(testsupport::ReadFile(m_ziel / "EEEL0001").find('\x81'), std::string::npos);
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001").find('\xDF'), std::string::npos);
}

// A text the record carries only in part is written as the field takes
// it, and the run says so: record, field and value, then the employee.
TEST_F(SchreibeDateiTest, TextsTheFileCannotCarryWholeAreWrittenWithAWarning) {
  struct Fall {
    bool bOem;
    int nAttribut;
    std::string sWert;  // Windows-1252 bytes
    std::string sImSatz;  // what the file carries at the field, with what follows
    std::string sZeile;
  };
  // Each expected piece runs on into the next field, which proves the width as well.
  // "Schmidt-Rottluff-Hohenzollern-" is exactly 30 characters, so "Anna" follows at once;
  // "Dortmund ?" has 10 and takes 24 blanks to fill its 34 places before the street. The street
  // literal is split because the "e" would otherwise be read as part of the hex escape.
  const Fall faelle[] = {
      {false, 1910, "Schmidt-Rottluff-Hohenzollern-Wittelsbach", "DBNASchmidt-Rottluff-Hohenzollern-Anna",
       "W: Satz DBNA, Feld FMNA (Stelle 5, Länge 30): Der Wert Schmidt-Rottluff-Hohenzollern-Wittelsbach ist länger "
       "als das Feld; geschrieben wird \"Schmidt-Rottluff-Hohenzollern-\"."},
      {true, 2000, "Dortmund \x80", "Dortmund ?" + std::string(24, ' ') + "Hauptstra\xE1" "e",
       "W: Satz DBAN, Feld ORT (Stelle 18, Länge 34): Der Wert Dortmund € enthält das Zeichen \"€\", das es im "
       "Zeichensatz der Datei (Codepage 850) nicht gibt; es wird als \"?\" geschrieben."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sZeile);
    // With the folder gone the file of each case is named EEEL0001 again. Queue and display are
    // emptied too, so the lines checked below belong to this case alone.
    fs::remove_all(m_ziel);
    GetMessageQueue().Clear();
    m_env.m_display.m_shown.clear();
    Profil("lohn", "NOANSI", f.bOem ? "1" : "0", "todebug.ini");
    // Has to come after the profile entry is changed and before the writing, which is to go by the
    // new setting.
    ZMVEntgelt::ResetAusgabeOEM();
    TRef<TAuftrag> m = Meldung();
    m->SetAuftrag(f.nAttribut, PtString::FromCp1252(f.sWert));
    ASSERT_EQ(m->Store(), 0);
    TRef<TAuftrag> d = Datei({m.Get()});
    ASSERT_EQ(Schreibe(d.Get()), 0);
    // A warning does not hold the message back: it counts as written, unlike a message with a
    // faulty record.
    EXPECT_EQ(Status(m.Get()), 128);
    const std::string datei = testsupport::ReadFile(m_ziel / "EEEL0001");
    EXPECT_NE(datei.find(f.sImSatz), std::string::npos) << datei;
    auto zeilen = Zeilen();
    ASSERT_EQ(zeilen.size(), 2u) << ::testing::PrintToString(zeilen);
    EXPECT_EQ(zeilen[0], f.sZeile);
    EXPECT_EQ(zeilen[1], "W: Die Meldung zu Personalnummer 1 (Schmidt, Anna) wird mit den geänderten Texten geschrieben.");
  }
}

TEST_F(SchreibeDateiTest, AMessageThatFailsTheCoreCheckLeavesTheFileAndStaysProvided) {
  NetPruefer([](const std::vector<std::string>& args) {
    return args[3].find("Weber") != std::string::npos ? std::string("2$$9.1$$0001Name unzulässig")
                                                        : std::string("0$$9.1$$");
  });
  host::DemoMeldung weber;
  weber.sName = "Weber";
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung(weber);
  TRef<TAuftrag> m3 = Meldung();
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get(), m3.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);

  // The closing record counts 3, the DSKO and two messages, so the count must be taken after the
  // check and not from the three messages first given to the order.
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"),
            Vosz(1) + Dsko() + Nachricht(m1.Get()) + Nachricht(m3.Get()) + Ncsz(1, 3));
  // The rejected message is taken out of the file order and keeps status 1, while the order itself
  // counts as written with the two that are left.
  TRef<TAuftrag> gespeichert = Gespeichert(d.Get());
  EXPECT_EQ(gespeichert->GetNumAuftraege(), 2);
  EXPECT_EQ(gespeichert->GetStatus(), 16);
  EXPECT_EQ(Status(m2.Get()), 1);
  EXPECT_EQ(Status(m1.Get()), 128);
  EXPECT_EQ(Status(m3.Get()), 128);
}

// Success is returned although no transmission file exists, so a caller has to look at the status
// of the order to know whether something was written. The frame in the backup already carries
// number 1, yet the counter stays at 0 and the next file can take that number.
TEST_F(SchreibeDateiTest, WhenEveryMessageFailsTheBackupHoldsOnlyTheFrameAndNothingIsCounted) {
  NetPruefer([](const std::vector<std::string>&) { return std::string("2$$9.1$$0001Fehler"); });
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  EXPECT_TRUE(Dateien(m_ziel).empty());
  EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "12345678.001"), Vosz(1) + Dsko() + Ncsz(1, 1));
  EXPECT_EQ(Zaehler(), 0);
  EXPECT_EQ(Status(d.Get()), 1);
  EXPECT_EQ(Gespeichert(d.Get())->GetNumAuftraege(), 0);
  EXPECT_EQ(Status(m.Get()), 1);
}

// The overlong number marks the DSLW record faulty, and one faulty record rules out the whole
// message rather than leaving a gap among its records. The rest of the file is written and the
// call still returns 0.
TEST_F(SchreibeDateiTest, AFaultyRecordKeepsItsMessageOutOfTheFile) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  m2->SetAuftrag(1600, "123456789");  // nine digits for eight places
  EXPECT_EQ(m2->Store(), 0);
  TRef<TAuftrag> d = Datei({m1.Get(), m2.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"), Vosz(1) + Dsko() + Nachricht(m1.Get()) + Ncsz(1, 2));
  EXPECT_EQ(Status(m2.Get()), 1);
  auto zeilen = Zeilen();
  ASSERT_GE(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0],
            "F: Satz DSLW, Feld BBNR_VU (Stelle 84, Länge 8): Der Wert 123456789 ist zu lang für das Feld. Der Satz "
            "wird nicht geschrieben.");
  EXPECT_EQ(zeilen[1], "F: Die Meldung zu Personalnummer 1 (Schmidt, Anna) kann nicht geschrieben werden.");
}

// Records end with CR LF, so a line break inside a name would begin what looks like a new record,
// here even one starting with "DSLW". Such a text is refused, not cleaned or cut, and the message
// is left out as a whole.
TEST_F(SchreibeDateiTest, TextThatWouldBreakARecordKeepsItsMessageOutOfTheFile) {
  struct Fall {
    int nAttribut;
    std::string sWert;  // Windows-1252 bytes
    std::string sZeile;
  };
  const std::string kNicht = ". Der Satz wird nicht geschrieben.";
  // The error line spells control characters as hex in angle brackets, so the tab appears as <09>.
  // The mark for a character outside Windows-1252 shows as <1A> but gets its own wording, since
  // the cause is a different one.
  const Fall faelle[] = {
      {1910, "Schmidt\r\nDSLW", "F: Satz DBNA, Feld FMNA (Stelle 5, Länge 30): Der Wert Schmidt<0D><0A>DSLW enthält ein Steuerzeichen" + kNicht},
      {2010, "Hauptstra\xDF" "e\t1", "F: Satz DBAN, Feld STR (Stelle 52, Länge 33): Der Wert Hauptstraße<09>1 enthält ein Steuerzeichen" + kNicht},
      {1920, std::string("Anna\x01"), "F: Satz DBNA, Feld VONA (Stelle 35, Länge 30): Der Wert Anna<01> enthält ein Steuerzeichen" + kNicht},
      {2000, "Dortmund\x7F", "F: Satz DBAN, Feld ORT (Stelle 18, Länge 34): Der Wert Dortmund<7F> enthält ein Steuerzeichen" + kNicht},
      {1910, std::string("Wang ") + objdb::kOhneCp1252,
       "F: Satz DBNA, Feld FMNA (Stelle 5, Länge 30): Der Wert Wang <1A> enthält ein Zeichen, das es im Zeichensatz Windows-1252 "
       "nicht gibt. Der Satz wird nicht geschrieben."},
  };
  // Follows the running number over the cases. Clearing the target folder brings back the name
  // EEEL0001, but the counter goes on, so the frame of the second file must carry 2.
  long nNr = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sZeile);
    fs::remove_all(m_ziel);
    GetMessageQueue().Clear();
    m_env.m_display.m_shown.clear();
    TRef<TAuftrag> gut = Meldung();
    TRef<TAuftrag> schlecht = Meldung();
    schlecht->SetAuftrag(f.nAttribut, PtString::FromCp1252(f.sWert));
    ASSERT_EQ(schlecht->Store(), 0);
    TRef<TAuftrag> d = Datei({gut.Get(), schlecht.Get()});
    ASSERT_EQ(Schreibe(d.Get()), 0);
    // The file holds the good message whole, and nothing of the other.
    EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"), Vosz(nNr) + Dsko() + Nachricht(gut.Get()) + Ncsz(nNr, 2));
    ++nNr;
    EXPECT_EQ(Status(schlecht.Get()), 1);
    EXPECT_EQ(Status(gut.Get()), 128);
    auto zeilen = Zeilen();
    // The first two lines are fixed in content and order, field before employee; further lines may
    // follow them.
    ASSERT_GE(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], f.sZeile);
    EXPECT_EQ(zeilen[1], "F: Die Meldung zu Personalnummer 1 (Schmidt, Anna) kann nicht geschrieben werden.");
  }
}

// Characters a record can carry reach it unchanged, those of markup too.
TEST_F(SchreibeDateiTest, NamesWithMarkupCharactersReachTheRecordWhole) {
  TRef<TAuftrag> m = Meldung();
  m->SetAuftrag(1910, PtString("Schmidt <script> & Co"));
  m->SetAuftrag(1920, PtString("Anna \"A&B\""));
  ASSERT_EQ(m->Store(), 0);
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  // Both name fields are 30 wide: the first text has 21 characters and takes 9 blanks, the second
  // has 10 and takes 20. An escaped "&" or "<" would lengthen the text and shift what follows.
  const std::string datei = testsupport::ReadFile(m_ziel / "EEEL0001");
  EXPECT_NE(datei.find("DBNASchmidt <script> & Co         Anna \"A&B\"                    "), std::string::npos) << datei;
  EXPECT_TRUE(Zeilen().empty()) << ::testing::PrintToString(Zeilen());
}

// The archive entry names the archived message's client by its number; an
// entry written before names it by the path of the client's database, also
// the path it had before its data folder was moved or copied elsewhere:
// each finds the archived message, which goes into the file as the
// cancellation of the one it is replaced by.
TEST_F(SchreibeDateiTest, AMessageReplacingAnArchivedOneCarriesItAsCancellation) {
  // The third form shares just the last folder and the file name with the real path, so the client
  // must be found by those two parts.
  const fs::path eigener(Mandant()->GetBase()->GetPath());
  const std::string faelle[] = {"1001", eigener.string(),
                                (fs::path("/ein/alter/ort/daten") / eigener.parent_path().filename() /
                                 eigener.filename()).string()};
  long nNr = 1;
  for (const std::string& bezug : faelle) {
    SCOPED_TRACE(bezug);
    fs::remove_all(m_ziel);
    // Messages and archive entries of earlier rounds stay stored, so each round needs a reference
    // of its own to find its own archived message.
    const PtString ref("{ALT-" + std::to_string(nNr) + "}");
    TRef<TAuftrag> alt = Meldung();
    alt->SetGlobalRef(ref);
    alt->SetStatus(128);
    EXPECT_EQ(alt->Store(), 0);
    Auslagerung eintrag(m_env.Demo().Arbeitsplatz().GetGlobalBase());
    eintrag.m_sGlobalRef = ref;
    eintrag.m_sRefBase = PtString(bezug);
    eintrag.m_nRefOid = alt->GetAuftragID();
    ASSERT_EQ(eintrag.Store(), 0);

    TRef<TAuftrag> neu = Meldung();
    // Attribute 1017 names the message being replaced by its global reference. The archive entry
    // with the same reference then leads to the client and the order id.
    neu->SetAuftrag(1017, ref);
    EXPECT_EQ(neu->Store(), 0);
    TRef<TAuftrag> d = Datei({neu.Get()});
    ASSERT_EQ(Schreibe(d.Get()), 0);

    // The cancellation must stand before the message that replaces it. Both count in the closing
    // record: the DSKO and two messages make 3, although the file order was given one message.
    EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"),
              Vosz(nNr) + Dsko() + Nachricht(alt.Get(), {}, "J") + Nachricht(neu.Get()) + Ncsz(nNr, 3));
    ++nNr;
    // The archived message itself stays an ordinary message.
    PtString storno;
    // The cancellation flag is set for the record in the file and must not reach the stored
    // message.
    Gespeichert(alt.Get())->GetAuftrag(1730, storno);
    EXPECT_EQ(storno, "N");
  }
  // An entry of a client this data folder does not hold finds nothing.
  Auslagerung fremd(m_env.Demo().Arbeitsplatz().GetGlobalBase());
  fremd.m_sRefBase = PtString("/ein/alter/ort/daten/mandanten/m4711.db");
  EXPECT_EQ(ZMVEntgelt::MandantDesArchiveintrags(m_env.Demo().Arbeitsplatz(), fremd), nullptr);
  fremd.m_sRefBase = PtString("4711");
  EXPECT_EQ(ZMVEntgelt::MandantDesArchiveintrags(m_env.Demo().Arbeitsplatz(), fremd), nullptr);
}

// Marking a written message changes its status and cancellation key and
// nothing else of it; a written cancellation frees its absence
// (EELFormularID of Anna Schmidt's absence 100001).
TEST_F(SchreibeDateiTest, MarkingChangesOnlyStatusAndKeyAndAWrittenCancellationFreesItsAbsence) {
  BelegeFehlzeit("EEL-1");

  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> storno = Storno();
  TRef<TAuftrag> d = Datei({m.Get(), storno.Get()});
  // Loaded before the writing as an object of its own, so that it still holds the old state when
  // the two are compared.
  const TRef<TAuftrag> vorher = Gespeichert(m.Get());
  ASSERT_EQ(Schreibe(d.Get()), 0);

  // This key equals the stored one as long as both are made from the same time, so the clock must
  // not move on between the writing and this line.
  const PtString sSchluessel = ZMVTAuftragReader::CreateStornoKey(PtDateTime());
  for (TAuftrag* p : {m.Get(), storno.Get()}) {
    TRef<TAuftrag> nachher = Gespeichert(p);
    EXPECT_EQ(nachher->GetStatus(), 128);
    EXPECT_EQ(Attr(nachher.Get(), 1025), sSchluessel);
  }
  TRef<TAuftrag> nachher = Gespeichert(m.Get());
  // The one expected change is made to the old copy as well; after that the full attribute lists
  // must match, and an unexpected change to some other attribute would show.
  vorher->SetAuftrag(1025, sSchluessel);
  EXPECT_EQ(nachher->GetRecord()->GetAttributEntries(), vorher->GetRecord()->GetAttributEntries());
  PtDateTime d1 = PtDateTime::Null(), v1 = d1, b1 = d1, d2 = d1, v2 = d1, b2 = d1;
  vorher->GetTermine(d1, v1, b1);
  nachher->GetTermine(d2, v2, b2);
  EXPECT_EQ(std::tie(d1, v1, b1), std::tie(d2, v2, b2));
  EXPECT_EQ(nachher->GetIdent(), vorher->GetIdent());
  EXPECT_EQ(nachher->GetAuftragDatum(), vorher->GetAuftragDatum());
  EXPECT_EQ(FehlzeitFormular(), "");
}

// A payroll that refuses to free the cancelled absence fails the marking as
// any failed marking does: the file goes again, nothing is marked, the
// absence stays given; the next writing does it all.
TEST_F(SchreibeDateiTest, AFreeingThePayrollRefusesFailsTheMarking) {
  BelegeFehlzeit("EEL-1");
  TRef<TAuftrag> storno = Storno();
  TRef<TAuftrag> d = Datei({storno.Get()});
  const int vorher = Status(storno.Get());
  {
    // The refusal lasts as long as this object. The inner block ends it before the second attempt
    // further down.
    testsupport::VerweisVerweigert verweigert(Mandant());
    EXPECT_NE(Schreibe(d.Get()), 0);
  }
  EXPECT_TRUE(Dateien(m_ziel).empty());
  // The backup is searched through all its subfolders. Folders made on the way may remain, files
  // may not.
  for (const auto& e : fs::recursive_directory_iterator(m_sicherung))
    EXPECT_FALSE(e.is_regular_file()) << e.path();
  EXPECT_EQ(Status(storno.Get()), vorher);
  EXPECT_EQ(FehlzeitFormular(), "EEL-1");
  const std::vector<std::string> zeilen = Zeilen();
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(zeilen.back().rfind("F: Die Meldungen konnten nicht als geschrieben gekennzeichnet werden", 0), 0u)
      << ::testing::PrintToString(zeilen);

  // The second attempt starts from the stored order, which shows that the failed run left it fit
  // for writing. Message and absence change together this time.
  ASSERT_EQ(Schreibe(Gespeichert(d.Get()).Get()), 0);
  EXPECT_EQ(Status(storno.Get()), 128);
  EXPECT_EQ(FehlzeitFormular(), "");
}

TEST_F(SchreibeDateiTest, RepeatWritingTakesTheStoredNumberAndTheNextFreeName) {
  SetzeZaehler(0);
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  TRef<TAuftrag> geschrieben = Gespeichert(d.Get());
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  geschrieben->GetTermine(termin, von, bis);

  // The clock is moved on so that a repeat using the current time would be noticed: the bytes must
  // equal those of the first file, and the date of the order must stay as it was.
  objdb::ScopedClock spaeter(2021, 4, 22, 8, 0, 0);
  ASSERT_EQ(Schreibe(geschrieben.Get(), true), 0);
  // The first file still lies in the folder, so the repeat takes the next free name. Its running
  // number stays 1 and the counter stays at 2: file name and running number part ways here.
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EEEL0001", "EEEL0002"}));
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0002"), testsupport::ReadFile(m_ziel / "EEEL0001"));
  EXPECT_EQ(Zaehler(), 2);
  TRef<TAuftrag> wieder = Gespeichert(d.Get());
  PtString nr;
  wieder->GetAuftrag(4620, nr);
  EXPECT_EQ(nr, "1");
  PtDateTime termin2 = PtDateTime::Null();
  wieder->GetTermine(termin2, von, bis);
  EXPECT_EQ(termin2, termin);
}

TEST_F(SchreibeDateiTest, TestTransmissionsAreNamedTEEL) {
  Profil("DUEVO", "TestuebertragungEEL", "1");
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  EXPECT_EQ(Dateien(m_ziel), std::vector<std::string>{"TEEL0001"});
}

// --- failures: nothing is marked written and the counter stays ---------------

class SchreibfehlerTest : public DateiTest {
 protected:
  // The counter starts at 5, not 0, so that both a step forward and a reset would show. The
  // temporary references hand their orders over to the members, which keep them for the whole
  // test.
  void SetUp() override {
    SetzeZaehler(5);
    m_meldung.Reset(Meldung().Release());
    m_datei.Reset(Datei({m_meldung.Get()}).Release());
  }
  // The state every refused writing must leave behind. It does not suit a test that puts files
  // into the target folder itself.
  void NichtsGeschrieben() {
    EXPECT_EQ(Zaehler(), 5);
    EXPECT_EQ(Status(m_meldung.Get()), 1);
    EXPECT_EQ(Status(m_datei.Get()), 1);
    // A missing folder is as good as an empty one, since some failures come before the folder is
    // made.
    EXPECT_TRUE(Dateien(m_ziel).empty() || !fs::is_directory(m_ziel));
  }
  TRef<TAuftrag> m_meldung;
  TRef<TAuftrag> m_datei;
};

TEST_F(SchreibfehlerTest, NoTargetFolder) {
  Profil("DFUE", "JobIn", "");
  EXPECT_EQ(Schreibe(m_datei.Get()), -1);
  NichtsGeschrieben();
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Es wurde kein Verzeichnis zum Schreiben der Meldedateien angeben!"});
  EXPECT_EQ(m_env.m_display.m_captions.back(), "Elektronische Datenübermittlung ZMV");
}

// An ordinary file stands where the parent folder would have to be, so making the folder fails
// whatever rights the user running the test has.
TEST_F(SchreibfehlerTest, BackupFolderCannotBeMade) {
  testsupport::WriteFile(m_dir.Path() / "datei", "kein Ordner");
  Profil("DUEVO", "SicherungEEL", (m_dir.Path() / "datei" / "sich").string());
  EXPECT_EQ(Schreibe(m_datei.Get()), -1);
  NichtsGeschrieben();
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{
                          "F: Das Sicherungsverzeichnis \"" + (m_dir.Path() / "datei" / "sich").string() +
                              "\" konnte nicht angelegt werden!",
                          "F:   Möglicherweise haben Sie keine Schreibberechtigung im übergeordneten Verzeichnis."}));
}

TEST_F(SchreibfehlerTest, TargetFolderCannotBeMade) {
  testsupport::WriteFile(m_dir.Path() / "datei", "kein Ordner");
  Profil("DFUE", "JobIn", (m_dir.Path() / "datei" / "dfue").string());
  EXPECT_EQ(Schreibe(m_datei.Get()), -1);
  NichtsGeschrieben();
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Das Verzeichnis \"" + (m_dir.Path() / "datei" / "dfue").string() +
                                               "\" für die Meldedateien konnte nicht angelegt werden (Not a directory)!"});
}

// All numbers from 1 to 999 are taken, the odd ones by a plain file such as EEEL0001 and the even
// ones by a twin such as EEEL0002.auf. Either form blocks its number. The count of 999 at the end
// shows that nothing was added or removed.
TEST_F(SchreibfehlerTest, NoFreeTargetName) {
  fs::create_directories(m_ziel);
  for (int i = 1; i <= 999; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, i % 2 ? "EEEL0%03d" : "EEEL0%03d.auf", i);
    testsupport::WriteFile(m_ziel / name, "");
  }
  EXPECT_EQ(Schreibe(m_datei.Get()), -2);
  EXPECT_EQ(Zaehler(), 5);
  EXPECT_EQ(Status(m_meldung.Get()), 1);
  EXPECT_EQ(Status(m_datei.Get()), 1);
  EXPECT_EQ(Dateien(m_ziel).size(), 999u);
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Im Verzeichnis \"" + m_ziel.string() +
                                               "\" ist kein Name für eine Meldedatei mehr frei."});
}

TEST_F(SchreibfehlerTest, NoSenderOrReceiverNumber) {
  m_datei->SetAuftraggeber("");
  EXPECT_EQ(Schreibe(m_datei.Get()), -2);
  // The first number is put back so that the second refusal is due to the order name alone. Each
  // attempt adds the same line, hence two of them.
  m_datei->SetAuftraggeber("87654322");
  m_datei->SetAuftragsname("1234567890");  // no employer number
  EXPECT_EQ(Schreibe(m_datei.Get()), -2);
  NichtsGeschrieben();
  EXPECT_EQ(Zeilen(), std::vector<std::string>(2, "F: Programminterner Datenfehler bitte Meldungen löschen und neu "
                                                  "erstellen!"));
}

// A checker that cannot start lets no message through, so nothing goes out unchecked. As with
// rejected messages the call returns 0, and the reason is found in the lines: first the loading
// error, then what it means for the check.
TEST_F(SchreibfehlerTest, TheCheckerCannotRun) {
  dotnet::Klasse k;
  k.fehlerBeimAnlegen = "Assembly Korvane.Business.Lohn nicht geladen";
  dotnet::SetzeKlasse(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse, k);
  EXPECT_EQ(Schreibe(m_datei.Get()), 0);
  NichtsGeschrieben();
  auto zeilen = Zeilen();
  ASSERT_GE(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0], "F: Assembly Korvane.Business.Lohn nicht geladen");
  EXPECT_EQ(zeilen[1], "F: Die Kernprüfung konnte nicht durchgeführt werden: Das Prüfprogramm konnte nicht gestartet "
                       "werden.");
}

TEST_F(SchreibfehlerTest, TheIntentCannotBeStoredAndNothingIsWritten) {
  // Nothing is stored between the check of the last message and the unit
  // that stores the intent of the file: that unit is the next one begun.
  dotnet::Klasse k;
  // The failure is armed from inside the check, because storing the message and the order during
  // set-up would have used it up too early. With a single message this is also the last check.
  k.methoden["Pruefe"] = [](std::vector<std::string>& args, std::string&) {
    args.push_back("0$$1$$");
    PtBase::FailNextBeginUnits(1);
    return true;
  };
  dotnet::SetzeKlasse(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse, k);
  EXPECT_EQ(Schreibe(m_datei.Get()), -1);
  // Disarms what may be left over, so that no later unit fails by accident.
  PtBase::FailNextBeginUnits(0);
  NichtsGeschrieben();
  EXPECT_TRUE(Dateien(m_ziel).empty());
  // The backup folder is empty as well: the intent is stored before the first file is made, so a
  // failure here leaves nothing to clear away.
  EXPECT_TRUE(Dateien(m_sicherung / "87654322").empty());
  EXPECT_EQ(m_datei->GetStatus(), 1);
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Der Dateiauftrag kann nicht gespeichert werden (PErr(-2051,0,0): "
                                               "Transaktion kann nicht begonnen werden); es wurde keine Datei "
                                               "geschrieben."});
}

// A writer without a project and a null file order are both refused with -1 before anything is
// touched.
TEST_F(SchreibfehlerTest, WithoutPayrollAccessOrFileOrder) {
  ZMVEntgelt ohneProjekt;
  TMonatJahr periode;
  EXPECT_EQ(ohneProjekt.WriteDatei(m_datei.Get(), periode, false, false, false), -1);
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  EXPECT_EQ(entgelt.WriteDatei(nullptr, periode, false, false, false), -1);
  NichtsGeschrieben();
}

// --- names --------------------------------------------------------------------

TEST_F(DateiTest, GeneratedNames) {
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  const std::string ziel = m_ziel.string();
  fs::create_directories(m_ziel);
  testsupport::WriteFile(m_ziel / "EEEL0001.auf", "");
  testsupport::WriteFile(m_ziel / "EALG0001", "");
  struct Fall {
    const char* name;
    std::string ordner;
    eZMVMeldeTyp typ;
    int modus, test, rc;
    std::string erwartet;
  };
  // Mode 0 builds the backup name: 4711 and 815 are padded to eight digits and number 12 becomes
  // ".012". Mode 1 looks for the first free number in the series of its prefix, where an .auf twin
  // counts as taken. Asking for a name reserves nothing, so two cases in a row get EEEL0002. A
  // refusal leaves the folder text as it was given.
  const Fall faelle[] = {
      {"backup", ziel, eZMVMeldeTypEntgelt, 0, 0, 0, ziel + "/00004711/00000815.012"},
      {"backup of a folder ending in /", ziel + "/", eZMVMeldeTypEntgelt, 0, 0, 0, ziel + "/00004711/00000815.012"},
      {"income certificate after an .auf twin", ziel, eZMVMeldeTypEntgelt, 1, 0, 0, ziel + "/EEEL0002"},
      {"request", ziel, eZMVMeldeTypAnforderung, 1, 0, 0, ziel + "/EEEL0002"},
      {"test", ziel, eZMVMeldeTypEntgelt, 1, 1, 0, ziel + "/TEEL0001"},
      {"employment certificate", ziel, eZMVMeldeTypArbeitsbescheinigung, 1, 0, 0, ziel + "/EALG0002"},
      {"employment certificate test", ziel, eZMVMeldeTypArbeitsbescheinigung, 1, 1, 0, ziel + "/TALG0001"},
      {"no folder", "", eZMVMeldeTypEntgelt, 1, 0, -2, ""},
      {"no kind of file", ziel, eZMVMeldeTypAllgemein, 1, 0, -2, ziel},
      {"new folders", ziel + "/neu/tief", eZMVMeldeTypEntgelt, 1, 0, 0, ziel + "/neu/tief/EEEL0001"},
      {"a file in place of the folder", ziel + "/EALG0001", eZMVMeldeTypEntgelt, 1, 0, -1, ziel + "/EALG0001"},
  };
  for (const Fall& f : faelle) {
    // Goes in as the folder and comes back as the complete path, so each case needs a fresh one.
    PtString pfad(f.ordner);
    long nr = 12;
    EXPECT_EQ(entgelt.DoGenerateName(pfad, nr, f.typ, 4711, 815, f.modus, f.test), f.rc) << f.name;
    EXPECT_EQ(pfad.Utf8(), f.erwartet) << f.name;
  }
  // Making up the backup name also creates the subfolder, ready for the file.
  EXPECT_TRUE(fs::is_directory(m_ziel / "00004711"));
}

TEST_F(DateiTest, CopyMakesANewFileOnly) {
  ZMVEntgelt entgelt;
  // Long enough to show a copy that stops early, with a CR LF that must come through unchanged.
  testsupport::WriteFile(m_dir.Path() / "quelle", std::string(3000, 'x') + "\r\nende");
  PtString quelle((m_dir.Path() / "quelle").string());
  PtString ziel((m_dir.Path() / "ziel").string());
  EXPECT_EQ(entgelt.DoCopyFile(quelle, ziel), 0);
  EXPECT_EQ(testsupport::ReadFile(m_dir.Path() / "ziel"), std::string(3000, 'x') + "\r\nende");
  // An existing target is neither overwritten nor removed.
  testsupport::WriteFile(m_dir.Path() / "ziel", "fremd");
  EXPECT_EQ(entgelt.DoCopyFile(quelle, ziel), -1);
  EXPECT_EQ(testsupport::ReadFile(m_dir.Path() / "ziel"), "fremd");
  PtString fehlt((m_dir.Path() / "fehlt").string());
  PtString ziel2((m_dir.Path() / "ziel2").string());
  // A missing source must not leave an empty target behind, as that would take up a file name.
  EXPECT_EQ(entgelt.DoCopyFile(fehlt, ziel2), -1);
  EXPECT_FALSE(fs::exists(m_dir.Path() / "ziel2"));
}

// --- the running number when a file order is deleted --------------------------

TEST_F(DateiTest, DeletingTheLastWrittenFileGivesItsNumberAgain) {
  SetzeZaehler(0);
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Datei({m.Get()});
  ASSERT_EQ(Schreibe(d.Get()), 0);
  ASSERT_EQ(Zaehler(), 2);
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  TRef<TAuftrag> geschrieben = Gespeichert(d.Get());
  // The file has number 1 and the counter stands at 2, directly after it, so the number is given
  // back and the counter returns to 1.
  EXPECT_EQ(entgelt.KorrigiereDateiNr(geschrieben.Get()), 0);
  EXPECT_EQ(Zaehler(), 1);

  // An older file, a data-service file and an employment-certificate file
  // leave the counter.
  SetzeZaehler(5);
  EXPECT_EQ(entgelt.KorrigiereDateiNr(geschrieben.Get()), 0);
  EXPECT_EQ(Zaehler(), 5);
  // Back to the value at which the number would be given back; now the route and the kind of file
  // alone can prevent it.
  SetzeZaehler(2);
  geschrieben->SetAuftrag(1068, "J");
  EXPECT_EQ(entgelt.KorrigiereDateiNr(geschrieben.Get()), 0);
  // The route is set back to "N" so that attribute 4685 is the sole reason in the second call. One
  // look at the counter covers both calls, since either could have lowered it.
  geschrieben->SetAuftrag(1068, "N");
  geschrieben->SetAuftrag(4685, "5");
  EXPECT_EQ(entgelt.KorrigiereDateiNr(geschrieben.Get()), 0);
  EXPECT_EQ(Zaehler(), 2);

  ZMVEntgelt ohneProjekt;
  EXPECT_EQ(ohneProjekt.KorrigiereDateiNr(geschrieben.Get()), -1);
  EXPECT_EQ(entgelt.KorrigiereDateiNr(nullptr), -1);
}

}  // namespace
