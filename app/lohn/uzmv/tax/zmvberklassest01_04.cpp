/*
 * Empties the items a single taxpayer does not fill on three of the small forms, and on the fourth
 * marks the bank items and picks the account dialog. The marking adds the form's own items first
 * and then runs the base's.
 */
#include "tax/zmvberklassest01_04.h"

#include "form/src/zmvdocument.h"
#include "tax/zmvbankauswahldlg.h"

void ZMVBerKlasseST01::OnLedig() {
  for (int id : {1240, 1250, 1260, 1270, 1280, 1290, 1300, 1400, 1106}) LeereFeldLedig(id);
}

void ZMVBerKlasseST02::OnLedig() {
  for (int id : {1210, 1220, 1230}) LeereFeldLedig(id);
}

void ZMVBerKlasseST03::OnLedig() {
  for (int id : {1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280}) LeereFeldLedig(id);
}

void ZMVBerKlasseST04::MarkiereVorbelegungen() {
  // Name and first name share one item for both holders, so 2260 and 2160 are marked twice.
  for (int id : {GetIdAbwKontoinhaberName(), GetIdAbwKontoinhaberVorname(), GetIdKontoinhaberName(),
                 GetIdKontoinhaberVorname(), GetIdKontoinhaberStrasse(), GetIdKontoinhaberPlz(), GetIdKontoinhaberOrt(),
                 GetIdKontoinhaberStaat(), GetIdIban(), GetIdBic(), GetIdKreditinstitut()})
    MarkiereVorbelegung(id);
  ZMVBerKlasseST00::MarkiereVorbelegungen();
}

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST04::CreateBankAuswahlDlg(int) {
  // Without a document the group counts as 0, which ends in the default branch and gives no
  // dialog.
  switch (m_pDocument ? m_pDocument->GetFormGroup() : 0) {
    case 512:
      return CreatePersonBankDlg();
    case 518:
      return CreateFirmenBankDlg();
    case 528:
      return CreatePersonenFirmenBankDlg();
    default:
      return nullptr;
  }
}
