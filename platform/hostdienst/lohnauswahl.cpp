#include "hostdienst/lohnauswahl.h"

#include <algorithm>

#include "hostdienst/lohnprojekt.h"
#include "objdb/ptbase.h"
#include "objdb/pterr.h"
#include "vakit/messagequeue.h"

namespace host {

IMPLEMENT_DYNAMIC(LohnAuswahlDlg, CDialog)

LohnAuswahlDlg::LohnAuswahlDlg(CWnd* parent, const PtString& titel, std::vector<Zeile> zeilen, long vorgabe)
    : CDialog(parent), m_sTitel(titel), m_zeilen(std::move(zeilen)), m_nWahl(vorgabe) {}

bool LohnAuswahlDlg::CreateDialogWindow() {
  return CDialog::CreateDialogWindow() &&
         m_feld.Create(this, 1000, WS_VISIBLE, CRect(10, 10, 210, 30), PtString(std::to_string(m_nWahl)));
}

BOOL LohnAuswahlDlg::OnInitDialog() {
  SetWindowText(m_sTitel);
  return 1;
}

void LohnAuswahlDlg::OnOK() {
  m_nWahl = m_feld.GetWindowText().Trim().ToLong();
  CDialog::OnOK();
}

int LohnAuswahlDlg::Waehle(long& nr) {
  if (DoModal() != IDOK) return -1;
  const bool gelistet =
      std::any_of(m_zeilen.begin(), m_zeilen.end(), [&](const Zeile& z) { return z.first == m_nWahl; });
  if (!gelistet) return -1;
  nr = m_nWahl;
  return 0;
}

namespace {

// Rows of a query of (number, name): 0 or the statement's error (no rows
// then, so that a list that could not be read is never shown as empty).
[[nodiscard]] int Zeilen(PtBase* base, const char* sql, int bindung, std::vector<LohnAuswahlDlg::Zeile>& zeilen) {
  zeilen.clear();
  if (!base) return 0;  // no client: nothing to choose
  PtStatement st(*base, sql);
  if (!st.IsValid()) return st.Error() ? st.Error() : PtErrCode::Error;
  if (bindung >= 0) st.Bind(1, bindung);
  while (st.Step()) zeilen.emplace_back(static_cast<long>(st.Int(0)), st.Text(1));
  if (const int rc = st.Error()) {
    zeilen.clear();
    return rc;
  }
  return 0;
}

// The chooser over the rows of a query; a list that could not be read is
// said in one line, and nothing is chosen (the read's error).
int WaehleAusListe(CWnd* parent, const char* titel, const char* was, PtBase* base, const char* sql, int bindung,
                   long& nr) {
  std::vector<LohnAuswahlDlg::Zeile> zeilen;
  if (const int rc = Zeilen(base, sql, bindung, zeilen)) {
    GetMessageQueue() << error << PtString(was) << " konnten nicht aus der Lohnabrechnung gelesen werden; es wurde "
                                                 "nichts ausgewählt."
                      << endl;
    GetMessageQueue().Show();
    return rc;
  }
  LohnAuswahlDlg dlg(parent, PtString(titel), std::move(zeilen), 0);
  return dlg.Waehle(nr);
}

}  // namespace

int LohnProjekt::WaehleMandant(unsigned long vorgabe, const PtString& text, CWnd* parent, unsigned long& nr) {
  (void)text;
  std::vector<LohnAuswahlDlg::Zeile> zeilen;
  if (RQManager* manager = RQManager::GetCurrentRQManager())
    for (TMandant* m : manager->GetMandanten()) zeilen.emplace_back(static_cast<long>(m->GetMandantNr()), m->GetName());
  LohnAuswahlDlg dlg(parent, PtString("Auswahl Mandant"), std::move(zeilen), static_cast<long>(vorgabe));
  long wahl = 0;
  if (dlg.Waehle(wahl) != 0) return -1;
  nr = static_cast<unsigned long>(wahl);
  return 0;
}

int LohnProjekt::WaehleCode(int listenArt, TMandant* mandant, CWnd* parent, long& nr) {
  // Acceptance offices (4) are payroll values of kind 4 with a "Name" under
  // their company number; health insurers (24) are listed by the company
  // number of their values (kind 3).
  if (listenArt != 4 && listenArt != 24) return -1;
  PtBase* base = mandant ? mandant->GetBase() : Base();
  if (listenArt == 4)
    return WaehleAusListe(parent, "Auswahl Annahmestelle", "Die Annahmestellen", base,
                          "SELECT schluessel, wert FROM lohn_wert WHERE lohn_typ = ? AND name = 'Name' "
                          "ORDER BY schluessel",
                          4, nr);
  return WaehleAusListe(parent, "Auswahl Krankenkasse", "Die Krankenkassen", base,
                        "SELECT CAST(b.wert AS INTEGER), n.wert FROM lohn_wert b JOIN lohn_wert n "
                        "ON n.lohn_typ = 3 AND n.schluessel = b.schluessel AND n.name = 'Name' "
                        "WHERE b.lohn_typ = ? AND b.name = 'Betriebsnummer' ORDER BY 1",
                        3, nr);
}

int LohnProjekt::WaehleArbeitnehmer(unsigned long mandantNr, CWnd* parent, unsigned long& nr) {
  RQManager* manager = RQManager::GetCurrentRQManager();
  TMandant* mandant = manager ? manager->GetMandantByNr(mandantNr) : nullptr;
  long wahl = 0;
  if (const int rc = WaehleAusListe(parent, "Auswahl Arbeitnehmer", "Die Arbeitnehmer",
                                    mandant ? mandant->GetBase() : nullptr,
                                    "SELECT nr, name || ', ' || vorname FROM lohn_arbeitnehmer GROUP BY nr ORDER BY nr",
                                    -1, wahl))
    return rc;
  nr = static_cast<unsigned long>(wahl);
  return 0;
}

}  // namespace host
