#pragma once
// EStatXMLFormular: base of the statistics XML documents. A document is an
// ordered list of rows; each row stands for one element (or one attribute)
// named by its tag path (levels joined by "_", "_parameter" at the end marks
// an attribute row), carries its value text and is bound to the order
// attribute and, from 1000 on, to the stored form's item of its id. The base
// keeps the rows, fills them, runs the reusable value checks and collects
// their messages.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objdb/ptblob.h"
#include "objdb/ptstring.h"

class RQXMLItem;
class TAuftrag;
class TZMVFormular;

class EStatXMLFormular {
 public:
  // The kinds of value check.
  enum ValidateTyp { eNichtLeer = 0, eLaenge = 1, eIndividuell = 2, eJaNein = 3, eAuswahl = 4 };

  class XMLZeile {
   public:
    XMLZeile(int nId, const PtString& sTag, const PtString& sName, const PtString& sAttributName,
             const PtString& sAttributWert, int nTyp, bool bNumerisch);
    // A numeric row takes German number text: "1.234,50" becomes "1234.50".
    void SetStrWert(const PtString& sWert);
    const PtString& GetStrWert() const { return m_sWert; }

    PtString m_sWert;
    int m_nTyp;
    int m_nId;
    PtString m_sTag;
    PtString m_sName;
    PtString m_sAttributName;
    PtString m_sAttributWert;
    bool m_bNumerisch;
  };

  class XMLError {
   public:
    void Print() const;
    // Appends "[n] text\n".
    void PrintTxt(PtString& sText, int n) const;

    bool m_bCounted = true;  // blocks the order; false: a note
    PtString m_sTag;
    PtString m_sText;
  };

  EStatXMLFormular(TAuftrag* pAuftrag, TZMVFormular* pFormular);
  virtual ~EStatXMLFormular();
  EStatXMLFormular(const EStatXMLFormular&) = delete;
  EStatXMLFormular& operator=(const EStatXMLFormular&) = delete;

  // --- form-specific operations of the derived document ---
  // A check of kind 2; the base passes everything (1).
  virtual int ValidateIndividual(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, int nLaenge,
                                 bool bCounted);
  // All checks of the document; the number of counted failures (base -1).
  [[nodiscard]] virtual int ValidateAll();
  // The value of a row below 1000; -1 without row, else 0.
  virtual int FillIndividual(XMLZeile* pZeile, int nId);
  virtual PtString GetTagName(int nTyp);

  // --- rows ---
  void AddXMLFormularTag(const PtString& sTag, int nId, const PtString& sName, const PtString& sAttributName,
                         const PtString& sAttributWert);
  void AddXMLFormularTag(const PtString& sTag, int nId, int nTyp, const PtString& sAttributName,
                         const PtString& sAttributWert);
  void AddXMLFormularTag(const PtString& sTag, int nId, int nTyp, bool bNumerisch);
  // Keeps the row only when it is not empty (IsEmtpyXMLZeile).
  void AddXMLFormularTagBedingt(const PtString& sTag, int nId, int nTyp, bool bNumerisch);
  // 0, or -1 (reported on the message queue) when a row has the tag or the
  // same non-zero id already.
  int CheckDoubelIds(const PtString& sTag, int nId);
  // Fills the row; empty when neither the value nor the order's attribute
  // of its id is a text other than "0".
  bool IsEmtpyXMLZeile(XMLZeile* pZeile);
  void FillAll();
  int FillFromZMVFormular(XMLZeile* pZeile, int nId);
  const std::vector<std::unique_ptr<XMLZeile>>& GetZeilen() const { return m_Zeilen; }
  // The first row with the tag, or null.
  XMLZeile* FindZeile(const PtString& sTag) const;

  // --- tag paths ---
  // The name of a level of the row's path (without "_parameter"): 0, 1 when
  // the path has fewer levels, -1 without row.
  int GetTagNameFromFieldName(PtString& sName, int& bParameter, const XMLZeile* pZeile, int nEbene) const;
  int GetCountEbenen(const XMLZeile* pZeile) const;

  // Splits a street line into street, house number and addition (at most
  // its first 99 characters are read, the addition is cut to 15).
  static void ExtractHausNr(const PtString& sText, PtString& sStrasse, PtString& sNummer, PtString& sZusatz);

  // --- checks ---
  int ValidateXMLValue(const PtString& sTag, const PtString& sGruppe, const PtString& sLabel, int nLaenge,
                       ValidateTyp eTyp, bool bCounted);
  int ValidateXMLValue(const PtString& sTag, const PtString& sGruppe, int nLaenge, ValidateTyp eTyp, bool bCounted);
  int ValidateEmptyField(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, bool bCounted);
  int ValidateFieldLength(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, int nLaenge, bool bCounted);
  int ValidateYesNo(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, bool bCounted);
  int ValidateCheckGruppeMitWerten(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, bool bCounted);
  // Reports every row value with a character that the document's character
  // set ISO-8859-1 cannot carry; the number of counted failures.
  [[nodiscard]] int ValidateZeichensatz();
  // 0 for a valid statistical identification number (nine digits, the
  // ninth the check digit), else 1.
  [[nodiscard]] static int ValidateStatIdentNr(const PtString& sNummer);

  // --- messages ---
  // Adds a message; answers 1 when it counts, else 0.
  int AddError(const XMLZeile* pZeile, const PtString& sText, bool bCounted);
  const std::vector<std::unique_ptr<XMLError>>& GetErrors() const { return m_Errors; }
  int PrintErrors() const;
  int PrintErrorsText(PtString& sText) const;
  void RemoveAllErrors() { m_Errors.clear(); }
  void RemoveAllXMLTags() { m_Zeilen.clear(); }
  void ShowXMLBuildErrors();

  // Removes the control characters (tab, line feed, carriage return and
  // every other character below 0x20, and DEL) up to the first zero byte
  // and ends the text with one zero byte.
  static void StripSteuerzeichen(PtBlob& blob);
  // The text without control characters below 0x20 (zero bytes included)
  // and without DEL: a text taken in from outside (the exchange's answers).
  static std::string OhneSteuerzeichen(std::string_view text);

 protected:
  // The order's attribute of an id; empty without order.
  PtString GetAuftragWert(int nId) const;
  // The label of a check: the given one, or the last level of the tag.
  static PtString Label(const PtString& sTag, const PtString& sLabel);

  TAuftrag* m_pAuftrag;       // not owned
  TZMVFormular* m_pFormular;  // not owned
  // Level number -> the element last made on that level while a document
  // is written.
  std::map<int, RQXMLItem*> m_Ebenen;
  std::vector<std::unique_ptr<XMLZeile>> m_Zeilen;
  std::vector<std::unique_ptr<XMLError>> m_Errors;

 private:
  bool m_bDoppelt = false;  // a duplicate was reported since the last ShowXMLBuildErrors
  void Registriere(std::unique_ptr<XMLZeile> pZeile);
  // The levels of a row's path and whether it is an attribute row.
  static std::vector<PtString> Ebenen(const XMLZeile& zeile, bool& bParameter);
};
