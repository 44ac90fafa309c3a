#pragma once
// The insert sheet "FBSEK" of a partnership form of group 502: the form
// shows three partners; every further three go onto one sheet (document
// title "FZSE Einlageblatt <n>", form "539_15"), block 1 on page 1 and
// blocks 2 and 3 on page 2. Nothing of it is stored: the view fills its
// blocks from the register at every data exchange.
#include "tax/anlagefb.h"

// The parameters of one sheet: as those of the Anlage FB, with a running
// number of their own; m_nIndex is the position of the sheet's first
// partner (3, 6, 9, ...).
class CTFormParamsAnlageFBSEK : public CTFormParamsAnlageFB {
  DECLARE_DYNCREATE(CTFormParamsAnlageFBSEK)
 public:
  CTFormParamsAnlageFBSEK();
  // Takes over only another sheet's parameters.
  void copy(const CTFormParams& other) override;
};

class AnlageFBSEKDoc : public CTSteuerDocument {
  DECLARE_DYNCREATE(AnlageFBSEKDoc)
 public:
  BOOL OnNewDocument() override;
  // Title "FZSE Einlageblatt %d" with the sheet number, pages "Seite 1"
  // and "Seite 2".
  void GetDocInfo(CNDocInfo& info) override;
  // "B1: " and the first partner's first name part on page 1; "B2: " and
  // those of the second and third partner on page 2.
  void GetDocPageInfo(PtString& info) override;
  int PrtSetupPage() override;
  void OnInitialUpdate() override {}
  void SetFormParams(CTFormParams* params) override;
  int ShowPage(const PtString& name, int seite, bool mitSuffix) override;
  PtString GetFormName() const override { return PtString(); }
  CTFormParamsAnlageFBSEK* GetSheetParams() const {
    return DynamicDowncast<CTFormParamsAnlageFBSEK>(GetFormParams());
  }

  int m_nSeite = 1;
};

class AnlageFBSEKDoc2015 : public AnlageFBSEKDoc {
  DECLARE_DYNCREATE(AnlageFBSEKDoc2015)
 public:
  PtString GetFormName() const override { return "539_15"; }
};
class AnlageFBSEKDoc2016 : public AnlageFBSEKDoc {
  DECLARE_DYNCREATE(AnlageFBSEKDoc2016)
 public:
  PtString GetFormName() const override { return "539_15"; }
};
class AnlageFBSEKDoc2017 : public AnlageFBSEKDoc {
  DECLARE_DYNCREATE(AnlageFBSEKDoc2017)
 public:
  PtString GetFormName() const override { return "539_15"; }
};

class AnlageFBSEKFormView : public CTSteuerAccelFormView {
  DECLARE_DYNCREATE(AnlageFBSEKFormView)
 public:
  explicit AnlageFBSEKFormView(const PtString& layout = PtString()) : CTSteuerAccelFormView(layout) {}
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Block 0, 1 or 2 from the partner at the sheet's position + block.
  void SchreibeBlock(CTFormParamsAnlageFBSEK& params, int block);
};

class AnlageFBSEKFormView2015 : public AnlageFBSEKFormView {
  DECLARE_DYNCREATE(AnlageFBSEKFormView2015)
 public:
  AnlageFBSEKFormView2015() : AnlageFBSEKFormView("*539_15_1.RRC") {}
};
class AnlageFBSEKFormView2016 : public AnlageFBSEKFormView {
  DECLARE_DYNCREATE(AnlageFBSEKFormView2016)
 public:
  AnlageFBSEKFormView2016() : AnlageFBSEKFormView("*539_15_1.RRC") {}
};
class AnlageFBSEKFormView2017 : public AnlageFBSEKFormView {
  DECLARE_DYNCREATE(AnlageFBSEKFormView2017)
 public:
  AnlageFBSEKFormView2017() : AnlageFBSEKFormView("*539_15_1.RRC") {}
};

// The creator of the name "FBSEK": selects the partner at the position;
// none there gives false. Otherwise the classes of the register year and
// parameters for the position; true.
bool ErzeugeAnlageFBSEK(GesellschafterImp& verzeichnis, int position, GesellschafterAnlage& anlage);
