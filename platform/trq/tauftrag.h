#pragma once
// Processing orders of the framework: message, file and survey orders of a
// project, kept in the client's database as VerarbAuftrag records.
#include <memory>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "objdb/ptblob.h"
#include "trq/tmandant.h"

class TAuftrag : public TObject {
 public:
  // A new order of the project with the order form (2030, 2060, 2070, ...),
  // for the project's client, in the client's database. Not stored yet.
  TAuftrag(TProject* project, unsigned short form);
  // An order over its stored record.
  TAuftrag(TMandant* mandant, std::unique_ptr<VerarbAuftrag> record);
  // Loads a stored order of a client; null when there is none.
  static TAuftrag* Load(TMandant* mandant, int64_t id);
  ~TAuftrag() override;

  // Numbered attributes: one never set reads as the empty text. They are
  // read from and written into the order in memory (Store files them), so
  // neither can fail and neither answers.
  void GetAuftrag(int id, PtString& value) const;
  void GetAuftrag(int id, PtDate& value) const;  // the attribute read as a date
  // The header: order date, order name and orderer.
  void GetAuftrag(PtDateTime& datum, PtString& name, PtString& geber) const;
  // A child order by position from 0: 0 and the child with one reference
  // for the caller; non-zero past the last.
  int GetAuftrag(int pos, TAuftrag*& child, int seekMode = 0) const;
  // All child orders by position, loaded together (a few statements however
  // many there are), each as GetAuftrag gives it; a child no longer stored
  // is left out. 0, or the database's code with an empty list.
  [[nodiscard]] int GetAuftraege(std::vector<TRef<TAuftrag>>& kinder) const;
  void SetAuftrag(int id, const PtString& value);
  // A date attribute: written as "TT.MM.JJJJ", the null date as the empty
  // text, so that it reads back as written.
  void SetAuftrag(int id, const PtDate& value);

  // The order's data (the survey document, or the check protocol that
  // replaced it): a byte buffer stored with the order by the next Store, in
  // its unit, and read back byte for byte; no data gives the empty buffer.
  // 0 or the database's code (with the empty buffer).
  [[nodiscard]] int GetAuftragDat(PtBlob& daten) const;
  void SetAuftragDat(const PtBlob& daten) { m_pRecord->SetDaten(daten.Data()); }

  // The processing data for the host's service that works the order (its
  // kind, document, a further buffer and a value), stored with the order by
  // the next Store, in its unit. GetVerarb: 0 and the data (vorhanden false
  // when the order has none), or the database's code.
  void SetVerarb(int art, const PtBlob& dokument, const PtBlob& puffer, int wert) {
    m_pRecord->SetVerarb(VerarbDaten{art, dokument.Data(), puffer.Data(), wert});
  }
  [[nodiscard]] int GetVerarb(VerarbDaten& daten, bool& vorhanden) const;

  void SetAuftragsname(const PtString& name) { m_pRecord->m_sName = name; }
  void SetAuftraggeber(const PtString& geber) { m_pRecord->m_sGeber = geber; }
  void SetAuftragDatum(const PtDateTime& datum) { m_pRecord->m_dtDatum = datum; }
  PtDateTime GetAuftragDatum() const { return m_pRecord->m_dtDatum; }
  void SetAuftragJahr(int jahr) { m_pRecord->m_nJahr = jahr; }
  int GetAuftragJahr() const { return m_pRecord->m_nJahr; }
  // The processing date-time (first of the three dates).
  void SetTermin(const PtDateTime& termin) { m_pRecord->m_dtTermin = termin; }
  // The period (second and third date).
  void SetZeitraum(const PtDateTime& von, const PtDateTime& bis) {
    m_pRecord->m_dtVon = von;
    m_pRecord->m_dtBis = bis;
  }
  int GetTermine(PtDateTime& termin, PtDateTime& von, PtDateTime& bis) const;

  int GetStatus() const { return m_pRecord->m_nStatus; }
  void SetStatus(int status) { m_pRecord->m_nStatus = status; }
  unsigned long GetMandantNr() const { return m_pRecord->m_nMandantNr; }
  void SetMandantenNr(unsigned long nr) { m_pRecord->m_nMandantNr = nr; }
  // The order's client (no added reference).
  TMandant* GetMandant() const { return m_pMandant; }
  // The order's project: 0 and one reference for the caller.
  int GetProject(TProject*& project) const;
  int GetProjectType() const { return m_pRecord->m_nProjekt; }
  int64_t GetAuftragID() const { return m_pRecord->GetOid(); }
  int GetFormular() const { return m_pRecord->m_nFormular; }

  // The global reference and the identifier text of the stored record.
  const PtString& GetGlobalRef() const { return m_pRecord->m_sGlobalRef; }
  void SetGlobalRef(const PtString& ref) { m_pRecord->m_sGlobalRef = ref; }
  const PtString& GetIdent() const { return m_pRecord->m_sIdent; }
  void SetIdent(const PtString& ident) { m_pRecord->m_sIdent = ident; }

  // Child orders, by position from 0 in the order they were added; removing
  // one moves the following ones up. The child must be stored.
  [[nodiscard]] int AddAuftrag(TAuftrag* child);
  [[nodiscard]] int AddAuftrag(VerarbAuftrag* childRecord);
  [[nodiscard]] int DelAuftrag(int pos);
  [[nodiscard]] int DelAuftrag(TAuftrag* child);
  int GetNumAuftraege() const { return static_cast<int>(m_pRecord->Kinder().size()); }
  // Drops links to child orders that are no longer stored; answers their
  // number.
  int Repair();

  [[nodiscard]] int Store();
  // Locks the stored order for this workstation and, with bRefresh, reads
  // it again under the lock, so that what is done next starts from what is
  // stored (another workstation may have changed it): 0, or
  // PtErrCode::LockedElsewhere while another one holds it (the order is
  // then not read), or the database's code (the lock is then released).
  [[nodiscard]] int RefreshLock(bool bRefresh);
  // Releases the lock RefreshLock took: 0 or the database's code.
  [[nodiscard]] int Unlock() { return UnLock(m_pRecord.get()); }
  // Reads the stored order again, dropping what was changed and not
  // stored: 0, PtErrCode::NotFound or the database's code.
  int Refresh() { return m_pRecord->Refresh(); }
  // Deletes the stored order at once.
  [[nodiscard]] int Delete();
  VerarbAuftrag* GetRecord() const { return m_pRecord.get(); }
  PtBase* GetBase() const { return m_pRecord->GetBase(); }

 private:
  TMandant* m_pMandant;  // one reference
  std::unique_ptr<VerarbAuftrag> m_pRecord;
};

// A list of orders found by a query; owns one reference of each.
class TAuftraege : public TObject {
 public:
  TAuftraege() = default;
  ~TAuftraege() override;
  // Fills the list with the client's orders that the query finds; answers
  // their number, or the database's (negative) code with an empty list.
  [[nodiscard]] int Select(TMandant* mandant, const VerarbAuftragQuery& query);
  // Adds an order (one added reference).
  void Add(TAuftrag* auftrag);
  int GetNum() const { return static_cast<int>(m_list.size()); }
  // 0 and the order (no added reference: the list keeps it), else -1.
  int GetAt(int pos, TAuftrag*& auftrag) const;
  void RemoveAll();
  // Deletes every order of the list from the store (inside the caller's
  // unit when one is open: with it, or not at all); the list stays. 0 or
  // the first failure's code, which ends the run.
  [[nodiscard]] int Delete();

 private:
  std::vector<TAuftrag*> m_list;
};
