#pragma once
// ZMVFunc: the module's common functions. The procedure versions of the
// electronic income certificates (EEL) and employment certificates (BEA) by
// the calendar, process-wide settings that the dialogs hand on to each
// other, the module's folders, parameters in the database property set
// "ZMV", calls of the payroll module, two payroll facts of an employee, the
// conversions of dates, numbers, message kinds and status codes, and the
// translation tables between absence keys, form numbers and reason texts.
//
// The class has no state of its own and every member is static; callers
// that hold a ZMVFunc (on the stack or as a member) reach them through it as
// well. Everything runs on the host's user-interface thread; the settings
// are plain process-wide values.
#include <memory>

#include "bbase/datuebtyp.h"
#include "bbase/zmvmeldetyp.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class RQXMLItem;
class TMandant;
class TPtrList;
class TZMVFormularSet;
class TZMVProject;
class ZMVData;

class ZMVFunc {
 public:
  // Status of a stored form's electronic message.
  enum FormularStatus : int {
    eUnbekannt = 0,
    eNichtErstellt = 1,
    eErstellt = 2,
    eGesendet = 3,
    eStornierungBereitgestellt = 4,
    eStorniert = 5,
  };

  // Kinds of path that GetPath returns.
  enum ZMVFilePath : int {
    eZMVPfad = 0,          // setup destination 33: the catalogue folder
    eZMVPfadZiel21 = 1,    // setup destination 21
    eZMVConfigDatei = 2,   // "zmv_config.xml" in setup destination 46
  };

  ZMVFunc() = default;

  // --- procedure versions --------------------------------------------------
  // 50, 900 from January 2018, 901 from July 2018, 1000 from January 2020.
  // Before 2020 the date "Systemzeit" of "todebug.ini" (section "lohn") can
  // raise the version to 1000, never lower it.
  static unsigned long GetEELVersion();
  // 12014, 12015 from January 2015, 12016 from January 2016.
  static unsigned long GetBEAVersion();
  // Whether messages of the type can be made with the version in force.
  static bool IsMeldungAktiviert(DatUebTyp typ);
  static bool IsBEAArbeitsbescheinigungFreigegeben();
  static void Use2012(int year);
  static bool GetUse2012();

  // --- settings handed from one dialog to the next ------------------------
  static int GetAnzMonate();
  static void SetAnzMonate(int months);
  static PtString GetVonBisErsterMonat();
  static void SetVonBisErsterMonat(PtString text);
  static PtString GetVonBisZweiterMonat();
  static void SetVonBisZweiterMonat(PtString text);
  static bool IsZweigeteilteFehlzeit();
  static void SetZweigeteilteFehlzeit(bool split);
  // Back to the settings of a process that just started (the 2012 switch
  // and the release of employment certificates not set), for tests that
  // must not depend on what an earlier one left.
  static void ResetEinstellungen();

  // --- folders, parameters, payroll module ---------------------------------
  static PtString GetPath(ZMVFilePath kind);
  // Writes or reads a text of the property set "ZMV" under the key
  // "<n1>.<n2>.<n3>" and the name. When the set cannot be locked nothing is
  // read or written and the value keeps what the caller passed.
  static void SetGetParam(bool write, const char* name, unsigned long n1, unsigned long n2, unsigned long n3,
                   PtString& value);
  // Calls a named function of the payroll module with a parameter element.
  // Answers the function's result (the attribute "result" of the answer
  // element "result"); result, when given, receives a copy of that element.
  // -2 without name or parameters, -1 without a business-object manager, the
  // error of fetching the payroll module, 0 when it refuses the request or
  // gives no answer element.
  static int CallLohn(const PtString& function, RQXMLItem* parameters, std::unique_ptr<RQXMLItem>* result = nullptr);

  // --- conversions ---------------------------------------------------------
  // "TT.MM.JJJJ  HH:MM:SS\n"; 0 for a null date, else 1.
  static int ConvertDateTimeToString(const PtDateTime& dateTime, PtString& text);
  // Reads what ConvertDateTimeToString wrote (text is trimmed in place);
  // parts that do not parse stay null. Always 0.
  static int ConvertStringToDateTime(PtString& text, PtDateTime& dateTime);
  // The form name of a message order's name ("<form name>|<form key>") as
  // a person reads it: without the key (given in schluessel, 0 for a name
  // without one, which stays as it is).
  static PtString FormularnameOhneSchluessel(const PtString& auftragsName, unsigned long* schluessel = nullptr);
  // German number text: "1.234,56" gives 1234.56 ("." groups, "," decimals).
  static double ConvertStringToDouble(PtString text);
  // The last day of the date's month; the null date stays null.
  static PtDate LetzterTagDesMonats(const PtDate& date);
  // "1", "2", "4", "5" give that kind; every other text 0.
  static eZMVMeldeTyp GetMeldeTyp(PtString text);
  static PtString MeldeStatusKurzFromFormularStatus(FormularStatus status);
  // Check digit (0 to 9) of an accident-insurance institution number from
  // its last six characters.
  static unsigned int BGIKNrKonvertierung(PtString number);

  // --- payroll facts of an employee ---------------------------------------
  // The collective-agreement binding "Tarifbindung" of a key into value;
  // true unless it is 0 or 6.
  static bool GetTarifbindung(ZMVData* data, unsigned long key, int& value);
  // The start of the employment relation: the entry date "Eintritt" of the
  // first of a chain of seamless re-entries; the null date when the chain's
  // previous records could not be read.
  static PtDate GetAVBeg(ZMVData* data, unsigned long key, const PtDate& date);

  // --- absence and form-id mappings ----------------------------------------
  // FEHLART code 1 to 4 of a kind-of-absence text, 0 for others.
  static unsigned short ArtDerFehlzeitToFEHLART(const PtString& art);
  // The certificates' kind of absence ("01" to "16") of a payroll absence
  // key; empty when it has none.
  static PtString FehlzeitenschluesselZuArtDerFehlzeit(const PtString& schluessel);
  // The payroll reason text of a form number (some end in a blank).
  static PtString FormIDToLohngrund(int formularNr);
  // The reason text of further absence keys.
  static PtString FormIDToLohngrundErweitert(int schluessel);
  // Replaces a code of a change of working time by its reason text.
  static void GetGRUNDARBEITSZEITAENDERUNG(PtString& code);
  // Certificate form of an absence key and back; 0 (with an assertion) for
  // a value outside the table.
  static int GetFormIDFromLohnFehlzeitID(PtString schluessel);
  static int GetLohnFehlzeitIDFromFormID(PtString formularNr);
  // The absence key when the request form accepts it, else 0.
  static int GetLohnFehlzeitIDFromFormID_DBVO(PtString formularNr, int schluessel, ZMVData* data, int index,
                                       unsigned long anKey);

  // --- absences of an employee ---------------------------------------------
  // The absences in the payroll's slots 1 to 30 that fit a certificate form
  // (form number 1101, 1202, 1741 ...; 0 for any form), read at the second
  // date when useSecond is set, else at the first. Each is appended to out
  // as a new RQXMLItem (the caller deletes them) with the attributes
  // "nummer", "FehlzeitVon", "FehlzeitGrund", "FehlzeitBeschMonat",
  // "FehlzeitLArbTag", "name", "vorname", "FehlzeitID", "AbrMonat" and
  // "FehlzeitBis". A valid first date asks for the one absence that starts
  // on it. The third date is not read.
  static void GetFehlzeiten(TPtrList& out, TMandant* mandant, unsigned long an, int formularNr, PtDate erstes,
                            PtDate zweites, PtDate drittes, bool zweitesNutzen);
  // The same without the form test: every absence with a start, or the one
  // that starts on beginn when that is a valid date.
  static void GetFehlzeitenByFehlzeitbeginn(TPtrList& out, TMandant* mandant, unsigned long an, PtDate stichtag,
                                            PtDate beginn);
  // The short status text of the message of the stored form that was made
  // for an absence record of the lookups above (form group: catalogue id /
  // 100); "Unbekannt" when no stored form belongs to it. A given form list
  // is filtered anew for all forms of the client.
  static PtString StatusDerFehlzeit(TZMVProject* project, TZMVFormularSet* liste, unsigned long anKey,
                                    int formularGruppe, RQXMLItem* fehlzeit);

 private:
  static PtString BuildKey(unsigned long n1, unsigned long n2, unsigned long n3);
};
