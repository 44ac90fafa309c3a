/*
 * Fills report templates with values and lays the result out on pages. Init turns a template file
 * into a tree of objects, whose fields are then set by name. PrintObj on a child collects its
 * lines in the block of the topmost object, and on the topmost object it moves that block to the
 * open page. Go drives a run: it resets the last one, opens the first page, calls PrintDaten, adds
 * headers and footers and files the pages through LegeAb.
 */
#include "druckkern/druckkern.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "instkonf/instkonf.h"

namespace druckkern {
namespace {
// Applies to reports that set no limit of their own; 0 means no limit.
int g_nSeitenGrenze = 0;
}  // namespace

void SetzeSeitenGrenze(int seiten) { g_nSeitenGrenze = seiten < 0 ? 0 : seiten; }

}  // namespace druckkern

// --- Template objects --------------------------------------------------------------

namespace {

// A text fitted into a width: padded by its alignment, never cut (a value
// longer than its column pushes the rest of the line on).
std::string Eingepasst(const std::string& utf8, size_t laenge, int breite, char ausrichtung) {
  // The length comes separately because the UTF-8 text can have more bytes than characters.
  if (breite <= 0 || laenge >= static_cast<size_t>(breite)) return utf8;
  const size_t fehlt = static_cast<size_t>(breite) - laenge;
  if (ausrichtung == 'r') return std::string(fehlt, ' ') + utf8;
  // An odd remainder goes to the right: 5 characters in a width of 10 get 2 spaces before and 3
  // after.
  if (ausrichtung == 'm') return std::string(fehlt / 2, ' ') + utf8 + std::string(fehlt - fehlt / 2, ' ');
  return utf8 + std::string(fehlt, ' ');
}

PtString OhneEndLeerzeichen(std::string zeile) {
  while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
  return PtString(zeile);
}

}  // namespace

// Searches depth first below this object, which is not itself a candidate; the first match wins.
_RepObj* _RepObj::FindObj(const char* name) const {
  for (_RepObj* kind : m_kinder) {
    if (kind->m_sName == PtString(name)) return kind;
    if (_RepObj* tiefer = kind->FindObj(name)) return tiefer;
  }
  return nullptr;
}

// Only value fields count, since a text field keeps its literal text in the same name member. If a
// name occurs twice, only the first field is found and filled.
_RepObj::Feld* _RepObj::FindeFeld(const char* name) {
  const PtString gesucht(name);
  for (auto& zeile : m_zeilen)
    for (Feld& f : zeile)
      if (f.vorlage.art == druckkern::VorlageFeld::Wert && f.vorlage.name == gesucht) return &f;
  return nullptr;
}

bool _RepObj::Set(const char* feld, const PtString& text) {
  Feld* f = FindeFeld(feld);
  if (!f) return false;
  f->wert = text;
  return true;
}

bool _RepObj::Set(const char* feld, long zahl) { return Set(feld, PtString(zahl)); }

bool _RepObj::Build(const char* feld, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A negative result is a format error. A result that is too long is no failure: the text is cut
  // to 255 bytes and set.
  if (n < 0) return false;
  return Set(feld, PtString(std::string(text)));
}

_RepObj* _RepObj::Oberstes() {
  _RepObj* o = this;
  while (o->m_pEltern) o = o->m_pEltern;
  return o;
}

std::vector<PtString> _RepObj::Zeilen() const {
  std::vector<PtString> zeilen;
  for (const auto& zeile : m_zeilen) {
    std::string text;
    for (size_t i = 0; i < zeile.size(); ++i) {
      const Feld& f = zeile[i];
      // The separating space comes on top of the widths: after a first column of width 10 the next
      // one starts at offset 11.
      if (i > 0) text += ' ';
      if (f.vorlage.art == druckkern::VorlageFeld::Strich) {
        text += std::string(static_cast<size_t>(f.vorlage.breite), '-');
        continue;
      }
      const PtString& wert = f.vorlage.art == druckkern::VorlageFeld::Text ? f.vorlage.name : f.wert;
      text += Eingepasst(wert.Utf8(), static_cast<size_t>(wert.Len()), f.vorlage.breite, f.vorlage.ausrichtung);
    }
    zeilen.push_back(OhneEndLeerzeichen(std::move(text)));
  }
  return zeilen;
}

// With modus 2 nothing is printed unless the lines fit. With a capacity of 60, 55 lines on the
// page, 3 in the block and 3 of its own, the topmost object needs 61 and returns false. Its block
// stays as it was, so the caller can open a page and print again.
bool _RepObj::PrintObj(int modus) {
  if (!m_pReport || !m_pReport->m_bSeiteOffen) return false;
  _RepObj* oben = Oberstes();
  if (oben == this) {
    if (modus == 2 && !m_pReport->Passt(m_block.size() + m_zeilen.size())) return false;
    m_pReport->Arrange(this, 1);
    m_pReport->PrintObject(this);
    return true;
  }
  if (modus == 2 && !m_pReport->Passt(oben->m_block.size() + m_zeilen.size())) return false;
  // The values are turned into text here, so the same child can be set and printed again for the
  // next record without changing the lines already collected.
  for (PtString& z : Zeilen()) oben->m_block.push_back(std::move(z));
  return true;
}

// --- The report ------------------------------------------------------------------------

ToReport::ToReport(const PtString& titel) : m_sTitel(titel) {}

ToReport::~ToReport() = default;

// Destroys the objects of the previous template, so pointers from FindObj do not outlive the next
// call. After a failure the report has no objects, and the stored error text makes Go return -1.
int ToReport::Init(const PtString& vorlage, int, const PtString&, unsigned long, int,
                   const trListKopfFussInfo* kopfFuss, int, const PtString& titel) {
  m_sTitel = titel;
  m_pKopfFuss = kopfFuss ? std::make_unique<trListKopfFussInfo>(*kopfFuss) : nullptr;
  m_objekte.clear();
  m_pVorlage.reset();
  m_sVorlagenFehler.clear();
  const std::string pfad = druckkern::VorlagenPfad(vorlage);
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream text;
  // Streaming an empty file sets the fail bit, so an empty template is reported as missing too.
  if (pfad.empty() || !in || !(text << in.rdbuf())) {
    m_sVorlagenFehler = "Die Druckvorlage " + vorlage.Utf8() + " fehlt (" + pfad + ").";
    return -1;
  }
  auto v = std::make_unique<druckkern::Vorlage>();
  std::string grund;
  if (!druckkern::LeseVorlage(text.str(), *v, grund)) {
    m_sVorlagenFehler = "Die Druckvorlage " + vorlage.Utf8() + " ist fehlerhaft: " + grund + ".";
    return -1;
  }
  for (const druckkern::VorlageObjekt& vo : v->objekte) {
    auto o = std::make_unique<_RepObj>();
    o->m_sName = vo.name;
    o->m_pReport = this;
    for (const auto& zeile : vo.zeilen) {
      std::vector<_RepObj::Feld> felder;
      for (const druckkern::VorlageFeld& f : zeile) felder.push_back({f, PtString()});
      o->m_zeilen.push_back(std::move(felder));
    }
    if (vo.eltern >= 0) {
      // The index points into the objects built so far, so a parent must precede its children in
      // the template. The raw pointers survive growth of the vector because each object lives on
      // the heap.
      o->m_pEltern = m_objekte[static_cast<size_t>(vo.eltern)].get();
      o->m_pEltern->m_kinder.push_back(o.get());
    }
    m_objekte.push_back(std::move(o));
  }
  m_pVorlage = std::move(v);
  return 0;
}

_RepObj* ToReport::FindObj(const char* name) const {
  for (const auto& o : m_objekte)
    if (o->m_sName == PtString(name)) return o.get();
  return nullptr;
}

bool ToReport::Passt(size_t zeilen) const {
  if (!m_bSeiteOffen) return false;
  if (!m_pVorlage) return true;
  // Counts body lines only; header and footer are added after printing.
  return m_seiten.back().zeilen.size() + zeilen <= static_cast<size_t>(m_pVorlage->kapazitaet);
}

void ToReport::AufSeite(const std::vector<PtString>& zeilen) {
  if (!m_bSeiteOffen) return;
  auto& seite = m_seiten.back().zeilen;
  seite.insert(seite.end(), zeilen.begin(), zeilen.end());
}

void ToReport::Arrange(_RepObj* objekt, int mitKindern) {
  if (!objekt) return;
  // The object's own lines go before what its children printed into it.
  std::vector<PtString> zeilen = objekt->Zeilen();
  // With own line A and block b, c the result is A, b, c; without mitKindern it is b, c, A.
  if (mitKindern) {
    zeilen.insert(zeilen.end(), objekt->m_block.begin(), objekt->m_block.end());
    objekt->m_block = std::move(zeilen);
  } else {
    objekt->m_block.insert(objekt->m_block.end(), zeilen.begin(), zeilen.end());
  }
}

void ToReport::PrintObject(_RepObj* objekt) {
  if (!objekt) return;
  if (!m_bSeiteOffen) return;
  AufSeite(objekt->m_block);
  // Emptied so that the next record does not repeat these lines.
  objekt->m_block.clear();
}

void ToReport::PrintPage(int, int) { m_bSeiteOffen = false; }

bool ToReport::NextPage() {
  const int grenze = m_nSeitenGrenze > 0 ? m_nSeitenGrenze : druckkern::g_nSeitenGrenze;
  m_bSeiteOffen = false;
  // On reaching the limit no page is open any more, so later PrintObj calls return false and
  // further lines are dropped.
  if (grenze > 0 && GetSeite() >= grenze) return false;
  m_seiten.emplace_back();
  m_bSeiteOffen = true;
  PrintSpaltenUeberschrift();
  return true;
}

void ToReport::Zeile(const PtString& text) { AufSeite({text}); }

namespace {

PtString Rechtsbuendig(const PtString& links, const PtString& rechts, int breite) {
  std::string text = links.Utf8();
  const int frei = breite - links.Len() - rechts.Len();
  // At least one space separates the two sides, even if the line then exceeds the width. With
  // width 100 and sides of 20 and 9 characters, 71 spaces go between.
  text += std::string(static_cast<size_t>(frei > 1 ? frei : 1), ' ');
  text += rechts.Utf8();
  return OhneEndLeerzeichen(std::move(text));
}

}  // namespace

// Must run once all pages exist, because each footer names the total. Header and footer are
// assigned, not appended, so a second run replaces them.
void druckkern::Umrahme(std::vector<Seite>& seiten, const trListKopfFussInfo& k, int breite) {
  auto verbunden = [](std::initializer_list<const PtString*> teile, const char* zwischen) {
    PtString text;
    for (const PtString* t : teile) {
      PtString s = *t;
      s.Trim();
      // Blank parts are skipped together with their separator, so an address with an empty middle
      // part gets one comma, not two.
      if (s.IsEmpty()) continue;
      if (!text.IsEmpty()) text += PtString(zwischen);
      text += s;
    }
    return text;
  };
  const PtString firma = verbunden({&k.m_sFirma[0], &k.m_sFirma[1]}, " ");
  const PtString adresse = verbunden({&k.m_sAdresse[0], &k.m_sAdresse[1], &k.m_sAdresse[2]}, ", ");
  const PtString titel = verbunden({&k.m_sTitel[0], &k.m_sTitel[1]}, " ");
  const PtString frei = verbunden({&k.m_sFrei[0], &k.m_sFrei[1]}, " ");
  const size_t n = seiten.size();
  for (size_t i = 0; i < n; ++i) {
    Seite& s = seiten[i];
    const PtString nummer(static_cast<unsigned long>(i + 1));
    s.kopf = {Rechtsbuendig(firma, k.m_sSeite + PtString(" ") + nummer, breite)};
    if (!adresse.IsEmpty()) s.kopf.push_back(adresse);
    s.kopf.push_back(titel);
    s.kopf.push_back(PtString());
    s.fuss = {PtString(),
              Rechtsbuendig(frei, k.m_sBlatt + PtString(" ") + nummer + PtString(" von ") +
                                      PtString(static_cast<unsigned long>(n)),
                            breite)};
  }
}

void ToReport::Umrahmen() {
  if (m_pKopfFuss) druckkern::Umrahme(m_seiten, *m_pKopfFuss, m_pVorlage ? m_pVorlage->breite : 100);
}

int ToReport::Go(int, int) {
  m_seiten.clear();
  m_sAblage.clear();
  m_sFehler.clear();
  m_bSeiteOffen = false;
  if (!m_sVorlagenFehler.empty()) {
    m_sFehler = m_sVorlagenFehler;
    return -1;
  }
  if (!DarfDrucken(m_sFehler)) return -1;
  m_nGedrucktZiel = m_nZiel > 0 ? m_nZiel : AGetLocalProfileNum("StandardDruck", "Ziel", 1, "kestramdi.ini");
  // Lines that children collected in an earlier run without the topmost object being printed would
  // otherwise land in this one.
  for (auto& o : m_objekte) o->m_block.clear();
  m_seiten.emplace_back();
  m_bSeiteOffen = true;
  PrintSpaltenUeberschrift();
  PrintDaten();
  // Closed before framing, so nothing can be added to the pages once they are counted.
  m_bSeiteOffen = false;
  Umrahmen();
  m_sAblage = druckkern::LegeAb(m_sTitel, m_seiten, m_sFehler);
  return m_sAblage.empty() ? -1 : 0;
}
