#pragma once
// The choice of employees (and their periods) from the client's payroll:
// many for a collective creation (one form each), or one for an open form,
// whose employee and period it then writes (with the admission rules of the
// income certificates).
#include <memory>
#include <vector>

#include "basis/zmvdialogobjekte.h"
#include "trq/tlohnproject.h"
#include "trq/tvariant.h"
#include "vakit/tptrlist.h"

class TMandant;
class TProject;
class TZMVFormular;

// The reasons an income certificate refuses an employee (0: admitted).
enum class EELAblehnung { Keine = 0, PrivatOderPersonengruppe = 1, Rentenversicherungsfrei = 2, Werkstudentin = 3 };
// The payroll values the admission rules read, by name; false when the
// payroll has none.
struct EELRegelWerte {
  virtual ~EELRegelWerte() = default;
  virtual bool Zahl(const char* name, long& wert) const = 0;
  virtual bool Text(const char* name, PtString& wert) const = 0;
};
// Whether an employee may get an income certificate of a form group.
EELAblehnung PruefeEELZulassung(long gruppe, const EELRegelWerte& werte);
// The message of a refusal (empty for none).
PtString EELAblehnungsText(EELAblehnung grund);

// Holds one reference of its client and of the payroll project; owns its
// rows.
class ZMVSammelErstellungDialog : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVSammelErstellungDialog)
 public:
  static constexpr UINT kListe = 1001, kSuche = 13741, kSuchen = 10051, kAusgeschiedene = 13831,
                        kMitZeitraum = 10371;
  ZMVSammelErstellungDialog(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum, bool mehrere,
                            TZMVFormular* formular);
  ~ZMVSammelErstellungDialog() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  int OnItemNotification(UINT id, int code) override;

  // Frees the collected rows; LoescheZeilen both lists.
  void LoescheAuswahl();
  void LoescheZeilen();
  // The rows chosen when the dialog closed with OK (ZMVArbeitnehmerZeile).
  const TPtrList& GetAuswahl() const { return m_auswahl; }
  int GetZeitraumErgebnis() const { return m_nZeitraumErgebnis; }
  // Whether the take-over could not write the chosen employee or period
  // into the form (said in the message queue).
  bool IsUebernahmeFehlgeschlagen() const { return m_bUebernahmeFehler; }
  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  const ZMVArbeitnehmerZeile& GetAktuelleZeile() const { return m_aktuell; }
  int GetZeilenAnzahl() const { return m_nZeilen; }
  int GetNachName() const { return m_nNachName; }
  long GetRichtung() const { return m_richtung.AsLong(); }

  // Reads row n (0-based) of the payroll's sorted employee list into the
  // row; row 0 opens the list anew (with the search text).
  void LeseArbeitnehmerZeile(int n, ZMVArbeitnehmerZeile& zeile, bool nameTeilen);
  // The grid's notification: 9/10 with second code 0 sort, 1 with a second
  // code confirms; answers 1.
  int OnGridNotify(int code, int code2, int spalte, int);
  PtString Zelle(int zeile, int spalte);
  // The selected grid rows read anew into the collected rows (only the
  // first outside a collective choice).
  void SammleAuswahl();
  // The search of item 13741 when its text is new; true when it loaded.
  bool OnSuchen();
  void OnAusgeschiedene();
  void OnMitZeitraum();
  // Writes the collected employees and periods into the form (after the
  // dialog closed in the single-form choice).
  void CheckCollectiveCreationRules();

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  void LadeListe(const PtString& suche);
  // The row's period from its employee's last settled month (the answer of
  // its read with the row).
  void BestimmeZeilenZeitraum(ZMVArbeitnehmerZeile& zeile, const TLohnProject::WertAnfrage& letzter);
  // The payroll's list operation (employees, index); false when it failed.
  bool Liste(const PtString& name, TVariant& wert, int index, unsigned long key = 0);

  TRef<TMandant> m_pMandant;
  int m_nJahr;
  TPtrList m_alle{10};
  TPtrList m_auswahl{10};  // lists the rows m_ausgewaehlt owns, in the order chosen
  std::vector<std::unique_ptr<ZMVArbeitnehmerZeile>> m_ausgewaehlt;
  int m_nZeitraum;
  ZMVArbeitnehmerZeile m_aktuell;
  int m_nZeilen = 0;
  PtDate m_abrVon = PtDate::Null(), m_abrBis = PtDate::Null();
  bool m_bMehrere;
  bool m_bEELBestaetigen = false;  // take over with the period choice
  PtString m_sFilter;
  PtString m_sSuche;  // the search text last loaded
  TZMVFormular* m_pFormular;  // borrowed, may be null
  TRef<TProject> m_pLohnProjekt;
  int m_nNachName = 0;
  TVariant m_richtung;
  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  int m_nZeitraumErgebnis = -1;  // 2: the period dialog was cancelled or its period refused
  bool m_bUebernahmeFehler = false;
};
