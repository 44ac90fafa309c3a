/*
 * Provides the base of the module's dialogs, the check and report of employees whose master data
 * are not verified, the message dialog with its printout, and an edit field that pads with zeros.
 * WechsleZumModul points resource lookups at the module and is shared by the base dialog and
 * ZMVResourcenWechsel. The message dialog takes mode, grid flag and button state from module-wide
 * variables: callers set them through the static setters before ZeigeDialog, OnInitDialog and
 * OnCommand read them, and they fall back to their defaults when the dialog ends.
 */
#include "src/zmvbasisdialog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "bbase/zmvdata.h"
#include "formzmv/tzmvformularset.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "trq/tmandant.h"
#include "vakit/tptrlist.h"

IMPLEMENT_DYNAMIC(ZMVBasisDialog, CTDialog)
IMPLEMENT_DYNAMIC(ZMVMessDialog, CTMessageQueueDialog)
IMPLEMENT_DYNCREATE(CTEditNull, CTEdit)

namespace {


// The module-wide settings of the message dialog.
int g_modus = 0;
bool g_gridAnpassen = false;
// With -1 no button is disabled; 0, 1 and 2 disable kWeiter, kAbbrechen and kDritte in
// OnInitDialog.
int g_tastenZustand = -1;

}  // namespace

// The previous path and handle are not kept, so the switch stays in force after the caller has
// returned.
void WechsleZumModul() {
  if (CNWinApp* app = NFxGetApp()) app->GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  AfxSetResourceHandle(GetModulInstance());
}

ZMVBasisDialog::ZMVBasisDialog(const PtString& layout, CWnd* parent) : CTDialog(layout, parent) {}

BOOL ZMVBasisDialog::OnInitDialog() {
  // Has to come before the base call, so that what the base class loads through the resource
  // handle is taken from the module.
  WechsleZumModul();
  CTDialog::OnInitDialog();
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIcon(GetModulInstance(), 2)));
  return 1;
}

// Returns -1 without a client and 0 when the client has no project, the project is of another type
// or it has no data. Otherwise the answer is that of ZMVData for the key made from employee number
// and lfdNr.
int ZMVBasisDialog::IsANGeprueft(TMandant* mandant, unsigned long an, unsigned short lfdNr, TPtrList* liste) {
  if (!mandant) return -1;
  TProject* projekt = nullptr;
  if (mandant->GetProject(20, 0, projekt) != 0 || !projekt) return 0;
  int ergebnis = 0;
  ZMVData* daten = nullptr;
  auto* zmv = dynamic_cast<TZMVProject*>(projekt);
  if (zmv && zmv->GetZMVData(daten) == 0 && daten) {
    TPtrList leer;
    ergebnis = daten->IsANGeprueft(static_cast<int>(TZMVFormularSet::GetKey(an, lfdNr)), liste ? *liste : leer);
    daten->Forget();
  }
  // Balances GetProject and is reached whether or not the cast succeeded; the data object was
  // given back before its project.
  projekt->Forget();
  return ergebnis;
}

// Takes over the strings: the list must hold PtString objects made with new, which are deleted
// here once queued. RemoveAll then drops the dangling pointers, so the caller gets back an empty,
// reusable list. An empty list shows no dialog.
void ZMVBasisDialog::MeldeUngepruefte(TPtrList& liste) {
  if (liste.IsEmpty()) return;
  MessageQueue& q = GetMessageQueue();
  for (void* p : liste) {
    auto* text = static_cast<PtString*>(p);
    q << error << *text << endl;
    delete text;
  }
  liste.RemoveAll();
  q.Show(PtString("Die folgenden Arbeitnehmer haben keine geprüften\nPersonalstammdaten und wurden deshalb nicht "
                  "ausgewertet:\n"),
         0, nullptr, 1, true);
}

ZMVResourcenWechsel::ZMVResourcenWechsel() { WechsleZumModul(); }

// The message dialog

ZMVMessDialog::ZMVMessDialog(MessageQueue& queue, CWnd* parent) : CTMessageQueueDialog(queue, parent, 1) {}

ZMVMessDialog::~ZMVMessDialog() { Zuruecksetzen(); }

void ZMVMessDialog::Zuruecksetzen() {
  g_modus = 0;
  g_gridAnpassen = false;
  g_tastenZustand = -1;
}

void ZMVMessDialog::SetModus(int modus) { g_modus = modus; }
void ZMVMessDialog::SetGridAnpassen() { g_gridAnpassen = true; }
void ZMVMessDialog::SetTastenZustand(int zustand) { g_tastenZustand = zustand; }
int ZMVMessDialog::GetModus() { return g_modus; }
bool ZMVMessDialog::GetGridAnpassen() { return g_gridAnpassen; }
int ZMVMessDialog::GetTastenZustand() { return g_tastenZustand; }

// Settings for this showing must be made before the call, since they are back at their defaults
// when it returns. The last parameter is not used.
int ZMVMessDialog::ZeigeDialog(MessageQueue& queue, HWND parent, int) {
  int ergebnis = 0;
  {
    ZMVMessDialog dlg(queue, CWnd::FromHandle(parent));
    ergebnis = dlg.DoModal();
  }
  Zuruecksetzen();
  return ergebnis;
}

BOOL ZMVMessDialog::OnInitDialog() {
  BOOL ergebnis = CTMessageQueueDialog::OnInitDialog();
  SetWindowText(g_modus == 1 ? PtString("ZMV Meldewesen") : PtString());
  if (g_modus == 1) {
    // Button style 0 leaves a single button, labelled OK; any other style offers Fortsetzen and
    // Abbrechen.
    SetItemText(kWeiter, GetButtonStyle() != 0 ? PtString("Fortsetzen") : PtString("OK"));
    SetItemText(kAbbrechen, PtString("Abbrechen"));
    // A summary of what was done offers nothing to go on with or to stop.
    if (GetButtonStyle() == 0) ShowItem(kAbbrechen, false);
  }
  if (g_tastenZustand == 0) EnableItem(kWeiter, false);
  if (g_tastenZustand == 1) EnableItem(kAbbrechen, false);
  if (g_tastenZustand == 2) EnableItem(kDritte, false);
  if (g_gridAnpassen)
    if (auto* grid = DynamicDowncast<CGXBrowserWnd>(FindItem(kGrid))) grid->ResizeRowHeightsToFit();
  return ergebnis;
}

BOOL ZMVMessDialog::OnCommand(WPARAM w, LPARAM l) {
  if (g_tastenZustand == 1) return 0;
  // The low word of the parameter is the id of the control; the high word carries the notification
  // and is cut off.
  switch (static_cast<UINT>(w & 0xFFFF)) {
    case kDrucken:
      DruckeProtokoll();
      return 1;
    case kAbbrechen:
      OnCancel();
      return 1;
    default:
      return CTMessageQueueDialog::OnCommand(w, l);
  }
}

void ZMVMessDialog::DruckeProtokoll() {
  // A file of its own, readable by its owner only, removed after printing.
  const char* temp = std::getenv("TEMP");
  std::string muster = std::string(temp && *temp ? temp : "/tmp") + "/logXXXXXX";
  // mkstemp replaces the six X in place, so from here on muster holds the real file name, which is
  // used for the stream, the report and the removal.
  int fd = mkstemp(muster.data());
  if (fd < 0) return;
  ::close(fd);
  {
    std::fstream datei(muster, std::ios::in | std::ios::out | std::ios::trunc);
    datei << GetMainTextComplete().Utf8() << "\n" << GetMessageComplete().Utf8();
    // The report receives both the stream and the file name, so the text has to be in the file
    // before it starts.
    datei.flush();
    TProtokoll protokoll(datei, PtString(muster));

    TMandant* mandant = nullptr;
    unsigned long mandantNr = 0;
    if (RQManager* manager = GetCurrentRQManager())
      if ((mandant = manager->GetCurrentMandant())) mandantNr = mandant->GetMandantNr();
    PtString modul;
    if (TModulDll* aktuell = GetCurrentModul()) {
      TModulInfo info;
      aktuell->GetModulInfo(info);
      modul = info.m_sName;
    }
    // In this module the printout is made without a client, even if one is current.
    if (modul == "Kanzlei") {
      mandant = nullptr;
      mandantNr = 0;
    }
    const PtString abschnitt("StandardDruck"), schluessel("Ziel"), profil("kestramdi.ini");
    const long ziel = AGetLocalProfileNum(abschnitt, schluessel, 1, profil);
    // The print target is set to 1 for this report only. With 3 stored, "1" is written and 3 put
    // back below; with 1 stored nothing is written. umgestellt is true only if that write
    // succeeded, so nothing is restored that was not changed.
    const bool umgestellt = ziel != 1 && AWriteLocalProfileSetting(abschnitt, schluessel, PtString("1"), profil) != 0;

    TProtoRep bericht(this, g_modus == 1 ? PtString("ZMV-Meldewesen") : PtString("Korvane - Hinweise"), 0);
    if (bericht.Init(&protokoll, mandant, 0, modul, mandantNr, 0, nullptr, 1, nullptr)) {
      if (bericht.Go(0, 0) == 0)
        AfxMessageBox(PtString("Das Protokoll wurde im Listenmanager abgestellt."));
      else
        AfxMessageBox(PtString("Das Protokoll konnte nicht im Listenmanager abgestellt werden."),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    if (umgestellt && AWriteLocalProfileSetting(abschnitt, schluessel, PtString(ziel), profil) == 0)
      GetMessageQueue() << warn << "Das Druckziel konnte nicht zurückgesetzt werden." << endl;
  }
  // The stream was closed at the end of the block above, so the file is no longer open here when
  // it is removed.
  std::remove(muster.c_str());
}

// The zero-filling edit

const MessageMap* CTEditNull::GetMessageMap() const {
  static const MessageMap map{CTEdit::GetMessageMap(),
                              {{WM_KILLFOCUS, 0, [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                  // The handler does not evaluate the message's parameters, so
                                  // OnKillFocus gets null instead of the window that receives the
                                  // focus.
                                  static_cast<CTEditNull&>(self).OnKillFocus(nullptr);
                                  return 0;
                                }}}};
  return &map;
}

CNItemBase* CTEditNull::DuplicateItem() const {
  auto* kopie = new CTEditNull;
  kopie->UebernehmeEinstellungen(*this);
  return kopie;
}

// Returns the padded text, which can differ from the one passed in.
PtString CTEditNull::SetItemText(const PtString& text) {
  CNItemBase::SetItemText(text);
  return FuelleNullen();
}

void CTEditNull::OnKillFocus(CWnd* newFocus) {
  FuelleNullen();
  CNEdit::OnKillFocus(newFocus);
}

// Pads to the width in m_strBreite: with width 5, "42" becomes "00042", while "123456" stays as it
// is. Empty text stays empty, and without a width nothing is added. The window shows the text
// after m_format, the return value is the padded text before it.
PtString CTEditNull::FuelleNullen() {
  PtString text = GetWindowText();
  int breite = m_strBreite.IsEmpty() ? 0 : m_strBreite.ToInt();
  if (!text.IsEmpty())
    while (text.Len() < breite) text = PtString("0") + text;
  SetWindowText(m_format.FormatText(text));
  return text;
}

void CTEditNull::UebernehmeEdit(const CNItemBase& edit) {
  // The settings are taken over before Create, so they are in place when the window is made with
  // the other field's parent, id, style, position and text.
  UebernehmeEinstellungen(edit);
  Create(edit.GetParent(), edit.GetDlgCtrlID(), edit.GetStyle(), edit.GetWindowRect(), edit.GetWindowText());
}
