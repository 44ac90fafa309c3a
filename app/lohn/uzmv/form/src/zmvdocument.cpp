#include "form/src/zmvdocument.h"

#include "trq/tmandant.h"
#include "zmvxml/zmvxml.h"

IMPLEMENT_DYNCREATE(ZMVDocument, CTDocBasis)

ZMVDocument::ZMVDocument() = default;

ZMVDocument::ZMVDocument(unsigned long formularId, TZMVFormular* formular, TMandant* mandant, int readOnly)
    : m_FormularId(formularId),
      m_FormGroup(static_cast<int>(formularId / 100)),
      m_pFormular(formular),
      m_pMandant(mandant),
      m_nReadOnly(readOnly) {
  if (m_pFormular) m_pFormular->Remember();
  if (m_pMandant) m_pMandant->Remember();
  // An editable document holds the stored form for update; a form another
  // one holds is shown read-only.
  if (m_nReadOnly == 0) {
    m_bUpdate = m_pFormular && m_pFormular->BeginUpdate() == 0;
    if (!m_bUpdate) m_nReadOnly = 1;
  }
  ZMVXMLDefinition::FormularProp prop;
  if (ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML()))
    if (katalog->GetProperties(static_cast<long>(formularId), prop) == 0) m_nKategorie = prop.kategorie;
}

ZMVDocument::~ZMVDocument() {
  if (m_bUpdate && m_pFormular->CommitUpdate(0) != 0)
    AfxMessageBox(PtString("Das Formular konnte nicht gespeichert werden."), MB_OK | MB_ICONEXCLAMATION);
  if (m_pFormular) m_pFormular->Forget();
  if (m_pMandant) m_pMandant->Forget();
}
