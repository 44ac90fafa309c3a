#pragma once
// The operator's station: a person works the module's windows in a browser
// on the local machine, as on the desktop. The module runs on one thread
// (the one that calls Laufe); the server's threads hand it each request in
// order and wait for the new state. A modal dialog or message box waits on
// that thread until the person answers it in the browser; it is drawn on
// top and blocks the window below.
//
// Every request carries the session token ("t"); one without it changes
// nothing and is refused (403). The first browser that comes with the token
// gets a session cookie, and only it drives the station; another is told so
// (409). Changes are POSTs; each page carries its state number ("stand"):
// the values of a page that is no longer the current one are not taken, and
// its command only when no other command ran since it was drawn, so a
// double click runs a command once.
#include <chrono>
#include <condition_variable>
#include <optional>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostdienst/bedienempfang.h"
#include "mfc/afxwin.h"
#include "vakit/display.h"

class CNFormBase;
class CNPropertySheet;

namespace host {

// A command of the main window's menu or command bar, with its state.
struct Befehlsknopf {
  UINT id = 0;
  PtString text;
  bool aktiv = true;
  bool gruppe = false;  // a separator before it
};

// A work item of the project tree; the main page shows the items of one
// group together under its name (empty: no group).
struct Arbeitsschritt {
  Arbeitsschritt() = default;
  Arbeitsschritt(int i, PtString n, PtString g = PtString()) : id(i), name(std::move(n)), gruppe(std::move(g)) {}
  int id = 0;
  PtString name;
  PtString gruppe;
};

// A text typed in the browser (UTF-8) as an item takes it. Control
// characters (C0 and DEL) are removed; an item of several lines keeps its
// tabs and line ends (each as "\n"). A character that has no Windows-1252
// form, or bytes that are no UTF-8, refuse the whole text: the item keeps
// what it held. The note says what was removed or names what was refused
// (for a secret without showing the character); empty when the text was
// taken as typed.
struct Getippt {
  std::optional<PtString> wert;  // none: refused
  std::string notiz;             // UTF-8
};
Getippt NimmGetippt(std::string_view utf8, bool mehrzeilig, bool geheim = false);

// The host's main window as the station shows it: called on the module's
// thread only.
class Hauptfenster {
 public:
  virtual ~Hauptfenster() = default;
  virtual PtString Titel() = 0;
  // The commands of the menu and command bar, their states with the active
  // window as a command would be routed.
  virtual std::vector<Befehlsknopf> Befehle(CFrameWnd* aktiv) = 0;
  // Whether one of those commands is offered and may run now, as Befehle
  // states it: a post asks it of the command pressed, not of every command.
  virtual bool BefehlMoeglich(UINT id, CFrameWnd* aktiv) {
    for (const Befehlsknopf& b : Befehle(aktiv))
      if (b.id == id) return b.aktiv;
    return false;
  }
  virtual std::vector<Arbeitsschritt> Arbeitsschritte() = 0;
  // The open windows of the module, oldest first.
  virtual std::vector<CFrameWnd*> Fenster() = 0;
  // A command of the menu or command bar, routed through the active window.
  virtual void Befehl(UINT id, CFrameWnd* aktiv) = 0;
  virtual void Starte(int arbeitsschritt) = 0;
  // The host's links the person may follow (a stored form to open, a
  // request that makes forms), and following one.
  virtual std::vector<Arbeitsschritt> Verknuepfungen() { return {}; }
  virtual void Oeffne(int verknuepfung) { (void)verknuepfung; }
  // The clients of the data folder (id: the client's number) and the one
  // worked now; switching closes the open windows as Beenden does and loads
  // the other client's project: false when a window stays open.
  virtual std::vector<Arbeitsschritt> Mandanten() { return {}; }
  virtual int AktuellerMandant() { return 0; }
  virtual bool WechsleMandant(int nummer) {
    (void)nummer;
    return false;
  }
  // The person ends the work: the open windows close as at the module's end
  // (with its save question); false when one stays open (the person
  // cancelled), and the work goes on.
  virtual bool Beenden() = 0;
  // The person presses "Beenden": windows with changes not yet stored are
  // named in one question (Ja saves them, Nein discards them, Abbrechen
  // goes on working), then the windows close as Beenden closes them; false
  // when the work goes on.
  virtual bool BeendeMitFrage() { return Beenden(); }
  // The main window's status line, where the module says in one line what
  // a command did: how many texts were set into it so far, and the text it
  // shows.
  virtual std::pair<size_t, PtString> Statuszeile() { return {0, PtString()}; }
  // The links the module handed the host (such as its ELSTER order
  // viewer's): how many so far, and the last one. A link handed over since
  // the last post is what that post made the host open, shown until the
  // next one.
  virtual std::pair<size_t, PtString> Hostlinks() { return {0, PtString()}; }
  // After a command the person started, before the page is drawn: the host
  // does its part of it (its services take what the module handed over).
  virtual void NachBefehl() {}
};

// What the server read of a request, no more: the method, the fields of the
// query or the form, and the session cookie.
struct Anfrage {
  bool post = false;
  std::map<std::string, std::string> felder;
  std::string sitzung;
};

struct Antwort {
  int status = 200;
  std::string html;  // the content: a page, or a list's text
  std::string art = "text/html; charset=utf-8";
  std::string ort;      // where a POST sends the browser on (303)
  std::string sitzung;  // the session cookie to set
};

// The name of the session cookie.
inline constexpr const char* kSitzungsCookie = "zmvsitzung";

class Bedienplatz : private vakit::Display {
 public:
  // The token must be hard to guess (see NeuesToken). The list manager's
  // folder holds the prints ("NNNN.txt"): the main page links the newest,
  // and the browser of the session may read them; empty: none.
  Bedienplatz(Hauptfenster& haupt, std::string token, std::string listenordner = std::string());
  ~Bedienplatz() override;
  Bedienplatz(const Bedienplatz&) = delete;
  Bedienplatz& operator=(const Bedienplatz&) = delete;

  const std::string& Token() const { return m_token; }
  // A request of the browser (any thread but the module's): handed to the
  // module's thread, answered once it is handled or waits for the person.
  Antwort Bearbeite(const Anfrage& anfrage);
  // A print of the list manager's folder by its file name, read-only, for
  // the session's browser (any thread): its text or its PDF ("NNNN.pdf"
  // beside "NNNN.txt"), or 404 when there is no such print.
  Antwort Liste(const Anfrage& anfrage, const std::string& datei);
  // Any thread but the module's (tests, the benchmark): runs the work on
  // the module's thread between two requests; returns when it is done (at
  // once when the station has ended).
  void Fuehre(const std::function<void()>& auftrag);
  // The module's thread: the mask the page shows now (the open dialog's,
  // else the active window's page); null when there is none.
  CNFormBase* GezeigteMaske();
  // The module's thread: handles the requests until the person ends the
  // work (or Beende is called); the module's dialogs and message boxes ask
  // the person meanwhile.
  void Laufe();
  // Any thread (Ctrl-C): open dialogs are cancelled, the windows close and
  // Laufe returns.
  void Beende();
  // After Laufe, when the person ended the work in the browser: waits until
  // the browser fetched the closing page, at most the time given; true
  // when it did (or the work was not ended in the browser).
  bool WarteAufAbschied(std::chrono::milliseconds hoechstens);

 private:
  // A modal window waiting for the person: a dialog, or a message box.
  struct Modal {
    CDialog* dialog = nullptr;
    std::string klasse;
    PtString titel, text;
    int typ = 0;  // of a message box
    size_t vorgabe = 0;  // its default button, from 0
    int antwort = 0;
    bool beantwortet = false;
  };

  // A print of the list manager: its file name, its title (its first line)
  // and when it was filed.
  struct Ausdruck {
    std::string datei, titel;
    std::filesystem::file_time_type zeit;
  };

  // Whether the request carries the token; refused (403) when not.
  bool MitToken(const Anfrage& anfrage, Antwort& antwort) const;
  // The newest prints, newest first (the folder is read again only when it
  // changed).
  const std::vector<Ausdruck>& Ausdrucke();
  // vakit::Display: the module's message boxes and notes are modal.
  void ShowMessages(const std::vector<vakit::MessageLine>& lines) override;
  void ShowMessagesCaption(const std::vector<vakit::MessageLine>& lines, const PtString& caption) override;
  int MessageBox(const PtString& text, const PtString& caption, int type) override;
  void ShowProgress(const PtString& text, int percent) override;

  // Runs the queued work on the module's thread until fertig holds (or the
  // station ends).
  void Verarbeite(const std::function<bool()>& fertig);
  void Stelle(std::function<void()> auftrag);
  // Waits on the module's thread until the person answers the modal window.
  void WarteAuf(Modal& modal);
  // One POST, on the module's thread.
  void Behandle(const std::map<std::string, std::string>& felder);
  bool BehandleModal(Modal& modal, const std::map<std::string, std::string>& felder, bool aktuell, bool befehl);
  // The values of the page the person changed (the inputs the post names
  // in "aenderung", in that order), as the window system sends them, item
  // by item; the fields of the view's command bar among them. A list that
  // an earlier change of the post rebuilt keeps its new choice.
  void Aenderungen(CWnd* fenster, CNFormBase* maske, CView* ansicht, const std::map<std::string, std::string>& felder);
  // After a change of the item labelled so: its note (what taking the typed
  // text did) and the line the module set meanwhile in the status line
  // (vorher: the status line's count before) are kept as one line of the
  // post, shown with its command's line.
  void Notiere(const std::string& bezeichnung, std::string notiz, size_t vorher);
  // The status line after a post: the lines its changes set, then what its
  // command said.
  void SchreibeStatus(std::ostream& out);
  // A button or a table row of the mask; false when it is none the person
  // can use.
  bool Maskenbefehl(CWnd& fenster, CNFormBase& maske, const std::map<std::string, std::string>& felder);
  // A field of the window's own command bar (its month edit), changed and
  // left like an item.
  void Leistenfeld(CView& ansicht, UINT id, const std::string* wert);
  // The window's own command bar's commands; false when no command of it
  // was posted.
  bool Leistenbefehl(CView& ansicht, const std::map<std::string, std::string>& felder, const std::function<void()>& beginne);
  void SchreibeLeiste(std::ostream& out, CView& ansicht);
  CFrameWnd* Aktiv();
  std::string Seite();
  // The page after a post, drawn before the browser asks for it.
  void ZeichneVor();
  void SchreibeHaupt(std::ostream& out, bool gesperrt);
  void SchreibeModal(std::ostream& out, const Modal& modal);

  Hauptfenster& m_haupt;
  const std::string m_token;
  const std::string m_listen;
  vakit::Display* m_vorige = nullptr;

  // Shared with the server's threads.
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::deque<std::function<void()>> m_auftraege;
  // The tasks the module's thread has taken so far, and the page it drew
  // at the end of a post with their count then: the browser asks for it
  // next, and while no task has run since it is that page.
  uint64_t m_genommen = 0;
  std::optional<std::string> m_vorgezeichnet;
  uint64_t m_vorgezeichnetBei = 0;
  std::string m_sitzung;
  bool m_abbruch = false;  // Beende was called
  bool m_zu = false;       // Laufe has returned
  bool m_abschied = false;  // a browser got the closing page

  // The module's thread only.
  std::vector<Modal*> m_modale;
  CFrameWnd* m_aktiv = nullptr;
  std::vector<CFrameWnd*> m_bekannt;  // the windows when last looked at
  long m_stand = 1;
  long m_befehlStand = 0;
  bool m_beendet = false;
  std::string m_hinweis;
  // The status line's count of texts before the last post to the main
  // window: a text set since is what that command did (with the dialogs it
  // opened), shown until the next one.
  size_t m_statusStand = 0;
  size_t m_linkStand = 0;  // the same for the links handed to the host
  // The lines the changes of the post said, each led by its item's label,
  // and the status line's count after the last of them: a text set after
  // it is the command's.
  std::vector<std::string> m_notizen;
  size_t m_notizStand = 0;
  std::vector<Ausdruck> m_ausdrucke;
  std::filesystem::file_time_type m_listenStand{}, m_listenGelesen{};
};

// A new random token (32 hexadecimal digits from the system's random
// source).
std::string NeuesToken();

// The longest post of a page the server takes (1 MiB).
inline constexpr size_t kPostGrenze = 1 << 20;

// The HTTP server of a station on 127.0.0.1: a port of 0 takes a free one;
// it serves the page ("/") and the prints ("/liste/NNNN.txt"). Its
// reception (hostdienst/bedienempfang.h) bounds what clients without the
// token can hold; tests set tighter bounds.
class Bedienserver {
 public:
  explicit Bedienserver(Bedienplatz& platz, Empfangsgrenzen grenzen = {});
  ~Bedienserver();
  Bedienserver(const Bedienserver&) = delete;
  Bedienserver& operator=(const Bedienserver&) = delete;
  // Binds and serves on a thread of its own: false and the reason when the
  // port cannot be had.
  [[nodiscard]] bool Starte(int port, std::string& fehler);
  int Port() const { return m_port; }
  // The address with the token, for the person.
  std::string Adresse() const;
  void Stoppe();

 private:
  struct Innen;
  Bedienplatz& m_platz;
  std::unique_ptr<Innen> m_innen;
  int m_port = 0;
};

}  // namespace host
