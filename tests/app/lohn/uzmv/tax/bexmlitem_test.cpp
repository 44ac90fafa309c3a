// The ELSTER element builder over a stored form: every adder's element
// written byte for byte, and what each leaves out.
#include "steuerfenster.h"
#include "tax/bexmlitem.h"
#include "trq/rqxml.h"

namespace {

// Each test first stores a form with Werte and then lets Schreibe run one adder over it, so the
// expected texts are the builder's whole output for that form. Werte may be called again within a
// test and replaces the form for the calls after it.
class Baustein : public Steuerfenster {
 protected:
  // A stored questionnaire of Sabine Berger holding the values (item, text).
  void Werte(const std::map<int, std::string>& werte) {
    // A new form per call keeps the values of an earlier case out of the next one. The marital
    // status cases rely on it: item 1500 is set in one case and must be unset in the following
    // one.
    m_form = NeuesFormular(Berger(), 52817);
    // The ASSERT macros return from the function they stand in, so they need a void one. Schreibe
    // returns a string and has to use EXPECT.
    ASSERT_TRUE(m_form);
    ASSERT_EQ(m_form->BeginUpdate(), 0);
    for (const auto& [id, text] : werte) ASSERT_EQ(m_form->SetID(static_cast<unsigned>(id), PtString(text)), 0);
    ASSERT_EQ(m_form->CommitUpdate(0), 0);
  }
  // What the builder writes below a root "R", without the XML declaration.
  template <typename F>
  std::string Schreibe(F schreiben) {
    TRef<RQXMLTree> baum(new RQXMLTree());
    // The name X appears in none of the expected texts: the builder made on this item with the
    // name R has R as the outermost element.
    RQXMLItem* wurzel = baum->CreateRoot(PtString("X"));
    {
      // The inner block destroys r before the tree is written, so the text shows the element in
      // its finished state.
      BEXmlItem r(wurzel, PtString("R"), m_form.Get());
      schreiben(r);
    }
    std::string text;
    EXPECT_EQ(baum->WriteToString(text, false), 0) << baum->GetError();
    // The text is taken from right behind the declaration's closing mark, so a line break or an
    // indent there would already fail the comparison.
    return text.substr(text.find("?>") + 2);
  }
  // Set by Werte and read by Schreibe. A test has to call Werte first even when its adder needs no
  // stored value.
  TRef<TZMVFormular> m_form;
};

TEST_F(Baustein, TextsAreCutToTheirLengthsAndEmptyOnesLeftOut) {
  // Leading blanks go before the cut: "  abcdef" with maximum 4 gives "abcd", where cutting first
  // would leave only "ab". Trailing blanks stay. A text shorter than the minimum is dropped whole,
  // and "0" counts as empty unless null is set.
  const struct {
    const char* wert;
    int maximum, minimum;
    bool null;
    const char* erwartet;
  } faelle[] = {
      {"", 10, 0, false, "<R/>"},
      {"   ", 10, 0, false, "<R/>"},
      {"0", 10, 0, false, "<R/>"},
      {"0", 10, 0, true, "<R><T>0</T></R>"},
      {"  abcdef", 4, 0, false, "<R><T>abcd</T></R>"},
      {"  ab", 4, 0, false, "<R><T>ab</T></R>"},
      {"ab  ", 10, 0, false, "<R><T>ab  </T></R>"},
      {"abc", 10, 4, false, "<R/>"},
      {"abcd", 10, 4, false, "<R><T>abcd</T></R>"},
      {"Müller & Söhne <GmbH>", 72, 0, false, "<R><T>Müller &amp; Söhne &lt;GmbH&gt;</T></R>"},
  };
  // AddText gets its text as an argument, so one form without values serves all cases.
  Werte({});
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddText(PtString("T"), f.maximum, PtString(f.wert), f.minimum, f.null); }),
              f.erwartet);
  }
}

TEST_F(Baustein, AmountsDatesAndFlagsInTheirElsterForms) {
  enum Art { kBetrag2, kBetrag0, kDatum, kNurWahr, kMerker };
  // With no decimals 1.234,56 is rounded to 1235. Zero is judged before rounding: "0" writes
  // nothing, but 0.0001 still writes an element holding 0. A date that is not in the calendar,
  // such as 31 February, is left out like plain text.
  const struct {
    const char* wert;
    Art art;
    const char* erwartet;
  } faelle[] = {
      {"1.234,56", kBetrag2, "<R><B>1234.56</B></R>"},
      {"1.234,56", kBetrag0, "<R><B>1235</B></R>"},
      {"", kBetrag0, "<R/>"},
      {"0", kBetrag0, "<R/>"},
      {"0.0001", kBetrag0, "<R><B>0</B></R>"},
      {"05.03.2016", kDatum, "<R><D>20160305</D></R>"},
      {"", kDatum, "<R/>"},
      {"kein Datum", kDatum, "<R/>"},
      {"31.02.2016", kDatum, "<R/>"},
      {"J", kNurWahr, "<R><M>true</M></R>"},
      {"0", kNurWahr, "<R/>"},
      {"1", kMerker, "<R><M>true</M></R>"},
      {"0", kMerker, "<R><M>false</M></R>"},
      {"N", kMerker, "<R><M>false</M></R>"},
      {"x", kMerker, "<R/>"},
      {"", kMerker, "<R/>"},
  };
  for (const auto& f : faelle) {
    // The same text, such as "0", occurs with several adders, so the trace needs the kind as well.
    SCOPED_TRACE(std::string(f.wert) + " " + std::to_string(f.art));
    Werte({{1500, f.wert}});
    EXPECT_EQ(Schreibe([&](BEXmlItem& r) {
                switch (f.art) {
                  case kBetrag2: r.AddAmount(PtString("B"), 1500, 2, 12); break;
                  case kBetrag0: r.AddAmount(PtString("B"), 1500, 0, 12); break;
                  case kDatum: r.AddDate(PtString("D"), 1500); break;
                  // With true as the last argument only a set flag is written. With false, "0" and
                  // "N" become an explicit false, while an unknown text such as "x" still writes
                  // nothing.
                  case kNurWahr: r.AddMerker(PtString("M"), 1500, true); break;
                  case kMerker: r.AddMerker(PtString("M"), 1500, false); break;
                }
              }),
              f.erwartet);
  }
}

// The no item counts only when the yes item is not set: "J" with "1" gives true. If neither is
// set, as with "0" and "N", the element is absent rather than false.
TEST_F(Baustein, YesNoByTheYesItemFirst) {
  const struct {
    const char *ja, *nein, *erwartet;
  } faelle[] = {{"", "", "<R/>"}, {"0", "1", "<R><F>false</F></R>"}, {"J", "1", "<R><F>true</F></R>"},
                {"1", "", "<R><F>true</F></R>"}, {"0", "N", "<R/>"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.ja) + "/" + f.nein);
    Werte({{1501, f.ja}, {1502, f.nein}});
    EXPECT_EQ(Schreibe([](BEXmlItem& r) { r.AddYesNo(PtString("F"), 1501, 1502); }), f.erwartet);
  }
}

TEST_F(Baustein, MaritalStatusByTheFirstValidDateAndTheFlag) {
  // The first item is the flag, the other four are dates tried in this order. The date's position
  // and the flag together choose the code: 1501 alone gives 002, with the flag 006. An invalid
  // date is passed over, so "kein" in 1501 lets 1502 win with 005, although 1503 is valid too.
  static constexpr int ids[] = {1500, 1501, 1502, 1503, 1504};
  const BEXmlFeldMap map{"Personenstand", ids, 5};
  const struct {
    std::map<int, std::string> werte;
    const char* erwartet;
  } faelle[] = {
      {{}, "<R/>"},
      {{{1501, "12.06.2005"}}, "<R><Personenstand><Merker>002</Merker><Von>20050612</Von></Personenstand></R>"},
      {{{1500, "J"}, {1501, "12.06.2005"}},
       "<R><Personenstand><Merker>006</Merker><Von>20050612</Von></Personenstand></R>"},
      {{{1501, "kein"}, {1502, "01.02.2010"}, {1503, "03.04.2011"}},
       "<R><Personenstand><Merker>005</Merker><Von>20100201</Von></Personenstand></R>"},
      {{{1500, "1"}, {1503, "03.04.2011"}},
       "<R><Personenstand><Merker>007</Merker><Von>20110403</Von></Personenstand></R>"},
      {{{1500, "1"}, {1504, "30.09.2015"}},
       "<R><Personenstand><Merker>003</Merker><Von>20150930</Von></Personenstand></R>"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.erwartet);
    Werte(f.werte);
    EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddPersonenstand(map); }), f.erwartet);
  }
}

TEST_F(Baustein, CommunicationKeepsThePlusAndDropsSeparatorsAndAnEmptyOneIsAbsent) {
  // An id of 0 stands for a column without an item.
  static constexpr int ids[] = {1500, 1501, 1502, 1503, 0};
  const BEXmlFeldMap map{"Komm", ids, 5};
  Werte({{1500, "+49"}, {1501, "0221 /"}, {1502, "12 34-5"}, {1503, "a@b.de"}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddKomm(map); }),
            "<R><Komm><Tel><IntVorw>+49</IntVorw><NatVorw>0221</NatVorw><RufNr>12345</RufNr></Tel>"
            "<Email><Adresse>a@b.de</Adresse></Email></Komm></R>");
  // Separators alone leave no digits, so the whole element disappears instead of standing there
  // empty.
  Werte({{1501, " / "}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddKomm(map); }), "<R/>");
}

TEST_F(Baustein, AddressChainOnlyWithContentAndColumnsPastTheTableAreEmpty) {
  static constexpr int strasse[] = {1500, 1501, 0, 0, 1502, 1503};
  static constexpr int postfach[] = {1504};  // shorter than the adder's three columns
  // The last number is the length of the id table. For the box it is 1, which makes the adder
  // treat its remaining columns as empty instead of reading behind the array.
  const BEXmlFeldMap s{"StrAdr", strasse, 6}, p{"PostfAdr", postfach, 1};
  Werte({{1500, "Hauptstr."}, {1501, "12"}, {1502, "10115"}, {1503, "Berlin"}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddAdrkette(s, &p); }),
            "<R><Adrkette><StrAdr><Str>Hauptstr.</Str><HausNr>12</HausNr><Plz>10115</Plz><Ort>Berlin</Ort></StrAdr>"
            "</Adrkette></R>");
  Werte({{1504, "4711"}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddAdrkette(s, &p); }),
            "<R><Adrkette><PostfAdr><Postfach>4711</Postfach></PostfAdr></Adrkette></R>");
  Werte({});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddAdrkette(s, &p); }), "<R/>");
}

TEST_F(Baustein, PersonFullShortAndCompany) {
  // The position decides the meaning: 1506 and 1507 are the two salutation flags, and the second
  // one set gives AnredeId 2. The title comes last, after two unused columns.
  static constexpr int ids[] = {1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 0, 0, 1508};
  // Without an element name the person's fields are written straight into R, with no wrapper
  // around them.
  const BEXmlFeldMap map{nullptr, ids, 11};
  Werte({{1500, "Sabine"}, {1501, "Berger"}, {1502, "Klein"}, {1503, "Architektin"}, {1504, "14.07.1978"},
         {1505, "ev"}, {1506, "0"}, {1507, "1"}, {1508, "Dr."}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddPerson(map, false, false); }),
            "<R><Vorname>Sabine</Vorname><Name>Berger</Name><GebName>Klein</GebName><Berufsbez>Architektin</Berufsbez>"
            "<GebDat>19780714</GebDat><Religion>02</Religion><AnredeId>2</AnredeId><Titel>Dr.</Titel></R>");
  // The short form drops birth name, profession, birth date and denomination. The company form
  // below takes only the name column and writes it as Firmenname.
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddPerson(map, false, true); }),
            "<R><Vorname>Sabine</Vorname><Name>Berger</Name><AnredeId>2</AnredeId><Titel>Dr.</Titel></R>");
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddPerson(map, true, false); }), "<R><Firmenname>Berger</Firmenname></R>");
  // Neither salutation: "1"; an unknown or empty denomination writes none;
  // without a name no salutation at all.
  Werte({{1501, "Berger"}, {1505, "xy"}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddPerson(map, false, false); }), "<R><Name>Berger</Name><AnredeId>1</AnredeId></R>");
  Werte({{1505, " "}});
  EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddPerson(map, false, false); }), "<R/>");
}

// A German IBAN is written without its BIC, a foreign one as IbanAusland together with it. A
// differing account holder changes the role from 1 to 99. The kinds 0, 1 and 2 select the tax
// codes 9990, 9010 and 9020. A blank IBAN suppresses the element even if a holder is given.
TEST_F(Baustein, BankAccountByTheKindOfItsIban) {
  static constexpr int ids[] = {1500, 1501, 1502, 1503, 1504, 1505};
  const BEXmlFeldMap map{"BankKonto", ids, 6};
  const struct {
    std::map<int, std::string> werte;
    int art;
    const char* erwartet;
  } faelle[] = {
      {{{1500, "DE72100300400009988001"}, {1501, "HAVGDEB1XXX"}},
       0,
       "<R><BankKonto><Iban>DE72100300400009988001</Iban><RolleKontoinhaber>1</RolleKontoinhaber>"
       "<BankVerbindung><Steuerart>9990</Steuerart></BankVerbindung></BankKonto></R>"},
      {{{1500, "AT611904300234573201"}, {1501, "BKAUATWWXXX"}, {1505, "Thomas Berger"}},
       1,
       "<R><BankKonto><AbwKontoinhaber>Thomas Berger</AbwKontoinhaber><IbanAusland>AT611904300234573201</IbanAusland>"
       "<Bic>BKAUATWWXXX</Bic><RolleKontoinhaber>99</RolleKontoinhaber>"
       "<BankVerbindung><Steuerart>9010</Steuerart></BankVerbindung></BankKonto></R>"},
      {{{1500, "DE"}, {1501, "X"}},
       2,
       "<R><BankKonto><RolleKontoinhaber>1</RolleKontoinhaber>"
       "<BankVerbindung><Steuerart>9020</Steuerart></BankVerbindung></BankKonto></R>"},
      {{{1500, " "}, {1505, "Thomas Berger"}}, 0, "<R/>"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.erwartet);
    Werte(f.werte);
    EXPECT_EQ(Schreibe([&](BEXmlItem& r) { r.AddBankKonto(map, f.art); }), f.erwartet);
  }
}

// The office number replaces the first group and a 0 follows it: 27/815/08150 at office 1127
// becomes 1127, 0, 815, 08150, which makes the 13 digits asked for.
TEST_F(Baustein, TaxNumberWithTheOfficeOfTheGlobalDatabase) {
  const struct {
    const char *nummer, *amt, *erwartet;
  } faelle[] = {
      {"27/815/08150", "1127", "<R><S>1127081508150</S></R>"},
      {"315/5000/1234", "5315", "<R><S>5315050001234</S></R>"},
      {"27/815/08150", "9999", "<R/>"},  // no such office
      {"", "1127", "<R/>"},
      {"27/815/08150", "", "<R/>"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.nummer + std::string("/") + f.amt);
    Werte({{1500, f.nummer}, {1501, f.amt}});
    EXPECT_EQ(Schreibe([](BEXmlItem& r) { r.AddStNr(PtString("S"), 1500, 13, 1501); }), f.erwartet);
  }
}

TEST_F(Baustein, DiscardedAndChildlessElementsNeverReachTheirParent) {
  Werte({{1500, "x"}});
  EXPECT_EQ(Schreibe([](BEXmlItem& r) {
              {
                BEXmlItem a(r, PtString("A"));
                a.AddFromId(PtString("T"), 1500, 5);
                // A already has a child here, so it is the discarding and not emptiness that keeps
                // it out of R.
                a.Discard();
                EXPECT_FALSE(a.IsValid());
              }
              { BEXmlItem leer(r, PtString("B")); }
              BEXmlItem c(r, PtString("C"));
              // D has no child but stays because of its attribute v, and C stays because of D. The
              // empty attribute w is not written. Locals die in reverse order, so d is finished
              // before its parent c.
              BEXmlItem d(c, PtString("D"));
              d.SetParam(PtString("v"), PtString("1"));
              d.SetParam(PtString("w"), PtString());
            }),
            "<R><C><D v=\"1\"/></C></R>");
}

TEST_F(Baustein, AControlCharacterIsNamedByItsItem) {
  Werte({{1500, "ok"}, {1501, std::string("Bau\x01")}, {1502, std::string("x\x02")}});
  // The tree is built by hand because Schreibe expects the writing to succeed, and because r has
  // to be asked between the adders.
  TRef<RQXMLTree> baum(new RQXMLTree());
  BEXmlItem r(baum->CreateRoot(PtString("X")), PtString("R"), m_form.Get());
  r.AddFromId(PtString("A"), 1500, 10);
  EXPECT_EQ(r.GetSteuerzeichenId(), 0);
  r.AddFromId(PtString("B"), 1501, 10);
  r.AddFromId(PtString("C"), 1502, 10);
  // The first offending item is kept: 1502 holds a control character too but does not replace
  // 1501. Before that, 0 meant none was found.
  EXPECT_EQ(r.GetSteuerzeichenId(), 1501);
  std::string text;
  // One control character makes the whole tree fail, and the caller gets no partial text.
  EXPECT_EQ(baum->WriteToString(text, false), -1);
  EXPECT_TRUE(text.empty());
}

}  // namespace
