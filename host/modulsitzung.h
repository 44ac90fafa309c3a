#pragma once
// The host's session with the user-interface module: it loads the module
// through its protocol, opens each client's project, lists the module's
// menu, command bar and work items, opens the demo certificate through a
// link and starts the providing run, whose message dialog it shows. Every
// dialog the module opens is printed and drawn as an HTML page into
// "<data>/html", each window's pages under names of their own; the folder
// holds this run's pages only, with "index.html" listing them in order. A
// dialog's answer comes from the operator's answer file or is the default
// (of the road: continue, the current month; else cancel), which is
// printed.
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "datenuebermittlung.h"
#include "hostdienst/uimodul.h"
#include "rahmen32/rahmen32.h"

class RQManager;
class TAuftrag;
class Mandant;
class TMandant;
class TModulDll;
class CNScrollPropertyPage;

// The operator's answers by dialog class, taken in order: the button and
// the texts typed into items first.
using DialogAntworten = std::map<std::string, std::deque<mfc::DialogAntwort>>;
// Reads an answer file: one line "<dialog class> <answer> [<item>=<text>
// ...]" each (OK, Abbrechen, Ja, Nein, Fortsetzen, Drucken or a whole number
// within int; a text runs to the next " <item>=" or the line's end), "#"
// lines are comments. False and one printed line naming the file and,
// where there is one, the line when the file cannot be read, is a folder or
// no answer file (a line longer than 1000 characters, more than 1 MiB), or
// a line holds no answer, a number outside int or words after its answer
// that are no item texts.
bool LeseAntworten(const std::string& datei, DialogAntworten& antworten);

// The last row (from 1) of the mask's grid whose cells in the columns given
// hold the texts (rows of equal cells keep the order of their orders, the
// newest last); 0 when none does.
int FindeZeile(CNFormBase& seite, UINT grid, const std::vector<std::pair<size_t, PtString>>& werte);

// The stored sick-pay certificate this run made, by client number: the
// session opens only these.
using EigeneFormulare = std::map<unsigned long, uint32_t>;
// The stored forms with exclusive check boxes of each client, by client
// number: the session shows each before the providing run.
using PaarFormulare = std::map<unsigned long, std::vector<uint32_t>>;
// The demo certificate of the accident insurance of each client, by client
// number: the session refreshes it, chooses its overtime table and draws
// its pages before the providing run.
using UVFormulare = std::map<unsigned long, uint32_t>;
// The forms that fill themselves from the payroll of each client, by client
// number (the requests to a benefit provider, the release-from-work form):
// the session refreshes each and draws its pages before the providing run.
using AufgefrischteFormulare = std::map<unsigned long, std::vector<uint32_t>>;
// The tax forms of each client, by client number: the session refreshes
// each (prefilled from the client's master data), draws it, works the
// account choice of a bank notice and draws it again.
using SteuerFormulare = std::map<unsigned long, std::vector<uint32_t>>;

// What the host adds to the module's main window when a person works it:
// the demo certificate to open through its link (0: none) and the host's
// message centre's writing step (what it did, one line).
struct Bedienhilfen {
  uint32_t nDemoFormular = 0;
  std::function<std::string(TMandant*)> schreibe;
  // The host's ELSTER service takes the client's newest order: its
  // document is written under "elster/" of the data folder; what was
  // written, in words (the path relative to the data folder).
  std::function<std::string(TMandant*)> elster;
};

// The HTML pages of a run in a folder of the data folder: the folder is
// emptied of earlier runs' pages when the run draws its first page (a run
// that draws none leaves them); each page is recorded in order with what it
// shows.
class Seitenbuch {
 public:
  // The folder below the data folder ("html": the demo run's pages).
  explicit Seitenbuch(const std::string& unterordner);
  // Draws the mask as "<name>.html" (a name taken in this run gets "-2",
  // "-3", …); the file's path, empty when it could not be written (said on
  // stderr).
  std::string Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                      const std::string& beschreibung);
  // As Zeichne, with what vorspann writes (a window's own command bar)
  // between the title and the mask.
  std::string Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                      const std::string& beschreibung, const std::function<void(std::ostream&)>& vorspann);
  // A page that shows no mask (what a command made), in the masks' style:
  // inhalt writes what stands under the title.
  std::string ZeichneSeite(const PtString& titel, const std::string& name, const std::string& beschreibung,
                           const std::function<void(std::ostream&)>& inhalt);
  // The step of the run the next dialogs belong to (a form, the providing
  // run, the message centre …), named in their lines of the index.
  void SetzeSchritt(std::string schritt) { m_schritt = std::move(schritt); }
  const std::string& Schritt() const { return m_schritt; }
  // Writes "index.html", the list of the pages in order; its path, empty
  // when it could not be written.
  std::string SchreibeIndex() const;
  size_t Anzahl() const { return m_seiten.size(); }
  // A report the run filed in the list manager (its text file, the PDF
  // beside it) with its title: the index links both after the pages.
  void NimmBericht(const std::string& textPfad, const std::string& titel);
  struct Bericht {
    std::string text, pdf, titel;
  };
  const std::vector<Bericht>& Berichte() const { return m_berichte; }

 private:
  struct Seite {
    std::string datei, beschreibung;
  };
  // Writes the page "<name>.html" (see Zeichne) whole through seite.
  std::string Schreibe(const std::string& name, const std::string& beschreibung,
                       const std::function<void(std::ostream&)>& seite);
  std::vector<Bericht> m_berichte;
  std::string m_ordner;
  std::string m_schritt;
  std::vector<Seite> m_seiten;
  bool m_geleert = false;
};

// The module loaded and the host's windows made, for the whole run.
class Modulsitzung {
 public:
  // Its pages go into the folder of the data folder named (see Seitenbuch).
  explicit Modulsitzung(DialogAntworten antworten, const std::string& seitenordner = "html");
  ~Modulsitzung();
  Modulsitzung(const Modulsitzung&) = delete;
  Modulsitzung& operator=(const Modulsitzung&) = delete;

  bool IsGeladen() const { return m_modul != nullptr; }
  // The demo road in the form window: opens the client's stored form
  // (its number in the pot) editable, fills its pages from the field
  // definitions, saves it, draws its first pages (seiten) and provides it.
  // Its dialogs ask the operator's answers first; where the file says
  // nothing the road continues and gives the current month. Abgebrochen
  // when the operator cancelled one of them. A form provided before (or
  // held by another run) opens read-only: its pages are drawn, nothing else
  // is done, NurLesen.
  // With zuordnen the window's employee-and-period command runs before
  // providing: its choice dialog is drawn and answered.
  Fensterergebnis StelleBereit(RQManager& arbeitsplatz, TMandant* mandant, uint32_t nummer, int seiten = 1,
                               bool zuordnen = false);
  // A form that computes itself from the payroll (the earnings survey):
  // opened through its link, refreshed (its period dialog answered as in
  // StelleBereit), saved; its company and period choice (61021) drawn with
  // the survey master-data dialog it opens, and answered with the form's
  // own client and quarter unless the answer file says otherwise (the form
  // is refreshed again); every page drawn; the master-data summary of the
  // survey orders (61022) drawn, cancelled unless the answer file says
  // otherwise; closed. Bearbeitet when it was refreshed; NurLesen when it
  // opens read-only (another run holds it, or its order was made): its
  // pages are drawn, nothing else is done.
  // A protocol the refresh files in the list manager is named on the
  // output and taken into the run's reports (Seiten().Berichte()).
  Fensterergebnis FrischeAuf(RQManager& arbeitsplatz, TMandant* mandant, uint32_t nummer);
  // The eSTATISTIK.core protocol of the client's survey order (its id)
  // filed in the list manager through the module, named on the output and
  // taken into the run's reports; false (said) when it was not filed.
  bool LegeEStatProtokollAb(TMandant* mandant, int64_t auftragId);
  // Lists the module's menu, command bar and work items per client, shows
  // the demo certificate and the forms with exclusive check boxes (each
  // refreshed, its first pair's box ticked and then the partner, page 1
  // drawn, closed), the accident insurance's certificate (refreshed, the
  // overtime table chosen on page 2, every page drawn, closed), the forms
  // that fill themselves (refreshed, every page drawn, closed), starts the
  // providing run, shows the stock of forms and the creation of a
  // certificate from the payroll's link and the payroll's proposal list of March
  // 2021, and the tax forms (each refreshed and drawn, a bank notice's
  // account chosen and the form drawn again, saved, closed): 0, else 1 (the
  // reason is printed). A client of ohneArbeitnehmer (no staff) gets no
  // providing run, message centre, payroll link or proposal list.
  int FuehreAus(RQManager& arbeitsplatz, const EigeneFormulare& eigeneFormulare,
                const PaarFormulare& paarFormulare = {}, const UVFormulare& uvFormulare = {},
                const AufgefrischteFormulare& aufgefrischt = {}, const SteuerFormulare& steuer = {},
                const std::set<unsigned long>& ohneArbeitnehmer = {});
  // Serves the module to a person in a browser on this machine (127.0.0.1,
  // the port; 0 takes a free one) for the first client, until the person
  // ends it or the process is interrupted (Ctrl-C); prints the address with
  // its session token. 0, else 1 (the reason is printed).
  int Bediene(RQManager& arbeitsplatz, int port, const Bedienhilfen& hilfen);
  // Cancels a sent message through the module's message centre: its
  // submitted page on the month of the file, the file and the message
  // chosen, button 10481, the month question answered with the message's
  // month unless the answer file says otherwise; then draws the page of
  // provided messages the window switches to.
  void StorniereImMeldecenter(RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* meldung, TAuftrag* datei);
  // Deletes a written file order through the submitted page (command
  // 11933; the confirmation "DeleteMeldedatDlg" answered from the answer
  // file, else cancelled); what the page told is printed.
  void LoescheDateiImMeldecenter(RQManager& arbeitsplatz, TMandant* mandant, TAuftrag* datei);
  // Sends the client's earnings-survey orders of the demo quarter through
  // the module's order dialog (command 61022) as a user does, after the
  // account kept in the options dialog (command 61023; the demo password
  // typed when none is stored, the pages drawn): the open page filtered by
  // the demo year, the order chosen and sent, its check protocol fetched,
  // the closed page shown with it, its protocol and its transmission data
  // printed into the list manager; each page is drawn. False (said) when
  // the order does not end with its protocol fetched.
  bool SendeErhebungsauftrag(RQManager& arbeitsplatz, TMandant* mandant, const PtString& jahr,
                             const PtString& zeitraum);
  // Every stored form of every client (the catalogue's forms, not the
  // dialogs' stored settings) opened through its link in its window, one
  // line each: "Formular <n> „<name>“: Formularfenster: <title>", with
  // " (nur lesen)" for one provided before. A certificate still open to
  // providing (its window offers the command) is put through the
  // providing's checks in its window; the question whether to provide is
  // answered "Abbrechen" (the run's files are written by then), and the
  // line ends with " – Prüfung ohne Fehler" or " – Prüfung: <what the
  // check found>". Closed without a change.
  struct Formularpruefung {
    std::vector<std::string> vNichtGeoeffnet;  // a form that did not open or lacks a layout, one line each
    std::vector<std::string> vGeprueft;        // the certificates checked, "Mandant <n> Formular <n>"
    std::vector<std::string> vFehlerhaft;      // those of them whose check found faults
  };
  Formularpruefung OeffneJedesFormular(RQManager& arbeitsplatz);
  Seitenbuch& Seiten() { return m_seiten; }
  // The layouts of pages and dialogs that could not be shown in the run,
  // each reason once: every one is a failed step.
  std::vector<std::string> Maskenfehler() const;
  // The forms whose saving failed in the run (form, database and reason),
  // in the order met: every one is a failed step.
  std::vector<std::string> Speicherfehler() const;

 private:
  // The client's project loaded in the module for one form window (false,
  // said on the output, when it cannot be), and closed again.
  bool LadeProjekt(RQManager& arbeitsplatz, TMandant* mandant, Mandant& satz);
  void SchliesseProjekt();
  // A report filed in the list manager (its text's path): said on the
  // output, taken into the run's reports with its title.
  void NimmBericht(const std::string& text);
  struct Fenster {
    CNWinApp anwendung;
    CNMDIFrameWnd haupt;
    CNMultiDocTemplate vorlage{&haupt};
  };
  // The answer of a dialog: the operator's, else the road's default (while
  // the road runs), else cancel.
  mfc::DialogAntwort Antwort(const std::string& klasse, CDialog& dialog);
  // The module's message centre opened on its submitted page of the month;
  // null (said) when it did not open.
  // The payroll's link that asks for the certificate of the demo absence:
  // the creation's absence dialog is drawn and answered (OK unless the
  // answer file says otherwise); a certificate made is drawn page by page
  // in its window and closed; what became of it is printed.
  void ErstelleAusFehlzeit(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant);
  // The order dialog worked while it is open (see SendeErhebungsauftrag).
  void ArbeiteAuftragsdialog(CDialog& dialog);
  // The options dialog while it is open: its pages drawn, the demo
  // password typed when none is stored; true when it was (to be saved).
  bool ArbeiteOptionen(CDialog& dialog);
  // The proposal list opened from the new-form dialog (its button).
  void ZeigeVorschlaege(CDialog& neu);
  // A tax form opened through its link: refreshed and drawn; with the
  // account choice on its page, the account dialog is answered (the last
  // account of its list, unless the answer file cancels) and the form drawn
  // again, then the finance-office chooser opens (cancelled unless the
  // answer file says otherwise); saved and closed.
  void ZeigeSteuerformular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant,
                           uint32_t nummer);
  CNScrollPropertyPage* OeffneAufgegebene(RQManager& arbeitsplatz, TMandant* mandant, const PtDate& monat,
                                          CView*& ansicht);

  DialogAntworten m_antworten;
  Seitenbuch m_seiten;
  bool m_bWeg = false;       // the road's providing runs
  bool m_bAuffrischen = false;  // a refresh the run starts
  bool m_bVerknuepfung = false;  // the payroll's link asks a certificate
  bool m_bVorschlaege = false;  // the new-form dialog opens the proposal list
  bool m_bDrucken = false;      // a print the run starts: the print dialog prints
  std::string m_sDruckFormular;  // the form it prints, as the index names it
  bool m_bKontenwahl = false;   // a tax form's account choice the run starts
  bool m_bOptionen = false;     // the run keeps the eSTATISTIK.core account
  // The survey order the run sends: its client number, year and period
  // text; whether its protocol was fetched when the dialog ended.
  struct Erhebungsauftrag {
    PtString mandant, jahr, zeitraum;
    bool abgerufen = false;
  };
  std::unique_ptr<Erhebungsauftrag> m_pErhebungsauftrag;
  bool m_bPruefen = false;      // the providing's checks of every stored form
  std::string m_sPruefung;      // what the providing's question showed: empty when it could go on
  // The item texts of a survey's company and period choice the run starts.
  std::optional<std::map<UINT, PtString>> m_erhebung;
  PtDate m_stornoMonat = PtDate::Null();  // the month of a cancellation the run makes
  std::string m_sAbbruch;    // the road's dialog the operator cancelled
  host::OberflaechenModul m_uzmv;
  std::unique_ptr<Fenster> m_fenster;
  TModulDll* m_modul = nullptr;
  int m_nDialoge = 0;
};
