/*
 * Reads and changes one form, which is kept as a record (m_pFormular) and a note of numbered texts
 * (m_pNotiz). A change runs in a fixed order: BeginUpdate takes the lock and reads the values
 * again, the setters change them, and CommitUpdate stores or discards them and releases the lock.
 * Note setters store at once through storeNotiz, unless a unit is open or a Vorhaben holds the
 * writes back to store them together; several record setters only change memory and wait for the
 * next store of the record. Dialog values are first collected as texts in m_DialogDaten and then
 * written in one go. Client data and global options are written between BeginSchreiben and
 * EndeSchreiben.
 */
#include "formzmv/tzmvformular.h"

#include <charconv>
#include <string>
#include <system_error>

#include "bbase/zmvfehler.h"
#include "formzmv/tzmvformularset.h"
#include "bbase/zmvfunc.h"
#include "zmvxml/zmvxml.h"
#include "instkonf/instkonf.h"
#include "trq/fvassert.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

namespace {

// Splits the numbers of the note in two: 999 belongs to the internal values of SetIDIntern, 1000
// to the form fields of SetID. Each setter refuses the other's range.
constexpr unsigned int kErsteFormularId = 1000;

// Internal numbers of the note.
constexpr int kName = TZMVFormular::kNotizName;
constexpr int kVorname = TZMVFormular::kNotizVorname;
constexpr int kModifiedIds = 20;
constexpr int kFehlzeitArt = 29;
constexpr int kFehlzeitNr = 30;
constexpr int kFehlzeitBeginn = 31;
constexpr int kFehlzeitWeiteres = 32;
constexpr int kFehlzeitLetzterArbTag = 33;
constexpr int kFehlzeitEnde = 34;
constexpr int kFehlzeitKennzeichen = 35;
constexpr int kLohnFehlzeitBeginn = 36;
constexpr int kMandantFilter = 50;
constexpr int kErstellungsJahr = TZMVFormular::kNotizErstellungsJahr;
constexpr int kANNr = TZMVFormular::kNotizAN;
// Base of ten consecutive numbers, one for each slot: slot 3 is kept under 123. No other value may
// be given a number from 120 to 129; the same holds for the ten numbers from kANNr and from kKKNr.
constexpr int kANLfdNr = 120;
constexpr int kKKNr = 200;
constexpr int kLastPrint = 301;
constexpr int kLastModified = 302;
// Holds "HASDATA" or "NODATA", written by SetDataStatus and read by HasData.
constexpr int kDataStatus = 350;
constexpr int kZeitraum = 400;

// Record map keys.
constexpr uint16_t kMapGesendetAm = 28;
constexpr uint16_t kMapDialogTopf = 1000;
// A key of the record's m_MapDWord. That map has its own numbers, so this does not clash with the
// form field 1100 in the note.
constexpr uint16_t kMapSourceFormular = 1100;

const PtString kProfil("kestramdi.ini");

// Error line with the source position of the check.
constexpr const char* kFehlerOrtFormular = "formzmv";

void NichtGesperrt() { GetMessageQueue() << error << "Formular ist nicht gesperrt." << endl; }

// Keeps the first failure of a series of writes.
void Merke(int& rc, int ergebnis) {
  if (rc == 0) rc = ergebnis;
}

// The cast turns a negative slot into a very large number, so one comparison refuses both -1 and
// 10.
bool SlotOk(long slot) { return static_cast<unsigned long>(slot) <= 9; }

// No date becomes an empty text, which GetFehlzeitDaten reads back as no date.
PtString DatumText(const PtDate& d) { return d.IsDate() ? ConvertDateToString(d) : PtString(); }

}  // namespace

// --- Construction -------------------------------------------------------------

TZMVFormular::TZMVFormular(std::shared_ptr<ZmvFormular> record, ZMVXMLDefinition* definition)
    : m_pDefinition(definition), m_pFormular(std::move(record)) {
  // A form without a record is allowed. It has no note either, and methods that need one of them
  // test for it themselves.
  if (!m_pFormular) return;
  // The result is not needed here: when the record has no note yet, BeginUpdate creates one under
  // the lock.
  m_pFormular->m_Notiz.Get(m_pFormular->GetBase(), m_pNotiz);
}

// Takes over a note that the caller has already loaded, so nothing is read from the database here.
TZMVFormular::TZMVFormular(std::shared_ptr<ZmvFormular> record, ZMVXMLDefinition* definition,
                           std::unique_ptr<Notiz> notiz)
    : m_pNotiz(std::move(notiz)), m_pDefinition(definition), m_pFormular(std::move(record)) {}

TZMVFormular::~TZMVFormular() = default;

// IsLocked is not const, hence the cast. Without a record the answer is false.
bool TZMVFormular::IsRecordLocked() const {
  return m_pFormular && const_cast<TZMVFormular*>(this)->IsLocked(m_pFormular.get());
}

// The guard at the head of most setters. True also proves that m_pFormular is set, which SetStatus
// and SetFormularTyp rely on when they use it without a test of their own.
bool TZMVFormular::CheckLock() {
  if (IsRecordLocked()) return true;
  NichtGesperrt();
  return false;
}

PtString TZMVFormular::NoteText(int nr) const {
  PtString text;
  if (m_pNotiz) m_pNotiz->GetParam(nr, text);
  return text;
}

// --- Update protocol ----------------------------------------------------------

int TZMVFormular::LockObject() {
  // The lock does not nest: a second BeginUpdate on the same object fails instead of counting up.
  if (IsRecordLocked()) {
    ZMVFehler(kFehlerOrtFormular, "Fehler beim Sperren, Formular ist bereits gesperrt!");
    return -1;
  }
  return Lock(m_pFormular.get(), true);
}

int TZMVFormular::UnLockObject() {
  if (IsRecordLocked()) return UnLock(m_pFormular.get());
  ZMVFehler(kFehlerOrtFormular, "Fehler beim Entsperren, Formular ist nicht gesperrt!");
  return -1;
}

// Called only after a successful commit. BeginUpdate compares this mark with the current one to
// decide whether it can do without reading the values again.
void TZMVFormular::MerkeSchreibstand() {
  m_geschrieben = m_pFormular ? m_pFormular->GetBase()->GetSchreibstand() : std::nullopt;
}

// On 0 the lock is held and a form with a record also has a note, so the setters can work. The
// caller must then end the update with CommitUpdate or StoreAndUnlock, or the lock stays.
int TZMVFormular::BeginUpdate() {
  if (LockObject() != 0) return -1;
  if (!m_pFormular) return 0;
  // Another workstation may have changed the values since this object read
  // them; with the lock held they are read again. Not when this object
  // wrote them in the unit that is still open and no row has changed since:
  // the unit's write lock kept every other workstation out.
  const bool bWieGeschrieben = m_geschrieben && m_geschrieben == m_pFormular->GetBase()->GetSchreibstand();
  // The mark serves for one BeginUpdate only; the next store that succeeds sets a new one.
  m_geschrieben.reset();
  if (m_pNotiz) {
    if (m_pNotiz->IsStored() && !bWieGeschrieben) m_pNotiz->Refresh();
    return 0;
  }
  // Another workstation may have given the record its first note meanwhile. Its OID is fetched
  // from the stored record, so that the Get below finds that note and no second one is created.
  if (!m_pFormular->m_Notiz.IsSet() && m_pFormular->IsStored() && !bWieGeschrieben) {
    if (auto gespeichert = ZmvFormular::Load(m_pFormular->GetBase(), m_pFormular->GetOid()))
      m_pFormular->m_Notiz.SetOid(gespeichert->m_Notiz.GetOid());
  }
  if (m_pFormular->m_Notiz.Get(m_pFormular->GetBase(), m_pNotiz) == 0) return 0;
  // The record has no note yet; it is stored with the first write.
  m_pNotiz = std::make_unique<Notiz>(m_pFormular->GetBase());
  // Ties the new note to the record; without this the stored record would not lead to it.
  m_pFormular->m_Notiz.SetReference(m_pNotiz.get(), 1);
  return 0;
}

int TZMVFormular::beginTransaction(bool eineAnweisung) {
  // -11 stands for a unit that was not begun: no record, no lock, no database or a failed start.
  // StoreAndUnlock and storeNotiz tell this case from a failed store by the number.
  int rc = -11;
  if (m_pFormular && IsRecordLocked()) {
    PtBase* base = m_pFormular->GetBase();
    if (base && (eineAnweisung ? base->BeginUnitOfOneStatement() : BeginUnit(base, nullptr)) == 0) rc = 0;
  }
  // While this is set, storeNotiz writes into the open unit and leaves commit or rollback to
  // whoever began it.
  m_bInTransaction = rc == 0;
  return rc;
}

// Needs a record, so it may only follow a beginTransaction that returned 0. The flag is cleared
// even when the commit fails, because the unit is over for this object either way.
int TZMVFormular::endTransaction(bool commit) {
  const int rc = commit ? CommitUnit(m_pFormular->GetBase()) : AbortUnit(m_pFormular->GetBase());
  m_bInTransaction = false;
  return rc;
}

// Takes one of three ways: nothing while a Vorhaben is active, a plain store inside an open unit,
// or else a unit of its own. A 0 under a Vorhaben therefore only means that the value is changed
// in memory.
int TZMVFormular::storeNotiz() {
  if (!m_pNotiz) return -1;
  // Held back: the Vorhaben stores the note with the whole change.
  if (m_pVorhaben) return 0;
  // A failure is reported but not undone here. The owner of the unit has to roll back, as
  // DoInTransaction does, which also refreshes the note.
  if (m_bInTransaction) {
    int rc = Store(m_pNotiz.get());
    if (rc != 0) ZMVFehler(kFehlerOrtFormular, PtString("Formular konnte nicht gespeichert werden: ") + PErr(rc).Text());
    return rc;
  }
  // A single changed value is one statement: its unit needs no savepoint.
  int rc = beginTransaction(m_pNotiz->StoreIsOneStatement());
  if (rc == 0) {
    rc = Store(m_pNotiz.get());
    // A failed commit takes the same path as a failed store: the unit is aborted, the note is read
    // again and the first error is returned.
    if (rc == 0) rc = CommitUnit(m_pFormular->GetBase());
    if (rc != 0) vakit::Verwirf(AbortUnit(m_pFormular->GetBase()), "the failure before it is the answer");
    m_bInTransaction = false;
  }
  if (rc != 0) {
    // Nothing was stored: the note goes back to its stored values.
    m_pNotiz->Refresh();
    if (rc == -11)
      ZMVFehler(kFehlerOrtFormular, "Formular konnte nicht gespeichert werden, die Transaktion konnte nicht begonnen werden.");
    else
      ZMVFehler(kFehlerOrtFormular, PtString("Formular konnte nicht gespeichert werden: ") + PErr(rc).Text());
  }
  return rc;
}

// Like storeNotiz it answers 0 without storing while a Vorhaben is active. Otherwise it stores the
// record directly and begins no unit itself.
int TZMVFormular::StoreRecord() { return m_pVorhaben ? 0 : Store(m_pFormular.get()); }

// Stays inactive when the form has no record or another Vorhaben is already running. Then
// Speichere answers -11 and the destructor leaves the form alone.
TZMVFormular::Vorhaben::Vorhaben(TZMVFormular& formular) : m_formular(formular) {
  if (formular.m_pVorhaben || !formular.m_pFormular) return;
  const ZmvFormular& r = *formular.m_pFormular;
  // The values fill m_vorher in the order of its members, so both lists must match. A record field
  // that a setter can change belongs here and in the destructor; otherwise its new value would
  // survive a failed store.
  m_vorher = {r.m_dwKey,        r.m_wKey,   r.m_Name,        r.m_Vorname,     r.m_DatumVon, r.m_DatumBis,
              r.m_DateGaendert, r.m_DateGedruckt, r.m_Status, r.m_FormularTyp, r.m_MapString, r.m_MapDWord,
              r.m_MapDate};
  formular.m_pVorhaben = this;
  m_bAktiv = true;
}

// Everything that was not confirmed is taken back here, so each early return in SchreibeAufEinmal
// restores the form without code of its own. The form must outlive this object.
TZMVFormular::Vorhaben::~Vorhaben() {
  if (!m_bAktiv) return;
  // Speichere may have cleared the pointer already; only the own entry is removed.
  if (m_formular.m_pVorhaben == this) m_formular.m_pVorhaben = nullptr;
  if (m_bBestaetigt) return;
  // The database holds the form as it was (nothing stored, or its unit
  // rolled back): so does this object again.
  ZmvFormular& r = *m_formular.m_pFormular;
  r.m_dwKey = m_vorher.dwKey;
  r.m_wKey = m_vorher.wKey;
  r.m_Name = m_vorher.name;
  r.m_Vorname = m_vorher.vorname;
  r.m_DatumVon = m_vorher.von;
  r.m_DatumBis = m_vorher.bis;
  r.m_DateGaendert = m_vorher.geaendert;
  r.m_DateGedruckt = m_vorher.gedruckt;
  r.m_Status = m_vorher.status;
  r.m_FormularTyp = m_vorher.typ;
  r.m_MapString = m_vorher.texte;
  r.m_MapDWord = m_vorher.zahlen;
  r.m_MapDate = m_vorher.daten;
  // The note has no copy in m_vorher and is read from the database instead. That gives the old
  // values only because the unit has been rolled back before this destructor runs.
  if (m_formular.m_pNotiz) m_formular.m_pNotiz->Refresh();
}

// Writes the held-back changes. It does not begin a unit itself but insists on an open one and on
// the lock, since a failure between the two stores can only be undone by a rollback.
int TZMVFormular::Vorhaben::Speichere() {
  if (!m_bAktiv || m_formular.m_pVorhaben != this) return -11;
  // Ends the holding back, whatever follows. A second call therefore gets -11, while the
  // destructor still restores the form through m_bAktiv.
  m_formular.m_pVorhaben = nullptr;
  PtBase* base = m_formular.m_pFormular->GetBase();
  if (!base || !base->InUnit() || !m_formular.IsRecordLocked()) return -11;
  int rc = m_formular.Store(m_formular.m_pFormular.get());
  if (rc == 0 && m_formular.m_pNotiz) rc = m_formular.Store(m_formular.m_pNotiz.get());
  return rc;
}

// Runs the setters in schreibe with their stores held back, then writes record and note once in
// one unit. Twenty SetID calls thus end in one store of the note, not in at least twenty. Called
// from within another Vorhaben it just runs schreibe, and the outer one does the storing.
int TZMVFormular::SchreibeAufEinmal(const std::function<int()>& schreibe) {
  if (m_pVorhaben) return schreibe();
  Vorhaben vorhaben(*this);
  // An error from the setters returns before any unit is begun; the destructor of vorhaben puts
  // the old values back.
  if (int rc = schreibe()) return rc;
  // DoInTransaction takes a callback object, so this adapter passes the call on to Speichere,
  // which needs the open unit.
  struct Einheit : DoIt {
    explicit Einheit(Vorhaben& v) : vorhaben(v) {}
    int Execute() override { return vorhaben.Speichere(); }
    Vorhaben& vorhaben;
  } einheit(vorhaben);
  if (int rc = DoInTransaction(einheit)) return rc;
  // Comes only after the commit: confirming earlier would keep values in memory that the database
  // might still refuse.
  vorhaben.Bestaetige();
  MerkeSchreibstand();
  return 0;
}

// Stores record and note in one unit, so that neither is saved without the other. The lock is kept
// in every case; -11 means that no unit was begun.
int TZMVFormular::Speichere() {
  if (int rc = beginTransaction()) return rc;
  int rc = Store(m_pFormular.get());
  if (rc == 0 && m_pNotiz) rc = Store(m_pNotiz.get());
  if (rc != 0) {
    // The store's error is the one to report; the unit goes in any case.
    vakit::Verwirf(endTransaction(false), "the store's error is the answer");
    return rc;
  }
  rc = CommitUnit(m_pFormular->GetBase());
  m_bInTransaction = false;
  if (rc == 0) MerkeSchreibstand();
  return rc;
}

// Releases the lock only after a successful store. After a failure the form stays locked with its
// changed values, and the caller has to try again or discard them with CommitUpdate(1).
int TZMVFormular::StoreAndUnlock() {
  const int rc = Speichere();
  if (rc == -11) return rc;  // not held: nothing was stored
  if (rc != 0) {
    ZMVFehler(kFehlerOrtFormular, PtString("Formular konnte nicht gespeichert werden: ") + PErr(rc).Text());
    return rc;
  }
  return UnLockObject();
}

// The parameter asks for discarding: 0 stores and unlocks, any other value reads record and note
// again and then unlocks.
int TZMVFormular::CommitUpdate(int discard) {
  if (!m_pFormular) return -1;
  if (discard != 0) {
    m_pFormular->Refresh();
    if (m_pNotiz) m_pNotiz->Refresh();
    return UnLockObject();
  }
  return StoreAndUnlock();
}

// Commits when the callback returns 0 and rolls back otherwise. Note setters called in it see
// m_bInTransaction and write into this unit. On failure only the note, the period and the dates
// are put back; a run that changes other record fields must restore them itself, as the Vorhaben
// does.
int TZMVFormular::DoInTransaction(DoIt& callback) {
  if (beginTransaction() != 0) return -11;
  // The period and the dates the run may set on the record, as the
  // database holds them before it.
  const PtDate vorherVon = m_pFormular->m_DatumVon, vorherBis = m_pFormular->m_DatumBis;
  const CMapWordToDate vorherDaten = m_pFormular->m_MapDate;
  int rc = callback.Execute();
  // The unit is ended before the note is refreshed, so the refresh reads the state after the
  // rollback.
  const int rcEnde = endTransaction(rc == 0);
  if (rc == 0) rc = rcEnde;  // a failed commit stored nothing of the run
  // What the aborted unit wrote is gone from the database; so it is from
  // the note and the record's period and dates.
  if (rc != 0 && m_pNotiz) m_pNotiz->Refresh();
  if (rc != 0) {
    m_pFormular->m_DatumVon = vorherVon;
    m_pFormular->m_DatumBis = vorherBis;
    m_pFormular->m_MapDate = vorherDaten;
  }
  return rc;
}

// --- Numbered values ----------------------------------------------------------

int TZMVFormular::GetID(unsigned int nr, PtString& text) {
  // Emptied first, so that the caller gets an empty text along with -1 when there is no note. A
  // result of 0 says only that a note exists, not that it holds the number; IsIDVorhanden answers
  // that.
  text.Empty();
  if (!m_pNotiz) return -1;
  m_pNotiz->GetParam(static_cast<int>(nr), text);
  return 0;
}

// The way in for form fields: it checks range, lock and note before anything changes, and stores
// the note at the end. A refused call leaves the form as it was.
int TZMVFormular::SetID(unsigned int nr, const PtString& text) {
  if (nr < kErsteFormularId) {
    ZMVFehler(kFehlerOrtFormular, "Formularfehler: IDs kleiner 1000 sind für interne Daten reserviert.");
    return -1;
  }
  if (!CheckLock()) return -1;
  if (!m_pNotiz) return -1;
  PtString alt;
  m_pNotiz->GetParam(static_cast<int>(nr), alt);
  // Only a real change marks the form as modified; writing the same text again does not.
  if (alt != text) m_bModified = true;
  // Has to come before SetParam, because it compares the new text with the one still in the note.
  SetDataStatus(nr, text);
  m_pNotiz->SetParam(static_cast<int>(nr), text);
  return storeNotiz();
}

int TZMVFormular::GetIDIntern(unsigned int nr, PtString& text) {
  if (nr >= kErsteFormularId) {
    ZMVFehler(kFehlerOrtFormular, "Formularfehler: Nur IDs kleiner 1000 sind für interne Daten reserviert.");
    return -1;
  }
  if (!m_pNotiz) return -1;
  m_pNotiz->GetParam(static_cast<int>(nr), text);
  return 0;
}

// Counterpart of SetID for the numbers below 1000. It touches neither m_bModified nor the data
// status, so internal bookkeeping does not count as a change of the form's content.
int TZMVFormular::SetIDIntern(unsigned int nr, const PtString& text) {
  if (nr >= kErsteFormularId) {
    ZMVFehler(kFehlerOrtFormular, "Formularfehler: Nur IDs kleiner 1000 sind für interne Daten reserviert.");
    return -1;
  }
  if (!CheckLock()) return -1;
  if (!m_pNotiz) return -1;
  m_pNotiz->SetParam(static_cast<int>(nr), text);
  return storeNotiz();
}

bool TZMVFormular::IsIDVorhanden(unsigned int nr) const {
  return m_pNotiz && m_pNotiz->HasParam(static_cast<int>(nr));
}

int TZMVFormular::GetModifiedIds(PtString& text) {
  text.Empty();
  if (!m_pNotiz) return -1;
  m_pNotiz->GetParam(kModifiedIds, text);
  return 0;
}

// Replaces the whole text; a caller who wants to add to it has to fetch the old one with
// GetModifiedIds first.
int TZMVFormular::StoreModifiedIds(PtString text) {
  if (!CheckLock()) return -1;
  if (!m_pNotiz) return -1;
  m_pNotiz->SetParam(kModifiedIds, text);
  return storeNotiz();
}

// Keeps the status only while m_bRecordModification is set. If 1100 holds "A", setting "B" makes
// the status "HASDATA". Clearing the field later does not go back to "NODATA", because that is
// written only when no status exists or it is "NODATA" already.
void TZMVFormular::SetDataStatus(unsigned int nr, PtString neu) {
  if (!m_pNotiz || !m_bRecordModification) return;
  if (!neu.IsEmpty()) {
    PtString alt;
    if (m_pNotiz->GetParam(static_cast<int>(nr), alt) == 0 && alt != neu) {
      m_pNotiz->SetParam(kDataStatus, "HASDATA");
      // The result is not used: SetID, SetName and SetVorname store the note again right
      // afterwards and report that result.
      storeNotiz();
    }
    return;
  }
  PtString status;
  if (m_pNotiz->GetParam(kDataStatus, status) != 0 || status == "NODATA") {
    m_pNotiz->SetParam(kDataStatus, "NODATA");
    storeNotiz();
  }
}

bool TZMVFormular::HasData() const {
  PtString status;
  if (m_pNotiz && m_pNotiz->GetParam(kDataStatus, status) == 0 && status == "HASDATA") return true;
  // Without recording no status is kept, so the form then counts as having data.
  return !m_bRecordModification;
}

// --- Employee and health-insurer slots -----------------------------------------

int TZMVFormular::GetAN(long slot, unsigned long& nr) {
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale AN-ID ist 9: ") + PtString(slot));
    return -1;
  }
  // Set after the slot check: a bad slot leaves the caller's variable alone, a missing note gives
  // 0.
  nr = 0;
  if (!m_pNotiz || !m_pFormular) return -1;
  // The text is read with 64 bits and then cut to 32, so that a number above 2147483647 keeps its
  // value.
  nr = static_cast<uint32_t>(NoteText(kANNr + static_cast<int>(slot)).ToInt64());
  return 0;
}

int TZMVFormular::SetANNr(long slot, unsigned long nr) {
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale AN-ID ist 9: ") + PtString(slot));
    return -1;
  }
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  m_pNotiz->SetParam(kANNr + static_cast<int>(slot), PtString(nr));
  // The record takes the number whichever slot it was set for. storeNotiz writes only the note;
  // this copy reaches the database when the record itself is stored.
  m_pFormular->m_dwKey = static_cast<uint32_t>(nr);
  return storeNotiz();
}

int TZMVFormular::GetANLfdNr(unsigned short& lfdNr, long slot) {
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale AN-ID Lfd Nr ist 9: ") + PtString(slot));
    return -1;
  }
  if (!m_pNotiz || !m_pFormular) return -1;
  // The note holds the number raised by one, so "3" reads as 2. A stored 0 would give -1 and is
  // read as 0.
  long r = NoteText(kANLfdNr + static_cast<int>(slot)).ToLong() - 1;
  lfdNr = static_cast<unsigned short>(r >= 0 ? r : 0);
  return 0;
}

int TZMVFormular::SetANLfdNr(unsigned short lfdNr, long slot) {
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale AN-ID Lfd Nr ist 9: ") + PtString(slot));
    return -1;
  }
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  // Raised by one so that a set 0 (stored as 1) differs from a value never set, which HasANLfdNr
  // depends on. lfdNr must stay below 65535, as the sum is cut to 16 bits.
  auto v = static_cast<unsigned short>(lfdNr + 1);
  m_pNotiz->SetParam(kANLfdNr + static_cast<int>(slot), PtString(static_cast<unsigned int>(v)));
  m_pFormular->m_wKey = v;
  return storeNotiz();
}

// Joins the number and the running number of a slot into one key. The answer is 0 in every case:
// with a bad slot or without a note both parts stay 0 and the key is built from them.
int TZMVFormular::GetANKey(unsigned long& key, long slot) {
  key = 0;
  unsigned long an = 0;
  unsigned short lfd = 0;
  GetAN(slot, an);
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale AN-ID Lfd Nr ist 9: ") + PtString(slot));
  } else if (m_pNotiz && m_pFormular) {
    long r = NoteText(kANLfdNr + static_cast<int>(slot)).ToLong() - 1;
    lfd = static_cast<unsigned short>(r >= 0 ? r : 0);
  }
  key = TZMVFormularSet::GetKey(an, lfd);
  return 0;
}

// Puts all ten slots back to number 0 and running number 0, the latter stored as "1" as SetANLfdNr
// does it. Each slot stores the note twice, so outside a Vorhaben or an open unit this means
// twenty units.
int TZMVFormular::ClearANs() {
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  for (int n = 0; n <= 9; ++n) {
    m_pNotiz->SetParam(kANNr + n, "0");
    m_pFormular->m_dwKey = 0;
    // The first failure ends the loop; slots stored before it in units of their own stay cleared.
    if (int rc = storeNotiz()) return rc;
    m_pNotiz->SetParam(kANLfdNr + n, "1");
    m_pFormular->m_wKey = 1;
    if (int rc = storeNotiz()) return rc;
  }
  return 0;
}

// Looks at slot 0 only. Since SetANLfdNr stores 0 as 1, any value above 0 means that a number was
// set.
bool TZMVFormular::HasANLfdNr() {
  return m_pNotiz && static_cast<uint32_t>(NoteText(kANLfdNr).ToInt64()) > 0;
}

// Only slot 0 decides. The result of GetAN can be ignored, because nr stays 0 when there is no
// note.
bool TZMVFormular::HasLohnANZugeordnet() {
  unsigned long nr = 0;
  GetAN(0, nr);
  return nr != 0;
}

int TZMVFormular::GetKK(long slot, unsigned long& nr) {
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale KK-ID ist 9: ") + PtString(slot));
    return -1;
  }
  nr = 0;
  if (!m_pNotiz) return -1;
  nr = static_cast<uint32_t>(NoteText(kKKNr + static_cast<int>(slot)).ToInt64());
  return 0;
}

// Unlike SetANNr this keeps no copy in the record; the note alone holds the number.
int TZMVFormular::SetKKNr(long slot, unsigned long nr) {
  if (!SlotOk(slot)) {
    ZMVFehler(kFehlerOrtFormular, PtString("maximale KK-ID ist 9: ") + PtString(slot));
    return -1;
  }
  if (!CheckLock()) return -1;
  if (!m_pNotiz) return -1;
  m_pNotiz->SetParam(kKKNr + static_cast<int>(slot), PtString(nr));
  return storeNotiz();
}

int TZMVFormular::ClearKKs() {
  if (!CheckLock()) return -1;
  if (!m_pNotiz) return -1;
  for (int n = 0; n <= 9; ++n) {
    m_pNotiz->SetParam(kKKNr + n, "0");
    if (int rc = storeNotiz()) return rc;
  }
  return 0;
}

// --- Absence data and names ---------------------------------------------------

void TZMVFormular::GetFehlzeitDaten(PtString& art, PtDate& beginn, PtDate& weiteres, PtDate& letzterArbTag,
                                    PtDate& ende, PtString& fehlzeitNr, PtString& kennzeichen,
                                    PtDate& lohnFehlzeitBeginn) {
  // Every output is the form's: a value it does not hold reads as none
  // (an empty text, no date), never as what the caller's variable held.
  art.Empty();
  fehlzeitNr.Empty();
  kennzeichen.Empty();
  beginn = PtDate::Null();
  weiteres = PtDate::Null();
  letzterArbTag = PtDate::Null();
  ende = PtDate::Null();
  lohnFehlzeitBeginn = PtDate::Null();
  if (!m_pNotiz) return;
  art = NoteText(kFehlzeitArt);
  // The four dates are treated alike: "05.03.2021" is cut at the dots and gives 5 March 2021,
  // while an empty text leaves the null date set above.
  const std::pair<int, PtDate*> daten[] = {
      {kFehlzeitBeginn, &beginn}, {kFehlzeitWeiteres, &weiteres}, {kFehlzeitLetzterArbTag, &letzterArbTag},
      {kFehlzeitEnde, &ende}};
  for (const auto& [nr, ziel] : daten) {
    PtString t = NoteText(nr);
    if (!t.IsEmpty()) ConvertStringToDate(t, *ziel, '.');
  }
  fehlzeitNr = NoteText(kFehlzeitNr);
  kennzeichen = NoteText(kFehlzeitKennzeichen);
  PtString lohn = NoteText(kLohnFehlzeitBeginn);
  if (!lohn.IsEmpty()) ConvertStringToDate(lohn, lohnFehlzeitBeginn, '.');
}

int TZMVFormular::SetFehlzeitDaten(const PtString& art, const PtDate& beginn, const PtDate& weiteres,
                                   const PtDate& letzterArbTag, const PtDate& ende, const PtString& fehlzeitNr,
                                   const bool& kennzeichen, PtDate& lohnFehlzeitBeginn) {
  int rc = 0;
  // The first failure is kept for the answer, but the remaining values are still attempted. Each
  // call stores the note by itself unless the caller has opened a unit or a Vorhaben.
  auto setze = [&](unsigned int nr, const PtString& text) {
    int r = SetIDIntern(nr, text);
    if (rc == 0) rc = r;
  };
  setze(kFehlzeitArt, art);
  setze(kFehlzeitWeiteres, DatumText(weiteres));
  setze(kFehlzeitBeginn, DatumText(beginn));
  setze(kFehlzeitLetzterArbTag, DatumText(letzterArbTag));
  setze(kFehlzeitEnde, DatumText(ende));
  setze(kFehlzeitNr, fehlzeitNr);
  // Stored as a word, and GetFehlzeitDaten hands it out as that text, not as a bool.
  setze(kFehlzeitKennzeichen, kennzeichen ? "true" : "false");
  PtString alt;
  GetIDIntern(kLohnFehlzeitBeginn, alt);
  // This date is written only while the note holds none, so the first one set stays and later
  // calls do not replace it.
  if (alt.IsEmpty()) setze(kLohnFehlzeitBeginn, DatumText(lohnFehlzeitBeginn));
  return rc;
}

// The date getters from here on hand out the stored text as it is, without turning it into a date.
int TZMVFormular::GetFehlzeitBeginn(PtString& text) { return GetIDIntern(kFehlzeitBeginn, text); }
int TZMVFormular::GetFehlzeitEnde(PtString& text) { return GetIDIntern(kFehlzeitEnde, text); }
int TZMVFormular::GetFehlzeitLetzterArbTag(PtString& text) { return GetIDIntern(kFehlzeitLetzterArbTag, text); }
int TZMVFormular::GetFEHLZEITNRBeiAnforderungVorerkrankung(PtString& text) {
  return GetIDIntern(kFehlzeitNr, text);
}

int TZMVFormular::GetName(PtString& text) {
  if (!m_pNotiz || !m_pFormular) return -1;
  m_pNotiz->GetParam(kName, text);
  return 0;
}

int TZMVFormular::GetVorname(PtString& text) {
  if (!m_pNotiz || !m_pFormular) return -1;
  m_pNotiz->GetParam(kVorname, text);
  return 0;
}

// The note is stored first and the record's copy follows only on success, so both still agree
// after a failure. The copy is saved with the next store of the record; GetName reads the note.
int TZMVFormular::SetName(PtString& text) {
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  SetDataStatus(kName, text);
  m_pNotiz->SetParam(kName, text);
  if (int rc = storeNotiz()) return rc;
  m_pFormular->m_Name = text;
  return 0;
}

int TZMVFormular::SetVorname(PtString& text) {
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  SetDataStatus(kVorname, text);
  m_pNotiz->SetParam(kVorname, text);
  if (int rc = storeNotiz()) return rc;
  m_pFormular->m_Vorname = text;
  return 0;
}

// "A" and "B" give "A, B"; without a second part there is no comma. Without a note or record the
// text stays as the caller passed it, and the answer is still 0.
int TZMVFormular::GetNameVorname(PtString& text) {
  if (!m_pNotiz || !m_pFormular) return 0;
  m_pNotiz->GetParam(kName, text);
  PtString vorname = NoteText(kVorname);
  if (!vorname.IsEmpty()) text += ", " + vorname;
  return 0;
}

// --- Other values and record fields ---------------------------------------------

int TZMVFormular::GetErstellungsJahr(PtString& text) { return GetIDIntern(kErstellungsJahr, text); }
int TZMVFormular::SetErstellungsJahr(PtString& text) { return SetIDIntern(kErstellungsJahr, text); }

int TZMVFormular::GetMandantFilter(PtString& text) {
  if (!m_pFormular) return -1;
  return GetIDIntern(kMandantFilter, text);
}

int TZMVFormular::SetMandantFilter(PtString& text) {
  if (!m_pFormular) return -1;
  return SetIDIntern(kMandantFilter, text);
}

int TZMVFormular::GetZeitraum(unsigned long& zeitraum) {
  if (!m_pNotiz) return -1;
  zeitraum = static_cast<unsigned long>(NoteText(kZeitraum).ToLong());
  return 0;
}

int TZMVFormular::SetZeitraum(unsigned long zeitraum) { return SetIDIntern(kZeitraum, PtString(zeitraum)); }

int TZMVFormular::GetLastModifiedDate(PtDate& date) {
  if (!m_pNotiz || !m_pFormular) return -1;
  date = PtDate::Parse(NoteText(kLastModified));
  return 0;
}

// The text is written in the style that GetLastModifiedDate parses, so both must be changed
// together. As in SetName, the record's copy follows only after the note was stored.
int TZMVFormular::SetLastModifiedDate(PtDate& date) {
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  m_pNotiz->SetParam(kLastModified, StrmFmt(date, DATE_STYLE_TTMMJJJJ).GetText());
  if (int rc = storeNotiz()) return rc;
  m_pFormular->m_DateGaendert = date;
  return 0;
}

int TZMVFormular::GetLastPrintDate(PtDate& date) {
  if (!m_pNotiz || !m_pFormular) return -1;
  date = PtDate::Parse(NoteText(kLastPrint));
  // Both the note and the record must hold a date for a 0. The output is filled in any case, so
  // the caller has to go by the result.
  return date.IsDate() && m_pFormular->m_DateGedruckt.IsDate() ? 0 : -1;
}

int TZMVFormular::SetLastPrintDate(PtDate& date) {
  if (!CheckLock()) return -1;
  if (!m_pNotiz || !m_pFormular) return -1;
  m_pNotiz->SetParam(kLastPrint, StrmFmt(date, DATE_STYLE_TTMMJJJJ).GetText());
  if (int rc = storeNotiz()) return rc;
  m_pFormular->m_DateGedruckt = date;
  return 0;
}

// Without a record both dates stay as they were and the answer is 0 all the same.
int TZMVFormular::GetPeriode(PtDate& von, PtDate& bis) {
  if (m_pFormular) {
    von = m_pFormular->m_DatumVon;
    bis = m_pFormular->m_DatumBis;
  }
  return 0;
}

// Puts old values back itself when the store fails, since nothing reads the record again on this
// path. Under a Vorhaben StoreRecord answers 0 and the Vorhaben does the restoring.
int TZMVFormular::SetPeriode(PtDate& von, PtDate& bis) {
  if (!m_pFormular || !IsRecordLocked()) {
    NichtGesperrt();
    return -1;
  }
  PtDate altVon = m_pFormular->m_DatumVon, altBis = m_pFormular->m_DatumBis;
  m_pFormular->m_DatumVon = von;
  m_pFormular->m_DatumBis = bis;
  if (int rc = StoreRecord()) {
    m_pFormular->m_DatumVon = altVon;
    m_pFormular->m_DatumBis = altBis;
    ZMVFehler(kFehlerOrtFormular, PtString("Formular konnte nicht gespeichert werden: ") + PErr(rc).Text());
    return rc;
  }
  return 0;
}

// 0 can also mean that there is no record.
int TZMVFormular::GetStatus() { return m_pFormular ? m_pFormular->m_Status : 0; }

int TZMVFormular::SetStatus(int& status) {
  if (!CheckLock()) return -1;
  int alt = m_pFormular->m_Status;
  m_pFormular->m_Status = status;
  if (int rc = StoreRecord()) {
    m_pFormular->m_Status = alt;
    ZMVFehler(kFehlerOrtFormular, PtString("Formular konnte nicht gespeichert werden: ") + PErr(rc).Text());
    return rc;
  }
  return 0;
}

int TZMVFormular::GetFormularTyp(int& typ) {
  if (!m_pFormular) return -1;
  typ = m_pFormular->m_FormularTyp;
  return 0;
}

// Changes memory only; the value is saved with the next store of the record, for example by
// CommitUpdate(0).
int TZMVFormular::SetFormularTyp(int typ) {
  if (!CheckLock()) return -1;
  m_pFormular->m_FormularTyp = typ;
  return 0;
}

// The ID comes from m_ArbeitnehmerID, which here is the number under which the definition knows
// the form: GetFormularName looks the name up with it. The key of the single form is m_ID.
unsigned long TZMVFormular::GetFormularID() const { return m_pFormular ? m_pFormular->m_ArbeitnehmerID : 0; }
unsigned long TZMVFormular::GetFormularKey() const { return m_pFormular ? m_pFormular->m_ID : 0; }
unsigned long TZMVFormular::GetFormularTopfID() const { return m_pFormular ? m_pFormular->m_TopfID : 0; }
unsigned long TZMVFormular::GetFormularType() const { return m_pFormular ? m_pFormular->m_Type : 0; }

// Takes the name from the definition, while GetGespeicherterFormularName takes the text saved in
// the record.
int TZMVFormular::GetFormularName(PtString& name) {
  if (!m_pDefinition) return -1;
  if (m_pFormular) m_pDefinition->GetFormBezeichnung(static_cast<long>(m_pFormular->m_ArbeitnehmerID), name);
  return 0;
}

int TZMVFormular::GetFormNameOhnePunkte(PtString& name) {
  int rc = GetFormularName(name);
  // The replacement is given a start three characters before the end: 7 for a name of 10
  // characters. For names shorter than 3 the start is held at 0.
  int from = name.Len() - 3;
  name.ReplaceAll(".", "", from < 0 ? 0 : from);
  return rc;
}

int TZMVFormular::GetGespeicherterFormularName(PtString& name) {
  if (m_pFormular) name = m_pFormular->m_Bezeichnung;
  return 0;
}

unsigned long TZMVFormular::GetDialogTopfID() const {
  uint32_t v = 0;
  if (m_pFormular) m_pFormular->m_MapDWord.Lookup(kMapDialogTopf, v);
  return v;
}

// Asks for no lock and stores nothing: the number waits in the record's map for the next store and
// is cut to 32 bits. SetSourceFormularKey works the same way.
void TZMVFormular::SetDialogTopfID(unsigned long nr) {
  if (m_pFormular) m_pFormular->m_MapDWord.SetAt(kMapDialogTopf, static_cast<uint32_t>(nr));
}

unsigned long TZMVFormular::GetSourceFormularKey() const {
  uint32_t v = 0;
  if (m_pFormular) m_pFormular->m_MapDWord.Lookup(kMapSourceFormular, v);
  return v;
}

void TZMVFormular::SetSourceFormularKey(unsigned long nr) {
  if (m_pFormular) m_pFormular->m_MapDWord.SetAt(kMapSourceFormular, static_cast<uint32_t>(nr));
}

int TZMVFormular::GetGesendetAmInFormular(PtDateTime& dt) {
  if (!m_pFormular) return -1;
  PtString text;
  m_pFormular->m_MapString.Lookup(kMapGesendetAm, text);
  ZMVFunc::ConvertStringToDateTime(text, dt);
  return 0;
}

// Needs the lock but changes only the record's map. The text has the form that
// GetGesendetAmInFormular converts back.
int TZMVFormular::SetGesendetAmInFormular(const PtDateTime& dt) {
  if (!CheckLock()) return -1;
  PtString text;
  ZMVFunc::ConvertDateTimeToString(dt, text);
  m_pFormular->m_MapString.SetAt(kMapGesendetAm, text);
  return 0;
}

void TZMVFormular::Get(unsigned short nr, PtDate& date) {
  if (m_pFormular) m_pFormular->m_MapDate.Lookup(nr, date);
}

void TZMVFormular::Get(unsigned short nr, TMonatJahr& mj) {
  PtDate d = PtDate::Null();
  if (m_pFormular) m_pFormular->m_MapDate.Lookup(nr, d);
  mj = TMonatJahr(d);
}

// Puts the date into the record's map only; it is saved with the next store of the record, and
// DoInTransaction puts the map back when its run fails.
int TZMVFormular::Set(unsigned short nr, const PtDate& date) {
  if (!m_pFormular || !IsRecordLocked()) {
    FV_Assert("formzmv", __LINE__, "FALSE", "TZMVFormular::Set(..PtDate) fehlgeschlagen");
    return -1;
  }
  m_pFormular->m_MapDate.SetAt(nr, date);
  return 0;
}

void TZMVFormular::Set(unsigned short nr, const TMonatJahr& mj) {
  if (!m_pFormular || !IsRecordLocked()) {
    FV_Assert("formzmv", __LINE__, "FALSE", "TZMVFormular::Set(..PtDate) fehlgeschlagen");
    return;
  }
  // A month is kept as its first day: March 2021 becomes 1 March 2021, from which the month
  // version of Get builds the month again.
  m_pFormular->m_MapDate.SetAt(nr, PtDate(1, mj.GetMonat(), mj.GetJahr()));
}

// --- Dialog data --------------------------------------------------------------

void TZMVFormular::SetTZMVFormDialogDaten(int nr, int value) { m_DialogDaten.emplace_back(nr, PtString(value)); }

// Every dialog value is kept as a text and added at the end of the list, even when its number is
// already there. A double is written with two decimals.
void TZMVFormular::SetTZMVFormDialogDaten(int nr, double value) {
  m_DialogDaten.emplace_back(nr, StrmFmt(value, NUMBER_STYLE_PLAIN, 2).GetText());
}

void TZMVFormular::SetTZMVFormDialogDaten(int nr, PtDate value) {
  m_DialogDaten.emplace_back(nr, StrmFmt(value, DATE_STYLE_TTMMJJJJ).GetText());
}

void TZMVFormular::SetTZMVFormDialogDaten(int nr, PtString value) { m_DialogDaten.emplace_back(nr, std::move(value)); }

void TZMVFormular::SetTZMVFormDialogDaten(int nr, TMonatJahr value) {
  m_DialogDaten.emplace_back(nr, StrmFmt(value.GetDate(), DATE_STYLE_TTMMJJJJ).GetText());
}

void TZMVFormular::SetTZMVFormDialogDaten(int nr, bool value) {
  m_DialogDaten.emplace_back(nr, PtString(value ? "1" : "0"));
}

// Adds the note's form fields to m_DialogDaten without clearing the list. Numbers below 1000 are
// left out, as SetID would refuse them when the list is written back.
void TZMVFormular::ReadTZMVFormularDialogDaten() {
  if (!m_pNotiz) return;
  StdTextParamCSet set = m_pNotiz->GetParamSet();
  if (set.Seek(0, 0) != 0) return;
  do {
    StdTextParam p;
    if (set.Get(p) != 0) break;
    if (p.m_nNr >= static_cast<int>(kErsteFormularId)) m_DialogDaten.emplace_back(p.m_nNr, p.m_sText);
  } while (set.Seek(1, 1) == 0);
}

// The loop runs to the end, so the last entry with the number counts. Entries just read from the
// note stand behind those set earlier and therefore win. An unknown number leaves value unchanged.
void TZMVFormular::GetTZMVFormDialogDaten(int nr, PtString& value) {
  ReadTZMVFormularDialogDaten();
  for (const auto& [n, text] : m_DialogDaten)
    if (n == nr) value = text;
}

void TZMVFormular::GetTZMVFormDialogDaten(int nr, PtDate& value) {
  ReadTZMVFormularDialogDaten();
  for (const auto& [n, text] : m_DialogDaten)
    if (n == nr) ConvertStringToDate(text, value, '.');
}

// Starts from the null date, so an unknown number gives the month built from that and not the
// caller's old value.
void TZMVFormular::GetTZMVFormDialogDaten(int nr, TMonatJahr& value) {
  PtDate d = PtDate::Null();
  GetTZMVFormDialogDaten(nr, d);
  value = TMonatJahr(d);
}

void TZMVFormular::GetTZMVFormDialogDaten(int nr, int& value) {
  PtString text;
  GetTZMVFormDialogDaten(nr, text);
  if (!text.IsEmpty()) value = text.ToInt();
}

void TZMVFormular::GetTZMVFormDialogDaten(int nr, double& value) {
  PtString text;
  GetTZMVFormDialogDaten(nr, text);
  // A decimal comma is accepted: "12,50" gives 12.5. With a thousands dot, "1.234,5" becomes
  // "1.234.5"; the parser stops at the second dot, the end is not reached and value stays
  // unchanged.
  text.ReplaceAll(",", ".");
  text.Trim();
  // Only a whole number is taken: a text that is none leaves the value as it
  // was, as an empty one does (atof read it as 0 without a word).
  const std::string s = text.Utf8();
  double zahl = 0;
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), zahl);
  if (!s.empty() && fehler == std::errc() && ende == s.data() + s.size()) value = zahl;
}

void TZMVFormular::GetTZMVFormDialogDaten(int nr, bool& value) {
  PtString text;
  GetTZMVFormDialogDaten(nr, text);
  // Any number above 0 counts as true, matching the "1" and "0" written by the setter; an empty
  // text leaves value alone.
  if (!text.IsEmpty()) value = text.ToInt() > 0;
}

// Opens each of the three bulk writes below. After a 0 the lock is held, and the caller must reach
// EndeSchreiben on every path so that it is released.
int TZMVFormular::BeginSchreiben() {
  if (BeginUpdate() == 0) return 0;
  // The values the caller hands over would be lost without a word.
  GetMessageQueue() << error << "Das Formular kann nicht gesperrt werden, die Daten wurden nicht gespeichert."
                    << endl;
  return -1;
}

// Stores and unlocks even when rc already holds an error, so the values that were accepted are
// kept although others were refused. The earlier error is the one returned.
int TZMVFormular::EndeSchreiben(int rc) {
  if (!m_pFormular) return rc;
  int gespeichert = StoreAndUnlock();
  // A store that failed kept the lock: the values go back to the stored
  // ones and the lock with them, as after any write that failed.
  if (gespeichert != 0 && IsRecordLocked())
    vakit::Verwirf(CommitUpdate(1), "the failed store is the answer");
  return rc != 0 ? rc : gespeichert;
}

// Writes the collected dialog values as one change. With entries 20 and 1100, SetID refuses 20
// while 1100 is still saved, and the answer is -1.
int TZMVFormular::WriteTZMVFormDialogDaten() {
  if (int rc = BeginSchreiben()) return rc;
  // An entry refused keeps none of the others from being written: the
  // answer says that not everything was.
  int abgelehnt = 0;
  int rc = SchreibeAufEinmal([&] {
    for (const auto& [nr, text] : m_DialogDaten) Merke(abgelehnt, SetID(static_cast<unsigned int>(nr), text));
    return 0;
  });
  // An error of the store comes first; the refused entries count only when the store went well.
  Merke(rc, abgelehnt);
  return EndeSchreiben(rc);
}

// --- Client master data and global options ------------------------------------

namespace {
// Links a member to its number in the note. Reading and writing run over the same tables, so a
// number is changed in one place for both.
struct TextItem {
  PtString ZMVMandantenDaten::*member;
  unsigned int nr;
};
const TextItem kKopf[] = {
    {&ZMVMandantenDaten::m_Ansprechpartner, 1100}, {&ZMVMandantenDaten::m_Telefon, 1110},
    {&ZMVMandantenDaten::m_Telefax, 1120},         {&ZMVMandantenDaten::m_EMail, 1130},
    {&ZMVMandantenDaten::m_Betrieb1, 1140},        {&ZMVMandantenDaten::m_Betrieb2, 1150},
    {&ZMVMandantenDaten::m_Betriebsnummer, 1160},  {&ZMVMandantenDaten::m_Wirtschaftszweig, 1170}};
const TextItem kAdressen[] = {
    {&ZMVMandantenDaten::m_Empfaenger1, 1190},   {&ZMVMandantenDaten::m_Empfaenger2, 1200},
    {&ZMVMandantenDaten::m_Empfaenger3, 1210},   {&ZMVMandantenDaten::m_Empfaenger4, 1220},
    {&ZMVMandantenDaten::m_EmpfaengerPLZ, 1230}, {&ZMVMandantenDaten::m_EmpfaengerOrt, 1240},
    {&ZMVMandantenDaten::m_Absender1, 1250},     {&ZMVMandantenDaten::m_Absender2, 1260},
    {&ZMVMandantenDaten::m_Absender3, 1270},     {&ZMVMandantenDaten::m_Absender4, 1280},
    {&ZMVMandantenDaten::m_AbsenderPLZ, 1290},   {&ZMVMandantenDaten::m_AbsenderOrt, 1300},
    {&ZMVMandantenDaten::m_Text1310, 1310}};
const TextItem kSchluss[] = {{&ZMVMandantenDaten::m_Text1330, 1330},
                             {&ZMVMandantenDaten::m_BerichtsempfaengerKennung, 1340}};
struct IntItem {
  int ZMVMandantenDaten::*member;
  unsigned int nr;
};
// Used only while GetUse2012 is true; otherwise the single text under 1180 takes the place of
// these five numbers.
const IntItem kMarken[] = {{&ZMVMandantenDaten::m_Tarifbindung1, 1401},
                           {&ZMVMandantenDaten::m_Tarifbindung2, 1402},
                           {&ZMVMandantenDaten::m_Mindestlohnbranche1, 1403},
                           {&ZMVMandantenDaten::m_Mindestlohnbranche2, 1404},
                           {&ZMVMandantenDaten::m_Mindestlohnbranche3, 1405}};
}  // namespace

// A text member that is missing from this list and is not read by GetMandantenDaten would carry
// its value over from the form read before.
void ZMVMandantenDaten::Clear() {
  for (PtString* s : {&m_Ansprechpartner, &m_Telefon, &m_Telefax, &m_EMail, &m_Betrieb1, &m_Betrieb2,
                      &m_Betriebsnummer, &m_Wirtschaftszweig, &m_Tarifregelung, &m_Empfaenger1, &m_Empfaenger2,
                      &m_Empfaenger3, &m_Empfaenger4, &m_EmpfaengerPLZ, &m_EmpfaengerOrt, &m_Reserve1, &m_Reserve2,
                      &m_Reserve3, &m_Reserve4, &m_Reserve5, &m_Reserve6, &m_Reserve7, &m_Reserve8, &m_Absender1,
                      &m_Absender2, &m_Absender3, &m_Absender4, &m_AbsenderPLZ, &m_AbsenderOrt, &m_Text1330,
                      &m_BerichtsempfaengerKennung, &m_Text1310})
    s->Cut(0);
  m_Tarifbindung1 = m_Tarifbindung2 = m_Mindestlohnbranche1 = m_Mindestlohnbranche2 = m_Mindestlohnbranche3 = 0;
  m_Zahl1320 = 0;
}

// Without a note the texts stay empty and the answer is still 0; only a null pointer gives -1.
int TZMVFormular::GetMandantenDaten(ZMVMandantenDaten* daten) {
  if (!daten) return -1;
  daten->Clear();
  for (const auto& i : kKopf) GetID(i.nr, daten->*i.member);
  // Only one of the two kinds is read; the members of the other keep the empty or zero value from
  // Clear.
  if (ZMVFunc::GetUse2012()) {
    for (const auto& i : kMarken) {
      PtString t;
      GetID(i.nr, t);
      daten->*i.member = t.ToInt();
    }
  } else {
    GetID(1180, daten->m_Tarifregelung);
  }
  for (const auto& i : kAdressen) GetID(i.nr, daten->*i.member);
  PtString zahl;
  GetID(1320, zahl);
  daten->m_Zahl1320 = zahl.ToInt();
  for (const auto& i : kSchluss) GetID(i.nr, daten->*i.member);
  return 0;
}

// Mirror of GetMandantenDaten with the same tables and the same switch. No Vorhaben is open here,
// so each SetID stores by itself; the first error is kept and the remaining values are still
// written.
int TZMVFormular::WriteMandantenDaten(ZMVMandantenDaten* daten) {
  if (!daten) return -1;
  if (int rc = BeginSchreiben()) return rc;
  int rc = 0;
  for (const auto& i : kKopf) Merke(rc, SetID(i.nr, daten->*i.member));
  if (ZMVFunc::GetUse2012()) {
    for (const auto& i : kMarken) Merke(rc, SetID(i.nr, PtString(daten->*i.member)));
  } else {
    Merke(rc, SetID(1180, daten->m_Tarifregelung));
  }
  for (const auto& i : kAdressen) Merke(rc, SetID(i.nr, daten->*i.member));
  Merke(rc, SetID(1320, PtString(daten->m_Zahl1320)));
  for (const auto& i : kSchluss) Merke(rc, SetID(i.nr, daten->*i.member));
  return EndeSchreiben(rc);
}

// The host profile comes first. For two of the options the form's fields 1100 and 1120 step in
// when the profile has no such key.
int TZMVFormular::GetGlobalOptionen(ZMVOptionenGlobal* optionen) {
  if (!optionen) return -1;
  optionen->m_JobIn.Empty();
  optionen->m_SicherungEEL.Empty();
  optionen->m_TestuebertragungEEL.Empty();
  optionen->m_Vorschlagsliste.Empty();
  PtString wert;
  if (AGetLocalProfileSetting("DFUE", "JobIn", "", wert, kProfil))
    optionen->m_JobIn = wert;
  else
    GetID(1100, optionen->m_JobIn);
  // An empty profile value counts as none here, and the fallback is not the form but the file
  // EEL.sav under the configured data path.
  if (AGetLocalProfileSetting("DUEVO", "SicherungEEL", "", wert, kProfil) && !wert.IsEmpty())
    optionen->m_SicherungEEL = wert;
  else
    optionen->m_SicherungEEL = GetDestinationManager()->GetValue("datapath", "") + "EEL.sav";
  if (AGetLocalProfileSetting("DUEVO", "TestuebertragungEEL", "", wert, kProfil))
    optionen->m_TestuebertragungEEL = wert;
  else
    GetID(1120, optionen->m_TestuebertragungEEL);
  // Has no fallback: without the key the text stays empty from above.
  if (AGetLocalProfileSetting("ZMV", "EELVorschlagslisteVoreinstellungJahrOderMonat", "", wert, kProfil))
    optionen->m_Vorschlagsliste = wert;
  return 0;
}

namespace {
// The global options in the host profile. The first three go to an item of
// the form when the profile does not take them; two of them are read from
// there again while the profile has no such key.
struct ProfilOption {
  const char* abschnitt;
  const char* schluessel;
  PtString ZMVOptionenGlobal::*member;
  unsigned int nr;  // 0: no item
  // True exactly for the options that GetGlobalOptionen reads from the form; a change there has to
  // be repeated here.
  bool bAusFormular;
  const char* name;
};
const ProfilOption kProfilOptionen[] = {
    {"DFUE", "JobIn", &ZMVOptionenGlobal::m_JobIn, 1100, true, "Zielverzeichnis"},
    {"DUEVO", "SicherungEEL", &ZMVOptionenGlobal::m_SicherungEEL, 1110, false, "Sicherungsverzeichnis"},
    {"DUEVO", "TestuebertragungEEL", &ZMVOptionenGlobal::m_TestuebertragungEEL, 1120, true, "Testübertragung"},
    {"ZMV", "EELVorschlagslisteVoreinstellungJahrOderMonat", &ZMVOptionenGlobal::m_Vorschlagsliste, 0, false,
     "Voreinstellung der Vorschlagsliste"},
};
}  // namespace

// Tries the profile for each option and falls back to the form. If the profile refuses JobIn and
// has no such key, field 1100 is read next time and nothing is reported. If it still holds an old
// value, that one would be read instead, so the user gets the error.
int TZMVFormular::WriteGlobalOptionen(ZMVOptionenGlobal* optionen) {
  if (!optionen) return -1;
  if (int rc = BeginSchreiben()) return rc;
  int rc = 0;
  for (const ProfilOption& o : kProfilOptionen) {
    PtString grund, alt;
    if (instkonf::SchreibeProfilwert(o.abschnitt, o.schluessel, optionen->*o.member, kProfil, grund)) continue;
    if (o.nr != 0) Merke(rc, SetID(o.nr, optionen->*o.member));
    // Kept by the form only where the form is read: else the option is lost.
    if (o.bAusFormular && !AGetLocalProfileSetting(o.abschnitt, o.schluessel, "", alt, kProfil)) continue;
    GetMessageQueue() << error << "Die Option \"" << o.name << "\" wurde nicht gespeichert: " << grund << endl;
    // Makes the whole call fail although the other options were saved; EndeSchreiben still stores
    // and unlocks.
    Merke(rc, -1);
  }
  return EndeSchreiben(rc);
}

// --- Conversions --------------------------------------------------------------

int TZMVFormular::ConvertStringToDate(const PtString& text, PtDate& date, char separator) {
  if (text.IsEmpty()) {
    date = PtDate::Null();
    return 0;
  }
  PtString rest = text;
  // Day and month start from the date passed in and are replaced only by parts that the text has.
  // With 15.6.2020 passed in, "2021" gives 15.6.2021 and "3.2021" gives 3.6.2021, as the first
  // part is taken as the day. The answer is 0 in every case, so callers have to test the date
  // itself.
  int day = date.Day(), month = date.Month();
  int p = rest.Find(separator);
  if (p >= 0) {
    day = rest.Left(p).ToInt();
    rest.Cut(0, p + 1);
    p = rest.Find(separator);
    if (p >= 0) {
      month = rest.Left(p).ToInt();
      rest.Cut(0, p + 1);
    }
  }
  date = PtDate(day, month, rest.ToInt());
  return 0;
}

// Pads a single character: "7" becomes "07"; an empty or longer text is returned unchanged.
PtString TZMVFormular::AddNullToPtString(PtString text) { return text.Len() == 1 ? "0" + text : text; }

// The day is not padded, the other parts are: 5 March 2024, 9:07:03 gives "5.03.2024" and
// "09.07.03", the time with dots as well.
int TZMVFormular::GetPtDateTimeAsString(PtDateTime dt, PtString& datum, PtString& zeit) {
  datum = PtString(dt.Date().Day()) + "." + AddNullToPtString(PtString(dt.Date().Month())) + "." +
          AddNullToPtString(PtString(dt.Date().Year()));
  zeit = AddNullToPtString(PtString(dt.Time().Hour())) + "." + AddNullToPtString(PtString(dt.Time().Minute())) +
         "." + AddNullToPtString(PtString(dt.Time().Second()));
  return 0;
}

// Hands the text on unchanged; an empty one gives -1 and leaves result as it was.
int TZMVFormular::SpalteFilter(PtString text, PtString& result) {
  if (text.IsEmpty()) return -1;
  result = text;
  return 0;
}
