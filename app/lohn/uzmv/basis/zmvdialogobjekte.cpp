/*
 * Holds the employee row, the date exchange and the period dialog for an open form. The dialog
 * picks its layout from the given dates, loads them as months in OnInitDialog and reads them back
 * in OnOK. Its two extra buttons only record an action and then take the same way through OnOK, so
 * the caller reads GetZeitraum and GetAktion after the dialog has closed.
 */
#include "basis/zmvdialogobjekte.h"

#include "trq/tmonatjahr.h"

IMPLEMENT_DYNAMIC(MyBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(ZMVFormZeitraumDialog, ZMVBasisDialog)

MyBGridCtrl::~MyBGridCtrl() = default;

ZMVArbeitnehmerZeile::ZMVArbeitnehmerZeile() : m_von(), m_bis(), m_austritt() { Clear(); }

void ZMVArbeitnehmerZeile::Clear() {
  m_nZeile = -1;
  m_nAN = 0;
  m_nLfdNr = 0;
  m_sName = PtString();
  m_sVorname = PtString();
  m_sVollerName = PtString();
  m_von = PtDate::Null();
  m_bis = PtDate::Null();
}

void TauscheDatum(CDataExchange* dx, CNItemBase* item, PtDate& datum) {
  auto* edit = dynamic_cast<CTDate3Edit*>(item);
  if (!dx || !edit) return;
  if (dx->m_bSaveAndValidate)
    datum = edit->GetPtDate();
  else
    edit->SetPtDate(datum);
}

namespace {

PtString ZeitraumLayout(const PtDate& von, const PtDate& bis, bool mehrereMonate) {
  if (!mehrereMonate) return PtString("*FZAUSW.RRC");
  // One valid date is enough for the first layout; the second is used only when both are missing.
  return PtString(von.IsDate() || bis.IsDate() ? "*FZAUSWM.RRC" : "*FZAUSWMS.RRC");
}

}  // namespace

ZMVFormZeitraumDialog::ZMVFormZeitraumDialog(CWnd* ansicht, const PtDate& von, const PtDate& bis, bool mehrereMonate)
    : ZMVBasisDialog(ZeitraumLayout(von, bis, mehrereMonate), ansicht), m_von(von), m_bis(bis) {}

ZMVFormZeitraumDialog::~ZMVFormZeitraumDialog() = default;

const MessageMap* ZMVFormZeitraumDialog::GetMessageMap() const {
  auto knopf = [](int aktion) {
    return [aktion](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
      // The high word of w carries the notification code; anything but a click is ignored.
      if ((w >> 16) != BN_CLICKED) return 0;
      auto& dlg = static_cast<ZMVFormZeitraumDialog&>(self);
      // Set before OnOK, which ends the dialog.
      dlg.m_nAktion = aktion;
      dlg.OnOK();
      return 0;
    };
  };
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {{WM_COMMAND, kZuruecksetzen, knopf(2)}, {WM_COMMAND, kAktualisieren, knopf(1)}}};
  return &map;
}

BOOL ZMVFormZeitraumDialog::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  CDataExchange laden{0, this};
  // Works on copies cut to the month, so the 17th of March is shown as the 1st and the members
  // stay unchanged until OnOK.
  PtDate von = TMonatJahr(m_von).GetDate(), bis = TMonatJahr(m_bis).GetDate();
  TauscheDatum(&laden, FindItem(kVon), von);
  TauscheDatum(&laden, FindItem(kBis), bis);
  SetWindowText(PtString("ZMV Formularaktualisierung"));
  return 1;
}

void ZMVFormZeitraumDialog::OnOK() {
  CDataExchange speichern{1, this};
  // TauscheDatum leaves a date alone when its item is not a date edit, so that date stays null.
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  TauscheDatum(&speichern, FindItem(kVon), von);
  TauscheDatum(&speichern, FindItem(kBis), bis);
  m_von = TMonatJahr(von).GetDate();
  m_bis = TMonatJahr(bis).GetDate();
  ZMVBasisDialog::OnOK();
}
