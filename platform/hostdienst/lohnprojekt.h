#pragma once
// The host's payroll project (project type 7) as a stand-in: it answers
// payroll values by name from two tables of the client database:
//   lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt): the
//     employee records (a new running number per new employment);
//   lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert): named
//     values of the client (lohn_typ 1, schluessel 0 for every client key),
//     of an employee record (2, the form key: number | running number << 27)
//     and of a health insurer (3, its number), valid from von to bis
//     ("JJJJMMTT", empty for open) under an index (1 unless a list), of the
//     kind art (1 floating-point, 2 text, 5 integer).
// An employee's "name", "vorname", "NameVorname", "PersNummer", "PersLfdNr", "Eintritt"
// and "Austritt" come from the employee record unless a value of that name
// is stored; "Austritt" asked for a period is answered only when the exit
// lies in the period's months, "Eintritt" only from the entry's month on.
// "AbrMonatVon"/"AbrMonatBis" of a settled month (from the record's
// "AbrMonatFirst" to its "AbrMonatLast") are that month's first and last
// day unless stored. An employee's "AbrMonat" is the client's unless stored. Absences are lists of values with the indexes 1 to 30
// ("FehlzeitGrund", "FehlzeitVon", "FehlzeitBis", "FehlzeitID", ...).
// Index -7 (conversion check): the value becomes 0 when the client's
// "KonvertierungsStand" reaches the number asked, else 1.
// The employee list of the choosers (LohnType 2): -1 with the name
// "keineStorniertenAN" (a text in the value: only employees whose number or
// "Name, Vorname" contains it; an empty name with a text does the same)
// opens the current record of every employee by number, without those who
// left before the payroll month while the profile "kestramdi.ini" [ZMV]
// "EELAusblendenAusgeschiedeneAN" is "1", and gives the first key; -9 sorts
// it (key 1 by name, else by number; the value 1 descending); -2 stands on
// the row in the value and gives its key; -4 with key 0 reads the values of
// that row ("Anzahl": the rows of the list).
// The list of a period (LohnType 2, -1 with key 0, an empty name and the
// period's bounds): every employee record whose employment (entry to exit)
// overlaps the period, by number and running number; 0 and the first key
// (0 when it is empty), non-zero when it could not be read. -2 and -4 serve
// it as a chooser's list. -6 with an employee key reads the named value
// valid in the bounds, as index 1 does (also in a read of many).
#include <functional>
#include <map>
#include <memory>

#include "objdb/ptbase.h"
#include "trq/tlohnproject.h"

namespace host {

class LohnProjekt : public TLohnProject {
 public:
  LohnProjekt(TMandant* mandant, MandantenProjektIndex* index);
  ~LohnProjekt() override;

  // Makes the payroll tables when they are missing (also the contact person
  // and the data server's values, see lohnstamm.h).
  static int EnsureSchema(PtBase* base);
  // Registers the factory of project type 7 for the process.
  static void Registriere();
  static unsigned long Key(unsigned long nr, unsigned short lfd) { return nr | (static_cast<unsigned long>(lfd) << 27); }

  int GetWertFormatted(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                       PtString& text, int index) override;
  int GetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index) override;
  int SetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index) override;
  // Every request of index 0 or more in one prepared statement over
  // lohn_wert (the requests a table of rows, each looked up in the index
  // as GetWert looks it up); a request no row answers goes on as its own
  // read would (the employee record, the settled months). A value of the
  // current row of the employee list (IndexAktuell) and a value over the
  // bounds (IndexWert) are read with the others as that employee's value;
  // the other index codes below 0 by GetWert itself. An SQL error answers PtErrCode::Error.
  [[nodiscard]] int GetWerte(std::vector<WertAnfrage>& anfragen) override;
  void Prepare(int mode) override { m_nPrepared = mode; }
  // 0 with the keys, -1 when there is none, Lesefehler (no keys) when the
  // records could not be read.
  int GetANinMonat(unsigned long number, unsigned short lfdNr, PtDate month, std::vector<unsigned long>& keys) override;
  int GetAbrMonat(int mode, int& value, PtDate& date) override;
  int GetMeldeMonat(unsigned long key, TMonatJahr& month) override;
  // The employee's record before the running number: 0; -1 when there is
  // none (or the running number is 0); Lesefehler when the records could
  // not be read.
  [[nodiscard]] int GetPrevAN(unsigned long number, unsigned short lfdNr, unsigned long& prevNumber,
                unsigned short& prevLfdNr) override;
  int StartKernpruefung(std::ostream& log, const PtString& pruefDatei, const PtString& vorlaufDatei,
                        const PtString& version, PtString& info, const PtString& ergebnisDatei) override;
  // The simulated payroll run of one employee and month. The item
  // "Konfiguration" names "mandant", "personal-nr", "personal-lfd", "monat"
  // ("MM.JJJJ"), "abrart" ("3"), "simuliert" and "Funktion": "BEA" turns
  // the month's "BEA_FiktivBrutto" into "BEA_FiktivNetto", "EEL" turns
  // "EEL_FiktivBrutto" and "EEL_VereinbBrutto" into "EEL_FiktivNetto" and
  // "EEL_VereinbNetto" (values at the month's first day). The net is the
  // gross less the flat deductions (kAbzugsquote of the gross, for the
  // transition zone of "BEA_FiktivBruttoEBZ" when that is given), rounded to
  // cents. A request it cannot run leaves a German error line in the
  // message queue and answers -1.
  int SimulierteAbrechnung(RQXMLItem* konfiguration, int value) override;
  static constexpr double kAbzugsquote = 0.2;
  // The employer's address from the client's values of the sending office
  // ("DEUEVDfuAbgName1", "...StraBetrieb", "...PLZBetrieb", "...OrtBetrieb");
  // the health insurer's from its values (lohn_typ 3, keyed by the
  // employee's "AnnNr": "Name" or with mode 2 "KMName", "Strasse", "PLZ",
  // "Ort", "KurzBez", "Branche"). The name line is name 1.
  int GetAdresse(const PtDate& bis, unsigned long mandantNr, unsigned long key, PtString& anschrift, PtString& name1,
                 PtString& name2, PtString& kurzbez, PtString& branche, PtString& strasse, PtString& plz,
                 PtString& ort, int modus1, int modus2, int modus3, int modus4) override;
  // The calendar year of the catalogue year.
  int GetVorgabeZeitraum(int vj, PtDate& von, PtDate& bis) override;

  // The choosers (host/lohnauswahl.h).
  int WaehleMandant(unsigned long vorgabe, const PtString& text, CWnd* parent, unsigned long& nr) override;
  int WaehleCode(int listenArt, TMandant* mandant, CWnd* parent, long& nr) override;
  int WaehleArbeitnehmer(unsigned long mandantNr, CWnd* parent, unsigned long& nr) override;

  int GetPrepared() const { return m_nPrepared; }

  // The absences for which the payroll proposes an income certificate: every
  // absence of an employee record with a non-empty "EELMeldungGrund" valid
  // in one of the months from..to and no certificate reference
  // ("EELFormularID") yet, once each, with its values as texts
  // ("nummer", "lfdnummer", "name", "vorname", "FehlzeitID", "FehlzeitVon",
  // "FehlzeitBis", "FehlzeitGrund", "FehlzeitBeschMonat", "FehlzeitLArbTag",
  // "iNr": the absence's slot), in the order of the employee numbers; 0,
  // or Lesefehler with an empty list when the payroll could not be read.
  using Vorschlag = std::vector<std::pair<PtString, PtString>>;
  int Vorschlaege(const TMonatJahr& von, const TMonatJahr& bis, std::vector<Vorschlag>& liste) const;

  // The core check of the stand-in, replaceable by tests; by default every
  // message passes (answer 0, nothing written).
  using Kernpruefung = std::function<int(std::ostream& log, const PtString& pruefDatei, const PtString& vorlaufDatei,
                                         const PtString& version, PtString& info, const PtString& ergebnisDatei)>;
  static void SetKernpruefung(Kernpruefung pruefung);

  // The eSTATISTIK.core exchange of the stand-in, replaceable by tests. By
  // default "VVESend" accepts every payload and answers the reference
  // "DEMO-" with the client number, year and quarter of the document
  // ("DEMO-1001-2021-2"; without a reporting period "DEMO-1001"), "VVEReceive" answers a check protocol without
  // errors for the reference; the credentials are not checked.
  using EStatUebertragung = std::function<int(std::ostream& log, const PtString& payloadDatei,
                                              const instkonf::GeheimerText& zugang, const PtString& operation,
                                              PtString& leer, const PtString& ergebnisDatei)>;
  static void SetEStatUebertragung(EStatUebertragung uebertragung);
  int StartEStatUebertragung(std::ostream& log, PtString payloadDatei, const instkonf::GeheimerText& zugang,
                             PtString operation, PtString& leer, PtString ergebnisDatei) override;

 private:
  PtBase* Base() const;
  std::vector<unsigned long> AlleArbeitnehmer();  // current record of every employee, by number
  struct Zeile {
    long long rowid = 0;
    int art = 0;
    PtString wert;
  };
  // The stored row of a value: found, none, or the table could not be read.
  enum class Gefunden { Ja, Nein, Lesefehler };
  Gefunden Finde(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                 int index, Zeile& zeile) const;
  // A value as GetWert answers it: 0, -1 when there is none, Lesefehler.
  int LeseWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to, int index,
               TVariant& value) const;
  // Whether the value was read (a failed read as none).
  bool Lese(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to, int index,
            TVariant& value) const {
    return LeseWert(lohnType, key, name, from, to, index, value) == 0;
  }
  // The columns of an employee record the record's own values come from
  // (vorhanden false: the key has no record); a read of many keeps those it
  // read by key, so that each record is read once for all its values.
  struct Stamm {
    bool vorhanden = false;
    PtString name, vorname, eintritt, austritt;
  };
  using Staemme = std::map<unsigned long, Stamm>;
  Stamm LiesStamm(unsigned long key) const;
  // An employee record from the statement's columns from erste on (name,
  // first name, entry, exit).
  static void LiesStammAus(PtStatement& st, int erste, Stamm& s);
  // The records of these keys (sorted) that lie close together, into
  // staemme (a key without its record as such); false when they could not
  // be read.
  [[nodiscard]] bool LiesStaemme(const std::vector<unsigned long>& keys, Staemme& staemme) const;
  // Whether the value of this name is the employee record's own when it
  // is not stored.
  static bool IstStammname(const PtString& name);
  // What Lese answers when no stored row holds the value.
  bool LeseOhneZeile(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                     TVariant& value, Staemme* staemme = nullptr) const;
  static void Uebernimm(const Zeile& zeile, TVariant& value);
  static PtString Formatiert(const TVariant& value);
  bool Stammwert(unsigned long key, const PtString& name, const PtDate& from, const PtDate& to, TVariant& value,
                 Staemme* staemme = nullptr) const;
  // "AbrMonatVon"/"AbrMonatBis" not stored: the first or last day of the
  // asked month when the record settled it (between its "AbrMonatFirst"
  // and "AbrMonatLast").
  bool Abrechnungsmonat(unsigned long key, bool erster, const PtDate& from, const PtDate& to, TVariant& value) const;
  int AktuelleLfdNr(unsigned long number, const PtDate& at) const;

  // An empty list of rows, opened.
  void NeueListe();
  // Opens the chooser's list (see above); false when it is empty.
  bool OeffneListe(const PtString& suche);
  // Opens the list of the period; false when it could not be read.
  bool OeffneZeitraum(const PtDate& from, const PtDate& to);
  void SortiereListe(bool nachName, bool absteigend);

  // The stand of the client database an employee list was read at: its
  // connection, the commits of other connections it has seen and its own
  // changes and rollbacks. A list read again at the same stand is the same
  // list, so it is kept instead (a dialog opens its list anew for every
  // fresh drawing, and a list costs a read of the whole staff).
  using Stand = PtBase::Datenstand;
  // The stand now; false inside a write transaction, whose changes may
  // still be rolled back (a list read there is not kept).
  bool LeseStand(Stand& stand) const;

  std::vector<unsigned long> m_walk;
  size_t m_walkPos = 0;
  bool m_bListe = false;            // the walk is a chooser's list
  std::vector<PtString> m_namen;    // "Name, Vorname" of the list's rows
  // The last chooser's list read and what it was read for.
  struct GelesenListe {
    Stand stand;
    PtString suche, stichtag;
    bool ohneAusgeschiedene = false;
    std::vector<unsigned long> keys;
    std::vector<PtString> namen;
  };
  std::unique_ptr<GelesenListe> m_gelesenListe;
  // The last list of every employee's current record.
  struct GelesenAlle {
    Stand stand;
    std::vector<unsigned long> keys;
  };
  std::unique_ptr<GelesenAlle> m_gelesenAlle;
  // The last list of a period (every page of a survey asks it again).
  struct GelesenZeitraum {
    Stand stand;
    PtString von, bis;
    std::vector<unsigned long> keys;
    std::vector<PtString> namen;
  };
  std::unique_ptr<GelesenZeitraum> m_gelesenZeitraum;
  int m_nPrepared = 0;
  struct Lesepuffer;
  std::unique_ptr<Lesepuffer> m_lesepuffer;
  // The steps of GetWerte around the searches: each request reset and made
  // the searches of the read (or answered by GetWert: the walks, lists and
  // a read without a database); then, once the rows are weighed, the
  // answers made (the records of employees without a stored value read
  // together first), false when those records could not be read.
  void BereiteSuchenVor(std::vector<WertAnfrage>& anfragen, PtBase* base);
  [[nodiscard]] bool Beantworte(std::vector<WertAnfrage>& anfragen, PtBase* base);
};

}  // namespace host
