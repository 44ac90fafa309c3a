// Compiling definition texts, the item condition, the value map and the
// document's cache of definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/felddefinition/fielddefinition.h"
#include "vakit/messagequeue.h"

namespace {

// Feeds definition texts to FieldDefinition::Parse and reads back what was compiled: sources,
// names, months, conditions, "$" entries and value maps. Parse returns 0 or -1, while the status
// tells compiled (1), failed (-1) and left uncompiled (0) apart. Parts joined by "#operator#" are
// addressed from -1 for the first part, then 0, 1 and so on, and their names and operators share
// one list, which Namen flattens for comparison. The last tests cover the containers around
// definitions: the cache compiles on first request and reports errors to the message queue, and
// the map stores bare pointers by item number.
std::vector<std::string> Namen(const FieldDefinition& d) {
  std::vector<std::string> n;
  for (const PtString& s : d.m_Namen) n.push_back(s.Utf8());
  return n;
}

TEST(FieldDefinitionParse, SyntaxErrorsSetStatusMinusOne) {
  const char* const fehler[] = {
      "AN(Name)#+#AN(Vorname,Name)#+#FA(x)",  // an operand after a part with ","
      "!1050=ja#AN(Name)",                    // item condition without "?"
      "=SUMME(AN(Brutto))",                   // "=" without ANZAHL
      "=ANZAHL(FA(Brutto))",                  // ANZAHL without an employee source
      "AN(Name",                              // names without ")"
      "AN(Name)!FOO=1",                       // unknown modifier
      "FA(Ort)!MONAT=FIRSTOFYEAR",            // FIRSTOFYEAR outside an employee part
      "AN(Brutto)!MONAT=13",                  // first-part month above 12
      "AN(Brutto)!MONAT=Mai",                 // month that is no number
      "$x$1001",                              // "$" entry with a wrong operator
      "$+$10a1",                              // "$" entry with no item number
      "!1050=Datum?AN(Name)#+#AN(x)",         // "=" condition marks the part as the last one
      "AN(Name)!FORMAT=TT.MM.JJJJ#+#AN(x)",   // so does FORMAT=
  };
  for (const char* text : fehler) {
    // A fresh object for each text, since a -1 left by an earlier row would let this one pass
    // unnoticed.
    FieldDefinition d(1000);
    EXPECT_EQ(d.Parse(PtString(text)), -1) << text;
    // The status is checked besides the return value because the cache hands out a definition
    // without Parse's result, and its callers see the failure here.
    EXPECT_EQ(d.GetStatus(), -1) << text;
  }
}

TEST(FieldDefinitionParse, SourcesSlotsKindsAndNames) {
  struct Fall {
    const char* text;
    int typ;
    int anIndex;
    std::vector<std::string> namen;
  };
  // The slot number in the text starts at 1 and the index at 0, so "AN3" gives 2 and "KK2" gives
  // 1. Blanks around a name are dropped, blanks inside it stay, and an empty name between commas
  // vanishes. Keywords are case-sensitive: "allerlei(x)" has no source, yet still compiles with
  // status 1.
  const Fall faelle[] = {
      {"AN(Name, KOMMA ,Vorname)", eQuelleAN, 0, {"Name", "KOMMA", "Vorname"}},
      {"AN3(PersNummer)", eQuelleAN, 2, {"PersNummer"}},
      {"AN10(Brutto)", eQuelleAN, 9, {"Brutto"}},
      {"KK(Betriebsnummer)", eQuelleKK, 0, {"Betriebsnummer"}},
      {"KK2(KKNAME1)", eQuelleKK, 1, {"KKNAME1"}},
      {"FA(DEUEVDfuAbgName1)", eQuelleFA, 0, {"DEUEVDfuAbgName1"}},
      {"MT(Nachname,,Email)", eQuelleMT, 0, {"Nachname", "Email"}},
      {"SYS(AktDatum)", eQuelleSYS, 0, {"AktDatum"}},
      {"ALLERLEI(Kanzlei Name,Ort)", eQuelleAllerlei, 0, {"Kanzlei Name", "Ort"}},
      {"FASUMME(Brutto)#+#AN(x)", eQuelleFASumme, 0, {"Brutto"}},
      {"CALCBrutto", eQuelleBerechnet, 0, {}},
      {"Summe nach Formel 3", eQuelleBerechnet, 0, {}},
      {"allerlei(x)", eQuelleKeine, 0, {}},
      {"Freitext", eQuelleKeine, 0, {}},
  };
  for (const Fall& f : faelle) {
    FieldDefinition d(1000);
    ASSERT_EQ(d.Parse(PtString(f.text)), 0) << f.text;
    EXPECT_EQ(d.GetStatus(), 1) << f.text;
    EXPECT_EQ(d.GetGesamtTyp(), f.typ) << f.text;
    EXPECT_EQ(d.GetANIndex(), f.anIndex) << f.text;
    EXPECT_EQ(Namen(d), f.namen) << f.text;
  }
  FieldDefinition an(1), kk(2);
  ASSERT_EQ(an.Parse(PtString("AN2(Brutto)")), 0);
  EXPECT_TRUE(an.IsQuelleAN());
  EXPECT_FALSE(an.IsQuelleKK());
  ASSERT_EQ(kk.Parse(PtString("KK(Name1)")), 0);
  EXPECT_TRUE(kk.IsQuelleKK());
  EXPECT_TRUE(kk.IsTextFeld());
}

TEST(FieldDefinitionParse, EmployeeListsGiveNameFormatAndTextItems) {
  struct Fall {
    const char* text;
    int format;
    bool textFeld;
  };
  // The order of names matters: "Name,Vorname" is format 1 and no text item, the reverse is format
  // 2 and a text item. Format 0 covers the other lists, and there the text flag depends on the
  // names: "Strasse" alone sets it, "Strasse,PLZ" does not.
  const Fall faelle[] = {
      {"AN(Name,Vorname)", 1, false}, {"AN(Vorname,Name)", 2, true}, {"AN(Name)", 3, false},
      {"AN(Vorname)", 4, false},      {"AN(Strasse)", 0, true},      {"AN(AVEBZverbeitr)", 0, true},
      {"AN(Austritt)", 0, true},      {"AN(Brutto)", 0, false},      {"AN(Strasse,PLZ)", 0, false},
  };
  for (const Fall& f : faelle) {
    FieldDefinition d(1000);
    ASSERT_EQ(d.Parse(PtString(f.text)), 0) << f.text;
    EXPECT_EQ(d.GetNamensFormat(), f.format) << f.text;
    EXPECT_EQ(d.IsTextFeld(), f.textFeld) << f.text;
  }
}

TEST(FieldDefinitionParse, OperatorPartsAdvanceTheIndexAndEnterTheOperator) {
  FieldDefinition d(1000);
  // Three parts: index -1 is AN(Brutto), 0 is FA(Umlage), 1 is the constant 12, which has no
  // source and adds no name. The month belongs to the part it follows, so -1 lands on index 0 as a
  // valid value and the first part keeps 0.
  ASSERT_EQ(d.Parse(PtString("AN(Brutto)#+#FA(Umlage)!MONAT=-1#*#12")), 0);
  EXPECT_EQ(Namen(d), (std::vector<std::string>{"Brutto", "+", "Umlage", "*"}));
  EXPECT_EQ(d.GetTyp(-1), eQuelleAN);
  EXPECT_EQ(d.GetTyp(0), eQuelleFA);
  EXPECT_EQ(d.GetTyp(1), eQuelleKeine);
  EXPECT_EQ(d.GetMonat(-1), 0);
  EXPECT_EQ(d.GetMonat(0), -1);
  // The last part decides the slot; later parts keep big month numbers.
  FieldDefinition s(1001);
  // AN4 gives slot index 3 although the text starts with FA. Month 15 is accepted here, whereas
  // "MONAT=13" in a first part is a syntax error.
  ASSERT_EQ(s.Parse(PtString("FA(x)#-#AN4(y)!MONAT=15")), 0);
  EXPECT_EQ(s.GetANIndex(), 3);
  EXPECT_EQ(s.GetMonat(0), 15);
  EXPECT_EQ(s.SetTyp(eQuelleBerechnet, 0), 0);
  EXPECT_EQ(s.GetTyp(0), eQuelleBerechnet);
  // An index beyond the existing parts is refused with -1.
  EXPECT_EQ(s.SetTyp(eQuelleBerechnet, 100), -1);
}

TEST(FieldDefinitionParse, MoreThan99PartsAndAlternativesCompile) {
  PtString lang("AN(a)");
  PtString bedingung("AN(x)!=0");
  // Each text starts with one entry and gains 120, giving 121. The last part therefore has index
  // 119, as counting begins at -1, while the alternatives are counted plainly as 121.
  for (int i = 1; i <= 120; ++i) {
    lang += PtString("#+#AN(a") + PtString(i) + ")";
    bedingung += PtString("||=") + PtString(i);
  }
  FieldDefinition d(1), b(2);
  ASSERT_EQ(d.Parse(lang), 0);
  EXPECT_EQ(d.GetTyp(119), eQuelleAN);
  ASSERT_EQ(b.Parse(bedingung), 0);
  EXPECT_EQ(b.GetAlternativen(), 121);
}

TEST(FieldDefinitionParse, Modifiers) {
  FieldDefinition monate[5];
  const char* const texte[] = {"AN(x)!MONAT=LAST", "AN(x)!MONAT=FIRST", "AN(x)!MONAT=FLZ", "AN(x)!MONAT=FIRSTOFYEAR",
                               "AN(x)!MONAT=12"};
  // Month words become codes outside 1 to 12, so they cannot be confused with a real month; 12
  // itself is the highest number a first part takes.
  const int codes[] = {999, 101, 105, 888, 12};
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(monate[i].Parse(PtString(texte[i])), 0) << texte[i];
    EXPECT_EQ(monate[i].GetMonat(-1), codes[i]) << texte[i];
  }
  EXPECT_TRUE(monate[2].IsFLZ(-1));
  EXPECT_TRUE(monate[3].IsFirstOfYear(-1));

  FieldDefinition f(1);
  ASSERT_EQ(f.Parse(PtString("AN(Eintritt)!FORMAT=JJJJ")), 0);
  EXPECT_EQ(f.GetFormat().Utf8(), "JJJJ");
  EXPECT_FALSE(f.IsFormatText());
  FieldDefinition t(2);
  // FORMAT=TEXT only sets a flag and leaves the format string empty. Modifiers can follow one
  // another, each led by "!".
  ASSERT_EQ(t.Parse(PtString("AN(Eintritt)!FORMAT=TEXT!MONAT=LAST")), 0);
  EXPECT_TRUE(t.IsFormatText());
  EXPECT_TRUE(t.GetFormat().IsEmpty());

  // Value condition with alternatives, "?" and ":", and the tested name.
  FieldDefinition v(3);
  // "[2]" is a zero-based index into the names Name, KOMMA, Geschlecht, so the condition tests
  // Geschlecht. The two alternatives are "=W" and "<>M", stored as parallel lists of operators and
  // values.
  ASSERT_EQ(v.Parse(PtString("AN(Name,KOMMA,Geschlecht)!=W||<>M?Frau:Herr[2]")), 0);
  EXPECT_EQ(v.GetAlternativen(), 2);
  // Operator codes are shared with the item conditions: 1 is "=", 2 is ">", 3 is "<" and 4 is
  // "<>"; 0 there means a plain truth test.
  EXPECT_EQ(v.m_anOperator, (std::vector<int>{1, 4}));
  EXPECT_EQ(v.m_aVergleichswerte[0].AsString().Utf8(), "W");
  EXPECT_EQ(v.m_aVergleichswerte[1].AsString().Utf8(), "M");
  EXPECT_EQ(v.m_Dann.AsString().Utf8(), "Frau");
  EXPECT_EQ(v.m_Sonst.AsString().Utf8(), "Herr");
  EXPECT_EQ(v.m_nGepruefterName, 2);
  EXPECT_TRUE(v.HasDannSonst());
  FieldDefinition ohneDoppelpunkt(4);
  ASSERT_EQ(ohneDoppelpunkt.Parse(PtString("AN(x)!>5?hoch")), 0);
  // Without ":" the other branch is an empty string, not an empty variant, so the kind is checked
  // before the text.
  EXPECT_EQ(ohneDoppelpunkt.m_Sonst.GetKind(), TVariant::String);
  EXPECT_TRUE(ohneDoppelpunkt.m_Sonst.Text().IsEmpty());
  FieldDefinition ohneFrage(5);
  ASSERT_EQ(ohneFrage.Parse(PtString("AN(x)!<5")), 0);
  EXPECT_FALSE(ohneFrage.HasDannSonst());
  EXPECT_EQ(ohneFrage.m_anOperator, std::vector<int>{3});
}

TEST(FieldDefinitionParse, ItemConditionsAndTheirTest) {
  struct Fall {
    const char* text;
    int feld;
    int op;
    const char* wahr;
    const char* falsch;
  };
  // The "Date" prefix turns the comparison value into a date. Compared as text, "28.02.2021" would
  // be greater than "01.03.2021"; as a date it is earlier, which is why it stands in the false
  // column.
  const Fall faelle[] = {
      {"!1050?AN(Name)", 1050, 0, "x", ""},
      {"!1050=ja?AN(Name)", 1050, 1, "ja", "nein"},
      {"!1050<>ja?AN(Name)", 1050, 4, "nein", "ja"},
      {"!1050<b?AN(Name)", 1050, 3, "a", "c"},
      {"!1050>b?AN(Name)", 1050, 2, "c", "a"},
      {"!1050>Date01.03.2021?AN(Name)", 1050, 2, "02.03.2021", "28.02.2021"},
  };
  for (const Fall& f : faelle) {
    FieldDefinition d(2000);
    ASSERT_EQ(d.Parse(PtString(f.text)), 0) << f.text;
    EXPECT_EQ(d.m_nBedingungsFeld, f.feld) << f.text;
    EXPECT_EQ(d.m_nBedingungsOperator, f.op) << f.text;
    // The condition up to "?" is cut off, and only the rest is compiled as the part.
    EXPECT_EQ(d.GetTeil().Utf8(), "AN(Name)") << f.text;
    EXPECT_EQ(Namen(d), std::vector<std::string>{"Name"}) << f.text;
    EXPECT_TRUE(d.PruefeFeldBedingung(TVariant(f.wahr))) << f.text;
    EXPECT_FALSE(d.PruefeFeldBedingung(TVariant(f.falsch))) << f.text;
  }
  FieldDefinition datum(1);
  ASSERT_EQ(datum.Parse(PtString("!1050=Date01.03.2021?AN(Name)")), 0);
  EXPECT_EQ(datum.m_Vergleichswert.GetKind(), TVariant::DateTime);
  // The truth test by kind of value.
  FieldDefinition wahr(2);
  ASSERT_EQ(wahr.Parse(PtString("!1050?x")), 0);
  EXPECT_FALSE(wahr.PruefeFeldBedingung(TVariant(0L)));
  EXPECT_TRUE(wahr.PruefeFeldBedingung(TVariant(2.5)));
  // An empty variant counts as true, unlike the empty string in the first row above and unlike the
  // number 0.
  EXPECT_TRUE(wahr.PruefeFeldBedingung(TVariant()));
}

TEST(FieldDefinitionParse, CountModeOfficeStampAndComputedParts) {
  FieldDefinition z(1);
  // The text inside the count is compiled like an ordinary employee part, so its source, name and
  // single condition can be read as usual; only the mode differs.
  ASSERT_EQ(z.Parse(PtString("=ANZAHL(AN(Geschlecht)!=W)")), 0);
  EXPECT_EQ(z.GetModus(), 2);
  EXPECT_EQ(z.GetGesamtTyp(), eQuelleAN);
  EXPECT_EQ(Namen(z), std::vector<std::string>{"Geschlecht"});
  EXPECT_EQ(z.GetAlternativen(), 1);

  FieldDefinition s(2), s1(3), k(4);
  ASSERT_EQ(s.Parse(PtString("KANZLEISTEMPEL")), 0);
  EXPECT_TRUE(s.IsKanzleistempel());
  EXPECT_FALSE(s.IsKanzleistempel1());
  // The open parenthesis would be an error in a source part, but what follows the stamp keyword is
  // not read.
  ASSERT_EQ(s1.Parse(PtString("KANZLEISTEMPEL1#egal(")), 0);
  EXPECT_TRUE(s1.IsKanzleistempel1());
  ASSERT_EQ(k.Parse(PtString("KANZLEIPLZ2")), 0);
  EXPECT_TRUE(k.IsKanzleiFeld());

  // "MASTAMM" leaves the definition uncompiled; "Formel" and "FASUMME" end
  // it, so a broken rest is not read.
  FieldDefinition m(5), f(6), fs(7);
  // Parse returns 0 here too, so a return of 0 alone does not prove that the definition was
  // compiled.
  ASSERT_EQ(m.Parse(PtString("MASTAMM(1)")), 0);
  EXPECT_EQ(m.GetStatus(), 0);
  ASSERT_EQ(f.Parse(PtString("Formel#+#AN(kaputt")), 0);
  EXPECT_EQ(f.GetStatus(), 1);
  EXPECT_EQ(f.GetGesamtTyp(), eQuelleBerechnet);
  ASSERT_EQ(fs.Parse(PtString("FASUMME(Brutto)!FOO")), 0);
  EXPECT_EQ(fs.GetStatus(), 1);
}

TEST(FieldDefinitionParse, DollarListsWithOperatorsAndFactors) {
  FieldDefinition d(3000);
  // Item 1001 is listed twice with the same operator and still answers "+". An item that is not
  // listed gives a blank, not an error.
  ASSERT_EQ(d.Parse(PtString("$+$1001;$-$1002;$+$1001")), 0);
  EXPECT_TRUE(d.IsDollarSumme());
  EXPECT_EQ(d.GetDollarOperator(1001), '+');
  EXPECT_EQ(d.GetDollarOperator(1002), '-');
  EXPECT_EQ(d.GetDollarOperator(1003), ' ');
  EXPECT_EQ(d.GetDollarFeld(), 1001);

  char op1 = 0, op2 = 0;
  double a = 0, b = 0;
  int n = 0;
  FieldDefinition f(3001);
  // The quoted entry is a factor for the "$" entries after it: "0.5*" gives the first number and
  // operator, "12/" the second, and "$1050" the item they refer to. Both 1001 and 1002 find this
  // record, but 1050 is not an entry of the list and gets -1.
  ASSERT_EQ(f.Parse(PtString("\"0.5*|12/$1050\";$+$1001;$+$1002")), 0);
  EXPECT_TRUE(f.IsDollarSumme());
  ASSERT_EQ(f.GetDollarFaktor(1001, op1, a, op2, b, n), 0);
  EXPECT_EQ(op1, '*');
  EXPECT_DOUBLE_EQ(a, 0.5);
  EXPECT_EQ(op2, '/');
  EXPECT_DOUBLE_EQ(b, 12);
  EXPECT_EQ(n, 1050);
  EXPECT_EQ(f.GetDollarFaktor(1002, op1, a, op2, b, n), 0);
  EXPECT_EQ(f.GetDollarFaktor(1050, op1, a, op2, b, n), -1);

  // A factor without its second operator makes no record; the list stands.
  FieldDefinition ohne(3002);
  ASSERT_EQ(ohne.Parse(PtString("\"2*|12$1050\";$+$1001")), 0);
  // The output variables still hold the values of the earlier definition, so only the return code
  // is meaningful here.
  EXPECT_EQ(ohne.GetDollarFaktor(1001, op1, a, op2, b, n), -1);
  EXPECT_EQ(ohne.GetDollarOperator(1001), '+');
  // A list whose first entry names something before "$" is no sum.
  FieldDefinition keine(3003);
  ASSERT_EQ(keine.Parse(PtString("AN(Brutto)$+$1001")), 0);
  EXPECT_FALSE(keine.IsDollarSumme());
  EXPECT_EQ(keine.GetDollarOperator(1001), '+');
}

TEST(FieldDefinitionAccessors, DependentItemsAndTag) {
  FieldDefinition d(1);
  EXPECT_EQ(d.AddAbhaengige(30), 0);
  EXPECT_EQ(d.AddAbhaengige(10), 0);
  EXPECT_EQ(d.AddAbhaengige(20), 0);
  // Adding a number already present returns 1 and does not store it again.
  EXPECT_EQ(d.AddAbhaengige(10), 1);
  std::vector<int> ids;
  // The loop has no step of its own because NextAbhaengige moves pos on, to a negative value after
  // the last entry. The numbers come back in ascending order, not in the order 30, 10, 20 in which
  // they were added.
  for (int pos = d.GetAbhaengigeListe(); pos >= 0;) ids.push_back(d.NextAbhaengige(pos));
  EXPECT_EQ(ids, (std::vector<int>{10, 20, 30}));
  d.SetHerkunft(2);
  d.SetHerkunft(1);
  // The later, smaller tag does not replace the 2.
  EXPECT_EQ(d.GetHerkunft(), 2);
}

TEST(FieldDefinitionSetWert, MapsWholeValues) {
  struct Fall {
    const char* karte;
    const char* wert;
    const char* ergebnis;
  };
  // Keys are compared whole, so "1" must not match inside "11". A value without a key passes
  // through unchanged. A map text with no "=" replaces the value, and "2" against "1=A,2" likewise
  // returns the whole map text.
  const Fall faelle[] = {
      {"11=B,1=A", "1", "A"},   {"11=B,1=A", "11", "B"}, {"11=B,1=A", "7", "7"}, {"11=B,1=A", "", ""},
      {"nur Text", "1", "nur Text"}, {"1=A,2", "2", "1=A,2"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(WendeSetWertAn(PtString(f.karte), PtString(f.wert)).Utf8(), f.ergebnis) << f.karte << " " << f.wert;
  FieldDefinition d(1);
  // The map is split off at "#SetWert=" before the names are read, so its own commas and "=" signs
  // do not disturb the source part.
  ASSERT_EQ(d.Parse(PtString("AN(Geschlecht)#SetWert=1=männlich,2=weiblich")), 0);
  EXPECT_TRUE(d.HasSetWert());
  EXPECT_EQ(d.GetSetWertListe().Utf8(), "1=männlich,2=weiblich");
  EXPECT_EQ(Namen(d), std::vector<std::string>{"Geschlecht"});
  EXPECT_EQ(d.GetGesamtTyp(), eQuelleAN);
}

TEST(FieldDefinitionCache, CompilesOncePerItemAndReportsASyntaxErrorOnce) {
  // The queue is shared beyond this test; the count of one line below relies on it starting empty,
  // and the Clear at the end keeps the error from later tests.
  GetMessageQueue().Start();
  FieldDefinitionCache cache;
  EXPECT_EQ(cache.GetFieldDefinition(0, PtString("AN(Name)"), 0), nullptr);
  EXPECT_EQ(cache.GetFieldDefinition(1000, PtString(), 0), nullptr);
  FieldDefinition* d = cache.GetFieldDefinition(1000, PtString("AN(Name)"), 3);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetHerkunft(), 3);
  // The item number alone is the key: a different text for 1000 is ignored, and the first
  // definition keeps its source and its tag 3. A changed text has no effect while the old entry is
  // cached.
  EXPECT_EQ(cache.GetFieldDefinition(1000, PtString("FA(Ort)"), 1), d);
  EXPECT_EQ(d->GetGesamtTyp(), eQuelleAN);
  EXPECT_EQ(d->GetHerkunft(), 3);

  FieldDefinition* f = cache.GetFieldDefinition(1001, PtString("AN(Name"), 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetStatus(), -1);
  // A failed definition is cached as well. The second request returns the same object without
  // parsing again, which is what keeps the error to a single line.
  EXPECT_EQ(cache.GetFieldDefinition(1001, PtString("AN(Name"), 0), f);
  EXPECT_EQ(cache.FindFieldDefinition(1001), f);
  EXPECT_EQ(cache.FindFieldDefinition(1002), nullptr);
  ASSERT_EQ(GetMessageQueue().GetLines().size(), 1u);
  EXPECT_EQ(GetMessageQueue().GetLines()[0].text.Utf8(), "Syntaxfehler in 'AN(Name'");
  EXPECT_EQ(GetMessageQueue().GetLines()[0].mark, vakit::Mark::Error);
  GetMessageQueue().Clear();
}

TEST(FieldDefinitionMap, BucketsWalkAndBlocks) {
  FieldDefinitionMap map(10);
  EXPECT_EQ(map.GetStartPosition(), 0);
  // The vector gets its full size at once because the map keeps pointers to its elements, and
  // growth would leave them dangling.
  std::vector<FieldDefinition> defs(25);
  // Ids 16 apart land in neighbouring buckets; 17*16 apart in the same one.
  for (unsigned long i = 0; i < 25; ++i) map[1000 + i * 16 * 17 * (i % 2) + i] = &defs[i];
  EXPECT_EQ(map.GetCount(), 25);
  FieldDefinition* v = nullptr;
  for (unsigned long i = 0; i < 25; ++i) {
    ASSERT_EQ(map.Lookup(1000 + i * 16 * 17 * (i % 2) + i, v), 1);
    EXPECT_EQ(v, &defs[i]);
  }
  EXPECT_EQ(map.Lookup(5, v), 0);
  int gesehen = 0;
  FieldDefinitionMap::Position pos = map.GetStartPosition();
  // A position is a token, not an index: -1 means that a walk can begin and 0 that nothing is
  // left, so the loop has to test for unequal 0.
  EXPECT_EQ(pos, -1);
  unsigned long id = 0;
  while (pos != 0) {
    map.GetNextAssoc(pos, id, v);
    ++gesehen;
  }
  // Only the number of visits is checked, because the walk promises no order of keys.
  EXPECT_EQ(gesehen, 25);
  // Entries go but the definitions must survive, since the vector owns them.
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.Lookup(1000, v), 0);
}

}  // namespace
