#pragma once
// Interim stand-ins of neighbouring classes of this library (form catalogue,
// payroll-data access, common functions, transmission types, tokenizer,
// message status, work-item dictionary, project rights) with only what the
// stored forms and the project object call. Each goes away when the real
// class lands; the names and signatures are the real ones.
#include <map>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"

class TZMVProject;
class TZMVFormular;

// A set of distinct texts in the order of adding.
class PtStringCSet {
 public:
  bool Add(const PtString& s);
  bool Contains(const PtString& s) const;
  int GetNum() const { return static_cast<int>(m_items.size()); }
  const PtString& GetAt(int pos) const { return m_items[static_cast<size_t>(pos)]; }
  void RemoveAll() { m_items.clear(); }
  const std::vector<PtString>& Items() const { return m_items; }

 private:
  std::vector<PtString> m_items;
};

struct ZMV_Projects {
  unsigned char lohn = 0;
  unsigned char steuer = 0;
};

// The form catalogue read once per process from "zmv.xml".
class ZMVXMLDefinition {
 public:
  enum Kategorie {
    eUnbekannt = 0,
    eSozialversicherung = 1,
    eBundesargentur = 2,
    eGemeinden = 3,
    eArbeitgeberVersStat = 4,
    eBundesagentur = 5,
    eLohnFinanzamt = 6,
    eArbeitgeberVers = 7,
    eStatistischeAemter = 8,
    eEDatenaustauschEntgelt = 9,
    eEEL = 10,
    eFinanzamt = 11,
    eBEA = 12,
  };
  struct FormularProp {
    long id = 0;
    int vj = 0;
    PtString project;
    PtString name;
    Kategorie kategorie = eUnbekannt;
    long pageCount = 0;
  };

  static ZMVXMLDefinition* Instance(const PtString& path);
  virtual ~ZMVXMLDefinition() = default;

  int GetProperties(long id, FormularProp& prop) const;
  int GetFormBezeichnung(long id, PtString& name) const;
  int GetFormZeitraum(long id, int& zeitraum) const;
  void EnumHauptKategorien(long vj, PtStringCSet& set, ZMV_Projects* projects) const;
  void EnumVJ(PtStringCSet& set, ZMV_Projects* projects) const;
  int GetFormularAt(long vj, const PtString& kategorie, long n, long& id, PtString& name, bool onlyVisible) const;
  static const char* Kategorie2Text(Kategorie k);
  static Kategorie Text2Kategorie(const PtString& text);

 private:
  explicit ZMVXMLDefinition(const PtString& path);
  struct Form {
    long id = 0;
    PtString name, zeitraum;
    bool visible = true;
  };
  struct Kat {
    PtString project, name, vj;
    std::vector<Form> forms;
  };
  std::vector<Kat> m_kats;
  std::map<long, FormularProp> m_props;
};

// Access to the client's payroll data.
class ZMVData : public TObject {
 public:
  using ZMVAccess = unsigned short;
  ZMVData(TMandant* mandant, ZMVAccess access);
  ~ZMVData() override;
  TMandant* GetMandant() const { return m_pMandant; }
  ZMVAccess GetAccess() const { return m_access; }

 private:
  TMandant* m_pMandant;
  ZMVAccess m_access;
};

class ZMVFunc {
 public:
  enum FormularStatus {
    eUnbekannt = 0,
    eNichtErstellt = 1,
    eErstellt = 2,
    eGesendet = 3,
    eStornoBereitgestellt = 4,
    eStorniert = 5,
  };
  static void Use2012(int year);
  static bool GetUse2012();
  static int ConvertDateTimeToString(const PtDateTime& dt, PtString& out);
  static int ConvertStringToDateTime(PtString& text, PtDateTime& out);
};

class DatUebTyp {
 public:
  enum eFORMULARE { eNone = 0 };
  DatUebTyp() = default;
  explicit DatUebTyp(int formNr) : m_nTyp(formNr) {}
  static int ConvertFormularIdToDatUebId(int id) { return id > 9999 ? id / 100 : id; }
  // The form numbers that take part in electronic transmission.
  static PtString FormularListe() {
    return PtString("1101;1104;1121;1202;1223;1303;1611;1612;1122;1431;1741;1742;48;49;1151;2121;2323");
  }
  int GetTyp() const { return m_nTyp; }

 private:
  int m_nTyp = 0;
};

class ZMVSplitString {
 public:
  ZMVSplitString(const PtString& text, const PtString& sep) : m_text(text), m_sep(sep) {}
  int GetNextToken(PtString& token);

 private:
  PtString m_text, m_sep;
  int m_pos = 0;
  bool m_done = false;
};

// Creation and status of electronic messages.
class ZMVEntgelt {
 public:
  ZMVEntgelt(TZMVProject* project, TMonatJahr monat, bool storno);
  ~ZMVEntgelt();
  ZMVEntgelt(const ZMVEntgelt&) = delete;
  ZMVEntgelt& operator=(const ZMVEntgelt&) = delete;
  bool ExistFormular(unsigned long formularId, const PtString& name, unsigned long nr);
  void GetFormularStatus(TZMVFormular* formular, PtDateTime& datum, PtString& text, ZMVFunc::FormularStatus& status);
  bool IsMeldungOderStornoErstellt(TZMVFormular* formular, bool& bereitgestellt);

 private:
  TZMVProject* m_pProject;
};

// The module's work-item dictionary (number 20).
class TWorkItemDictionaryItem20 : public TObject {
 public:
  TWorkItemDictionaryItem20() = default;
  int GetInterfaceId() override { return 70; }
};

// The user's project rights on a client database: non-zero when granted.
int VuroGetProjektRight(PtBase* base, const PtString& right, int mode);
// Test and host hook of the interim rights source: the rights a database
// grants (null: the rights source is not available).
void ZmvSetzeProjektRechte(PtBase* base, const std::vector<PtString>* rights);
