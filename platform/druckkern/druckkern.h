#pragma once
// The host's report engine. A report prints onto pages and files them in
// the list manager, the folder "listen" of the data folder, under the first
// free number: the pages as text ("NNNN.txt": the title, then every page
// under a line "--- Seite n ---") and the same pages as PDF ("NNNN.pdf").
// Both are written under temporary names in the folder and linked in, the
// PDF first and the text last, one filing at a time in a folder, so the
// list manager never shows a text without its PDF; what a filing killed
// midway left (its temporary files, a PDF without its text) goes at the
// start of the next filing, which takes that number again.
//
// A report either prints lines of its own (Zeile) or fills the objects of a
// template (Init): named objects with fields, laid out in lines, printed on
// pages of the template's capacity; the engine asks for the column headings
// at the start of every page and puts the header and footer around them.
// The template format: platform/README.md ("druckkern").
#include <chrono>
#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include "objdb/ptstring.h"

class CWnd;
class ToReport;

// What the engine prints around a page: titles, the words for page and sheet,
// the company's name lines and address, free texts for the footer.
struct trListKopfFussInfo {
  PtString m_sTitel[2];
  PtString m_sSeite;
  PtString m_sBlatt;
  PtString m_sFirma[2];
  PtString m_sAdresse[3];
  PtString m_sFrei[2];
};

namespace druckkern {

// One page as it is filed: the header, the body and the footer lines.
struct Seite {
  std::vector<PtString> kopf;
  std::vector<PtString> zeilen;
  std::vector<PtString> fuss;
};

// The list manager's folder (made when missing), ending in "/".
std::string ListenOrdner();
// Files the pages under the title as text and PDF under one number: the
// text's path, or empty and a German reason (then neither file is there).
std::string LegeAb(const PtString& titel, const std::vector<Seite>& seiten, std::string& fehler);
// The same for pages of body lines only.
std::string LegeAb(const PtString& titel, const std::vector<std::vector<PtString>>& seiten, std::string& fehler);
// The PDF beside a filed text ("…/0007.txt" -> "…/0007.pdf").
std::string PdfZu(const std::string& textPfad);
// The PDF of pages, as bytes; false and a reason when cairo could not make it.
bool ErzeugePdf(const PtString& titel, const std::vector<Seite>& seiten, std::string& pdf, std::string& fehler);

// Puts the header and footer around each page, in lines of that many
// characters: the company's name with the page's number at the right end,
// the address, the titles and a blank line above; a blank line and the free
// texts with "sheet n of m" at the right end below.
void Umrahme(std::vector<Seite>& seiten, const trListKopfFussInfo& kopfFuss, int breite);
// Tests: every report started from now on gets at most this many pages
// (NextPage answers false beyond); 0 for no limit.
void SetzeSeitenGrenze(int seiten);
// How long a filing waits while another one works in the same folder
// (10 seconds; tests shorten it). Its failing steps and a kill midway are
// the file writer's test hooks (vakit/dateischreiber.h).
void SetzeAblageWarten(std::chrono::milliseconds warten);

// A template: objects with their lines and fields, the page's capacity in
// body lines and its width in characters.
struct VorlageFeld {
  enum Art { Wert, Text, Strich };
  Art art = Wert;
  PtString name;  // a value field's name, or the literal text
  int breite = 0;  // 0: as long as its text
  char ausrichtung = 'l';  // 'l', 'r' or 'm'
};
struct VorlageObjekt {
  PtString name;
  int eltern = -1;  // index of the containing object, -1 at the top
  std::vector<std::vector<VorlageFeld>> zeilen;
};
struct Vorlage {
  PtString name;
  int kapazitaet = 60;
  int breite = 100;
  std::vector<VorlageObjekt> objekte;
};
// Reads a template from its text; false and a German reason naming the line.
bool LeseVorlage(const std::string& text, Vorlage& vorlage, std::string& fehler);
// The template file of a name in the data folder ("vorlagen/<NAME>.vorlage").
std::string VorlagenPfad(const PtString& name);

}  // namespace druckkern

// A template object of a running report: its fields keep their values until
// set again.
class _RepObj {
 public:
  const PtString& GetName() const { return m_sName; }
  _RepObj* GetParent() const { return m_pEltern; }
  // An object below this one, by name; null when there is none.
  _RepObj* FindObj(const char* name) const;
  // Sets a field: a text, or a whole number as decimal text. False when the
  // object has no such field.
  bool Set(const char* feld, const PtString& text);
  bool Set(const char* feld, long zahl);
  // Sets a field to a printf format of its arguments.
  bool Build(const char* feld, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Prints the object. Mode 2 prints it only when it fits on the page (false
  // when it does not); modes 1 and 0 print it in any case. An object inside
  // another is printed into that object's block, which Arrange and
  // PrintObject put onto the page; a top object is put onto the page at
  // once. False when no page is open.
  bool PrintObj(int modus);
  // The lines the object takes.
  int GetZeilen() const { return static_cast<int>(m_zeilen.size()); }

 private:
  friend class ToReport;
  struct Feld {
    druckkern::VorlageFeld vorlage;
    PtString wert;
  };
  _RepObj* Oberstes();
  // The object's lines with the fields' current values.
  std::vector<PtString> Zeilen() const;
  Feld* FindeFeld(const char* name);

  PtString m_sName;
  _RepObj* m_pEltern = nullptr;
  ToReport* m_pReport = nullptr;
  std::vector<std::vector<Feld>> m_zeilen;
  std::vector<_RepObj*> m_kinder;
  std::vector<PtString> m_block;  // lines printed into the object, not yet on the page
};

class ToReport {
 public:
  explicit ToReport(const PtString& titel = PtString());
  virtual ~ToReport();
  ToReport(const ToReport&) = delete;
  ToReport& operator=(const ToReport&) = delete;

  // Loads the template and takes the header and footer information; the
  // module, client number and the numeric arguments are the engine's. 0, or
  // -1 when the template cannot be read (Go then files nothing).
  int Init(const PtString& vorlage, int a, const PtString& modul, unsigned long mandantNr, int b,
           const trListKopfFussInfo* kopfFuss, int c, const PtString& titel);
  // Prints the report and files it; 0, or -1 when it could not be printed
  // or filed (GetFehler says why).
  int Go(int von, int bis);
  // The filed text (empty when nothing was filed) and its PDF.
  const std::string& GetAblage() const { return m_sAblage; }
  std::string GetAblagePdf() const { return m_sAblage.empty() ? std::string() : druckkern::PdfZu(m_sAblage); }
  const std::string& GetFehler() const { return m_sFehler; }
  // The pages of the last run.
  const std::vector<druckkern::Seite>& GetSeiten() const { return m_seiten; }
  // At most this many pages (0: none besides the tests' limit).
  void SetSeitenGrenze(int seiten) { m_nSeitenGrenze = seiten; }
  // The target of this report's print (1 the list manager). Without one it
  // goes to the host's default, "Ziel" in section "StandardDruck" of
  // "kestramdi.ini" (1 when missing); the profile, which the workstations
  // share, is never written for a print. Every target is filed in the list
  // manager here: the host has no other.
  void SetZiel(long ziel) { m_nZiel = ziel; }
  // The target the last Go printed to; 0 before the first.
  long GetZiel() const { return m_nGedrucktZiel; }

  // A template object by name; null when there is none.
  _RepObj* FindObj(const char* name) const;
  // Lays out an object: its own lines go into its block (with mitKindern
  // after what its children printed into it).
  void Arrange(_RepObj* objekt, int mitKindern);
  // Puts an object's block onto the page.
  void PrintObject(_RepObj* objekt);
  // Ends the page.
  void PrintPage(int a, int b);
  // Starts the next page and asks for its column headings; false when the
  // page limit is reached (nothing is printed then until a page is open).
  bool NextPage();
  int GetSeite() const { return static_cast<int>(m_seiten.size()); }
  bool IsSeiteOffen() const { return m_bSeiteOffen; }

 protected:
  virtual void PrintSpaltenUeberschrift() {}
  virtual void PrintDaten() {}
  // Whether the report may be printed at all; false and a German reason
  // makes Go file nothing.
  virtual bool DarfDrucken(std::string& grund) {
    (void)grund;
    return true;
  }
  // A line of the report's own (a report without template).
  void Zeile(const PtString& text);
  PtString m_sTitel;

 private:
  friend class _RepObj;
  // Whether lines fit onto the open page.
  bool Passt(size_t zeilen) const;
  void AufSeite(const std::vector<PtString>& zeilen);
  void Umrahmen();

  std::unique_ptr<druckkern::Vorlage> m_pVorlage;
  std::vector<std::unique_ptr<_RepObj>> m_objekte;
  std::string m_sVorlagenFehler;
  std::unique_ptr<trListKopfFussInfo> m_pKopfFuss;
  std::vector<druckkern::Seite> m_seiten;
  bool m_bSeiteOffen = false;
  int m_nSeitenGrenze = 0;
  long m_nZiel = 0;
  long m_nGedrucktZiel = 0;
  std::string m_sAblage;
  std::string m_sFehler;
};

class PgReport : public ToReport {
 public:
  using ToReport::ToReport;
  PgReport(CWnd* parent, const void* druckerInfo, int art) : ToReport() {
    (void)parent;
    (void)druckerInfo;
    (void)art;
  }
};
