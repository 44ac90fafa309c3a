#pragma once
// The dialog "Optionen EEL-Meldungen": the target folder of transmission
// files (12912), the backup location (12115) and test transmissions
// (15461), kept in the options of the client master-data form shared by
// all clients. OK is enabled while both folders exist (an empty one
// passes); it stores first and closes only when the options were stored.
#include <memory>

#include "basis/zmvbasisdialog.h"
#include "trq/tobject.h"

class TZMVProject;
class TZMVFormular;
struct ZMVOptionenGlobal;

class ZMVMeldOptDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVMeldOptDlg)
 public:
  static constexpr UINT kZiel = 12912, kSicherung = 12115, kTest = 15461, kWaehleZiel = 10471,
                        kWaehleSicherung = 12116;

  ZMVMeldOptDlg(TZMVProject* projekt, CWnd* parent);
  ~ZMVMeldOptDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Items to the options (bSave) or the options to the items.
  void TauscheDaten(bool bSave);

  // Checks both folder items and enables OK when both pass: -1 when the
  // folder of the given item fails, else 0.
  int PruefeVerzeichnisse(UINT item);
  void WaehleZielverzeichnis();
  void WaehleSicherungsverzeichnis();
  // The focus left an item for another.
  int OnFokuswechsel(UINT verlassen, UINT neu);

  const ZMVOptionenGlobal* GetOptionen() const { return m_pOptionen.get(); }

 private:
  void WaehleVerzeichnis(UINT item);

  std::unique_ptr<ZMVOptionenGlobal> m_pOptionen;
  TZMVProject* m_pProject;
  TRef<TZMVFormular> m_pStamm;  // from OnInitDialog on
};

// A folder as the options keep it: one inside the data folder relative to
// it, any other as given.
PtString OptionenOrdner(const PtString& ordner);
// Whether a folder text names an existing folder (a relative one inside
// the data folder); an empty text passes.
bool OrdnerGueltig(const PtString& ordner);
