// Header, communication and trailer records of the transmission file.
#include "objdb/clock.h"
#include "business/kzmv/zmventgelt/auftragsfixture.h"

namespace {

using namespace zmventgelt_test;

class RahmenTest : public AuftragsTest {
 protected:
  // The base SetUp has to run first, as the lines below already use m_datei. Sender, recipient,
  // date and file number 7 sit on the file order, the office name on the message order; VOSZ needs
  // both.
  void SetUp() override {
    AuftragsTest::SetUp();
    m_datei->SetAuftraggeber("12345678");
    m_datei->SetAuftragsname("87654321");
    m_datei->SetTermin(PtDateTime(15, 3, 2021, 10, 11, 12));
    Datei({{1160, "VOSZ"}, {1170, "AGEEL"}, {4510, "NCSZ"}, {4520, "AGEEL"}, {4620, "7"}});
    Meldung({{1050, "Lohnbüro Sommer & Partner"}});
  }

  // Field 1290 is left out because FillDEUEVKommunikation writes the current date into it itself.
  // Version "02" in field 1280 is used before 2016 and ignored from then on.
  void DskoFelder() {
    Datei({{1240, "DSKO"}, {1250, "LEIST"}, {1260, "12345678"}, {1270, "87654321"}, {1280, "02"},
           {1300, "0"}, {1310, "0"}, {1320, "11111111"}, {1330, "1234567"}, {1340, "12345678"},
           {1350, "Lohnbüro Sommer"}, {1360, "Abteilung Entgelt"}, {1370, ""}, {1380, "70173"},
           {1390, "Stuttgart"}, {1400, "Hauptstr."}, {1410, "5"}, {1420, "M"}, {1430, "Erika Sommer"},
           {1440, "0711 123456"}, {1450, "0711 123457"}, {1460, "entgelt@sommer.example"}});
  }

  // The expected record is split around the two-byte version, which changes with the date: 39
  // bytes in front, the version at positions 40 and 41, 369 bytes from position 42, then 5 reserve
  // bytes and the line end, 417 in all.
  std::string DskoBis410() const {
    return "DSKO" "LEIST" "12345678" + B(7) + "87654321" + B(7);
  }
  std::string DskoAb42() const {
    return "20210315101112" "000000" "0" "0" "11111111" + B(7) + "1234567" "12345678" +
           L("Lohnbüro Sommer", 30) + L("Abteilung Entgelt", 30) + B(30) + L("70173", 10) + L("Stuttgart", 34) +
           L("Hauptstr. 5", 33) + B(9) + "M" + L("Erika Sommer", 30) + L("0711 123456", 20) +
           L("0711 123457", 20) + L("entgelt@sommer.example", 70);
  }
};

TEST_F(RahmenTest, VoszCarriesSenderRecipientDateFileNumberAndName) {
  // Success is 1 here, while the other two fill methods return the record length, 417 and 65.
  ASSERT_EQ(m_entgelt.FillDEUEVVorlauf(&m_puffer, m_meldung.get(), m_datei.get()), 1);
  std::string erwartet = "VOSZ" "AGEEL" "12345678" + B(7) + "87654321" + B(7) + "20210315" "000007" +
                         L("Lohnbüro Sommer & Partner", 50) + "01\r\n";
  ASSERT_EQ(erwartet.size(), 107u);
  EXPECT_EQ(m_puffer.Bytes(), erwartet);
}

TEST_F(RahmenTest, VoszCutsTheNameAndReadsNoNumberAsZero) {
  // Ten digits follow fifty N: if the name were not cut, they would run over the "01" and line end
  // checked at offset 103.
  std::string name60 = std::string(50, 'N') + "0123456789";
  Meldung({{1050, name60.c_str()}});
  m_datei->SetAuftraggeber("keine Nummer");
  ASSERT_EQ(m_entgelt.FillDEUEVVorlauf(&m_puffer, m_meldung.get(), m_datei.get()), 1);
  ASSERT_EQ(m_puffer.Len(), 107);
  EXPECT_EQ(m_puffer.Bytes().substr(9, 8), "00000000");
  EXPECT_EQ(m_puffer.Bytes().substr(53, 50), std::string(50, 'N'));
  EXPECT_EQ(m_puffer.Bytes().substr(103), "01\r\n");
}

TEST_F(RahmenTest, DskoFrom2016HasVersion04AndABlankReserve) {
  // The first day of version 04; the next test takes the day before. The clock decides, not the
  // date of the file order, which is 15 March 2021 in both.
  objdb::ScopedClock uhr(2016, 1, 1);
  DskoFelder();
  ASSERT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, m_meldung.get(), m_datei.get()), 417);
  std::string erwartet = DskoBis410() + "04" + DskoAb42() + B(5) + "\r\n";
  ASSERT_EQ(erwartet.size(), 417u);
  EXPECT_EQ(m_puffer.Bytes(), erwartet);
  PtString heute;
  m_datei->GetAuftrag(1290, heute);
  EXPECT_EQ(heute, "20160101");
}

TEST_F(RahmenTest, DskoBefore2016TakesTheStoredVersionAndAsksForConfirmation) {
  objdb::ScopedClock uhr(2015, 12, 31);
  DskoFelder();
  ASSERT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, m_meldung.get(), m_datei.get()), 417);
  // The stored "02" is taken over, and the first two reserve bytes hold "JK", so the length stays
  // 417.
  std::string erwartet = DskoBis410() + "02" + DskoAb42() + "JK" + B(3) + "\r\n";
  ASSERT_EQ(erwartet.size(), 417u);
  EXPECT_EQ(m_puffer.Bytes(), erwartet);
}

TEST_F(RahmenTest, DskoStreetAndHouseNumberShareOneField) {
  objdb::ScopedClock uhr(2021, 4, 20);
  DskoFelder();
  Datei({{1400, "Lange Gasse"}, {1410, "12a"}});
  ASSERT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, m_meldung.get(), m_datei.get()), 417);
  // Street and number are joined by a blank into the 33 bytes at offset 227; the 9 bytes behind
  // get no house number of their own.
  EXPECT_EQ(m_puffer.Bytes().substr(227, 33), L("Lange Gasse 12a", 33));
  EXPECT_EQ(m_puffer.Bytes().substr(260, 9), B(9));
}

TEST_F(RahmenTest, WithoutSendingOfficeNameNoHeaderRecords) {
  objdb::ScopedClock uhr(2021, 4, 20);
  Meldung({{1050, ""}});
  // The old text shows that a record not written empties the buffer instead of leaving earlier
  // content in it.
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDEUEVVorlauf(&m_puffer, m_meldung.get(), m_datei.get()), 0);
  EXPECT_TRUE(m_puffer.IsEmpty());
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, m_meldung.get(), m_datei.get()), 0);
  EXPECT_TRUE(m_puffer.IsEmpty());
  // The date of the communication record is set all the same.
  PtString heute;
  m_datei->GetAuftrag(1290, heute);
  EXPECT_EQ(heute, "20210420");
}

TEST_F(RahmenTest, NcszCountsTheRecords) {
  ASSERT_EQ(m_entgelt.FillDEUEVNachlauf(&m_puffer, m_datei.get(), 4), 65);
  std::string erwartet =
      "NCSZ" "AGEEL" "12345678" + B(7) + "87654321" + B(7) + "20210315" "000007" "00000004" "01\r\n";
  ASSERT_EQ(erwartet.size(), 65u);
  EXPECT_EQ(m_puffer.Bytes(), erwartet);
}

TEST_F(RahmenTest, MissingOrdersAndBuffers) {
  // A missing order gives -1, a missing buffer -2. The trailer needs the file order alone.
  TAuftrag* m = m_meldung.get();
  TAuftrag* d = m_datei.get();
  EXPECT_EQ(m_entgelt.FillDEUEVVorlauf(&m_puffer, nullptr, d), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVVorlauf(&m_puffer, m, nullptr), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVVorlauf(nullptr, m, d), -2);
  EXPECT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, nullptr, d), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, m, nullptr), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVKommunikation(nullptr, m, d), -2);
  EXPECT_EQ(m_entgelt.FillDEUEVNachlauf(&m_puffer, nullptr, 1), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVNachlauf(nullptr, d, 1), -2);
}

// Company and file numbers are never cut to their leading digits.
TEST_F(RahmenTest, NumbersTooLongForTheirFieldsRefuseTheRecord) {
  m_datei->SetAuftraggeber("123456789");
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDEUEVVorlauf(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(m_puffer.IsEmpty());
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz VOSZ, Feld BBNRAB (Stelle 10, Länge 8): Der Wert 123456789 ist zu lang für das Feld. "
            "Der Satz wird nicht geschrieben.");

  GetMessageQueue().Clear();
  // NCSZ carries the sender number as well, so it goes back to eight digits before the file number
  // is tested; 1000000 has one digit more than its field of six.
  m_datei->SetAuftraggeber("12345678");
  Datei({{4620, "1000000"}});
  EXPECT_EQ(m_entgelt.FillDEUEVNachlauf(&m_puffer, m_datei.get(), 3), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz NCSZ, Feld LFD_DATEI_NR (Stelle 48, Länge 6): Der Wert 1000000 ist zu lang für das Feld. "
            "Der Satz wird nicht geschrieben.");

  GetMessageQueue().Clear();
  // DskoFelder sets field 1320 itself, so the nine-digit value has to follow it. The file number
  // can stay at 1000000, as DSKO does not carry it.
  DskoFelder();
  Datei({{1320, "111111111"}});
  EXPECT_EQ(m_entgelt.FillDEUEVKommunikation(&m_puffer, m_meldung.get(), m_datei.get()),
            ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz DSKO, Feld BBNRER (Stelle 64, Länge 8): Der Wert 111111111 ist zu lang für das Feld. "
            "Der Satz wird nicht geschrieben.");
}

}  // namespace
