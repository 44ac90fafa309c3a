#pragma once
// Certificates of an absence, as the payroll's link, the proposal list and
// the collective creation ask for them: the split of an absence into the months of its
// certificates, the form id of a form number, and the creation through the
// new-form dialog.
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class Mandant;

// One certificate run of an absence: its period, its certificate month
// (null: the link's) and the month settings the certificate form reads
// while it is made.
struct FehlzeitTeil {
  PtDate beginn, ende;
  int anzMonate = 1;
  PtDate monat = PtDate::Null();
};
struct FehlzeitAufteilung {
  bool einstellungen = false;  // the month settings are set for the runs
  bool zweigeteilt = false;
  // An absence of the monthly certificates over more than two calendar
  // months: it has no runs (FehlzeitZuLangText says why).
  bool zuLang = false;
  PtString vonBisErsterMonat, vonBisZweiterMonat;
  std::vector<FehlzeitTeil> teile;
};
// ZMVFunc's month settings, which the certificate form reads while it is
// made, set for the runs of one absence; they come back as they were when
// this goes.
class FehlzeitEinstellungen {
 public:
  FehlzeitEinstellungen();
  ~FehlzeitEinstellungen();
  FehlzeitEinstellungen(const FehlzeitEinstellungen&) = delete;
  FehlzeitEinstellungen& operator=(const FehlzeitEinstellungen&) = delete;
  // Split or not, and the periods of the months; the number of months is
  // each run's own.
  void Setze(const FehlzeitAufteilung& a);

 private:
  int m_anz;
  bool m_geteilt;
  PtString m_erster, m_zweiter;
};
// The calendar months an absence touches, the year counted: 1 within a
// month, 2 from December into January, 13 from March into March of the next
// year.
int FehlzeitMonate(const PtDate& beginn, const PtDate& ende);
// Whether an absence runs into another month (or year): the certificates of
// the forms 1202 and 1223 then cover one month each.
bool FehlzeitUeberZweiMonate(const PtDate& beginn, const PtDate& ende);
// The one line that refuses an absence of the forms 1202 and 1223 over more
// than two calendar months: the months it spans, and that each month is
// certified on its own.
PtString FehlzeitZuLangText(const PtDate& beginn, const PtDate& ende);
// Forms 1202 and 1223 certify an absence per month: one that runs into the
// next month is split at the end of its first month, and the second part is
// certified for its own month. One over more than two months gets no
// certificate at all (zuLang): none of its months is left out unsaid.
FehlzeitAufteilung TeileFehlzeit(const PtString& formNr, const PtDate& beginn, const PtDate& ende);

// The catalogue form id of a link's form number; sonderdatum tells whether
// the month of employment becomes the special date (forms 1202 and 1223 of
// the procedure versions 700 to 799 are the form 1215).
long LinkFormularId(const PtString& formNr, int katalogjahr, unsigned long eelVersion, bool& sonderdatum);

[[nodiscard]] bool ErstelleEntgeltbescheinigungAusFehlzeit(Mandant* satz, const PtString& formNr, const PtDate& beschMonat,
                                             const PtDate& lArbTag, const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                             const PtString& name, const PtString& vorname, const PtString& referenz,
                                             const PtDate& abrMonat, const PtDate& fehlzEnde);
// The certificates of one absence, split as TeileFehlzeit says, each made
// only after the one before it was; ZMVFunc's month settings come back as
// they were. An absence over more than two months is refused with its line
// and nothing is made. Whether every certificate was made.
[[nodiscard]] bool ErstelleEntgeltbescheinigungenAusFehlzeit(Mandant* satz, const PtString& formNr,
                                                             const PtDate& beschMonat, const PtDate& lArbTag,
                                                             const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                                             const PtString& name, const PtString& vorname,
                                                             const PtString& referenz, const PtDate& abrMonat,
                                                             const PtDate& fehlzEnde);
