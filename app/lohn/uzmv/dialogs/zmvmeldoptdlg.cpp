/*
 * Lets the user edit the EEL message options and writes them to the client master-data form.
 * OnInitDialog fetches that form and reads its options into m_pOptionen, TauscheDaten carries
 * values between options and items, and PruefeVerzeichnisse decides from the item texts whether OK
 * is enabled. OnOK goes the other way: checks first, then items to options, folders rewritten by
 * OptionenOrdner, and the write last. m_pStamm ties both ends together: when it is null the dialog
 * still opens, but OnOK refuses to store.
 */
#include "dialogs/zmvmeldoptdlg.h"

#include <filesystem>
#include <system_error>

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvmandantendaten.h"
#include "instkonf/instkonf.h"
#include "modulkit/modulkit.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvdienste.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace fs = std::filesystem;

IMPLEMENT_DYNAMIC(ZMVMeldOptDlg, ZMVBasisDialog)

namespace {

fs::path Datenordner() {
  fs::path daten(GetDestinationManager()->GetValue(PtString("datapath")).Utf8());
  // A path ending in a separator has no file name part, so parent_path only drops that separator:
  // "D:/Daten/" becomes "D:/Daten".
  if (!daten.empty() && !daten.has_filename()) daten = daten.parent_path();
  return daten;
}

}  // namespace

PtString OptionenOrdner(const PtString& ordner) {
  // Trimmed as in OrdnerGueltig, so that the folder stored is the one that was checked.
  return PfadIn(Datenordner().string(), PtString(PtString(ordner).Trim().Utf8()));
}

bool OrdnerGueltig(const PtString& ordner) {
  const std::string text = PtString(ordner).Trim().Utf8();
  if (text.empty()) return true;
  fs::path pfad(text);
  // A relative text is looked up below the data folder: "aus" with the data folder "D:/Daten"
  // tests "D:/Daten/aus".
  if (pfad.is_relative()) pfad = Datenordner() / pfad;
  // With an error code is_directory does not throw; a path that cannot be queried counts as not
  // existing.
  std::error_code ec;
  return fs::is_directory(pfad, ec);
}

ZMVMeldOptDlg::ZMVMeldOptDlg(TZMVProject* projekt, CWnd* parent)
    : ZMVBasisDialog(PtString("*ZMVMELDOPT.RRC"), parent),
      m_pOptionen(std::make_unique<ZMVOptionenGlobal>()),
      m_pProject(projekt) {}

// Defined here because the header only forward-declares ZMVOptionenGlobal, and the unique_ptr
// needs the complete type to delete it.
ZMVMeldOptDlg::~ZMVMeldOptDlg() = default;

const MessageMap* ZMVMeldOptDlg::GetMessageMap() const {
  // Built once and shared by all instances, so the handlers capture nothing and reach their dialog
  // through self.
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {{WM_COMMAND, kWaehleZiel,
                                [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                  static_cast<ZMVMeldOptDlg&>(self).WaehleZielverzeichnis();
                                  return 0;
                                }},
                               {WM_COMMAND, kWaehleSicherung,
                                [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                  static_cast<ZMVMeldOptDlg&>(self).WaehleSicherungsverzeichnis();
                                  return 0;
                                }},
                               {7286, 0, [](CWnd& self, WPARAM w, LPARAM l) -> LRESULT {
                                  return static_cast<ZMVMeldOptDlg&>(self).OnFokuswechsel(static_cast<UINT>(w),
                                                                                         static_cast<UINT>(l));
                                }}}};
  return &map;
}

BOOL ZMVMeldOptDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Optionen EEL-Meldungen"));
  m_pStamm.Reset();
  if (TZMVFormularManager* manager = m_pProject ? m_pProject->GetManager() : nullptr) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
    // A failed fetch must leave m_pStamm null, since OnOK takes a set pointer to mean that the
    // options can be written.
    if (set->GetMandantDatenFormular(m_pStamm.Out(), true) != 0) m_pStamm.Reset();
    if (m_pStamm) vakit::Unfehlbar(m_pStamm->GetGlobalOptionen(m_pOptionen.get()));
  }
  TauscheDaten(false);
  // Item 0 matches neither folder, so the result is 0 in every case; the call is made for the
  // state of OK.
  vakit::Unfehlbar(PruefeVerzeichnisse(0));
  return antwort;
}

void ZMVMeldOptDlg::TauscheDaten(bool bSave) {
  ZMVOptionenGlobal& o = *m_pOptionen;
  if (bSave) {
    o.m_JobIn = GetItemText(kZiel);
    o.m_SicherungEEL = GetItemText(kSicherung);
    o.m_TestuebertragungEEL = PtString(GetCheck(kTest) ? "1" : "0");
    return;
  }
  SetItemText(kZiel, o.m_JobIn);
  SetItemText(kSicherung, o.m_SicherungEEL);
  // Any stored value other than "1", an empty one included, shows as not ticked.
  SetCheck(kTest, o.m_TestuebertragungEEL == "1" ? 1 : 0);
}

// Both folders are tested whichever item is given, since OK depends on both. With kZiel given, a
// good target and a bad backup folder turn OK off and still return 0.
int ZMVMeldOptDlg::PruefeVerzeichnisse(UINT item) {
  const bool ziel = OrdnerGueltig(GetItemText(kZiel));
  const bool sicherung = OrdnerGueltig(GetItemText(kSicherung));
  EnableItem(IDOK, ziel && sicherung);
  if ((item == kZiel && !ziel) || (item == kSicherung && !sicherung)) return -1;
  return 0;
}

void ZMVMeldOptDlg::WaehleVerzeichnis(UINT item) {
  // The current text goes into the selection and the chosen folder comes back in the same
  // variable; when the selection returns false the item keeps its text.
  PtString ordner = GetItemText(item);
  if (!StarteVerzeichnisAuswahl(this, PtString("Verzeichnis auswählen"), ordner)) return;
  SetItemText(item, ordner);
  vakit::Verwirf(PruefeVerzeichnisse(item), "OK stays off until both folders exist");
}

void ZMVMeldOptDlg::WaehleZielverzeichnis() { WaehleVerzeichnis(kZiel); }
void ZMVMeldOptDlg::WaehleSicherungsverzeichnis() { WaehleVerzeichnis(kSicherung); }

int ZMVMeldOptDlg::OnFokuswechsel(UINT verlassen, UINT neu) {
  // Moving to Cancel or to the target's own select button skips the check, so a wrong folder does
  // not hinder giving up or choosing another.
  if (verlassen == kZiel && neu != IDCANCEL && neu != kWaehleZiel) return PruefeVerzeichnisse(kZiel);
  return 0;
}

void ZMVMeldOptDlg::OnOK() {
  // OK may be pressed only while both folders exist.
  vakit::Unfehlbar(PruefeVerzeichnisse(0));
  // Tested again because a folder can vanish after the last check enabled OK.
  if (!OrdnerGueltig(GetItemText(kZiel)) || !OrdnerGueltig(GetItemText(kSicherung))) return;
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  if (!rechte->CheckRightOptionen()) {
    AfxMessageBox(PtString("Sie haben kein Recht, die Optionen der EEL-Meldungen zu ändern."), MB_OK | MB_ICONSTOP);
    return;
  }
  if (!m_pStamm) {
    AfxMessageBox(PtString("Die Optionen können nicht gespeichert werden, da es kein Mandantenstammdatenformular gibt."),
                  MB_OK | MB_ICONSTOP);
    return;
  }
  TauscheDaten(true);
  // Only the options get the converted folders; the items keep what the user typed, also when the
  // write fails.
  m_pOptionen->m_JobIn = OptionenOrdner(m_pOptionen->m_JobIn);
  m_pOptionen->m_SicherungEEL = OptionenOrdner(m_pOptionen->m_SicherungEEL);
  MessageQueue& q = GetMessageQueue();
  const size_t vorher = q.GetLines().size();
  if (m_pStamm->WriteGlobalOptionen(m_pOptionen.get()) != 0) {
    // The reason the options were not stored; the entries stay.
    PtString grund;
    for (size_t i = vorher; i < q.GetLines().size(); ++i)
      grund += (grund.IsEmpty() ? PtString() : PtString("\n")) + q.GetLines()[i].text;
    if (grund.IsEmpty()) grund = PtString("Die Optionen konnten nicht gespeichert werden.");
    AfxMessageBox(grund, MB_OK | MB_ICONSTOP);
    return;
  }
  ZMVBasisDialog::OnOK();
}
