#pragma once
// The partner attachment Anlage FB of a partnership form of group 526: one
// two-page tax form per partner of the client's shareholder register, with
// the partner's personal data on page 1 and the share and dated attributes
// on page 2. Nothing of it is stored: the view fills its pages from the
// register at every data exchange. The print job makes document, view and
// parameters from the classes the creator hands out.
#include <memory>

#include "fiskalkit/fiskalkit.h"
#include "tax/gesellschafterimp.h"

// The parameters of one Anlage FB: a running number, the partner's
// position in the register and one reference of the shared register
// object.
class CTFormParamsAnlageFB : public CTFormParams {
  DECLARE_DYNCREATE(CTFormParamsAnlageFB)
 public:
  CTFormParamsAnlageFB();
  // Another object's register (with a reference of its own) and position.
  void copy(const CTFormParams& other) override;
  // Selects the partner at m_nIndex + offset; false without register.
  virtual bool SelectGesellschafter(int offset, bool unbenutzt = false);
  // The register's access (opens the register, with its locked warning).
  virtual TKorvaneGesellschafterAccess* GetAccess();
  virtual TKorvaneGesellschafter* GetGesellschafter();
  // The selected partner's share for the register year (valid ones only).
  virtual bool FindBeteiligung(std::shared_ptr<const TRQGesellschafter::TBeteiligung>& anteil,
                               std::shared_ptr<const TRQGesellschafter::TBeteiligung>& gleich);
  // A null object changes nothing; otherwise it becomes the register, with
  // a reference added when asked, else taking over the caller's one.
  virtual void SetGesellschafterImp(GesellschafterImp* verzeichnis, bool addRef);
  GesellschafterImp* GetGesellschafterImp() const { return m_pGesellschafter.Get(); }

  int m_nNr;
  int m_nIndex = -1;

 protected:
  // A running number of a derived class's own counter.
  explicit CTFormParamsAnlageFB(int nr) : m_nNr(nr) {}

 private:
  GesellschafterRef m_pGesellschafter;
};

// The document of an Anlage FB; m_nSeite is the page shown (1 or 2).
class AnlageFBDoc : public CTSteuerDocument {
  DECLARE_DYNCREATE(AnlageFBDoc)
 public:
  BOOL OnNewDocument() override;
  // Title "GS Anlage FB Nr. %4d" with the partner number, pages "Seite 1"
  // and "Seite 2".
  void GetDocInfo(CNDocInfo& info) override;
  // The partner's two name parts joined by a blank.
  void GetDocPageInfo(PtString& info) override;
  // The page after the print counter: "<form>_<n>,<n>"; 1.
  int PrtSetupPage() override;
  void OnInitialUpdate() override {}
  // Takes only the parameters of an Anlage FB.
  void SetFormParams(CTFormParams* params) override;
  // "<NAME>_<page> ,<page>" (or "<NAME> ,<page>"); the page becomes m_nSeite.
  int ShowPage(const PtString& name, int seite, bool mitSuffix) override;
  PtString GetFormName() const override { return PtString(); }
  CTFormParamsAnlageFB* GetAnlageParams() const { return DynamicDowncast<CTFormParamsAnlageFB>(GetFormParams()); }

  int m_nSeite = 1;
};

class AnlageFBDoc2015 : public AnlageFBDoc {
  DECLARE_DYNCREATE(AnlageFBDoc2015)
 public:
  PtString GetFormName() const override { return "AnlageFB2015"; }
};
class AnlageFBDoc2016 : public AnlageFBDoc {
  DECLARE_DYNCREATE(AnlageFBDoc2016)
 public:
  PtString GetFormName() const override { return "AnlageFB2016"; }
};
class AnlageFBDoc2017 : public AnlageFBDoc {
  DECLARE_DYNCREATE(AnlageFBDoc2017)
 public:
  PtString GetFormName() const override { return "AnlageFB2017"; }
};

// The view of an Anlage FB: page 1 and page 2 are filled from the
// document's partner at every data exchange.
class AnlageFBFormView : public CTSteuerAccelFormView {
  DECLARE_DYNCREATE(AnlageFBFormView)
 public:
  explicit AnlageFBFormView(const PtString& layout = PtString()) : CTSteuerAccelFormView(layout) {}
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void FuelleSeite1(CTFormParamsAnlageFB& params);
  void FuelleSeite2(CTFormParamsAnlageFB& params);
};

class AnlageFBFormView2015 : public AnlageFBFormView {
  DECLARE_DYNCREATE(AnlageFBFormView2015)
 public:
  AnlageFBFormView2015() : AnlageFBFormView("*AnlageFB2015_1.RRC") {}
};
class AnlageFBFormView2016 : public AnlageFBFormView {
  DECLARE_DYNCREATE(AnlageFBFormView2016)
 public:
  AnlageFBFormView2016() : AnlageFBFormView("*AnlageFB2016_1.RRC") {}
};
class AnlageFBFormView2017 : public AnlageFBFormView {
  DECLARE_DYNCREATE(AnlageFBFormView2017)
 public:
  AnlageFBFormView2017() : AnlageFBFormView("*AnlageFB2017_1.RRC") {}
};

// The creator of the name "FB": the classes of the register year (2015,
// 2016, 2017 for every other year) and parameters bound to the register's
// current partner; true.
bool ErzeugeAnlageFB(GesellschafterImp& verzeichnis, int position, GesellschafterAnlage& anlage);

// --- Shared by the partner attachments ---------------------------------------------

// A tax document's page for ShowPage: the name upper-cased, "_<digit>"
// with the flag, then " ,<page>" (at most 80 characters), through
// ChangePage; the result of ChangePage.
int ZeigeAnlageSeite(CTSteuerDocument& doc, const PtString& name, int seite, bool mitSuffix);
// Sets up the print page after the document's print counter:
// "<form>_<digit>,<n>" (at most 20 characters) through ChangePage.
void RichteAnlageDruckseiteEin(CTSteuerDocument& doc);
// The partnership's tax number: the 526 form's number recorded for the
// register's client (asked each time: the form window may record another
// one meanwhile), else the client's deviating company number, else its tax
// number; with the flag formatted for the finance office of the number.
// The master record and the office as the register object keeps them.
// True when there is one.
bool GetSteuernummerGesellschaft(GesellschafterImp& verzeichnis, bool formatiert, PtString& nummer);
