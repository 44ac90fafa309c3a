// The tax-form prefill base: text splitting, the prefill rule, emptying for a
// single taxpayer, the fills by client kind and event.
#include "steuerfenster.h"
#include "tax/zmvreligionauswahldlg.h"

namespace {

// Checks the prefill of tax forms in two layers. Plain cases call the static helpers that split
// streets and telephone numbers, recognise a form of address and look up a denomination code. The
// window cases open form 59999 with a recording subclass, then call its writers directly or send
// events through OnEvent, and compare item text, computed value, hand mark and colour. Within a
// case, a database update comes before the event that has to read it, and the hook log is cleared
// before a call whose hooks are compared as a whole.
TEST(Strassenzeile, SplitsAtTheFirstDigitAndTrimsNothing) {
  // The number is the first run of digits and the rest goes untrimmed into the addition: "Weg 5-7"
  // gives "Weg ", "5" and "-7", and a line that starts with a digit has an empty street.
  const struct {
    const char* zeile;
    const char *strasse, *nummer, *zusatz;
  } faelle[] = {
      {"Hauptstr. 12 a", "Hauptstr. ", "12", " a"}, {"Am Markt", "Am Markt", "", ""}, {"Weg 5-7", "Weg ", "5", "-7"},
      {"12 Hauptstr.", "", "12", " Hauptstr."},     {"Ring 100", "Ring ", "100", ""},
  };
  for (const auto& f : faelle) {
    // Non-empty starting values show that each output is assigned, also where the expected part is
    // empty, as for "Am Markt".
    PtString s = "alt", n = "alt", z = "alt";
    EXPECT_TRUE(ZMVBerKlasseST00::TeileStrasse(PtString(f.zeile), s, n, z)) << f.zeile;
    EXPECT_EQ(s.Utf8(), f.strasse) << f.zeile;
    EXPECT_EQ(n.Utf8(), f.nummer) << f.zeile;
    EXPECT_EQ(z.Utf8(), f.zusatz) << f.zeile;
  }
  PtString s = "alt", n = "alt", z = "alt";
  // An empty line answers false but still clears the three outputs, so no part of an earlier
  // address is left behind.
  EXPECT_FALSE(ZMVBerKlasseST00::TeileStrasse(PtString(), s, n, z));
  EXPECT_TRUE(s.IsEmpty() && n.IsEmpty() && z.IsEmpty());
}

TEST(Telefon, PartsByTheirSeparatorsPrefixAndAreaCodeOnlyWhereEmpty) {
  // "0231 556677" becomes 0231556677, whose first five characters 02315 are taken as the area code
  // and 56677 as the number. "12345" has nothing beyond five characters and stays whole as the
  // number. A given area code of 089 stops that cut, so 0301234567 is the number undivided.
  const struct {
    const char* text;
    const char *landVorher, *vorwahlVorher;
    const char *land, *vorwahl, *nummer;
  } faelle[] = {
      {"030/1234567", "", "", "+49", "030", "1234567"},
      // Blanks separate nothing: one part, its first five characters become
      // the area code.
      {"+49 30 1234567", "", "", "+49", "+4930", "1234567"},
      {"0231 556677", "", "", "+49", "02315", "56677"},
      {"12345", "", "", "+49", "", "12345"},
      {"+43/1/5551234", "", "", "+43", "1", "5551234"},
      {"+43/1/5551234", "+49", "", "+49", "1", "5551234"},
      {"030/123", "", "089", "+49", "089", "123"},
      {"0301234567", "", "089", "+49", "089", "0301234567"},
  };
  for (const auto& f : faelle) {
    // Prefix and area code are input and output at once: a value already there wins and the
    // matching part of the text is dropped, so "+43/1/5551234" with "+49" given keeps "+49". An
    // empty prefix that the text does not supply becomes "+49".
    PtString land(f.landVorher), vorwahl(f.vorwahlVorher), nummer;
    EXPECT_TRUE(ZMVBerKlasseST00::TeileTelefon(PtString(f.text), land, vorwahl, nummer)) << f.text;
    EXPECT_EQ(land.Utf8(), f.land) << f.text;
    EXPECT_EQ(vorwahl.Utf8(), f.vorwahl) << f.text;
    EXPECT_EQ(nummer.Utf8(), f.nummer) << f.text;
  }
  // The text and the number may be one field; an empty text changes nothing.
  PtString land, vorwahl, text("030/1234567");
  EXPECT_TRUE(ZMVBerKlasseST00::TeileTelefon(text, land, vorwahl, text));
  EXPECT_EQ(text.Utf8(), "1234567");
  PtString leer, l2("x"), v2("y"), n2("z");
  EXPECT_FALSE(ZMVBerKlasseST00::TeileTelefon(leer, l2, v2, n2));
  EXPECT_EQ(l2.Utf8() + v2.Utf8() + n2.Utf8(), "xyz");
}

// The comparison is case-sensitive and looks only at the beginning: "Herrn" passes, "herr" fails,
// and "Her" is too short.
TEST(Anrede, HerrByItsFirstFourCharacters) {
  for (const char* ja : {"Herr", "Herrn", "Herr Dr."}) EXPECT_TRUE(ZMVBerKlasseST00::IsAnredeHerr(PtString(ja))) << ja;
  for (const char* nein : {"Frau", "Her", "", "herr"})
    EXPECT_FALSE(ZMVBerKlasseST00::IsAnredeHerr(PtString(nein))) << nein;
}

// A match may run either way: "Sonstige Religionsgemeinschaft" is found because the row "Sonstige"
// begins it, while "Jüdische Gemeinde" itself begins longer rows. An exact row goes before both.
TEST(Konfession, CodesOfNamesExactFirstOtherwiseTheLastCommonBeginning) {
  const struct {
    const char* name;
    const char* code;
  } faelle[] = {
      {"evangelisch-reformiert", "rf"},  // row 3 begins it, row 5 is it
      {"evangelisch", "ev"},
      {"Jüdische Gemeinde", "il"},  // begins rows 17 and 19: the later
      {"römisch-katholisch", "rk"},
      {"Sonstige Religionsgemeinschaft", "so"},
      {"nicht kirchensteuerpflichtig", "vd"},
  };
  for (const auto& f : faelle) {
    PtString code;
    EXPECT_TRUE(ZMVReligionAuswahlDlg::GetCodeZuName(PtString(f.name), code)) << f.name;
    EXPECT_EQ(code.Utf8(), f.code) << f.name;
  }
  for (const char* kein : {"", "buddhistisch"}) {
    PtString code = "alt";
    // A failed lookup also clears the old code, so a caller cannot go on with that of an earlier
    // name.
    EXPECT_FALSE(ZMVReligionAuswahlDlg::GetCodeZuName(PtString(kein), code)) << kein;
    EXPECT_TRUE(code.IsEmpty()) << kein;
  }
  PtString code, name;
  ASSERT_TRUE(ZMVReligionAuswahlDlg::GetZeile(22, code, name));
  EXPECT_EQ(code.Utf8() + " " + name.Utf8(), "so Sonstige");
  EXPECT_FALSE(ZMVReligionAuswahlDlg::GetZeile(23, code, name));
  EXPECT_TRUE(code.IsEmpty() && name.IsEmpty());
}

// --- The prefill rule ------------------------------------------------------------------

TEST_F(Vorbelegungsfenster, ATypedTextStaysAndIsMarkedOverwriteAndDummyAreWritten) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Firma(), k);
  ASSERT_NE(k, nullptr);
  const PtString iban("DE94440500600000815001");
  const struct {
    const char* vorher;
    bool ueberschreiben;
    const char* nachher;
    bool vonHand;
  } faelle[] = {
      {"", false, "DE94440500600000815001", false},
      {"dummy", false, "DE94440500600000815001", false},
      {"DE99", false, "DE99", true},
      {"DE94440500600000815001", false, "DE94440500600000815001", false},
      {"DE99", true, "DE94440500600000815001", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.vorher);
    // The rows share one item and its definition, so a mark left from a "DE99" row is removed
    // before the next one.
    Definition(view, 3807)->SetManuellGeaendert(false);
    (void)view->SetItemText(3807, PtString(f.vorher));
    k->SetVorbelegung(3807, iban, f.ueberschreiben);
    EXPECT_EQ(Text(view, 3807), f.nachher);
    EXPECT_EQ(Definition(view, 3807)->GetBerechneterWert(), iban);
    EXPECT_EQ(VonHand(view, 3807), f.vonHand);
    // A page switch checks every item again: a prefilled text is no change.
    view->PruefeAlleManuellenAenderungen();
    EXPECT_EQ(VonHand(view, 3807), f.vonHand);
  }
  // An amount compares as a number; a missing item or id 0 is skipped.
  (void)view->SetItemText(3901, PtString("1.234,50"));
  // The value has a decimal point and the item German notation, but both mean 1234.5, so the shown
  // text is kept and no mark is set.
  k->SetVorbelegung(3901, PtString("1234.50"), false);
  EXPECT_EQ(Text(view, 3901), "1.234,50");
  EXPECT_FALSE(VonHand(view, 3901));
  k->SetVorbelegung(0, PtString("x"), true);
  k->SetVorbelegung(4711, PtString("x"), true);

  // Two ids of one item take name, a blank and first name (also an empty one).
  k->SetNamenVorbelegung(3810, 3810, PtString("Berger"), PtString(), true);
  EXPECT_EQ(Text(view, 3810), "Berger ");
}

// Overwriting lets a date replace a filled item, but does not let a missing date erase one, so the
// last valid date stands until another valid one comes.
TEST_F(Vorbelegungsfenster, DatesGoOnlyIntoEmptyItemsAndNeverANullDate) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Berger(), k);
  ASSERT_NE(k, nullptr);
  (void)view->SetItemText(3203, PtString());
  k->SetDatumVorbelegung(3203, PtDate(12, 6, 2005), false);
  EXPECT_EQ(Text(view, 3203), "12.06.2005");
  k->SetDatumVorbelegung(3203, PtDate(1, 1, 2010), false);  // filled: stays
  EXPECT_EQ(Text(view, 3203), "12.06.2005");
  k->SetDatumVorbelegung(3203, PtDate::Null(), true);
  EXPECT_EQ(Text(view, 3203), "12.06.2005");
  // 31 February is no calendar date; it is treated like a null date, so even with overwriting the
  // item keeps 12.06.2005.
  k->SetDatumVorbelegung(3203, PtDate(31, 2, 2010), true);
  EXPECT_EQ(Text(view, 3203), "12.06.2005");
  k->SetDatumVorbelegung(3203, PtDate(1, 1, 2010), true);
  EXPECT_EQ(Text(view, 3203), "01.01.2010");
  (void)view->SetItemText(3202, PtString("dummy"));
  k->SetDatumVorbelegung(3202, PtDate(2, 3, 2004), false);
  EXPECT_EQ(Text(view, 3202), "02.03.2004");
}

// The overwriting depends on the record: a stored number or office replaces typed text, but an
// empty one must leave it, or a refresh would erase the user's entry.
TEST_F(Vorbelegungsfenster, AClientWithoutTaxNumberOrOfficeKeepsWhatTheUserTyped) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Firma(), k);
  ASSERT_NE(k, nullptr);
  Tippe(view, 3704, "12/345/67890");
  Tippe(view, 3702, "Mein Finanzamt");
  // With a number and an office, they overwrite, formatted by the office.
  k->OnEvent(0, 1);
  EXPECT_EQ(Text(view, 3704), "317/5814/0815");
  EXPECT_EQ(Text(view, 3705), "317/5814/0815");
  EXPECT_EQ(Text(view, 3702), "Finanzamt Dortmund-West");

  // Both pairs are cleared, since the company's own number and office come before the client's and
  // the other pair could still supply a value.
  ASSERT_EQ(Firma()->GetBase()->Exec("UPDATE stamm_mandant SET steuernummer = '', abw_steuernummer_firma = '', "
                                     "hauptfinanzamt = 0, abw_firmenfinanzamt = 0"),
            0);
  Tippe(view, 3704, "12/345/67890");
  Tippe(view, 3702, "Mein Finanzamt");
  k->OnEvent(1, 1);
  k->OnEvent(5, 0);
  EXPECT_EQ(Text(view, 3704), "12/345/67890");
  EXPECT_EQ(Text(view, 3702), "Mein Finanzamt");
  // Refreshed through the window and saved: the typed number is stored.
  view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen);
  (void)view->GetZMVDocument()->SaveModified();
  PtString gespeichert;
  ASSERT_EQ(m_formulare.back()->GetID(3704, gespeichert), 0);
  EXPECT_EQ(gespeichert.Utf8(), "12/345/67890");
  // A number the office's format does not fit is written as it is.
  ASSERT_EQ(Firma()->GetBase()->Exec("UPDATE stamm_mandant SET steuernummer = '315 57021234'"), 0);
  // Only the grouping changes: the eleven digits of "315 57021234" are regrouped three, four and
  // four.
  k->OnEvent(0, 2);
  EXPECT_EQ(Text(view, 3704), "315/5702/1234");
  ASSERT_EQ(Firma()->GetBase()->Exec("UPDATE stamm_mandant SET steuernummer = '999/1'"), 0);
  k->OnEvent(0, 2);
  EXPECT_EQ(Text(view, 3704), "999/1");
}

// Text, computed value and mark are reset together; a computed value left behind would differ from
// the empty text and could count as a hand change at the next check.
TEST_F(Vorbelegungsfenster, EmptyingForASingleTaxpayerColoursTheItemAndClearsItsMark) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Firma(), k);
  ASSERT_NE(k, nullptr);
  (void)view->SetItemText(3807, PtString("DE99"));
  Definition(view, 3807)->SetBerechneterWert(PtString("DE11"));
  Definition(view, 3807)->SetManuellGeaendert(true);
  k->LeereFeldLedig(3807);
  EXPECT_EQ(Text(view, 3807), "");
  EXPECT_EQ(Farbe(view, 3807), ZMVBerKlasseST00::kFarbeGeleert);
  EXPECT_EQ(Definition(view, 3807)->GetBerechneterWert(), "");
  EXPECT_FALSE(VonHand(view, 3807));

  // The line of a struck-out item stays and becomes its computed value.
  (void)view->SetItemText(3808, PtString("_____"));
  Definition(view, 3808)->SetManuellGeaendert(true);
  k->LeereFeldLedig(3808);
  EXPECT_EQ(Text(view, 3808), "_____");
  // With text and computed value both "_____", a later comparison finds no difference, so the
  // struck-out item stays unmarked.
  EXPECT_EQ(Definition(view, 3808)->GetBerechneterWert(), "_____");
  EXPECT_FALSE(VonHand(view, 3808));
  // An empty item is left as it is.
  (void)view->SetItemText(3809, PtString());
  // Item 3809 is among those the test class marks as prefilled at loading, so its colour is
  // removed first; otherwise the check could not tell whether the emptying had touched it.
  view->FindItem(3809)->m_farbe = std::nullopt;
  k->LeereFeldLedig(3809);
  EXPECT_FALSE(Farbe(view, 3809).has_value());
}

// --- The fills ----------------------------------------------------------------------------

TEST_F(Vorbelegungsfenster, ACompanyGetsItsRegisterOfficeNumberBankAndAddressOnEveryPage) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Firma(), k);
  ASSERT_NE(k, nullptr);
  // The event is sent for page 2 first to show that register data, offices, addresses and bank do
  // not wait for page 1; the taxpayer's items do and are checked after the second event.
  k->OnEvent(0, 2);
  // The same address appears in two shapes: the address items take it split, "Hafenstraße " and
  // "17", while the account holder's street is one item with "Hafenstraße 17". The separate holder
  // item gets a lone blank, because both of its name parts are empty.
  const std::map<int, std::string> erwartet = {// register data: the record's second, third and first date
                                               {3601, "15.01.2009"},
                                               {3602, "01.04.2009"},
                                               {3603, "01.03.2009"},
                                               {3604, "Amtsgericht Dortmund"},
                                               {3605, "HRB 12345"},
                                               {3606, "Herstellung von Metallbauteilen"},
                                               // the company's own office and tax number before the client's
                                               {3702, "Finanzamt Dortmund-West"},
                                               {3704, "317/5814/0815"},
                                               {3705, "317/5814/0815"},
                                               {3701, ""},
                                               {3703, ""},
                                               // the managing director as legal representative
                                               {3301, "Rosenweg "},
                                               {3302, "3"},
                                               {3303, ""},
                                               {3308, "44227"},
                                               // the company's address name
                                               {3401, "Muster Metallbau GmbH"},
                                               {3403, "Hafenstraße "},
                                               {3404, "17"},
                                               {3410, "44139"},
                                               {3412, "Dortmund"},
                                               {3413, "+49"},
                                               {3414, "0231"},
                                               {3415, "556677"},
                                               // the office stamp
                                               {3501, "Wallstr. "},
                                               {3502, "5"},
                                               {3504, ""},
                                               {3505, "+49"},
                                               {3506, "030"},
                                               {3507, "2223344"},
                                               // the first company account, held by the company itself
                                               {3807, "DE94440500600000815001"},
                                               {3808, "RUHRDEDDXXX"},
                                               {3809, "Ruhrbank Dortmund"},
                                               {3801, "Muster Metallbau GmbH"},
                                               {3802, ""},
                                               {3803, "Hafenstraße 17"},
                                               {3804, "44139"},
                                               {3805, "Dortmund"},
                                               {3806, "Deutschland"},
                                               {3810, " "},
                                               // the taxpayer and the spouse only with page 1
                                               {3003, ""},
                                               {3110, ""},
                                               {3201, ""}};
  for (const auto& [id, text] : erwartet) EXPECT_EQ(Text(view, id), text) << id;
  k->OnEvent(1, 1);
  EXPECT_EQ(Text(view, 3003), "Hafenstraße ");  // the location's address
  EXPECT_EQ(Text(view, 3004), "17");
  EXPECT_EQ(view->GetCheck(3001), 0);
  EXPECT_EQ(view->GetCheck(3002), 0);
  EXPECT_EQ(Text(view, 3110), "");  // a company has no spouse
  // The log also holds entries from loading, so it is searched for the one hook instead of being
  // compared as a whole.
  EXPECT_TRUE(std::find(k->m_log.begin(), k->m_log.end(), "OnLedig") == k->m_log.end());
}

TEST_F(Vorbelegungsfenster, APersonWithACompanyGetsTaxpayerSpouseDatesAndTheAccountsOwnHolder) {
  EigenerInhaberZuerst();
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Berger(), k);
  ASSERT_NE(k, nullptr);
  k->OnEvent(0, 1);
  // Having a company decides where the number goes: 27/815/08150 and the office land in the
  // company items 3704 and 3702, and the person item 3703 stays empty.
  const std::map<int, std::string> erwartet = {{3003, "Hauptstr. "},
                                               {3004, "12"},
                                               {3005, " a"},
                                               {3006, ""},
                                               {3010, "10115"},
                                               {3012, "+49"},
                                               {3013, "030"},
                                               {3014, "1234567"},
                                               {3110, "Berger"},
                                               {3114, "Thomas"},
                                               {3106, "Lehmann"},
                                               {3104, "Lehrer"},
                                               {3105, "02.03.1975"},
                                               {3109, "47036892816"},
                                               {3113, "Hauptstr. "},
                                               {3107, "12"},
                                               {3112, "10115"},
                                               {3111, "Berlin"},
                                               {3201, "12.06.2005"},
                                               {3202, ""},
                                               {3203, ""},
                                               {3702, "Finanzamt Berlin-Mitte"},
                                               {3704, "27/815/08150"},
                                               {3703, ""},
                                               {3807, "DE54100200300004711001"},
                                               {3809, "Spreebank Berlin"},
                                               {3810, "Berger Thomas"},
                                               {3801, "Berger"},
                                               {3802, "Thomas"},
                                               {3803, "Hauptstr. 12 a"}};
  for (const auto& [id, text] : erwartet) EXPECT_EQ(Text(view, id), text) << id;
  EXPECT_EQ(view->GetCheck(3002), 1);
  EXPECT_EQ(view->GetCheck(3001), 0);
  EXPECT_EQ(view->GetCheck(3103), 1);
  EXPECT_EQ(view->GetCheck(3102), 0);

  // Spouses living apart: no dates, no emptying for a single taxpayer.
  ASSERT_EQ(Berger()->GetBase()->Exec("UPDATE stamm_mandant SET familienstand = '', getrennt_seit = '20200101'"), 0);
  (void)view->SetItemText(3201, PtString());
  // The log still holds earlier entries, so it is cleared to let an empty log prove that OnLedig
  // was not called.
  k->m_log.clear();
  k->OnEvent(1, 1);
  EXPECT_EQ(Text(view, 3201), "");
  EXPECT_TRUE(k->m_log.empty());
  // No status at all counts as single: the form empties its items for it.
  ASSERT_EQ(Berger()->GetBase()->Exec("UPDATE stamm_mandant SET getrennt_seit = ''"), 0);
  // Text is typed first because an empty item would be left as it is, and the colour check below
  // needs one that was really emptied.
  Tippe(view, 3006, "Hinterhaus");
  k->OnEvent(1, 1);
  EXPECT_EQ(k->m_log, std::vector<std::string>{"OnLedig"});
  EXPECT_EQ(Text(view, 3006), "");
  EXPECT_EQ(Farbe(view, 3006), ZMVBerKlasseST00::kFarbeGeleert);
}

// A person without a company uses the person items 3701 and 3703, the reverse of Berger's case,
// and her single status leads to OnLedig with page 1.
TEST_F(Vorbelegungsfenster, APersonGetsHerOwnTaxNumberAndOfficeAndAFormOfCompaniesOnlyHerEmptyRecord) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Person(), k);
  ASSERT_NE(k, nullptr);
  k->m_log.clear();
  k->OnEvent(0, 1);
  EXPECT_EQ(k->m_log, std::vector<std::string>{"OnLedig"});
  EXPECT_EQ(Text(view, 3703), "30/123/45678");
  EXPECT_EQ(Text(view, 3701), "Finanzamt Berlin-Kreuzberg");
  EXPECT_EQ(Text(view, 3704), "");
  EXPECT_EQ(Text(view, 3603), "");
  EXPECT_EQ(view->GetCheck(3001), 1);
  // From "+49 30 6123456" the blanks drop out, leaving +49306123456; its first five characters
  // give "+4930" and the rest is 6123456.
  EXPECT_EQ(Text(view, 3013), "+4930");  // a telephone of blanks only
  EXPECT_EQ(Text(view, 3014), "6123456");
  EXPECT_EQ(Text(view, 3807), "DE46100200300005550001");
  EXPECT_EQ(Text(view, 3801), "Meier");
  EXPECT_EQ(Text(view, 3802), "Hans");

  // A form of company data only: a person client has no company.
  Schliesse();
  view = OeffneTest(Person(), k);
  ASSERT_NE(k, nullptr);
  // The switch is set after opening, so the load has already filled the bank items from the
  // private account; they are emptied below so that the next event finds free items.
  k->m_bNurFirma = true;
  (void)view->SetCheck(3001, 1);
  Tippe(view, 3003, "Eigene Str. ");
  for (UINT id : {3801u, 3807u}) (void)view->SetItemText(id, PtString());
  k->OnEvent(0, 1);
  // Ticks follow the record even when it is empty, unlike texts: the box is cleared while the
  // typed street stays.
  EXPECT_EQ(view->GetCheck(3001), 0);
  EXPECT_EQ(Text(view, 3003), "Eigene Str. ");  // the empty record does not overwrite
  EXPECT_EQ(Text(view, 3110), "");
  EXPECT_EQ(Text(view, 3801), "KEINE FIRMA!");
  EXPECT_EQ(Text(view, 3807), "");
  // ... unless the form takes holder names only from accounts.
  (void)view->SetItemText(3801, PtString());
  k->m_bNurAusKonto = true;
  k->OnEvent(0, 2);
  EXPECT_EQ(Text(view, 3801), "");
}

// Opening the form has already run the load events, so the first checks read their results before
// any event is sent by hand.
TEST_F(Vorbelegungsfenster, EventsLoadMarksLoadHooksPrintHookAndAnUnknownEventAnswersNothing) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Berger(), k);
  ASSERT_NE(k, nullptr);
  // Before loading, the marked items get a definition whose computed value
  // the prefill keeps; after loading they are coloured, and the load hook
  // gets the event's argument (0: this form's group takes no page).
  EXPECT_EQ(Definition(view, 3807)->GetGesamtTyp(), 4);
  EXPECT_EQ(Farbe(view, 3807), ZMVBerKlasseST00::kFarbeVorbelegt);
  EXPECT_EQ(Text(view, 3807), "DE72100300400009988001");
  EXPECT_EQ(Text(view, 3003), "");  // the taxpayer waits for page 1's refresh
  EXPECT_EQ(k->m_log, std::vector<std::string>{"OnNachLaden 0"});
  k->m_log.clear();
  EXPECT_EQ(k->OnEvent(6, 0), 0);
  EXPECT_EQ(k->OnEvent(7, 0), 0);
  EXPECT_EQ(k->OnEvent(4, 0), 0);
  EXPECT_EQ(k->m_log, std::vector<std::string>{"OnVorDruck"});
  (void)view->SetItemText(3003, PtString());
  // An event number the class does not know changes no item: 3003 stays empty even with page 1 as
  // the argument.
  EXPECT_EQ(k->OnEvent(8, 1), 0);
  EXPECT_EQ(Text(view, 3003), "");
  EXPECT_EQ(k->BerechneFeld(0, 3003), 0);

  // A hand change of a prefilled item is kept, coloured and stored.
  Tippe(view, 3807, "DE11");
  EXPECT_TRUE(VonHand(view, 3807));
  // The refresh runs the fill of page 1, seen in 3003 below, yet passes over 3807 because it holds
  // a text other than the computed value.
  view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen);
  EXPECT_EQ(Text(view, 3807), "DE11");
  EXPECT_TRUE(VonHand(view, 3807));
  EXPECT_EQ(Farbe(view, 3807), kFarbeManuell);
  EXPECT_EQ(Text(view, 3003), "Hauptstr. ");  // page 1 refreshed
}

TEST_F(Vorbelegungsfenster, ATaxFormsLegendNamesItsOwnColoursAndTypedItemsAreNotColoured) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Berger(), k);
  ASSERT_NE(k, nullptr);
  std::vector<std::string> texte;
  for (const Farblegende& f : view->GetFarblegende()) texte.push_back(f.text.Utf8());
  // The comparison covers order as well as wording; the first two entries name the colours that
  // the tax prefill itself sets.
  EXPECT_EQ(texte, (std::vector<std::string>{"aus den Stammdaten vorbelegt", "für Ledige geleert", "von Hand geändert",
                                             "fehlerhaft", "gesperrt"}));
  Tippe(view, 3006, "2. Hinterhaus");
  // The typed text has to survive leaving page 1 and coming back, and it gets no colour; 3006 is
  // not among the items the test class marks as prefilled.
  view->ShowPage(2);
  view->ShowPage(1);
  EXPECT_EQ(Text(view, 3006), "2. Hinterhaus");
  EXPECT_FALSE(Farbe(view, 3006).has_value());
}

}  // namespace
