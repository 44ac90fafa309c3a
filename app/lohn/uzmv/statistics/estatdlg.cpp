/*
 * Builds the master-data text of the survey: a sender block read from a property set, followed by
 * the blocks of the reporting clients. Clients have to be added before the dialog opens, since
 * each call only extends a member string. Opening reads the sender, joins both strings and hands
 * the result to the text item through the data exchange.
 */
#include "statistics/estatdlg.h"

#include <algorithm>

#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "stammkern/stammkern.h"
#include "statistics/zmvmandantenstamm.h"
#include "trq/tdatabaseproperty.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(EStatStammdatDlg, ZMVBasisDialog)

EStatStammdatDlg::EStatStammdatDlg(CWnd* parent) : ZMVBasisDialog(PtString("*ESTSTDA.RRC"), parent) {}

namespace {
const char* const kZeile = "\r\n";
}  // namespace

void EStatStammdatDlg::AddBerichtspflichtiger(unsigned long nr) {
  if (std::find(m_berichtspflichtige.begin(), m_berichtspflichtige.end(), nr) != m_berichtspflichtige.end()) return;
  PtString& t = m_sBerichtspflichtige;
  t += PtString("Berichtspflichtiger:") + kZeile + "===============";
  const TRef<TZMVFormular> formular = MandantenStammFormular(nr);
  ZMVMandantenDaten d;
  if (!formular || formular->GetMandantenDaten(&d) != 0) return;
  t += PtString(kZeile) + kZeile + d.m_Absender1 + kZeile + d.m_Absender2 + kZeile + d.m_Absender3 + kZeile +
       d.m_Absender4 + kZeile + d.m_AbsenderPLZ + " " + d.m_AbsenderOrt + kZeile + kZeile + "Identnummer:" + kZeile +
       d.m_Betriebsnummer + kZeile + kZeile + "Wirtschaftszweig: " + kZeile + d.m_Wirtschaftszweig + kZeile + kZeile;
  if (ZMVFunc::GetUse2012()) {
    // The first flag set wins: both set give "Ja", only the second gives "Nein", and neither
    // leaves the answer line empty.
    const char* tarif = d.m_Tarifbindung1 ? "Ja" : d.m_Tarifbindung2 ? "Nein" : "";
    const char* mindest = d.m_Mindestlohnbranche1   ? "Ja"
                          : d.m_Mindestlohnbranche2 ? "Nein"
                          : d.m_Mindestlohnbranche3 ? "Weiß nicht"
                                                    : "";
    t += PtString("Tarifvertrag vorhanden? ") + kZeile + tarif + kZeile + kZeile + "Mindestlöhne nach AentG? " +
         kZeile + mindest;
  } else {
    t += PtString("Tarifregelung:      ") + kZeile + d.m_Tarifregelung;
  }
  t += PtString(kZeile) + kZeile + "Empfänger:" + kZeile + "=========" + kZeile + kZeile + d.m_Empfaenger1 + kZeile +
       d.m_Empfaenger2 + kZeile + d.m_Empfaenger3 + kZeile + d.m_Empfaenger4 + kZeile + d.m_EmpfaengerPLZ + " " +
       d.m_EmpfaengerOrt + kZeile + kZeile + "Bundesland / ID:" + kZeile + d.m_Text1330 + " " +
       d.m_BerichtsempfaengerKennung + kZeile;
  // Recorded only once the whole block is in place; any earlier, the check at the top would turn
  // away a retry after a failed read.
  m_berichtspflichtige.push_back(nr);
}

PtString EStatStammdatDlg::AbsenderText(PtBase* globalBase) {
  PtString t = PtString("Absender:") + kZeile + "========" + kZeile + kZeile;
  if (!globalBase) return t;
  TRef<TDatabaseProperty> set(new TDatabaseProperty(globalBase, "ZMV"));
  // Without the lock the caller still gets the heading and no unlock is due; past this point every
  // path has to reach UnLockObject.
  if (set->LockObject() != 0) return t;
  for (const char* schluessel : {"EStatAbsend1", "EStatAbsend2", "EStatAbsend3", "EStatAbsend4"})
    t += set->GetText(PtString(schluessel)) + kZeile;
  t += set->GetText(PtString("EStatAbsendPLZ")) + " " + set->GetText(PtString("EStatAbsendOrt")) + kZeile + kZeile;
  vakit::Verwirf(set->UnLockObject(), "a lock that stays ends with the connection; nothing else can be done");
  return t;
}

BOOL EStatStammdatDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Stammdaten - eSTATISTIK.core"));
  m_sAbsender = AbsenderText(GetStammkernStDbTools()->GetGlobalbase());
  // Joined only here, so a client added later is not shown until the dialog is initialised again.
  m_sText = m_sAbsender + m_sBerichtspflichtige;
  UpdateData(false);
  return antwort;
}

void EStatStammdatDlg::DoDataExchange(CDataExchange* dx) {
  ZMVBasisDialog::DoDataExchange(dx);
  // Only the way to the screen is served: on saving, nothing is read back and m_sText stays as
  // built.
  if (!dx->m_bSaveAndValidate) SetItemText(kText, m_sText);
}
