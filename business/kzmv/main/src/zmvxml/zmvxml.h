#pragma once
// ZMVXMLDefinition: the form catalogue. Every form the module knows with its
// catalogue id, name, category, visibility, kind of client, period kind,
// calculation key and pages, read once per process from "zmv.xml" in setup
// destination 33 and shared by every client project.
//
// The file: a root element (any name); project elements "lohn" (payroll
// forms) and "steuer" (tax forms); in them "kategorie" elements ("name", the
// category text; "vj", the year); in them "formular" elements ("id", "name",
// "visible", "akte_visible", "mandantentyp", "zeitraum", "klasse"); their
// child elements are the pages (text; "filename"; "daten").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "objdb/ptstring.h"
#include "objdb/ptstringcset.h"
#include "trq/rqxml.h"

// Which project elements a listing looks at, from the project's rights.
struct ZMV_Projects {
  unsigned char lohn = 0;    // "lohn"
  unsigned char steuer = 0;  // "steuer"
};

class ZMVXMLDefinition : public RQXMLInterface {
 public:
  enum Kategorie : int {
    eUnbekannt = 0,
    eSozialversicherungstraeger = 1,
    eBundesargenturFuerArbeit = 2,  // an older category of its own, not the same as 5
    eGemeindenAmtsgerichte = 3,
    eArbeitgeberVersicherungenStatistischeAemter = 4,
    eBundesagenturFuerArbeit = 5,
    eLohnFinanzamt = 6,
    eArbeitgeberVersicherungen = 7,
    eStatistischeAemter = 8,
    eElektronischeEntgeltbescheinigung = 9,  // electronic income certificates
    eEEL = 10,                               // electronic income certificates
    eFinanzamt = 11,
    eBEA = 12,  // electronic employment certificates
  };

  // One form of the catalogue (records of the form list carry no project
  // and no page count).
  struct FormularProp {
    long id = 0;
    int vj = 0;
    PtString project;
    PtString name;
    Kategorie kategorie = eUnbekannt;
    long pageCount = 0;
  };

  // The process-wide catalogue: the first call reads it from the path, every
  // later call answers the same object and ignores its argument.
  static ZMVXMLDefinition* Instance(const PtString& path);
  // A catalogue of its own, read from a file apart from the process-wide
  // one (checking a catalogue file).
  static std::unique_ptr<ZMVXMLDefinition> Lade(const PtString& path);
  ~ZMVXMLDefinition() override;
  ZMVXMLDefinition(const ZMVXMLDefinition&) = delete;
  ZMVXMLDefinition& operator=(const ZMVXMLDefinition&) = delete;

  // --- queries by form id ---------------------------------------------------
  // 0 and the form's properties, -1 when the id is not in the catalogue.
  int GetProperties(long id, FormularProp& prop) const;
  // Page 1 .. page count of a form: its text, file name and "daten"; -1 for
  // a form or page that does not exist (file name empty, daten 0).
  int GetProperty(long id, int page, PtString& value, PtString& filename, int& daten) const;
  long GetPageCount(long id) const;
  // The calculation key; -1 when the form is unknown or has none.
  int GetBerechnungsklasse(long id, PtString& klasse) const;
  // The name; "unbekannt" for an id that is not in the catalogue. Always 0.
  int GetFormBezeichnung(long id, PtString& name) const;
  // The period kind (months); 0 when none or not a number. Always 0.
  int GetFormZeitraum(long id, int& zeitraum) const;

  // --- categories and projects ----------------------------------------------
  // Names of the categories of the selected projects whose year is vj (vj 0:
  // every year), each once, in document order. Null projects select both.
  void EnumHauptKategorien(long vj, PtStringCSet& set, const ZMV_Projects* projects) const;
  // The distinct "vj" texts of the categories of the selected projects.
  void EnumVJ(PtStringCSet& set, const ZMV_Projects* projects) const;
  // The project element that holds a category of that name (the last one).
  int GetProjectName(const PtString& kategorie, PtString& project) const;
  int GetProjectCount() const;
  bool SelectProjects(const RQXMLItem* projectElement, const ZMV_Projects* projects) const;

  // --- forms of a category ----------------------------------------------------
  // The n-th form (0-based) of a category: per project element its first
  // category of that name and year. kind: 1 "firma", 2 "person", 4 "einzel"
  // of "mandantentyp" (255 when it names none, 0 without it). 0, else -1.
  int GetFormularAt2(long vj, const PtString& kategorie, long n, long& id, PtString& name, unsigned char& kind,
                     bool onlyVisible) const;
  int GetFormularAt(long vj, const PtString& kategorie, long n, long& id, PtString& name, bool onlyVisible) const;
  // The ids of all forms of a category in the order GetFormularAt counts
  // them, by one walk (a list of a category's forms asks for all of them).
  std::vector<long> GetFormularIds(long vj, const PtString& kategorie, bool onlyVisible) const;
  // Number of visible forms of a category.
  long GetFormularCount(long vj, const PtString& kategorie) const;
  // With an empty category: the number of records of the form list.
  int GetFormularListCount(long vj, PtString kategorie) const;
  // With an empty category: record n of the form list.
  int GetFormularAll(long vj, PtString kategorie, long n, long& id, PtString& name, bool onlyVisible) const;

  // --- the form list (shared by every user of the catalogue) ---------------
  // Rebuilds the list, sorted by name, from all categories of the year; of
  // forms with equal names only the first stays. -1 when no category matched.
  int FillFormularList(long vj, const ZMV_Projects* projects);
  void EmptyFormularListAll();

  // --- category texts ---------------------------------------------------------
  // The text of a category (UTF-8 source text); null for other values.
  static const char* Kategorie2Text(Kategorie kategorie);
  // The category of a text; any other text is reported as an assertion and
  // gives 0.
  static Kategorie Text2Kategorie(const PtString& text);

 protected:
  int AddFormular(long id, int vj, const PtString& name, Kategorie kategorie);
  void ScanFormulare();
  RQXMLItem* SearchFormular(long id) const;
  RQXMLItem* SearchHK(long vj, const PtString& kategorie, long position) const;
  static bool isNumeric(const char* text);

 private:
  // The forms of a category in the order GetFormularAt counts them, each
  // given to weiter until it answers false.
  void FuerFormulareDerKategorie(long vj, const PtString& kategorie, bool onlyVisible,
                                 const std::function<bool(RQXMLItem*)>& weiter) const;
  explicit ZMVXMLDefinition(const PtString& path);
  explicit ZMVXMLDefinition(RQXMLTree* tree);

  // Inserts by name: before the first greater name; an equal name keeps the
  // record already there.
  void InsertSorted(std::unique_ptr<FormularProp> prop);

  std::map<uint32_t, FormularProp> m_Properties;
  // The element of each form id, the first in document order (a later one
  // with the same id is found by no search).
  std::unordered_map<long, RQXMLItem*> m_FormularElemente;
  std::vector<std::unique_ptr<FormularProp>> m_FormularListe;
};

// The path of the catalogue: setup destination 33 followed by "zmv.xml".
PtString GetPfadZMVXML();
void GetPfadZMVXML(PtString& path);
