#pragma once
// The host's payroll project (project type 7 of a client): answers payroll
// values by name and a few payroll states. The host application implements
// it; the module only calls these operations.
#include <ostream>
#include <vector>

#include "objdb/pterr.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"

class RQXMLItem;
class CWnd;
namespace instkonf {
class GeheimerText;
}

class TLohnProject : public TProject {
 public:
  // The source of a value: client data, employee data, health-insurer data.
  enum LohnType { Mandant = 1, Arbeitnehmer = 2, Krankenkasse = 3 };

  using TProject::TProject;

  // Index codes of the employee walk (all with LohnType 2): -1 with key 0 and
  // an empty name (and no period) gives the key of the first employee as an
  // integer value, -3 the key of the next one (a non-zero answer after the
  // last); -4 with key 0 answers for the employee the walk stands on
  // ("Anzahl" with key 0 and -4 the number of employees, or the rows of the
  // list opened last); -5 with an employee number and an empty name that
  // employee's current running number; -6 with an employee key the named
  // value valid over the bounds (the value of index 1 that the bounds'
  // period finds); -7 with key 0 and an empty name the conversion check of
  // the number in the value.
  static constexpr int IndexErster = -1;
  static constexpr int IndexNaechster = -3;
  static constexpr int IndexAktuell = -4;
  static constexpr int IndexLfdNr = -5;
  static constexpr int IndexWert = -6;
  static constexpr int IndexKonvertiert = -7;
  // Lists with rows: -1 with "keineStorniertenAN" or a search text opens a
  // chooser's list; -1 with key 0, an empty name and a period (from or to a
  // date) opens the list of the period: every employee record whose
  // employment overlaps it (a re-entry is a row of its own), by number and
  // running number, and gives the first key (a non-zero answer when it is
  // empty). -9 sorts the list (key 1 by name, the value 1 descending), -2
  // stands on a row (the value: its index from 0, then its key; a non-zero
  // answer past the end).
  static constexpr int IndexSortiere = -9;
  static constexpr int IndexZeile = -2;

  // Virtual operations, in the order of the payroll project's interface.
  virtual int GetWertFormatted(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                               const PtDate& to, PtString& text, int index) = 0;
  // 0 when the value was found, Lesefehler when the payroll could not be
  // read (not the same as a value that is not there), another code when
  // there is no such value.
  static constexpr int Lesefehler = PtErrCode::Error;
  virtual int GetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                      TVariant& value, int index) = 0;
  virtual int SetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                      TVariant& value, int index) = 0;

  // One value of a read of many: asked as GetWert asks it (as
  // GetWertFormatted with bFormatiert), answered with what that read
  // answers: rc, and the value (or text) when rc is 0.
  struct WertAnfrage {
    int lohnType = 0;
    unsigned long key = 0;
    PtString name;
    PtDate from = PtDate::Null();
    PtDate to = PtDate::Null();
    int index = 1;
    bool bFormatiert = false;
    int rc = -1;
    TVariant value;
    PtString text;
  };
  // Answers every request as its own read would, in one go where the
  // payroll can. 0 when the answers stand; otherwise (a read that failed,
  // not a value that is missing) the answers are not to be used. By
  // default each request is read by itself.
  [[nodiscard]] virtual int GetWerte(std::vector<WertAnfrage>& anfragen) {
    for (WertAnfrage& a : anfragen) {
      a.value.Clear();
      a.text = PtString();
      a.rc = a.bFormatiert ? GetWertFormatted(a.lohnType, a.key, a.name, a.from, a.to, a.text, a.index)
                           : GetWert(a.lohnType, a.key, a.name, a.from, a.to, a.value, a.index);
    }
    return 0;
  }
  virtual void Prepare(int mode) = 0;
  // The employee keys of an employee in a month.
  virtual int GetANinMonat(unsigned long number, unsigned short lfdNr, PtDate month,
                           std::vector<unsigned long>& keys) = 0;
  // The client's current payroll month in date.
  virtual int GetAbrMonat(int mode, int& value, PtDate& date) = 0;
  virtual int GetMeldeMonat(unsigned long key, TMonatJahr& month) = 0;
  // The person's employment record before the given one (number and
  // running number): 0; a non-zero answer when there is none, Lesefehler
  // when the payroll could not be read (not the same as none).
  [[nodiscard]] virtual int GetPrevAN(unsigned long number, unsigned short lfdNr, unsigned long& prevNumber,
                        unsigned short& prevLfdNr) = 0;
  // The external core check of a message file; its answer is the check's
  // result.
  virtual int StartKernpruefung(std::ostream& log, const PtString& pruefDatei, const PtString& vorlaufDatei,
                                const PtString& version, PtString& info, const PtString& ergebnisDatei) = 0;
  // A simulated payroll run with the configuration item; 0 when it ran.
  virtual int SimulierteAbrechnung(RQXMLItem* konfiguration, int value) = 0;
  // An address on the 'to' date, by position: the name line, then name 1,
  // name 2, short name, branch, street, postcode and town. The modes
  // 0, 0, 1, 0 ask for the employer; 2 ("KM" names) or 0 ("KK" names), then
  // 1, 1, 0 for the health insurer of the employee (key). 0 when the
  // address was found.
  virtual int GetAdresse(const PtDate& bis, unsigned long mandantNr, unsigned long key, PtString& anschrift,
                         PtString& name1, PtString& name2, PtString& kurzbez, PtString& branche, PtString& strasse,
                         PtString& plz, PtString& ort, int modus1, int modus2, int modus3, int modus4) {
    (void)bis, (void)mandantNr, (void)key, (void)anschrift, (void)name1, (void)name2, (void)kurzbez, (void)branche;
    (void)strasse, (void)plz, (void)ort, (void)modus1, (void)modus2, (void)modus3, (void)modus4;
    return -1;
  }
  // The period a form of a catalogue year gets when its own period has no
  // 'to' year; 0 when there is one.
  virtual int GetVorgabeZeitraum(int vj, PtDate& von, PtDate& bis) {
    (void)vj, (void)von, (void)bis;
    return -1;
  }
  // The payroll's choosers, each a dialog of the host over a list: the
  // clients (with a preset number and a text), the codes of a list kind (4
  // acceptance offices, 24 health insurers) of a client, the employees of a
  // client. 0 and the chosen number, nonzero when nothing was chosen.
  virtual int WaehleMandant(unsigned long vorgabe, const PtString& text, CWnd* parent, unsigned long& nr) {
    (void)vorgabe, (void)text, (void)parent, (void)nr;
    return -1;
  }
  virtual int WaehleCode(int listenArt, TMandant* mandant, CWnd* parent, long& nr) {
    (void)listenArt, (void)mandant, (void)parent, (void)nr;
    return -1;
  }
  virtual int WaehleArbeitnehmer(unsigned long mandantNr, CWnd* parent, unsigned long& nr) {
    (void)mandantNr, (void)parent, (void)nr;
    return -1;
  }
  // One exchange with the statistics offices' eSTATISTIK.core service: the
  // operation ("VVESend" sends the payload file, "VVEReceive" fetches the
  // check protocol of the reference the credentials end with), the
  // credentials "id;password[;reference]", errors into the log stream; the
  // payroll project leaves its answer in the result file between a line
  // "ErgebnisAnf" and a line "ErgebnisEnd". 0 when the service accepted the
  // request, else a negative code of the connector. By default no exchange
  // is possible. The credentials stay in guarded memory, kept out of core
  // dumps: an implementation reads them there and copies no more of them
  // than the reference.
  virtual int StartEStatUebertragung(std::ostream& log, PtString payloadDatei, const instkonf::GeheimerText& zugang,
                                     PtString operation, PtString& leer, PtString ergebnisDatei) {
    (void)log, (void)payloadDatei, (void)zugang, (void)operation, (void)leer, (void)ergebnisDatei;
    return -1;
  }
};
