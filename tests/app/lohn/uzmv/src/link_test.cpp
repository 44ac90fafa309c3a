/*
 * Follows a link from its "key=value" texts to the form window it opens. The first tests need no
 * environment: LeseLink sorts the texts into fields, TeileFehlzeit cuts an absence into monthly
 * certificates, and LinkFormularId derives the form's id. The later ones run against the demo
 * client, where HandleLink is judged by the windows it opens, the messages it shows and the
 * process-wide month settings it leaves behind. Refusals are tested beside the successes: an
 * absence that is too long, a form the catalogue lacks, a form already open and a missing right.
 */
#include <gtest/gtest.h>

#include "bbase/zmvfunc.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "basis/zmvdienste.h"
#include "dialogs/zmvfehlzeitbescheinigung.h"
#include "src/zmvlink.h"
#include "support/uzmvumgebung.h"

namespace {

// The texts are added in the order given. That order matters, because LeseLink treats a "TopfId"
// before the first "Action" differently from one after it.
PtStringCSet Parameter(std::initializer_list<const char*> texte) {
  PtStringCSet p;
  for (const char* t : texte) p.Add(PtString(t));
  return p;
}

TEST(LinkGrammatik, KeysValuesAndTheFirstAction) {
  LinkDaten d = LeseLink(Parameter({"Name=Meier", "TopfId=17", "ohne Gleich", "Action=X", "TopfId=18", "FormId=1202",
                                    "BeschMonat=01.03.2021", "PerNr=12", "LfdNr=", "Vorname=Eva=Maria",
                                    "Name=Schmidt", "iNr=3", "AbrMonat=01.02.2021", "sID=abc"}));
  EXPECT_EQ(d.topfIds, (std::vector<long>{17}));  // only before the first "Action"
  EXPECT_TRUE(d.mitAktion);
  EXPECT_EQ(d.aktion.Utf8(), "X");
  EXPECT_EQ(d.formNr.Utf8(), "1202");
  EXPECT_EQ(d.name.Utf8(), "Schmidt");  // a key twice: its last value
  EXPECT_EQ(d.vorname.Utf8(), "Eva=Maria");  // the value runs from the first "="
  EXPECT_EQ(d.beschMonat, PtDate(1, 3, 2021));
  EXPECT_EQ(d.abrMonat, PtDate(1, 2, 2021));
  EXPECT_EQ(d.perNr, 12);
  // An empty value reads as 0, the same as a number that is too large further down.
  EXPECT_EQ(d.lfdNr, 0);
  EXPECT_EQ(d.sID.Utf8(), "abc");

  // Without "Action" only the stored forms count.
  d = LeseLink(Parameter({"TopfId=3", "FormId=1202", "TopfId=4"}));
  EXPECT_EQ(d.topfIds, (std::vector<long>{3, 4}));
  EXPECT_FALSE(d.mitAktion);
  EXPECT_TRUE(d.formNr.IsEmpty());
  // Keys compare with their case.
  d = LeseLink(Parameter({"action=Print", "topfid=1"}));
  EXPECT_FALSE(d.mitAktion);
  EXPECT_TRUE(d.topfIds.empty());
  // A number too large for its field reads as none, not as a cut-off number.
  d = LeseLink(Parameter({"Action=X", "PerNr=99999999999", "LfdNr=4294967297"}));
  EXPECT_EQ(d.perNr, 0);
  EXPECT_EQ(d.lfdNr, 0);
}

TEST(FehlzeitTeilung, MonthlyFormsSplitTwoMonthsAndRefuseALongerAbsence) {
  // One absence with the split expected of it. The two texts at the end describe the halves and
  // stay empty unless the absence is split; a refused absence has no parts at all.
  struct Fall {
    const char* formNr;
    PtDate beginn, ende;
    std::vector<std::pair<PtDate, PtDate>> teile;
    bool geteilt, zuLang;
    const char *erster, *zweiter;
  } faelle[] = {
      {"1202", PtDate(15, 3, 2021), PtDate(10, 4, 2021),
       {{PtDate(15, 3, 2021), PtDate(31, 3, 2021)}, {PtDate(1, 4, 2021), PtDate(10, 4, 2021)}}, true, false,
       "15.03.2021 - 31.03.2021", "01.04.2021 - 10.04.2021"},
      {"1223", PtDate(15, 3, 2021), PtDate(28, 3, 2021), {{PtDate(15, 3, 2021), PtDate(28, 3, 2021)}}, false, false,
       "", ""},
      // December into January are two adjacent months.
      {"1202", PtDate(15, 12, 2020), PtDate(10, 1, 2021),
       {{PtDate(15, 12, 2020), PtDate(31, 12, 2020)}, {PtDate(1, 1, 2021), PtDate(10, 1, 2021)}}, true, false,
       "15.12.2020 - 31.12.2020", "01.01.2021 - 10.01.2021"},
      // Over more than two months the split would leave the months between
      // on no certificate: none is made. The same month of another year is
      // another month.
      {"1202", PtDate(20, 1, 2021), PtDate(10, 3, 2021), {}, false, true, "", ""},
      {"1223", PtDate(5, 3, 2021), PtDate(2, 3, 2022), {}, false, true, "", ""},
      {"1202", PtDate(15, 12, 2020), PtDate(10, 12, 2021), {}, false, true, "", ""},
      // Other forms certify an absence whole.
      {"1101", PtDate(15, 3, 2021), PtDate(10, 4, 2021), {{PtDate(15, 3, 2021), PtDate(10, 4, 2021)}}, false, false,
       "", ""},
      {"1101", PtDate(20, 1, 2021), PtDate(10, 3, 2021), {{PtDate(20, 1, 2021), PtDate(10, 3, 2021)}}, false, false,
       "", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.formNr) + " " + f.beginn.ToString().Utf8() + "-" + f.ende.ToString().Utf8());
    const FehlzeitAufteilung a = TeileFehlzeit(PtString(f.formNr), f.beginn, f.ende);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the size of
    // one. For a refused absence both are empty and the loop does not run.
    ASSERT_EQ(a.teile.size(), f.teile.size());
    for (size_t i = 0; i < a.teile.size(); ++i) {
      EXPECT_EQ(a.teile[i].beginn, f.teile[i].first) << i;
      EXPECT_EQ(a.teile[i].ende, f.teile[i].second) << i;
    }
    // The month settings belong to the monthly forms even when nothing is split, as for 1223
    // within March; form 1101 and a refused absence have none.
    EXPECT_EQ(a.einstellungen, std::string(f.formNr) != "1101" && !f.zuLang);
    EXPECT_EQ(a.zweigeteilt, f.geteilt);
    // Calendar months count with their year and with both ends, not the days between: 20.01. to
    // 10.03.2021 touches three months and is refused, although it is shorter than two full months.
    // 05.03.2021 to 02.03.2022 begins and ends in a March but touches 13.
    EXPECT_EQ(a.zuLang, f.zuLang);
    EXPECT_EQ(a.vonBisErsterMonat.Utf8(), f.erster);
    EXPECT_EQ(a.vonBisZweiterMonat.Utf8(), f.zweiter);
    if (f.geteilt) {
      // The number counts down over the parts: 2 on the first month, 1 on the last.
      EXPECT_EQ(a.teile[0].anzMonate, 2);
      EXPECT_EQ(a.teile[1].anzMonate, 1);
      // The first month keeps the link's certificate month, the second is
      // certified for its own.
      EXPECT_FALSE(a.teile[0].monat.IsDate());
      EXPECT_EQ(a.teile[1].monat, f.teile[1].first);
    }
  }
  // The refusal names the months the absence spans.
  EXPECT_EQ(FehlzeitZuLangText(PtDate(5, 3, 2021), PtDate(2, 3, 2022)).Utf8(),
            "Die Fehlzeit vom 05.03.2021 bis 02.03.2022 betrifft 13 Monate (03.2021 bis 03.2022); jeder Monat ist "
            "einzeln zu bescheinigen: Bitte legen Sie die Fehlzeit je Monat unter Personal | Fehlz. an.");
}

TEST(LinkFormular, FormIdOfTheFormNumberAndCatalogueYear) {
  // Starts as true so that the first call proves the flag is also written for an ordinary form.
  bool sonder = true;
  // The id is the form number followed by the year within its century: 1202 and 2021 give 120221.
  EXPECT_EQ(LinkFormularId(PtString("1202"), 2021, 1000, sonder), 120221);
  EXPECT_FALSE(sonder);
  EXPECT_EQ(LinkFormularId(PtString("1202"), 2009, 1000, sonder), 12029);  // "9", not "09"
  // Here the year plays no visible part: 1223 with 750 gives 1215 and sets the flag. The 750 alone
  // does not do it, as 1101 with the same value still gets its year and clears the flag again.
  EXPECT_EQ(LinkFormularId(PtString("1223"), 2021, 750, sonder), 1215);
  EXPECT_TRUE(sonder);
  EXPECT_EQ(LinkFormularId(PtString("1101"), 2021, 750, sonder), 110121);
  EXPECT_FALSE(sonder);
}

TEST(LinkHandhabung, MonthSettingsHoldForTheLinkOnly) {
  testsupport::UzmvUmgebung u;
  // The settings are static and shared by the whole process, so the test first gives them known
  // values. The link's absence runs from March into April, which TeileFehlzeit splits in two for
  // form 1202; after HandleLink none of that may remain, or the next creation would start with a
  // foreign split.
  ZMVFunc::SetAnzMonate(0);
  ZMVFunc::SetZweigeteilteFehlzeit(false);
  ZMVFunc::SetVonBisErsterMonat(PtString());
  PtStringCSet link = Parameter({"Action=X", "FormId=1202", "BeschMonat=01.03.2021", "FehlzBeginn=15.03.2021",
                                 "FehlzEnde=10.04.2021", "PerNr=1"});
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), 0);
  EXPECT_FALSE(ZMVFunc::IsZweigeteilteFehlzeit());
  EXPECT_TRUE(ZMVFunc::GetVonBisErsterMonat().IsEmpty());
}

TEST(LinkHandhabung, CatalogueLookupOfTheLinksForm) {
  testsupport::UzmvUmgebung u;
  PtString kategorie, name;
  EXPECT_EQ(SucheFormularImKatalog(110121, 2021, u.Mandant(), kategorie, name), 0);
  EXPECT_EQ(kategorie.Utf8(), "EEL (Datenaustausch Entgeltersatzleistung)");
  EXPECT_EQ(name.Utf8(), "Entgeltbescheinigung Krankengeld");
  // An id the catalogue does not list and a missing client both give -1, so a caller cannot tell
  // the two apart by the answer.
  EXPECT_EQ(SucheFormularImKatalog(120321, 2021, u.Mandant(), kategorie, name), -1);
  EXPECT_EQ(SucheFormularImKatalog(110121, 2021, nullptr, kategorie, name), -1);
}

}  // namespace

namespace {

class LinkOeffnen : public ::testing::Test {
 protected:
  // A stored form of the demo client; its number in the client's pot.
  uint32_t Formular(long formularId) {
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    // TRef takes over the reference that came back through the raw pointer and gives it up at the
    // end of the scope, also when a check fails in between.
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, formularId, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()),
              0);
    TRef<TZMVFormular> f(neu);
    return static_cast<uint32_t>(f->GetFormularKey());
  }
  // The document of the last window in the list, or null if there is no window or its document is
  // of another class.
  ZMVDocument* Offen() {
    auto& fenster = u.App()->GetFensterListe();
    return fenster.empty() ? nullptr : DynamicDowncast<ZMVDocument>(fenster.back()->GetActiveDocument());
  }
  testsupport::UzmvUmgebung u;
};

TEST_F(LinkOeffnen, StoredFormBeforeTheFirstActionOpensInAFormWindow) {
  // The create right of income certificates (payroll right 4003).
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
  const uint32_t erstes = Formular(110121);
  const uint32_t zweites = Formular(100);
  // The second number stands after "Action" and must therefore be ignored. The c_str() pointers
  // belong to temporaries that live until the end of this statement, so they may be used inside
  // the call but not kept.
  PtStringCSet link = Parameter({("TopfId=" + std::to_string(erstes)).c_str(), "Action=X",
                                 ("TopfId=" + std::to_string(zweites)).c_str()});
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  ASSERT_EQ(u.App()->GetFensterListe().size(), 1u);
  ZMVDocument* doc = Offen();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFormular()->GetFormularKey(), erstes);
  EXPECT_EQ(doc->GetKategorie(), 10);
  EXPECT_FALSE(doc->IsReadOnly());
  EXPECT_TRUE(u.App()->GetFensterListe()[0]->GetActiveView()->IsKindOf(RUNTIME_CLASS(ZMVFormular)));

  // Held for update by the open window: a second link opens nothing and
  // says nothing.
  PtStringCSet nochmal = Parameter({("TopfId=" + std::to_string(erstes)).c_str()});
  u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), nochmal);
  EXPECT_EQ(u.App()->GetFensterListe().size(), 1u);
  EXPECT_TRUE(u.m_display.m_shown.empty());
}

TEST_F(LinkOeffnen, CertificateNeedsTheCreateRightOfItsCategory) {
  // Storing the form directly through the form set works without the right 4003, which this test
  // does not grant. The refusal below therefore comes from handling the link.
  const uint32_t nummer = Formular(110121);
  PtStringCSet link = Parameter({("TopfId=" + std::to_string(nummer)).c_str()});
  u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  ASSERT_EQ(u.m_display.m_shown.size(), 1u);
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(), "Keine ausreichenden Rechte vorhanden.");
}

}  // namespace
