#pragma once
// The earnings-survey dialogs the shell opens: the order dialog and the
// master-data summary (the options: statistics/estatoption.h).
#include <memory>
#include <string>
#include <vector>

#include "basis/zmvbasisdialog.h"
#include "trq/tmonatjahr.h"

class CNPropertySheet;
class EStatBasisPage;
class EStatClosePage;
class EStatOpenPage;
class EvaluationProgress;
class Mandant;
class TAuftrag;
class TMandant;
class PtBase;

// The earnings-survey orders for eSTATISTIK.core: two pages (open and
// closed orders) on a sheet in place of the item 10191, filtered by the year
// (10011, refreshed by Tab) and the quarter (10171); sends the chosen
// orders, fetches their check protocols, prints protocol and transmission
// data and deletes orders. Every order is locked while it is sent, fetched
// or deleted, and stored in one unit with all it got.
class EStatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatDlg)
 public:
  static constexpr UINT kJahr = 10011, kQuartal = 10171, kSheet = 10191, kSenden = 10201, kAbrufen = 10014,
                        kProtokoll = 10021, kUebertragungsdaten = 16531, kLoeschen = 10321;
  // The first page: 0 the open orders, 1 the closed ones; the month's year
  // is the year filter.
  EStatDlg(CWnd* parent, const TMonatJahr& monat, int seite);
  ~EStatDlg() override;
  const TMonatJahr& GetMonat() const { return m_monat; }
  int GetSeite() const { return m_nSeite; }
  BOOL OnInitDialog() override;
  // What a command of the dialog said in the main window's status line
  // stood in the dialog, which covered the window: it goes with the dialog.
  void OnDestroy() override;
  const MessageMap* GetMessageMap() const override;
  // Tab in the year field refreshes the page shown.
  int OnItemNotification(UINT id, int code) override;
  // The Tab key is taken by the dialog (see OnItemNotification).
  BOOL PreTranslateMessage(MSG* msg);

  // The filter of the items: year and quarter, 0 for any.
  void GetFilter(int& jahr, int& quartal) const;
  void RefreshActivePage();
  CNPropertySheet* GetSheet() const;
  EStatBasisPage* GetActiveOrderPage() const;
  EStatOpenPage* GetOpenPage() const { return m_pOpen; }
  EStatClosePage* GetClosePage() const { return m_pClose; }

  void SendEStatOrder();
  void ReceiveSelected();
  void PrintProtokoll();
  void PrintUebertragungsdaten();
  void DeleteSelected();
  // Fetches the order's check protocol: 0, the exchange's code, 1 when the
  // order is null or refused. The order is locked by the caller.
  int ReceiveEStatProtocol(TAuftrag* auftrag);
  // The files of the last protocol reports' filing.
  const std::vector<std::string>& GetProtokollAblagen() const { return m_protokollAblagen; }

  // --- the exchange with eSTATISTIK.core through the client's payroll
  // project ---
  // One exchange ("VVESend" with the document as payload, "VVEReceive" with
  // the reference of the sending): -1 when it does not start (no client, no
  // exchange folder, no payroll project, no account id or password, or one
  // holding ";"), otherwise the payroll project's code. After "VVESend" the
  // reference comes back, after "VVEReceive" the protocol. The three
  // exchange files lie in a folder of their own below setup destination 5
  // (named after the order when one is given), readable by the owner only
  // and removed after the call. Payload and protocol are the documents'
  // bytes. A payload that cannot be written whole stops the exchange (-1).
  // The credentials reach the payroll project in guarded memory. "VVESend"
  // of an order leaves its answer in AntwortDatei (made empty and
  // owner-only first), which stays for the caller. An answer larger than
  // kMaxAntwort is not taken in (a line says so); reference and protocol
  // lose their control characters.
  [[nodiscard]] static int CallEStatConnect(TMandant* mandant, const PtString& operation, const std::string& payload,
                                            std::string& referenz, std::string* protokoll,
                                            const TAuftrag* auftrag = nullptr);
  // Where the payroll project leaves the answer of an order's sending (its
  // receipt stamp): beside the exchange folders, named by client and order,
  // so that a run ended before the outcome was stored finds it; empty
  // without setup destination 5.
  static std::string AntwortDatei(const TAuftrag& auftrag);
  // Removes the order's exchange folders that no exchange holds: what a run
  // ended inside the order's exchange left. The caller holds the order's
  // lock, so that none of its exchanges can be starting.
  static void EntferneAustauschordner(const TAuftrag& auftrag);
  static constexpr size_t kMaxAntwort = size_t{4} << 20;
  static constexpr const char* kAntwortZuGross =
      "eSTATISTIK.core - Die Antwort in KernpruefungErgebnis ist größer als 4 MB und wird nicht angenommen!";
  // Reads a result file of the payroll project: after "VVESend" (senden)
  // the line after the first opening marker, after "VVEReceive" the lines
  // between the markers joined, without control characters.
  static constexpr int kErgebnisGelesen = 0, kErgebnisFehlt = 1, kErgebnisZuGross = 2;
  [[nodiscard]] static int LiesErgebnisDatei(const std::string& datei, bool senden, std::string& text);
  // The message of a code as one line of the message queue.
  static void EStatConnectResultText(int code);
  // Prints the order's transmission data (its stored document, or the one
  // its attributes give) through the protocol report: -1 for no order, else
  // 0.
  int WriteEStatTransmissionLog(TAuftrag* auftrag);
  // The file of the last transmission report's filing (empty when none).
  const std::string& GetUebertragungsAblage() const { return m_sUebertragungsAblage; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  // Sends one chosen order under its lock; one whose sending is unclear
  // only when the answer its exchange left gives no receipt stamp and the
  // person says "Ja" to sending it again. The receipt stamp when it is
  // sent (now, or by the run that left the answer), else empty.
  std::string SendeGewaehlten(TAuftrag& auftrag, EvaluationProgress& fortschritt);
  // Sends one order (locked by the caller): its document checked against
  // the schema, its intent stored (erneut: with the change protocol's entry
  // that the person chose to send it again), then the exchange, then its
  // outcome. The receipt stamp when it was sent, else empty.
  std::string SendeAuftrag(TAuftrag& auftrag, EvaluationProgress& fortschritt, bool erneut);
  // An order whose sending is unclear (locked by the caller): with the
  // answer the payroll project left, it is stored as sent under that stamp
  // (Gesendet, the stamp given back) and what its exchange left goes;
  // without one it stays as it is (OhneStempel); Fehler when it could not
  // be stored. What was found is said in the queue.
  enum class Klaerung { Gesendet, OhneStempel, Fehler };
  Klaerung KlaereUebermittlung(TAuftrag& auftrag, std::string& stempel);
  // Stores the order, with eintrag also the change protocol's entry of it
  // in one unit; a failure puts it back as stored and says so.
  bool Speichere(TAuftrag& auftrag, const PtString* eintrag = nullptr);
  // Deletes one order (locked here) with its protocol entry in one unit:
  // false when it stays (the queue says why).
  bool LoescheAuftrag(TAuftrag& auftrag);

  TMonatJahr m_monat;
  int m_nSeite;
  EStatOpenPage* m_pOpen = nullptr;    // owned by the sheet
  EStatClosePage* m_pClose = nullptr;  // owned by the sheet
  std::string m_sUebertragungsAblage;
  std::vector<std::string> m_protokollAblagen;
  PtString m_sZeileBeimOeffnen;  // the status line when the dialog opened
};

// What the survey will report about its parties, read-only: the sender of
// the eSTATISTIK.core options and, per client added, the reporting company
// and the statistics office that receives it. Lines end with CR LF.
class EStatStammdatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatStammdatDlg)
 public:
  static constexpr UINT kText = 10161;
  explicit EStatStammdatDlg(CWnd* parent);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // A reporting company by its client number (slot 0 of a survey form):
  // its block once; a client whose master data cannot be read gets only
  // the heading, and again when added again.
  void AddBerichtspflichtiger(unsigned long nr);
  const std::vector<unsigned long>& GetBerichtspflichtige() const { return m_berichtspflichtige; }
  // The sender block: its values only while the property set "ZMV" can be
  // locked; never the account's password.
  static PtString AbsenderText(PtBase* globalBase);
  const PtString& GetText() const { return m_sText; }

 private:
  PtString m_sText, m_sAbsender, m_sBerichtspflichtige;
  std::vector<unsigned long> m_berichtspflichtige;  // the clients whose block is there
};
