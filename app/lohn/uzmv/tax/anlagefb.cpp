/*
 * Produces the Anlage FB of one partner: the register's year selects the document and view
 * classes, the parameters carry the register and the partner's index, and the view fills the two
 * pages from them. The register has one current partner, so SelectGesellschafter must come before
 * GetGesellschafter; OnNewDocument does this for the pages, and the document's title and page
 * information select again for themselves. The document's m_nSeite decides which page the view
 * fills. A query that fails mostly ends as an empty item, not as an error.
 */
#include "tax/anlagefb.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "modulkit/steuernummer.h"
#include "stammkern/stammdaten.h"
#include "trq/tmandant.h"
#include "tax/zmvberklassest502_526.h"
#include "tax/zmvgesellschafterdaten.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNCREATE(CTFormParamsAnlageFB, CTFormParams)
IMPLEMENT_DYNCREATE(AnlageFBDoc, CTSteuerDocument)
IMPLEMENT_DYNCREATE(AnlageFBDoc2015, AnlageFBDoc)
IMPLEMENT_DYNCREATE(AnlageFBDoc2016, AnlageFBDoc)
IMPLEMENT_DYNCREATE(AnlageFBDoc2017, AnlageFBDoc)
IMPLEMENT_DYNCREATE(AnlageFBFormView, CTSteuerAccelFormView)
IMPLEMENT_DYNCREATE(AnlageFBFormView2015, AnlageFBFormView)
IMPLEMENT_DYNCREATE(AnlageFBFormView2016, AnlageFBFormView)
IMPLEMENT_DYNCREATE(AnlageFBFormView2017, AnlageFBFormView)

// --- Shared by the partner attachments ---------------------------------------------

int ZeigeAnlageSeite(CTSteuerDocument& doc, const PtString& name, int seite, bool mitSuffix) {
  // Builds the page name that ChangePage expects: "AnlageFB" and page 2 give "ANLAGEFB_2 ,2" with
  // the suffix and "ANLAGEFB ,2" without. The suffix is the last digit of the page number alone.
  // The cast to unsigned char is needed because toupper is undefined for the negative values that
  // bytes of UTF-8 umlauts can have.
  std::string gross = name.Utf8();
  for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  char text[81];
  if (mitSuffix)
    std::snprintf(text, sizeof text, "%s_%c ,%d", gross.c_str(), static_cast<char>('0' + seite % 10), seite);
  else
    std::snprintf(text, sizeof text, "%s ,%d", gross.c_str(), seite);
  return doc.ChangePage(PtString::FromUtf8(text), 1);
}

void RichteAnlageDruckseiteEin(CTSteuerDocument& doc) {
  // The counter holds the pages already set up, so 0 asks for page 1, for example "NAME_1,1". The
  // buffer takes 20 characters; with a one-digit page number the form name may therefore have at
  // most 16, or the page number is cut off.
  const int n = doc.GetPrintPageCounter() + 1;
  char text[21];
  std::snprintf(text, sizeof text, "%s_%c,%d", doc.GetFormName().Utf8().c_str(), static_cast<char>('0' + n % 10), n);
  // The attachments have two pages, each with its layout in the module.
  vakit::Unfehlbar(doc.ChangePage(PtString::FromUtf8(text), 0) == 1);
}

bool GetSteuernummerGesellschaft(GesellschafterImp& verzeichnis, bool formatiert, PtString& nummer) {
  // Emptied first, so that a caller who passes a used string never gets its old text back with the
  // answer false.
  nummer = PtString();
  TMandant* mandant = verzeichnis.GetMandant();
  if (!mandant) return false;
  nummer = GetSteuernummerFormular526(mandant);
  // The number for form 526 comes first, then the master data's GetAbwSteuernummerFirma, and
  // GetSteuernummer only if that is empty too.
  if (nummer.IsEmpty()) {
    if (const MandantStamm* stamm = verzeichnis.GetMandantStamm())
      nummer = stamm->GetAbwSteuernummerFirma().IsEmpty() ? stamm->GetSteuernummer() : stamm->GetAbwSteuernummerFirma();
  }
  if (formatiert && !nummer.IsEmpty()) {
    // The office is found by the number itself, as the tax forms' own
    // number fields find it.
    if (const Finanzamt* amt = verzeichnis.GetFinanzamtZuBezirk(nummer.ToLong())) {
      // Formatting is a bonus: with no office found or an empty result the number stays as it was
      // read, and the answer is still true.
      const PtString text = GetFormattedSteuerNr(*amt, nummer);
      if (!text.IsEmpty()) nummer = text;
    }
  }
  return !nummer.IsEmpty();
}

// --- Parameters ----------------------------------------------------------------------

namespace {
int g_nAnlageFBNr = 0;  // the class-wide running number
}  // namespace

// The increment comes before the use, so the first object gets number 1.
CTFormParamsAnlageFB::CTFormParamsAnlageFB() : m_nNr(++g_nAnlageFBNr) {}

// Copies share the register instead of duplicating it, so a partner selected through one is the
// current partner for the other as well. The running number m_nNr is not copied; parameters of
// another class pass on their base part only.
void CTFormParamsAnlageFB::copy(const CTFormParams& other) {
  if (&other == this) return;
  CTFormParams::copy(other);
  if (const auto* p = dynamic_cast<const CTFormParamsAnlageFB*>(&other)) {
    m_pGesellschafter = p->m_pGesellschafter;
    m_nIndex = p->m_nIndex;
  }
}

// The offset counts from the own partner and leaves m_nIndex as it is: with index 3, offset 0
// selects partner 3 and offset 1 partner 4. The selection itself changes in the shared register.
bool CTFormParamsAnlageFB::SelectGesellschafter(int offset, bool /*unbenutzt*/) {
  return m_pGesellschafter && m_pGesellschafter->SelectGesellschafter(m_nIndex + offset);
}

TKorvaneGesellschafterAccess* CTFormParamsAnlageFB::GetAccess() {
  return m_pGesellschafter ? m_pGesellschafter->GetAccess() : nullptr;
}

TKorvaneGesellschafter* CTFormParamsAnlageFB::GetGesellschafter() {
  return m_pGesellschafter ? m_pGesellschafter->GetGesellschafter() : nullptr;
}

bool CTFormParamsAnlageFB::FindBeteiligung(std::shared_ptr<const TRQGesellschafter::TBeteiligung>& anteil,
                                           std::shared_ptr<const TRQGesellschafter::TBeteiligung>& gleich) {
  return m_pGesellschafter && m_pGesellschafter->FindBeteiligung(anteil, gleich, true);
}

// With addRef false the caller gives its reference away. The new reference is taken before the old
// one is released; the other way round, the register could be destroyed in between. A null pointer
// changes nothing, and a register set earlier stays.
void CTFormParamsAnlageFB::SetGesellschafterImp(GesellschafterImp* verzeichnis, bool addRef) {
  if (!verzeichnis) return;
  m_pGesellschafter = GesellschafterRef(verzeichnis);
  if (!addRef) verzeichnis->Release();  // the caller's reference is now this one
}

bool ErzeugeAnlageFB(GesellschafterImp& verzeichnis, int /*position*/, GesellschafterAnlage& anlage) {
  anlage = GesellschafterAnlage{};
  // Only 2015 and 2016 have cases of their own; each other year gets the 2017 classes, an earlier
  // one such as 2014 included.
  switch (verzeichnis.GetJahr()) {
    case 2015:
      anlage.pDocClass = RUNTIME_CLASS(AnlageFBDoc2015);
      anlage.pViewClass = RUNTIME_CLASS(AnlageFBFormView2015);
      break;
    case 2016:
      anlage.pDocClass = RUNTIME_CLASS(AnlageFBDoc2016);
      anlage.pViewClass = RUNTIME_CLASS(AnlageFBFormView2016);
      break;
    default:
      anlage.pDocClass = RUNTIME_CLASS(AnlageFBDoc2017);
      anlage.pViewClass = RUNTIME_CLASS(AnlageFBFormView2017);
      break;
  }
  auto params = std::make_shared<CTFormParamsAnlageFB>();
  // The index is fixed now, from the partner current in the register, because the register may
  // have moved on by the time the document opens.
  params->m_nIndex = verzeichnis.GetIndex();
  // The register is only lent to this function, so the parameters need a reference of their own.
  params->SetGesellschafterImp(&verzeichnis, true);
  anlage.pParams = std::move(params);
  return true;
}

// --- Document ------------------------------------------------------------------------

BOOL AnlageFBDoc::OnNewDocument() {
  if (!CTSteuerDocument::OnNewDocument()) return 0;
  // The view fills page 1 until ShowPage says otherwise.
  m_nSeite = 1;
  // A partner no longer there leaves the pages empty; the register tells a
  // failed read itself.
  if (CTFormParamsAnlageFB* p = GetAnlageParams()) vakit::Verwirf(p->SelectGesellschafter(0), "pages left empty");
  return 1;
}

void AnlageFBDoc::GetDocInfo(CNDocInfo& info) {
  // 0 stands for no partner or no readable number; it is set again after a failed query, which may
  // have written to nr. The number is padded to four places, so 7 gives "GS Anlage FB Nr.    7".
  long nr = 0;
  if (CTFormParamsAnlageFB* p = GetAnlageParams(); p && p->SelectGesellschafter(0))
    if (TKorvaneGesellschafter* g = p->GetGesellschafter(); !g || g->GetGesellschafterNr(nr) != 0) nr = 0;
  char titel[40];
  std::snprintf(titel, sizeof titel, "GS Anlage FB Nr. %4d", static_cast<int>(nr));
  info.titel = PtString::FromUtf8(titel);
  SetTitle(info.titel);
  info.seiten = {"Seite 1", "Seite 2"};
}

void AnlageFBDoc::GetDocPageInfo(PtString& info) {
  CTFormParamsAnlageFB* p = GetAnlageParams();
  // Without a partner info keeps its text; otherwise the name is appended to it, not put in its
  // place.
  if (!p || !p->SelectGesellschafter(0)) return;
  PtString teil1, teil2;
  if (TKorvaneGesellschafter* g = p->GetGesellschafter(); g && g->GetNamensteile(teil1, teil2) == 0)
    info += teil1 + PtString(" ") + teil2;
}

int AnlageFBDoc::PrtSetupPage() {
  RichteAnlageDruckseiteEin(*this);
  return 1;
}

void AnlageFBDoc::SetFormParams(CTFormParams* params) {
  // Parameters of another class are ignored, and the document keeps those it has.
  if (auto* p = DynamicDowncast<CTFormParamsAnlageFB>(params)) vakit::Unfehlbar(SetNewFormParams(p));
}

int AnlageFBDoc::ShowPage(const PtString& name, int seite, bool mitSuffix) {
  const int ergebnis = ZeigeAnlageSeite(*this, name, seite, mitSuffix);
  // DoDataExchange goes by this number, so it has to change together with the layout.
  m_nSeite = seite;
  return ergebnis;
}

// --- View ----------------------------------------------------------------------------

void AnlageFBFormView::DoDataExchange(CDataExchange* dx) {
  CTSteuerAccelFormView::DoDataExchange(dx);
  // The direction of the exchange is not asked for: the items are filled from the register each
  // time, and nothing is read back from them here.
  auto* doc = DynamicDowncast<AnlageFBDoc>(GetDocument());
  CTFormParamsAnlageFB* params = doc ? doc->GetAnlageParams() : nullptr;
  if (!params) return;
  if (doc->m_nSeite == 1) FuelleSeite1(*params);
  if (doc->m_nSeite == 2) FuelleSeite2(*params);
}

namespace {

// The client's two name lines joined by a blank.
PtString MandantName(GesellschafterImp& verzeichnis) {
  const MandantStamm* stamm = verzeichnis.GetMandantStamm();
  if (!stamm) return PtString();
  PtString name = stamm->GetName1();
  if (!name.IsEmpty() && !stamm->GetName2().IsEmpty()) name += PtString(" ");
  return name + stamm->GetName2();
}

// The partner's tax number, formatted for its finance office (by the
// office number of its finance-office query) when that is known.
PtString FormatierteSteuernummer(GesellschafterImp& verzeichnis, const TKorvaneGesellschafter& g) {
  // Unlike the company's number, whose office is found through the number itself, this one goes by
  // the office's own number. An unknown office or a failed formatting gives the number as stored;
  // only a number that cannot be read gives an empty text.
  PtString nummer;
  if (g.GetSteuernummer(nummer) != 0) return PtString();
  PtString amtText, amtNr;
  if (g.GetFinanzamt(amtText, amtNr) != 0) return nummer;
  const Finanzamt* amt = verzeichnis.GetFinanzamtZuNr(amtNr);
  if (!amt) return nummer;
  const PtString formatiert = GetFormattedSteuerNr(*amt, nummer);
  return formatiert.IsEmpty() ? nummer : formatiert;
}

// Title and academic grade: "Prof. Dr.", " Dr." without title.
PtString TitelMitGrad(const TKorvaneGesellschafter& g) {
  PtString titel, grad;
  vakit::Verwirf(g.GetTitel(titel), "a partner without a title keeps the empty one");
  if (g.GetAkademischerGrad(grad) == 0 && !grad.IsEmpty()) titel += PtString(" ") + grad;
  return titel;
}

}  // namespace

// The page's layout holds every item filled here (the layouts are written
// from these lists), so no item is missing.
void AnlageFBFormView::FuelleSeite1(CTFormParamsAnlageFB& params) {
  vakit::Verwirf(params.GetAccess(), "opens the register; without it there is no partner below");
  TKorvaneGesellschafter* g = params.GetGesellschafter();
  GesellschafterImp* verzeichnis = params.GetGesellschafterImp();
  if (!g || !verzeichnis) return;
  // Takes a query as a member pointer and writes its answer to an item. A failed query writes an
  // empty text, so the item is set in either case and keeps nothing from an earlier fill.
  auto text = [this](UINT id, int (TRQGesellschafter::*abfrage)(PtString&) const, const TKorvaneGesellschafter& p) {
    PtString wert;
    if ((p.*abfrage)(wert) != 0) wert = PtString();
    vakit::Unfehlbar(SetXItemText(id, wert));
  };
  PtDate geburt;
  vakit::Unfehlbar(
      SetXItemText(21961, g->GetGeburtsdatum(geburt) == 0 ? ZMVGesellschafterDatumText(geburt) : PtString()));
  text(21453, &TRQGesellschafter::GetLand, *g);
  text(21834, &TRQGesellschafter::GetNamenszusatz, *g);
  text(21828, &TRQGesellschafter::GetAnrede, *g);
  PtString amtText, amtNr;
  vakit::Unfehlbar(SetXItemText(10485, g->GetFinanzamt(amtText, amtNr) == 0 ? amtText : PtString()));
  text(10483, &TRQGesellschafter::GetStrasse, *g);
  text(10488, &TRQGesellschafter::GetAdresseA, *g);
  PtString gesellschaft;
  vakit::Verwirf(GetSteuernummerGesellschaft(*verzeichnis, true, gesellschaft), "without a number the item stays empty");
  vakit::Unfehlbar(SetXItemText(10219, gesellschaft));
  text(10019, &TRQGesellschafter::GetSteuerIdentnummer, *g);
  PtString plz, ort;
  // One answer covers both values, so a failure empties both rather than showing half an address.
  if (g->GetPLZUndOrt(plz, ort) != 0) plz = ort = PtString();
  vakit::Unfehlbar(SetXItemText(21836, ort));
  vakit::Unfehlbar(SetXItemText(21838, plz));
  PtString teil1, teil2;
  if (g->GetNamensteile(teil1, teil2) != 0) teil1 = teil2 = PtString();
  // A partner that is no person (a company) has no first name: its name
  // goes whole into the name.
  if (int art = -1; g->GetArtAm(PtDate(1, 1, verzeichnis->GetJahr()), art) == 0 && art != 0 && art != 1 && !teil2.IsEmpty()) {
    // Types 0 and 1 keep the two parts separate, as does a type that cannot be read. For any other
    // type "Bau" and "GmbH" become "Bau GmbH" in item 10024, and item 10482 stays empty.
    if (!teil1.IsEmpty()) teil1 += PtString(" ");
    teil1 += teil2;
    teil2 = PtString();
  }
  vakit::Unfehlbar(SetXItemText(10482, teil2));
  vakit::Unfehlbar(SetXItemText(21831, TitelMitGrad(*g)));
  vakit::Unfehlbar(SetXItemText(10486, FormatierteSteuernummer(*verzeichnis, *g)));
  long nr = 0;
  // A number of 0 counts as none and is not printed.
  vakit::Unfehlbar(SetXItemText(20481, g->GetGesellschafterNr(nr) == 0 && nr != 0 ? PtString(nr) : PtString()));
  // The index counts from 0, the form from 1: the first partner prints 1.
  vakit::Unfehlbar(SetXItemText(10751, PtString(params.m_nIndex + 1)));
  text(22262, &TRQGesellschafter::GetAdresseD, *g);
  text(22261, &TRQGesellschafter::GetAdresseC, *g);
  text(22260, &TRQGesellschafter::GetAdresseB, *g);
  vakit::Unfehlbar(SetXItemText(10286, MandantName(*verzeichnis)));
  vakit::Unfehlbar(SetXItemText(10024, teil1));
}

// As page 1: every item is in the page's layout.
void AnlageFBFormView::FuelleSeite2(CTFormParamsAnlageFB& params) {
  TKorvaneGesellschafterAccess* access = params.GetAccess();
  TKorvaneGesellschafter* g = params.GetGesellschafter();
  GesellschafterImp* verzeichnis = params.GetGesellschafterImp();
  if (!g || !verzeichnis) return;
  // The attributes hold as of the share's start when it began in the year,
  // else as of the year's first day.
  PtDate stichtag(1, 1, verzeichnis->GetJahr());
  std::shared_ptr<const TRQGesellschafter::TBeteiligung> anteil, gleich;
  // Both conditions are needed, as the code below uses anteil without a further check whenever
  // mitAnteil is set.
  const bool mitAnteil = params.FindBeteiligung(anteil, gleich) && anteil;
  if (mitAnteil) {
    PtDate ab;
    // For 2016, a share that began on 1 April 2016 moves the date there; one that began in 2012
    // leaves it at 1 January 2016.
    if (anteil->GetAnteilGueltigAb(ab) == 0 && ab.IsDate() && ab.Year() == verzeichnis->GetJahr()) stichtag = ab;
  }
  PtDate d1, d2;
  const PtString datum1 = g->GetDatum1(d1) == 0 ? ZMVGesellschafterDatumText(d1) : PtString();
  vakit::Unfehlbar(SetXItemText(21276, datum1));
  vakit::Unfehlbar(SetXItemText(10494, datum1));
  vakit::Unfehlbar(SetXItemText(10495, g->GetDatum2(d2) == 0 ? ZMVGesellschafterDatumText(d2) : PtString()));

  // Both marks start unset and are written at the end in any case. They stay unset without a
  // share, or when the kind of share entry cannot be read.
  bool markKapital = false, markBruch = false;
  if (mitAnteil) {
    PtString kapital, prozent, teil1, teil2;
    // Only the answer false supplies the two parts for items 10490 and 10489; kapital is used
    // below whatever the answer was.
    if (!verzeichnis->FormatKapitalUndAnteil(anteil.get(), kapital, prozent, teil1, teil2)) {
      vakit::Unfehlbar(SetXItemText(10490, teil1));
      vakit::Unfehlbar(SetXItemText(10489, teil2));
    }
    TGesellschafterVerzeichnis::eAnteilsverteilung art = TGesellschafterVerzeichnis::kBruch;
    if (access && access->GetGesellschafterAnteilserfassungAls(art) == 0) {
      // Both percentage kinds show the capital and set its mark; each remaining kind sets the mark
      // for the fraction and leaves item 10492 alone.
      if (art == TGesellschafterVerzeichnis::kProzent || art == TGesellschafterVerzeichnis::kProzentMitKapital) {
        vakit::Unfehlbar(SetXItemText(10492, kapital));
        markKapital = true;
      } else {
        markBruch = true;
      }
    }
    if (anteil->GetAnteilEinlage() > 0) vakit::Unfehlbar(SetXItemText(10496, anteil->GetAnteilEinlage()));
  }

  // If there is no version at the key date, a second query with 0 in place of the date is tried.
  // The reset drops whatever a failed call left behind, so that 0.0 is entered then.
  std::unique_ptr<TGesellschafterVersion> version;
  if (g->GetGesellschafterVersionAt(stichtag, 2, true, false, version) != 0 || !version)
    if (g->GetGesellschafterVersionAt(0, 2, version) != 0) version.reset();
  vakit::Unfehlbar(SetXItemText(21178, version ? version->GetBeteiligteKapitalgesellschProzent() : 0.0));

  int art = 0;
  // The register's type is the index, the text the form's code: 1 prints "0", 2 prints "1", 3
  // prints "3" and 4 prints "5". The range check protects the five entries; type 0 and values
  // outside print nothing.
  static const char* const kArt[] = {"", "0", "1", "3", "5"};
  vakit::Unfehlbar(SetXItemText(20683, g->GetArtAm(stichtag, art) == 0 && art >= 0 && art <= 4 ? kArt[art] : ""));
  int zweit = 0;
  PtString zweitText;
  // A 0 is written as a blank, which differs from the empty text for a failed query or a value
  // above 9.
  if (g->GetZweitKennungAm(stichtag, zweit) == 0) {
    if (zweit == 0) zweitText = " ";
    if (zweit >= 1 && zweit <= 9) zweitText = PtString(zweit);
  }
  vakit::Unfehlbar(SetXItemText(10487, zweitText));
  int dritt = 0;
  bool markDritt = false;
  PtString drittText;
  // Value 1 is shown by the mark in item 10498 alone. The others are recoded for item 10499: 2 and
  // 4 become "2", 3 becomes "1" and 5 becomes "3"; anything else leaves both empty.
  if (g->GetDrittKennungAm(stichtag, dritt) == 0) {
    if (dritt == 1) markDritt = true;
    if (dritt == 2 || dritt == 4) drittText = "2";
    if (dritt == 3) drittText = "1";
    if (dritt == 5) drittText = "3";
  }
  vakit::Unfehlbar(SetXItemText(10499, drittText));
  bool ja = false;
  // A failed query looks the same as a no: the item is empty.
  vakit::Unfehlbar(SetXItemText(21454, g->GetJaNeinAm(stichtag, ja) == 0 && ja ? "1" : ""));

  // No value is worked out for these items; they are emptied explicitly so that nothing from an
  // earlier fill stays in them.
  for (UINT id : {10534u, 10532u, 10533u, 20182u, 22259u, 20256u, 10186u, 22258u, 22257u, 10545u, 20215u, 20184u,
                  10606u})
    vakit::Unfehlbar(SetXItemText(id, PtString()));
  // The marks are written when false as well, which takes off one set for a partner shown before.
  vakit::Unfehlbar(SetXItemMark(10498, markDritt));
  vakit::Unfehlbar(SetXItemMark(10538, markKapital));
  vakit::Unfehlbar(SetXItemMark(10539, markBruch));
  PtString gesellschaft;
  vakit::Verwirf(GetSteuernummerGesellschaft(*verzeichnis, true, gesellschaft), "without a number the item stays empty");
  vakit::Unfehlbar(SetXItemText(10219, gesellschaft));
}
