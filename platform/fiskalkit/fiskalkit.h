#pragma once
// The host's form-printing kit: a print job of forms (CTFormularHandler)
// with one entry per form (FormularPrintInfo) and the print dialog
// (DlgFrmDruck) that prints it into the list manager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "allerleikit/allerleikit.h"
#include "vakit/ergebnis.h"

// The parameters a tax form is made with (a print entry's form made from
// its class gets them). Classes derived from it that a document copies are
// made by name (DECLARE_DYNCREATE).
class CTFormParams : public CObject {
  DECLARE_DYNAMIC(CTFormParams)
 public:
  // Back to the state of a new object.
  virtual void init() {
    m_nProjekt = 0;
    m_nVj = 0;
  }
  // Takes over the other's values (nothing when it is this object).
  virtual void copy(const CTFormParams& other) {
    if (&other == this) return;
    m_nProjekt = other.m_nProjekt;
    m_nVj = other.m_nVj;
  }
  int m_nProjekt = 0;  // project type and catalogue year the form belongs to
  int m_nVj = 0;
};

// One form of a print job: an existing document (not owned), or a document
// the job makes from its class with the entry's parameters and destroys
// after printing.
struct FormularPrintInfo {
  FormularPrintInfo() = default;
  FormularPrintInfo(const CRuntimeClass* docClass, const CRuntimeClass* viewClass, const CRuntimeClass* frameClass,
                    int a, bool b, bool c, bool d, std::shared_ptr<CTFormParams> params)
      : m_pDocClass(docClass), m_pViewClass(viewClass), m_pFrameClass(frameClass), m_a(a), m_b(b), m_c(c),
        m_d(d), m_pParams(std::move(params)) {}
  CDocument* m_pDocument = nullptr;  // not owned
  const CRuntimeClass* m_pDocClass = nullptr;
  const CRuntimeClass* m_pViewClass = nullptr;
  const CRuntimeClass* m_pFrameClass = nullptr;
  int m_a = 0, m_b = 0, m_c = 0, m_d = 0;
  // The parameters of a document made from its class; the job keeps them
  // until it ends.
  std::shared_ptr<CTFormParams> m_pParams;
};

class CTSteuerAccelFormView;

// The tax forms' document: a form of pages "<form name>_<n>" shown in a
// tax form view, made with parameters (a copy of the ones it is given).
class CTSteuerDocument : public CTDocument {
  DECLARE_DYNAMIC(CTSteuerDocument)
 public:
  // A new document: the print-page counter starts at 0; 1.
  virtual BOOL OnNewDocument();
  // After the view's first page is loaded; nothing here.
  virtual void OnInitialUpdate() {}
  // Takes parameters (the base takes any, through SetNewFormParams).
  virtual void SetFormParams(CTFormParams* params) {
    vakit::Verwirf(SetNewFormParams(params), "parameters it cannot copy leave the document's own");
  }
  // Shows page `seite` of the layout `name`: "<name> ,<seite>" (with the
  // flag "<name>_<seite> ,<seite>") through ChangePage.
  virtual int ShowPage(const PtString& name, int seite, bool mitSuffix);
  // The form's name, the stem of its page layouts; empty in the base.
  virtual PtString GetFormName() const { return PtString(); }
  // Sets up the print page the counter stands after: ChangePage with
  // "<form name>_<n>,<n>"; 1 when it was shown.
  int PrtSetupPage() override;

  // Changes to a page named "<name>,<page>" (blanks before the comma
  // ignored, a name ending in "_<page>" taken without it): the page's
  // layout "<form>_<page>" (the view's spelling when the name is its form
  // in other letter case) is loaded into the document's tax view; the view
  // exchanges its data when it is drawn or printed. Mode 0 (printing) goes
  // through ShowPage, so the document knows the page it shows; 1 when the
  // page was loaded.
  int ChangePage(const PtString& name, int modus);
  // A copy of the parameters (made from their class, init, copy) becomes
  // the document's; false for null or a class that cannot be made.
  [[nodiscard]] bool SetNewFormParams(const CTFormParams* params);
  CTFormParams* GetFormParams() const { return m_pParams.get(); }
  // Pages printed of the document in this print (the platform counts).
  int GetPrintPageCounter() const { return m_nDruckSeiten; }
  void SetPrintPageCounter(int seiten) { m_nDruckSeiten = seiten; }
  // The first tax form view of the document, or null.
  CTSteuerAccelFormView* GetSteuerView() const;

 private:
  std::unique_ptr<CTFormParams> m_pParams;
  int m_nDruckSeiten = 0;
};

// The tax forms' view: a mask loaded from its layout on the first update;
// its data exchange runs then and whenever a page is printed. The setters write the
// mask's items: texts, amounts with German digit grouping ("1.234,56")
// and marks.
class CTSteuerAccelFormView : public CTFormView {
  DECLARE_DYNAMIC(CTSteuerAccelFormView)
 public:
  explicit CTSteuerAccelFormView(const PtString& layout = PtString()) : m_sStartLayout(layout) {}
  // Loads the start layout (when there is one), tells the document and
  // exchanges the data into the items.
  void OnInitialUpdate() override;
  // Runs DoDataExchange in the direction given.
  BOOL UpdateData(BOOL save = 1);
  virtual void DoDataExchange(CDataExchange* dx) { (void)dx; }
  CTSteuerDocument* GetSteuerDocument() const { return DynamicDowncast<CTSteuerDocument>(GetDocument()); }
  const PtString& GetStartLayout() const { return m_sStartLayout; }

  bool SetXItemText(UINT id, const PtString& text) { return SetItemText(id, text); }
  bool SetXItemText(UINT id, double wert) { return SetItemText(id, BetragZuText(wert)); }
  bool SetXItemMark(UINT id, bool mark) { return SetCheck(id, mark ? 1 : 0); }

 private:
  PtString m_sStartLayout;
};

class CNFormBase;

class CTFormularHandler {
 public:
  // Told of each page printed through a view: the entry, the view's mask
  // with the page's data and the page's head (the demo run draws the
  // pages of the documents the job made).
  using SeitenBeobachter =
      std::function<void(const FormularPrintInfo& info, const CNFormBase& maske, const PtString& kopf)>;

  explicit CTFormularHandler(const PtString& titel) : m_sTitel(titel) {}
  // Forms of more than one sheet (the meaning of the flag is the printer's).
  void SetMehrseitig(bool mehrseitig) { m_bMehrseitig = mehrseitig; }
  bool IsMehrseitig() const { return m_bMehrseitig; }
  void Add(const FormularPrintInfo& info) { m_infos.push_back(info); }
  const PtString& GetTitel() const { return m_sTitel; }
  const std::vector<FormularPrintInfo>& Infos() const { return m_infos; }
  // Prints every form: a framework document page by page through a view of
  // the entry's view class (PrtSetupPage with "Seite 1", ...; the page's
  // info after its name in the page head), any other document as one page
  // with its title; an entry without document gets one made from its
  // class with its parameters (OnNewDocument), printed and destroyed;
  // 0, or -1 when the list was not filed (ablage empty; grund, when given,
  // the reason).
  int Drucke(std::string& ablage, std::string* grund = nullptr);
  void SetSeitenBeobachter(SeitenBeobachter beobachter) { m_beobachter = std::move(beobachter); }

 private:
  SeitenBeobachter m_beobachter;
  PtString m_sTitel;
  std::vector<FormularPrintInfo> m_infos;
  bool m_bMehrseitig = false;
};

// The project year a print job belongs to: project type and catalogue
// year.
struct ProjektVj {
  ProjektVj(int projekt, int vj) : m_nProjekt(projekt), m_nVj(vj) {}
  int m_nProjekt;
  int m_nVj;
};

// The print dialog: when the user prints (IDOK), the job is printed into
// the list manager and recorded (fiskalkit::Druckauftraege).
class DlgFrmDruck : public CDialog {
  DECLARE_DYNAMIC(DlgFrmDruck)
 public:
  DlgFrmDruck(const PtString& titel, CTFormularHandler* job, CWnd* parent = nullptr,
              const ProjektVj* projektVj = nullptr);
  void OnOK() override;
  const std::string& GetAblage() const { return m_sAblage; }
  CTFormularHandler* GetJob() const { return m_pJob; }

 private:
  CTFormularHandler* m_pJob;
  std::string m_sAblage;
  std::optional<ProjektVj> m_projektVj;
};

namespace fiskalkit {
// One printed job: the dialog's and the job's titles, the additional
// information of each document, the project year (0, 0 without one) and
// the list where it was filed (empty when it was not, with the reason).
struct DruckEintrag {
  PtString titel, jobTitel;
  std::vector<PtString> zusatz;
  int projekt = 0, vj = 0;
  std::string ablage;
  std::string fehler;
};
// The jobs printed in this process, in order; tests empty it.
std::vector<DruckEintrag>& Druckauftraege();
}  // namespace fiskalkit

// The ELSTER number of a church-tax denomination code of the tax forms'
// denomination table ("ev" 2, "rk" 3, ...; letters in either case, blanks
// around ignored); 0 for an empty or unknown code.
int GetReligionCodeElster(const PtString& code);
