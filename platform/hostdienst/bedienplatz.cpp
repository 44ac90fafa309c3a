#include "hostdienst/bedienplatz.h"

#include <algorithm>
#include <future>
#include <random>
#include <sstream>

#include "ansichtkit/ansichtkit.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "rahmen32/rahmen32.h"

namespace host {
namespace {

// The message the framework's masks send their window when the focus left
// an item (its id in the first parameter).
constexpr UINT kFeldVerlassen = 7286;

WPARAM Befehlswort(UINT id, UINT code) { return static_cast<WPARAM>((code << 16) | (id & 0xFFFF)); }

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

// "<id>:<row>" of a table row; false for anything else.
bool Zeile(const std::string* text, long& id, long& zeile) {
  if (!text) return false;
  const size_t p = text->find(':');
  if (p == std::string::npos) return false;
  const std::string a = text->substr(0, p), b = text->substr(p + 1);
  id = Zahl(&a);
  zeile = Zahl(&b);
  return id > 0 && zeile > 0;
}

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
    "nav,.fensterliste,.schritte{padding:4px 10px;background:#e8e8e8;color:#000000;border-bottom:1px solid #a0a0a0}\n"
    "nav button,.schritte button,.fensterliste button,.mandanten button,.leiste button{margin:2px}\n"
    ".mandanten,.leiste{padding:4px 10px;background:#f4f4f4;color:#000000;border-bottom:1px solid #c0c0c0}\n"
    ".reiter button{margin:0 2px 0 0}\n.reiter button[aria-selected=\"true\"]{font-weight:bold;border-bottom:3px solid #1f3a5f}\n"
    "main{padding:10px}\n"
    ".hinweis{background:#fff4c0;color:#000000;padding:4px 10px}\n"
    ".maske>input,.maske>select,.maske>label,.maske>button{font:12px sans-serif}\n"
    ".maske>label{display:flex;align-items:center;gap:2px}\n"
    ".zeile{font:inherit;padding:0 2px;text-align:left}\n"
    ".schleier{position:fixed;inset:0;background:rgba(0,0,0,0.35)}\n"
    ".modal{position:fixed;top:40px;left:50%;transform:translateX(-50%);background:#ffffff;color:#000000;"
    "border:2px solid #1f3a5f;padding:10px;max-height:85vh;overflow:auto}\n"
    ".modal h2{margin-top:0;font-size:15px}\n"
    ".text{white-space:pre-wrap}\n";

// Where the person works in a view: the active page of a property sheet
// stands in for the view that holds the sheet.
struct Flaeche {
  CWnd* fenster = nullptr;
  CNFormBase* maske = nullptr;
  CNPropertySheet* blatt = nullptr;
};

Flaeche FlaecheVon(CView* ansicht) {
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

// The commands of a window's own command bar and menu, each once, with the
// state the view gives them.
std::vector<Befehlsknopf> Leistenknoepfe(CView& ansicht) {
  std::vector<Befehlsknopf> out;
  auto* leisten = dynamic_cast<CNToolbarView*>(&ansicht);
  if (!leisten) return out;
  auto neu = [&](UINT id) {
    return id != 0 && std::none_of(out.begin(), out.end(), [id](const Befehlsknopf& b) { return b.id == id; });
  };
  auto aktiv = [&](UINT id, bool an) {
    CCmdUI ui(id);
    return an && ansicht.AktualisiereBefehl(ui) && ui.m_enabled.value_or(true);
  };
  for (const CXTPToolBar& bar : leisten->GetFrameCommandBars().ToolBars())
    for (const CXTPControl& c : bar.Controls())
      if (!c.fenster && neu(c.id)) out.push_back({c.id, c.caption.IsEmpty() ? c.tooltip : c.caption, aktiv(c.id, c.enabled), c.gruppe});
  if (const TMenuItem* menu = leisten->GetFrameMenu())
    for (const auto& item : menu->m_children)
      if (neu(item->m_nID)) out.push_back({item->m_nID, item->m_sKurz, aktiv(item->m_nID, true), item->m_bGruppe});
  return out;
}

// The fields of a window's command bar (its month edit).
std::vector<std::pair<const CXTPControl*, CNItemBase*>> Leistenfelder(CView& ansicht) {
  std::vector<std::pair<const CXTPControl*, CNItemBase*>> out;
  if (auto* leisten = dynamic_cast<CNToolbarView*>(&ansicht))
    for (const CXTPToolBar& bar : leisten->GetFrameCommandBars().ToolBars())
      for (const CXTPControl& c : bar.Controls())
        if (auto* feld = dynamic_cast<CNItemBase*>(c.fenster); feld && IstEingabe(feld->m_art)) out.emplace_back(&c, feld);
  return out;
}

}  // namespace

std::string NeuesToken() { return Zufall(16); }

Bedienplatz::Bedienplatz(Hauptfenster& haupt, std::string token) : m_haupt(haupt), m_token(std::move(token)) {}

Bedienplatz::~Bedienplatz() = default;

// --- the server's side -------------------------------------------------------------

void Bedienplatz::Stelle(std::function<void()> auftrag) {
  {
    std::lock_guard l(m_mutex);
    m_auftraege.push_back(std::move(auftrag));
  }
  m_cv.notify_all();
}

Antwort Bedienplatz::Bearbeite(const Anfrage& anfrage) {
  Antwort antwort;
  const std::string* token = Feld(anfrage.felder, "t");
  if (!token || !GleicheTexte(*token, m_token)) {
    antwort.status = 403;
    antwort.html = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Kein Zugang</title></head>"
                   "<body><p>Kein Zugang: die Adresse mit dem Schlüssel dieser Sitzung ist nötig.</p></body></html>\n";
    return antwort;
  }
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
                     "<body><p>Die Arbeit mit dem Modul ist beendet.</p></body></html>\n";
      return antwort;
    }
    // The event first; the page (or, for a POST, the mark that it was
    // handled) after it: drawn once the event is done or a modal window
    // waits for the person.
    if (anfrage.post) {
      m_auftraege.push_back([this, felder = anfrage.felder] { Behandle(felder); });
      m_auftraege.push_back([&seite] { seite.set_value(std::string()); });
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
    (void)m_haupt.Beenden();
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
  (void)MessageBox(PtString(text), caption, vakit::MB_OK);
}

int Bedienplatz::MessageBox(const PtString& text, const PtString& caption, int type) {
  Modal modal;
  modal.titel = caption.IsEmpty() ? PtString("Hinweis") : caption;
  modal.text = text;
  modal.typ = type;
  modal.antwort = type == vakit::MB_YESNO ? IDNO : IDCANCEL;
  WarteAuf(modal);
  return modal.antwort;
}

void Bedienplatz::ShowProgress(const PtString& text, int percent) {
  (void)text;
  (void)percent;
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

void Bedienplatz::Aenderungen(CWnd& fenster, CNFormBase& maske, const std::map<std::string, std::string>& felder) {
  if (maske.IsNurLesen()) return;
  // By id: an event may replace the mask's items.
  std::vector<UINT> ids;
  for (const auto& item : maske.Items()) ids.push_back(item->GetDlgCtrlID());
  for (UINT id : ids) {
    CNItemBase* item = maske.FindItem(id);
    if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled()) continue;
    const std::string n = std::to_string(id);
    if (IstEingabe(item->m_art) && item->m_art != ItemArt::Combo) {
      const std::string* wert = Feld(felder, "f" + n);
      if (!wert || PtString(*wert) == item->GetWindowText()) continue;
      // Typed, then left: the change, the focus leaving, the mask's message.
      item->SetItemText(PtString(*wert));
      fenster.SendMessage(WM_COMMAND, Befehlswort(id, EN_CHANGE));
      if (auto* edit = dynamic_cast<CNEdit*>(item)) edit->OnKillFocus(nullptr);
      fenster.SendMessage(WM_COMMAND, Befehlswort(id, EN_KILLFOCUS));
      fenster.SendMessage(kFeldVerlassen, id);
    } else if (item->m_art == ItemArt::Combo) {
      const long wahl = Zahl(Feld(felder, "s" + n));
      if (wahl < 0 || wahl >= static_cast<long>(item->m_eintraege.size()) || wahl == item->m_nAuswahl) continue;
      (void)maske.SetCurSel(id, static_cast<int>(wahl));
      fenster.SendMessage(WM_COMMAND, Befehlswort(id, CBN_SELCHANGE));
      fenster.SendMessage(kFeldVerlassen, id);
    } else if (item->m_art == ItemArt::Check || item->m_art == ItemArt::Radio) {
      const int haken = Feld(felder, "c" + n) ? 1 : 0;
      // A radio button is unticked by its partner, never by the person.
      if (haken == item->m_nCheck || (item->m_art == ItemArt::Radio && haken == 0)) continue;
      (void)maske.SetCheck(id, haken);
      fenster.SendMessage(WM_COMMAND, Befehlswort(id, BN_CLICKED));
    }
  }
}

void Bedienplatz::Leistenfelder(CView& ansicht, const std::map<std::string, std::string>& felder) {
  for (const auto& [control, feld] : host::Leistenfelder(ansicht)) {
    const std::string* wert = Feld(felder, "l" + std::to_string(control->id));
    if (!wert || !feld->IsWindowEnabled() || PtString(*wert) == feld->GetWindowText()) continue;
    // Typed into the bar's field and left: the view takes it over.
    feld->SetItemText(PtString(*wert));
    ansicht.SendMessage(kFeldVerlassen, control->id);
  }
}

bool Bedienplatz::Leistenbefehl(CView& ansicht, const std::map<std::string, std::string>& felder,
                                const std::function<void()>& beginne) {
  const long id = Zahl(Feld(felder, "leiste"));
  if (id <= 0) return false;
  for (const Befehlsknopf& b : Leistenknoepfe(ansicht))
    if (b.id == static_cast<UINT>(id) && b.aktiv) {
      beginne();
      ansicht.SendMessage(WM_COMMAND, b.id);
      return true;
    }
  m_hinweis = "Dieser Befehl ist nicht verfügbar.";
  return true;
}

void Bedienplatz::SchreibeLeiste(std::ostream& out, CView& ansicht) {
  const std::vector<Befehlsknopf> knoepfe = Leistenknoepfe(ansicht);
  const auto felder = host::Leistenfelder(ansicht);
  if (knoepfe.empty() && felder.empty()) return;
  out << "<div class=\"leiste\" role=\"toolbar\" aria-label=\"Befehle des Fensters\">";
  for (const Befehlsknopf& b : knoepfe) {
    if (b.gruppe) out << " | ";
    out << "<button name=\"leiste\" value=\"" << b.id << "\"" << (b.aktiv ? "" : " disabled") << ">";
    Text(out, b.text);
    out << "</button>";
  }
  for (const auto& [control, feld] : felder) {
    out << " <label>";
    Text(out, control->caption);
    out << " <input name=\"l" << control->id << "\" value=\"";
    Text(out, feld->GetWindowText());
    out << "\" size=\"10\"" << (feld->IsWindowEnabled() ? " onchange=\"this.form.requestSubmit()\"" : " disabled")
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
  const bool zusatz = Zeile(Feld(felder, "zusatz"), id, zeile);
  if (zusatz || Zeile(Feld(felder, "zeile"), id, zeile)) {
    CNItemBase* item = maske.FindItem(static_cast<UINT>(id));
    CNTabelle t;
    if (!item || !item->IsWindowVisible() || !item->IsWindowEnabled() || !item->GetTabelle(t) ||
        zeile >= static_cast<long>(t.zeilen.size()))
      return false;
    (void)item->WaehleZeile(static_cast<int>(zeile), zusatz && item->IsMehrfachwahl());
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
  if (aktuell && maske) Aenderungen(*modal.dialog, *maske, felder);
  if (!befehl) return false;
  if (maske && Maskenbefehl(*modal.dialog, *maske, felder)) return true;
  // The window's close box cancels, as on the desktop.
  if (Feld(felder, "schliessen")) {
    modal.dialog->SendMessage(WM_COMMAND, Befehlswort(IDCANCEL, BN_CLICKED));
    return true;
  }
  return false;
}

void Bedienplatz::Behandle(const std::map<std::string, std::string>& felder) {
  m_hinweis.clear();
  const long stand = Zahl(Feld(felder, "stand"));
  const bool aktuell = stand == m_stand;
  const bool befehl = stand >= m_befehlStand;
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
  if (aktuell && flaeche.maske) Aenderungen(*flaeche.fenster, *flaeche.maske, felder);
  if (aktuell && ansicht) Leistenfelder(*ansicht, felder);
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
    for (const Befehlsknopf& b : m_haupt.Befehle(aktiv))
      if (b.id == static_cast<UINT>(id) && b.aktiv) {
        beginne();
        m_haupt.Befehl(b.id, aktiv);
        break;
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
    m_beendet = m_haupt.Beenden();
  } else if (flaeche.maske) {
    if (Feld(felder, "befehl") || Feld(felder, "zeile") || Feld(felder, "zusatz")) {
      beginne();
      if (!Maskenbefehl(*flaeche.fenster, *flaeche.maske, felder)) m_hinweis = "Dieses Feld kann nicht bedient werden.";
    }
  }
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
      << "<input type=\"hidden\" name=\"ziel\" value=\"haupt\">\n<header><h1>";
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
  for (const Befehlsknopf& b : m_haupt.Befehle(aktiv)) {
    if (b.gruppe) out << " | ";
    out << "<button name=\"menue\" value=\"" << b.id << "\"" << (b.aktiv ? "" : " disabled") << ">";
    Text(out, b.text);
    out << "</button>";
  }
  out << "</nav>\n<div class=\"schritte\">Arbeitsschritte und Formulare:";
  for (const Arbeitsschritt& s : m_haupt.Arbeitsschritte()) {
    out << " <button name=\"schritt\" value=\"" << s.id << "\">";
    Text(out, s.name);
    out << "</button>";
  }
  for (const Arbeitsschritt& v : m_haupt.Verknuepfungen()) {
    out << " <button name=\"link\" value=\"" << v.id << "\">";
    Text(out, v.name);
    out << "</button>";
  }
  out << "</div>\n<div class=\"fensterliste\">Offene Fenster:";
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
  out << "<main>\n";
  if (aktiv) {
    out << "<h2 id=\"fenstertitel\">";
    Text(out, aktiv->GetWindowText());
    out << " <button name=\"schliessen\" value=\"1\">Fenster schließen</button></h2>\n";
    CView* ansicht = aktiv->GetActiveView();
    if (ansicht) SchreibeLeiste(out, *ansicht);
    const Flaeche flaeche = FlaecheVon(ansicht);
    if (flaeche.blatt) {
      out << "<div class=\"reiter\" role=\"tablist\">";
      for (int i = 0; i < flaeche.blatt->GetPageCount(); ++i) {
        const bool gewaehlt = i == flaeche.blatt->GetActiveIndex();
        out << "<button name=\"reiter\" value=\"" << i << "\" role=\"tab\" aria-selected=\"" << (gewaehlt ? "true" : "false")
            << "\">";
        Text(out, OhneKuerzel(flaeche.blatt->GetPage(i)->GetCaption()));
        out << "</button>";
      }
      out << "</div>\n";
    }
    if (flaeche.maske)
      SchreibeMaskeninhalt(*flaeche.maske, out, true);
    else
      out << "<p>Dieses Fenster zeigt keine Maske.</p>\n";
  }
  out << "</main>\n</form>\n";
}

void Bedienplatz::SchreibeModal(std::ostream& out, const Modal& modal) {
  out << "<div class=\"schleier\"></div>\n<form class=\"modal\" id=\"modal\" role=\"dialog\" aria-modal=\"true\" "
         "method=\"post\" action=\"/\">\n<button type=\"submit\" disabled hidden></button>\n"
      << "<input type=\"hidden\" name=\"t\" value=\"" << m_token << "\">\n"
      << "<input type=\"hidden\" name=\"stand\" value=\"" << m_stand << "\">\n"
      << "<input type=\"hidden\" name=\"ziel\" value=\"modal\">\n<h2>";
  Text(out, modal.titel.IsEmpty() ? PtString(modal.klasse) : modal.titel);
  out << "</h2>\n";
  if (!m_hinweis.empty()) {
    out << "<p class=\"hinweis\" role=\"status\">";
    HtmlEscape(out, m_hinweis);
    out << "</p>\n";
  }
  if (modal.dialog) {
    if (auto* maske = dynamic_cast<CNFormBase*>(modal.dialog))
      SchreibeMaskeninhalt(*maske, out, true);
    else
      out << "<button name=\"befehl\" value=\"1\">OK</button>\n";
    out << "<p><button name=\"schliessen\" value=\"1\">Schließen (Abbrechen)</button></p>\n";
  } else {
    out << "<p class=\"text\">";
    Text(out, modal.text);
    out << "</p>\n<p>";
    for (const auto& [antwort, text] : Knoepfe(modal.typ)) out << "<button name=\"antwort\" value=\"" << antwort << "\">" << text << "</button> ";
    out << "</p>\n";
  }
  out << "</form>\n";
}

std::string Bedienplatz::Seite() {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  Text(out, m_haupt.Titel());
  out << "</title>\n<style>\n" << HtmlMaskenStil() << kStil << "</style>\n</head>\n<body>\n";
  if (m_beendet) {
    out << "<p>Die Arbeit mit dem Modul ist beendet.</p>\n</body>\n</html>\n";
    return out.str();
  }
  SchreibeHaupt(out, !m_modale.empty());
  if (!m_modale.empty()) SchreibeModal(out, *m_modale.back());
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace host
