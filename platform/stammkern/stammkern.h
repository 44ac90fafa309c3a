#pragma once
// The master-data schema: the global database and the client databases of
// the installation, as the workstation in use has them open.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptseiten.h"

class BankKonto;
class Finanzamt;
class Kreditinstitut;
class MandantStamm;

class StammkernStDbTools {
 public:
  // The global database of the current workstation; null without one.
  PtBase* GetGlobalbase() const;
  // The database of a client (by client number) as the current workstation
  // has it open; null when the workstation has no such client.
  PtBase* GetMandantbase(unsigned long mandantNr) const;
  // The bank of an account (global database; the client database and the
  // mode are the framework's): 0, PtErrCode::NotFound or an error code.
  int GetBank(PtBase* mandantBase, const BankKonto& konto, int modus, std::unique_ptr<Kreditinstitut>& out) const;
  // The client's main finance office and the company's deviating one (the
  // global database's office of the master record's number): 0,
  // PtErrCode::NotFound when the record names none, or an error code.
  int Getm_objHauptfinanzamt(const MandantStamm& mandant, std::unique_ptr<Finanzamt>& out) const;
  int Getm_objAbweichendesFirmenfinanzamt(const MandantStamm& mandant, std::unique_ptr<Finanzamt>& out) const;
  // The office of a number as a person typed it (blanks around ignored):
  // 0, PtErrCode::NotFound (also for a text that is no number) or an error.
  int GetFinanzamt(PtBase* globalBase, const PtString& nummer, std::unique_ptr<Finanzamt>& out) const;
};

StammkernStDbTools* GetStammkernStDbTools();

// Query over the clients of the global database. The short name of a client
// is its client number as text. Conditions set one after the other must all
// hold; Oder closes them into one bracket, and the brackets are alternatives.
// Values go into bound parameters only.
//
// A condition on the projects of a client: it takes part in project P
// (20 this module, 7 the payroll program) when its database holds the
// project record of P; the payroll program keeps none in this stand-in, so
// project 7 is there for every client while the host has the program.
class MandantenProjektQuery {
 public:
  void Setm_Projekt(int projekt) { m_projekte.push_back(projekt); }
  const std::vector<int>& Projekte() const { return m_projekte; }

 private:
  std::vector<int> m_projekte;  // all of them
};

class MandantQuery {
 public:
  // The object database's query operators used here.
  enum Operator { kGleich = 1, kHoechstens = 3, kMindestens = 5, kUngleich = 6 };
  // The client number: equal to the text (as text), or at least / at most
  // the number it holds.
  void Setm_KurzBezeichnung(const PtString& kurz, int op = kGleich);
  // The client's name, ignoring case (umlauts too). A value ending in "*"
  // stands for every name that starts with the rest (at most: a name up to
  // the rest or starting with it); any other "*", "?", "%" or "_" is a
  // plain character.
  void Setm_Name(const PtString& name, int op = kGleich);
  // Starts the next alternative.
  void Oder();
  // Conditions on every alternative, answered by the global database's
  // copies of each client's kind and project records (stammkern/
  // mandantkopie.h; a client without copies is left out, and the clients
  // of the current workstation without them get them first): the kind of
  // the client (0 a person, 1 a company, 2 a sole proprietor; equal or,
  // with kUngleich, not equal) and its projects.
  void Setm_Typ(int typ, int op = kGleich) { m_typ = {typ, op}; }
  void Setm_objSetMandantenProjekt(const MandantenProjektQuery& projekte) { m_projekte = projekte; }
  // A further condition on every alternative: SQL over the columns of the
  // client table (its number "mandant.nr") and the texts of its
  // parameters, as protokern::ProjektRechtBedingung gives one.
  void SetBedingung(std::string sql, std::vector<PtString> werte) {
    m_bedingung = std::move(sql);
    m_bedingungWerte = std::move(werte);
  }
  // By name in German order (case ignored, umlauts with their base
  // letters), clients of the same name by number; or by number.
  void SortBym_Name(bool absteigend = false) { m_sortierung = {true, absteigend}; }
  void SortBym_KurzBezeichnung(bool absteigend = false) { m_sortierung = {false, absteigend}; }

  struct Zeile {
    unsigned long id = 0;  // pot id
    unsigned long nr = 0;
    PtString name;
  };
  // The ids (pot ids) of the matching clients, by client number unless
  // sorted otherwise; 0 or an error code.
  [[nodiscard]] int Run(PtBase* globalBase, std::vector<unsigned long>& ids) const;
  [[nodiscard]] int Run(PtBase* globalBase, std::vector<Zeile>& zeilen) const;
  // A page of them: at most anzahl rows from position erste (counted from
  // 0) of the gesamt rows in the query's order; only those rows are read,
  // from the nearest row of the page read last (or either end of the list).
  [[nodiscard]] int Run(PtBase* globalBase, std::vector<Zeile>& zeilen, long erste, long anzahl, long gesamt) const;
  // How many clients match.
  [[nodiscard]] int Count(PtBase* globalBase, long& anzahl) const;
  // The position of a client in the query's order (the rows before it), -1
  // when it does not match.
  [[nodiscard]] int Position(PtBase* globalBase, unsigned long nr, long& position) const;

 private:
  using Wert = std::variant<long long, PtString>;
  // The condition (empty: every client) and its values; 0, or the code of
  // the copies that could not be completed.
  int Auswahl(PtBase* globalBase, std::string& sql, std::vector<Wert>& werte) const;
  std::string Reihenfolge() const;
  struct Bedingung {
    bool name = false;
    int op = kGleich;
    PtString wert;
  };
  std::vector<std::vector<Bedingung>> m_gruppen{1};
  std::pair<bool, bool> m_sortierung{false, false};  // by name, descending
  std::optional<std::pair<int, int>> m_typ;          // kind, operator
  MandantenProjektQuery m_projekte;
  std::string m_bedingung;
  std::vector<PtString> m_bedingungWerte;
  // The reader of the pages with the list it was made for.
  struct Seiten {
    std::string bedingung;
    std::vector<Wert> werte;
    std::pair<bool, bool> sortierung;
    PtSeitenLeser leser;
  };
  mutable std::optional<Seiten> m_seiten;
};
