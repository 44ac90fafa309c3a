/*
 * Lets the user pick a bank account of a client from the person's accounts, the company's or both,
 * and asks in a separate dialog whose accounts are wanted. The account parts load a set of
 * accounts in Init and serve it cell by cell through Zelle; VerbindeListe ties each part to a grid
 * in the dialog. Row 0 is the heading, so grid row n stands for account n - 1, and a chosen row of
 * 0 means no choice. OnOK turns the chosen row back into an account in m_pKonto, which must be
 * readable before the dialog closes with it.
 */
#include "tax/zmvbankauswahldlg.h"

#include "stammkern/stammkern.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(ZMVBankAuswahlDlg, ZMVAuswahlDlg)
IMPLEMENT_DYNAMIC(ZMVPersonBankAuswahlDlg, ZMVBankAuswahlDlg)
IMPLEMENT_DYNAMIC(ZMVFirmenBankAuswahlDlg, ZMVBankAuswahlDlg)
IMPLEMENT_DYNAMIC(ZMVPersonenFirmenBankAuswahlDlg, ZMVBankAuswahlDlg)
IMPLEMENT_DYNAMIC(ZMVBankAuswahlAuswahlDlg, ZMVBasisDialog)

namespace {

// Null when the master record cannot be read; both Init methods then leave their part without
// accounts, and the list has no rows to choose.
std::unique_ptr<MandantStamm> Stamm(const Mandant& mandant, PtBase* base) {
  std::unique_ptr<MandantStamm> stamm;
  if (MandantStamm::Lese(base, mandant.GetMandantNr(), stamm) != 0) stamm.reset();
  return stamm;
}

}  // namespace

// --- Account parts ----------------------------------------------------------------

void ZMVKontenBasis::Setze(PtBase* base, const BankKontoSet& konten) {
  m_pBase = base;
  // The part keeps a set of its own because the record konten belongs to is destroyed at the end
  // of the Init that calls this.
  m_pKonten = std::make_unique<BankKontoSet>(konten);
  m_nAnzahl = m_pKonten->GetAnzahl();
}

// Keeps the account fetched last, so the three cells of a grid row cost one read. The index counts
// from 0; after a failed read the next call tries again.
bool ZMVKontenBasis::HoleKonto(int i, std::shared_ptr<BankKonto>& out) {
  out.reset();
  if (!m_pKonten) return false;
  if (i != m_nAktuell || !m_pKonto) {
    m_pKonto.reset();
    // The bank belongs to the account and must go with it, or the new row would show the bank of
    // the row before.
    m_pBank.reset();
    m_bBankGelesen = false;
    m_nAktuell = m_pKonten->Hole(i, m_pKonto) == 0 ? i : -1;
  }
  out = m_pKonto;
  return out != nullptr;
}

// Answers for the account HoleKonto fetched last, so that call must come first. The pointer stays
// owned here and is valid until another account is fetched.
bool ZMVKontenBasis::HoleBank(const Kreditinstitut*& out) {
  out = nullptr;
  if (!m_pKonto) return false;
  if (!m_bBankGelesen) {
    if (GetStammkernStDbTools()->GetBank(m_pBase, *m_pKonto, 1, m_pBank) != 0) m_pBank.reset();
    // Set after a failed lookup too, so a bank that is not found is looked up once per account and
    // not again for the next cell.
    m_bBankGelesen = true;
  }
  out = m_pBank.get();
  return out != nullptr;
}

PtString ZMVKontenBasis::Zelle(int row, int col) {
  static const char* const kKopf[] = {"Kontonummer", "Bankleitzahl", "Kreditinstitut"};
  if (col < 1 || col > 3) return PtString();
  if (row == 0) return PtString(kKopf[col - 1]);
  std::shared_ptr<BankKonto> konto;
  // Grid row 2, for example, asks for account 1, the second of the set.
  if (!HoleKonto(row - 1, konto)) return PtString();
  if (col == 1) return konto->GetKontonummer();
  // An account without a bank shows only its number.
  const Kreditinstitut* bank = nullptr;
  if (!HoleBank(bank)) return PtString();
  if (col == 2) return PtString(bank->M_Bankleitzahl(0));
  PtString name, kurz;
  bank->getNamen(name, kurz);
  return name;
}

void ZMVPersonenBankBase::Init(const Mandant& mandant, PtBase* base) {
  std::unique_ptr<PersonenMandant> person;
  if (auto stamm = Stamm(mandant, base); stamm && stamm->GetPersonenMandant(person) == 0)
    Setze(base, person->GetKonten());
}

void ZMVFirmenBankBase::Init(const Mandant& mandant, PtBase* base) {
  std::unique_ptr<FirmenMandant> firma;
  if (auto stamm = Stamm(mandant, base); stamm && stamm->GetFirmenMandant(firma) == 0) Setze(base, firma->GetKonten());
}

// --- The dialogs' base --------------------------------------------------------------

ZMVBankAuswahlDlg::ZMVBankAuswahlDlg(const PtString& layout, CWnd* parent)
    : ZMVAuswahlDlg(layout, parent, {Liste{.id = kListe}, Liste{.id = kListe2}}) {}

BOOL ZMVBankAuswahlDlg::OnInitDialog() {
  const BOOL antwort = ZMVAuswahlDlg::OnInitDialog();
  // The title is set last, so nothing in the base's set-up can replace it.
  SetWindowText(PtString("Bankverbindung auswählen"));
  return antwort;
}

BOOL ZMVPersonBankAuswahlDlg::OnInitDialog() {
  const BOOL antwort = ZMVBankAuswahlDlg::OnInitDialog();
  // The company dialog uses the same layout and needs this box; here OnOK does not look at it, so
  // it is hidden.
  vakit::Verwirf(ShowItem(kLoeschen, false), "the dialog's own item, from its layout");
  return antwort;
}

void ZMVBankAuswahlDlg::DoDataExchange(CDataExchange* dx) {
  // A call that arrives while an exchange is running returns at once, so filling the lists cannot
  // start a second exchange.
  if (m_bImAustausch) return;
  m_bImAustausch = true;
  if (!dx->m_bSaveAndValidate) FuelleListen();
  TauscheLoeschen(dx);
  m_bImAustausch = false;
}

void ZMVBankAuswahlDlg::TauscheLoeschen(CDataExchange* dx) {
  // In a layout without the box, m_bLoeschen keeps its value.
  if (!FindItem(kLoeschen)) return;
  if (dx->m_bSaveAndValidate)
    m_bLoeschen = GetCheck(kLoeschen) != 0;
  else
    SetCheck(kLoeschen, m_bLoeschen ? 1 : 0);
}

void ZMVBankAuswahlDlg::VerbindeListe(UINT id, ZMVKontenBasis& konten, std::unique_ptr<BGridLinkData>& link) {
  ZMVAuswahlGrid* liste = GetListe(id);
  if (!liste) return;
  // The link is made and connected on the first call only; later exchanges just set the row count
  // again.
  if (!link) {
    link = std::make_unique<BGridLinkData>(0, 3);
    // The callback holds konten by reference, so the account part must live as long as the link;
    // the callers pass members of the same dialog for both.
    link->SetZellenWert([&konten](int row, int col, PtString& text) {
      text = konten.Zelle(row, col);
      return text.IsEmpty() ? 0 : 1;
    });
    Verbinde(id, link.get(), {110, 90, 220});
  }
  liste->SetRowCount(konten.GetAnzahl());
}

// --- Person's accounts ------------------------------------------------------------------

ZMVPersonBankAuswahlDlg::ZMVPersonBankAuswahlDlg(CWnd* parent, const Mandant& mandant, PtBase* base)
    : ZMVBankAuswahlDlg(PtString("*ZMVBANKV.RRC"), parent) {
  m_person.Init(mandant, base);
}

void ZMVPersonBankAuswahlDlg::FuelleListen() { VerbindeListe(kListe, m_person, m_pLink); }

void ZMVPersonBankAuswahlDlg::OnOK() {
  // With no row chosen the dialog closes as well and m_pKonto is left as it was, unlike in the
  // company dialog, which then stays open.
  if (const int zeile = GewaehlteZeile(kListe); zeile > 0 && !m_person.HoleKonto(zeile - 1, m_pKonto))
    return;  // never closes with an account it could not read
  CDialog::OnOK();
}

// --- Company's accounts -----------------------------------------------------------------

ZMVFirmenBankAuswahlDlg::ZMVFirmenBankAuswahlDlg(CWnd* parent, const Mandant& mandant, PtBase* base)
    : ZMVBankAuswahlDlg(PtString("*ZMVBANKV.RRC"), parent) {
  m_firma.Init(mandant, base);
}

void ZMVFirmenBankAuswahlDlg::FuelleListen() { VerbindeListe(kListe, m_firma, m_pLink); }

void ZMVFirmenBankAuswahlDlg::OnOK() {
  // Fetches the state of the delete box before it is tested. With the box ticked, no row is needed
  // and none is read.
  UpdateData(1);
  if (!m_bLoeschen) {
    const int zeile = GewaehlteZeile(kListe);
    if (zeile == 0 || !m_firma.HoleKonto(zeile - 1, m_pKonto)) return;
  }
  // CDialog::OnOK would run the exchange a second time; it has been done above.
  EndDialog(IDOK);
}

// --- Person's and company's accounts ----------------------------------------------------

ZMVPersonenFirmenBankAuswahlDlg::ZMVPersonenFirmenBankAuswahlDlg(CWnd* parent, const Mandant& mandant, PtBase* base)
    : ZMVBankAuswahlDlg(PtString("*ZMVBANKV2.RRC"), parent) {
  m_person.Init(mandant, base);
  m_firma.Init(mandant, base);
}

void ZMVPersonenFirmenBankAuswahlDlg::FuelleListen() {
  // Each list has its own link because a link's callback is bound to one account part.
  VerbindeListe(kListe, m_person, m_pLinkPerson);
  VerbindeListe(kListe2, m_firma, m_pLinkFirma);
}

int ZMVPersonenFirmenBankAuswahlDlg::OnListenEreignis(UINT id, int art, int flag, int spalte) {
  if (art == 0 || art == 4 || (art == 1 && flag != 0))
    if (ZMVAuswahlGrid* andere = GetListe(id == kListe ? kListe2 : kListe)) andere->SelectRows({});
  return ZMVBankAuswahlDlg::OnListenEreignis(id, art, flag, spalte);
}

void ZMVPersonenFirmenBankAuswahlDlg::OnOK() {
  UpdateData(1);
  // Emptied first, so that closing with the delete box ticked leaves no account from before.
  m_pKonto.reset();
  if (!m_bLoeschen) {
    const int person = GewaehlteZeile(kListe);
    const int firma = GewaehlteZeile(kListe2);
    std::shared_ptr<BankKonto> konto;
    // The person's list is asked first; the company's choice counts when there is none there or
    // its account cannot be read. If neither gives an account, the dialog stays open.
    if (person > 0 && m_person.HoleKonto(person - 1, konto)) {
      m_pKonto = konto;
    } else if (firma > 0 && m_firma.HoleKonto(firma - 1, konto)) {
      m_pKonto = konto;
    } else {
      return;
    }
  }
  EndDialog(IDOK);
}

// --- Whose accounts ---------------------------------------------------------------------

ZMVBankAuswahlAuswahlDlg::ZMVBankAuswahlAuswahlDlg(CWnd* parent) : ZMVBasisDialog(PtString("*ZMVBANK2.RRC"), parent) {}

const MessageMap* ZMVBankAuswahlAuswahlDlg::GetMessageMap() const {
  using Self = ZMVBankAuswahlAuswahlDlg;
  // Built once, on the first call, and shared by all objects of the class, so the handlers get
  // their dialog as a parameter. The base's map is linked in to keep its handlers working.
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<Self>(kBeide, BN_CLICKED, [](Self& d) { d.OnMarke(kBeide); }),
                               BeiMeldung<Self>(kPerson, BN_CLICKED, [](Self& d) { d.OnMarke(kPerson); }),
                               BeiMeldung<Self>(kFirma, BN_CLICKED, [](Self& d) { d.OnMarke(kFirma); })}};
  return &map;
}

void ZMVBankAuswahlAuswahlDlg::OnMarke(UINT id) {
  // Only ticking a box clears the others. Unticking one changes nothing else, so all three may end
  // up empty, which GetAuswahl reports as 0.
  if (GetCheck(id) == 0) return;
  for (UINT andere : {kBeide, kPerson, kFirma})
    if (andere != id) vakit::Verwirf(SetCheck(andere, 0), "the dialog's own boxes, from its layout");
}

BOOL ZMVBankAuswahlAuswahlDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Bankverbindung auswählen für"));
  return antwort;
}

// 1 stands for both, 2 for the person, 3 for the company: n = 2 sets only m_bMarke[1]. Any other
// number clears all three. The boxes on screen follow at the next exchange towards them.
void ZMVBankAuswahlAuswahlDlg::SetAuswahl(int n) {
  for (int i = 0; i < 3; ++i) m_bMarke[i] = i + 1 == n;
}

// Answers from the marks of the last exchange, not from the boxes themselves; if several are set,
// the lowest number wins.
int ZMVBankAuswahlAuswahlDlg::GetAuswahl() const {
  for (int i = 0; i < 3; ++i)
    if (m_bMarke[i]) return i + 1;
  return 0;
}

void ZMVBankAuswahlAuswahlDlg::DoDataExchange(CDataExchange* dx) {
  if (m_bImAustausch) return;
  m_bImAustausch = true;
  // The order here gives each place in m_bMarke its meaning and must match the numbers of
  // SetAuswahl and GetAuswahl.
  const UINT ids[] = {kBeide, kPerson, kFirma};
  for (int i = 0; i < 3; ++i) {
    if (!FindItem(ids[i])) continue;
    if (dx->m_bSaveAndValidate)
      m_bMarke[i] = GetCheck(ids[i]) != 0;
    else
      SetCheck(ids[i], m_bMarke[i] ? 1 : 0);
  }
  m_bImAustausch = false;
}
