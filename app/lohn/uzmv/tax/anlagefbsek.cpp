#include "tax/anlagefbsek.h"

#include <cstdio>

#include "tax/zmvgesellschafterdaten.h"
#include "trq/tland.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNCREATE(CTFormParamsAnlageFBSEK, CTFormParamsAnlageFB)
IMPLEMENT_DYNCREATE(AnlageFBSEKDoc, CTSteuerDocument)
IMPLEMENT_DYNCREATE(AnlageFBSEKDoc2015, AnlageFBSEKDoc)
IMPLEMENT_DYNCREATE(AnlageFBSEKDoc2016, AnlageFBSEKDoc)
IMPLEMENT_DYNCREATE(AnlageFBSEKDoc2017, AnlageFBSEKDoc)
IMPLEMENT_DYNCREATE(AnlageFBSEKFormView, CTSteuerAccelFormView)
IMPLEMENT_DYNCREATE(AnlageFBSEKFormView2015, AnlageFBSEKFormView)
IMPLEMENT_DYNCREATE(AnlageFBSEKFormView2016, AnlageFBSEKFormView)
IMPLEMENT_DYNCREATE(AnlageFBSEKFormView2017, AnlageFBSEKFormView)

namespace {
int g_nAnlageFBSEKNr = 0;  // the sheets' own running number
}  // namespace

CTFormParamsAnlageFBSEK::CTFormParamsAnlageFBSEK() : CTFormParamsAnlageFB(++g_nAnlageFBSEKNr) {}

void CTFormParamsAnlageFBSEK::copy(const CTFormParams& other) {
  if (DynamicDowncast<CTFormParamsAnlageFBSEK>(const_cast<CTFormParams*>(&other)))
    CTFormParamsAnlageFB::copy(other);
  else
    CTFormParams::copy(other);
}

bool ErzeugeAnlageFBSEK(GesellschafterImp& verzeichnis, int position, GesellschafterAnlage& anlage) {
  anlage = GesellschafterAnlage{};
  if (!verzeichnis.SelectGesellschafter(position)) return false;
  switch (verzeichnis.GetJahr()) {
    case 2015:
      anlage.pDocClass = RUNTIME_CLASS(AnlageFBSEKDoc2015);
      anlage.pViewClass = RUNTIME_CLASS(AnlageFBSEKFormView2015);
      break;
    case 2016:
      anlage.pDocClass = RUNTIME_CLASS(AnlageFBSEKDoc2016);
      anlage.pViewClass = RUNTIME_CLASS(AnlageFBSEKFormView2016);
      break;
    default:
      anlage.pDocClass = RUNTIME_CLASS(AnlageFBSEKDoc2017);
      anlage.pViewClass = RUNTIME_CLASS(AnlageFBSEKFormView2017);
      break;
  }
  auto params = std::make_shared<CTFormParamsAnlageFBSEK>();
  params->m_nIndex = position;
  params->SetGesellschafterImp(&verzeichnis, true);
  anlage.pParams = std::move(params);
  return true;
}

// --- Document ------------------------------------------------------------------------

BOOL AnlageFBSEKDoc::OnNewDocument() {
  if (!CTSteuerDocument::OnNewDocument()) return 0;
  m_nSeite = 1;
  // A partner no longer there leaves the pages empty; the register tells a
  // failed read itself.
  if (CTFormParamsAnlageFBSEK* p = GetSheetParams()) vakit::Verwirf(p->SelectGesellschafter(0), "pages left empty");
  return 1;
}

void AnlageFBSEKDoc::GetDocInfo(CNDocInfo& info) {
  CTFormParamsAnlageFBSEK* p = GetSheetParams();
  if (p) vakit::Verwirf(p->SelectGesellschafter(0), "pages left empty, as above");
  char titel[40];
  std::snprintf(titel, sizeof titel, "FZSE Einlageblatt %d", p ? p->m_nIndex / 3 : 0);
  info.titel = PtString::FromUtf8(titel);
  SetTitle(info.titel);
  info.seiten = {"Seite 1", "Seite 2"};
}

void AnlageFBSEKDoc::GetDocPageInfo(PtString& info) {
  CTFormParamsAnlageFBSEK* p = GetSheetParams();
  // The first name part of the partner at an offset, when there is one.
  auto haengeAn = [p](int offset, PtString& label) {
    if (!p || !p->SelectGesellschafter(offset)) return false;
    PtString teil1, teil2;
    if (TKorvaneGesellschafter* g = p->GetGesellschafter(); g && g->GetNamensteile(teil1, teil2) == 0) {
      if (label.Len() > 4) label += PtString(", ");
      label += teil1;
    }
    return true;
  };
  PtString label;
  if (NFxGetPrintPageName() == PtString("Seite 1")) {
    label = "B1: ";
    vakit::Verwirf(haengeAn(0, label), "no partner there adds no name");
  } else {
    label = "B2: ";
    if (haengeAn(1, label)) vakit::Verwirf(haengeAn(2, label), "no partner there adds no name");
  }
  info += label;
}

int AnlageFBSEKDoc::PrtSetupPage() {
  RichteAnlageDruckseiteEin(*this);
  return 1;
}

void AnlageFBSEKDoc::SetFormParams(CTFormParams* params) {
  if (auto* p = DynamicDowncast<CTFormParamsAnlageFBSEK>(params)) vakit::Unfehlbar(SetNewFormParams(p));
}

int AnlageFBSEKDoc::ShowPage(const PtString& name, int seite, bool mitSuffix) {
  const int ergebnis = ZeigeAnlageSeite(*this, name, seite, mitSuffix);
  m_nSeite = seite;
  return ergebnis;
}

// --- View ----------------------------------------------------------------------------

// The sheet's two layouts hold every item filled here and in SchreibeBlock.
void AnlageFBSEKFormView::DoDataExchange(CDataExchange* dx) {
  CTSteuerAccelFormView::DoDataExchange(dx);
  auto* doc = DynamicDowncast<AnlageFBSEKDoc>(GetDocument());
  CTFormParamsAnlageFBSEK* params = doc ? doc->GetSheetParams() : nullptr;
  if (!params) return;
  GesellschafterImp* verzeichnis = params->GetGesellschafterImp();
  TMandant* mandant = verzeichnis ? verzeichnis->GetMandant() : nullptr;
  // The client's tax number as its master record keeps it.
  const PtString steuernummer = mandant ? mandant->GetSteuernummer() : PtString();
  if (doc->m_nSeite == 1) {
    vakit::Unfehlbar(SetXItemText(1110, PtString(params->m_nIndex / 3)));
    if (!steuernummer.IsEmpty()) vakit::Unfehlbar(SetXItemText(1100, steuernummer));
    SchreibeBlock(*params, 0);
  } else if (doc->m_nSeite == 2) {
    if (!steuernummer.IsEmpty()) {
      vakit::Unfehlbar(SetXItemText(2000, steuernummer));
      vakit::Unfehlbar(SetXItemText(10219, steuernummer));
    }
    SchreibeBlock(*params, 1);
    SchreibeBlock(*params, 2);
  }
}

namespace {

// The country's name of a partner's code; the code itself when the table
// does not know it.
PtString LandName(const PtString& kuerzel) {
  const auto land = TLand::GetLandByKuerzel(kuerzel);
  return land ? land->GetName() : kuerzel;
}

// The items of the sheet's partner blocks: 18 rows, one column per block.
constexpr UINT kBlock[3][18] = {
    {1390, 1400, 1410, 1420, 1430, 1440, 1450, 1460, 1470, 1480, 1490, 1500, 1510, 1540, 1550, 1560, 1570, 1580},
    {2010, 2020, 2030, 2040, 2050, 2060, 2070, 2080, 2085, 2090, 2100, 2110, 2120, 2150, 2160, 2170, 2180, 2190},
    {2200, 2210, 2220, 2230, 2240, 2250, 2260, 2270, 2280, 2290, 2300, 2310, 2320, 2350, 2360, 2370, 2380, 2390},
};

}  // namespace

void AnlageFBSEKFormView::SchreibeBlock(CTFormParamsAnlageFBSEK& params, int block) {
  if (!params.SelectGesellschafter(block)) return;
  vakit::Verwirf(params.GetAccess(), "opens the register; without it there is no partner below");
  GesellschafterImp* verzeichnis = params.GetGesellschafterImp();
  if (!verzeichnis || !params.GetGesellschafter()) return;
  // The sheet's way: attributes as of 1 January unless the share began in
  // the year, the country's name, the share's formatted texts, a partner
  // with a birth date shown as a person.
  ZMVGesellschafterFuellung art;
  art.bStichtagJahresanfang = true;
  art.bAnteilFormatiert = true;
  art.bPersonMitGeburtsdatum = true;
  art.landName = LandName;
  ZMVGesellschafterDaten daten;
  FillPartnerData(*verzeichnis, params.m_nIndex + block, daten, art);
  // Row 0 is the partner's place in the register, counted from 1; the
  // items are set directly (nothing of the sheet is typed).
  const UINT* ids = kBlock[block];
  for (int r = 0; r < ZMVGesellschafterDaten::kBlockZeilen; ++r)
    if (daten.IsZeileImBlock(r)) vakit::Unfehlbar(SetXItemText(ids[r], daten.GetZeile(r, params.m_nIndex + block + 1)));
}
