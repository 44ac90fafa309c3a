/*
 * Edits the master data record that a client keeps for the earnings survey: contact, addresses,
 * branch of industry and the answers on pay agreements. OnInitDialog loads the record from the
 * client's form, and DoDataExchange moves it to and from the items with the help of tables. The
 * three lookup commands change items only, so their values reach the record when OnOK reads the
 * dialog. OnOK writes the record first and then checks it against a survey document, so faults in
 * the data hold up the closing but not the saving.
 */
#include "statistics/zmvfastamdatdlg.h"

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "prjzmvip/tzmvproject.h"
#include "statistics/zmvmandantenstamm.h"
#include "statistics/zmvstatamtdlg.h"
#include "statistics/zmvstatimpwidlg.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"
#include "zmvestat/estatxml_4607.h"

IMPLEMENT_DYNAMIC(ZMVFAStamdatDlg, ZMVBasisDialog)

namespace {

// The items shown as they are and their record fields.
struct Textfeld {
  // A pointer to member ties the item to its field, so one loop can load the items and another
  // store them.
  UINT item;
  PtString ZMVMandantenDaten::*feld;
};
// A new text item needs just a row here to be loaded and stored. OnAnschrift, OnStatAmt and
// OnWirtschaftszweig name some of these items by number, so a changed id has to be changed there
// too.
constexpr Textfeld kTextfelder[] = {
    {10081, &ZMVMandantenDaten::m_Ansprechpartner},  {10082, &ZMVMandantenDaten::m_Telefon},
    {10121, &ZMVMandantenDaten::m_Telefax},          {10083, &ZMVMandantenDaten::m_EMail},
    {10084, &ZMVMandantenDaten::m_Betrieb1},         {10085, &ZMVMandantenDaten::m_Betrieb2},
    {10086, &ZMVMandantenDaten::m_Betriebsnummer},   {10087, &ZMVMandantenDaten::m_Wirtschaftszweig},
    {10089, &ZMVMandantenDaten::m_Empfaenger1},      {10091, &ZMVMandantenDaten::m_Empfaenger2},
    {10092, &ZMVMandantenDaten::m_Empfaenger3},      {10093, &ZMVMandantenDaten::m_Empfaenger4},
    {10094, &ZMVMandantenDaten::m_EmpfaengerPLZ},    {10095, &ZMVMandantenDaten::m_EmpfaengerOrt},
    {10161, &ZMVMandantenDaten::m_Absender1},        {10162, &ZMVMandantenDaten::m_Absender2},
    {10163, &ZMVMandantenDaten::m_Absender3},        {10164, &ZMVMandantenDaten::m_Absender4},
    {10146, &ZMVMandantenDaten::m_AbsenderPLZ},      {10147, &ZMVMandantenDaten::m_AbsenderOrt},
    {10211, &ZMVMandantenDaten::m_Text1330},         {10212, &ZMVMandantenDaten::m_BerichtsempfaengerKennung},
};

struct KastenDialog {
  // The fields hold 1 for a checked box and 0 otherwise.
  UINT item;
  int ZMVMandantenDaten::*feld;
};
constexpr KastenDialog kKaestenDialog[] = {{ZMVFAStamdatDlg::kTarifJa, &ZMVMandantenDaten::m_Tarifbindung1},
                               {ZMVFAStamdatDlg::kTarifNein, &ZMVMandantenDaten::m_Tarifbindung2},
                               {ZMVFAStamdatDlg::kMindestJa, &ZMVMandantenDaten::m_Mindestlohnbranche1},
                               {ZMVFAStamdatDlg::kMindestNein, &ZMVMandantenDaten::m_Mindestlohnbranche2},
                               {ZMVFAStamdatDlg::kMindestWeissNicht, &ZMVMandantenDaten::m_Mindestlohnbranche3}};

// OnCommand walks the pairs up to the one whose first item is 0. A question with three answers
// needs a pair for each two of them: checking kMindestNein clears kMindestJa through the second
// pair and kMindestWeissNicht through the third.
constexpr ZMVFAStamdatDlg::ExklusivPaar kPaareDialog[] = {
    {ZMVFAStamdatDlg::kTarifJa, ZMVFAStamdatDlg::kTarifNein},
    {ZMVFAStamdatDlg::kMindestJa, ZMVFAStamdatDlg::kMindestNein},
    {ZMVFAStamdatDlg::kMindestNein, ZMVFAStamdatDlg::kMindestWeissNicht},
    {ZMVFAStamdatDlg::kMindestJa, ZMVFAStamdatDlg::kMindestWeissNicht},
    {0, 0}};

// The checks of the record against the survey document: element, group,
// label, length, kind, counted.
struct Pruefung {
  const char* element;
  const char* gruppe;
  const char* label;
  int laenge;
  EStatXMLFormular::ValidateTyp typ;
  bool gezaehlt;
};
constexpr const char* kNameDialog = "nachricht_segment_berichtspflichtiger_identifikation_identitaet_organisation_name";
constexpr const char* kStrasse = "nachricht_segment_berichtspflichtiger_identifikation_adresse_strasse";
constexpr const char* kHausnummer = "nachricht_segment_berichtspflichtiger_identifikation_adresse_hausnummer";
constexpr const char* kPlz = "nachricht_segment_berichtspflichtiger_identifikation_adresse_postleitzahl";
constexpr const char* kOrt = "nachricht_segment_berichtspflichtiger_identifikation_adresse_ort";
constexpr const char* kKontakt = "nachricht_segment_berichtspflichtiger_kontakt_identitaet_person_nachname";
constexpr const char* kEmpfaenger = "nachricht_berichtsempfaenger_kennung";
constexpr const char* kEinheit = "nachricht_segment_hmm_BerichtseinheitID";
constexpr const char* kTaetigkeit = "nachricht_segment_hmm_TaetigkeitBetrieb";
constexpr const char* kTarif = "nachricht_segment_hmm_Tarifregelung";
using V = EStatXMLFormular::ValidateTyp;
// An element that must be filled and is also tested for its length has two rows, of which the
// first is the counted one. OnOK runs the rows in this order against one document, so a further
// check is added here without touching OnOK.
constexpr Pruefung kPruefungen[] = {
    {kNameDialog, "Berichtspflichtiger", "", 255, V::eNichtLeer, true},
    {kNameDialog, "Berichtspflichtiger", "", 255, V::eLaenge, false},
    {kStrasse, "Berichtspflichtiger", "", 255, V::eNichtLeer, true},
    {kStrasse, "Berichtspflichtiger", "", 255, V::eLaenge, false},
    {kHausnummer, "Berichtspflichtiger", "", 4, V::eNichtLeer, true},
    {kHausnummer, "Berichtspflichtiger", "", 4, V::eLaenge, false},
    {kPlz, "Berichtspflichtiger", "", 255, V::eNichtLeer, true},
    {kPlz, "Berichtspflichtiger", "", 255, V::eLaenge, false},
    {kOrt, "Berichtspflichtiger", "", 255, V::eNichtLeer, true},
    {kOrt, "Berichtspflichtiger", "", 255, V::eLaenge, false},
    {kKontakt, "Berichtspflichtiger", "", 255, V::eLaenge, true},
    {kEmpfaenger, "Berichtsempfaenger", "Bundesland/ID", 2, V::eNichtLeer, true},
    {kEmpfaenger, "Berichtsempfaenger", "Bundesland/ID", 2, V::eLaenge, false},
    {kEinheit, "Absender", "", 0, V::eIndividuell, true},
    {kTaetigkeit, "Wirtschaftszweig", "_", 150, V::eNichtLeer, true},
    {kTaetigkeit, "Wirtschaftszweig", "_", 150, V::eLaenge, false},
    {kTarif, "Stammdaten", "", 200, V::eLaenge, false},
};

}  // namespace

// The record is created here, so DoDataExchange can use it without a test for null even when no
// form is found for the client.
ZMVFAStamdatDlg::ZMVFAStamdatDlg(CWnd* parent, int mandantNr)
    : ZMVBasisDialog(PtString("*FASTDAT.RRC"), parent),
      m_nMandantNr(mandantNr),
      m_pDaten(std::make_unique<ZMVMandantenDaten>()) {}

// Defined here, where ZMVMandantenDaten is a complete type, as deleting it through the unique_ptr
// requires.
ZMVFAStamdatDlg::~ZMVFAStamdatDlg() = default;

const MessageMap* ZMVFAStamdatDlg::GetMessageMap() const {
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<ZMVFAStamdatDlg>(kStatAmt, BN_CLICKED, &ZMVFAStamdatDlg::OnStatAmt),
                               BeiMeldung<ZMVFAStamdatDlg>(kAnschrift, BN_CLICKED, &ZMVFAStamdatDlg::OnAnschrift),
                               BeiMeldung<ZMVFAStamdatDlg>(kWirtschaftszweig, BN_CLICKED,
                                                           &ZMVFAStamdatDlg::OnWirtschaftszweig)}};
  return &map;
}

const ZMVFAStamdatDlg::ExklusivPaar* ZMVFAStamdatDlg::GetExklusivPaare() const { return kPaareDialog; }

BOOL ZMVFAStamdatDlg::OnCommand(WPARAM w, LPARAM l) {
  // The base class goes first, and a command it has dealt with does not reach the pairs.
  if (ZMVBasisDialog::OnCommand(w, l)) return 1;
  const UINT id = static_cast<UINT>(w & 0xFFFF);
  // The low word of w is the item, the high word its notification. Unchecking a box stops here and
  // leaves its partner alone, so a question can also stay without an answer.
  if ((w >> 16) != BN_CLICKED || GetCheck(id) == 0) return 0;
  // Checking one box of a pair clears its partner.
  bool gefunden = false;
  for (const ExklusivPaar* p = GetExklusivPaare(); p && p->a != 0; ++p) {
    if (p->a == id) SetCheck(p->b, 0);
    if (p->b == id) SetCheck(p->a, 0);
    gefunden = gefunden || p->a == id || p->b == id;
  }
  return gefunden ? 1 : 0;
}

BOOL ZMVFAStamdatDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Vorbelegung Verdiensterhebung"));
  // The same form holds the filter list of the client choice. The record is read whole and written
  // back whole, so fields without an item here keep their loaded values.
  m_formular = MandantenStammFormular(static_cast<unsigned long>(m_nMandantNr));
  if (m_formular) vakit::Unfehlbar(m_formular->GetMandantenDaten(m_pDaten.get()));
  UpdateData(false);
  return antwort;
}

void ZMVFAStamdatDlg::DoDataExchange(CDataExchange* dx) {
  ZMVBasisDialog::DoDataExchange(dx);
  // The mode decides which variant is visible: the boxes with their two hints, or the free text
  // with its own. Visibility is set in both directions, before any value is moved.
  const bool neu = ZMVFunc::GetUse2012();
  for (const KastenDialog& k : kKaestenDialog) ShowItem(k.item, neu);
  ShowItem(kHinweis2012a, neu);
  ShowItem(kHinweis2012b, neu);
  ShowItem(kTarifText, !neu);
  ShowItem(kHinweisAlt, !neu);
  ZMVMandantenDaten& d = *m_pDaten;
  if (dx->m_bSaveAndValidate) {
    // Only the fields of the visible variant are taken over. Those of the other keep what was
    // loaded, so saving in one mode does not erase the answers given in the other.
    if (neu)
      for (const KastenDialog& k : kKaestenDialog) d.*k.feld = GetCheck(k.item) != 0 ? 1 : 0;
    else
      d.m_Tarifregelung = GetItemText(kTarifText);
    for (const Textfeld& t : kTextfelder) d.*t.feld = GetItemText(t.item);
    return;
  }
  if (neu) {
    // Cleared first, because below at most one box per question is set. A record with both
    // m_Tarifbindung1 and m_Tarifbindung2 at 1 shows just kTarifJa, and the next save in this mode
    // stores 1 and 0.
    for (const KastenDialog& k : kKaestenDialog) SetCheck(k.item, 0);
    // One answer of each question: "yes" wins over "no".
    if (d.m_Tarifbindung1 == 1)
      SetCheck(kTarifJa, 1);
    else if (d.m_Tarifbindung2 == 1)
      SetCheck(kTarifNein, 1);
    if (d.m_Mindestlohnbranche1 == 1)
      SetCheck(kMindestJa, 1);
    else if (d.m_Mindestlohnbranche2 == 1)
      SetCheck(kMindestNein, 1);
    else if (d.m_Mindestlohnbranche3 == 1)
      SetCheck(kMindestWeissNicht, 1);
  } else {
    SetItemText(kTarifText, d.m_Tarifregelung);
  }
  for (const Textfeld& t : kTextfelder) SetItemText(t.item, d.*t.feld);
}

void ZMVFAStamdatDlg::OnAnschrift() {
  std::array<PtString, 5> werte;
  if (!MandantenAnschrift(static_cast<unsigned long>(m_nMandantNr), werte)) return;
  // The order must match the values of MandantenAnschrift: three sender lines, then postal code
  // and town. The fourth sender line, item 10164, keeps its text.
  const UINT items[5] = {10161, 10162, 10163, 10146, 10147};
  for (size_t i = 0; i < werte.size(); ++i) SetItemText(items[i], werte[i]);
}

void ZMVFAStamdatDlg::OnStatAmt() {
  ZMVStatAmtDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  PtString f[7];
  dlg.GetStatAmtAuswahl(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
  // The order must match the arguments of GetStatAmtAuswahl. Item 10093, the fourth recipient
  // line, is left out and keeps its text.
  const UINT items[7] = {10089, 10091, 10092, 10094, 10095, 10211, 10212};
  for (int i = 0; i < 7; ++i) SetItemText(items[i], f[i]);
}

void ZMVFAStamdatDlg::OnWirtschaftszweig() {
  ZMVStatImpWiDlg dlg(this);
  if (dlg.DoModal() == IDOK) SetItemText(10087, dlg.GetWirtschaftszweig());
}

void ZMVFAStamdatDlg::OnOK() {
  // Brings the items into the record, including what the lookup commands filled in; both the
  // writing and the checks below work on it.
  UpdateData(true);
  if (!m_formular) return;
  // A record that could not be written is never taken.
  if (const int rc = m_formular->WriteMandantenDaten(m_pDaten.get()); rc != 0) {
    AfxMessageBox(PtString("Die Vorbelegung konnte nicht gespeichert werden (") + PtString(rc) + PtString(")."),
                  MB_OK | MB_ICONSTOP);
    return;
  }
  // The dialog knows a client but no form, so the checks use the document of form 4607. FillAll
  // has to run before them, as it fills the document they look into.
  EStatXML_4607 dokument(m_pDaten.get(), nullptr, nullptr);
  dokument.FillAll();
  for (const Pruefung& p : kPruefungen)
    vakit::Verwirf(dokument.ValidateXMLValue(PtString(p.element), PtString(p.gruppe), PtString(p.label), p.laenge,
                                             p.typ, p.gezaehlt),
                   "a failed check is collected for the error text below");
  PtString fehler;
  // An answer other than 0 closes the dialog without a question; with 0 the collected text is
  // shown.
  if (dokument.PrintErrorsText(fehler) != 0) {
    ZMVBasisDialog::OnOK();
    return;
  }
  // "No" is the preset button, so pressing Enter keeps the dialog open for corrections. The record
  // is already written by then, and the next OK writes it again.
  if (MessageBox(fehler + "\n" + "Wollen Sie fortfahren ohne die Fehler zu korrigieren?",
                 PtString("KORVANE - Fehlerhinweis"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONERROR) == IDYES)
    ZMVBasisDialog::OnOK();
}
