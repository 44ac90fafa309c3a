#pragma once
// TZMVFormularSet: a filtered, sorted cursor over a client's stored forms
// that also creates, finds and deletes forms.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "formspeicher/zmvformular.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TSortList;
class TZMVFormular;
class TZMVFormularManager;
class ZMVXMLDefinition;

class TZMVFormularSet : public TObject {
 public:
  // The sort columns.
  enum SortMarker {
    eSortANKey = 0,       // database: m_dwKey, m_wKey
    eSortANListe = 1,     // in memory: ZMVSortFormularANListe
    eSortName = 2,        // database: m_Name, m_Vorname
    eSortFormular = 3,    // database: m_Bezeichnung
    eSortVon = 4,         // database: m_DatumVon
    eSortKJ_WJ = 5,       // in memory: ZMVSortFormularKJ_WJ
    eSortBis = 6,         // database: m_DatumBis
    eSortErstellt = 7,    // database: m_DateErstellt
    eSortGeaendert = 8,   // database: m_DateGaendert
    eSortGedruckt = 9,    // database: m_DateGedruckt
  };
  // The kinds of employee-data forms, one per period dialog of the income
  // certificates.
  enum eDialogFormId : unsigned long {
    eANDatenDialog2 = 1000000002,
    eANDatenDialog3 = 1000000003,
    eANDatenDialog4 = 1000000004,
    eANDatenDialog5 = 1000000005,
    eANDatenDialog6 = 1000000006,
  };

  explicit TZMVFormularSet(TZMVFormularManager* manager);
  ~TZMVFormularSet() override;

  // The form key packs an employee number (low 27 bits) and the employee's
  // running number (high 5 bits) into one value. GetKey does not mask: an
  // employee number above 27 bits spills into the running number, and
  // running numbers above 31 lose their high bits.
  static unsigned long GetKey(unsigned long nAN, unsigned short nLfdNr) {
    return static_cast<unsigned long>(static_cast<uint32_t>(nAN | (static_cast<unsigned long>(nLfdNr) << 27)));
  }
  static void KeyToNr(unsigned long nKey, unsigned long& nAN, unsigned short& nLfdNr) {
    nAN = nKey & 0x7FFFFFFul;
    nLfdNr = static_cast<unsigned short>((nKey & 0xFFFFFFFFul) >> 27);
  }

  // --- Filters ---
  // The client's forms of the year's catalogue (0: every year) in the
  // category (added to those of earlier calls), or in every main category
  // when it is empty; the list is loaded anew by one query.
  int Filter(int vj, PtString& kategorie);
  // The same for several categories at once: one query.
  int Filter(int vj, const std::vector<PtString>& kategorien);
  // For the next Filter: the list comes sorted by the column (one sorted in
  // memory after the load) and holds only the forms of the employee number
  // (negative: all), so that the load reads only the rows the list shows.
  void SetLadeSortierung(SortMarker spalte, bool absteigend);
  void SetLadeArbeitnehmer(long an) { m_nLadeAN = an; }
  // For the next Filter: the list is not loaded whole but read a page of
  // this many forms at a time, the page of the position asked for (GetAt,
  // the cursor, DeleteAt), in the order of the load's sort column (the
  // creation year too is sorted by the query); GetNum answers the count of
  // the load's query. A list that is shown never reads more forms than it
  // shows. 0: the whole list at once (the default).
  void SetSeitenweise(long seite) { m_nSeite = seite > 0 ? seite : 0; }
  bool IsSeitenweise() const { return m_bSeiten; }
  int FilterZuErstellendeMeldungen();
  virtual int Select(const PtString& nummer);
  // Narrows the list to the forms of an employee number or a name; the
  // query asks only the rows of the list's load, as SortSpalte does.
  void SetFilterAN(PtString filter);
  void SetFilterANList();
  int SortSpalte(SortMarker spalte, bool absteigend);

  // --- Cursor ---
  virtual int GetFirst(TObject*& out);
  virtual int GetNext(TObject*& out);
  virtual int GetPrev(TObject*& out);
  virtual int GetLast(TObject*& out);
  virtual int GetAt(TObject*& out, long pos);
  // The stored record at a list position without its form (no note read):
  // null when there is none.
  std::shared_ptr<ZmvFormular> GetSatz(long pos) { return Satz(pos); }
  virtual int GetNum() const { return m_bSeiten ? static_cast<int>(m_nAnzahl) : m_list.GetNum(); }
  int GetPosition() const { return m_nPos; }

  // --- Creating, finding and deleting ---
  // The values of a new form, written in its update before the form is
  // stored: 0, or the code that makes the whole form go again.
  using Fuellung = std::function<int(TZMVFormular&)>;
  // A new stored form with its period kind, absence data and the values of
  // fuelle (when given), in one unit: a form is stored complete or not at
  // all, also when the process ends in between. PtErrCode::LockedElsewhere:
  // another workstation is numbering a form of the project just now.
  [[nodiscard]] int CreateFormular(TZMVFormular*& out, long formularId, const PtString& fehlzeitArt, const PtDate& beginn,
                     const PtDate& weiteres, const PtDate& letzterArbTag, const PtDate& ende,
                     const Fuellung& fuelle = {});
  int GetANDatenFormular(TZMVFormular* owner, unsigned long an, eDialogFormId art, TZMVFormular*& out, bool create);
  int GetMandantDatenFormular(TZMVFormular*& out, bool shared);
  [[nodiscard]] int DeleteAt(long pos);
  [[nodiscard]] int DeleteAnDatenFormular(ZmvFormular* record);
  // Whether the employee's form of this kind for the period ending then has
  // a message that is not cancelled. rc: 0, else the error that kept it
  // from being found out; a creation must not go on then.
  struct [[nodiscard]] Erstellt {
    int rc = 0;
    bool ja = false;
  };
  Erstellt IsMeldungErstellt(long formularId, PtDate periodeEnde, unsigned long an);
  Erstellt IsVerdiensterhebungErstellt(long formularId, PtDate periodeEnde, PtString mandantFilter);

  // --- Pattern comparison ---
  static int SuperCompare(PtString value, PtString pattern, bool numeric);
  static int CompareNumeric(PtString value, PtString bound, char op);
  static int CompareText(PtString value, PtString pattern, char op);
  static bool isNumeric(const char* text);

  // The process-wide sort direction of all sets.
  static bool IsSortAbsteigend();
  SortMarker GetSortSpalte() const { return m_eSortSpalte; }
  TZMVFormularManager* GetManager() const { return m_pManager.Get(); }
  // The records held: of a list read by pages, the page held.
  const ZmvFormularIndirectLSet& GetList() const { return m_list; }

 protected:
  [[nodiscard]] int CreateANDatenFormular(TZMVFormular* owner, unsigned long an, eDialogFormId art, TZMVFormular*& out);
  [[nodiscard]] int CreateMandantDatenFormular(TZMVFormular*& out, bool shared);

 private:
  unsigned long MandantID() const;
  ZmvFormularAllSet* AllSet() const;
  int Cursor(TObject*& out, long pos);
  // The sort keys of a column sorted by the database (false for a column
  // sorted in memory); sets the process-wide direction.
  static bool SortSchluessel(SortMarker spalte, bool absteigend, ZmvFormularQuery& query);
  // After a load or a sort key: the columns the database does not sort.
  void SortiereSpalteImSpeicher(SortMarker spalte);
  // The conditions of the list's last load; before one, the client's forms.
  ZmvFormularQuery Auswahl() const;
  // Rebuilds the list in the order of a comparison function.
  void SortiereImSpeicher(int (*compare)(void*, void*, TSortList*), const char* text, bool nurJeArbeitnehmer);
  // The record at a list position: of a list read by pages, its page read
  // when it is not the one held; null when there is none.
  std::shared_ptr<ZmvFormular> Satz(long pos);
  // Counts the query of a list read by pages and drops the page held: 0,
  // or the query's code with the list as it was. With the form numbers of a
  // query of the client's forms of type 0 by their numbers alone, the
  // count is the database's kept numbers of them.
  int ZaehleSeiten(const ZmvFormularQuery& query, const std::vector<uint32_t>* arten = nullptr);
  // A list read by pages loaded whole in its order, for the work that
  // walks it in memory.
  int LadeGanz();
  // The query of a page: the load's conditions in the order of the sort.
  ZmvFormularQuery SeitenAbfrage() const;

  ZmvFormularIndirectLSet m_list;
  TRef<TZMVFormularManager> m_pManager;
  int m_nPos = 0;
  ZMVXMLDefinition* m_pDefinition = nullptr;
  std::vector<PtString> m_Kategorien;
  SortMarker m_eSortSpalte = eSortANKey;
  std::optional<ZmvFormularQuery> m_auswahl;
  std::optional<std::pair<SortMarker, bool>> m_ladeSortierung;
  long m_nLadeAN = -1;
  // Reading by pages: the page size asked for the next load, whether the
  // list is read so, its count, and the position of the page held in the
  // list (-1 none).
  long m_nSeite = 0;
  bool m_bSeiten = false;
  long m_nAnzahl = 0;
  long m_nSeiteAb = -1;
  // The reader of the pages, which knows the rows of the page read last
  // (made for the list's query and order when a page is first asked for).
  std::optional<PtSeitenLeser> m_leser;
};

// Comparison functions of the in-memory sorts: each element is a
// TZMVFormular*.
int ZMVSortFormularANListe(void* a, void* b, TSortList* list);
int ZMVSortFormularANNR(void* a, void* b, TSortList* list);
int ZMVSortFormularANName(void* a, void* b, TSortList* list);
int ZMVSortFormularBis(void* a, void* b, TSortList* list);
int ZMVSortFormularErstellt(void* a, void* b, TSortList* list);
int ZMVSortFormularFormular(void* a, void* b, TSortList* list);
int ZMVSortFormularGeaendert(void* a, void* b, TSortList* list);
int ZMVSortFormularGedruckt(void* a, void* b, TSortList* list);
int ZMVSortFormularKJ_WJ(void* a, void* b, TSortList* list);
int ZMVSortFormularVon(void* a, void* b, TSortList* list);

// The progress line of a long list operation, for the length of a scope.
class ProgressText {
 public:
  ProgressText(const PtString& text, int total);
  ~ProgressText();
  ProgressText(const ProgressText&) = delete;
  ProgressText& operator=(const ProgressText&) = delete;
  void Step();

 private:
  PtString m_text;
  int m_nTotal;
  int m_nStep = 0;
  class RQManager* m_pManager;
};
