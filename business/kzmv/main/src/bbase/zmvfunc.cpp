/*
 * Picks procedure versions by date, keeps the dialogs' hand-over values, and gives the module its
 * access to folders, stored parameters and the payroll module, with a set of text, date and number
 * conversions beside them. The hand-over values sit in one static struct that getters and setters
 * reach through GetEinstellungen, so a value set by one caller is seen by the next. Use2012 has to
 * run before GetUse2012. SetGetParam brackets its database access with a lock, and CallLohn wraps
 * the parameters in a request and searches that same request for the answer.
 */
#include "bbase/zmvfunc.h"

#include <array>
#include <cstdlib>

#include "bbase/sprintfclocale.h"
#include "instkonf/instkonf.h"
#include "stammkern/stammkern.h"
#include "trq/fvassert.h"
#include "trq/rqxml.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tgui.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/strmfmt.h"

namespace {

// Settings that the user interface hands from one dialog to the next; they
// live as long as the process and are never stored.
struct Einstellungen {
  int anzMonate = 0;
  PtString vonBisErsterMonat;
  PtString vonBisZweiterMonat;
  bool zweigeteilteFehlzeit = false;
  // Stays -1 until Use2012 stores 0 or 1; GetUse2012 asserts on anything else.
  int m_iUse2012 = -1;  // not set
  int beaFreigabe = -1;  // not set
};

Einstellungen& GetEinstellungen() {
  // Built on the first call and handed out by reference, so setters write straight into the one
  // shared object.
  static Einstellungen einstellungen;
  return einstellungen;
}

}  // namespace

// --- procedure versions ----------------------------------------------------

unsigned long ZMVFunc::GetEELVersion() {
  PtDate heute;
  unsigned long version = 50;
  // Runs from oldest to newest, a later match overwriting the earlier one: August 2018 passes both
  // checks and ends at 901. Reversing the order would leave 900.
  if (TMonatJahr(1, 2018) <= heute) version = 900;
  if (TMonatJahr(7, 2018) <= heute) version = 901;
  if (TMonatJahr(1, 2020) <= heute) return 1000;

  // Developers test the version of 2020 before its time through this date.
  PtString systemzeit;
  AGetLocalProfileSetting("lohn", "Systemzeit", PtString(), systemzeit, "todebug.ini");
  // Ten characters are the length of "01.01.2020"; a time behind the date is cut off before
  // parsing.
  systemzeit = systemzeit.Left(10);
  PtDate datum = PtDate::Null();
  if (!systemzeit.IsEmpty() && ConvertStringToDate(systemzeit, datum, '.') && datum.IsDate() &&
      TMonatJahr(1, 2020) <= datum)
    return 1000;
  return version;
}

unsigned long ZMVFunc::GetBEAVersion() {
  TMonatJahr monat(PtDateTime().GetDate());
  unsigned long version = 12014;
  if (TMonatJahr(1, 2015) <= monat) version = 12015;
  if (TMonatJahr(1, 2016) <= monat) version = 12016;
  return version;
}

bool ZMVFunc::IsMeldungAktiviert(DatUebTyp typ) {
  unsigned long version = GetEELVersion();
  bool kinderpflege = typ.GetTyp() == DatUebTyp::EntgKVKindPfleg || typ.GetTyp() == DatUebTyp::EntgUVKindPflegVerletztGeld;
  return !(version >= 700 && version < 800 && kinderpflege);
}

bool ZMVFunc::IsBEAArbeitsbescheinigungFreigegeben() {
  int& freigabe = GetEinstellungen().beaFreigabe;
  if (freigabe == -1) freigabe = 1;
  return freigabe == 1;
}

// Assigning a fresh struct brings the member initialisers back, including the two -1 marks, while
// the object itself stays in place.
void ZMVFunc::ResetEinstellungen() { GetEinstellungen() = Einstellungen{}; }

// 2011 stores 0, 2012 stores 1.
void ZMVFunc::Use2012(int year) { GetEinstellungen().m_iUse2012 = year > 2011 ? 1 : 0; }

bool ZMVFunc::GetUse2012() {
  int m_iUse2012 = GetEinstellungen().m_iUse2012;
  if (!(0 == m_iUse2012 || 1 == m_iUse2012))
    FV_Assert(__FILE__, __LINE__, "0 == m_iUse2012 || 1 == m_iUse2012", "ZMVFunc::GetUse2012()");
  return m_iUse2012 == 1;
}

// --- settings ----------------------------------------------------------------

int ZMVFunc::GetAnzMonate() { return GetEinstellungen().anzMonate; }
void ZMVFunc::SetAnzMonate(int months) { GetEinstellungen().anzMonate = months; }
PtString ZMVFunc::GetVonBisErsterMonat() { return GetEinstellungen().vonBisErsterMonat; }
void ZMVFunc::SetVonBisErsterMonat(PtString text) { GetEinstellungen().vonBisErsterMonat = std::move(text); }
PtString ZMVFunc::GetVonBisZweiterMonat() { return GetEinstellungen().vonBisZweiterMonat; }
void ZMVFunc::SetVonBisZweiterMonat(PtString text) { GetEinstellungen().vonBisZweiterMonat = std::move(text); }
bool ZMVFunc::IsZweigeteilteFehlzeit() { return GetEinstellungen().zweigeteilteFehlzeit; }
void ZMVFunc::SetZweigeteilteFehlzeit(bool split) { GetEinstellungen().zweigeteilteFehlzeit = split; }

// --- folders, parameters, payroll module -------------------------------------

PtString ZMVFunc::GetPath(ZMVFilePath kind) {
  CDestinationManager* ziele = GetDestinationManager();
  switch (kind) {
    case eZMVPfad: return ziele->Get(33, PtString());
    case eZMVPfadZiel21: return ziele->Get(21, PtString());
    // The file name is appended without a separator, so the folder text has to end with one.
    case eZMVConfigDatei: return ziele->Get(46, PtString()) + "zmv_config.xml";
  }
  return PtString();
}

// The dots keep the parts apart: 1, 20, 3 gives "1.20.3", while 12, 0, 3 gives "12.0.3".
PtString ZMVFunc::BuildKey(unsigned long n1, unsigned long n2, unsigned long n3) {
  return PtString(n1) + "." + PtString(n2) + "." + PtString(n3);
}

void ZMVFunc::SetGetParam(bool write, const char* name, unsigned long n1, unsigned long n2, unsigned long n3,
                          PtString& value) {
  TRef<TDatabaseProperty> satz(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
  // Leaves before the unlock below, so only a lock that was obtained is given back.
  if (satz->LockObject() != 0) return;
  PtString key = BuildKey(n1, n2, n3);
  PtString propertyName(name ? name : "");
  if (write) {
    satz->SetValue(key, propertyName, value, 0);
  } else {
    // Emptied first so that the caller's old text cannot pass for a stored one.
    value.Empty();
    satz->GetValue(key, propertyName, value, 0);
  }
  // A lock that cannot be given back keeps the other workstations out of
  // the module's settings: that is said, the value itself is done.
  if (satz->UnLockObject() != 0)
    FV_Assert("zmvfunc", __LINE__, "UnLockObject", "Die Sperre der Einstellungen \"ZMV\" konnte nicht aufgehoben werden.");
}

int ZMVFunc::CallLohn(const PtString& function, RQXMLItem* parameters, std::unique_ptr<RQXMLItem>* result) {
  // Cleared ahead of every return, so a failed call never leaves an older answer with the caller.
  if (result) result->reset();
  if (function.IsEmpty() || !parameters) return -2;
  auto anfrage = std::make_unique<RQXMLItem>("Funktion");
  anfrage->SetParam("name", function);
  // The request gets a copy; the caller's element stays the caller's.
  anfrage->AddItem(parameters->Duplicate());

  RQManager* manager = GetCurrentRQManager();
  if (!manager) return -1;
  TObject* object = nullptr;
  if (int rc = manager->GetGUI(7, 0, object)) return rc;
  TRef<TObject> lohn(object);
  auto* gui = dynamic_cast<TGUI*>(object);
  if (!gui || !gui->HandleRequest(anfrage.get())) return 0;

  // The answer follows the parameters, which may carry any name.
  RQXMLItem* antwort = nullptr;
  // Item 0 is the parameter copy added above, so a parameter element that is itself named "result"
  // is not mistaken for the answer.
  for (int i = 1; i < anfrage->GetCount() && !antwort; ++i)
    if (anfrage->GetItem(i)->GetName() == "result") antwort = anfrage->GetItem(i);
  if (!antwort) return 0;
  int rc = antwort->GetParam("result").ToInt();
  // The answer element is part of the request, which is destroyed on return, hence the copy.
  if (result) *result = antwort->Duplicate();
  return rc;
}

// --- conversions ---------------------------------------------------------------

int ZMVFunc::ConvertDateTimeToString(const PtDateTime& dateTime, PtString& text) {
  text = StrmFmt(dateTime.GetDate(), DATE_STYLE_TTMMJJJJ).GetText();
  const PtTime& zeit = dateTime.Time();
  // The hour is padded with a blank, so the time always fills eight characters (" 9:05:03");
  // ConvertStringToDateTime relies on that width.
  text += FormatCLocale("  %2d:%02d:%02d\n", zeit.Hour(), zeit.Minute(), zeit.Second());
  return text.Left(2) == "00" ? 0 : 1;
}

int ZMVFunc::ConvertStringToDateTime(PtString& text, PtDateTime& dateTime) {
  // The trim must come first: it drops the closing line break, which would otherwise shift the
  // last eight characters by one. "01.02.2018   9:05:03" then splits into "01.02.2018" and "
  // 9:05:03".
  text.Trim();
  PtDate datum = PtDate::Null();
  PtTime zeit = PtTime::Null();
  ConvertStringToDate(text.Left(10), datum, '.');
  ConvertStringToTime(text.Right(8), zeit);
  dateTime = PtDateTime(datum, zeit);
  return 0;
}

PtString ZMVFunc::FormularnameOhneSchluessel(const PtString& auftragsName, unsigned long* schluessel) {
  const std::string name = auftragsName.Utf8();
  // The last bar counts, so "A|B|1202" gives the name "A|B" and the key 1202.
  const size_t strich = name.rfind('|');
  if (schluessel) *schluessel = 0;
  // The length includes the bar, which leaves at most nine digits; such a number fits an unsigned
  // long, so std::stoul below cannot throw. A missing, longer or non-numeric key returns the name
  // unchanged with key 0.
  if (strich == std::string::npos || strich + 1 == name.size() || name.size() - strich > 10 ||
      name.find_first_not_of("0123456789", strich + 1) != std::string::npos)
    return auftragsName;
  if (schluessel) *schluessel = std::stoul(name.substr(strich + 1));
  return PtString(name.substr(0, strich));
}

double ZMVFunc::ConvertStringToDouble(PtString text) {
  // Grouping dots must go before the comma becomes a dot; the other way round "1.234,56" would end
  // as 123456.
  text.Remove('.');
  text.ReplaceAll(",", ".");
  return text.ToDouble();
}

PtDate ZMVFunc::LetzterTagDesMonats(const PtDate& date) {
  if (date.IsNull()) return PtDate::Null();
  // A month outside 1 to 12 has no last day to compute; the date goes back as it came.
  if (date.Month() < 1 || date.Month() > 12) return date;
  return PtDate(1, date.Month(), date.Year()).LastOfMonth();
}

eZMVMeldeTyp ZMVFunc::GetMeldeTyp(PtString text) {
  if (text == "1") return eZMVMeldeTypVerdiensterhebung;
  if (text == "2") return eZMVMeldeTypEntgelt;
  if (text == "4") return eZMVMeldeTypAnforderung;
  if (text == "5") return eZMVMeldeTypArbeitsbescheinigung;
  return eZMVMeldeTypAllgemein;
}

PtString ZMVFunc::MeldeStatusKurzFromFormularStatus(FormularStatus status) {
  switch (status) {
    case eUnbekannt: return "Unbekannt";
    case eNichtErstellt: return "Nicht erstellt";
    case eErstellt: return "Erstellt";
    case eGesendet: return "Gesendet";
    case eStornierungBereitgestellt: return "Stornierung bereitgestellt";
    case eStorniert: return "Storniert";
  }
  // Reached only by a number outside the enumeration, which gives an empty text rather than
  // "Unbekannt".
  return PtString();
}

unsigned int ZMVFunc::BGIKNrKonvertierung(PtString number) {
  // The last six characters, right-aligned; anything but a digit counts 0.
  std::array<int, 6> stellen{};
  int len = number.Len();
  for (int i = 0; i < 6; ++i) {
    int pos = len - 6 + i;
    // Places in front of a short text stay 0, so "42" counts as "000042".
    if (pos < 0) continue;
    char c = number[pos];
    if (c >= '0' && c <= '9') stellen[static_cast<size_t>(i)] = c - '0';
  }
  unsigned int summe = 0;
  for (size_t i = 0; i < stellen.size(); ++i) {
    // First, third and fifth place are doubled. "123456" gives 2, 2, 6, 4, 10 and 6; the 10 counts
    // as 1, the sum is 21 and the check digit 1.
    int wert = i % 2 == 0 ? stellen[i] * 2 : stellen[i];
    summe += static_cast<unsigned int>(wert / 10 + wert % 10);  // cross sum of at most two digits
  }
  return summe % 10;
}
