#pragma once
// ZMVFormularDaten: the data source of the framework's lists over the stored
// forms of one client (interface id 59 of the module's project). It names
// seventeen fields, sixteen of them members of the stored-form record and
// the seventeenth the send state of an electronic certificate, answers their
// values per record of its result set, and takes filter and sort requests
// field by field.
//
// Requests come in series: every request but the last ends in "|AND" and
// only adds its condition; the last one runs all of them together (a filter
// from all stored forms of the client's database, a sort on the current
// result) and starts the next series from an empty query. A filter result
// never holds the employee-data forms (description "unbekannt").
#include <memory>
#include <vector>

#include "formspeicher/zmvformular.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobjectdata.h"
#include "trq/tvariant.h"

class TMandant;

class ZMVFormularDaten : public TObjectData {
 public:
  // The field numbers.
  enum Feld : int {
    eTopfID = 0,
    eType = 1,
    eArbeitnehmerID = 2,  // the catalogue form id
    eDatumVon = 3,
    eDatumBis = 4,
    eID = 5,
    eProjNr = 6,
    eFormularTyp = 7,
    eDwKey = 8,
    eWKey = 9,
    eName = 10,
    eVorname = 11,
    eBezeichnung = 12,
    eDateErstellt = 13,
    eDateGaendert = 14,
    eDateGedruckt = 15,
    eGesendetAm = 16,  // the send state, no record member
  };
  static constexpr int kAnzahlFelder = 17;

  // One entry of the field table: member name, type code (2 text, 4 whole
  // number, 8 date) and caption.
  struct FeldBeschreibung {
    const char* m_szName;
    int m_nTyp;
    const char* m_szBez;
  };
  static const FeldBeschreibung s_FieldTable[kAnzahlFelder];

  // One entry of the list made by CreateFormular: a caption and its value.
  struct FormularFeld {
    PtString m_sBez;
    TVariant m_Wert;
  };

  // Holds one reference of the client.
  explicit ZMVFormularDaten(TMandant* mandant);
  ~ZMVFormularDaten() override;

  int GetFormatted(int field, PtString& text, int record) override;
  int MapNameToField(const char* name) override;
  const char* MapFieldToName(int field) override;
  int GetFieldType(int field) override;
  PtString GetFieldBez(int field, bool flag) override;
  int GetFields() override;
  PtString GetField(int field) override;
  // A filter value or "SortOrder::Ascending" / "SortOrder::Descending" for
  // one field, followed by "|AND" when more requests of the series follow.
  // Answers the result of the filter run (0 or the database's error code),
  // 0 when no filter ran.
  int Select(int field, const PtString& text) override;
  int Select(int field, const PtDate& date) override;
  // The value of a field of a record: 0, -1 for a record the result set
  // does not hold. Record -1 answers the number of records and leaves the
  // value as it is.
  int Get(int field, TVariant& value, int record) override;
  using TObjectData::Get;
  int Get(int field, TObject*& value, int record) override;
  int Get(int field, unsigned long& value, int record) override;
  int Get(int field, double& value, int record) override;
  int Get(int field, PtDateTime& value, int record) override;
  int Get(int field, PtTime& value, int record) override;
  int Get(int field, PtDate& value, int record) override;
  int Get(int field, PtString& value, int record) override;

  // One entry per field, each with the caption GetFieldBez answers and an
  // empty value.
  std::vector<FormularFeld> CreateFormular();
  // Sets the value of the first entry whose caption is the name; whether
  // there was one.
  static bool SetFormularData(std::vector<FormularFeld>& list, const char* name, TVariant value);

  // The send date of an income certificate of the current client; the zero
  // date-time for other forms.
  static PtDateTime GetSendeDatum(ZmvFormular* record);
  // Whether the send date of a lies before that of b.
  static bool SortSendeDatum(ZmvFormular* a, ZmvFormular* b);
  // Reorders the result set by send date: ascending, descending for the
  // order -1 (the sort flag of "SortOrder::Descending").
  void SortBySendeDatum(int order);

  // The result set (the records in list order).
  const ZmvFormularIndirectLSet& GetSet() const { return m_Set; }

 protected:
  // Adds the conditions of the statistics offices' forms: value non-zero
  // selects these forms, 0 all others. -1 without a query.
  int SelectFormularTyp(ZmvFormularQuery* query, int value);
  // Day, month and year separated by the separator; always 0.
  int ConvertStringToDate(const PtString& text, PtDate& date, char separator);

 private:
  // The send date of a record of the client's stored forms.
  static PtDateTime SendeDatum(TMandant* mandant, ZmvFormular* record);
  // The send-state text of field 16.
  PtString SendeStatus(const std::shared_ptr<ZmvFormular>& record);
  // Runs the conditions gathered so far: a filter (sortFlag 0) from all
  // stored forms of the database, a sort on the result set. Answers the
  // filter's result.
  int RunQuery(PtBase* base, int sortFlag);

  TMandant* m_pMandant;
  ZmvFormularIndirectLSet m_Set;
  std::unique_ptr<ZmvFormularQuery> m_pQuery;
};
