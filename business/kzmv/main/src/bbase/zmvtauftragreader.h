#pragma once
// ZMVTAuftragReader: the one place that interprets the module's numbered
// attributes of a processing order: employee, form id and form type, form
// name and key, the employee's names, the period, the stored form the order
// was made from, the cancellation keys that link a message with its
// cancellation, and the copy of one order's attributes into another.
#include "bbase/datuebtyp.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TAuftrag;
class TZMVFormular;
class TZMVFormularManager;
class TZMVProject;
class VerarbAuftrag;
class ZMVData;

class ZMVTAuftragReader {
 public:
  // Neither the order nor the project is owned; both may be null.
  ZMVTAuftragReader(TAuftrag* pAuftrag, TZMVProject* pProject);
  ~ZMVTAuftragReader();
  ZMVTAuftragReader(const ZMVTAuftragReader&) = delete;
  ZMVTAuftragReader& operator=(const ZMVTAuftragReader&) = delete;

  TAuftrag* GetAuftrag() const { return m_pAuftrag; }

  // Employee number (attribute 1070); the slot is not used.
  int GetAN(long nSlot, unsigned long& nAN) const;
  // Catalogue form id of the stored form (attribute 1003).
  int GetFormularID() const;
  // Transmission form type from melde type (1092) and melde key (1095).
  DatUebTyp::eFORMULARE GetFormularTyp() const;
  // Form name and key: the two parts of the order name "name|key".
  int GetFormularName(PtString& sName) const;
  unsigned long GetFormularKey() const;
  // Surname and first name from attribute 1080 ("Name, Vorname").
  int GetName(PtString& sName) const;
  int GetVorname(PtString& sVorname) const;
  int GetNameVorname(PtString& sName) const;
  int GetPeriode(PtDate& von, PtDate& bis) const;
  // The stored form the order was made from: 0 and a new reference for the
  // caller, or -1.
  int FindTZMVFormular(TZMVFormular*& pFormular) const;

  // Cancellation key of a date-time: "JJJJ|M|T|h|m|s" without leading zeros.
  static PtString CreateStornoKey(PtDateTime datum);
  static int GetStornoDate(PtString sKey, PtDateTime& datum);
  static bool HasId(VerarbAuftrag* pRecord, int nId);
  // Copies the attributes of the source into the target, keeping what the
  // target holds. With bStorno the target becomes the source's cancellation
  // message: version and mark of the message record, the contact person of
  // today, no DBID, and the cancellation keys on both orders (the source is
  // stored, the target is the caller's to store). Answers 0 when a value
  // was copied, -1 when none was, the store's code when the source could not
  // be stored.
  [[nodiscard]] int CopyAuftrag(TAuftrag* pQuelle, TAuftrag* pZiel, bool bStorno);

 private:
  PtString Attribut(int nId) const;

  TZMVProject* m_pProject;                 // not owned
  TZMVFormularManager* m_pManager = nullptr;  // the project's
  TRef<ZMVData> m_pZMVData;                // the project's payroll access
  TAuftrag* m_pAuftrag;                    // not owned
};
