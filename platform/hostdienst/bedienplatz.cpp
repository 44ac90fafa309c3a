#include "hostdienst/bedienplatz.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

#include "ansichtkit/ansichtkit.h"
#include "objdb/codepage.h"
#include "objdb/ptbase.h"
#include "modulkit/modulkit.h"
#include "rahmen32/bedienung.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "rahmen32/rahmen32.h"
#include "vakit/ergebnis.h"

namespace host {
namespace {

WPARAM Befehlswort(UINT id, UINT code) { return bedienung::Befehlswort(id, code); }

const std::string* Feld(const std::map<std::string, std::string>& felder, const std::string& name) {
  auto it = felder.find(name);
  return it == felder.end() ? nullptr : &it->second;
}

// A number of up to 9 digits; -1 for anything else.
long Zahl(const std::string* text) {
  if (!text || text->empty() || text->size() > 9) return -1;
  long n = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The number from the position of the text on; -1 as above.
long Zahl(const std::string& text, size_t ab) {
  const std::string rest = text.substr(std::min(ab, text.size()));
  return Zahl(&rest);
}

// The inputs the person changed on the page ("f<id>", "s<id>", "c<id>",
// "l<id>"), in the order of their first change, each once.
std::vector<std::string> Geaendert(const std::map<std::string, std::string>& felder) {
  std::vector<std::string> namen;
  const std::string* liste = Feld(felder, "aenderung");
  if (!liste) return namen;
  std::set<std::string> gesehen;
  for (size_t i = 0; i < liste->size();) {
    const size_t ende = std::min(liste->find(' ', i), liste->size());
    std::string name = liste->substr(i, ende - i);
    i = ende + 1;
    if (name.size() < 2 || std::string_view("fscl").find(name[0]) == std::string_view::npos || Zahl(name, 1) <= 0)
      continue;
    if (gesehen.insert(name).second) namen.push_back(std::move(name));
  }
  return namen;
}

// "<id>:<column>" of a table's head; false for anything else.
bool Spalte(const std::string* text, long& id, long& spalte) {
  if (!text) return false;
  const size_t p = text->find(':');
  if (p == std::string::npos) return false;
  const std::string a = text->substr(0, p), b = text->substr(p + 1);
  id = Zahl(&a);
  spalte = Zahl(&b);
  return id > 0 && spalte >= 0;
}

// "<id>:<row>" of a table row; false for anything else.
bool Zeile(const std::string* text, long& id, long& zeile) { return Spalte(text, id, zeile) && zeile > 0; }

bool GleicheTexte(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char d = 0;
  for (size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
  return d == 0;
}

std::string Zufall(int bytes) {
  std::random_device quelle;
  std::string out;
  const char* ziffern = "0123456789abcdef";
  for (int i = 0; i < bytes; ++i) {
    const unsigned v = quelle() & 0xFF;
    out += ziffern[v >> 4];
    out += ziffern[v & 0xF];
  }
  return out;
}

void Text(std::ostream& out, const PtString& text) { HtmlEscape(out, text.Utf8()); }

// The buttons of a message box by its type, with their answers.
std::vector<std::pair<int, const char*>> Knoepfe(int typ) {
  switch (typ) {
    case vakit::MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Abbrechen"}};
    case vakit::MB_YESNOCANCEL: return {{IDYES, "Ja"}, {IDNO, "Nein"}, {IDCANCEL, "Abbrechen"}};
    case vakit::MB_YESNO: return {{IDYES, "Ja"}, {IDNO, "Nein"}};
    default: return {{IDOK, "OK"}};
  }
}

constexpr const char* kStil =
    "body{margin:0}\n"
    "header{background:#1f3a5f;color:#ffffff;padding:6px 10px}\n"
    "header h1{display:inline;font-size:16px;margin-right:20px}\n"
    "nav,.fensterliste,.schritte,.ausdrucke{padding:4px 10px;background:#e8e8e8;color:#000000;border-bottom:1px solid #a0a0a0}\n"
    "nav button,.schritte button,.fensterliste button,.mandanten button,.leiste button{margin:2px}\n"
    ".schritte .gruppe{display:inline-block;vertical-align:top;border:1px solid #a0a0a0;margin:2px 4px;padding:0 4px 2px}\n"
    ".schritte .gruppe legend{font-size:12px;padding:0 2px}\n"
    ".ausdrucke a{color:#0645ad;margin-left:6px}\n"
    ".mandanten,.leiste{padding:4px 10px;background:#f4f4f4;color:#000000;border-bottom:1px solid #c0c0c0}\n"
    ".reiter button{margin:0 2px 0 0}\n.reiter button[aria-selected=\"true\"]{font-weight:bold;border-bottom:3px solid #1f3a5f}\n"
    "main{padding:10px}\n"
    ".hinweis{background:#fff4c0;color:#000000;padding:4px 10px}\n"
    ".statuszeile{background:#e8f4e8;color:#000000;padding:4px 10px}\n"
    ".hostlink{background:#e8eef8;color:#000000;padding:4px 10px;word-break:break-all}\n"
    ".maske>input,.maske>select,.maske>label,.maske>button{font:12px sans-serif}\n"
    ".maske>label{display:flex;align-items:center;gap:2px}\n"
    ".zeile{font:inherit;padding:0 2px;text-align:left}\n"
    ".tabelle .kopf{font:inherit;font-weight:bold;background:transparent;color:#000000;border:0;padding:0;"
    "width:100%;text-align:left;cursor:pointer}\n"
    ".schleier{position:fixed;inset:0;background:rgba(0,0,0,0.35)}\n"
    ".modal{position:fixed;top:40px;left:50%;transform:translateX(-50%);background:#ffffff;color:#000000;"
    "border:2px solid #1f3a5f;padding:10px;max-height:85vh;overflow:auto}\n"
    ".modal h2{margin-top:0;font-size:15px}\n"
    ".modal button.vorgabe{outline:2px solid #1f3a5f;outline-offset:1px;font-weight:bold}\n"
    ".dialogflaeche{position:relative}\n"
    ".blattflaeche{position:absolute;overflow:auto;background:#f0f0f0}\n"
    ".text{white-space:pre-wrap}\n"
    ".popup{display:inline-block;margin-left:6px}\n"
    ".popup>summary{cursor:pointer;display:inline}\n";

// Ctrl+S presses the window's save command where the page offers it (the
// button with the key shortcut, outside a blocked form); an input typed
// into and not yet left goes with it, as leaving it would send it. Enter
// answers a message box with its default button (which has the focus when
// the page comes), unless another of its buttons has the focus.
constexpr const char* kTasten =
    " onkeydown=\"if((event.ctrlKey||event.metaKey)&amp;&amp;!event.altKey&amp;&amp;event.key.toLowerCase()=='s'){"
    "event.preventDefault();"
    "var b=document.querySelector('form:not([inert]) button[aria-keyshortcuts]:not([disabled])');"
    "if(b){var e=document.activeElement;"
    "if(e&amp;&amp;e.form==b.form&amp;&amp;e.tagName=='INPUT'&amp;&amp;e.name&amp;&amp;e.value!==e.defaultValue)"
    "b.form.elements.aenderung.value+=' '+e.name;"
    "b.click();}}"
    "else if(event.key=='Enter'&amp;&amp;!event.ctrlKey&amp;&amp;!event.metaKey&amp;&amp;!event.altKey){"
    "var v=document.querySelector('#modal button.vorgabe'),f=document.activeElement;"
    "if(v&amp;&amp;!(f&amp;&amp;f.tagName=='BUTTON'&amp;&amp;f.form==v.form)){event.preventDefault();v.click();}}\"";

// The buttons of work items or links ("<feld>=<id>"): those of a group
// together in a box under its name, the groups in the order of their first
// item.
void SchreibeSchritte(std::ostream& out, const char* feld, const std::vector<Arbeitsschritt>& schritte) {
  std::vector<PtString> gruppen;
  for (const Arbeitsschritt& s : schritte)
    if (std::find(gruppen.begin(), gruppen.end(), s.gruppe) == gruppen.end()) gruppen.push_back(s.gruppe);
  for (const PtString& gruppe : gruppen) {
    if (!gruppe.IsEmpty()) {
      out << " <fieldset class=\"gruppe\"><legend>";
      Text(out, gruppe);
      out << "</legend>";
    }
    for (const Arbeitsschritt& s : schritte) {
      if (!(s.gruppe == gruppe)) continue;
      out << " <button name=\"" << feld << "\" value=\"" << s.id << "\">";
      Text(out, s.name);
      out << "</button>";
    }
    if (!gruppe.IsEmpty()) out << "</fieldset>";
  }
}

// The name of a print the list manager files: "NNNN.txt" or its PDF
// "NNNN.pdf" (4 to 6 digits).
bool IstAusdruckName(const std::string& name) {
  if (name.size() < 8 || name.size() > 10 || !(name.ends_with(".txt") || name.ends_with(".pdf"))) return false;
  return std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

// How many of the newest prints the main page links.
constexpr size_t kAusdrucke = 5;

// The framework's save command, by its caption.
bool IstSpeichern(const PtString& text) { return OhneKuerzel(text).Utf8() == "Speichern"; }

// Where the person works in a view or dialog: the active page of a
// property sheet stands in for the window that holds the sheet.
struct Flaeche {
  CWnd* fenster = nullptr;
  CNFormBase* maske = nullptr;
  CNPropertySheet* blatt = nullptr;
};

Flaeche FlaecheVon(CWnd* ansicht) {
  Flaeche f;
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!maske) return f;
  f.fenster = ansicht;
  f.maske = maske;
  for (const auto& item : maske->Items()) {
    auto* blatt = dynamic_cast<CNPropertySheet*>(item.get());
    if (!blatt || !blatt->IsWindowVisible()) continue;
    f.blatt = blatt;
    if (CNScrollPropertyPage* seite = blatt->GetActivePage()) {
      f.fenster = seite;
      f.maske = seite;
    }
    break;
  }
  return f;
}

// The tabs of a sheet, the active one marked.
void SchreibeReiter(std::ostream& out, const CNPropertySheet& blatt) {
  out << "<div class=\"reiter\" role=\"tablist\">";
  for (int i = 0; i < blatt.GetPageCount(); ++i) {
    const bool gewaehlt = i == blatt.GetActiveIndex();
    out << "<button name=\"reiter\" value=\"" << i << "\" role=\"tab\" aria-selected=\"" << (gewaehlt ? "true" : "false")
        << "\">";
    Text(out, OhneKuerzel(blatt.GetPage(i)->GetCaption()));
    out << "</button>";
  }
  out << "</div>\n";
}

// A command of a window's bar; popup: the popup it opens from (empty: on
// the bar itself).
struct Leistenknopf {
  UINT id = 0;
  PtString text;
  bool aktiv = true;
  bool gruppe = false;
  PtString popup;
};

// The commands of a window's own command bar and menu, each once, with the
// state the view gives them.
std::vector<Leistenknopf> Leistenknoepfe(CView& ansicht) {
  std::vector<Leistenknopf> out;
  auto neu = [&](UINT id) {
    return id != 0 && std::none_of(out.begin(), out.end(), [id](const Leistenknopf& b) { return b.id == id; });
  };
  auto aktiv = [&](UINT id, bool an) {
    CCmdUI ui(id);
    return an && ansicht.AktualisiereBefehl(ui) && ui.m_enabled.value_or(true);
  };
  auto* leisten = dynamic_cast<CNToolbarView*>(&ansicht);
  if (!leisten) {
    // A form window's own bar: the module's commands on it are those of the
    // main bar; what the window adds are its popups, each offered as its
    // commands.
    auto* rahmen = dynamic_cast<CTMDIChildWnd*>(ansicht.GetParent());
    if (CXTPCommandBars* bars = rahmen ? rahmen->GetCommandBars() : nullptr)
      for (const CXTPToolBar& bar : bars->ToolBars())
        for (const CXTPControl& c : bar.Controls())
          if (c.popup)
            for (const CXTPControl& k : c.popup->Controls())
              if (neu(k.id)) out.push_back({k.id, k.caption.IsEmpty() ? k.tooltip : k.caption, aktiv(k.id, k.enabled), false, c.caption});
    return out;
  }
  for (const CXTPToolBar& bar : leisten->GetFrameCommandBars().ToolBars())
    for (const CXTPControl& c : bar.Controls())
      if (!c.fenster && neu(c.id))
        out.push_back({c.id, c.caption.IsEmpty() ? c.tooltip : c.caption, aktiv(c.id, c.enabled), c.gruppe, PtString()});
  if (const TMenuItem* menu = leisten->GetFrameMenu())
    for (const auto& item : menu->m_children)
      if (neu(item->m_nID))
        out.push_back({item->m_nID, item->m_sKurz, aktiv(item->m_nID, true), item->m_bGruppe, PtString()});
  return out;
}

// The label a person reads at an item of the mask: a box's own caption, a
// table cell's column head with its row, else the static beside or above
// it; empty when it has none.
std::string Bezeichnung(const CNFormBase& maske, const CNItemBase& item) {
  if (item.m_art == ItemArt::Check || item.m_art == ItemArt::Radio) return OhneKuerzelUtf8(AnzeigeText(item));
  CNTabelle t;
  if (const CNItemBase* tabelle = item.m_nTabelle != 0 ? maske.FindItem(item.m_nTabelle) : nullptr;
      tabelle && tabelle->GetTabelle(t))
    for (size_t r = 1; r < t.felder.size(); ++r)
      for (size_t s = 0; s < t.felder[r].size(); ++s)
        if (t.felder[r][s] == &item) {
          const std::string kopf = !t.zeilen.empty() && s < t.zeilen[0].size() ? OhneKuerzelUtf8(t.zeilen[0][s]) : std::string();
          return (kopf.empty() ? std::string("Tabelle") : kopf) + ", Zeile " + std::to_string(r);
        }
  const CNItemBase* s = Beschriftung(maske, item);
  return s ? OhneKuerzelUtf8(AnzeigeText(*s)) : std::string();
}

// The next character of the UTF-8 text at i, which moves past it: its code
// point, or -1 where the bytes are no UTF-8 (an overlong form, a surrogate
// or a sequence cut short too; i then moves past one byte).
long NaechstesZeichen(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  size_t n = 1;
  long z = c, kleinster = 0;
  if (c >= 0x80) {
    if ((c & 0xE0) == 0xC0) {
      n = 2, z = c & 0x1F, kleinster = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      n = 3, z = c & 0x0F, kleinster = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      n = 4, z = c & 0x07, kleinster = 0x10000;
    } else {
      ++i;
      return -1;
    }
  }
  if (i + n > s.size()) {
    ++i;
    return -1;
  }
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    z = (z << 6) | (byte(i + k) & 0x3F);
  }
  if (z < kleinster || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += n;
  return z;
}

// A character as a note names it: "„🚀“ (U+1F680)"; one that would show as
// nothing or turn the line's writing direction (joining marks, spaces and
// marks of direction, C1 controls) by its code point alone.
std::string Zeichenname(std::string_view zeichen, long z) {
  char nummer[16];
  std::snprintf(nummer, sizeof nummer, "U+%04lX", z);
  const bool unsichtbar = (z >= 0x80 && z <= 0x9F) || (z >= 0x300 && z <= 0x36F) || (z >= 0x2000 && z <= 0x206F) ||
                          (z >= 0xFE00 && z <= 0xFE0F) || z == 0xFEFF || (z >= 0xFFF0 && z <= 0xFFFF) || z >= 0xE0000;
  if (unsichtbar) return nummer;
  return "„" + std::string(zeichen) + "“ (" + nummer + ")";
}

}  // namespace

Getippt NimmGetippt(std::string_view utf8, bool mehrzeilig, bool geheim) {
  Getippt out;
  // The text without its control characters, still in UTF-8: each of them
  // is one byte there.
  std::string text;
  text.reserve(utf8.size());
  size_t entfernt = 0, stelle = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t von = i;
    const long z = NaechstesZeichen(utf8, i);
    ++stelle;
    if (z < 0) {
      char wo[64];
      std::snprintf(wo, sizeof wo, " (Byte 0x%02X an Stelle %zu)", static_cast<unsigned char>(utf8[von]), stelle);
      out.notiz = "Die Eingabe ist kein gültiger UTF-8-Text" + std::string(geheim ? "" : wo) + " und wurde nicht übernommen.";
      return out;
    }
    if (mehrzeilig && z == '\r') {
      // A line end as the browser sends it ("\r\n"), or a lone "\r": "\n".
      if (i >= utf8.size() || utf8[i] != '\n') text += '\n';
    } else if (mehrzeilig && (z == '\n' || z == '\t')) {
      text += static_cast<char>(z);
    } else if (z < 0x20 || z == 0x7F) {
      ++entfernt;
    } else {
      text.append(utf8, von, i - von);
    }
  }
  std::string bytes;
  vakit::Verwirf(objdb::Utf8ToCp1252(text, bytes, objdb::kOhneCp1252),
                 "the text was checked as UTF-8 above; a character without a form is looked for below");
  if (bytes.find(objdb::kOhneCp1252) != std::string::npos) {
    if (geheim) {
      out.notiz = "Die Eingabe enthält ein Zeichen, das es im Zeichensatz der Formulare (Windows-1252) nicht gibt (es "
                  "wird nicht gezeigt, da die Eingabe geheim ist); sie wurde nicht übernommen.";
      return out;
    }
    // Each character of the text is one byte of the conversion: those
    // without a form stand where the replacement does.
    std::vector<std::string> namen;
    size_t weitere = 0;
    size_t b = 0;
    for (size_t i = 0; i < text.size() && b < bytes.size(); ++b) {
      const size_t von = i;
      const long z = NaechstesZeichen(text, i);
      if (bytes[b] != objdb::kOhneCp1252) continue;
      std::string name = Zeichenname(std::string_view(text).substr(von, i - von), z);
      if (std::find(namen.begin(), namen.end(), name) != namen.end()) continue;
      if (namen.size() < 3)
        namen.push_back(std::move(name));
      else
        ++weitere;
    }
    std::string liste;
    for (size_t k = 0; k < namen.size(); ++k)
      liste += (k == 0 ? "" : k + 1 == namen.size() && weitere == 0 ? " und " : ", ") + namen[k];
    if (weitere > 0) liste += " und " + std::to_string(weitere) + " weitere";
    out.notiz = (namen.size() + weitere == 1 ? "Das Zeichen " + liste + " gibt" : "Die Zeichen " + liste + " gibt") +
                " es im Zeichensatz der Formulare (Windows-1252) nicht; die Eingabe wurde nicht übernommen.";
    return out;
  }
  out.wert = PtString::FromCp1252(bytes);
  if (entfernt == 1) out.notiz = "Ein Steuerzeichen wurde entfernt.";
  if (entfernt > 1) out.notiz = std::to_string(entfernt) + " Steuerzeichen wurden entfernt.";
  return out;
}

std::string NeuesToken() { return Zufall(16); }

Bedienplatz::Bedienplatz(Hauptfenster& haupt, std::string token, std::string listenordner)
    : m_haupt(haupt), m_token(std::move(token)), m_listen(std::move(listenordner)) {}

Bedienplatz::~Bedienplatz() = default;

// --- the server's side -------------------------------------------------------------

void Bedienplatz::Stelle(std::function<void()> auftrag) {
  {
    std::lock_guard l(m_mutex);
    m_auftraege.push_back(std::move(auftrag));
  }
  m_cv.notify_all();
}

bool Bedienplatz::MitToken(const Anfrage& anfrage, Antwort& antwort) const {
  const std::string* token = Feld(anfrage.felder, "t");
  if (token && GleicheTexte(*token, m_token)) return true;
  antwort.status = 403;
  antwort.html = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Kein Zugang</title></head>"
                 "<body><p>Kein Zugang: die Adresse mit dem Schlüssel dieser Sitzung ist nötig.</p></body></html>\n";
  return false;
}

Antwort Bedienplatz::Liste(const Anfrage& anfrage, const std::string& datei) {
  Antwort antwort;
  if (!MitToken(anfrage, antwort)) return antwort;
  {
    // Only the browser that drives the station reads its prints.
    std::lock_guard l(m_mutex);
    if (m_sitzung.empty() || !GleicheTexte(anfrage.sitzung, m_sitzung)) {
      antwort.status = 403;
      antwort.html = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Kein Zugang</title>"
                     "</head><body><p>Kein Zugang: die Ausdrucke liest nur der Browser dieser Sitzung.</p></body></html>\n";
      return antwort;
    }
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path pfad = fs::path(m_listen) / datei;
  // A print's name only, a file of the folder itself (no link out of it).
  if (m_listen.empty() || !IstAusdruckName(datei) || !fs::is_regular_file(fs::symlink_status(pfad, ec))) {
    antwort.status = 404;
    antwort.html = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Nicht gefunden</title>"
                   "</head><body><p>Diesen Ausdruck gibt es nicht.</p></body></html>\n";
    return antwort;
  }
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    antwort.status = 500;
    antwort.html = "Der Ausdruck konnte nicht gelesen werden.\n";
  } else {
    antwort.html = text.str();
  }
  antwort.art = datei.ends_with(".pdf") ? "application/pdf" : "text/plain; charset=utf-8";
  return antwort;
}

Antwort Bedienplatz::Bearbeite(const Anfrage& anfrage) {
  Antwort antwort;
  if (!MitToken(anfrage, antwort)) return antwort;
  std::promise<std::string> seite;
  std::future<std::string> fertig = seite.get_future();
  {
    std::lock_guard l(m_mutex);
    if (m_sitzung.empty()) {
      m_sitzung = Zufall(16);
      antwort.sitzung = m_sitzung;
    } else if (!GleicheTexte(anfrage.sitzung, m_sitzung)) {
      antwort.status = 409;
      antwort.html = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Besetzt</title></head>"
                     "<body><p>Das Modul wird schon in einem anderen Browser bedient. Bitte dort weiterarbeiten."
                     "</p></body></html>\n";
      return antwort;
    }
    if (m_zu) {
      antwort.html = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Beendet</title></head>"
                     "<body><p role=\"status\">Die Arbeit mit dem Modul ist beendet. Dieses Fenster kann geschlossen "
                     "werden.</p></body></html>\n";
      m_abschied = true;
      m_cv.notify_all();
      return antwort;
    }
    // The event first; the page (or, for a POST, the mark that it was
    // handled) after it: drawn once the event is done or a modal window
    // waits for the person.
    if (anfrage.post) {
      m_auftraege.push_back([this, felder = anfrage.felder] { Behandle(felder); });
      m_auftraege.push_back([this, &seite] {
        ZeichneVor();
        seite.set_value(std::string());
      });
    } else if (m_vorgezeichnet && m_vorgezeichnetBei == m_genommen && m_auftraege.empty() && !m_abbruch) {
      // The page drawn at the end of the post before, nothing having run
      // since: the page as it would be drawn now, without a turn of the
      // module's thread (which, ended from outside, draws the closing page).
      antwort.html = std::move(*m_vorgezeichnet);
      m_vorgezeichnet.reset();
      return antwort;
    } else {
      m_auftraege.push_back([this, &seite] { seite.set_value(Seite()); });
    }
  }
  m_cv.notify_all();
  const std::string html = fertig.get();
  if (anfrage.post) {
    antwort.status = 303;
    antwort.ort = "/?t=" + m_token;
  } else {
    antwort.html = html;
  }
  return antwort;
}

void Bedienplatz::Fuehre(const std::function<void()>& auftrag) {
  std::promise<void> erledigt;
  std::future<void> fertig = erledigt.get_future();
  {
    std::lock_guard l(m_mutex);
    if (m_zu) return;
    m_auftraege.push_back([&] {
      auftrag();
      erledigt.set_value();
    });
  }
  m_cv.notify_all();
  fertig.get();
}

CNFormBase* Bedienplatz::GezeigteMaske() {
  if (!m_modale.empty()) return dynamic_cast<CNFormBase*>(m_modale.back()->dialog);
  CFrameWnd* aktiv = Aktiv();
  return FlaecheVon(aktiv ? aktiv->GetActiveView() : nullptr).maske;
}

bool Bedienplatz::WarteAufAbschied(std::chrono::milliseconds hoechstens) {
  std::unique_lock l(m_mutex);
  // Ended from outside (Ctrl-C), nobody waits for a page.
  if (m_abbruch || !m_zu) return true;
  return m_cv.wait_for(l, hoechstens, [this] { return m_abschied; });
}

void Bedienplatz::Beende() {
  {
    std::lock_guard l(m_mutex);
    m_abbruch = true;
  }
  m_cv.notify_all();
}

// --- the module's thread ---------------------------------------------------------------

void Bedienplatz::Verarbeite(const std::function<bool()>& fertig) {
  std::unique_lock l(m_mutex);
  while (!fertig() && !m_abbruch) {
    m_cv.wait(l, [this] { return !m_auftraege.empty() || m_abbruch; });
    if (m_auftraege.empty()) break;
    std::function<void()> auftrag = std::move(m_auftraege.front());
    m_auftraege.pop_front();
    ++m_genommen;
    l.unlock();
    auftrag();
    l.lock();
  }
}

void Bedienplatz::Laufe() {
  m_vorige = vakit::SetDisplay(this);
  mfc::Umgebung::Get().SetzeQuelle([this](const std::string& klasse, CDialog& dialog) {
    Modal modal;
    modal.dialog = &dialog;
    modal.klasse = klasse;
    modal.titel = dialog.GetWindowText();
    WarteAuf(modal);
    mfc::DialogAntwort a;
    // A dialog the person ended has its result; one left open when the
    // station ends is cancelled.
    a.result = dialog.IsEnded() ? dialog.GetResult() : IDCANCEL;
    return std::optional<mfc::DialogAntwort>(a);
  });
  Verarbeite([this] { return m_beendet; });
  // Ended from outside (Ctrl-C): the windows close as at the module's end;
  // nobody answers their questions any more.
  if (!m_beendet) {
    m_beendet = true;
    vakit::Verwirf(m_haupt.Beenden(), "the station ends either way: nobody answers a question any more");
  }
  std::deque<std::function<void()>> rest;
  {
    std::lock_guard l(m_mutex);
    m_zu = true;
    rest.swap(m_auftraege);
  }
  // Requests still waiting get the closing page.
  for (auto& auftrag : rest) auftrag();
  mfc::Umgebung::Get().SetzeQuelle(nullptr);
  vakit::SetDisplay(m_vorige);
}

void Bedienplatz::WarteAuf(Modal& modal) {
  {
    std::lock_guard l(m_mutex);
    if (m_abbruch) return;
  }
  m_modale.push_back(&modal);
  ++m_stand;
  Verarbeite([&modal] { return modal.beantwortet || (modal.dialog && modal.dialog->IsEnded()); });
  m_modale.erase(std::find(m_modale.begin(), m_modale.end(), &modal));
  ++m_stand;
}

void Bedienplatz::ShowMessages(const std::vector<vakit::MessageLine>& lines) {
  ShowMessagesCaption(lines, PtString("Meldungen"));
}

void Bedienplatz::ShowMessagesCaption(const std::vector<vakit::MessageLine>& lines, const PtString& caption) {
  std::string text;
  for (const auto& z : lines)
    text += (text.empty() ? "" : "\n") + std::string(z.mark == vakit::Mark::Error ? "Fehler: "
                                                     : z.mark == vakit::Mark::Warn ? "Warnung: "
                                                                                   : "") +
            z.text.Utf8();
  vakit::Verwirf(MessageBox(PtString(text), caption, vakit::MB_OK), "a box with only OK has nothing to answer");
}

int Bedienplatz::MessageBox(const PtString& text, const PtString& caption, int type) {
  Modal modal;
  modal.titel = caption.IsEmpty() ? PtString("Hinweis") : caption;
  modal.text = text;
  modal.typ = type;
  // The display is told the buttons; the default button is the window
  // platform's box's, where it is this one.
  if (const mfc::MessageBoxEintrag* box = mfc::Umgebung::Get().m_pOffeneBox;
      box && box->text == text && static_cast<int>(box->type & 0xF) == type)
    modal.vorgabe = static_cast<size_t>(mfc::Vorgabeknopf(box->type));
  modal.antwort = type == vakit::MB_YESNO ? IDNO : IDCANCEL;
  WarteAuf(modal);
  return modal.antwort;
}

void Bedienplatz::ShowProgress(const PtString& text, int percent) {
  (void)text;
  (void)percent;
}

const std::vector<Bedienplatz::Ausdruck>& Bedienplatz::Ausdrucke() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Filing a print adds a name to the folder, which changes its time; a
  // time the clock had not left when the folder was read may hide a second
  // change of the same tick, so the folder is read again then.
  if (m_listen.empty()) return m_ausdrucke;
  const fs::file_time_type stand = fs::last_write_time(m_listen, ec);
  if (ec || (stand == m_listenStand && m_listenGelesen - stand > std::chrono::milliseconds(100))) return m_ausdrucke;
  m_listenStand = stand;
  m_listenGelesen = fs::file_time_type::clock::now();
  std::vector<Ausdruck> alle;
  for (const auto& e : fs::directory_iterator(m_listen, ec)) {
    const std::string name = e.path().filename().string();
    std::error_code fehler;
    if (!IstAusdruckName(name) || !name.ends_with(".txt") || !e.is_regular_file(fehler) || e.is_symlink(fehler))
      continue;
    alle.push_back({name, std::string(), e.last_write_time(fehler)});
  }
  const size_t anzahl = std::min(alle.size(), kAusdrucke);
  std::partial_sort(alle.begin(), alle.begin() + static_cast<long>(anzahl), alle.end(),
                    [](const Ausdruck& a, const Ausdruck& b) { return a.zeit != b.zeit ? a.zeit > b.zeit : a.datei > b.datei; });
  alle.resize(anzahl);
  for (Ausdruck& a : alle) {
    // The report's title is its first line.
    std::ifstream in(fs::path(m_listen) / a.datei);
    std::getline(in, a.titel);
    if (a.titel.size() > 200) a.titel.resize(200);
  }
  m_ausdrucke = std::move(alle);
  return m_ausdrucke;
}

CFrameWnd* Bedienplatz::Aktiv() {
  const std::vector<CFrameWnd*> fenster = m_haupt.Fenster();
  // A window that opened since is the active one, as on the desktop.
  for (CFrameWnd* f : fenster)
    if (std::find(m_bekannt.begin(), m_bekannt.end(), f) == m_bekannt.end()) m_aktiv = f;
  m_bekannt = fenster;
  if (std::find(fenster.begin(), fenster.end(), m_aktiv) == fenster.end())
    m_aktiv = fenster.empty() ? nullptr : fenster.back();
  return m_aktiv;
}

void Bedienplatz::Aenderungen(CWnd* fenster, CNFormBase* maske, CView* ansicht,
                              const std::map<std::string, std::string>& felder) {
  const std::vector<std::string> namen = Geaendert(felder);
  if (namen.empty()) return;
  // The lists as the page showed them: a change before may rebuild one, and
  // an index chosen in the old list means another entry in the new one.
  std::map<UINT, std::vector<PtString>> listen;
  if (maske)
    for (const std::string& name : namen)
      if (CNItemBase* item = name[0] == 's' ? maske->FindItem(static_cast<UINT>(Zahl(name, 1))) : nullptr)
        listen.emplace(item->GetDlgCtrlID(), item->m_eintraege);
  for (const std::string& name : namen) {
    const long nummer = Zahl(name, 1);
    if (nummer <= 0) continue;
    const UINT id = static_cast<UINT>(nummer);
    if (name[0] == 'l') {
      if (ansicht) Leistenfeld(*ansicht, id, Feld(felder, name));
      continue;
    }
    if (!maske || !fenster || maske->IsNurLesen()) continue;
    // By id: an event may replace the mask's items.
    CNItemBase* item = maske->FindItem(id);
    if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled()) continue;
    // The change may replace the item: its label is read before.
    const std::string bezeichnung = Bezeichnung(*maske, *item);
    const size_t vorher = m_haupt.Statuszeile().first;
    std::string notiz;
    if (name[0] == 'f' && IstEingabe(item->m_art) && item->m_art != ItemArt::Combo) {
      const std::string* wert = Feld(felder, name);
      // A password input starts empty (the secret is never sent): left
      // empty, it keeps what the item holds.
      if (!wert || (item->m_art == ItemArt::Password && wert->empty())) continue;
      Getippt getippt = NimmGetippt(*wert, IstMehrzeiligesFeld(*item), item->m_art == ItemArt::Password);
      // Typed, then left with Tab: the change, the focus leaving, the
      // mask's message.
      // A field the page shows as reachable: the typing cannot miss it.
      if (getippt.wert && !(*getippt.wert == item->GetWindowText()))
        vakit::Unfehlbar(bedienung::Tippe(*fenster, *maske, id, *getippt.wert));
      notiz = std::move(getippt.notiz);
    } else if (name[0] == 's' && item->m_art == ItemArt::Combo) {
      if (auto it = listen.find(id); it != listen.end() && it->second != item->m_eintraege) {
        m_hinweis =
            "Eine Auswahlliste wurde durch die Änderung davor neu aufgebaut; die Wahl darin wurde nicht übernommen. "
            "Bitte dort neu wählen.";
        continue;
      }
      const long wahl = Zahl(Feld(felder, name));
      if (wahl < 0 || wahl >= static_cast<long>(item->m_eintraege.size()) || wahl == item->m_nAuswahl) continue;
      vakit::Unfehlbar(maske->SetCurSel(id, static_cast<int>(wahl)));  // an entry of the box: checked above
      fenster->SendMessage(WM_COMMAND, Befehlswort(id, CBN_SELCHANGE));
      fenster->SendMessage(bedienung::kFeldVerlassen, id);
    } else if (name[0] == 'c' && (item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio)) {
      // An unticked box is missing from the post.
      const int haken = Feld(felder, name) ? 1 : 0;
      // A radio button is unticked by its partner, never by the person.
      if (haken == item->m_nCheck || (item->m_art == ItemArt::Radio && haken == 0)) continue;
      // A box the page shows as reachable: the tick cannot miss it.
      vakit::Unfehlbar(bedienung::Hake(*fenster, *maske, id, haken != 0));
    }
    Notiere(bezeichnung, std::move(notiz), vorher);
  }
}

void Bedienplatz::Notiere(const std::string& bezeichnung, std::string notiz, size_t vorher) {
  // A line the module set while taking the change belongs to it: the
  // command of the post does not replace it.
  if (const auto [stand, zeile] = m_haupt.Statuszeile(); stand > vorher) {
    m_notizStand = std::max(m_notizStand, stand);
    if (!zeile.IsEmpty()) notiz += (notiz.empty() ? "" : " ") + zeile.Utf8();
  }
  if (notiz.empty()) return;
  m_notizen.push_back(bezeichnung.empty() ? notiz : "„" + bezeichnung + "“: " + notiz);
}

void Bedienplatz::Leistenfeld(CView& ansicht, UINT id, const std::string* wert) {
  for (const auto& [control, feld] : Leistenfelder(ansicht)) {
    if (control->id != id) continue;
    if (!wert) return;
    // Typed into the bar's field and left: the view takes it over. A
    // disabled field takes nothing (false): the page shows it disabled.
    const size_t vorher = m_haupt.Statuszeile().first;
    Getippt getippt = NimmGetippt(*wert, false);
    if (getippt.wert && !(*getippt.wert == feld->GetWindowText()))
      vakit::Verwirf(TippeInLeiste(ansicht, id, *getippt.wert),
                     "a disabled field takes nothing, and the page shows it disabled");
    Notiere(OhneKuerzelUtf8(control->caption), std::move(getippt.notiz), vorher);
    return;
  }
}

bool Bedienplatz::Leistenbefehl(CView& ansicht, const std::map<std::string, std::string>& felder,
                                const std::function<void()>& beginne) {
  const long id = Zahl(Feld(felder, "leiste"));
  if (id <= 0) return false;
  for (const Leistenknopf& b : Leistenknoepfe(ansicht))
    if (b.id == static_cast<UINT>(id) && b.aktiv) {
      beginne();
      ansicht.SendMessage(WM_COMMAND, b.id);
      return true;
    }
  m_hinweis = "Dieser Befehl ist nicht verfügbar.";
  return true;
}

void Bedienplatz::SchreibeLeiste(std::ostream& out, CView& ansicht) {
  const std::vector<Leistenknopf> knoepfe = Leistenknoepfe(ansicht);
  const auto felder = Leistenfelder(ansicht);
  if (knoepfe.empty() && felder.empty()) return;
  out << "<div class=\"leiste\" role=\"toolbar\" aria-label=\"Befehle des Fensters\">";
  PtString popup;
  for (const Leistenknopf& b : knoepfe) {
    // A popup's commands open from its caption.
    if (b.popup != popup) {
      if (!popup.IsEmpty()) out << "</details>";
      popup = b.popup;
      if (!popup.IsEmpty()) {
        out << "<details class=\"popup\"><summary>";
        Text(out, popup);
        out << "</summary>";
      }
    }
    // A group's separator between commands, never before the first one.
    if (b.gruppe && &b != &knoepfe.front() && b.popup == popup) out << " | ";
    out << "<button name=\"leiste\" value=\"" << b.id << "\"" << (b.aktiv ? "" : " disabled")
        << (IstSpeichern(b.text) ? " aria-keyshortcuts=\"Control+S\" title=\"Strg+S\"" : "") << ">";
    Text(out, b.text);
    out << "</button>";
  }
  if (!popup.IsEmpty()) out << "</details>";
  for (const auto& [control, feld] : felder) {
    out << " <label>";
    Text(out, control->caption);
    out << " <input name=\"l" << control->id << "\" value=\"";
    Text(out, feld->GetWindowText());
    out << "\" size=\"10\"" << (feld->IsWindowEnabled() ? kHtmlWechsel : " disabled")
        << "></label>";
  }
  out << "</div>\n";
}

bool Bedienplatz::Maskenbefehl(CWnd& fenster, CNFormBase& maske, const std::map<std::string, std::string>& felder) {
  if (const long id = Zahl(Feld(felder, "befehl")); id > 0) {
    CNItemBase* item = maske.FindItem(static_cast<UINT>(id));
    if (!item || item->m_art != ItemArt::Button || !item->IsWindowVisible() || !item->IsWindowEnabled()) return false;
    fenster.SendMessage(WM_COMMAND, Befehlswort(static_cast<UINT>(id), BN_CLICKED));
    return true;
  }
  long id = 0, zeile = 0;
  if (Spalte(Feld(felder, "kopf"), id, zeile)) {
    CNItemBase* item = maske.FindItem(static_cast<UINT>(id));
    CNTabelle t;
    if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled() || !item->GetTabelle(t) ||
        std::find(t.kopfspalten.begin(), t.kopfspalten.end(), zeile) == t.kopfspalten.end())
      return false;
    vakit::Verwirf(item->KlickeSpaltenkopf(static_cast<int>(zeile)), "the table's owner shows what the click did");
    return true;
  }
  // A page of a long table: the table moves its window.
  if (Spalte(Feld(felder, "blaettern"), id, zeile)) {
    CNItemBase* item = maske.FindItem(static_cast<UINT>(id));
    if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled()) return false;
    return item->Blaettere(zeile) == 0;
  }
  const bool zusatz = Zeile(Feld(felder, "zusatz"), id, zeile);
  if (zusatz || Zeile(Feld(felder, "zeile"), id, zeile)) {
    CNItemBase* item = maske.FindItem(static_cast<UINT>(id));
    CNTabelle t;
    if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled() || !item->GetTabelle(t) ||
        zeile >= static_cast<long>(t.zeilen.size()))
      return false;
    vakit::Verwirf(item->WaehleZeile(static_cast<int>(zeile), zusatz && item->IsMehrfachwahl()),
                   "the table's owner shows what the choice did");
    return true;
  }
  return false;
}

bool Bedienplatz::BehandleModal(Modal& modal, const std::map<std::string, std::string>& felder, bool aktuell,
                                bool befehl) {
  if (!modal.dialog) {
    const long wahl = Zahl(Feld(felder, "antwort"));
    for (const auto& [antwort, text] : Knoepfe(modal.typ))
      if (befehl && wahl == antwort) {
        modal.antwort = antwort;
        modal.beantwortet = true;
        return true;
      }
    return false;
  }
  auto* maske = dynamic_cast<CNFormBase*>(modal.dialog);
  // A dialog's sheet: its active page is worked beside the dialog's items.
  const Flaeche flaeche = FlaecheVon(modal.dialog);
  const bool mitSeite = flaeche.blatt && flaeche.maske && flaeche.maske != maske;
  if (aktuell && maske) {
    Aenderungen(modal.dialog, maske, nullptr, felder);
    if (mitSeite) Aenderungen(flaeche.fenster, flaeche.maske, nullptr, felder);
  }
  if (!befehl) return false;
  if (const long seite = Zahl(Feld(felder, "reiter")); seite >= 0 && flaeche.blatt) {
    if (seite >= flaeche.blatt->GetPageCount() || seite == flaeche.blatt->GetActiveIndex()) return false;
    if (!flaeche.blatt->SetActivePage(static_cast<int>(seite))) m_hinweis = "Diese Seite kann nicht gezeigt werden.";
    return true;
  }
  if (mitSeite && Maskenbefehl(*flaeche.fenster, *flaeche.maske, felder)) return true;
  if (maske && Maskenbefehl(*modal.dialog, *maske, felder)) return true;
  // A dialog without a mask has the one button OK the page draws: it does
  // what OK does (a print dialog prints).
  if (!maske && Zahl(Feld(felder, "befehl")) == IDOK) {
    modal.dialog->SendMessage(WM_COMMAND, Befehlswort(IDOK, BN_CLICKED));
    return true;
  }
  // The window's close box cancels, as on the desktop.
  if (Feld(felder, "schliessen")) {
    modal.dialog->SendMessage(WM_COMMAND, Befehlswort(IDCANCEL, BN_CLICKED));
    return true;
  }
  return false;
}

void Bedienplatz::Behandle(const std::map<std::string, std::string>& felder) {
  // Each action of the person waits for other workstations on its own bound.
  PtBase::NeueSperrWartezeiten();
  m_hinweis.clear();
  const long stand = Zahl(Feld(felder, "stand"));
  const bool aktuell = stand == m_stand;
  const bool befehl = stand >= m_befehlStand;
  // What a command says shows once its dialogs and notes are answered: a
  // post that answers one belongs to the command that opened it. A post
  // from a page that is no longer current takes no change: the posts
  // before it came from the same page (its typed text sent when the item
  // was left, then the click), and what their changes said stays.
  if (m_modale.empty() && aktuell) {
    m_statusStand = m_notizStand = m_haupt.Statuszeile().first;
    m_linkStand = m_haupt.Hostlinks().first;
    m_notizen.clear();
  }
  const std::string* ziel = Feld(felder, "ziel");
  if (!aktuell && !befehl) m_hinweis = "Diese Seite war nicht mehr aktuell; der Klick wurde nicht ausgeführt.";
  // The command runs once: a second click of a page drawn before it finds
  // the command state moved on.
  bool lief = false;
  auto beginne = [this, &lief] {
    lief = true;
    m_befehlStand = ++m_stand;
  };
  if (!m_modale.empty()) {
    Modal& modal = *m_modale.back();
    if (!ziel || *ziel != "modal") {
      m_hinweis = "Zuerst den Dialog „" + modal.titel.Utf8() + "“ beantworten.";
      return;
    }
    if (BehandleModal(modal, felder, aktuell, befehl)) beginne();
    ++m_stand;
    if (lief) m_befehlStand = m_stand;
    return;
  }
  if (!ziel || *ziel != "haupt") return;
  CFrameWnd* aktiv = Aktiv();
  CView* ansicht = aktiv ? aktiv->GetActiveView() : nullptr;
  const Flaeche flaeche = FlaecheVon(ansicht);
  if (aktuell) Aenderungen(flaeche.fenster, flaeche.maske, ansicht, felder);
  ++m_stand;
  if (!befehl) return;
  if (ansicht && Leistenbefehl(*ansicht, felder, beginne)) {
  } else if (const long seite = Zahl(Feld(felder, "reiter")); seite >= 0) {
    if (flaeche.blatt && seite < flaeche.blatt->GetPageCount() && seite != flaeche.blatt->GetActiveIndex()) {
      beginne();
      if (!flaeche.blatt->SetActivePage(static_cast<int>(seite))) m_hinweis = "Diese Seite kann nicht gezeigt werden.";
    }
  } else if (const long nr = Zahl(Feld(felder, "mandant")); nr > 0) {
    for (const Arbeitsschritt& m : m_haupt.Mandanten())
      if (m.id == nr && nr != m_haupt.AktuellerMandant()) {
        beginne();
        if (m_haupt.WechsleMandant(static_cast<int>(nr)))
          m_aktiv = nullptr;
        else
          m_hinweis = "Der Mandant wurde nicht gewechselt: ein Fenster ist noch offen.";
        break;
      }
  } else if (const long id = Zahl(Feld(felder, "menue")); id > 0) {
    if (m_haupt.BefehlMoeglich(static_cast<UINT>(id), aktiv)) {
      beginne();
      m_haupt.Befehl(static_cast<UINT>(id), aktiv);
    }
  } else if (const long schritt = Zahl(Feld(felder, "schritt")); schritt > 0) {
    for (const Arbeitsschritt& s : m_haupt.Arbeitsschritte())
      if (s.id == schritt) {
        beginne();
        m_haupt.Starte(s.id);
        break;
      }
  } else if (const long link = Zahl(Feld(felder, "link")); link > 0) {
    for (const Arbeitsschritt& v : m_haupt.Verknuepfungen())
      if (v.id == link) {
        beginne();
        m_haupt.Oeffne(v.id);
        break;
      }
  } else if (const long nr = Zahl(Feld(felder, "fenster")); nr >= 0) {
    const std::vector<CFrameWnd*> fenster = m_haupt.Fenster();
    if (nr < static_cast<long>(fenster.size())) {
      beginne();
      m_aktiv = fenster[static_cast<size_t>(nr)];
    }
  } else if (Feld(felder, "schliessen")) {
    if (aktiv) {
      beginne();
      aktiv->SendMessage(WM_CLOSE);
    }
  } else if (Feld(felder, "beenden")) {
    beginne();
    m_beendet = m_haupt.BeendeMitFrage();
  } else if (flaeche.maske) {
    if (Feld(felder, "befehl") || Feld(felder, "zeile") || Feld(felder, "zusatz") || Feld(felder, "kopf") ||
        Feld(felder, "blaettern")) {
      beginne();
      if (!Maskenbefehl(*flaeche.fenster, *flaeche.maske, felder)) m_hinweis = "Dieses Feld kann nicht bedient werden.";
    }
  }
  if (lief && !m_beendet) m_haupt.NachBefehl();
  ++m_stand;
  if (lief) m_befehlStand = m_stand;
}

// --- the page ---------------------------------------------------------------------------

void Bedienplatz::SchreibeHaupt(std::ostream& out, bool gesperrt) {
  CFrameWnd* aktiv = Aktiv();
  out << "<form method=\"post\" action=\"/\"" << (gesperrt ? " inert" : "") << ">\n"
      << "<button type=\"submit\" disabled hidden></button>\n"  // Enter in an input presses nothing
      << "<input type=\"hidden\" name=\"t\" value=\"" << m_token << "\">\n"
      << "<input type=\"hidden\" name=\"stand\" value=\"" << m_stand << "\">\n"
      << "<input type=\"hidden\" name=\"ziel\" value=\"haupt\">\n<input type=\"hidden\" name=\"aenderung\" value=\"\">\n"
      << "<header><h1>";
  Text(out, m_haupt.Titel());
  out << "</h1><button name=\"beenden\" value=\"1\">Beenden</button></header>\n";
  if (const std::vector<Arbeitsschritt> mandanten = m_haupt.Mandanten(); mandanten.size() > 1) {
    const int jetzt = m_haupt.AktuellerMandant();
    out << "<div class=\"mandanten\">Mandant:";
    for (const Arbeitsschritt& m : mandanten) {
      out << " <button name=\"mandant\" value=\"" << m.id << "\"" << (m.id == jetzt ? " aria-current=\"true\" disabled" : "")
          << ">";
      Text(out, m.name);
      out << "</button>";
    }
    out << "</div>\n";
  }
  out << "<nav aria-label=\"Befehle\">";
  const std::vector<Befehlsknopf> befehle = m_haupt.Befehle(aktiv);
  for (const Befehlsknopf& b : befehle) {
    if (b.gruppe && &b != &befehle.front()) out << " | ";
    out << "<button name=\"menue\" value=\"" << b.id << "\"" << (b.aktiv ? "" : " disabled")
        << (IstSpeichern(b.text) ? " aria-keyshortcuts=\"Control+S\" title=\"Strg+S\"" : "") << ">";
    Text(out, b.text);
    out << "</button>";
  }
  out << "</nav>\n<div class=\"schritte\">Arbeitsschritte und Formulare:";
  SchreibeSchritte(out, "schritt", m_haupt.Arbeitsschritte());
  SchreibeSchritte(out, "link", m_haupt.Verknuepfungen());
  out << "</div>\n";
  if (const std::vector<Ausdruck>& ausdrucke = Ausdrucke(); !ausdrucke.empty()) {
    out << "<div class=\"ausdrucke\">Neueste Ausdrucke:";
    // Each print as its text and as its PDF, filed beside it.
    for (const Ausdruck& a : ausdrucke) {
      const std::string pdf = a.datei.substr(0, a.datei.size() - 4) + ".pdf";
      out << " <span class=\"ausdruck\">";
      HtmlEscape(out, a.titel.empty() ? a.datei : a.titel);
      out << " (Liste " << a.datei.substr(0, a.datei.size() - 4) << "): <a href=\"/liste/" << a.datei << "?t=" << m_token
          << "\" target=\"_blank\" rel=\"noopener\">Text</a> <a href=\"/liste/" << pdf << "?t=" << m_token
          << "\" target=\"_blank\" rel=\"noopener\">PDF</a></span>";
    }
    out << "</div>\n";
  }
  out << "<div class=\"fensterliste\">Offene Fenster:";
  const std::vector<CFrameWnd*> fenster = m_haupt.Fenster();
  if (fenster.empty()) out << " keine";
  for (size_t i = 0; i < fenster.size(); ++i) {
    out << " <button name=\"fenster\" value=\"" << i << "\"" << (fenster[i] == aktiv ? " aria-current=\"true\"" : "")
        << ">" << (fenster[i] == aktiv ? "&#9654; " : "");
    Text(out, fenster[i]->GetWindowText());
    out << "</button>";
  }
  out << "</div>\n";
  if (!m_hinweis.empty() && !gesperrt) {
    out << "<p class=\"hinweis\" role=\"status\">";
    HtmlEscape(out, m_hinweis);
    out << "</p>\n";
  }
  if (!gesperrt) SchreibeStatus(out);
  if (const auto [stand, link] = m_haupt.Hostlinks(); stand > m_linkStand && !gesperrt) {
    out << "<p class=\"hostlink\" role=\"status\">An den Host übergeben: <code>";
    Text(out, link);
    out << "</code></p>\n";
  }
  out << "<main>\n";
  if (aktiv) {
    out << "<h2 id=\"fenstertitel\">";
    Text(out, aktiv->GetWindowText());
    out << " <button name=\"schliessen\" value=\"1\">Fenster schließen</button></h2>\n";
    CView* ansicht = aktiv->GetActiveView();
    if (ansicht) SchreibeLeiste(out, *ansicht);
    const Flaeche flaeche = FlaecheVon(ansicht);
    if (flaeche.blatt) SchreibeReiter(out, *flaeche.blatt);
    if (flaeche.maske)
      SchreibeMaskeninhalt(*flaeche.maske, out, true);
    else
      out << "<p>Dieses Fenster zeigt keine Maske.</p>\n";
  }
  out << "</main>\n</form>\n";
}

void Bedienplatz::SchreibeStatus(std::ostream& out) {
  const auto [stand, zeile] = m_haupt.Statuszeile();
  const bool befehl = stand > std::max(m_statusStand, m_notizStand) && !zeile.IsEmpty();
  if (m_notizen.empty() && !befehl) return;
  // One line each: the changes' in the order they were made, the
  // command's last.
  out << "<p class=\"statuszeile\" role=\"status\">";
  for (const std::string& notiz : m_notizen) {
    HtmlEscape(out, notiz);
    if (befehl || &notiz != &m_notizen.back()) out << "<br>";
  }
  if (befehl) Text(out, zeile);
  out << "</p>\n";
}

void Bedienplatz::SchreibeModal(std::ostream& out, const Modal& modal) {
  out << "<div class=\"schleier\"></div>\n<form class=\"modal\" id=\"modal\" role=\"dialog\" aria-modal=\"true\" "
         "method=\"post\" action=\"/\">\n<button type=\"submit\" disabled hidden></button>\n"
      << "<input type=\"hidden\" name=\"t\" value=\"" << m_token << "\">\n"
      << "<input type=\"hidden\" name=\"stand\" value=\"" << m_stand << "\">\n"
      << "<input type=\"hidden\" name=\"ziel\" value=\"modal\">\n<input type=\"hidden\" name=\"aenderung\" value=\"\">\n"
      << "<h2>";
  Text(out, modal.titel.IsEmpty() ? PtString(modal.klasse) : modal.titel);
  out << "</h2>\n";
  if (!m_hinweis.empty()) {
    out << "<p class=\"hinweis\" role=\"status\">";
    HtmlEscape(out, m_hinweis);
    out << "</p>\n";
  }
  // What a command of the dialog did, said in the main window's status line
  // (hidden under the dialog), stands in the dialog.
  SchreibeStatus(out);
  if (modal.dialog) {
    if (auto* maske = dynamic_cast<CNFormBase*>(modal.dialog)) {
      out << "<div class=\"dialogflaeche\">\n";
      SchreibeMaskeninhalt(*maske, out, true);
      const Flaeche flaeche = FlaecheVon(modal.dialog);
      if (flaeche.blatt && flaeche.maske && flaeche.maske != maske) {
        // The sheet's tabs and active page stand in the box of the sheet's
        // item in the dialog (inside the mask's frame); a page longer than
        // the box scrolls there.
        const CRect r = flaeche.blatt->GetWindowRect();
        out << "<div class=\"blattflaeche\" style=\"left:" << r.left + 1 << "px;top:" << r.top + 1
            << "px;width:" << std::max<int>(r.Width(), flaeche.maske->GetFormWidth() + 2) << "px;height:" << r.Height()
            << "px\">\n";
        SchreibeReiter(out, *flaeche.blatt);
        SchreibeMaskeninhalt(*flaeche.maske, out, true);
        out << "</div>\n";
      }
      out << "</div>\n";
    } else
      out << "<button name=\"befehl\" value=\"" << IDOK << "\">OK</button>\n";
    out << "<p><button name=\"schliessen\" value=\"1\">Schließen (Abbrechen)</button></p>\n";
  } else {
    out << "<p class=\"text\">";
    Text(out, modal.text);
    out << "</p>\n<p>";
    // The default button is marked, and has the focus, so that Enter
    // answers it.
    const std::vector<std::pair<int, const char*>> knoepfe = Knoepfe(modal.typ);
    const size_t vorgabe = modal.vorgabe < knoepfe.size() ? modal.vorgabe : 0;
    for (size_t i = 0; i < knoepfe.size(); ++i)
      out << "<button name=\"antwort\" value=\"" << knoepfe[i].first << "\""
          << (i == vorgabe ? " class=\"vorgabe\" autofocus" : "") << ">" << knoepfe[i].second << "</button> ";
    out << "</p>\n";
  }
  out << "</form>\n";
}

void Bedienplatz::ZeichneVor() {
  // The closing page tells the host that the browser has it: drawn only
  // when asked for.
  if (m_beendet) return;
  std::string html = Seite();
  std::lock_guard l(m_mutex);
  m_vorgezeichnet = std::move(html);
  m_vorgezeichnetBei = m_genommen;
}

std::string Bedienplatz::Seite() {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  Text(out, m_haupt.Titel());
  out << "</title>\n<style>\n" << HtmlMaskenStil() << kStil << "</style>\n</head>\n<body" << kTasten << ">\n";
  if (m_beendet) {
    {
      std::lock_guard l(m_mutex);
      m_abschied = true;
    }
    m_cv.notify_all();
    out << "<main><h1>Beendet</h1><p role=\"status\">Die Arbeit mit dem Modul ist beendet. Dieses Fenster kann "
           "geschlossen werden.</p></main>\n</body>\n</html>\n";
    return out.str();
  }
  SchreibeHaupt(out, !m_modale.empty());
  if (!m_modale.empty()) SchreibeModal(out, *m_modale.back());
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace host
