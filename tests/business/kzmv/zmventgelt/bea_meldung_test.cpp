// Employment-certificate messages in transmission files: the records of one
// message in their order and presence, the size of the largest message, and
// a file order 2085 written as EALG0nnn with its backup.
#include <fstream>
#include <sstream>

#include "business/kzmv/zmventgelt/beameldung.h"
#include "business/kzmv/zmventgelt/dateifixture.h"

namespace {

using namespace dateitest;
using Writer = int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*);

class BeaMeldungTest : public DateiTest {
 protected:
  TRef<TAuftrag> BEAMeldung(const char* formTyp) {
    TRef<TAuftrag> m(new TAuftrag(Projekt(), 2080));
    beatest::SetzeBEAMeldung(m.Get(), formTyp);
    m->SetTermin(PtDateTime(20, 4, 2021, 8, 0, 0));
    m->SetAuftragJahr(2021);
    m->SetAuftragDatum(PtDateTime(1, 4, 2021, 0, 0, 0));
    m->SetStatus(1);
    EXPECT_EQ(m->Store(), 0);
    return m;
  }
  // The file order as the project makes it for the message centre.
  TRef<TAuftrag> BEADatei(std::initializer_list<TAuftrag*> meldungen) {
    TRef<TAuftrag> datei;
    EXPECT_EQ(Projekt()->CreateDatei(*meldungen.begin(), datei.Out(), false), 0);
    for (TAuftrag* m : meldungen) EXPECT_EQ(datei->AddAuftrag(m), 0);
    EXPECT_EQ(datei->Store(), 0);
    return datei;
  }
  std::string Nachricht(TAuftrag* m, TAuftrag* datei) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    std::ostringstream s;
    EXPECT_EQ(entgelt.WriteMeldung(m, datei, &s), 0);
    return s.str();
  }
  // The records the writers give one by one, in the order given.
  std::string Einzeln(TAuftrag* m, TAuftrag* datei, std::initializer_list<Writer> writers) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    std::string s;
    for (Writer w : writers) {
      PtString satz;
      EXPECT_GT((entgelt.*w)(&satz, m, datei), 0);
      s += satz.Bytes();
    }
    return s + "\r\n";
  }
};

TEST_F(BeaMeldungTest, RecordsInTheOrderOfTheFileForEachFormType) {
  using Z = ZMVEntgelt;
  TRef<TAuftrag> dsab = BEAMeldung("2121");
  TRef<TAuftrag> datei = BEADatei({dsab.Get()});
  EXPECT_EQ(Nachricht(dsab.Get(), datei.Get()),
            Einzeln(dsab.Get(), datei.Get(),
                    {&Z::FillDSAB, &Z::FillDBNA, &Z::FillDBAN, &Z::FillDBAG, &Z::FillDBAB, &Z::FillDBSE, &Z::FillDBSA,
                     &Z::FillDBSB, &Z::FillDBAZ, &Z::FillDBEN, &Z::FillBEADBFZ, &Z::FillDBHA, &Z::FillDBKE}));

  TRef<TAuftrag> dseu = BEAMeldung("2222");
  EXPECT_EQ(Nachricht(dseu.Get(), datei.Get()),
            Einzeln(dseu.Get(), datei.Get(),
                    {&Z::FillDSEU, &Z::FillDBNA, &Z::FillDBAN, &Z::FillDBAG, &Z::FillDBAB, &Z::FillDBSE, &Z::FillDBSA,
                     &Z::FillDBSB, &Z::FillDBEZ, &Z::FillDBEE, &Z::FillBEADBFZ, &Z::FillDBKU}));

  // DBSB is no block of the secondary-income certificate.
  TRef<TAuftrag> dsne = BEAMeldung("2323");
  EXPECT_EQ(Nachricht(dsne.Get(), datei.Get()),
            Einzeln(dsne.Get(), datei.Get(),
                    {&Z::FillDSNE, &Z::FillDBNA, &Z::FillDBAN, &Z::FillDBAG, &Z::FillDBAB, &Z::FillDBNE, &Z::FillDBSA,
                     &Z::FillDBNB, &Z::FillDBHN}));

  // Before 12015 the flags decide every block but DBSA and DBSB: this pins
  // the order of all the others.
  objdb::ScopedClock alt(2014, 12, 1);
  EXPECT_EQ(Nachricht(dsab.Get(), datei.Get()),
            Einzeln(dsab.Get(), datei.Get(),
                    {&Z::FillDSAB, &Z::FillDBNA, &Z::FillDBAN, &Z::FillDBAG, &Z::FillDBAB, &Z::FillDBSE, &Z::FillDBNE,
                     &Z::FillDBSV, &Z::FillDBAZ, &Z::FillDBEZ, &Z::FillDBEN, &Z::FillDBEE, &Z::FillBEADBFZ,
                     &Z::FillDBHA, &Z::FillDBKE, &Z::FillDBKU, &Z::FillDBNB, &Z::FillDBHN}));
}

// With every repeat group at its largest the message outgrows any fixed
// record buffer of the old size.
TEST_F(BeaMeldungTest, TheLargestMessagesAreWrittenWhole) {
  TRef<TAuftrag> dsab = BEAMeldung("2121");
  dsab->SetAuftrag(72100, "12");
  dsab->SetAuftrag(87001, "60");
  dsab->SetAuftrag(73500, "42");
  dsab->SetAuftrag(74000, "24");
  dsab->SetAuftrag(75790, "60");
  TRef<TAuftrag> datei = BEADatei({dsab.Get()});
  EXPECT_EQ(Nachricht(dsab.Get(), datei.Get()).size(), 7806u + 2);

  TRef<TAuftrag> dseu = BEAMeldung("2222");
  dseu->SetAuftrag(72100, "12");
  dseu->SetAuftrag(87001, "60");
  dseu->SetAuftrag(85000, "60");
  dseu->SetAuftrag(86000, "24");
  dseu->SetAuftrag(75790, "60");
  EXPECT_EQ(Nachricht(dseu.Get(), datei.Get()).size(), 7054u + 2);
}

TEST_F(BeaMeldungTest, AFaultyRecordWritesNothingOfTheMessage) {
  TRef<TAuftrag> dsab = BEAMeldung("2121");
  dsab->SetAuftrag(73600, "123456");  // weekly hours of DBAZ: 4 digits
  TRef<TAuftrag> datei = BEADatei({dsab.Get()});
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  std::ostringstream s;
  EXPECT_EQ(entgelt.WriteMeldung(dsab.Get(), datei.Get(), &s), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(s.str().empty());
}

std::string Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(BeaMeldungTest, AFileOrderBecomesEALG0001WithItsBackup) {
  TRef<TAuftrag> a = BEAMeldung("2121");
  TRef<TAuftrag> b = BEAMeldung("2222");
  TRef<TAuftrag> datei = BEADatei({a.Get(), b.Get()});
  EXPECT_EQ(datei->GetFormular(), 2085);
  const std::string nachrichten = Nachricht(a.Get(), datei.Get()) + Nachricht(b.Get(), datei.Get());

  ASSERT_EQ(Schreibe(datei.Get()), 0);
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EALG0001"}));
  // The sender's folder holds the backup under the employment agency's
  // number and the running number 1.
  const fs::path sicherung = m_sicherung / "87654322" / "76665732.001";
  ASSERT_TRUE(fs::exists(sicherung));
  const std::string inhalt = Lies(m_ziel / "EALG0001");
  EXPECT_EQ(inhalt, Lies(sicherung));
  EXPECT_EQ(inhalt.substr(0, 9), "VOSZAGTBA");
  EXPECT_NE(inhalt.find("\r\nDSKO"), std::string::npos);
  EXPECT_NE(inhalt.find(nachrichten), std::string::npos);
  // NCSZ counts the DSKO and the two messages.
  const size_t ncsz = inhalt.rfind("NCSZ");
  ASSERT_NE(ncsz, std::string::npos);
  EXPECT_EQ(inhalt.substr(ncsz + 53, 8), "00000003");

  EXPECT_EQ(Status(datei.Get()), 16);
  EXPECT_EQ(Status(a.Get()), 128);
  EXPECT_EQ(Status(b.Get()), 128);
  // The running number of employment-certificate files is read, not
  // advanced.
  EXPECT_EQ(Zaehler(76665732), 0);
  PtString nr;
  Gespeichert(datei.Get())->GetAuftrag(4620, nr);
  EXPECT_EQ(nr.Bytes(), "1");

  // The next file takes the next free name; its backup does not replace
  // the first one although both files carry the running number 1.
  TRef<TAuftrag> c = BEAMeldung("2323");
  TRef<TAuftrag> zweite = BEADatei({c.Get()});
  ASSERT_EQ(Schreibe(zweite.Get()), 0);
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EALG0001", "EALG0002"}));
  EXPECT_EQ(Dateien(m_sicherung / "87654322"), (std::vector<std::string>{"76665732.001", "76665732.002"}));
  EXPECT_EQ(Lies(sicherung), inhalt);
  EXPECT_EQ(Lies(m_sicherung / "87654322" / "76665732.002"), Lies(m_ziel / "EALG0002"));
  Gespeichert(zweite.Get())->GetAuftrag(4620, nr);
  EXPECT_EQ(nr.Bytes(), "1");
  EXPECT_EQ(Zaehler(76665732), 0);
}

TEST_F(BeaMeldungTest, ATestTransmissionIsNamedTALG0) {
  Profil("DUEVO", "TestuebertragungEEL", "1");
  TRef<TAuftrag> a = BEAMeldung("2121");
  TRef<TAuftrag> datei = BEADatei({a.Get()});
  ASSERT_EQ(Schreibe(datei.Get()), 0);
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"TALG0001"}));
}

// A message whose records cannot be built leaves the file order, stays
// provided, and the others are written.
TEST_F(BeaMeldungTest, AFaultyMessageLeavesTheFile) {
  TRef<TAuftrag> gut = BEAMeldung("2121");
  TRef<TAuftrag> schlecht = BEAMeldung("2121");
  schlecht->SetAuftrag(1070, "7");
  schlecht->SetAuftrag(1080, "Falsch, Fritz");
  schlecht->SetAuftrag(87001, "61");
  ASSERT_EQ(schlecht->Store(), 0);
  TRef<TAuftrag> datei = BEADatei({schlecht.Get(), gut.Get()});
  ASSERT_EQ(Schreibe(datei.Get()), 0);
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EALG0001"}));
  EXPECT_EQ(Status(schlecht.Get()), 1);
  EXPECT_EQ(Status(gut.Get()), 128);
  EXPECT_EQ(Gespeichert(datei.Get())->GetNumAuftraege(), 1);
  const std::vector<std::string> zeilen = Zeilen();
  EXPECT_NE(std::find(zeilen.begin(), zeilen.end(),
                      "F: Satz DBSB, Feld ANZAHL: Die Anzahl 61 liegt nicht zwischen 0 und 60. Der Satz wird nicht "
                      "geschrieben."),
            zeilen.end());
  EXPECT_NE(std::find(zeilen.begin(), zeilen.end(),
                      "F: Die Meldung zu Personalnummer 7 (Falsch, Fritz) kann nicht geschrieben werden."),
            zeilen.end());
}

}  // namespace
