#pragma once
// The field-definition language of form items: every mask item may carry a
// definition text that names where its value comes from (payroll, insurer,
// client, contact, data-server or system values, for an employee slot and
// a month, under value conditions, in an output format, combined by
// arithmetic). A FieldDefinition is the compiled form of one item's text;
// the form document keeps them per item id in a FieldDefinitionMap and
// evaluates them for the form's employee and period.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "objdb/ptstring.h"
#include "objdb/ptstringcset.h"
#include "trq/tvariant.h"

// Data-source kinds of a definition part.
enum FeldQuelle {
  eQuelleKeine = 0,      // literal
  eQuelleFA = 1,         // client values "FA("
  eQuelleAN = 2,         // employee values "AN("
  eQuelleKK = 3,         // health-insurer values "KK("
  eQuelleAllerlei = 4,   // data server "ALLERLEI("
  eQuelleBerechnet = 5,  // "CALC", "Formel", "MASTAMM" or a calculation class
  eQuelleFASumme = 6,    // "FASUMME("
  eQuelleMT = 7,         // payroll contact "MT("
  eQuelleSYS = 8,        // system values "SYS("
};

// Month codes of "MONAT=" besides 12..-k.
enum FeldMonat {
  eMonatFirst = 101,
  eMonatFLZ = 105,
  eMonatFirstOfYear = 888,
  eMonatLast = 999,
};

class FieldDefinition {
 public:
  // The factor record of a "$" reference: a OP1 [b OP2 $n].
  struct DollarFaktor {
    char m_cOperator1 = 0;
    double m_dOperand1 = 0;
    char m_cOperator2 = 0;
    double m_dOperand2 = 0;
    int m_nFeld = 0;
  };

  FieldDefinition() = default;
  explicit FieldDefinition(int feldId) : m_nFeldId(feldId) {}

  // Compiles a definition text: 0, or -1 for a syntax error (status -1).
  int Parse(const PtString& text);

  // The item condition on the tested item's current value.
  bool PruefeFeldBedingung(const TVariant& wert) const;

  // --- Accessors ---------------------------------------------------------
  int GetStatus() const { return m_nStatus; }
  int GetFeldId() const { return m_nFeldId; }
  // Kind of a part: index -1 the first part, 0..98 the parts after it.
  int GetTyp(int index) const;
  int SetTyp(int typ, int index);
  int GetGesamtTyp() const { return m_nTyp; }
  int GetNamensFormat() const { return m_nNamensFormat; }
  bool IsTextFeld() const { return m_bTextFeld; }
  bool IsDollarSumme() const { return m_bDollarSumme; }
  bool HasSetWert() const { return m_bSetWert; }
  const PtString& GetSetWertListe() const { return m_strSetWert; }
  bool IsKanzleistempel() const { return m_bKanzleistempel; }
  bool IsKanzleistempel1() const { return m_bKanzleistempel1; }
  bool IsKanzleiFeld() const { return m_bKanzleiFeld; }
  int GetHerkunft() const { return m_nHerkunft; }
  // The tag is given once: only while it is still 0.
  void SetHerkunft(int herkunft) {
    if (m_nHerkunft == 0) m_nHerkunft = herkunft;
  }
  int GetModus() const { return m_nModus; }
  int GetMonat(int index) const;
  bool IsFLZ(int index) const { return GetMonat(index) == eMonatFLZ; }
  bool IsFirstOfYear(int index) const { return GetMonat(index) == eMonatFirstOfYear; }
  bool HasDannSonst() const { return !m_Dann.IsEmpty() || !m_Sonst.IsEmpty(); }
  bool IsManuellGeaendert() const { return m_bManuellGeaendert; }
  void SetManuellGeaendert(bool geaendert) { m_bManuellGeaendert = geaendert; }
  const PtString& GetBerechneterWert() const { return m_strBerechneterWert; }
  void SetBerechneterWert(const PtString& wert) { m_strBerechneterWert = wert; }
  const PtString& GetGespeicherterWert() const { return m_strLetzterWert; }
  void SetGespeicherterWert(const PtString& wert) { m_strLetzterWert = wert; }
  bool IsWertNichtMerken() const { return m_bWertNichtMerken; }
  void SetWertNichtMerken(bool nichtMerken) { m_bWertNichtMerken = nichtMerken; }
  bool IsSpeistAndere() const { return m_bSpeistAndere; }
  void SetSpeistAndere(bool speist) { m_bSpeistAndere = speist; }
  void SetFehler() { m_nStatus = -1; }
  bool IsQuelleAN() const { return m_bQuelleAN; }
  bool IsQuelleKK() const { return m_bQuelleKK; }
  int GetANIndex() const { return m_nANIndex; }
  const PtString& GetTeil() const { return m_strTeil; }
  const PtStringCSet& GetNamen() const { return m_Namen; }
  bool IsFormatText() const { return m_bFormatText; }
  const PtString& GetFormat() const { return m_strFormat; }
  int GetAlternativen() const { return m_nAlternativen; }
  int GetDollarFeld() const { return m_nDollarFeld; }

  // The items this item feeds ("$" sums), ascending. The cursor walk:
  // GetAbhaengigeListe gives the first position, NextAbhaengige answers
  // the item id there and moves on; the position past the end is -1.
  int GetAbhaengigeListe() const { return m_Abhaengige.empty() ? -1 : 0; }
  int NextAbhaengige(int& pos) const;
  const std::vector<int>& GetAbhaengige() const { return m_Abhaengige; }
  // 1 when the id is listed already, else inserts it in order and answers 0.
  int AddAbhaengige(int feldId);

  // The operator character of a "$" reference, blank when none.
  char GetDollarOperator(int feldNr) const;
  // The factor record of a "$" reference; -1 when none.
  int GetDollarFaktor(int feldNr, char& op1, double& a, char& op2, double& b, int& n) const;

  // --- Compiled form (read by the evaluator and the view) -----------------
  PtStringCSet m_Namen;
  bool m_bBedingungErfuellt = false;
  int m_nGepruefterName = 0;
  int m_nStatus = 0;
  int m_nDollarFeld = 0;
  int m_nFeldId = 0;
  PtString m_strTeil;
  // The text of each part (index -1 first) as m_strTeil holds the last one:
  // the value of a literal operand.
  std::vector<PtString> m_aTeilTexte;
  PtString m_strSetWert;
  PtString m_strBerechneterWert;
  TVariant m_Vergleichswert;
  bool m_bSetWert = false;
  int m_nBedingungsFeld = 0;
  int m_nBedingungsOperator = 0;
  int m_nTyp = 0;
  bool m_bQuelleAN = false;
  bool m_bQuelleKK = false;
  int m_nNamensFormat = 0;
  bool m_bTextFeld = false;
  std::vector<int> m_anTeilTyp;  // parts after the first, grown as needed
  int m_nANIndex = 0;
  bool m_bDollarSumme = false;
  int m_nHerkunft = 0;
  bool m_bWertNichtMerken = false;
  bool m_bManuellGeaendert = false;
  bool m_bKanzleistempel = false;
  bool m_bKanzleistempel1 = false;
  bool m_bKanzleiFeld = false;
  int m_nAlternativen = 0;
  std::vector<int> m_anOperator;           // per alternative: 1 "=", 2 ">", 3 "<", 4 "<>"
  std::vector<TVariant> m_aVergleichswerte;  // per alternative
  TVariant m_Dann;
  TVariant m_Sonst;
  bool m_bMonat = false;
  int m_nModus = 0;
  int m_nMonat = 0;
  std::vector<int> m_anTeilMonat;
  bool m_bFormatText = false;
  PtString m_strFormat;
  bool m_bSpeistAndere = false;
  std::vector<int> m_Abhaengige;
  PtString m_strLetzterWert;
  std::map<int, char> m_DollarOperatoren;
  std::map<int, DollarFaktor> m_DollarFaktoren;
};

// The cache of a document: item id -> definition, in 17 buckets by
// (id >> 4) % 17 with nodes taken from blocks. It does not own the
// definitions (see FieldDefinitionCache).
class FieldDefinitionMap {
 public:
  explicit FieldDefinitionMap(int blockSize = 10);
  ~FieldDefinitionMap();
  FieldDefinitionMap(const FieldDefinitionMap&) = delete;
  FieldDefinitionMap& operator=(const FieldDefinitionMap&) = delete;

  // 1 and the value when the id is held, else 0.
  int Lookup(unsigned long id, FieldDefinition*& value) const;
  // The value slot of the id (a new node when it is not held yet).
  FieldDefinition*& operator[](unsigned long id);
  // Walk: pos -1 starts at the first non-empty bucket, the next position
  // is 0 after the last node.
  using Position = intptr_t;
  void GetNextAssoc(Position& pos, unsigned long& id, FieldDefinition*& value) const;
  Position GetStartPosition() const;
  int GetCount() const { return m_nCount; }
  void RemoveAll();

 private:
  struct Node {
    Node* m_pNext = nullptr;
    unsigned int m_nBucket = 0;
    unsigned long m_nKey = 0;
    FieldDefinition* m_pValue = nullptr;
  };
  static constexpr unsigned int kBuckets = 17;
  static unsigned int Bucket(unsigned long id) { return static_cast<unsigned int>((id >> 4) % kBuckets); }
  Node* Find(unsigned long id) const;
  Node* NewNode();

  int m_nBlockSize;
  int m_nCount = 0;
  std::vector<Node*> m_buckets;  // empty until the first insertion
  std::vector<std::unique_ptr<Node[]>> m_blocks;
  Node* m_pFree = nullptr;
};

// The definitions of one document: the map and the definitions it owns.
// Get compiles a text once per item id and reports a syntax error once.
class FieldDefinitionCache {
 public:
  FieldDefinitionCache() : m_map(10) {}
  ~FieldDefinitionCache();
  FieldDefinitionCache(const FieldDefinitionCache&) = delete;
  FieldDefinitionCache& operator=(const FieldDefinitionCache&) = delete;

  // Null for id 0 or an empty text. A new id is compiled and kept (also
  // after a syntax error, which goes once to the message queue as
  // "Syntaxfehler in '<text>'"); a known id answers its definition,
  // whatever text is passed.
  FieldDefinition* GetFieldDefinition(unsigned long id, const PtString& text, int herkunft);
  FieldDefinition* FindFieldDefinition(unsigned long id) const;
  FieldDefinitionMap& GetMap() { return m_map; }
  const FieldDefinitionMap& GetMap() const { return m_map; }

 private:
  FieldDefinitionMap m_map;
  std::vector<std::unique_ptr<FieldDefinition>> m_owned;
};

// Value map ("SetWert=") applied to an evaluated value.
PtString WendeSetWertAn(const PtString& karte, const PtString& wert);
