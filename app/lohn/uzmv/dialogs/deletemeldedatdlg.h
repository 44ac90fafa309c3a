#pragma once
// The confirmation "Aufgegebene ZMV-Meldungen löschen" before whole
// transmission files are deleted from the submitted page: OK confirms.
#include "basis/zmvbasisdialog.h"

class DeleteMeldedatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(DeleteMeldedatDlg)
 public:
  explicit DeleteMeldedatDlg(CWnd* parent);
  BOOL OnInitDialog() override;
};
