#pragma once
// The view of one open stored form: one mask page at a time, loaded from the
// page's layout; items filled from the stored values and from their field
// definitions; item states shown by colours; "$" sums; the form's commands,
// printing, saving and providing; and the calculation object it owns.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "bbase/zmvfunc.h"
#include "objdb/ptdate.h"
#include "modulkit/modulkit.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

struct EntgeltKatalogZeile;
class ZMVDocument;
class ZMVFormularBerechnung;
class FieldDefinition;
class TWorkItemDictionaryItem20;

// The view's private message: the focus left the item in the first
// parameter.
constexpr UINT WM_ZMV_FELDVERLASSEN = 7286;

// Item states.
enum ZMVFeldZustand : int {
  eZustandEingegeben = 1,   // entered: light yellow
  eZustandDefinition = 2,   // filled from its definition: cyan
  eZustandManuell = 4,      // changed by hand: light red
  eZustandFehlerhaft = 8,   // faulty: red frame
};

// The state colours.
constexpr COLORREF kFarbeEingegeben = RGB(255, 255, 192);
constexpr COLORREF kFarbeDefinition = RGB(0, 255, 255);
constexpr COLORREF kFarbeManuell = RGB(255, 125, 125);
constexpr COLORREF kFarbeRahmen = RGB(255, 0, 0);
// The tax forms' colours (ZMVBerKlasseST00): what was taken from the master
// data, and what was emptied for a single taxpayer.
constexpr COLORREF kFarbeSteuerVorbelegt = RGB(0, 255, 255);
constexpr COLORREF kFarbeSteuerGeleert = RGB(255, 255, 192);

class ZMVFormular : public TBuMaskView {
  DECLARE_DYNCREATE(ZMVFormular)
 public:
  ZMVFormular();
  ~ZMVFormular() override;

  ZMVDocument* GetZMVDocument() const;
  ZMVFormularBerechnung* GetBerechnung() const { return m_pBerechnung.get(); }
  // Takes over the calculation object (the factory's).
  void SetBerechnung(std::unique_ptr<ZMVFormularBerechnung> berechnung);
  int GetSeite() const { return m_nSeite; }
  int GetSeitenAnzahl() const { return m_nSeitenAnzahl; }
  bool IsUeberschreiben() const { return m_bUeberschreiben; }
  const std::vector<UINT>& GetFehlerFelder() const { return m_FehlerFelder; }
  bool IsNurKernpruefung() const { return m_bNurKernpruefung; }
  // The item that has the focus (the first faulty one after a check); 0 none.
  UINT GetFokus() const { return m_nFokus; }
  void SetFokus(UINT id) { m_nFokus = id; }

  // --- framework -------------------------------------------------------------
  const MessageMap* GetMessageMap() const override;
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  // The private message 7286 and every other message of the view.
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
  void OnInitialUpdate() override;
  virtual bool IsSonderfall(int a, int b);
  // What the state colours mean, drawn under a page; a read-only window
  // only shows its values.
  std::vector<Farblegende> GetFarblegende() const override;
  bool IsNurLesen() const override { return !IsEditierbar(); }
  // The state of the window's commands for the host's command bars.
  bool AktualisiereBefehl(CCmdUI& ui) override { return OnUpdateBefehl(&ui) || TBuMaskView::AktualisiereBefehl(ui); }

  // --- pages, items, refresh ---------------------------------------------------
  void ShowPage(int seite);
  void LoadFormular(int grund);
  void FuelleFeld(CNItemBase* item, const PtString& text, int tag);
  void FillPage();
  void RefreshAllPages(bool behalteManuelle, bool nettoBerechnen);
  void OnClose();
  // Command 10335: the net pays of the certificate computed again (asks
  // first, unless a full refresh runs it).
  void OnNettoentgelteBerechnen();
  // The window title of a page title (the stored form's names, period and id).
  PtString BaueTitel(const PtString& seitenTitel);
  // The document and its frame take the title (told to the host's document
  // management when embedded); built again after the form's state may have
  // changed (a survey's order made).
  void ZeigeTitel(const PtString& titel);
  void AktualisiereFenstertitel();
  int GetNamensAnzeige(PtString& text);
  void FrageSpeichern();

  // --- services for the calculation classes -------------------------------
  // Shared computations of the certificate calculations (see
  // ZMVFiktiveAbrechnung): fictitious pay and net pay through a simulated
  // payroll run, child-sickness absence days, an item disabled and emptied.
  // False when the run produced no net (netto untouched; a failed run has
  // shown its own box).
  [[nodiscard]] bool BerechneFiktivesEntgeltBEA(double& netto, double brutto, double bruttoEBZ, const PtDate& monat);
  void BerechneFiktivesNettoEEL(int bruttoFeld, int nettoFeld);
  int AnzahlFehlzeittage(unsigned long key, const PtDate& monat);
  void EnableFeldMitLeeren(int id, bool enable);
  PtString SetFeldText(int id, const PtString& text, int flags = -1);
  void SetFeldWert(int id, const TVariant& wert, bool merken, int unbenutzt = 0);
  void EnableFeld(int id, bool enable);
  [[nodiscard]] int SetBerechneterWert(FieldDefinition* def, const PtString& text);
  void SetLetzterWert(int id, const PtString& text);

  // --- item states, manual changes, conditions, sums ----------------------
  [[nodiscard]] int LeseFeldWert(int id, TVariant& wert) const;
  int GetFeldZustand(const CNItemBase* item) const;
  void AendereFeldZustand(CNItemBase* item, int hinzu, int weg);
  void SetFeldZustand(CNItemBase* item, int zustand);
  void PruefeManuelleAenderung(int id, bool flag);
  // An entry left: a text longer than its field holds is cut, a date or
  // month that does not exist is framed as faulty; the status line says
  // so in one line.
  void PruefeEingabe(int id);
  // The characters a text or number item holds: the number of its layout's
  // width text or, for an income or employment certificate, what the record
  // field its value travels in holds, by the catalogue rows of the form's
  // own type that name it, whatever their value type (the smallest of
  // these); when neither limits it, a line of 128 for each line of its
  // height. 0 for any other item.
  int FeldLaenge(const CNItemBase& item) const;
  void PruefeAlleManuellenAenderungen();
  int RegistriereDollarSumme(CNItemBase* item);
  void BerechneDollarAbhaengige(int id);
  void BerechneDollarSummen();
  void WendeDollarOperandAn(int x, int s);
  double GetDollarWert(int id) const;
  const std::set<UINT>& GetDollarSummen() const { return m_DollarSummen; }
  static bool IstZahlText(const PtString& text);

  // --- saving and commands -------------------------------------------------------
  // Stores the current page in one transaction unit of the stored form; a
  // failure is shown, with folge as the sentence that tells what became of
  // the changes (null: they are not stored). 0, or the failure.
  [[nodiscard]] int SpeichereSeite(const char* folge = nullptr);
  // Writes the items of the page into the stored form: 0, or the first
  // failure.
  [[nodiscard]] int StorePage();
  // The person's changes not yet stored: the document is marked modified
  // while the page shown differs from the stored form (looked at after each
  // event of an item; a stored page clears the mark). A host that clears
  // the mark before it closes the window (its person answered "Nein" to its
  // save question) has the page's changes discarded: the close stores
  // nothing.
  bool SeiteGeaendert();
  void MerkeAenderungsstand();
  bool IsVerworfen() const;
  [[nodiscard]] int SpeichereManuelleAenderungen();
  void OnPrint();
  // The framework's save command: the page shown is stored now, and the
  // status line says so.
  void OnSpeichern();
  void OnArbeitnehmerZeitraum();
  void OnRefreshDialog();
  void OnMandantAuswahl();
  void OnKanzleistempel();
  void OnSteuerBefehl(UINT id);
  // The tax commands' buttons of the page enabled as their commands.
  void AktualisiereSteuerKnoepfe();
  void OnSeite(UINT id);
  void OnCheck9222(UINT id);
  // The state of a command of the view; false when the view has none.
  bool OnUpdateBefehl(CCmdUI* cmd);

  // --- providing ------------------------------------------------------------------
  void OnBereitstellen();
  void OnNurKernpruefung();
  void OnUpdateBereitstellen(CCmdUI* cmd);
  void ErstelleBescheinigung(int modus);
  void LeereAbhaengigeKontrollkaestchen();
  void EntferneHaken(int id);

  // The page of a page command (zmv::kSeitenBefehle), or 0.
  static int SeiteVonBefehl(UINT id);
  // Whether the form's page has an item to fill or read: a page whose
  // layout holds only texts is not offered.
  bool SeiteHatEintraege(int seite) const;
  // The layout of the form's page as the application keeps it; null (and
  // the reason) when the catalogue has no such page or it cannot be read.
  std::shared_ptr<const Layout> SeitenLayout(int seite, std::string& fehler) const;
  // The office stamp of the document's client as text (one line or several).
  PtString KanzleistempelText(bool einzeilig);
  // Whether the user may read the client's payroll: the client has its
  // payroll project and the user the right "Lohn" on the client.
  bool HatLohnRecht() const;
  // The client filter of the form (stored with its pages).
  const PtString& GetMandantFilter() const { return m_strMandantFilter; }
  void SetMandantFilter(const PtString& filter) { m_strMandantFilter = filter; }

 private:
  bool IsEditierbar() const;
  bool IsReadOnly() const;
  int Kategorie() const;
  int MeldeStatusCache() const;
  bool IsSteuerformular() const;
  static bool IsButton(const CNItemBase* item);
  static bool IsEdit(const CNItemBase* item);
  static bool IsBetrag(const CNItemBase* item);
  static bool IsBetragNull(const CNItemBase* item);
  FieldDefinition* Definition(int id) const;
  void MerkeWatchTexte();
  // Empties the net pay beside a changed gross pay and says so.
  void LeereNettoPartner(UINT brutto, UINT netto);
  // An item left (the private message 7286): its checks and calculations.
  LRESULT FeldVerlassen(int id);
  // A write to an item the page lacks: when no page of the form holds it,
  // the value is lost, and the layout failures of the run name it.
  void SchreibzielFehlt(UINT id) override;
  // Whether the certificate's field catalogue gives the item to other form
  // types of the class's family only: such an item is not this form's.
  bool GehoertAnderenFormTypen(UINT id) const;
  // Each row of the certificate's field catalogue (its category's) that
  // names the item as a form item, with whether the row is of the form's own
  // type.
  void KatalogzeilenDesFelds(UINT id, const std::function<void(const EntgeltKatalogZeile&, bool eigener)>& f) const;

  std::unique_ptr<ZMVFormularBerechnung> m_pBerechnung;
  int m_nSeitenAnzahl = 0;
  int m_nSeite = 1;
  bool m_bSeiteGeladen = false;  // a page's values were loaded: there is a page to store
  bool m_bUeberschreiben = true;
  int m_nNameVornameFeld = 0;
  int m_nNameFeld = 0;
  int m_nVornameFeld = 0;
  int m_nNamensReihenfolge = 0;
  bool m_bNurKernpruefung = false;
  bool m_bNetto = false;
  bool m_bGeaendertGemeldet = false;  // the modified mark as the view last set it
  std::map<UINT, double> m_DollarWerte;
  // Depth of the running sum recomputation: a sum that feeds itself ends.
  int m_nDollarTiefe = 0;
  std::vector<UINT> m_FehlerFelder;
  // The faulty items among them that an entry's own check framed.
  std::set<UINT> m_EingabeFehler;
  std::map<UINT, PtString> m_WatchTexte;
  PtString m_strMandantFilter;
  PtString m_strSeitenTitel;  // the shown page's title, for a title built again
  std::set<UINT> m_DollarSummen;
  // The items of all the form's pages, read at the first write that missed,
  // and the items a write has missed since (each judged once).
  std::optional<std::set<UINT>> m_FormularFelder;
  TRef<TWorkItemDictionaryItem20> m_pRechte;
  int m_nKontoAuswahl = 0;
  UINT m_nFokus = 0;
};

// The text form of an amount 0 kept in a null-capable amount item (shown
// and stored as is, not as 0).
PtString NullBetragText();
// The tokens of a text between separators (empty ones too).
std::vector<PtString> TeileText(const PtString& text, const char* trenner);
