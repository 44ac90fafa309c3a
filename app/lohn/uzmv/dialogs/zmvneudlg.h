#pragma once
// The dialogs of the module's certificate management that the shell opens:
// the new-form dialog and the stock manager.
//
// The new-form dialog lists the forms of the client's catalogue by year
// (item 10215) and category (item 10348) in a grid; OK creates the chosen
// form and opens it in a form window. The link worker builds it without
// showing it to create the certificate of one absence (ErstelleFormular).
#include <functional>
#include <memory>

#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "basis/zmvdialogobjekte.h"
#include "basis/zmvschale.h"  // FAAuswahlEintrag
#include "objdb/ptbase.h"

class TMandant;
class TZMVProject;
class TZMVFormular;
class ZMVXMLDefinition;
struct ZMV_Projects;

// Whether a catalogue form id belongs to the income-certificate groups.
bool IsEELFormular(long formularId);
// The catalogue category of a form id (0 when the catalogue has none).
int KatalogKategorie(long formularId);
// A creation that failed without saying why gets a reason of its own.
void MeldeErstellungsfehler();
// Removes a new stored form again (given up or refused) with the employee
// data form made for it; its lock goes with it.
void VerwirfNeuesFormular(TZMVFormularSet* set, TZMVFormular* f);
// Runs versuch again while it answers that another workstation holds the
// project's numbering lock (PtErrCode::LockedElsewhere), pausing between
// tries, as long as the workstation waits for another one
// (PtBase::Wartezeit); its last answer.
int MitNummernsperre(const std::function<int()>& versuch);
// The line that the numbering lock stayed held elsewhere for the whole wait.
void MeldeNummernsperre(const TMandant* mandant);

// The creation of one new form around the person's answers. The form is
// numbered and stored with what is known before asking (erstelle) in one
// short unit, marked there as being created (ZmvFormularAnlage) and held
// for update; the person then answers with no unit open; the form is
// completed, or removed, with its mark in a second short unit. A run that
// ends in between leaves the mark, and the client's next opening removes
// the form (TZMVFormularManager::RaeumeAngefangeneAuf). Another workstation
// numbering a form holds the project's lock: the first unit is given back
// and tried again, a bounded time (MitNummernsperre).
class NeueAnlage {
 public:
  NeueAnlage(TZMVFormularSet* set, TMandant* mandant);
  // A creation neither completed nor removed is removed.
  ~NeueAnlage();
  NeueAnlage(const NeueAnlage&) = delete;
  NeueAnlage& operator=(const NeueAnlage&) = delete;

  // The new form made by erstelle, then what danach makes for it: 0, else
  // the code (PtErrCode::LockedElsewhere: the numbering lock stayed held,
  // which is said; PtErrCode::UnitRefused: no unit began); nothing stays
  // then.
  [[nodiscard]] int Beginne(const std::function<int(TRef<TZMVFormular>&)>& erstelle,
                            const std::function<int(TZMVFormular&)>& danach = {});
  TZMVFormular* Formular() const { return m_formular.Get(); }
  // Stores the form with what dazu changes in the same unit: 0, else the
  // code, and the form is removed.
  [[nodiscard]] int Schliesse(const std::function<int()>& dazu);
  // Removes the form with its mark; what cannot go now goes at the next
  // opening.
  void Verwirf();

 private:
  TZMVFormularSet* m_set;
  TMandant* m_mandant;
  PtBase* m_base;
  TRef<TZMVFormular> m_formular;
  bool m_fertig = false;
};

// Holds one reference of its client (and, while open, of its project).
class ZMVNeuDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVNeuDlg)
 public:
  // Items of the layout.
  static constexpr UINT kJahr = 10215, kKategorie = 10348, kSammel = 10334, kVorschlag = 10701, kFreigabe = 10335,
                        kListe = 10217;

  ZMVNeuDlg(CWnd* parent, TMandant* mandant);
  ~ZMVNeuDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  TMandant* GetMandant() const { return m_pMandant.Get(); }

  // The handlers of the two lists and of the proposal list's button.
  void OnJahrGewechselt();
  void OnKategorieGewechselt();
  void OnVorschlagsliste();
  // Command 10334: one form of the chosen kind for each employee the user
  // picks from the payroll (payroll categories).
  void OnSammelErstellung();
  int GetJahr() const { return m_nJahr; }

  // Lets the user pick employees and their periods and creates and opens
  // one form each: 0 done or cancelled; -1 no form set; -2 no client; -3 a
  // form was not handed out or not lockable, -4 a window did not open (both
  // stop the run; what was made stays). Closes the dialog unless cancelled.
  [[nodiscard]] int CreateFormsForEmployees(TZMVFormularSet* set, long formularId, const PtString& formName,
                                            TMandant* mandant, int zeitraum, TZMVProject* projekt);
  const PtString& GetKategorie() const { return m_sKategorie; }

  // Creates the certificate form of one employee and absence without
  // showing the dialog, and opens it: 0 created and opened; -1 no form set;
  // -2 no client; -3 no employee, a provided message of the form and period
  // exists, creation failed, right refused, form not lockable or period
  // choice cancelled; -4 the window did not open.
  [[nodiscard]] int ErstelleFormular(TZMVFormularSet* set, long formularId, const PtString& formName, TMandant* mandant,
                       int zeitraum, TZMVProject* projekt, unsigned long an, unsigned short lfdNr,
                       const PtString& name, const PtString& vorname, const PtDate& von, const PtDate& bis,
                       const PtDate& beschMonat, const PtDate& lArbTag, const PtDate& fehlzBeginn, int katalogjahr,
                       const PtString& kategorie, const PtString& fehlzeitId, const PtDate& abrMonat,
                       const PtDate& fehlzEnde);
  // Creates and opens the survey form of one company and period, also of
  // another client (with the user's payroll right on it): 0 created and
  // opened, or already created (message); -1 no form set; -2 no client; -3
  // no entry, no right, or it could not be created (a German line says
  // which client); -4 the window did not open; -6 the period is not
  // settled; -7 the payroll is not converted (form 4607), both with a
  // message.
  [[nodiscard]] int ErstelleVerdiensterhebung(const FAAuswahlEintrag* eintrag, TZMVFormularSet* set, long formularId,
                                              TMandant* mandant, const PtDate& unbenutzt);
  // Command 10334 for a survey form: the companies and period chosen
  // (ZMVFAAuswahlDlg) get one form each. The dialog closes unless the
  // choice was cancelled without any, or the last creation found the period
  // not settled (-6) or failed (-3): then another period can be chosen.
  void ErstelleVerdiensterhebungen(TZMVFormularSet* set, long formularId);
  // Opens a stored form in a new form window: -2 without client, -1 without
  // the host's default document template or when the window did not open,
  // else 0.
  [[nodiscard]] static int OeffneFormularFenster(long formularId, TZMVFormular* formular, TMandant* mandant);
  // The period and absence choice of a form: for an income certificate
  // the period dialog of its kind (FrageEELZeitraum); other forms have
  // none. True when the new form is to be given up.
  [[nodiscard]] bool WaehleEELZeitraum(TZMVProject* projekt, TMandant* mandant, TZMVFormularSet* set, TZMVFormular* formular,
                         unsigned long key, long formularId, bool fehlzeitNichtMerken, const PtDate& beschMonat,
                         const PtDate& lArbTag, const PtDate& fehlzBeginn, bool aendern);
  // The period and absence of an income certificate of one employee: the
  // period dialog of the kind, the certificate month checked against the
  // employee's entry and earlier employments, the form's period derived
  // from it. True when the creation is to be given up. The form is locked
  // by the caller.
  [[nodiscard]] bool FrageEELZeitraum(TZMVFormularSet::eDialogFormId art, TZMVProject* projekt, TZMVFormular* formular,
                        TMandant* mandant, int gruppe, unsigned long key, const PtDate& fehlzBeginn,
                        const PtDate& beschMonat, const PtDate& lArbTag, bool aendern, TZMVFormularSet* set,
                        bool fehlzeitNichtMerken);
  // The action of the last period dialog (1 refresh, 2 reset, 0 none).
  int GetAktion() const { return m_nAktion; }
  // The absence begin that the last period dialog stored on the ground that
  // the employee has no certificate of it (null when none was relied on:
  // no dialog, or a kind or status that may have a second one).
  const PtDate& GetBeginnOhneBescheinigung() const { return m_beginnOhneBescheinigung; }
  // The form grid's notification: code 1 confirms the dialog (1); others
  // are not handled (0).
  int OnGridNotify(int code, int code2, int spalte, int);
  BGridCtrl* GetGrid() const { return m_pGrid; }
  bool IsFehlzeitMerken() const { return m_bFehlzeitMerken; }

 private:
  ZMVXMLDefinition* Katalog() const;
  // The catalogue form of the grid row chosen: id, name and client-type
  // mask; false when the row names none.
  bool GewaehltesFormular(long& id, PtString& name, unsigned char& maske) const;
  // Whether the client's kind may use a form of the client-type mask.
  bool MandantTypErlaubt(unsigned char maske) const;
  PtString Zelle(int zeile, int spalte) const;

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  TRef<TMandant> m_pMandant;
  TRef<TZMVProject> m_pProjekt;
  int m_nJahr = 0;
  PtString m_sKategorie;
  BGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDaten;
  // Whether the created form's absence is marked in the payroll.
  bool m_bFehlzeitMerken = true;
  int m_nAktion = 0;
  PtDate m_beginnOhneBescheinigung = PtDate::Null();
  ZMVFunc m_func;
};
