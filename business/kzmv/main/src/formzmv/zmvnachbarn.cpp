/*
 * Finds the electronic message of a form by querying the client's stored orders for its form
 * number, name key and client number. GetFormularStatus maps the last hit to a status, which
 * IsMeldungOderStornoErstellt condenses to two flags; ExistFormular only asks whether there is a
 * hit. The project is held from constructor to destructor.
 */
#include "formzmv/zmvnachbarn.h"

#include "auswspeicher/verarbauftrag.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"

// --- ZMVEntgelt ---------------------------------------------------------------

ZMVEntgelt::ZMVEntgelt(TZMVProject* project, TMonatJahr, bool) : m_pProject(project) {
  if (m_pProject) m_pProject->Remember();
}

ZMVEntgelt::~ZMVEntgelt() {
  if (m_pProject) m_pProject->Forget();
}

bool ZMVEntgelt::ExistFormular(unsigned long formularId, const PtString& name, unsigned long nr) {
  if (!m_pProject || !m_pProject->GetMandant()) return false;
  TMandant* m = m_pProject->GetMandant();
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(formularId)) == 5 ? 2080 : 2060);
  // The key joins name and number, so "Abc" and 12 give "Abc|12". GetFormularStatus builds the
  // same form, and both must stay alike to find the same orders.
  q.SetName(name + "|" + PtString(nr));
  q.SetMandantNr(m->GetMandantNr());
  return !q.Run(m->GetBase()).empty();
}

void ZMVEntgelt::GetFormularStatus(TZMVFormular* formular, PtDateTime& datum, PtString& text,
                                   ZMVFunc::FormularStatus& status) {
  // Leaves all outputs untouched, so callers must preset them.
  if (!formular || !m_pProject || !m_pProject->GetMandant()) return;
  TMandant* m = m_pProject->GetMandant();
  PtString name;
  formular->GetFormularName(name);
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(formular->GetFormularID())) == 5 ? 2080 : 2060);
  q.SetName(name + "|" + PtString(formular->GetFormularKey()));
  q.SetMandantNr(m->GetMandantNr());
  auto oids = q.Run(m->GetBase());
  if (oids.empty()) {
    status = ZMVFunc::eNichtErstellt;
    text = "Elektronische Meldung wurde noch nicht bereitgestellt!";
    return;
  }
  // With several orders for one form, the last one returned decides.
  auto rec = VerarbAuftrag::Load(m->GetBase(), oids.back());
  if (!rec) return;
  datum = rec->m_dtDatum;
  switch (rec->m_nStatus) {
    case 8:
      status = ZMVFunc::eStorniert;
      break;
    case 16:
    case 128:
      status = ZMVFunc::eGesendet;
      break;
    // Any other code, such as 32, counts as created.
    default:
      status = ZMVFunc::eErstellt;
      break;
  }
}

bool ZMVEntgelt::IsMeldungOderStornoErstellt(TZMVFormular* formular, bool& bereitgestellt) {
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  PtDateTime datum = PtDateTime::Null();
  PtString text;
  GetFormularStatus(formular, datum, text, status);
  // A sent or cancelled message gives false here, though the method answers true.
  bereitgestellt = status == ZMVFunc::eErstellt;
  return status != ZMVFunc::eNichtErstellt;
}

