/*
 * Loads the messages of one stored transmission file into a page and checks which rows come out.
 * Four messages with different persons, funds, reasons and types are attached to the file, and a
 * table of filter settings is run over the same page object. Loading is paired with emptying the
 * list first. The later steps damage the stored data, first one message and then a whole table, so
 * they have to stay at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dueentgbasispage.h"
#include "prjzmvip/tzmvproject.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"

namespace {

// The messages of a transmission file through the page's filters.
TEST(Dateizeilen, FiltersTakeTheMessagesOfTheFile) {
  testsupport::UzmvUmgebung u;
  struct Kind {
    const char* pers;
    const char* kasse;
    const char* grund;
    const char* art;
  };
  // Deliberately not in order of person: the rows are expected sorted by employee number, not in
  // the order of attachment.
  const std::vector<Kind> kinder = {
      {"3", "111", "01", "2"}, {"1", "222", "1", "2"}, {"2", "111", "41", "4"}, {"4", "222", "02", "2"}};
  TRef<TAuftrag> datei(new TAuftrag(u.Projekt(), 2070));
  ASSERT_EQ(datei->Store(), 0);
  for (const Kind& k : kinder) {
    TRef<TAuftrag> m(new TAuftrag(u.Projekt(), 2060));
    m->SetAuftrag(1070, k.pers);
    m->SetAuftrag(1620, k.kasse);
    m->SetAuftrag(1095, k.grund);
    m->SetAuftrag(1092, k.art);
    m->SetStatus(128);
    ASSERT_EQ(m->Store(), 0);
    ASSERT_EQ(datei->AddAuftrag(m.Get()), 0);
  }
  ASSERT_EQ(datei->Store(), 0);
  const TMonatJahr monat(3, 2021);
  DUEEntgBasisPage seite(PtString("*ENTGBEREIT.RRC"), nullptr, &monat, u.Projekt());
  EXPECT_EQ(seite.LadeDateiMeldungen(), -1);  // no file
  seite.SetDatei(datei.Get());
  struct Fall {
    const char* name;
    uint32_t mandant, pers, grund;
    const char* kasse;
    const char* art;
    std::vector<uint32_t> personen;  // the rows, by employee number
  };
  // Zero or an empty text switches a filter off, and filters that are set must all match. Reason 1
  // compares as a number: it takes "01" and "1", persons 3 and 1, but not "41" or "02".
  const std::vector<Fall> faelle = {
      {"ohne Filter", 0, 0, 0, "", "", {1, 2, 3, 4}},
      {"Mandant", 1001, 0, 0, "", "", {1, 2, 3, 4}},
      {"anderer Mandant", 1002, 0, 0, "", "", {}},
      {"Kasse", 0, 0, 0, "111", "", {2, 3}},
      {"Person", 0, 2, 0, "", "", {2}},
      {"Grund 1 nimmt \"01\" und \"1\"", 0, 0, 1, "", "", {1, 3}},
      {"Meldeart", 0, 0, 0, "", "4", {2}},
      {"alle zusammen", 1001, 1, 1, "222", "2", {1}},
  };
  for (const Fall& f : faelle) {
    seite.LeereDateiMeldungen();
    seite.m_nMandantFilter = f.mandant;
    seite.m_nPersFilter = f.pers;
    seite.m_nGrundFilter = f.grund;
    seite.m_sKasseFilter = PtString(f.kasse);
    seite.m_sMeldeTypFilter = PtString(f.art);
    EXPECT_EQ(seite.LadeDateiMeldungen(), 0);
    std::vector<uint32_t> personen;
    // The list hands out untyped pointers, so the cast relies on its rows being MeldungZeile
    // objects.
    for (void* p : seite.GetDateiMeldungen().Items()) personen.push_back(static_cast<MeldungZeile*>(p)->m_nPersNr);
    EXPECT_EQ(personen, f.personen) << f.name;
  }
  // A row of a file cannot be deleted.
  ASSERT_GT(seite.GetDateiMeldungen().GetCount(), 0);
  // The last filter case has left exactly one row, person 1, to try this on.
  PtString fehler;
  EXPECT_EQ(static_cast<MeldungZeile*>(seite.GetDateiMeldungen().GetAt(0))->Loeschen(fehler), -1);

  // A message deleted since leaves its row out, not the rows after it; a
  // file that cannot be read is an error, not an empty list.
  seite.m_nMandantFilter = seite.m_nPersFilter = seite.m_nGrundFilter = 0;
  // The last case left all its filters set; they would hide the remaining rows.
  seite.m_sKasseFilter = seite.m_sMeldeTypFilter = PtString();
  // Index 1 follows the order of attachment, so this is person 1, and persons 2, 3 and 4 remain.
  TRef<TAuftrag> zweite(TAuftrag::Load(u.Mandant(), datei->GetRecord()->Kinder()[1]));
  ASSERT_TRUE(zweite);
  ASSERT_EQ(zweite->Delete(), 0);
  seite.LeereDateiMeldungen();
  EXPECT_EQ(seite.LadeDateiMeldungen(), 0);
  std::vector<uint32_t> personen;
  for (void* p : seite.GetDateiMeldungen().Items()) personen.push_back(static_cast<MeldungZeile*>(p)->m_nPersNr);
  EXPECT_EQ(personen, (std::vector<uint32_t>{2, 3, 4}));
  // Without the attribute table reading fails. The result must lie below -1, since -1 already
  // means that no file is set.
  ASSERT_EQ(u.Mandant()->GetBase()->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  seite.LeereDateiMeldungen();
  EXPECT_LT(seite.LadeDateiMeldungen(), -1);
  EXPECT_EQ(seite.GetDateiMeldungen().GetCount(), 0);
}

}  // namespace
