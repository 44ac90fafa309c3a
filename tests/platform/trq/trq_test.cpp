/*
 * Exercises the basic building blocks: counted references, variants, months, recorded assertions,
 * XML trees, and the manager that opens clients and projects from a folder. The XML tests cover
 * reading with its limits, then writing with its refusals, and read some results back to close the
 * circle. Recorded assertions and project handlers are reached through free or static functions
 * and not through an object of the test, so the tests that use them also clear them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/testsupport.h"
#include "trq/fvassert.h"
#include "trq/rqxml.h"
#include "trq/tobject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"

namespace {
// Counts its destructions, so a test sees a reference given back too often.
struct Gezaehlt : TObject {
  explicit Gezaehlt(int& weg) : m_weg(weg) {}
  ~Gezaehlt() override { ++m_weg; }
  // A reference, so the count can still be read once the object is gone; the counter must outlive
  // every instance.
  int& m_weg;
};
// A sibling of Gezaehlt, so a cast from one to the other has to fail.
struct Anderes : TObject {};
}  // namespace

// A shared reference is one more; the reference moves with a cast, a failed
// cast gives it back once; a callee that replaces an in-out value gives back
// the old one.
TEST(TRef, SharesCastsAndGivesBackEachReferenceOnce) {
  int weg = 0;
  auto* obj = new Gezaehlt(weg);
  // The new object starts with one reference and this adds a second. TRef takes over an existing
  // reference without adding one, so the count stays 2 through the cast and drops to 1 at the end
  // of the block, which keeps obj readable afterwards.
  obj->Remember();
  {
    TRef<TObject> ref(obj);
    TRef<Gezaehlt> als = RefAls<Gezaehlt>(std::move(ref));
    EXPECT_EQ(als.Get(), obj);
    EXPECT_EQ(obj->GetRefCount(), 2);
  }
  EXPECT_EQ(obj->GetRefCount(), 1);
  {
    // RefAuf, unlike the TRef constructor, adds a reference of its own: 1 becomes 2 and falls back
    // to 1 at the end of the block. A null pointer gives an empty reference.
    const TRef<Gezaehlt> zweite = RefAuf(obj);
    EXPECT_EQ(obj->GetRefCount(), 2);
    EXPECT_FALSE(RefAuf<Gezaehlt>(nullptr));
  }
  EXPECT_EQ(obj->GetRefCount(), 1);
  {
    // The temporary takes over the last reference, and the failed cast gives it back, which
    // destroys the object. obj must not be used after this block.
    TRef<Anderes> keins = RefAls<Anderes>(TRef<TObject>(obj));
    EXPECT_FALSE(keins);
  }
  EXPECT_EQ(weg, 1);

  int ersetzt = 0;
  TRef<Gezaehlt> wert(new Gezaehlt(ersetzt));
  // InOut exposes the raw pointer inside wert, so the old object has to be given back by hand
  // before the new one is stored. Reset then releases only the new one, which brings the count
  // from 1 to 2.
  Gezaehlt*& inout = wert.InOut();
  inout->Forget();
  inout = new Gezaehlt(ersetzt);
  EXPECT_EQ(ersetzt, 1);
  wert.Reset();
  EXPECT_EQ(ersetzt, 2);
}

TEST(TVariant, KindsAndViews) {
  TVariant v;
  EXPECT_EQ(v.GetKind(), TVariant::Empty);
  // Text is parsed in German notation: the point groups thousands and the comma starts the
  // decimals, giving 1234.5. A double turned into text below is written with a decimal point
  // instead.
  v.Set(PtString("1.234,50"));
  EXPECT_EQ(v.GetKind(), TVariant::String);
  EXPECT_DOUBLE_EQ(v.AsDouble(), 1234.5);
  v.Set(2L);
  EXPECT_EQ(v.GetKind(), TVariant::Long);
  EXPECT_EQ(v.AsString(), "2");
  v.Set(300.75);
  EXPECT_EQ(v.AsString(), "300.75");
  v.Text() = "geschrieben";  // through the view: the kind stays
  EXPECT_EQ(v.GetKind(), TVariant::Double);
  v.Clear();
  EXPECT_TRUE(v.IsEmpty());
  v.Set(PtDate(15, 3, 2021));
  EXPECT_EQ(v.AsDate(), PtDate(15, 3, 2021));
}

TEST(TMonatJahr, HoldsTheFirstOfTheMonth) {
  TMonatJahr m(PtDate(20, 4, 2021));
  EXPECT_EQ(m.GetDate(), PtDate(1, 4, 2021));
  EXPECT_EQ(m.GetAsString(), "04.2021");
  // Four months back from 04.2021 crosses the turn of the year and lands on 12.2020.
  EXPECT_EQ((m - 4).GetDate(), PtDate(1, 12, 2020));
  EXPECT_TRUE(TMonatJahr(PtDate::Null()).IsEmpty());
  // Comparisons use the stored first of the month: it equals 1 April and lies after 31 March.
  EXPECT_TRUE(m <= PtDate(1, 4, 2021));
  EXPECT_TRUE(m > PtDate(31, 3, 2021));
}

TEST(FVAssert, RecordsAndGoesOn) {
  // Assertions recorded earlier would otherwise count in the size check below.
  FV_ClearAssertions();
  ::testing::internal::CaptureStderr();
  // The next line derives this line's number from its own with __LINE__ - 1, so nothing may be put
  // between the two, not even a comment.
  bool ok = FV_ASSERT(1 == 2, "Lock funktioniert nur mit einer Datenbank");
  const int zeile = __LINE__ - 1;
  EXPECT_FALSE(ok);
  ASSERT_EQ(FV_Assertions().size(), 1u);
  EXPECT_EQ(FV_Assertions()[0].text, "Lock funktioniert nur mit einer Datenbank");
  // The person reading it gets the source file's name, not the build's path.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "FV_Assert trq_test.cpp(" + std::to_string(zeile) + "): 1 == 2: Lock funktioniert nur mit einer Datenbank\n");
  FV_ClearAssertions();
}

TEST(RQXML, ReadsItemsAttributesAndTexts) {
  RQXMLTree tree;
  ASSERT_EQ(tree.ReadString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<zmv><lohn><kategorie name=\"Statistische Ämter\" vj=\"2021\">"
                            "<formular id=\"460121\" name=\"Verdiensterhebung\"><seite filename=\"a.RRC\">1</seite>"
                            "</formular></kategorie></lohn></zmv>"),
            0);
  RQXMLItem* kat = tree.GetRoot()->SearchSubItem("lohn")->SearchSubItem("kategorie");
  ASSERT_NE(kat, nullptr);
  EXPECT_EQ(kat->GetParam("name"), "Statistische Ämter");
  EXPECT_EQ(kat->GetParam("name").Len(), 18);  // one byte the umlaut
  EXPECT_EQ(kat->GetParam("fehlt"), "");
  // QuerySubItem reaches seite four levels below the root in one call, whereas the steps to
  // kategorie above were taken one by one with SearchSubItem.
  RQXMLItem* seite = tree.GetRoot()->QuerySubItem("seite");
  EXPECT_EQ(seite->GetText(), "1");
  EXPECT_EQ(seite->GetParam("filename"), "a.RRC");
}

TEST(RQXML, RefusesDoctypesAndReportsTheLine) {
  RQXMLTree tree;
  EXPECT_NE(tree.ReadString("<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                            "<a>&x;</a>"),
            0);
  EXPECT_EQ(tree.GetRoot(), nullptr);
  // Internal entities too: nested ones would expand without end.
  EXPECT_NE(tree.ReadString("<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;\">]><a>&y;</a>"), 0);
  EXPECT_NE(tree.GetError().find("DOCTYPE"), std::string::npos) << tree.GetError();
  // b is still open when the closing tag of a arrives in the second line, so that is the line
  // reported. The same tree is used again after each refusal, and its error has to be that of the
  // latest read.
  EXPECT_NE(tree.ReadString("<a>\n<b></a>"), 0);
  EXPECT_NE(tree.GetError().find("Zeile 2"), std::string::npos) << tree.GetError();
}

// Elements nested n deep, with an empty element beside each inner one (at
// its level) and a text at the bottom.
std::string Verschachtelt(size_t n) {
  std::string text;
  text.reserve(n * 24);
  // The innermost e gets no empty element, which would otherwise lie one level deeper, so the
  // depth is exactly n. For n = 2 the text is <e><leer/><e>unten</e><leer a="1"/></e>.
  for (size_t i = 1; i <= n; ++i) text += i < n ? "<e><leer/>" : "<e>";
  text += "unten</e>";
  for (size_t i = 1; i < n; ++i) text += "<leer a=\"1\"/></e>";
  return text;
}

TEST(RQXML, TheReaderRefusesDocumentsNestedTooDeepOrTooLarge) {
  testsupport::TempDir dir;
  struct Fall {
    const char* name;
    std::string text;
    std::string fehler;  // empty: read
  };
  // Both limits are tried at the last accepted value and the first refused one. The tags <a></a>
  // take 7 bytes, so 8 MB less 7 blanks makes exactly 8388608 bytes, and less 6 makes 8388609. The
  // thousand siblings show that depth is counted, not the number of elements.
  const Fall faelle[] = {
      {"256 levels", Verschachtelt(256), ""},
      {"257 levels", Verschachtelt(257), "das Dokument ist zu tief verschachtelt (mehr als 256 Ebenen)"},
      {"200,000 levels", Verschachtelt(200000), "das Dokument ist zu tief verschachtelt (mehr als 256 Ebenen)"},
      {"many empty siblings do not count as levels", "<a>" + std::string(100000, ' ') + [] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "<b/>";
         return s;
       }() + "</a>",
       ""},
      {"8 MB", "<a>" + std::string((size_t{8} << 20) - 7, ' ') + "</a>", ""},
      {"one byte more", "<a>" + std::string((size_t{8} << 20) - 6, ' ') + "</a>",
       "das Dokument ist zu groß (8388609 Bytes, höchstens 8 MB)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Reading from a file and from a string must obey the same limits with the same messages. A
    // fresh tree for each pass keeps an earlier root or error from being mistaken for this one.
    for (bool datei : {false, true}) {
      RQXMLTree tree;
      const std::string pfad = dir.File("tief.xml");
      if (datei) testsupport::WriteFile(pfad, f.text);
      const int rc = datei ? tree.ReadFile(pfad) : tree.ReadString(f.text);
      EXPECT_EQ(rc, f.fehler.empty() ? 0 : -1);
      EXPECT_EQ(tree.GetError(), f.fehler);
      EXPECT_EQ(tree.GetRoot() != nullptr, f.fehler.empty());
    }
  }
  // The deepest document read has its text at the bottom.
  RQXMLTree tree;
  ASSERT_EQ(tree.ReadString(Verschachtelt(256)), 0);
  const RQXMLItem* item = tree.GetRoot();
  // The root is level 1, so 255 steps lead to level 256. Searching by name passes over the empty
  // elements beside each e.
  for (int i = 1; i < 256; ++i) item = item->SearchSubItem("e");
  EXPECT_EQ(item->GetText(), "unten");
}

TEST(RQXML, WritesUtf8InAppendOrder) {
  RQXMLTree tree;
  tree.SetProlog("1.0", "UTF-8", 1);
  RQXMLItem* root = tree.CreateRoot("Schnittstelle");
  root->AddItem("Version", "1");
  // AddItem returns the element it added, so the second call puts Bezeichnung below Kunde and not
  // beside it.
  root->AddItem("Kunde")->AddItem("Bezeichnung", "Müller & Söhne");
  std::string text;
  ASSERT_EQ(tree.WriteToString(text, false), 0) << tree.GetError();
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><Schnittstelle><Version>1</Version>"
            "<Kunde><Bezeichnung>Müller &amp; Söhne</Bezeichnung></Kunde></Schnittstelle>");
  RQXMLTree back;
  ASSERT_EQ(back.ReadString(text), 0);
  // The ampersand is escaped on writing and restored on reading, so callers handle plain text on
  // both sides.
  EXPECT_EQ(back.GetRoot()->QuerySubItem("Bezeichnung")->GetText(), "Müller & Söhne");
}

TEST(RQXML, ATreeXMLCannotHoldWritesNothingAndNamesTheElement) {
  testsupport::TempDir dir;
  struct Fall {
    const char* name;
    std::function<void(RQXMLTree&)> verderbe;
    std::string fehler;
  };
  // Looks the element up in the tree it is given, because every case below damages a tree of its
  // own.
  auto kunde = [](RQXMLTree& t) { return t.GetRoot()->SearchSubItem("Kunde"); };
  // Messages name the element by its path from the root and show control characters in names as
  // \x02. Positions count characters from 1: in the text M, ü, l, 0x01 the control character
  // stands at 4. The last entry is only the beginning of its message, which is why the check below
  // compares just that many characters.
  const Fall faelle[] = {
      {"element name with a trailing blank", [&](RQXMLTree& t) { kunde(t)->AddItem("Name ", "x"); },
       "Das XML-Element \"Schnittstelle/Kunde/Name \" hat keinen gültigen XML-Namen."},
      {"empty element name", [&](RQXMLTree& t) { t.GetRoot()->AddItem(""); },
       "Das XML-Element \"Schnittstelle/\" hat keinen gültigen XML-Namen."},
      {"element name beginning with a digit", [&](RQXMLTree& t) { t.GetRoot()->SetName("1Schnittstelle"); },
       "Das XML-Element \"1Schnittstelle\" hat keinen gültigen XML-Namen."},
      {"control character in a name",
       [&](RQXMLTree& t) { kunde(t)->AddItem(PtString::FromCp1252("Na\x02me")); },
       "Das XML-Element \"Schnittstelle/Kunde/Na\\x02me\" hat keinen gültigen XML-Namen."},
      {"text holding 0x01",
       [&](RQXMLTree& t) { kunde(t)->SearchSubItem("Bezeichnung")->SetText(PtString::FromCp1252("M\xfcl\x01ler")); },
       "Der Text des XML-Elements \"Schnittstelle/Kunde/Bezeichnung\" enthält das Steuerzeichen 0x01 an Stelle 4, das "
       "XML nicht darstellen kann."},
      {"attribute value holding 0x1F",
       [&](RQXMLTree& t) { kunde(t)->SetParam("art", PtString::FromCp1252("\x1f")); },
       "Der Wert des Attributs \"art\" des XML-Elements \"Schnittstelle/Kunde\" enthält das Steuerzeichen 0x1F an "
       "Stelle 1, das XML nicht darstellen kann."},
      {"attribute name with a blank", [&](RQXMLTree& t) { kunde(t)->SetParam("a b", "1"); },
       "Das Attribut \"a b\" des XML-Elements \"Schnittstelle/Kunde\" hat keinen gültigen XML-Namen."},
      {"encoding the serializer does not know", [&](RQXMLTree& t) { t.SetProlog("1.0", "KEINE-KODIERUNG", 1); },
       "Das XML-Dokument \"Schnittstelle\" (Kodierung \"KEINE-KODIERUNG\") kann nicht geschrieben werden"},
  };
  const std::string datei = dir.File("alt.xml");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    RQXMLTree tree;
    tree.SetProlog("1.0", "UTF-8", 1);
    RQXMLItem* kunde = tree.CreateRoot("Schnittstelle")->AddItem("Kunde");
    // Tab, line end and 0x7F are characters XML 1.0 allows. The undamaged tree has to be written
    // first, so that the later refusal can come only from the damage done by the case.
    kunde->AddItem("Bezeichnung", PtString::FromCp1252("Tab\tZeile\r\nEnde\x7f"));
    std::string text = "alt";
    ASSERT_EQ(tree.WriteToString(text, false), 0) << tree.GetError();
    EXPECT_NE(text.find("<Bezeichnung>Tab\tZeile"), std::string::npos) << text;
    f.verderbe(tree);
    // Each target holds "alt" before its attempt, because a refused write must leave the string,
    // the blob and the file as they were.
    text = "alt";
    EXPECT_EQ(tree.WriteToString(text, true), -1);
    EXPECT_EQ(text, "alt");
    EXPECT_EQ(tree.GetError().substr(0, f.fehler.size()), f.fehler) << tree.GetError();
    PtBlob blob;
    blob.SetData("alt");
    EXPECT_EQ(tree.WriteToBlob(blob), -1);
    EXPECT_EQ(blob.Data(), "alt");
    testsupport::WriteFile(datei, "alt");
    EXPECT_EQ(tree.WriteFileAs(datei), -1);
    EXPECT_EQ(testsupport::ReadFile(datei), "alt");
    // alt.xml is the only entry left, so the failed write has left no temporary file in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  }
}

TEST(RQXML, AFileIsReplacedWhole) {
  testsupport::TempDir dir;
  const std::string datei = dir.File("neu.xml");
  testsupport::WriteFile(datei, "alt");
  RQXMLTree tree;
  tree.CreateRoot("a")->AddItem("b", "1");
  ASSERT_EQ(tree.WriteFileAs(datei, false), 0) << tree.GetError();
  RQXMLTree back;
  ASSERT_EQ(back.ReadFile(datei), 0) << back.GetError();
  EXPECT_EQ(back.GetRoot()->QuerySubItem("b")->GetText(), "1");
  // Again a single entry: the new file took the place of the old one and nothing else remained.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  // A missing parent folder is not created; the write fails and the error names the path.
  EXPECT_EQ(tree.WriteFileAs(dir.File("fehlt/neu.xml")), -1);
  EXPECT_NE(tree.GetError().find("fehlt/neu.xml"), std::string::npos) << tree.GetError();
}

TEST(RQManager, WorkstationsShareClientsAndRefuseEachOthersLocks) {
  testsupport::TempDir dir;
  auto ws1 = std::make_unique<RQManager>(dir.Path().string(), RQManager::Anlage::Neu);
  ASSERT_TRUE(ws1->IsOpen()) << ws1->GetError();
  TMandant* m1 = ws1->CreateMandant(10, "Erste GmbH", "m10.db");
  ASSERT_NE(m1, nullptr);
  // Opened without Anlage::Neu, since the first manager has already made the global database. The
  // client created there is found here by its number, with the same ID and name.
  RQManager ws2(dir.Path().string());
  TMandant* m2 = ws2.GetMandantByNr(10);
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->GetMandantID(), m1->GetMandantID());
  EXPECT_EQ(m2->GetName(), "Erste GmbH");

  // The first call creates the entry and the second, coming from the other workstation, finds it.
  // The equal Oids show that both objects stand for one stored record, which is what makes their
  // locks collide.
  auto i1 = MandantenProjektIndex::FindOrCreate(m1->GetBase(), 20);
  auto i2 = MandantenProjektIndex::FindOrCreate(m2->GetBase(), 20);
  ASSERT_TRUE(i1 && i2);
  EXPECT_EQ(i1->GetOid(), i2->GetOid());
  // A lock belongs to the holder that took it. IsLocked asks about this holder alone,
  // IsLockedAnywhere about others as well, so the refused holder2 gets false from the first and
  // true from the second.
  TObject holder1, holder2;
  EXPECT_EQ(holder1.Lock(i1.get()), 0);
  EXPECT_TRUE(holder1.IsLocked(i1.get()));
  EXPECT_EQ(holder2.Lock(i2.get()), PtErrCode::LockedElsewhere);
  EXPECT_FALSE(holder2.IsLocked(i2.get()));
  EXPECT_TRUE(holder2.IsLockedAnywhere(i2.get()));
  EXPECT_EQ(holder1.UnLock(i1.get()), 0);
  EXPECT_EQ(holder2.Lock(i2.get()), 0);
  EXPECT_EQ(holder2.UnLock(i2.get()), 0);
}

TEST(RQManager, AFolderWithoutItsGlobalDatabaseIsRefusedAndOnlyANewOneMakesIt) {
  testsupport::TempDir dir;
  const std::string ordner = dir.File("data");
  const std::string global = ordner + "/global.db";
  {
    // The block ends the manager before its database file is emptied and removed below.
    RQManager neu(ordner, RQManager::Anlage::Neu);
    ASSERT_TRUE(neu.IsOpen()) << neu.GetError();
  }
  struct Fall {
    const char* name;
    bool leer;  // else missing
  };
  // The empty case comes first, and the missing one leaves no file behind for the last part of the
  // test.
  for (const Fall& f : {Fall{"empty", true}, Fall{"missing", false}}) {
    SCOPED_TRACE(f.name);
    if (f.leer)
      testsupport::WriteFile(global, "");
    else
      std::filesystem::remove(global);
    RQManager ws(ordner);
    EXPECT_FALSE(ws.IsOpen());
    EXPECT_EQ(ws.GetError(), "Die globale Datenbank \"" + global + "\" fehlt oder ist leer.");
    // The refused opening changes nothing on disk: a missing file is not created, and an empty one
    // keeps its 0 bytes.
    EXPECT_EQ(std::filesystem::exists(global), f.leer);
    if (f.leer) {
      EXPECT_EQ(std::filesystem::file_size(global), 0u);
    }
  }
  // The file is missing at this point, and Anlage::Neu makes it again in the folder that already
  // exists.
  RQManager neu(ordner, RQManager::Anlage::Neu);
  EXPECT_TRUE(neu.IsOpen()) << neu.GetError();
}

TEST(RQManager, ProjectsComeFromTheRegisteredFactory) {
  struct Probe : TProject {
    using TProject::TProject;
  };
  int made = 0;
  // The handler counts through a reference to the local made and is registered by a static call,
  // so it must be removed before this test returns; RemoveHandlers at the end does that.
  RQManager::SetNewHandler(98, 0, RQManager::ProjectFactory([&](TProject*& out, TMandant* m, MandantenProjektIndex* i) {
    ++made;
    out = new Probe(m, i);
    return 0;
  }));
  testsupport::TempDir dir;
  RQManager ws(dir.Path().string(), RQManager::Anlage::Neu);
  TMandant* m = ws.CreateMandant(11, "Zweite KG", "m11.db");
  TProject* p1 = nullptr;
  TProject* p2 = nullptr;
  // The first call runs the factory and the second returns the same project, so made stays 1. Each
  // call hands out a reference of its own, hence one Forget for p1 and one for p2 although they
  // are equal.
  ASSERT_EQ(m->GetProject(98, 0, p1), 0);
  ASSERT_EQ(m->GetProject(98, 0, p2), 0);
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(p1->GetProjectType(), 98);
  p1->Forget();
  p2->Forget();
  TProject* none = nullptr;
  // No factory is registered for type 97: the call answers -1 and the out pointer stays null.
  EXPECT_EQ(m->GetProject(97, 0, none), -1);
  EXPECT_EQ(none, nullptr);
  RQManager::RemoveHandlers(98);
}
