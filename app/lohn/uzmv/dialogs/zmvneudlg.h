#pragma once
// The dialogs of the module's certificate management that the shell opens:
// the new-form dialog and the stock manager.
//
// The new-form dialog lists the forms of the client's catalogue by year
// (item 10215) and category (item 10348) in a grid; OK creates the chosen
// form and opens it in a form window. The link worker builds it without
// showing it to create the certificate of one absence (ErstelleFormular).
#include <memory>

#include "bbase/zmvfunc.h"
#include "src/zmvbasisdialog.h"

class TMandant;
class TZMVProject;
class TZMVFormular;
class TZMVFormularSet;
class ZMVXMLDefinition;
struct ZMV_Projects;

// Whether a catalogue form id belongs to the income-certificate groups.
bool IsEELFormular(long formularId);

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
  TMandant* GetMandant() const { return m_pMandant; }

  // The handlers of the two lists and of the proposal list's button.
  void OnJahrGewechselt();
  void OnKategorieGewechselt();
  void OnVorschlagsliste();
  int GetJahr() const { return m_nJahr; }
  const PtString& GetKategorie() const { return m_sKategorie; }

  // Creates the certificate form of one employee and absence without
  // showing the dialog, and opens it: 0 created and opened; -1 no form set;
  // -2 no client; -3 no employee, a provided message of the form and period
  // exists, creation failed, right refused, form not lockable or period
  // choice cancelled; -4 the window did not open.
  int ErstelleFormular(TZMVFormularSet* set, long formularId, const PtString& formName, TMandant* mandant,
                       int zeitraum, TZMVProject* projekt, unsigned long an, unsigned short lfdNr,
                       const PtString& name, const PtString& vorname, const PtDate& von, const PtDate& bis,
                       const PtDate& beschMonat, const PtDate& lArbTag, const PtDate& fehlzBeginn, int katalogjahr,
                       const PtString& kategorie, const PtString& fehlzeitId, const PtDate& abrMonat,
                       const PtDate& fehlzEnde);
  // Opens a stored form in a new form window: -2 without client, -1 without
  // the host's default document template or when the window did not open,
  // else 0.
  static int OeffneFormularFenster(long formularId, TZMVFormular* formular, TMandant* mandant);
  // The period of an income certificate (a form of an income-certificate
  // group) from its certificate month, checked against the employee's
  // entry: 1 when the form is to be given up (a monthly certificate of a
  // month before the entry, or a period that cannot be stored), 0
  // otherwise, also for other forms. The form's period kind and employee
  // are set; the form is locked by the caller.
  int WaehleEELZeitraum(TZMVProject* projekt, TZMVFormular* formular, long formularId, const PtDate& beschMonat);

 private:
  ZMVXMLDefinition* Katalog() const;
  ZMV_Projects Auswahl() const;
  // The catalogue form of the grid row chosen: id, name and client-type
  // mask; false when the row names none.
  bool GewaehltesFormular(long& id, PtString& name, unsigned char& maske) const;
  // Whether the client's kind may use a form of the client-type mask.
  bool MandantTypErlaubt(unsigned char maske) const;
  bool HatLohnProjekt() const;
  PtString Zelle(int zeile, int spalte) const;

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  TMandant* m_pMandant;
  TZMVProject* m_pProjekt = nullptr;  // one reference while set
  int m_nJahr = 0;
  PtString m_sKategorie;
  std::unique_ptr<MyZMVDataLink> m_pDaten;
  // Whether the created form's absence is marked in the payroll.
  bool m_bFehlzeitMerken = true;
  ZMVFunc m_func;
};

class ZMVBestandsManagerDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVBestandsManagerDlg)
 public:
  ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant, ZMVFunc* func);
  ~ZMVBestandsManagerDlg() override;

 private:
  TMandant* m_pMandant;
  ZMVFunc* m_pFunc;  // not owned
};
