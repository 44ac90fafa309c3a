#pragma once
// The list and order schema: stored processing orders (VerarbAuftrag) with
// their numbered text attributes and child orders, the queries over them,
// and the archive entries (Auslagerung) of the global database.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptobject.h"
#include "objdb/ptstring.h"

// A stored order read in part, for listing it: its header's form, client,
// status, period and name, and the attributes asked for (the empty text when not
// set), without its other columns, attributes and child links.
struct VerarbAuftragWerte {
  int64_t oid = 0;
  int formular = 0;
  unsigned long mandantNr = 0;
  int status = 0;
  PtDateTime von = PtDateTime::Null(), bis = PtDateTime::Null();
  PtString name;
  std::vector<PtString> attribute;  // as asked for
};

// The processing data of an order for the host's service that works it: a
// kind, a document, a further byte buffer and a value. Their meaning is the
// service's.
struct VerarbDaten {
  int art = 0;
  std::string dokument;
  std::string puffer;
  int wert = 0;
  bool operator==(const VerarbDaten&) const = default;
};

class VerarbAuftrag : public PtObject {
 public:
  explicit VerarbAuftrag(PtBase* base);
  // Loads the stored order with that object id; null when there is none.
  static std::unique_ptr<VerarbAuftrag> Load(PtBase* base, int64_t oid);
  // As Load: 0 and the order, PtErrCode::NotFound, or the database's code
  // (and no order).
  [[nodiscard]] static int Load(PtBase* base, int64_t oid, std::unique_ptr<VerarbAuftrag>& auftrag);
  // The orders the stored child links of the order name, whole, by position
  // (a link to an order no longer stored gives none), read together by
  // three statements whatever their number: 0, or the database's code with
  // an empty list.
  [[nodiscard]] static int LadeKinder(PtBase* base, int64_t oid, std::vector<std::unique_ptr<VerarbAuftrag>>& kinder);
  // As LadeKinder, each child read in part (see VerarbAuftragWerte) by two
  // statements: 0, or the database's code with an empty list.
  [[nodiscard]] static int LadeKinderWerte(PtBase* base, int64_t oid, const std::vector<int>& attributIds,
                                           std::vector<VerarbAuftragWerte>& kinder);
  // Whether an order with that object id is stored, without reading it; 0
  // or the database's code (and exists false).
  [[nodiscard]] static int Exists(PtBase* base, int64_t oid, bool& exists);
  // Which of the object ids no stored order has, in one statement; 0 or the
  // database's code (and none found).
  [[nodiscard]] static int Fehlende(PtBase* base, const std::vector<int64_t>& oids, std::vector<int64_t>& fehlend);
  // Gives stored orders, without reading them, a status and one attribute
  // value (the marking, held in the order's row until the order is stored
  // again), in one unit: the other columns and rows stay as stored. 0,
  // NotFound when one of them is not stored, or the database's code; after
  // a failure nothing is changed, or, inside a unit of the caller, the
  // caller aborts it.
  [[nodiscard]] static int SetzeStatus(PtBase* base, const std::vector<int64_t>& oids, int status, int attributId,
                                       const PtString& wert);

  // The order with its attributes and children: the header, and the rows of
  // attributes and child links that changed since this object read or
  // stored them (every row when that state is unknown).
  [[nodiscard]] int Store() override;
  // Gives a new order its object id before its first store, so that a
  // record of the same unit can refer to it; the rows are written by the
  // next Store, which must follow in that unit. 0 or the database's code.
  [[nodiscard]] int VergibOid();
  [[nodiscard]] int Delete() override;   // the order, its attributes and its child links
  // As Delete for the stored order with that object id, without reading it
  // (none stored deletes nothing): 0 or the database's code; after a
  // failure nothing is deleted, or, inside a unit of the caller, the caller
  // aborts it.
  [[nodiscard]] static int Loesche(PtBase* base, int64_t oid);
  int Refresh() override;

  // Header.
  int m_nProjekt = 0;        // project type of the order's project
  int m_nFormular = 0;       // order form (2060, 2070, ...)
  unsigned long m_nMandantNr = 0;
  int m_nStatus = 0;
  int m_nJahr = 0;
  PtDateTime m_dtDatum = PtDateTime::Null();  // order date
  PtString m_sName;                           // order name
  PtString m_sGeber;                          // orderer
  PtDateTime m_dtTermin = PtDateTime::Null();   // processing date-time
  PtDateTime m_dtVon = PtDateTime::Null();      // period begin
  PtDateTime m_dtBis = PtDateTime::Null();      // period end
  PtString m_sGlobalRef;  // global reference (a GUID text)
  PtString m_sIdent;      // identifier text

  // Numbered attributes; one never set reads as the empty text.
  PtString GetAttribut(int id) const;
  // The attribute's text in place, without a copy (null when never set):
  // valid until the attributes change.
  const PtString* Finde(int id) const;
  void SetAttribut(int id, const PtString& value);
  bool HasAttribut(int id) const { return Finde(id) != nullptr; }
  // A copy of all attributes by id, for listing them.
  std::map<int, PtString> Attribute() const { return {m_attribute.begin(), m_attribute.end()}; }
  // The attribute entries in the form "id=value", in ascending id order.
  std::vector<PtString> GetAttributEntries() const;

  // The order's data: a byte buffer stored with the order (by the next
  // Store, in its unit) and read back byte for byte; an order without data
  // has the empty buffer. Read from the store on first use only: lists of
  // orders never read it. 0 or the database's code (and the empty buffer).
  [[nodiscard]] int GetDaten(std::string& daten) const;
  void SetDaten(std::string daten);

  // The processing data, stored with the order by the next Store (in its
  // unit) and read on first use: 0 and the data (none when the order has
  // none), or the database's code.
  [[nodiscard]] int GetVerarb(std::optional<VerarbDaten>& verarb) const;
  void SetVerarb(VerarbDaten verarb);

  // Child orders by position from 0, in the order in which they were added.
  const std::vector<int64_t>& Kinder() const { return m_kinder; }
  void AddKind(int64_t oid) { m_kinder.push_back(oid); }
  bool DelKind(int pos);

 private:
  friend class VerarbAuftragQuery;
  using Attribut = std::pair<int, PtString>;
  int ReadFrom(int64_t oid);
  // Orders read together: the header rows (the columns of LiesKopf) in the
  // order of the list (sorted by object id afterwards with nachOid), then
  // the attribute rows (order, id, value), those of one order following
  // each other by id, and the child links (order, child), those of one order
  // following each other by position, each order's once; binde binds the
  // parameters of each statement. With nachGelesenen the statements of the
  // attributes and links take instead, as ?1, the object ids of the headers
  // read as a JSON array: their cost follows the orders listed, not the
  // orders the conditions of the headers' statement look at.
  struct Auswahl {
    std::string kopfSql, attributSql, kindSql;
    std::function<void(PtStatement&)> binde;
    bool nachOid = false;
    bool nachGelesenen = false;
  };
  [[nodiscard]] static int LadeZusammen(PtBase* base, const Auswahl& auswahl,
                                        std::vector<std::unique_ptr<VerarbAuftrag>>& out);
  // The header from a row of its columns; the marking the row holds.
  std::optional<Attribut> LiesKopf(const PtStatement& st);
  // After the attributes and links were read: the state they were read in,
  // and the marking taken in among the attributes.
  void Gelesen(std::optional<Attribut> marke);
  int StoreRows(bool neu);
  // Writes the attribute and child rows: all of them (after removing what
  // the database holds, unless the order is new), or only what changed
  // since the stored state.
  int StoreAttribute(bool alle, bool neu);
  int StoreKinder(bool alle, bool neu);
  // Writes the data when it was set since it was read or stored, or, with
  // alle, whenever it is held.
  int StoreDaten(bool alle);
  int StoreVerarb(bool alle);
  // The data as read or set; none until then.
  mutable std::optional<std::string> m_daten;
  bool m_bDatenGeaendert = false;
  // The processing data as read or set (an inner none: the order has none);
  // none until then.
  mutable std::optional<std::optional<VerarbDaten>> m_verarb;
  bool m_bVerarbGeaendert = false;
  // The object id was given by VergibOid; no row is written yet.
  bool m_bOhneZeilen = false;
  // The row held a marking when read (taken in among the attributes): the
  // next store writes it as an attribute row and clears the row's columns.
  bool m_bMarke = false;
  // By ascending id, in one block: an order has some 150 of them and is
  // read far more often than changed.
  std::vector<std::pair<int, PtString>> m_attribute;
  std::vector<int64_t> m_kinder;
  // What changed since this object read or stored its rows, valid while no
  // unit of the connection was rolled back since. Only the changes are kept,
  // not a copy of the rows: reading and storing cost no second copy of every
  // attribute and child link.
  struct Stand {
    bool gueltig = false;
    int64_t oid = 0;
    uint64_t abbrueche = 0;
    std::set<int> geaendert;     // attributes set since (attributes are never removed)
    size_t kinder = 0;           // child links the database holds
    size_t kinderAb = 0;         // first position removed since
  };
  Stand m_stand;
  void MerkeStand();
};

// Conditions on stored orders; every condition set is joined by "and".
class VerarbAuftragQuery {
 public:
  void SetProjekt(int projekt) { m_projekt = projekt; }
  void SetFormular(int formular) { m_formular = formular; }
  // Orders of any of these forms.
  void SetFormulare(std::vector<int> formulare) { m_formulare = std::move(formulare); }
  void SetMandantNr(unsigned long nr) { m_mandantNr = nr; }
  void SetStatus(int status) { m_status = status; }
  // Orders whose status is one of these, or none of those.
  void SetStatusIn(std::vector<int> status) { m_statusIn = std::move(status); }
  void SetStatusNichtIn(std::vector<int> status) { m_statusNichtIn = std::move(status); }
  void SetJahr(int jahr) { m_jahr = jahr; }
  void SetDatum(const PtDateTime& datum) { m_datum = datum; }      // order date
  void SetDatumTag(const PtDate& tag) { m_datumTag = tag; }        // order date on that day
  void SetName(const PtString& name) { m_name = name; }
  void SetGeber(const PtString& geber) { m_geber = geber; }
  void SetTermin(const PtDateTime& termin) { m_termin = termin; }  // processing date-time
  void SetGlobalRef(const PtString& ref) { m_globalRef = ref; }
  // Orders that hold this order among their children.
  void SetKind(int64_t oid) { m_kind = oid; }
  // An attribute with exactly this value.
  void SetAttribut(int id, const PtString& value) { m_attribute.emplace_back(id, value); }
  // Orders that no order of these forms holds among its children.
  void SetOhneEltern(std::vector<int> formulare) { m_ohneEltern = std::move(formulare); }

  // Object ids of the matching orders, in the order of storing; 0, or the
  // database's code with an empty list.
  [[nodiscard]] int Run(PtBase* base, std::vector<int64_t>& oids) const;
  // Whether any order matches (the first one found by the index ends the
  // search); 0 or the database's code.
  [[nodiscard]] int Gibt(PtBase* base, bool& ja) const;

  // A matching order read in part: its form, status, order date and some
  // attributes.
  struct Kopf {
    int64_t oid = 0;
    int formular = 0;
    int status = 0;
    PtDateTime datum = PtDateTime::Null();
    std::vector<PtString> attribute;  // as asked for; the empty text when not set
  };
  // As Run, each order with the attributes of the ids read in the same
  // query, so that a caller that needs a few values does not load every
  // order whole.
  [[nodiscard]] int Run(PtBase* base, const std::vector<int>& attributIds, std::vector<Kopf>& koepfe) const;

  // What one of several queries answered together adds to the conditions
  // of this query (which sets none of these): the form, the name and, when
  // given, the year and the order's day.
  struct Variante {
    int formular = 0;
    PtString name;
    std::optional<int> jahr;
    std::optional<PtDate> tag;
  };
  // As Run with attributes for each variant, by one statement for many of
  // them (a list's window asks for all its rows at once, not one query per
  // row): the orders of each variant in the order of storing, each with
  // the variant's position in variante, the variants in their order (an
  // order two variants find comes once for each). 0, or the database's
  // code with an empty list.
  struct VariantenKopf {
    size_t variante = 0;
    Kopf kopf;
  };
  [[nodiscard]] int RunJe(PtBase* base, const std::vector<Variante>& varianten, const std::vector<int>& attributIds,
                          std::vector<VariantenKopf>& koepfe) const;

  // The matching orders whole, in the order of storing, read together by
  // three statements however many they are: 0, or the database's code with
  // an empty list.
  [[nodiscard]] int Lade(PtBase* base, std::vector<std::unique_ptr<VerarbAuftrag>>& auftraege) const;
  // The matching orders read in part (see VerarbAuftragWerte) by two
  // statements in one read transaction, by form (in the order of
  // SetFormulare) and then in the order of storing: 0, or the database's
  // code with an empty list.
  [[nodiscard]] int LadeWerte(PtBase* base, const std::vector<int>& attributIds,
                              std::vector<VerarbAuftragWerte>& werte) const;

 private:
  // The query's text for the columns (by object id with ordnen); binds its
  // values into the statement.
  std::string Sql(const std::string& spalten, bool ordnen = true) const;
  int Binde(PtStatement& st, int i) const;
  // The matching orders' attribute rows (order, id, value), bound as Sql.
  std::string AttributSql() const;
  std::vector<int> m_ohneEltern, m_formulare, m_statusIn, m_statusNichtIn;
  std::optional<int> m_projekt, m_formular, m_status, m_jahr;
  std::optional<unsigned long> m_mandantNr;
  std::optional<PtDateTime> m_datum, m_termin;
  std::optional<PtDate> m_datumTag;
  std::optional<PtString> m_name, m_geber, m_globalRef;
  std::optional<int64_t> m_kind;
  std::vector<std::pair<int, PtString>> m_attribute;
};

// Archive entry of the global database: a global reference and the stored
// record it stands for.
class Auslagerung : public PtObject {
 public:
  explicit Auslagerung(PtBase* globalBase);
  static std::unique_ptr<Auslagerung> FindByGlobalRef(PtBase* globalBase, const PtString& ref);

  [[nodiscard]] int Store() override;  // PtErrCode::Duplicate when the reference exists already
  [[nodiscard]] int Delete() override;
  int Refresh() override;

  // An entry carried from a client's database: stored unless one with the
  // reference exists (it was carried before); 0 or the database's code.
  [[nodiscard]] static int TrageNach(PtBase* globalBase, const PtString& ref, const PtString& refBase,
                                     int64_t refOid);
  // Removes the entry of the reference, if there is one; 0 or the code.
  [[nodiscard]] static int Entferne(PtBase* globalBase, const PtString& ref);

  // Refers the entry to a stored record of a client's database: the client
  // by its number, the record by its object id. Nothing absolute goes into
  // the global database: a data folder may be moved or copied.
  void SetReferenz(unsigned long mandantNr, const PtObject& record);
  // The client the entry names. False for an entry written before clients
  // were named so: its m_sRefBase is the path of the client's database file.
  bool GetMandantNr(unsigned long& nr) const;
  // The client's number as m_sRefBase holds it.
  static PtString MandantText(unsigned long mandantNr);

  PtString m_sGlobalRef;
  PtString m_sRefBase;  // the client of the referenced record (see GetMandantNr)
  int64_t m_nRefOid = 0;
};

// Queries over the archive entries.
class AuslagerungQuery {
 public:
  void SetGlobalRef(const PtString& ref) { m_globalRef = ref; }
  // As VerarbAuftragQuery::Run.
  [[nodiscard]] int Run(PtBase* globalBase, std::vector<int64_t>& oids) const;

 private:
  std::optional<PtString> m_globalRef;
};
