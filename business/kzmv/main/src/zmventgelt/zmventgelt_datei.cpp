// File orders: making them, finding the file order of a message, grouping
// messages under file orders, the running file number and the presence of
// data blocks in a message.
#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/fvassert.h"
#include "trq/tvariant.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// Header of an order as GetAuftrag hands it out in one call. In a file order sName carries the
// receiver and sGeber the sender, because CreateDatei stores them that way round.
struct Kopf {
  PtDateTime datum = PtDateTime::Null();
  PtString sName;
  PtString sGeber;
};

Kopf LiesKopf(TAuftrag* pAuftrag) {
  Kopf k;
  pAuftrag->GetAuftrag(k.datum, k.sName, k.sGeber);
  return k;
}

constexpr const char* kDateiNr = "DEUEVEBEAnnDateiNr";
constexpr int IID_ZMV_ENTGELT_MELDUNG = zmv::kFormMeldung;
constexpr int IID_ZMV_BEAArbeitsbescheinigung_MELDUNG = zmv::kFormArbeitsbescheinigung;

}  // namespace

// Reads the digits by hand, so a sign, an inner blank or a letter rejects the whole text. 0 stands
// for "no number" and also comes back for empty text, more than 8 characters and "00000000". "
// 01234567 " gives 1234567: the leading zero is lost, and whoever builds a name from the number
// has to pad it again. Eight digits end at 99999999, so neither the sum nor the later casts to int
// overflow.
unsigned long ZMVEntgelt::Betriebsnummer(const PtString& sText) {
  PtString s = sText;
  s.Trim();
  if (s.IsEmpty() || s.Len() > 8) return 0;
  unsigned long n = 0;
  for (char c : s.Bytes()) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<unsigned long>(c - '0');
  }
  return n;
}

// The project's client goes first. Without one the current client serves, but only if it lies in
// the database this object works on; otherwise the answer is null, so that no list is read from a
// foreign database.
TMandant* ZMVEntgelt::ListenMandant() const {
  if (m_pProject && m_pProject->GetMandant()) return m_pProject->GetMandant();
  RQManager* pManager = RQManager::GetCurrentRQManager();
  TMandant* pMandant = pManager ? pManager->GetCurrentMandant() : nullptr;
  return pMandant && pMandant->GetBase() == m_pDatenbank ? pMandant : nullptr;
}

// Builds and stores a new, still empty file order for the message. pDatei is set only on success,
// and the reference then belongs to the caller. -2 means the message has no project; every other
// failure gives -1.
int ZMVEntgelt::CreateDatei(TAuftrag*& pDatei, TAuftrag* pMeldung) {
  if (!pMeldung) return -1;
  TRef<TProject> projekt;
  if (pMeldung->GetProject(projekt.Out()) != 0) return -1;
  if (!projekt) return -2;
  TProject* pProjekt = projekt.Get();

  const PtString sMeldeTyp = Attr(pMeldung, zmv::kAttrMeldeTyp);
  const int nTyp = pMeldung->GetFormular();
  TRef<TAuftrag> datei;
  // The melde type picks the form of the file order, and the assertion checks that the message's
  // own form agrees with it.
  if (sMeldeTyp == "2" || sMeldeTyp == "4") {
    FV_ASSERT(IID_ZMV_ENTGELT_MELDUNG == nTyp, "ZMVEntgelt::CreateDatei");
    datei.Reset(new TAuftrag(pProjekt, zmv::kFormDatei));
  } else if (sMeldeTyp == "5") {
    FV_ASSERT(IID_ZMV_BEAArbeitsbescheinigung_MELDUNG == nTyp, "ZMVEntgelt::CreateDatei");
    datei.Reset(new TAuftrag(pProjekt, zmv::kFormArbeitsbescheinigungDatei));
  } else {
    // Only income certificates, requests and employment certificates are
    // transmitted in files.
    return -1;
  }

  // Only this form fills in sender and receiver here. A file order for employment certificates
  // leaves this function without them.
  if (nTyp == zmv::kFormMeldung) {
    Kopf kopf = LiesKopf(pMeldung);
    datei->SetMandantenNr(pMeldung->GetMandantNr());
    datei->SetAuftrag(zmv::kAttrDateiPersonalNr, Attr(pMeldung, zmv::kAttrPersonalNr));
    datei->SetAuftrag(zmv::kAttrDateiAbsender, kopf.sGeber);
    datei->SetAuftrag(zmv::kAttrDateiAbsenderName, Attr(pMeldung, zmv::kAttrAbsenderName));
    datei->SetAuftrag(zmv::kAttrDateiAnnahmestelle, Attr(pMeldung, zmv::kAttrAnnahmestelle));
    datei->SetAuftrag(zmv::kAttrDateiEmpfaengerName, Attr(pMeldung, zmv::kAttrEmpfaengerName));
    // These two are the search key of GetDatei, which looks for the same two attributes of a
    // message. Change them only together, or existing file orders are no longer found and a second
    // one is made.
    datei->SetAuftraggeber(Attr(pMeldung, zmv::kAttrAbsender));
    datei->SetAuftragsname(Attr(pMeldung, zmv::kAttrEmpfaenger));
  }
  datei->SetAuftrag(zmv::kAttrDateiMeldeTyp, sMeldeTyp);
  // Placeholder: the running number is put in when the file is prepared for writing.
  datei->SetAuftrag(zmv::kAttrDateiNr, PtString("0"));
  datei->SetAuftrag(zmv::kAttrDateiDatum, PtDate());
  datei->SetAuftrag(zmv::kAttrDateiBenutzer, ZMVData::GetCurrentUser(true));
  datei->SetAuftragJahr(pMeldung->GetAuftragJahr());
  datei->SetAuftragDatum(pMeldung->GetAuftragDatum());
  datei->SetStatus(zmv::kStatusBereitgestellt);
  if (int rc = datei->Store(); rc != 0) {
    GetMessageQueue() << error << "Der Dateiauftrag konnte nicht gespeichert werden (" << PtString(PErr(rc).Text()) << ")." << endl;
    return -1;
  }
  pDatei = datei.Release();
  return 0;
}

// Finds the provided file order that matches the message in year, day, sender and receiver. The
// result is the number of hits, not an error code: 0 also stands for a message without a client.
// With several hits the first one is taken.
long ZMVEntgelt::GetDatei(TAuftrag* pMeldung, TAuftrag*& pDatei) {
  pDatei = nullptr;
  if (!pMeldung) return -1;
  TMandant* pMandant = pMeldung->GetMandant();
  if (!pMandant) return 0;
  Kopf kopf = LiesKopf(pMeldung);
  VerarbAuftragQuery q;
  q.SetProjekt(zmv::kProjekt);
  q.SetJahr(pMeldung->GetAuftragJahr());
  if (pMeldung->GetFormular() == zmv::kFormMeldung) {
    PtString sMeldeTyp = Attr(pMeldung, zmv::kAttrMeldeTyp);
    FV_ASSERT(sMeldeTyp == "2" || sMeldeTyp == "4", "Meldetyp \"2\" oder \"4\" erwartet");
    q.SetFormular(zmv::kFormDatei);
  }
  q.SetStatus(zmv::kStatusBereitgestellt);
  q.SetDatumTag(kopf.datum.Date());
  q.SetGeber(Attr(pMeldung, zmv::kAttrAbsender));
  q.SetName(Attr(pMeldung, zmv::kAttrEmpfaenger));
  TRef<TAuftraege> liste(new TAuftraege);
  long n = liste->Select(pMandant, q);
  TAuftrag* pErste = nullptr;
  if (n > 0 && liste->GetAt(0, pErste) == 0 && pErste) {
    // The list goes away at the end of this function; the order handed out needs a reference of
    // its own to outlive it.
    pErste->Remember();
    pDatei = pErste;
  }
  return n;
}

// Lists the provided file orders dated the first of the month. The list is created before the
// search and handed over even when the answer is negative, so the caller has to let it go in each
// case.
int ZMVEntgelt::GetDatei(TAuftraege*& pListe, TMonatJahr& monat) {
  VerarbAuftragQuery q;
  q.SetProjekt(zmv::kProjekt);
  q.SetJahr(monat.GetJahr());
  q.SetFormular(zmv::kFormDatei);
  q.SetStatus(zmv::kStatusBereitgestellt);
  q.SetDatumTag(monat.FirstDay());
  pListe = new TAuftraege;
  const int n = pListe->Select(ListenMandant(), q);
  return n > 0 ? 0 : n < 0 ? n : -1;  // -1: none, a read error passed on
}

// Unlike the search by month above, this one takes the form from the caller and does not filter by
// status. A date of 17 March 2024 searches the year 2024 and the day 1 March 2024. nKind 0 means
// no restriction by kind.
int ZMVEntgelt::GetDateien(TAuftraege*& pListe, PtDateTime& datum, int nFormular, int64_t nKind) {
  VerarbAuftragQuery q;
  q.SetProjekt(zmv::kProjekt);
  q.SetJahr(datum.Date().Year());
  q.SetFormular(nFormular);
  q.SetDatumTag(TMonatJahr(datum.Date()).FirstDay());
  if (nKind != 0) q.SetKind(nKind);
  pListe = new TAuftraege;
  const int n = pListe->Select(ListenMandant(), q);
  return n > 0 ? 0 : n < 0 ? n : -1;  // as above
}

// Puts one message under its file order, making that order when none is found. The count from
// GetDatei is not needed: an empty datei decides. -2 says that no file order could be made, -1
// that the message could not be attached or stored.
int ZMVEntgelt::OrdneDateiZu(TAuftrag* pMeldung, EntgeltFormular* pFormular) {
  if (!pMeldung || !pFormular) return -1;
  TRef<TAuftrag> datei;
  GetDatei(pMeldung, datei.Out());
  if (!datei) {
    if (CreateDatei(datei.Out(), pMeldung) != 0 || !datei) return -2;
    pFormular->GenerateDatei(datei.Get(), false);
  }
  VerarbAuftrag* pRecord = pMeldung->GetRecord();
  if (!pRecord || datei->AddAuftrag(pRecord) != 0) return -1;
  // CreateDatei stored the order before it had any message, so it takes this second store to keep
  // the new entry.
  return datei->Store() == 0 ? 0 : -1;
}

// Groups the messages by date, sender and receiver, one file order per combination, and then
// starts all the orders together. Three messages of one day, two from A to X and one from A to Y,
// end up in two file orders. Only orders made in this run are searched.
int ZMVEntgelt::WriteDateien(TAuftraege* pMeldungen) {
  if (!pMeldungen || !m_pProject) return 0;
  std::vector<TRef<TAuftrag>> vDateien;
  // A message that cannot be put under its file order is left out; the
  // others are still written, and the answer is the first failure.
  int rc = 0;
  // Keeps the first failure but answers for the current step alone: results 0, -2, -1 leave rc at
  // -2.
  auto merke = [&rc](int rcSchritt) {
    if (rc == 0) rc = rcSchritt;
    return rcSchritt == 0;
  };
  auto haenge = [&](TAuftrag* pDatei, VerarbAuftrag* pRecord) {
    return merke(pRecord ? pDatei->AddAuftrag(pRecord) : -1) && merke(pDatei->Store());
  };
  for (int i = 0; i < pMeldungen->GetNum(); ++i) {
    TAuftrag* pMeldung = nullptr;  // the list's
    if (pMeldungen->GetAt(i, pMeldung) != 0 || !pMeldung) continue;
    VerarbAuftrag* pRecord = pMeldung->GetRecord();
    const PtString sAbsender = Attr(pMeldung, zmv::kAttrAbsender);
    const PtString sEmpfaenger = Attr(pMeldung, zmv::kAttrEmpfaenger);
    const PtDateTime datum = pMeldung->GetAuftragDatum();
    const auto gleich = std::find_if(vDateien.begin(), vDateien.end(), [&](const TRef<TAuftrag>& datei) {
      const Kopf kopf = LiesKopf(datei.Get());
      return kopf.datum.Compare(datum) == 0 && kopf.sGeber == sAbsender && kopf.sName == sEmpfaenger;
    });
    if (gleich != vDateien.end()) {
      haenge(gleich->Get(), pRecord);
      continue;
    }
    TRef<TAuftrag> datei;
    if (!merke(m_pProject->CreateDatei(pMeldung, datei.Out(), false))) continue;
    if (!datei) {
      merke(-1);
      continue;
    }
    // An order joins the list only once its first message is attached and stored, so no empty
    // order is started. After a failure the next message with the same key gets a fresh order.
    if (haenge(datei.Get(), pRecord)) vDateien.push_back(std::move(datei));
  }
  if (!vDateien.empty()) {
    std::vector<TAuftrag*> vListe;
    // Bare pointers suffice, since vDateien holds the references until the function returns.
    for (const TRef<TAuftrag>& datei : vDateien) vListe.push_back(datei.Get());
    merke(m_pProject->MeldungenStarten(vListe, false, false, false));
  }
  return rc;
}

// The counter is kept per receiver, for the period of the file order. Callers read 0 as "no
// counter yet": writing then begins at 1, and KorrigiereDateiNr changes nothing.
long ZMVEntgelt::LiesDateiNr(TAuftrag* pDatei, unsigned long nEmpfaenger) {
  if (!m_pData || !pDatei) return 0;
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pDatei->GetTermine(termin, von, bis);
  TVariant wert;
  m_pData->GetWert(ZMVData::eMANDANT, 0, kDateiNr, von.Date(), bis.Date(), wert, static_cast<int>(nEmpfaenger));
  return wert.AsLong();
}

int ZMVEntgelt::SchreibeDateiNr(TAuftrag* pDatei, unsigned long nEmpfaenger, long nNr) {
  if (!m_pData || !pDatei) return -1;
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pDatei->GetTermine(termin, von, bis);
  TVariant wert(nNr);
  // The key, the period and the receiver must be the same as in LiesDateiNr, or the number written
  // is not the one read back.
  return m_pData->SetWert(ZMVData::eMANDANT, 0, kDateiNr, von.Date(), bis.Date(), wert, static_cast<int>(nEmpfaenger));
}

// Takes the counter back to this file's number so that the number can be used again. File orders
// marked "J" for the data service are left alone.
int ZMVEntgelt::KorrigiereDateiNr(TAuftrag* pDatei) {
  if (!m_pData || !pDatei) return -1;
  if (Attr(pDatei, zmv::kAttrDatenservice) == "J") return 0;
  eZMVMeldeTyp eTyp = GetMeldeTyp(pDatei);
  // Employment-certificate files never advance the counter.
  if (eTyp != eZMVMeldeTypEntgelt && eTyp != eZMVMeldeTypAnforderung) return 0;
  unsigned long nEmpfaenger = Betriebsnummer(LiesKopf(pDatei).sName);
  long nZaehler = LiesDateiNr(pDatei, nEmpfaenger);
  long nNr = Attr(pDatei, zmv::kAttrDateiNr).ToLong();
  // The counter holds the next number. File 7 with the counter at 8 passes (7 + 1 >= 8) and sets
  // it to 7. Once files 8 and 9 are written it stands at 10, the test fails, and the later numbers
  // stay untouched.
  if (nZaehler != 0 && nNr + 1 >= nZaehler) return SchreibeDateiNr(pDatei, nEmpfaenger, nNr);
  return 0;
}

bool ZMVEntgelt::HasMeldungen(TAuftrag* pAuftrag) { return pAuftrag && pAuftrag->GetNumAuftraege() > 0; }

// Decides whether a block belongs in the message; BaueMeldung asks this before it calls each
// block's writer. Whatever has no case here counts as absent, so a block added to the writing
// sequences also needs its case here.
bool ZMVEntgelt::HasDatenbaustein(TAuftrag* pMeldung, EntgeltFormular::eDATENBAUSTEIN eBaustein) {
  if (!pMeldung) return false;
  using E = EntgeltFormular;
  // Read in place: the writers ask this for every block of every message.
  const PtString& sMeldeTyp = zmvsatz::Attribut(pMeldung, zmv::kAttrMeldeTyp);
  // Exactly "J" switches a block on; an empty or different value leaves it out.
  auto ja = [&](int nId) { return zmvsatz::Attribut(pMeldung, nId) == "J"; };

  if (sMeldeTyp == "2" || sMeldeTyp == "4") {
    switch (eBaustein) {
      case E::DBNA: return ja(1740);
      case E::DBAN: return ja(1750);
      case E::DBAL: return ja(1760);
      case E::DBAE: return ja(1770);
      case E::DBZA: return ja(1780);
      case E::DBZE: return ja(1790);
      // Both share one flag; the writing sequences ask for DBAW only.
      case E::DBAW:
      case E::DBFZ: return ja(1800);
      case E::DBFR: return ja(1810);
      case E::DBUN: return ja(1820);
      case E::DBMU: return ja(1830);
      case E::DBAV: return ja(1840);
      case E::DBVO: return ja(1850);
      case E::DBHE: return ja(1860);
      case E::DBBE: return ja(1870);
      case E::DBLT: return ja(1880);
      case E::DBSF: return ja(1890);
      case E::DBTK: return ja(1891);
      case E::DBAP: return ja(1892);
      case E::DBID: return ja(1893);
      // DBEE exists once per procedure, each with its own enumerator and flag; the employment
      // certificates use DBEE_BEA.
      case E::DBEE_EEL: return ja(1795);
      default: return false;
    }
  }
  if (sMeldeTyp != "5") return false;

  const PtString& sSchluessel = zmvsatz::Attribut(pMeldung, zmv::kAttrMeldeSchluessel);
  // From this version on the message key decides which blocks are possible at all. Some belong to
  // every message of a key and need no flag, and the same block can hang on different flags: DBAB
  // reads 8120 under "2121", 8810 under "2222" and 84101 under "2323".
  if (ZMVFunc::GetBEAVersion() >= 12015) {
    if (sSchluessel == "2121") {
      switch (eBaustein) {
        case E::DBNA: case E::DBAN: case E::DBAG: case E::DBKE: case E::DBSA: return true;
        case E::DBSE: return ja(8130);
        case E::DBAB: return ja(8120);
        case E::DBAZ: return ja(8150);
        case E::DBEN: return ja(8160);
        case E::DBHA: return ja(8180);
        case E::DBFZ_BEA: return ja(8170);
        case E::DBSB: return ja(8142);
        default: return false;
      }
    }
    if (sSchluessel == "2222") {
      switch (eBaustein) {
        case E::DBNA: case E::DBAN: case E::DBAG: case E::DBKU: case E::DBSA: return true;
        case E::DBSE: return ja(8803);
        case E::DBAB: return ja(8810);
        case E::DBFZ_BEA: return ja(8850);
        case E::DBEZ: return ja(8830);
        case E::DBEE_BEA: return ja(8840);
        case E::DBSB: return ja(8807);
        default: return false;
      }
    }
    if (sSchluessel == "2323") {
      switch (eBaustein) {
        case E::DBNA: case E::DBAN: case E::DBAG: case E::DBNE: case E::DBNB: case E::DBSA: return true;
        case E::DBAB: return ja(84101);
        case E::DBHN: return ja(84105);
        default: return false;
      }
    }
    // With any other key no block is written, not even DBNA.
    return false;
  }
  // Below that version the key plays no part: each block listed, DBNA and DBAN included, needs its
  // own flag. DBSV occurs only here, while DBSA and DBSB do not occur.
  switch (eBaustein) {
    case E::DBNA: return ja(1740);
    case E::DBAN: return ja(1750);
    case E::DBSE: return ja(8130);
    case E::DBAG: return ja(8110);
    case E::DBAB: return ja(8120);
    case E::DBSV: return ja(8140);
    case E::DBAZ: return ja(8150);
    case E::DBEN: return ja(8160);
    case E::DBHA: return ja(8180);
    case E::DBKE: return ja(8190);
    case E::DBFZ_BEA: return ja(8170);
    case E::DBNE: return ja(84102);
    case E::DBNB: return ja(84104);
    case E::DBHN: return ja(84105);
    case E::DBEZ: return ja(8830);
    case E::DBEE_BEA: return ja(8840);
    case E::DBKU: return ja(8860);
    default: return false;
  }
}
