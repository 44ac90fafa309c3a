// Writing a file order as a DEÜV transmission file: the backup file in the
// sending office's folder, the records of each message after its core
// check, the copy under the first free name in the target folder, and the
// running file number of the receiving office.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvlock.h"
#include "bbase/zmvtauftragreader.h"
#include "formzmv/zmvmandantendaten.h"
#include "instkonf/instkonf.h"
#include "objdb/codepage.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "trq/tvariant.h"
#include "vakit/dateischreiber.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;

namespace {

const char* const kTitel = "Elektronische Datenübermittlung ZMV";

// A number in decimal digits, zeros in front up to a width (a sign counts
// toward it, as printf's "%0*ld" has it), for the parts of file names.
template <std::integral T>
std::string Ziffern(T n, std::size_t breite) {
  std::string s = std::to_string(n);
  std::size_t vorne = 0;
  if constexpr (std::is_signed_v<T>) vorne = n < 0 ? 1 : 0;
  if (s.size() < breite) s.insert(vorne, breite - s.size(), '0');
  return s;
}

fs::path Pfad(const PtString& s) { return fs::path(s.Utf8()); }
PtString Text(const fs::path& p) { return PtString(p.string()); }

bool Existiert(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// A folder that exists afterwards (made with its parents when missing).
bool LegeOrdnerAn(const fs::path& p) {
  std::error_code ec;
  if (fs::is_directory(p, ec)) return true;
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

// Why a folder cannot be made, for the line that names it.
std::string WarumKeinOrdner(const fs::path& p) {
  std::error_code ec;
  if (fs::exists(p, ec) && !fs::is_directory(p, ec)) return "eine Datei trägt seinen Namen";
  fs::create_directories(p, ec);
  return ec ? ec.message() : std::string("unbekannter Grund");
}

// Writers of the message records and blocks, in the order of the file.
using Schreiber = int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*);
struct Baustein {
  EntgeltFormular::eDATENBAUSTEIN eBaustein;
  Schreiber pSchreiber;
};

constexpr Baustein kDateiFolge[] = {
    {EntgeltFormular::DBNA, &ZMVEntgelt::FillDBNA},         {EntgeltFormular::DBAN, &ZMVEntgelt::FillDBAN},
    {EntgeltFormular::DBAL, &ZMVEntgelt::FillDBAL},         {EntgeltFormular::DBAE, &ZMVEntgelt::FillDBAE},
    {EntgeltFormular::DBZA, &ZMVEntgelt::FillDBZA},         {EntgeltFormular::DBZE, &ZMVEntgelt::FillDBZE},
    {EntgeltFormular::DBEE_EEL, &ZMVEntgelt::FillDBEE_EEL}, {EntgeltFormular::DBAW, &ZMVEntgelt::FillDBAW},
    {EntgeltFormular::DBFR, &ZMVEntgelt::FillDBFR},         {EntgeltFormular::DBUN, &ZMVEntgelt::FillDBUN},
    {EntgeltFormular::DBMU, &ZMVEntgelt::FillDBMU},         {EntgeltFormular::DBVO, &ZMVEntgelt::FillDBVO},
    {EntgeltFormular::DBAV, &ZMVEntgelt::FillDBAV},         {EntgeltFormular::DBBE, &ZMVEntgelt::FillDBBE},
    {EntgeltFormular::DBLT, &ZMVEntgelt::FillDBLT},         {EntgeltFormular::DBSF, &ZMVEntgelt::FillDBSF},
    {EntgeltFormular::DBTK, &ZMVEntgelt::FillDBTK},         {EntgeltFormular::DBAP, &ZMVEntgelt::FillDBAP},
    {EntgeltFormular::DBID, &ZMVEntgelt::FillDBID},
};

// The core check reads DBEE before DBZE.
constexpr Baustein kPruefFolge[] = {
    {EntgeltFormular::DBNA, &ZMVEntgelt::FillDBNA},         {EntgeltFormular::DBAN, &ZMVEntgelt::FillDBAN},
    {EntgeltFormular::DBAL, &ZMVEntgelt::FillDBAL},         {EntgeltFormular::DBAE, &ZMVEntgelt::FillDBAE},
    {EntgeltFormular::DBZA, &ZMVEntgelt::FillDBZA},         {EntgeltFormular::DBEE_EEL, &ZMVEntgelt::FillDBEE_EEL},
    {EntgeltFormular::DBZE, &ZMVEntgelt::FillDBZE},         {EntgeltFormular::DBAW, &ZMVEntgelt::FillDBAW},
    {EntgeltFormular::DBFR, &ZMVEntgelt::FillDBFR},         {EntgeltFormular::DBUN, &ZMVEntgelt::FillDBUN},
    {EntgeltFormular::DBMU, &ZMVEntgelt::FillDBMU},         {EntgeltFormular::DBVO, &ZMVEntgelt::FillDBVO},
    {EntgeltFormular::DBAV, &ZMVEntgelt::FillDBAV},         {EntgeltFormular::DBBE, &ZMVEntgelt::FillDBBE},
    {EntgeltFormular::DBLT, &ZMVEntgelt::FillDBLT},         {EntgeltFormular::DBSF, &ZMVEntgelt::FillDBSF},
    {EntgeltFormular::DBTK, &ZMVEntgelt::FillDBTK},         {EntgeltFormular::DBAP, &ZMVEntgelt::FillDBAP},
    {EntgeltFormular::DBID, &ZMVEntgelt::FillDBID},
};

// Employment certificates: one order for the file, the data service and
// the core check.
constexpr Baustein kBEAFolge[] = {
    {EntgeltFormular::DBNA, &ZMVEntgelt::FillDBNA},      {EntgeltFormular::DBAN, &ZMVEntgelt::FillDBAN},
    {EntgeltFormular::DBAG, &ZMVEntgelt::FillDBAG},      {EntgeltFormular::DBAB, &ZMVEntgelt::FillDBAB},
    {EntgeltFormular::DBSE, &ZMVEntgelt::FillDBSE},      {EntgeltFormular::DBNE, &ZMVEntgelt::FillDBNE},
    {EntgeltFormular::DBSV, &ZMVEntgelt::FillDBSV},      {EntgeltFormular::DBSA, &ZMVEntgelt::FillDBSA},
    {EntgeltFormular::DBSB, &ZMVEntgelt::FillDBSB},      {EntgeltFormular::DBAZ, &ZMVEntgelt::FillDBAZ},
    {EntgeltFormular::DBEZ, &ZMVEntgelt::FillDBEZ},      {EntgeltFormular::DBEN, &ZMVEntgelt::FillDBEN},
    {EntgeltFormular::DBEE_BEA, &ZMVEntgelt::FillDBEE},  {EntgeltFormular::DBFZ_BEA, &ZMVEntgelt::FillBEADBFZ},
    {EntgeltFormular::DBHA, &ZMVEntgelt::FillDBHA},      {EntgeltFormular::DBKE, &ZMVEntgelt::FillDBKE},
    {EntgeltFormular::DBKU, &ZMVEntgelt::FillDBKU},      {EntgeltFormular::DBNB, &ZMVEntgelt::FillDBNB},
    {EntgeltFormular::DBHN, &ZMVEntgelt::FillDBHN},
};

// The message record of an employment certificate by its form type 1095;
// every other value is written as a secondary-income certificate.
Schreiber BEAMeldesatz(const PtString& sFormTyp) {
  if (sFormTyp == "2121") return &ZMVEntgelt::FillDSAB;
  if (sFormTyp == "2222") return &ZMVEntgelt::FillDSEU;
  return &ZMVEntgelt::FillDSNE;
}

size_t AnzahlHinweise(const MessageQueue& q) {
  size_t n = 0;
  for (const auto& zeile : q.GetLines()) n += zeile.mark == vakit::Mark::Warn ? 1 : 0;
  return n;
}

std::optional<bool>& AusgabeOEM() {
  static std::optional<bool> wert;
  return wert;
}

}  // namespace

bool ZMVEntgelt::IsAusgabeOEM() {
  std::optional<bool>& wert = AusgabeOEM();
  if (!wert) wert = AGetLocalProfileNum("lohn", "NOANSI", 0, "todebug.ini") == 1;
  return *wert;
}

void ZMVEntgelt::ResetAusgabeOEM() { AusgabeOEM().reset(); }

void ZMVEntgelt::SetzeStandardSicherung(ZMVOptionenGlobal& optionen, unsigned long nSchluessel) {
  if (!optionen.m_SicherungEEL.IsEmpty() || !m_pData) return;
  TVariant pfad;
  m_pData->GetWert(ZMVData::eMANDANT, nSchluessel, "DataPathLohn", PtDate::Null(), PtDate::Null(), pfad, 1);
  // Without the payroll's data folder there is no default either.
  if (!pfad.AsString().IsEmpty()) {
    optionen.m_SicherungEEL = Text(Pfad(pfad.AsString()) / "ZMV.sav");
    vakit::Verwirf(SetOptionen(&optionen), "not kept: it is worked out again next time");
  }
}

bool ZMVEntgelt::IsSilent() const { return m_pProject && m_pProject->m_bSilent; }

void ZMVEntgelt::ZeigeMeldungen(bool bMitTitel) {
  if (IsSilent()) return;
  MessageQueue& q = GetMessageQueue();
  if (bMitTitel)
    q.Show(PtString(kTitel), 0, nullptr, 1, true);
  else if (!q.IsEmpty() && q.IsError())
    q.Show(PtString(), 0, nullptr, 1, true);
}

namespace {
// The bytes of records as the file holds them.
std::string SatzBytes(const PtString& sText, bool bZeilenende, bool bOEM) {
  std::string bytes = sText.Bytes();
  if (bZeilenende && !bytes.empty()) bytes += "\r\n";
  if (bOEM) bytes = objdb::Cp1252ToCp850(bytes);
  return bytes;
}
}  // namespace

bool ZMVEntgelt::SchreibeSaetze(std::ostream& strom, const PtString& sText, bool bZeilenende) {
  const std::string bytes = SatzBytes(sText, bZeilenende, IsAusgabeOEM());
  strom.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(strom);
}

void ZMVEntgelt::HaengeSaetzeAn(std::string& inhalt, const PtString& sText, bool bZeilenende) {
  if (IsAusgabeOEM()) {
    inhalt += SatzBytes(sText, bZeilenende, true);
    return;
  }
  // Straight into the file's buffer: a copy per record would cost an
  // allocation per message.
  inhalt += sText.Bytes();
  if (bZeilenende && !sText.IsEmpty()) inhalt += "\r\n";
}

TAuftrag* ZMVEntgelt::LadeAusgelagertenAuftrag(const PtString& sGlobalRef) {
  if (sGlobalRef.IsEmpty()) return nullptr;
  PtBase* pGlobal = GetStammkernStDbTools()->GetGlobalbase();
  RQManager* pManager = RQManager::GetCurrentRQManager();
  if (!pGlobal || !pManager) return nullptr;
  auto pEintrag = Auslagerung::FindByGlobalRef(pGlobal, sGlobalRef);
  if (!pEintrag) return nullptr;
  TMandant* pMandant = MandantDesArchiveintrags(*pManager, *pEintrag);
  return pMandant ? TAuftrag::Load(pMandant, pEintrag->m_nRefOid) : nullptr;
}

TMandant* ZMVEntgelt::MandantDesArchiveintrags(const RQManager& manager, const Auslagerung& eintrag) {
  unsigned long nNr = 0;
  if (eintrag.GetMandantNr(nNr)) return manager.GetMandantByNr(nNr);
  // An entry written before names the client's database file by its path:
  // that file, or, in a data folder moved or copied since, the client's
  // file of the same name.
  const std::filesystem::path pfad(eintrag.m_sRefBase.Utf8());
  TMandant* pGleicherName = nullptr;
  for (TMandant* pMandant : manager.GetMandanten()) {
    if (!pMandant->GetBase()) continue;
    const std::filesystem::path eigener(pMandant->GetBase()->GetPath());
    if (eigener == pfad) return pMandant;
    if (!pGleicherName && eigener.filename() == pfad.filename()) pGleicherName = pMandant;
  }
  return pGleicherName;
}

int ZMVEntgelt::BaueMeldung(TAuftrag* pMeldung, TAuftrag* pDatei, bool bKernpruefung, PtString& sText,
                             std::optional<PtString>* pPruefung) {
  sText.Empty();
  if (pPruefung) pPruefung->reset();
  const PtString sMeldeTyp = Attr(pDatei, zmv::kAttrDateiMeldeTyp);
  // The file writes a message by its own form, the core check reads it by
  // the melde type of its file.
  const bool bEntgelt = sMeldeTyp == "2" || sMeldeTyp == "4";
  bool bBEA;
  if (bKernpruefung) {
    bBEA = sMeldeTyp == "5";
    if (!bBEA && !bEntgelt) return 0;
  } else {
    bBEA = pMeldung->GetFormular() == zmv::kFormArbeitsbescheinigung;
    if (!bBEA && pMeldung->GetFormular() != zmv::kFormMeldung) return 0;
  }

  PtString sSatz;
  auto haenge = [&](Schreiber pSchreiber) {
    sSatz.Empty();
    int n = (this->*pSchreiber)(&sSatz, pMeldung, pDatei);
    if (n == SATZ_FEHLERHAFT) return false;
    if (n > 0) sText += sSatz;
    return true;
  };
  // Whether the core check of this file reads the same records, only in
  // its own order: then they are built once for both.
  const bool bPruefungGleich =
      pPruefung && !bKernpruefung && (sMeldeTyp == "5") == bBEA && (bBEA || bEntgelt);
  if (bBEA) {
    if (!haenge(BEAMeldesatz(Attr(pMeldung, zmv::kAttrMeldeSchluessel)))) return SATZ_FEHLERHAFT;
    for (const Baustein& b : kBEAFolge)
      if (HasDatenbaustein(pMeldung, b.eBaustein) && !haenge(b.pSchreiber)) return SATZ_FEHLERHAFT;
    if (bPruefungGleich) *pPruefung = sText;
    return 0;
  }
  if (bEntgelt && !haenge(&ZMVEntgelt::FillDEUEVLeistungswesen)) return SATZ_FEHLERHAFT;
  const std::span<const Baustein> folge =
      bKernpruefung ? std::span<const Baustein>(kPruefFolge) : std::span<const Baustein>(kDateiFolge);
  // Where each block begins in sText, for the check's order.
  std::array<std::pair<int, int>, std::size(kDateiFolge)> teile{};
  for (size_t i = 0; i < folge.size(); ++i) {
    const int nVorher = sText.Len();
    if (HasDatenbaustein(pMeldung, folge[i].eBaustein) && !haenge(folge[i].pSchreiber)) return SATZ_FEHLERHAFT;
    teile[i] = {nVorher, sText.Len() - nVorher};
  }
  if (bPruefungGleich) {
    // The message record (DSLW) first, then the blocks in the check's order.
    PtString sPruefung = sText.Left(teile[0].first);
    for (const Baustein& b : kPruefFolge) {
      size_t i = 0;
      while (kDateiFolge[i].eBaustein != b.eBaustein) ++i;
      sPruefung += sText.Copy(teile[i].first, teile[i].second);
    }
    *pPruefung = std::move(sPruefung);
  }
  return 0;
}

int ZMVEntgelt::WriteMeldung(TAuftrag* pMeldung, TAuftrag* pDatei, std::ostream* pStrom) {
  if (!pMeldung || !pDatei) return -1;
  if (!pStrom) return -2;
  PtString sText;
  if (int rc = BaueMeldung(pMeldung, pDatei, false, sText); rc != 0) return rc;
  return SchreibeSaetze(*pStrom, sText, true) ? 0 : -2;
}

int ZMVEntgelt::MarkiereGeschrieben(const std::vector<meldedatei::Datei::Meldung>& vMeldungen) {
  // One cancellation key for the whole marking: it is the moment of writing.
  const PtString sSchluessel = ZMVTAuftragReader::CreateStornoKey(PtDateTime());
  // The messages by database (an archived message may lie in another
  // client's), each database's in one statement sequence.
  std::vector<std::pair<PtBase*, std::vector<int64_t>>> vJeBasis;
  for (const auto& m : vMeldungen) {
    auto it = std::find_if(vJeBasis.begin(), vJeBasis.end(), [&](const auto& b) { return b.first == m.pBase; });
    if (it == vJeBasis.end()) it = vJeBasis.insert(vJeBasis.end(), {m.pBase, {}});
    it->second.push_back(m.nOid);
  }
  for (const auto& [pBase, vOids] : vJeBasis) {
    if (!pBase) return PtErrCode::NotOpen;
    if (int rc = VerarbAuftrag::SetzeStatus(pBase, vOids, zmv::kStatusMeldungGeschrieben, zmv::kAttrStornoSchluessel,
                                            sSchluessel))
      return rc;
  }
  // A written cancellation frees the absence for a new certificate; an
  // absence the payroll does not list has nothing to free. A refused write
  // fails the marking: the absence would stay closed to a new certificate.
  if (m_pData)
    for (const auto& m : vMeldungen)
      if (m.bStorno &&
          ZMVData::Misslungen(m_pData->SchreibeFormularId(m.sNr, m.sFehlzeitArt, PtString(), m.fehlzeit)))
        return -1;
  return 0;
}

int ZMVEntgelt::DoGenerateName(PtString& sPfad, long& nNr, eZMVMeldeTyp eMeldeTyp, unsigned long nAbsender,
                               unsigned long nEmpfaenger, int nModus, int nTest) {
  if (sPfad.IsEmpty()) return -2;
  fs::path ordner = Pfad(sPfad);
  bool bAngelegt = LegeOrdnerAn(ordner);
  if (nModus == 0) ordner /= Ziffern(nAbsender, 8);
  if (!LegeOrdnerAn(ordner) || !bAngelegt) return -1;

  fs::path name;
  if (nModus == 1) {
    const char* pszArt = nullptr;
    if (eMeldeTyp == eZMVMeldeTypEntgelt || eMeldeTyp == eZMVMeldeTypAnforderung)
      pszArt = nTest ? "TEEL0" : "EEEL0";
    else if (eMeldeTyp == eZMVMeldeTypArbeitsbescheinigung)
      pszArt = nTest ? "TALG0" : "EALG0";
    if (!pszArt) return -2;
    for (unsigned long i = 1; i <= 999 && name.empty(); ++i) {
      fs::path kandidat = ordner / (pszArt + Ziffern(i, 3));
      fs::path auf = kandidat;
      auf += ".auf";
      if (!Existiert(kandidat) && !Existiert(auf)) name = kandidat;
    }
  } else {
    name = ordner / (Ziffern(nEmpfaenger, 8) + "." + Ziffern(nNr, 3));
    // Employment-certificate files do not advance their running number, so
    // their backups would share one name: a later one takes the next free
    // number instead of replacing the backup of a file already sent.
    while (eMeldeTyp == eZMVMeldeTypArbeitsbescheinigung && Existiert(name) && nNr < 999)
      name = ordner / (Ziffern(nEmpfaenger, 8) + "." + Ziffern(++nNr, 3));
  }
  if (name.empty()) return -2;
  sPfad = Text(name);
  return 0;
}

int ZMVEntgelt::DoCopyFile(PtString& sQuelle, PtString& sZiel) {
  std::ifstream quelle(Pfad(sQuelle), std::ios::binary);
  std::ostringstream inhalt;
  if (!quelle || !(inhalt << quelle.rdbuf()) || quelle.bad()) return -1;
  std::error_code ec;
  const fs::perms rechte = fs::status(Pfad(sQuelle), ec).permissions() & fs::perms::all;
  if (ec) return -1;
  // The copy is kept: it reaches the disk whole or not at all. A file of
  // that name that appeared meanwhile is not ours: it is neither
  // overwritten nor removed.
  vakit::Schreibart art;
  art.modus = static_cast<mode_t>(rechte);
  art.einsetzen = vakit::Einsetzart::WennFrei;
  std::string fehler;
  return vakit::SchreibeDatei(Pfad(sZiel).string(), inhalt.view(), art, fehler) == vakit::kGeschrieben ? 0 : -1;
}

// What the steps of writing one file order hand on to each other.
struct ZMVEntgelt::DateiLauf {
  unsigned long nEmpfaenger = 0;
  unsigned long nAbsender = 0;
  eZMVMeldeTyp eMeldeTyp = eZMVMeldeTypAllgemein;
  // The client's lock, unless the caller holds it already.
  std::unique_ptr<ZMVLock> sperre;
  long nNr = 0;  // the running number of the file
  std::unique_ptr<ZMVOptionenGlobal> optionen;
  bool bTest = false;
  PtString sSicherung;  // the backup's name
  PtString sKopf;       // the header record VOSZ, read by every core check
  // The file as far as it is built. Its room is taken once for all
  // messages: a buffer that doubles as it grows touches new memory (and
  // copies what it has) at every step.
  std::string inhalt;
  long nSaetze = 0;           // the records between header and trailer
  // What the marking needs of each written message.
  std::vector<meldedatei::Datei::Meldung> vGeschrieben;
  bool bEntfernt = false;  // messages that failed have left the file order
};

int ZMVEntgelt::WriteDatei(TAuftrag* pDatei, TMonatJahr& periode, bool bMorvik, bool bWiederholung,
                           bool bKennzeichen) {
  if (!m_pData || !pDatei) return -1;
  if (bMorvik) return PosteDatei(pDatei, bWiederholung, bKennzeichen);
  DateiLauf lauf;
  if (std::optional<int> ende = BereiteDateiVor(pDatei, periode, bWiederholung, lauf)) return *ende;
  if (int rc = BaueKopf(pDatei, lauf); rc != 0) return rc;
  // The check's switches and the sender's number hold for the whole file.
  struct Stand {
    ZMVEntgelt& e;
    explicit Stand(ZMVEntgelt& z) : e(z) { e.m_dateistand = Dateistand{LiesPruefSchalter(), {}}; }
    ~Stand() { e.m_dateistand.reset(); }
    Stand(const Stand&) = delete;
    Stand& operator=(const Stand&) = delete;
  } stand(*this);
  NimmMeldungenAuf(pDatei, lauf);
  return SchreibeDateiAb(pDatei, bWiederholung, lauf);
}

int ZMVEntgelt::PosteDatei(TAuftrag* pDatei, bool bWiederholung, bool bKennzeichen) {
  MessageQueue& q = GetMessageQueue();
  pDatei->SetAuftrag(zmv::kAttrDatenservice, PtString("J"));
  // The counter and the statuses of a posting change under the client's
  // lock, as those of a file do.
  std::unique_ptr<ZMVLock> sperre;
  if (BeginneSchreiben(sperre, pDatei) != 0) {
    ZeigeMeldungen(true);
    return -1;
  }
  const int rc = ErstelleMorvikDatei(pDatei, bWiederholung, bKennzeichen);
  // The lines of a failed posting are plain ones: they are shown as well.
  if (rc == 0)
    ZeigeMeldungen(false);
  else if (!IsSilent() && !q.IsEmpty())
    q.Show(PtString(), 0, nullptr, 1, true);
  return rc;
}

std::optional<int> ZMVEntgelt::BereiteDateiVor(TAuftrag* pDatei, TMonatJahr& periode, bool bWiederholung,
                                               DateiLauf& lauf) {
  MessageQueue& q = GetMessageQueue();
  pDatei->SetAuftrag(zmv::kAttrDatenservice, PtString("N"));
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pDatei->GetTermine(termin, von, bis);
  periode = TMonatJahr(bis.Date());

  PtDateTime datum = PtDateTime::Null();
  PtString sName, sGeber;
  pDatei->GetAuftrag(datum, sName, sGeber);
  lauf.nEmpfaenger = Betriebsnummer(sName);
  lauf.nAbsender = Betriebsnummer(sGeber);
  lauf.eMeldeTyp = GetMeldeTyp(pDatei);
  if ((lauf.nEmpfaenger == 0 || lauf.nAbsender == 0) && lauf.eMeldeTyp != eZMVMeldeTypArbeitsbescheinigung) {
    q << error << "Programminterner Datenfehler bitte Meldungen löschen und neu erstellen!" << endl;
    return -2;
  }

  // Choosing the messages, the running number and the marking happen under
  // the client's lock, after any interrupted write has been finished.
  if (BeginneSchreiben(lauf.sperre, pDatei) != 0) {
    ZeigeMeldungen(true);
    return -1;
  }
  // Written meanwhile (by another run, or finished from its intent just
  // now): a second file would send its messages twice.
  if (!bWiederholung && pDatei->GetRecord() && pDatei->GetRecord()->IsStored()) {
    TRef<TAuftrag> gespeichert(TAuftrag::Load(pDatei->GetMandant(), pDatei->GetAuftragID()));
    if (gespeichert && gespeichert->GetStatus() == zmv::kStatusDateiGeschrieben) {
      pDatei->SetStatus(zmv::kStatusDateiGeschrieben);
      return 0;
    }
  }

  const eZMVMeldeTyp eMeldeTyp = lauf.eMeldeTyp;
  long& nNr = lauf.nNr;
  if (eMeldeTyp == eZMVMeldeTypEntgelt || eMeldeTyp == eZMVMeldeTypAnforderung ||
      eMeldeTyp == eZMVMeldeTypArbeitsbescheinigung)
    nNr = LiesDateiNr(pDatei, lauf.nEmpfaenger);
  if (nNr == 0) nNr = 1;
  if (bWiederholung)
    nNr = Attr(pDatei, zmv::kAttrDateiNr).ToLong();
  else
    pDatei->SetAuftrag(zmv::kAttrDateiNr, PtString(nNr));
  pDatei->SetAuftrag(zmv::kAttrDateiDatum, PtDate());
  if (!bWiederholung) pDatei->SetTermin(PtDateTime());

  ZMVOptionenGlobal* pOptionen = nullptr;
  ReadOptionen(pOptionen);
  lauf.optionen.reset(pOptionen);
  if (!lauf.optionen) {
    q << error << "Die Optionen der Datenübermittlung konnten nicht gelesen werden; es wurde keine Datei geschrieben."
      << endl;
    ZeigeMeldungen(true);
    return -1;
  }
  ZMVOptionenGlobal& optionen = *lauf.optionen;
  SetzeStandardSicherung(optionen, pDatei->GetMandantNr());
  lauf.bTest = optionen.m_TestuebertragungEEL.ToLong() != 0;

  lauf.sSicherung = optionen.m_SicherungEEL;
  const int rc = DoGenerateName(lauf.sSicherung, nNr, eMeldeTyp, lauf.nAbsender, lauf.nEmpfaenger, 0, lauf.bTest);
  pDatei->SetAuftrag(1071, PtString("N"));
  pDatei->SetAuftrag(1078, PtString("N"));
  if (rc != 0) {
    q << error << "Das Sicherungsverzeichnis \"" << instkonf::ImDatenordner(optionen.m_SicherungEEL)
      << "\" konnte nicht angelegt werden!" << endl;
    q << error << "  Möglicherweise haben Sie keine Schreibberechtigung im übergeordneten Verzeichnis." << endl;
    ZeigeMeldungen(true);
    return rc;
  }
  if (optionen.m_JobIn.IsEmpty()) {
    q << error << "Es wurde kein Verzeichnis zum Schreiben der Meldedateien angeben!" << endl;
    ZeigeMeldungen(true);
    return -1;
  }
  if (!HasMeldungen(pDatei)) return 0;
  return std::nullopt;
}

int ZMVEntgelt::BaueKopf(TAuftrag* pDatei, DateiLauf& lauf) {
  MessageQueue& q = GetMessageQueue();
  TRef<TAuftrag> erste;
  pDatei->GetAuftrag(0, erste.Out());
  if (!erste) {
    q << error << "Die erste Meldung des Dateiauftrags konnte nicht gelesen werden; es wurde keine Datei geschrieben."
      << endl;
    ZeigeMeldungen(true);
    return -1;
  }

  // The frame of the file: a faulty frame record spoils the whole file.
  auto rahmenFehler = [&](const char* pszSatz) {
    q << error << "Der " << pszSatz << " des Dateiauftrags ist fehlerhaft; es wurde keine Datei geschrieben." << endl;
    ZeigeMeldungen(true);
    return SATZ_FEHLERHAFT;
  };
  PtString sPuffer;
  if (FillDEUEVVorlauf(&sPuffer, erste.Get(), pDatei) == SATZ_FEHLERHAFT) return rahmenFehler("Vorlaufsatz VOSZ");
  lauf.sKopf = sPuffer;
  PtString sDsko;
  const int nDsko = FillDEUEVKommunikation(&sDsko, erste.Get(), pDatei);
  if (nDsko == SATZ_FEHLERHAFT) return rahmenFehler("Kommunikationssatz DSKO");

  // The whole file is built first; it reaches the disk in one piece.
  HaengeSaetzeAn(lauf.inhalt, lauf.sKopf, false);
  if (nDsko > 0) {
    HaengeSaetzeAn(lauf.inhalt, sDsko, false);
    lauf.nSaetze = 1;
  }
  return 0;
}

void ZMVEntgelt::NimmMeldungenAuf(TAuftrag* pDatei, DateiLauf& lauf) {
  MessageQueue& q = GetMessageQueue();
  // Each message that passes its core check is written; one that fails
  // leaves the file order and stays provided for a later file.
  // The messages are read in one read transaction, not one per statement.
  PtReadUnit lesen(pDatei->GetBase());
  // The messages themselves are let go one by one, so that a file of many
  // messages does not hold them all.
  auto entferne = [&](int& i) {
    if (EntferneKindAuftrag(pDatei, i)) lauf.bEntfernt = true;
  };
  for (int i = 0; i < pDatei->GetNumAuftraege();) {
    TRef<TAuftrag> kind;
    if (pDatei->GetAuftrag(i, kind.Out()) != 0 || !kind) {
      entferne(i);
      continue;
    }
    // A message that replaces an archived one carries that one along as a
    // cancellation right before it.
    TRef<TAuftrag> archiv;
    if (Attr(kind.Get(), zmv::kAttrStorno) == "N") archiv.Reset(LadeAusgelagertenAuftrag(Attr(kind.Get(), zmv::kAttrAusgelagert)));
    PtString sArchiv, sMeldung;
    int rcArchiv = 0;
    if (archiv) {
      archiv->SetAuftrag(zmv::kAttrStorno, PtString("J"));
      rcArchiv = BaueMeldung(archiv.Get(), pDatei, false, sArchiv);
      archiv->SetAuftrag(zmv::kAttrStorno, PtString("N"));
    }
    std::optional<PtString> sPruefung;
    const size_t nHinweiseVorher = AnzahlHinweise(q);
    int rcMeldung = BaueMeldung(kind.Get(), pDatei, false, sMeldung, &sPruefung);
    bool bOk = rcArchiv == 0 && rcMeldung == 0;
    if (!bOk) {
      q << error << "Die Meldung zu Personalnummer " << Attr(kind.Get(), zmv::kAttrPersonalNr) << " ("
        << Attr(kind.Get(), zmv::kAttrName) << ") kann nicht geschrieben werden." << endl;
    } else if (AnzahlHinweise(q) > nHinweiseVorher) {
      // The warning lines name record and field; this one the employee.
      q << warn << "Die Meldung zu Personalnummer " << Attr(kind.Get(), zmv::kAttrPersonalNr) << " ("
        << Attr(kind.Get(), zmv::kAttrName) << ") wird mit den geänderten Texten geschrieben." << endl;
    }
    if (bOk && Validate(lauf.sKopf, kind.Get(), pDatei, sPruefung ? &*sPruefung : nullptr) != 0) bOk = false;
    if (!bOk) {
      entferne(i);
      continue;
    }
    if (lauf.vGeschrieben.empty()) {
      // The first message tells the size of the others: room for all the
      // remaining ones with a quarter to spare (memory not written is not
      // taken from the system).
      const size_t nRest = static_cast<size_t>(pDatei->GetNumAuftraege() - i);
      const size_t nJe = static_cast<size_t>(sArchiv.Len() + sMeldung.Len() + 4);
      lauf.inhalt.reserve(lauf.inhalt.size() + nJe * nRest * 5 / 4 + 4096);
    }
    if (archiv) {
      HaengeSaetzeAn(lauf.inhalt, sArchiv, true);
      ++lauf.nSaetze;
      lauf.vGeschrieben.push_back(meldedatei::Datei::Meldung::Von(archiv.Get(), true));
    }
    HaengeSaetzeAn(lauf.inhalt, sMeldung, true);
    ++lauf.nSaetze;
    const bool bStorno = Attr(kind.Get(), zmv::kAttrStorno) == "J";
    lauf.vGeschrieben.push_back(meldedatei::Datei::Meldung::Von(kind.Get(), bStorno));
    ++i;
  }
}

int ZMVEntgelt::SpeichereEntfernte(TAuftrag* pDatei, const DateiLauf& lauf) {
  const int rcStore = lauf.bEntfernt ? pDatei->Store() : 0;
  if (rcStore != 0)
    GetMessageQueue() << error << "Der Dateiauftrag konnte nicht gespeichert werden (" << PErr(rcStore).Text().c_str()
                      << ")." << endl;
  return rcStore;
}

int ZMVEntgelt::SchreibeDateiAb(TAuftrag* pDatei, bool bWiederholung, DateiLauf& lauf) {
  MessageQueue& q = GetMessageQueue();
  // Whatever happens to the file, the messages that failed have left it.
  auto abbruch = [&](int nErgebnis) {
    vakit::Verwirf(SpeichereEntfernte(pDatei, lauf), "reported; nErgebnis is the answer");
    ZeigeMeldungen(true);
    return nErgebnis;
  };
  PtString sPuffer;
  if (FillDEUEVNachlauf(&sPuffer, pDatei, lauf.nSaetze) == SATZ_FEHLERHAFT) {
    q << error << "Der Nachlaufsatz NCSZ des Dateiauftrags ist fehlerhaft; es wurde keine Datei geschrieben." << endl;
    return abbruch(SATZ_FEHLERHAFT);
  }
  HaengeSaetzeAn(lauf.inhalt, sPuffer, false);
  if (!HasMeldungen(pDatei)) {
    const int rcStore = SpeichereEntfernte(pDatei, lauf);
    // The frame alone, for the record; no file is sent and nothing counted.
    std::string sFehler;
    const fs::path leer = meldedatei::FreieSicherung(Pfad(lauf.sSicherung).string());
    if (meldedatei::SchreibeAtomar(leer.string(), std::string(), lauf.inhalt, sFehler) != 0)
      q << error << "Die Sicherungsdatei \"" << instkonf::ImDatenordner(Text(leer))
        << "\" konnte nicht geschrieben werden." << endl;
    // The findings of the core check tell why nothing was written.
    ZeigeMeldungen(false);
    return rcStore;
  }

  const ZMVOptionenGlobal& optionen = *lauf.optionen;
  PtString sZiel = optionen.m_JobIn;
  long nZielNr = lauf.nNr;
  const int rc =
      DoGenerateName(sZiel, nZielNr, lauf.eMeldeTyp, lauf.nAbsender, lauf.nEmpfaenger, 1, lauf.bTest);
  if (rc == -1) {
    q << error << "Das Verzeichnis \"" << instkonf::ImDatenordner(optionen.m_JobIn)
      << "\" für die Meldedateien konnte nicht angelegt werden (" << PtString(WarumKeinOrdner(Pfad(optionen.m_JobIn)))
      << ")!" << endl;
    return abbruch(rc);
  }
  if (rc != 0) {
    q << error << "Im Verzeichnis \"" << instkonf::ImDatenordner(optionen.m_JobIn)
      << "\" ist kein Name für eine Meldedatei mehr frei." << endl;
    return abbruch(rc);
  }

  meldedatei::Datei datei;
  datei.sSicherung = lauf.sSicherung;
  datei.sZielOrdner = Text(Pfad(sZiel).parent_path());
  datei.sArt = PtString(Pfad(sZiel).filename().string().substr(0, 5));
  datei.sInhalt = std::move(lauf.inhalt);
  datei.vMeldungen = std::move(lauf.vGeschrieben);
  if (!bWiederholung && (lauf.eMeldeTyp == eZMVMeldeTypEntgelt || lauf.eMeldeTyp == eZMVMeldeTypAnforderung)) {
    datei.nNaechsteNr = lauf.nNr + 1;
    datei.nEmpfaenger = lauf.nEmpfaenger;
  }
  // The write and the marking (meldedatei.h).
  const int rcDatei = SchreibeMeldedatei(pDatei, datei);
  if (rcDatei == meldedatei::kAngehalten) return rcDatei;
  if (rcDatei != 0) {
    ZeigeMeldungen(true);
    return rcDatei;
  }
  // Messages that failed their core check have left the file: the user
  // learns why from the queue.
  ZeigeMeldungen(false);
  return 0;
}
