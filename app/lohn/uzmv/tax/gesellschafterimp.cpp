#include "tax/gesellschafterimp.h"

#include <cstdio>

#include "mfc/afxwin.h"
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
  const int rest = --m_nRefCount;
  if (rest == 0) delete this;
  return rest;
}

bool GesellschafterImp::Init(TMandant* mandant, int jahr) {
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
  if (m_pVerzeichnis->BereiteEintraegeVor() != 0) MeldeLesefehler();
}

void GesellschafterImp::MeldeLesefehler() {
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
  vakit::Verwirf(m_pGesellschafter->UnLockObject(),
                 "a lock that stays ends with the connection; nothing else can be done");
  m_pGesellschafter.Reset();
}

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
  if (!m_pAccess || m_nVerzeichnisStatus != 0) return false;
  TRQGesellschafter* eintrag = nullptr;
  const int rc = m_pAccess->GetGesellschafter(position, eintrag);
  if (rc != 0) {
    if (rc != PtErrCode::NotFound) MeldeLesefehler();
    return false;
  }
  return Uebernimm(eintrag);
}

bool GesellschafterImp::SelectGesellschafter(int position) {
  GibGesellschafterFrei();
  Oeffne();
  if (!Hole(position)) return false;
  m_nIndex = position;
  return true;
}

bool GesellschafterImp::NextGesellschafter() {
  GibGesellschafterFrei();
  Oeffne();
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
    std::snprintf(zahl, sizeof zahl, "%f", betrag);
    char text[80];
    if (GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, zahl, nullptr, text, sizeof text) > 0) kapital = PtString(text);
  }
  if (prozent > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%3.5f%%", prozent);
    anteilProzent = PtString(text);
    anteilProzent.ReplaceAll(".", ",");
  }
  return false;
}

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

void GesellschafterImp::Close() {
  GibGesellschafterFrei();
  m_pVerzeichnis.Reset();
  m_pAccess.reset();
  m_nVerzeichnisStatus = 0;
  m_bGesperrt = false;
}
