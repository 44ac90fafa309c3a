#pragma once
// The calculation class of the earnings-survey forms (calculation key
// "4406": form groups 43 and 44 quarterly, 45 annual, 46 the quarterly
// survey of eSTATISTIK.core, evaluated month by month). A complete refresh
// walks the client's employees through the payroll for every page, leaves
// out those the exclusion rules reject (with a line in the exclusion list),
// lets every evaluated item of the page count or sum the others, writes the
// totals and the client's survey master data into the page, and after the
// last page lists the values that put an employee into no group.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/src/zmvformularberechnung.h"
#include "formzmv/zmvmandantendaten.h"
#include "statistics/zmvauswertung.h"
#include "trq/tmandant.h"

class CNItemBase;
class ZMVData;

// The progress display of a long run, through the framework manager's
// progress line; ended when the object goes.
class EvaluationProgress {
 public:
  // Shows the text at 0 percent. A page size that is not 0 and smaller
  // than the total replaces the total; without a framework manager the
  // total is 0 and nothing is shown.
  EvaluationProgress(const PtString& text, long total, long seitenGroesse);
  ~EvaluationProgress();
  EvaluationProgress(const EvaluationProgress&) = delete;
  EvaluationProgress& operator=(const EvaluationProgress&) = delete;

  // Shows position * 100 / total percent (the total grows by 10 when the
  // position reaches it); nothing with a total of 0.
  void SetPos(long position);
  // The text the next position shows.
  void SetText(const PtString& text) { m_sText = text; }
  // The same, built in place.
  PtString& Text() { return m_sText; }

 private:
  PtString m_sText;
  long m_nTotal = 0;
  long m_nPosition = 0;
  RQManager* m_pManager = nullptr;
};

// One condition of the global filter: "!" excludes what matches, "="
// excludes what does not, "|" conditions keep what matches one of them.
struct FilterEintrag {
  char m_cOperator = '=';
  PtString m_sFeld;
  PtString m_sVon;  // the value, or the lower bound of a range
  PtString m_sBis;  // the upper bound of a range; empty for a single value
  friend bool operator==(const FilterEintrag&, const FilterEintrag&) = default;
};

class ZMVBerKlasse4406 : public ZMVFormularBerechnung {
 public:
  explicit ZMVBerKlasse4406(ZMVFormular* view);
  ~ZMVBerKlasse4406() override;

  int OnEvent(int nEvent, int nArg) override;
  // Non-zero for an item the class evaluates itself, so that the field
  // filler leaves its total alone (a refresh that may not evaluate keeps
  // it).
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;
  const ExklusivPaar* GetExklusivPaare() override;

  // --- What the reports read ------------------------------------------------------
  AuswertungsFeld* GetAuswertungsFeld(unsigned int id) const;
  // The item id at a position of "ProtoReihenfolge(", or 0.
  unsigned int GetProtokollReihenfolge(int position) const;
  // The item ids of the earnings table (0 to 31), of the workers' table
  // (0 to 23) and of the annual survey (0 to 7); 0 outside.
  static unsigned int GetVerdienstFeldId(int position);
  static unsigned int GetArbeiterFeldId(int position);
  static unsigned int GetJahresFeldId(int position);
  // The exclusion list: 0 when it holds a line, else -1 (liste untouched).
  int GetAusschlussListe(const std::vector<ProtokollEintrag>*& liste) const;
  const PtString& GetReportKey() const { return m_sReport; }
  // The payroll values the last complete refresh read (each employee's
  // value of a name and month once).
  long GetGeleseneWerte() const { return m_nGeleseneWerte; }

  // --- The evaluation -----------------------------------------------------------------
  // The results of a run: evaluated, nothing evaluated (no payroll data or
  // no right; the totals stay), the period start no date, no evaluated item
  // on the page, a payroll read failed (the page stays as it was).
  static constexpr int kAusgewertet = 1;
  static constexpr int kNichtAusgewertet = 0;
  static constexpr int kKeinZeitraum = -1;
  static constexpr int kKeineFelder = -2;
  static constexpr int kLesefehler = -3;
  int WerteQuartalAus(int seite);
  int WerteJahrAus(int seite);
  int WerteMonateAus(int seite);
  bool IstSeiteBerechnet(int seite) const { return m_BerechneteSeiten.count(seite) != 0; }
  void ErzeugeAuswertungsFelder();
  void SchreibeErgebnisse(bool mitSummen);
  AuswertungsArbeitnehmer* GetAuswertungsArbeitnehmer(unsigned long key);

  // --- Exclusion rules ------------------------------------------------------------------
  // Each answers true when the employee stays in the evaluation, false when
  // it is left out (with a line in the exclusion list unless said).
  bool PruefeGlobalFilter(AuswertungsArbeitnehmer* an, int monat, int seite = 0);
  bool PruefeGlobalFilterJahr(AuswertungsArbeitnehmer* an);
  bool PruefeEintritt(AuswertungsArbeitnehmer* an, int monat);
  bool PruefeEintrittJahr(AuswertungsArbeitnehmer* an);
  bool PruefeAustritt(AuswertungsArbeitnehmer* an, int monat);
  bool PruefeAustrittJahr(AuswertungsArbeitnehmer* an);
  bool PruefeKrankheit(AuswertungsArbeitnehmer* an);
  bool PruefeKrankheitJahr(AuswertungsArbeitnehmer* an);
  bool PruefeFehlzeit(AuswertungsArbeitnehmer* an, int monat, int seite = 0);
  bool PruefeBeschaeftigungJahr(AuswertungsArbeitnehmer* an);

  // The page's "GlobalFilter(" (an earlier page's when it has none) and the
  // establishment filter of the master data, parsed.
  int LeseGlobalFilter();
  int ParseGlobalFilter();
  void LoescheFilter();
  // 0 when added; -1 for a condition equal to one in the list.
  int FuegeFilterHinzu(const FilterEintrag& eintrag);
  // One condition per comma-separated value; -1 for an empty list.
  int FuegeFilterWerteHinzu(char op, const PtString& feld, const PtString& werte);
  // The entries of the template "<prefix>:<nr>#<value>,..." whose number is
  // the establishment's: 0 and "<prefix>:<value>,...", else 1 and "".
  static int WaehleBetriebsstaettenFilter(int nummer, PtString& vorlage);
  void LeseBezeichnung();
  void LeseBezeichnungen();
  // The line's field: the description of the name (0), or the name (-1).
  int SetzeBezeichnung(const PtString& name, ProtokollEintrag& zeile) const;
  void FuegeAusschlussHinzu(ProtokollEintrag zeile);
  void LoescheAusschluesse() { m_Ausschluesse.clear(); }
  // The lines of the values in no group; -1 when the period start is no date.
  int ErstelleAusschlussProtokoll();
  // Files the protocol of the "Report(" key in the list manager and says
  // so: 0 filed or no report for the key (nothing said), -1 the client, the
  // period or the right to the payroll is missing (nothing said), else the
  // engine's failure (said).
  int CreateProtocolReport();
  const std::vector<FilterEintrag>& GetGlobalFilter() const { return m_GlobalFilter; }
  const PtString& GetGlobalFilterText() const { return m_sGlobalFilterText; }
  const std::map<PtString, PtString>& GetBezeichnungen() const { return m_Bezeichnungen; }

  // --- Master data -----------------------------------------------------------------------
  // Loads the client's survey master data afresh: 0, also without client
  // or project (no record then); the failure when the client's master-data
  // form could not be read or made (no record held then).
  [[nodiscard]] int LadeMandantenDaten();
  void FuelleStammdatenFeld(CNItemBase* item);
  // The survey's quarter ("2. Quartal 2021"); kOhneZeitraumText before a
  // period is chosen.
  void GetQuartalsText(PtString& text) const;
  static constexpr const char* kOhneZeitraumText = "noch nicht gewählt";
  // Why a refresh without a period evaluates nothing.
  static constexpr const char* kOhneZeitraum =
      "Für die Verdiensterhebung ist noch kein Berichtszeitraum gewählt. Bitte wählen Sie zuerst Firma und "
      "Zeitraum („Mandantenauswahl“).";
  void SperreStammdatenFelder();
  const ZMVMandantenDaten* GetMandantenDaten() const { return m_pStammdaten.get(); }

 private:
  const PtString& Seitendefinition() const;
  void LeseSeitendefinition();
  void WerteSeiteAus(int seite);
  void Abschluss();
  // The evaluated items of the current page, in the page's order.
  std::vector<AuswertungsFeld*> FelderDerSeite() const;
  // What every run needs: the items, the payroll data, the period, the
  // right and the employee keys; kAusgewertet when the run can begin.
  int BeginneLauf(int seite, std::vector<AuswertungsFeld*>& felder, std::vector<unsigned long>& keys, long& anzahl);
  // The payroll names the page's items and tests read for a month, by
  // their numbers in the run's names.
  std::vector<AuswertungsArbeitnehmer::Platz> NamenDerSeite(const std::vector<AuswertungsFeld*>& felder, int monat,
                                                            bool monatlich);
  // The number of a global filter condition's name.
  int FilterNummer(size_t i);
  // The quarterly or the annual run: one evaluation an employee, over the
  // period or month by month through the year.
  int WerteJeArbeitnehmerAus(int seite, bool jahr);
  // The employees of keys from ab on, as many as a block holds, with what
  // the tests and the page's names ask read for all of them at once (the
  // values of a cancelled payroll not, when ohneStornierte): a read of
  // many per step instead of per employee. False when a read failed.
  static constexpr size_t kLeseblock = 16;
  [[nodiscard]] bool LeseBlock(const std::vector<unsigned long>& keys, size_t ab,
                               std::vector<AuswertungsArbeitnehmer*>& block,
                               const std::vector<AuswertungsArbeitnehmer::Platz>& namen, bool ohneStornierte);
  // A failed payroll read: the page's items start afresh, one line says it.
  int Lesefehler(int seite, const std::vector<AuswertungsFeld*>& felder);
  // An exclusion line of the employee (added for the pages 0 and 1 only
  // when nurErsteSeite).
  void Ausschluss(AuswertungsArbeitnehmer* an, const PtString& feld, const PtString& wert, int monat, int seite,
                  bool nurErsteSeite, bool beschreiben);
  PtString Stammwert(const PtString& schluessel) const;
  // The first reason of a refresh that could not evaluate.
  void NichtAufgefrischt(const char* grund);
  // The master data loaded for a page of a refresh; when they cannot be
  // read, said once per refresh, and the refresh evaluates no further page.
  void LadeStammdaten();
  // The refresh's one line in the status line.
  void MeldeAuffrischung();

  // Filters and descriptions.
  PtString m_sSeitenFilter;  // the last page's "GlobalFilter("
  PtString m_sGlobalFilterText;
  std::vector<FilterEintrag> m_GlobalFilter;
  PtString m_sBezeichnungText;
  std::map<PtString, PtString> m_Bezeichnungen;
  std::vector<ProtokollEintrag> m_Ausschluesse;
  // From the page definitions.
  std::vector<PtString> m_Protokollreihenfolge;
  PtString m_sReport;
  // The evaluation.
  std::map<unsigned int, std::unique_ptr<AuswertungsFeld>> m_Felder;
  std::map<unsigned long, std::unique_ptr<AuswertungsArbeitnehmer>> m_Arbeitnehmer;
  // The names the employees' values are kept by, and the numbers of the
  // global filter's names in it.
  std::shared_ptr<AuswertungsNamen> m_pNamen = std::make_shared<AuswertungsNamen>();
  std::vector<int> m_GlobalFilterNummern;
  std::map<int, PtString> m_BerechneteSeiten;
  std::unique_ptr<ZMVMandantenDaten> m_pStammdaten;
  TRef<TProject> m_pLohnProjekt;
  // Why a refresh did not evaluate, said once per refresh.
  bool m_bNichtAusgewertetGemeldet = false;
  // The master data of a page of this refresh could not be read.
  bool m_bStammdatenFehler = false;
  // What the refresh's status line says: whether a page was evaluated,
  // else the first reason none was; the list of its protocol.
  bool m_bAusgewertet = false;
  PtString m_sNichtAufgefrischt;
  std::string m_sProtokollAblage;
  long m_nGeleseneWerte = 0;
};
