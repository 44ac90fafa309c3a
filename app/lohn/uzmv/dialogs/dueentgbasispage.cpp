/*
 * Fills, filters and groups the message rows that the pages built on it show. A row is made either
 * from a whole order, which it then holds, or from attribute values read in bulk; in that case it
 * keeps id and client and reads its order when first asked. LadeDateiMeldungen prefers the bulk
 * way and falls back to whole orders when the links in memory differ from the stored ones.
 * LadeBereitgestellte takes over rows gathered beforehand in m_Gelesen, and BildePersonen then
 * groups these rows by client and employee. Persons share the rows of that list, so they must be
 * emptied first.
 */
#include "dialogs/dueentgbasispage.h"

#include <cstdlib>

#include "bbase/zmvauftrag.h"
#include "dialogs/zmvduemelddoc.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "stammkern/stammkern.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

IMPLEMENT_DYNAMIC(DUEEntgBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(DUEEntgBasisPage, ZMVBasisPage)

PtString MeldungsAttribut(TAuftrag* auftrag, int id) {
  // The order must not be null; there is no check here. The result of GetAuftrag is not looked at.
  PtString wert;
  auftrag->GetAuftrag(id, wert);
  return wert;
}

// A number attribute read as a decimal number; 0 when missing.
uint32_t MeldungsZahl(TAuftrag* auftrag, int id) {
  // Digits are the same bytes in every code page: no conversion (the lists
  // sort by such numbers, reading them many times).
  return static_cast<uint32_t>(std::strtoul(MeldungsAttribut(auftrag, id).StrGet(), nullptr, 10));
}

namespace {


// Positive when a belongs after b: 5 and 3 give 1, 3 and 5 give -1, 5 and 5 give 0. Two zeros give
// 1 in either order, so rows with no number are never reported as equal to each other.
int Ordnung(long a, long b) {
  if (a != b) return a > b ? 1 : -1;
  return a == 0 ? 1 : 0;
}

// The same rule for dates: two equal valid dates give 0, two missing ones give 1.
int Ordnung(const PtDate& a, const PtDate& b) {
  if (a != b) return a > b ? 1 : -1;
  return a.IsDate() ? 0 : 1;
}

// The lists hand out untyped pointers and the cast is not checked, so comparators using it belong
// only on lists of MeldungZeile.
MeldungZeile* Zeile(void* p) { return static_cast<MeldungZeile*>(p); }

}  // namespace

// The values are single bits, but only an exact match gets a text: a combination such as 3 yields
// an empty one, not "Erzeugt" or "Bearbeitet".
PtString StatusText(int status) {
  switch (status) {
    case 0: return PtString("Unbekannt");
    case 1: return PtString("Erzeugt");
    case 2: return PtString("Bearbeitet");
    case 4: return PtString("Bestätigt");
    case 8: return PtString("Beendet");
    case 16: return PtString("Gesendet");
    case 32: return PtString("Empfangen");
    case 64: return PtString("Exportiert");
    case 128: return PtString("Erstellt");
    default: return PtString();
  }
}

int VergleichePersNr(void* a, void* b, TSortList*) { return Ordnung(Zeile(a)->m_nPersNr, Zeile(b)->m_nPersNr); }
int VergleicheSchluessel(void* a, void* b, TSortList*) {
  return Ordnung(Zeile(a)->m_nSchluessel, Zeile(b)->m_nSchluessel);
}
int VergleicheTermin(void* a, void* b, TSortList*) { return Ordnung(Zeile(a)->m_Termin2, Zeile(b)->m_Termin2); }
// The client decides first: client 2 with number 9 comes before client 3 with number 1. Only
// within one client does the personnel number count.
int VergleicheMandantPersNr(void* a, void* b, TSortList*) {
  if (Zeile(a)->m_nMandantNr != Zeile(b)->m_nMandantNr)
    return Zeile(a)->m_nMandantNr > Zeile(b)->m_nMandantNr ? 1 : -1;
  return Ordnung(Zeile(a)->m_nPersNr, Zeile(b)->m_nPersNr);
}
// For lists of PersonEintrag, not of message rows. It compares the number alone; the client plays
// no part in this order.
int VergleichePersonPersNr(void* a, void* b, TSortList*) {
  return Ordnung(static_cast<PersonEintrag*>(a)->m_nPersNr, static_cast<PersonEintrag*>(b)->m_nPersNr);
}
int VergleicheDateiMandant(void* a, void* b, TSortList*) {
  return Ordnung(static_cast<DateiZeile*>(a)->m_nAbsender, static_cast<DateiZeile*>(b)->m_nAbsender);
}

// Rows

MeldungZeile::~MeldungZeile() = default;

// Both new references are taken before the old ones go, so the row's own client or order may be
// passed in again. A null order is allowed and means that GetMeldung reads it later.
void MeldungZeile::SetMeldung(int64_t oid, TMandant* mandant, TAuftrag* auftrag) {
  TRef<TMandant> neuerMandant = RefAuf(mandant);
  TRef<TAuftrag> neuerAuftrag = RefAuf(auftrag);
  m_nOid = oid;
  m_pMandant = std::move(neuerMandant);
  m_pAuftrag = std::move(neuerAuftrag);
}

namespace {
// A listed order read whole on demand into gehalten, once.
TAuftrag* BeiBedarf(TMandant* mandant, int64_t oid, TRef<TAuftrag>& gehalten, const char* was) {
  // An order already held is returned as it is. Without client or id there is nothing to read, and
  // the answer is null without a message.
  if (gehalten || !mandant || oid == 0) return gehalten.Get();
  std::unique_ptr<VerarbAuftrag> record;
  PtBase* base = mandant->GetBase();
  // Only a successful read is kept, so after a failure the next call tries again. An order that is
  // not found stays silent, because callers such as MeldungWeg deal with it; other errors go to
  // the message queue.
  const int rc = base ? VerarbAuftrag::Load(base, oid, record) : PtErrCode::NotOpen;
  if (rc == 0)
    gehalten.Reset(new TAuftrag(mandant, std::move(record)));
  else if (rc != PtErrCode::NotFound)
    GetMessageQueue() << error << was << " konnte nicht gelesen werden (" << rc << ")." << endl;
  return gehalten.Get();
}
}  // namespace

// Although const, this may read the database and fill m_pAuftrag on the first call. The result can
// be null, and the row keeps ownership of it.
TAuftrag* MeldungZeile::GetMeldung() const {
  return BeiBedarf(m_pMandant.Get(), m_nOid, m_pAuftrag, "Die Meldung");
}

DateiZeile::DateiZeile(int64_t oid, TMandant* mandant) : m_nOid(oid), m_pMandant(RefAuf(mandant)) {}

DateiZeile::~DateiZeile() = default;

TAuftrag* DateiZeile::GetDatei() const { return BeiBedarf(m_pMandant.Get(), m_nOid, m_pDatei, "Die Meldedatei"); }

// Asks for the client of the row, which need not be the client of the page. Only the low byte of
// recht is passed on, so 256 would ask for right 0. Values of 0 or below mean no right.
bool MeldungZeile::HatMandantRecht(int recht) const {
  return VuroGetMandantRight(GetStammkernStDbTools()->GetMandantbase(0), m_nMandantNr,
                             static_cast<unsigned char>(recht & 0xFF), PtString("ZMV")) > 0;
}

// Answers -1 with an empty fehler if the row lacks a project, an id or a client, or was deleted
// before. Callers can thus tell a call that was never possible from a failure the project explains
// in fehler.
int MeldungZeile::Loeschen(PtString& fehler) {
  fehler = PtString();
  if (!m_pProject || m_nOid == 0 || !m_pMandant || m_bGeloescht) return -1;
  // The message belongs to the project of its own client.
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(m_pMandant.Get());
  if (!projekt) return -1;
  // The callback uses the row's own fields for key, reason and names, and only the month comes
  // from the order. It refers to this row, which must therefore outlive the deletion below.
  auto protokoll = [this](TAuftrag& auftrag) {
    PtDateTime datum = PtDateTime::Null();
    PtString name, geber;
    auftrag.GetAuftrag(datum, name, geber);
    const PtString art = m_nSchluessel != 0 ? PtString("Meldeart EEL\n") : PtString("Meldeart BEA\n");
    return ProtokollHelper::WriteProtokollEntry(
        auftrag.GetBase(), 2, PtString(), PtString("ZMV: Bereitgestellte Meldungen\n"),
        art + PtString("Meldegrund: ") + m_sGrund,
        PtString("FirmNr: ") + PtString(static_cast<unsigned long>(m_nMandantNr)) + PtString("\n") +
            PtString("PersNr: ") + PtString(static_cast<unsigned long>(m_nPersNr)) + PtString("\n") +
            m_sMandantName,
        PtString(), TMonatJahr(datum.GetDate()).GetAsString(), -1);
  };
  const int rc = projekt->LoescheBereitgestellteMeldung(m_nOid, protokoll, fehler);
  // Set only on success: a failed deletion can be tried again, a second one after success is
  // turned away above.
  if (rc == 0) m_bGeloescht = true;
  return rc;
}

// The page

DUEEntgBasisPage::DUEEntgBasisPage(const PtString& layout, CWnd* parent, const TMonatJahr* monat,
                                   TZMVProject* projekt)
    : ZMVBasisPage(layout, parent), m_pProject(projekt), m_pView(dynamic_cast<DUEEntgMeldView*>(parent)) {
  // m_pView is null if the parent is some other window, which is why its users test it. Without a
  // month m_Monat keeps its default value.
  if (monat) m_Monat = *monat;
  if (m_pProject) m_pMandant = RefAuf(m_pProject->GetMandant());
  m_Personen.SetCompare(&VergleichePersonPersNr);
}

DUEEntgBasisPage::~DUEEntgBasisPage() {
  // The persons go first because their lists point to rows of the provided list.
  LeerePersonen();
  LeereBereitgestellte();
  LeereDateiMeldungen();
  SetDatei(nullptr);
}

void DUEEntgBasisPage::SetDatei(TAuftrag* datei) {
  TRef<TAuftrag> neu = RefAuf(datei);  // before the old one may go
  // Clears the id and client of a file named the other way, so the page has either a whole order
  // or an id with its client, not both.
  SetDatei(0, nullptr);
  m_pDatei = std::move(neu);
}

void DUEEntgBasisPage::SetDatei(int64_t oid, TMandant* mandant) {
  // Taken first, since the client passed in may be kept alive only by the order that is released
  // in the next line.
  TRef<TMandant> neu = RefAuf(mandant);
  m_pDatei.Reset();
  m_nDateiOid = oid;
  m_pDateiMandant = std::move(neu);
}

void DUEEntgBasisPage::LeerePersonen() { m_Personen.Leere(); }

void DUEEntgBasisPage::LeereBereitgestellte() { m_Bereitgestellte.Leere(); }

void DUEEntgBasisPage::LeereDateiMeldungen() { m_DateiMeldungen.Leere(); }

// Answers -1 without an order and -2 without a row. The row holds the order afterwards, so
// GetMeldung need not read it. The overload for bulk values must give the same texts and numbers;
// a change here belongs there as well.
int DUEEntgBasisPage::FuelleZeile(TAuftrag* auftrag, MeldungZeile* zeile) {
  if (!auftrag) return -1;
  if (!zeile) return -2;
  zeile->m_nMandantNr = static_cast<uint32_t>(auftrag->GetMandantNr());
  zeile->m_sMandantName = MeldungsAttribut(auftrag, zmv::kAttrMandantName);
  zeile->m_nPersNr = MeldungsZahl(auftrag, zmv::kAttrPersonalNr);
  zeile->m_sName = MeldungsAttribut(auftrag, zmv::kAttrName);
  // A stored name of "0" means that the name is kept in two parts: "A" in 1910 and "B" in 1920
  // become "A, B".
  if (zeile->m_sName == PtString("0"))
    zeile->m_sName = MeldungsAttribut(auftrag, 1910) + PtString(", ") + MeldungsAttribut(auftrag, 1920);
  zeile->m_nKasseNr = MeldungsZahl(auftrag, 1150);
  zeile->m_sKasseBetrNr = MeldungsAttribut(auftrag, zmv::kAttrKasseBetriebsNr);
  zeile->m_sVersNr = MeldungsAttribut(auftrag, 1100);
  PtDate austritt = PtDate::Null();
  auftrag->GetAuftrag(1110, austritt);
  zeile->m_Austritt = austritt;
  zeile->m_nSchluessel = MeldungsZahl(auftrag, 1120);
  zeile->m_sGrund = MeldungsAttribut(auftrag, 1090);
  // The prefix becomes part of the reason itself, so questions and protocol entries built from
  // m_sGrund show it too.
  if (MeldungsAttribut(auftrag, zmv::kAttrStorno) == PtString("J"))
    zeile->m_sGrund = PtString("Storno - ") + zeile->m_sGrund;
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  vakit::Unfehlbar(auftrag->GetTermine(termin, von, bis));
  // The second and third date of the row are the start and end of the order's dates; the first one
  // is read but not kept.
  zeile->m_Termin2 = von.GetDate();
  zeile->m_Termin3 = bis.GetDate();
  zeile->m_sStatus = StatusText(auftrag->GetStatus());
  zeile->SetMeldung(auftrag->GetAuftragID(), auftrag->GetMandant(), auftrag);
  return 0;
}

namespace {
// Places in kZeilenAttribute.
enum Wert : size_t {
  // Each name is an index into the attributes read, so the order must match kZeilenAttribute
  // exactly: kKasseNr is 7, and entry 7 there is 1150. A new attribute has to be added at the same
  // place in both.
  kMandantName, kPersonalNr, kName, kGrund, kVersNr, kAustritt, kSchluessel, kKasseNr, kKasseBetrNr, kStorno,
  kVorname, kNachname, kMeldeTyp, kMeldeSchluessel
};
uint32_t Zahl(const PtString& text) {
  return static_cast<uint32_t>(std::strtoul(text.StrGet(), nullptr, 10));
}
}  // namespace

VerarbAuftragQuery DUEEntgBasisPage::MonatsAbfrage(std::vector<int> formulare, int status,
                                                   unsigned long mandantNr) const {
  // Only describes the query for the page's month and does not run it.
  VerarbAuftragQuery abfrage;
  abfrage.SetProjekt(20);
  abfrage.SetJahr(m_Monat.GetJahr());
  abfrage.SetFormulare(std::move(formulare));
  abfrage.SetStatus(status);
  abfrage.SetDatumTag(m_Monat.FirstDay());
  abfrage.SetMandantNr(mandantNr);
  return abfrage;
}

// The last two attributes are not shown in a row; LadeDateiMeldungen needs them for its filters.
const std::vector<int> DUEEntgBasisPage::kZeilenAttribute = {
    zmv::kAttrMandantName, zmv::kAttrPersonalNr, zmv::kAttrName, 1090, 1100, 1110, 1120, 1150,
    zmv::kAttrKasseBetriebsNr, zmv::kAttrStorno, 1910, 1920, zmv::kAttrMeldeTyp, zmv::kAttrMeldeSchluessel};

void DUEEntgBasisPage::FuelleZeile(VerarbAuftragWerte& werte, TMandant* mandant, MeldungZeile& zeile) {
  // Texts are moved out of werte, so its attributes must not be read after this call. It must hold
  // an entry for every place in kZeilenAttribute, because the access is unchecked.
  std::vector<PtString>& a = werte.attribute;
  zeile.m_nMandantNr = static_cast<uint32_t>(werte.mandantNr);
  zeile.m_sMandantName = std::move(a[kMandantName]);
  zeile.m_nPersNr = Zahl(a[kPersonalNr]);
  zeile.m_sName = a[kName] == PtString("0") ? a[kVorname] + PtString(", ") + a[kNachname] : std::move(a[kName]);
  zeile.m_nKasseNr = Zahl(a[kKasseNr]);
  zeile.m_sKasseBetrNr = std::move(a[kKasseBetrNr]);
  zeile.m_sVersNr = std::move(a[kVersNr]);
  // Bulk values arrive as text, so the date has to be parsed here, while the other overload gets
  // it as a date.
  zeile.m_Austritt = PtDate::Parse(a[kAustritt]);
  zeile.m_nSchluessel = Zahl(a[kSchluessel]);
  zeile.m_sGrund = a[kStorno] == PtString("J") ? PtString("Storno - ") + a[kGrund] : std::move(a[kGrund]);
  zeile.m_Termin2 = werte.von.GetDate();
  zeile.m_Termin3 = werte.bis.GetDate();
  zeile.m_sStatus = StatusText(werte.status);
  // No order is passed: the row keeps id and client, and GetMeldung reads the order when it is
  // needed.
  zeile.SetMeldung(werte.oid, mandant, nullptr);
}

// m_Gelesen must have been filled beforehand; nothing is read from the database here. The
// comparator is set before the rows are handed over, since the list sorts them on taking them in.
// The persons are emptied but not rebuilt; that is left to BildePersonen.
int DUEEntgBasisPage::LadeBereitgestellte() {
  LeerePersonen();
  LeereBereitgestellte();
  m_Bereitgestellte.SetCompare(&VergleicheMandantPersNr);
  m_Bereitgestellte.NimmSortiert(std::move(m_Gelesen));
  // A moved-from vector has no guaranteed content; clearing it makes sure that the next reading
  // starts empty.
  m_Gelesen.clear();
  return 0;
}

void DUEEntgBasisPage::BildePersonen() {
  LeerePersonen();
  for (void* p : m_Bereitgestellte.Items()) {
    MeldungZeile* zeile = Zeile(p);
    // Rows with key 51 appear under no person but remain in the provided list.
    if (zeile->m_nSchluessel == 51) continue;
    if (PersonEintrag* person = GetPerson(zeile)) person->m_Zeilen.AddSorted(zeile);
  }
}

// Finds the person of a row or creates it. Name, insurance number and leaving date come from the
// first row seen for that person; later rows do not change them.
PersonEintrag* DUEEntgBasisPage::GetPerson(MeldungZeile* zeile) {
  if (!zeile) return nullptr;
  // Client and number form the key together, so employee 5 of client 1 and employee 5 of client 2
  // are two persons.
  const PersIndexedList::Schluessel schluessel(zeile->m_nMandantNr, zeile->m_nPersNr);
  if (PersonEintrag* person = m_Personen.Finde(schluessel)) return person;
  auto person = std::make_unique<PersonEintrag>();
  person->m_nMandantNr = zeile->m_nMandantNr;
  person->m_sMandantName = zeile->m_sMandantName;
  person->m_nPersNr = zeile->m_nPersNr;
  person->m_sName = zeile->m_sName;
  person->m_sVersNr = zeile->m_sVersNr;
  person->m_Austritt = zeile->m_Austritt;
  person->m_Zeilen.SetCompare(&VergleicheTermin);
  return m_Personen.Nimm(schluessel, std::move(person));
}

int DUEEntgBasisPage::LadeDateiMeldungen() {
  // Either a whole file order or an id with its client is needed; otherwise the answer is -1 and
  // the list is left alone.
  if (!m_pDatei && (m_nDateiOid == 0 || !m_pDateiMandant)) return -1;
  m_DateiMeldungen.SetCompare(&VergleichePersNr);
  // A filter of 0 or an empty text lets everything pass, and the filters that are set must all
  // match. With client 12 and person 0, all messages of client 12 stay, whatever the employee.
  auto nimm = [this](unsigned long mandantNr, const PtString& kasse, uint32_t pers, uint32_t grund,
                     const PtString& typ) {
    return (m_nMandantFilter == 0 || m_nMandantFilter == mandantNr) &&
           (m_sKasseFilter.IsEmpty() || m_sKasseFilter == kasse) && (m_nPersFilter == 0 || m_nPersFilter == pers) &&
           (m_nGrundFilter == 0 || m_nGrundFilter == grund) && (m_sMeldeTypFilter.IsEmpty() || m_sMeldeTypFilter == typ);
  };
  std::vector<std::unique_ptr<MeldungZeile>> zeilen;
  // The file's messages together and only what their rows show: those of
  // its stored links.
  bool anders = false;
  // Passing null for links means that no order is in memory to compare with, so the stored
  // messages are taken as they are. Errors of the database are returned before the list is
  // touched.
  auto ausWerten = [&](TMandant* mandant, int64_t datei, const std::vector<int64_t>* links) {
    std::vector<VerarbAuftragWerte> werte;
    PtBase* base = mandant->GetBase();
    if (!base) return static_cast<int>(PtErrCode::NotOpen);
    if (const int rc = VerarbAuftrag::LadeKinderWerte(base, datei, kZeilenAttribute, werte)) return rc;
    // An order whose links differ from the stored ones: read whole below.
    if (links && !std::equal(links->begin(), links->end(), werte.begin(), werte.end(),
                             [](int64_t oid, const VerarbAuftragWerte& w) { return w.oid == oid; })) {
      // The result 0 together with this flag tells the caller that no rows were taken and the slow
      // way is needed.
      anders = true;
      return 0;
    }
    for (VerarbAuftragWerte& w : werte) {
      const std::vector<PtString>& a = w.attribute;
      // The filters have to be tested before FuelleZeile, which moves the texts out of w.
      if (!nimm(w.mandantNr, a[kKasseBetrNr], Zahl(a[kPersonalNr]), Zahl(a[kMeldeSchluessel]), a[kMeldeTyp]))
        continue;
      auto zeile = std::make_unique<MeldungZeile>();
      FuelleZeile(w, mandant, *zeile);
      zeilen.push_back(std::move(zeile));
    }
    m_DateiMeldungen.NimmSortiert(std::move(zeilen));
    zeilen.clear();
    return 0;
  };
  if (!m_pDatei) return ausWerten(m_pDateiMandant.Get(), m_nDateiOid, nullptr);
  const std::vector<int64_t>& links = m_pDatei->GetRecord()->Kinder();
  // The bulk way needs a client, a stored record and at least one link. Its result is final unless
  // it succeeded and reported differing links; only then, or when one of these conditions fails,
  // are the orders read whole.
  if (m_pDatei->GetMandant() && m_pDatei->GetRecord()->IsStored() && !links.empty())
    if (const int rc = ausWerten(m_pDatei->GetMandant(), m_pDatei->GetAuftragID(), &links); rc != 0 || !anders)
      return rc;
  // The links this object holds differ from the stored ones: the orders
  // whole.
  std::vector<TRef<TAuftrag>> meldungen;
  if (const int rc = m_pDatei->GetAuftraege(meldungen)) return rc;
  for (const TRef<TAuftrag>& ref : meldungen) {
    TAuftrag* meldung = ref.Get();
    if (nimm(meldung->GetMandantNr(), MeldungsAttribut(meldung, zmv::kAttrKasseBetriebsNr),
             MeldungsZahl(meldung, zmv::kAttrPersonalNr), MeldungsZahl(meldung, zmv::kAttrMeldeSchluessel),
             MeldungsAttribut(meldung, zmv::kAttrMeldeTyp))) {
      auto zeile = std::make_unique<MeldungZeile>();
      // Cannot fail here: the order was already used by the filter and the row has just been
      // created, so neither -1 nor -2 can occur.
      vakit::Unfehlbar(FuelleZeile(meldung, zeile.get()));
      zeilen.push_back(std::move(zeile));
    }
  }
  m_DateiMeldungen.NimmSortiert(std::move(zeilen));
  return 0;
}
