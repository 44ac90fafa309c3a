/*
 * Builds the confirmation dialog from its layout and replaces the title once the base class has
 * initialised it.
 */
#include "dialogs/deletemeldedatdlg.h"

IMPLEMENT_DYNAMIC(DeleteMeldedatDlg, ZMVBasisDialog)

DeleteMeldedatDlg::DeleteMeldedatDlg(CWnd* parent) : ZMVBasisDialog(PtString("*ENTGDELMEL.RRC"), parent) {}

BOOL DeleteMeldedatDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Aufgegebene ZMV-Meldungen löschen"));
  return antwort;
}
