/*
 * Walks the partners of one client and hands the one it holds to the attachments of a print job.
 * Init must name the client first; the register opens only when GetAccess, SelectGesellschafter or
 * NextGesellschafter needs it, through Oeffne. A selection runs GibGesellschafterFrei, Oeffne,
 * Hole and Uebernimm in that order, so the old partner's lock is given back before the next one is
 * read. The share and format methods work on the partner or access held at that moment. Close
 * returns to the unopened state but keeps client, year and position, so the next use opens the
 * same register again.
 */
#include "tax/gesellschafterimp.h"

#include <cstdio>

#include "mfc/afxwin.h"
#include "stammkern/stammdaten.h"
#include "stammkern/stammkern.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "windows/zahlenformat.h"

namespace {
constexpr const char* kGesperrtGesellschafter =
    "Bitte vor dem Druck das Gesellschafterverzeichnis schliessen sonst sind u.U. die Daten in der Anlage FB nicht "
    "aktuell.";
constexpr const char* kLesefehler =
    "Das Gesellschafterverzeichnis kann nicht gelesen werden; die Gesellschafter fehlen im Druck.";
}  // namespace

GesellschafterImp::GesellschafterImp() = default;

GesellschafterImp::~GesellschafterImp() { Close(); }

int GesellschafterImp::AddRef() { return ++m_nRefCount; }

int GesellschafterImp::Release() {
  if (m_nRefCount == 0) return 0;
  // The new count goes into a local because the member no longer exists once the object has
  // deleted itself.
  const int rest = --m_nRefCount;
  if (rest == 0) delete this;
  return rest;
}

bool GesellschafterImp::Init(TMandant* mandant, int jahr) {
  // Clients are compared by address. The same client with another year keeps the register and the
  // selected partner; only what is computed from the year changes.
  if (mandant != m_pMandant) {
    Close();
    m_pMandant = mandant;
    // Positions are positions in the register of the client before.
    m_nIndex = -1;
  }
  m_nJahr = jahr;
  return true;
}

void GesellschafterImp::Oeffne() {
  // The access marks the register as tried: after a missing or unreadable register nothing is read
  // again until Close. When the access itself could not be made, the next call tries again.
  if (!m_pMandant || m_pAccess) return;
  m_pAccess = TKorvaneGesellschafterAccess::Erzeuge(m_pMandant, TRQGesellschafter::kAlle, true, true);
  if (!m_pAccess) {
    MeldeLesefehler();
    return;
  }
  TGesellschafterVerzeichnis* verzeichnis = nullptr;
  m_nVerzeichnisStatus = m_pAccess->GetGesellschafterVerzeichnis(verzeichnis);
  if (m_nVerzeichnisStatus != 0) {
    // No register is no error: the partnership has none yet.
    if (m_nVerzeichnisStatus != PtErrCode::NotFound) MeldeLesefehler();
    return;
  }
  m_pVerzeichnis.Reset(verzeichnis);
  m_bGesperrt = m_pVerzeichnis->IsLocked();
  if (m_bGesperrt) AfxMessageBox(PtString(kGesperrtGesellschafter), MB_OK | MB_ICONEXCLAMATION);
  // A failure here is only told; the status stays 0, so Hole still asks for partners.
  if (m_pVerzeichnis->BereiteEintraegeVor() != 0) MeldeLesefehler();
}

void GesellschafterImp::MeldeLesefehler() {
  // Close does not reset this flag, so the message appears once in the object's life, even across
  // a change of client.
  if (m_bFehlerGemeldet) return;
  m_bFehlerGemeldet = true;
  AfxMessageBox(PtString(kLesefehler), MB_OK | MB_ICONSTOP);
}

TKorvaneGesellschafterAccess* GesellschafterImp::GetAccess() {
  if (!m_pMandant) return nullptr;
  Oeffne();
  return m_pAccess.get();
}

TKorvaneGesellschafter* GesellschafterImp::GetGesellschafter() const {
  return m_pMandant ? m_pGesellschafter.Get() : nullptr;
}

void GesellschafterImp::GibGesellschafterFrei() {
  if (!m_pGesellschafter) return;
  // Unlock comes before Reset, which may drop the last reference to the partner.
  vakit::Verwirf(m_pGesellschafter->UnLockObject(),
                 "a lock that stays ends with the connection; nothing else can be done");
  m_pGesellschafter.Reset();
}

// Takes over the reference that comes with eintrag. Null or an entry of another class fails the
// cast; such an entry is unlocked, and halter drops its reference on return.
bool GesellschafterImp::Uebernimm(TRQGesellschafter* eintrag) {
  TRef<TRQGesellschafter> halter(eintrag);
  auto* gesellschafter = dynamic_cast<TKorvaneGesellschafter*>(eintrag);
  if (!gesellschafter) {
    if (eintrag)
      vakit::Verwirf(eintrag->UnLockObject(), "a lock that stays ends with the connection; nothing else can be done");
    return false;
  }
  m_pGesellschafter.Reset(gesellschafter);
  halter.Release();  // its reference is m_pGesellschafter's now
  return true;
}

bool GesellschafterImp::Hole(int position) {
  // Oeffne has already told any read error behind this status, so nothing is said here.
  if (!m_pAccess || m_nVerzeichnisStatus != 0) return false;
  TRQGesellschafter* eintrag = nullptr;
  const int rc = m_pAccess->GetGesellschafter(position, eintrag);
  if (rc != 0) {
    if (rc != PtErrCode::NotFound) MeldeLesefehler();
    return false;
  }
  return Uebernimm(eintrag);
}

// When the read fails, no partner is held although the position still names the earlier one. That
// is why the test below needs the partner as well as the position: going back to the old position
// must read it again.
bool GesellschafterImp::SelectGesellschafter(int position) {
  // The documents of a print job ask for their partner at every step; the
  // partner held is kept as read.
  if (m_pGesellschafter && m_nIndex == position) return true;
  GibGesellschafterFrei();
  Oeffne();
  if (!Hole(position)) return false;
  m_nIndex = position;
  return true;
}

bool GesellschafterImp::NextGesellschafter() {
  GibGesellschafterFrei();
  Oeffne();
  // Starting from -1, the first call reads position 0. With three partners the fourth call tries
  // position 3 and answers false.
  return Hole(++m_nIndex);
}

bool GesellschafterImp::FindBeteiligung(std::shared_ptr<const TRQGesellschafter::TBeteiligung>& anteil,
                                        std::shared_ptr<const TRQGesellschafter::TBeteiligung>& gleich,
                                        bool nurGueltige) {
  anteil.reset();
  gleich.reset();
  TKorvaneGesellschafter* gesellschafter = GetGesellschafter();
  std::shared_ptr<const TRQGesellschafter::TBeteiligung> vorige;
  for (int i = 0; gesellschafter; ++i) {
    std::shared_ptr<const TRQGesellschafter::TBeteiligung> kandidat;
    if (gesellschafter->GetBeteiligung(i, kandidat) != 0 || !kandidat) break;
    if (nurGueltige) {
      PtDate ab = PtDate::Null();
      // Stops at the first share that begins after the year, so the shares must come in ascending
      // order of their date. With shares from 2015, 2019 and 2022, the year 2020 gives the one
      // from 2019. A share whose date cannot be read counts as valid.
      if (kandidat->GetAnteilGueltigAb(ab) == 0 && ab.Year() > m_nJahr) break;
    }
    vorige = std::move(kandidat);
  }
  anteil = vorige;
  gleich = vorige;
  return anteil != nullptr;
}

bool GesellschafterImp::FormatKapitalUndAnteil(const TRQGesellschafter::TBeteiligung* anteil, PtString& kapital,
                                               PtString& anteilProzent, PtString& teil1, PtString& teil2) {
  kapital.Empty();
  anteilProzent.Empty();
  teil1.Empty();
  teil2.Empty();
  TKorvaneGesellschafterAccess* access = GetAccess();
  double betrag = 0, prozent = 0;
  bool flag = false;
  if (!anteil || !access || access->GetKapitalUndAnteil(*anteil, betrag, prozent, teil1, teil2, flag) != 0)
    return true;
  if (betrag > 0) {
    char zahl[64];
    // GetNumberFormatA takes plain digits with a point as decimal sign, for example
    // "12500.000000", and applies the user's separators itself. If it fails, kapital stays empty.
    std::snprintf(zahl, sizeof zahl, "%f", betrag);
    char text[80];
    if (GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, zahl, nullptr, text, sizeof text) > 0) kapital = PtString(text);
  }
  if (prozent > 0) {
    char text[64];
    // Five decimals always appear: 50 becomes "50.00000%" and then "50,00000%".
    std::snprintf(text, sizeof text, "%3.5f%%", prozent);
    anteilProzent = PtString(text);
    anteilProzent.ReplaceAll(".", ",");
  }
  return false;
}

// The caller needs a reference of its own: if the parameters in anlage held the only one, clearing
// them here would delete this object during the call.
bool GesellschafterImp::CreateAnlage(const PtString& name, GesellschafterAnlage& anlage, int position) {
  anlage = GesellschafterAnlage();
  // An Anlage FB is made for the selected partner; an insert sheet starts
  // at the position it is given.
  const bool fb = name == "FB";
  if (!fb && !(name == "FBSEK")) return false;
  GesellschafterAnlagenErzeuger erzeuger = FindeGesellschafterAnlagenErzeuger(name);
  if (!erzeuger || !erzeuger(*this, fb ? m_nIndex : position, anlage)) {
    anlage = GesellschafterAnlage();
    return false;
  }
  return true;
}

const MandantStamm* GesellschafterImp::GetMandantStamm() {
  if (!m_pStamm && m_pMandant && MandantStamm::Lese(m_pMandant->GetBase(), m_pMandant->GetMandantNr(), m_pStamm) != 0)
    m_pStamm.reset();
  return m_pStamm.get();
}

const Finanzamt* GesellschafterImp::GetFinanzamtZuBezirk(long bezirk) {
  // The entry is tested, not its pointer, so an office known to be absent answers null without
  // another read.
  if (const auto i = m_aemterZuBezirk.find(bezirk); i != m_aemterZuBezirk.end()) return i->second.get();
  std::unique_ptr<Finanzamt> amt;
  const int rc = m_pMandant ? m_pMandant->GetFinanzamt(0, bezirk, amt) : PtErrCode::Error;
  // None there is kept as none; a failed read is not kept.
  if (rc != 0 && rc != -1) return nullptr;
  if (rc != 0) amt.reset();
  return (m_aemterZuBezirk[bezirk] = std::move(amt)).get();
}

const Finanzamt* GesellschafterImp::GetFinanzamtZuNr(const PtString& nummer) {
  if (const auto i = m_aemterZuNr.find(nummer.Bytes()); i != m_aemterZuNr.end()) return i->second.get();
  StammkernStDbTools* tools = GetStammkernStDbTools();
  std::unique_ptr<Finanzamt> amt;
  // This lookup uses the global base, so unlike the district lookup it needs no client; here
  // NotFound is the answer for an absent office.
  const int rc = tools ? tools->GetFinanzamt(tools->GetGlobalbase(), nummer, amt) : PtErrCode::Error;
  if (rc != 0 && rc != PtErrCode::NotFound) return nullptr;
  if (rc != 0) amt.reset();
  // The map owns the office; the pointer returned is valid until Close.
  return (m_aemterZuNr[nummer.Bytes()] = std::move(amt)).get();
}

void GesellschafterImp::Close() {
  // The partner goes first, so that it is unlocked while the register and the access it was read
  // through still exist.
  GibGesellschafterFrei();
  m_pVerzeichnis.Reset();
  m_pAccess.reset();
  m_nVerzeichnisStatus = 0;
  m_bGesperrt = false;
  m_pStamm.reset();
  m_aemterZuBezirk.clear();
  m_aemterZuNr.clear();
}
