#pragma once
// The protocols of an earnings-survey refresh: for every evaluated item of
// the form the employees and values that went into its total, then the
// employees left out and why. One class per kind of survey form, chosen by
// the form definition's "Report(" key; each fills the objects of its
// template and lets the report engine break the pages.
#include <map>
#include <string>
#include <vector>

#include "druckkern/druckkern.h"
#include "objdb/ptdate.h"

class AuswertungsFeld;
class CWnd;
class Mandant;
class ZMVBerKlasse4406;
struct ProtokollEintrag;

// What the four protocols share: the body's frame (one block per item,
// a page of its own for every later item with a heading), the fit rule of
// every printed object, the column headings and the exclusion list.
class VerdienstProtokoll : public PgReport {
 public:
  ~VerdienstProtokoll() override;

  // Prints the exclusion list on a page of its own: 0 done or nothing to
  // print, -1 a template object is missing, -2 no calculation, -3 the
  // engine refused the new page.
  int PrintNichtEinbezogene();

  const PtDate& GetVon() const { return m_von; }
  const PtDate& GetBis() const { return m_bis; }

 protected:
  // Reads the period of the calculation's form and fills the header and
  // footer of the client; Init follows in the derived class (its title
  // needs the period).
  VerdienstProtokoll(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung);
  void Starte(const char* vorlage, const PtString& titel);

  void PrintDaten() override;
  void PrintSpaltenUeberschrift() override;
  bool DarfDrucken(std::string& grund) override;

  // The report's item list: the item id at a position, 0 at its end.
  virtual unsigned int FeldId(int position) const = 0;
  // Whether the body needs "Position3".
  virtual bool MitPosition3() const { return false; }
  // The body's maps and totals start empty.
  virtual void BeginneKoerper() {}
  // The item's rows and sum line: false when a page was refused at the sum
  // line (the walk ends).
  virtual bool DruckeFeld(const AuswertungsFeld& feld) = 0;
  // The report's own blanks and extra headings of the column headings.
  virtual void SetzeSpalten(_RepObj& ueberschrift) const = 0;
  // The headings of the exclusion list.
  virtual void AusschlussKoepfe() {}
  virtual bool IstQuartal() const { return false; }

  // Prints the object where it fits, else on the next page: false when the
  // engine refused that page (nothing printed).
  bool Passend(_RepObj* objekt);
  // Lays out "Position" and puts it onto the page.
  void Zeige();
  // Steps 1 to 3 of the count rule: true when the item's entries are all
  // count lines (the pending count is set, no rows follow).
  bool NurAnzahl(const std::vector<ProtokollEintrag>& liste);
  // A money or hour value of an entry, "1.234,50"; an empty text is 0.
  static PtString Betrag(const PtString& wert);

  ZMVBerKlasse4406* m_pBerechnung;
  PtString m_sUeberschrift;     // the current heading ("LetzteGruppe")
  PtString m_sWertBez;          // the value column's heading ("WertBez")
  long m_nAnzahl = 0;           // the pending count of the sum lines
  PtDate m_von = PtDate::Null(), m_bis = PtDate::Null();
  _RepObj* m_pPosition = nullptr;
  _RepObj* m_pPosition1 = nullptr;
  _RepObj* m_pPosition2 = nullptr;
  _RepObj* m_pPosition3 = nullptr;
  _RepObj* m_pSumme = nullptr;

 private:
  trListKopfFussInfo m_kopfFuss;
  unsigned long m_nMandantNr = 0;
  bool FindeObjekte();
};

// The protocol of the salaried employees ("verrep"): per item the employees
// with their values.
class VerdienstBeschReport : public VerdienstProtokoll {
 public:
  VerdienstBeschReport(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung);

 protected:
  VerdienstBeschReport(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung, bool jahr);
  unsigned int FeldId(int position) const override;
  bool DruckeFeld(const AuswertungsFeld& feld) override;
  void SetzeSpalten(_RepObj& ueberschrift) const override;

 private:
  bool m_bJahr = false;
};

// The protocol of the annual survey ("verjahr"): the salaried design over
// the annual items.
class VerdienstBeschReportJahr : public VerdienstBeschReport {
 public:
  VerdienstBeschReportJahr(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung);
};

// The protocol of the workers ("varrep"): per employee the hours and
// overtime the items before collected, beside the gross pay.
class VerdienstBeschArbeiterReport : public VerdienstProtokoll {
 public:
  VerdienstBeschArbeiterReport(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung);

 protected:
  unsigned int FeldId(int position) const override;
  bool MitPosition3() const override { return true; }
  void BeginneKoerper() override;
  bool DruckeFeld(const AuswertungsFeld& feld) override;
  void SetzeSpalten(_RepObj& ueberschrift) const override;
  void AusschlussKoepfe() override;

 private:
  PtString m_sStdBez = "Std Insgesamt";
  PtString m_sMehrStdBez = "Std Mehrarbeit";
  std::map<unsigned long, PtString> m_std, m_mehrStd;
  PtString m_sSuStd, m_sSuMehrStd, m_sSuBrutto;
};

// The protocol of the quarterly survey ("verrquar"): per employee the
// person-months, gross pay and one-off payments the items before collected,
// beside the paid hours.
class VerdienstBeschQuartalReport : public VerdienstProtokoll {
 public:
  VerdienstBeschQuartalReport(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung);
  // The gross formula of the period (by its end's year).
  const PtString& GetBruttoFormel() const { return m_sBruttoFormel; }

 protected:
  unsigned int FeldId(int position) const override;
  bool MitPosition3() const override { return true; }
  void BeginneKoerper() override;
  bool DruckeFeld(const AuswertungsFeld& feld) override;
  void SetzeSpalten(_RepObj& ueberschrift) const override;
  void AusschlussKoepfe() override;
  bool IstQuartal() const override { return true; }

 private:
  bool IstGeringfuegig(const AuswertungsFeld& feld) const;

  PtString m_sKoepfe[8] = {"Personal", "Monate", "Brutto", "Insgesamt", "Brutto", "Sonderzahlung", "Bezahlte",
                           "Arbeitsstunden"};
  PtString m_sAnzahlFormel = "[Anzahl]";
  PtString m_sBruttoFormel;
  PtString m_sEinmalFormel = "[Einmalbezug]";
  PtString m_sGeringfuegig = "BeschArt=3";
  std::map<unsigned long, PtString> m_persMon, m_brutto, m_einmal;
  PtString m_sSuPersMon, m_sSuBrutto, m_sSuEinmal, m_sSuStd;
};
