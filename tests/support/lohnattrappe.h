#pragma once
// A scripted payroll project (project type 7) for tests of the code that asks
// the payroll: answers come from a table of (kind of data, key, name, index)
// or from a test's own function, every question is recorded, and the
// employee walk runs over a list of keys.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "trq/tlohnproject.h"

namespace testsupport {

class LohnAttrappe : public TLohnProject {
 public:
  struct Frage {
    int lohnType;
    unsigned long key;
    std::string name;  // UTF-8
    PtDate from, to;
    int index;
  };
  struct Antwort {
    int rc = 0;
    TVariant value;
  };
  // A test's own answer: true when it answered (rc and value set).
  using Sonder = std::function<bool(const Frage& frage, TVariant& value, int& rc)>;

  LohnAttrappe() : TLohnProject(nullptr, nullptr) {}

  // Makes a payroll project for the client: the factory of project type 7
  // hands it out from now on (for every client that has not got its payroll
  // project yet). The caller holds one reference.
  static LohnAttrappe* Installiere();

  // An answer in the table (rc 0: found, value written).
  void Setze(int lohnType, unsigned long key, const std::string& name, int index, TVariant value, int rc = 0);
  // An answer valid from von to bis (a null date: open), found for a
  // question whose period overlaps it, as the host's payroll matches its
  // rows: of several, the one that starts last. A question without a period
  // finds every such answer. Answers of Setze come first.
  void SetzeZeitraum(int lohnType, unsigned long key, const std::string& name, int index, const PtDate& von,
                     const PtDate& bis, TVariant value);
  // The employee walk (-1, -3, -4) over these keys; they are also the list
  // of a period (-1 with a period, -2 by row; m_nListeRc answers the
  // opening when it is not 0), and -6 asks a key's value of index 1.
  std::vector<unsigned long> m_Walk;
  int m_nListeRc = 0;
  Sonder m_Sonder;

  std::vector<Frage> m_Fragen;   // every GetWert question
  std::vector<Frage> m_Schreib;  // every SetWert
  std::vector<TVariant> m_SchreibWerte;
  int m_nSetWertRc = 0;
  int m_nPrepared = 0;

  // Answers of the other operations.
  PtDate m_AbrMonat = PtDate::Null();
  int m_nMeldeRc = 0;
  TMonatJahr m_MeldeMonat;
  int m_nPrevRc = 0;
  unsigned long m_nPrevNr = 0;
  unsigned short m_nPrevLfd = 0;
  std::vector<unsigned long> m_ANinMonat;

  // Questions asked with a name.
  std::vector<Frage> FragenNach(const std::string& name) const;

  int GetWertFormatted(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                       PtString& text, int index) override;
  int GetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index) override;
  int SetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
              TVariant& value, int index) override;
  // A read of many answers as its requests' own reads (each recorded), or
  // fails with m_nGetWerteRc when that is set (and asks nothing).
  int GetWerte(std::vector<WertAnfrage>& anfragen) override {
    ++m_nGetWerte;
    return m_nGetWerteRc != 0 ? m_nGetWerteRc : TLohnProject::GetWerte(anfragen);
  }
  int m_nGetWerteRc = 0;
  int m_nGetWerte = 0;  // reads of many
  void Prepare(int mode) override { m_nPrepared = mode; }
  int GetANinMonat(unsigned long number, unsigned short lfdNr, PtDate month, std::vector<unsigned long>& keys) override;
  int GetAbrMonat(int mode, int& value, PtDate& date) override;
  int GetMeldeMonat(unsigned long key, TMonatJahr& month) override;
  int GetPrevAN(unsigned long number, unsigned short lfdNr, unsigned long& prevNumber,
                unsigned short& prevLfdNr) override;
  int StartKernpruefung(std::ostream&, const PtString&, const PtString&, const PtString&, PtString&,
                        const PtString&) override {
    return 0;
  }
  // Records a copy of every simulated run's item; answers m_nAbrechnungRc
  // after running m_BeiAbrechnung (a test's stand-in for the run's results).
  int SimulierteAbrechnung(RQXMLItem* konfiguration, int value) override;
  std::vector<std::shared_ptr<RQXMLItem>> m_Abrechnungen;
  std::vector<int> m_AbrechnungWerte;
  int m_nAbrechnungRc = 0;
  std::function<void(const RQXMLItem& konfiguration)> m_BeiAbrechnung;

 private:
  struct Zeitraum {
    PtDate von, bis;
    TVariant value;
  };
  bool FindeZeitraum(int lohnType, unsigned long key, const std::string& name, int index, const PtDate& from,
                     const PtDate& to, TVariant& value) const;

  std::map<std::tuple<int, unsigned long, std::string, int>, Antwort> m_Tabelle;
  std::map<std::tuple<int, unsigned long, std::string, int>, std::vector<Zeitraum>> m_Zeitraeume;
  size_t m_nWalkPos = 0;
};

}  // namespace testsupport
