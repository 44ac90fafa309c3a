// STAND-IN, to be removed with nachbarn_vorlaeufig.h.
#include "entgeltform/nachbarn_vorlaeufig.h"

#include <utility>

#include "objdb/ptdate.h"
#include "trq/tlohnproject.h"
#include "vakit/messagequeue.h"

namespace {
// One row of the table that DatUebTyp searches both ways: by number in the constructor, by text in
// GetDatUebTyp.
struct Name {
  const char* sName;
  int nTyp;
};
constexpr Name kNamen[] = {
    {"ViertelVerd", 46}, {"Arbbesch", 2121}, {"Nebeneinkbesch", 2323}, {"ArbbeschDSEU", 2222},
    {"EntgKVGeld", 1101}, {"EntgKVVersorgKrGeld", 1104}, {"EntgUVVerletzGeld", 1121}, {"EntgKVKindPfleg", 1202},
    {"EntgUVKindPflegVerletztGeld", 1223}, {"EntgeltMuttgeld", 1303}, {"EntgRVmedReha", 1611},
    {"EntgRVzurTeil", 1612}, {"EntgUV", 1122}, {"EntgBA", 1431}, {"AnfordVorerkrank", 1741},
    {"AnfordEndeEntgeltersatzleistung", 1742},
};
}  // namespace

// A number that no row of kNamen holds leaves m_eTyp at eKeiner, its initial value from the class;
// no message is given here.
DatUebTyp::DatUebTyp(int nFormNr) {
  for (const auto& n : kNamen)
    if (n.nTyp == nFormNr) m_eTyp = static_cast<eFORMULARE>(nFormNr);
}

// "None" is an accepted name and gives eKeiner silently. Any other name missing from the table
// gives eKeiner too, but with an error that is shown at once.
DatUebTyp::eFORMULARE DatUebTyp::GetDatUebTyp(PtString sName) {
  for (const auto& n : kNamen)
    if (sName == n.sName) return static_cast<eFORMULARE>(n.nTyp);
  if (sName == "None") return eKeiner;
  GetMessageQueue() << error << "Unbekannter FormularTyp in AddFeldZuordnung verwendet: " << sName << endl;
  GetMessageQueue().Show();
  return eKeiner;
}

// The limits are tested from the latest back, so their order matters: 15 March 2018 fails the
// first two and gives 900, 1 July 2018 gives 901.
unsigned long ZMVFunc::GetEELVersion() {
  PtDate heute;
  if (heute >= PtDate(1, 1, 2020)) return 1000;
  if (heute >= PtDate(1, 7, 2018)) return 901;
  if (heute >= PtDate(1, 1, 2018)) return 900;
  return 50;
}

// Members are initialised in the order of their declaration, so Len() is read before sText is
// moved away.
ZMVSplitString::ZMVSplitString(PtString sText, PtString sTrenner)
    : m_nLaenge(sText.Len()), m_sText(std::move(sText)), m_sTrenner(std::move(sTrenner)) {}

// With "a;b" and ";" the first call finds the separator at 1 and gives "a", the second starts
// behind it and gives "b", the third returns -1. An empty text returns -1 at once.
int ZMVSplitString::GetNextToken(PtString& sToken) {
  if (m_nEnde >= m_nLaenge) return -1;
  m_nEnde = m_sText.Find(m_sTrenner, m_nAnfang + 1);
  if (m_nEnde < 0) m_nEnde = m_nLaenge;
  int nStart = m_nAnfang;
  if (m_nAnfang > 0) ++nStart;
  sToken = m_sText.Copy(nStart, m_nEnde - nStart);
  m_nAnfang = m_nEnde;
  return 0;
}

TZMVProject::TZMVProject(TMandant* pMandant, MandantenProjektIndex* pIndex)
    : TZMVProjectInterface(pMandant, pIndex), m_pZMVData(new ZMVData(pMandant, ZMVData::ZMVAccess(1, 0))) {}

TZMVProject::~TZMVProject() {
  if (m_pZMVData) m_pZMVData->Forget();
}

void TZMVProject::Registriere() {
  RQManager::SetNewHandler(20, 0, RQManager::ProjectFactory([](TProject*& out, TMandant* m, MandantenProjektIndex* i) {
                             out = new TZMVProject(m, i);
                             return 0;
                           }));
}

// pOut goes in and out: it must be null or a counted reference, which is released here. The new
// one is counted for the caller, who has to call Forget on it.
int TZMVProject::GetZMVData(ZMVData*& pOut) {
  if (pOut == m_pZMVData) return m_pZMVData ? 0 : -1;
  if (pOut) pOut->Forget();
  pOut = m_pZMVData;
  if (pOut) pOut->Remember();
  return pOut ? 0 : -1;
}

int TZMVFormular::GetFormularName(PtString& sName) const {
  sName = m_sName;
  return 0;
}

int TZMVFormular::GetAN(long, unsigned long& nAN) const {
  nAN = m_nAN;
  return 0;
}

// Only the kind and the second date come from the form; the other outputs are cleared so that no
// old value of the caller survives.
void TZMVFormular::GetFehlzeitDaten(PtString& sArt, PtDate& beginn, PtDate& zweites, PtDate& letzterTag, PtDate& ende,
                                    PtString& sNummer, PtString& sKennung, PtDate& erstes) const {
  sArt = m_sFehlzeitArt;
  beginn = letzterTag = ende = erstes = PtDate::Null();
  zweites = m_FehlzeitZweites;
  sNummer.Empty();
  sKennung.Empty();
}
