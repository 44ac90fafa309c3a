#pragma once
// The host's form-printing kit: a print job of forms (CTFormularHandler)
// with one entry per form (FormularPrintInfo) and the print dialog
// (DlgFrmDruck) that prints it into the list manager.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "allerleikit/allerleikit.h"

class CTFormParams;

struct FormularPrintInfo {
  CDocument* m_pDocument = nullptr;  // not owned
  const CRuntimeClass* m_pDocClass = nullptr;
  const CRuntimeClass* m_pViewClass = nullptr;
  const CRuntimeClass* m_pFrameClass = nullptr;
  int m_a = 0, m_b = 0, m_c = 0, m_d = 0;
  // The parameters of an entry whose document the job makes from its
  // class (the partner attachments); none for a document given.
  std::shared_ptr<CTFormParams> m_pParams;
};

class CTFormularHandler {
 public:
  explicit CTFormularHandler(const PtString& titel) : m_sTitel(titel) {}
  // Forms of more than one sheet (the meaning of the flag is the printer's).
  void SetMehrseitig(bool mehrseitig) { m_bMehrseitig = mehrseitig; }
  bool IsMehrseitig() const { return m_bMehrseitig; }
  void Add(const FormularPrintInfo& info) { m_infos.push_back(info); }
  const PtString& GetTitel() const { return m_sTitel; }
  const std::vector<FormularPrintInfo>& Infos() const { return m_infos; }
  // Prints every form: a framework document page by page through a view of
  // the entry's view class (PrtSetupPage with "Seite 1", ...), any other
  // document as one page with its title; 0 or -1.
  int Drucke(std::string& ablage);

 private:
  PtString m_sTitel;
  std::vector<FormularPrintInfo> m_infos;
  bool m_bMehrseitig = false;
};

// The project year a print job belongs to: project type and catalogue
// year.
struct ProjektVj {
  ProjektVj(int projekt, int vj) : m_nProjekt(projekt), m_nVj(vj) {}
  int m_nProjekt;
  int m_nVj;
};

// The print dialog: when the user prints (IDOK), the job is printed into
// the list manager and recorded (fiskalkit::Druckauftraege).
class DlgFrmDruck : public CDialog {
  DECLARE_DYNAMIC(DlgFrmDruck)
 public:
  DlgFrmDruck(const PtString& titel, CTFormularHandler* job, CWnd* parent = nullptr,
              const ProjektVj* projektVj = nullptr);
  void OnOK() override;
  const std::string& GetAblage() const { return m_sAblage; }

 private:
  CTFormularHandler* m_pJob;
  std::string m_sAblage;
  std::optional<ProjektVj> m_projektVj;
};

namespace fiskalkit {
// One printed job: the dialog's and the job's titles, the additional
// information of each document, the project year (0, 0 without one) and
// the list where it was filed.
struct DruckEintrag {
  PtString titel, jobTitel;
  std::vector<PtString> zusatz;
  int projekt = 0, vj = 0;
  std::string ablage;
};
// The jobs printed in this process, in order; tests empty it.
std::vector<DruckEintrag>& Druckauftraege();
}  // namespace fiskalkit

// The ELSTER number of a church-tax denomination code of the tax forms'
// denomination table ("ev" 2, "rk" 3, ...; letters in either case, blanks
// around ignored); 0 for an empty or unknown code.
int GetReligionCodeElster(const PtString& code);
