/*
 * Creates the certificates for one payroll absence. TeileFehlzeit cuts the absence into runs, and
 * ErstelleEntgeltbescheinigungenAusFehlzeit hands them one after another to
 * ErstelleEntgeltbescheinigungAusFehlzeit, which finds the project, form set and catalogue id and
 * lets ZMVNeuDlg make the form. Part of the input travels beside the arguments, as static settings
 * of ZMVFunc, so a FehlzeitEinstellungen has to live around the runs. The first run that fails
 * ends the work with false, and nothing here takes back the runs before it.
 */
#include "dialogs/zmvfehlzeitbescheinigung.h"

#include <algorithm>

#include "basis/zmvdienste.h"
#include "basis/zmvschale.h"
#include "bbase/zmvfunc.h"
#include "dialogs/zmvneudlg.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"
#include "zmvxml/zmvxml.h"

namespace {

// Compares the whole text, so a number with the year already appended, such as 120224, does not
// match.
bool IstMonatsFormular(const PtString& formNr) { return formNr == "1202" || formNr == "1223"; }

// The highest catalogue year of the client's project (0 without one).
int Katalogjahr(TZMVProject* projekt) {
  ZMVXMLDefinition* katalog = projekt ? projekt->GetXMLDefinition() : nullptr;
  if (!katalog) return 0;
  ZMV_Projects auswahl = ProjektAuswahl(projekt);
  PtStringCSet jahre;
  katalog->EnumVJ(jahre, &auswahl);
  // The years are held as text and compared as numbers; starting at 0 also makes an empty list
  // give 0.
  int hoechstes = 0;
  for (int i = 0; i < jahre.GetCount(); ++i) hoechstes = std::max(hoechstes, jahre.GetAt(i).ToInt());
  return hoechstes;
}

}  // namespace

bool ErstelleEntgeltbescheinigungAusFehlzeit(Mandant* satz, const PtString& formNr, const PtDate& beschMonat,
                                             const PtDate& lArbTag, const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                             const PtString& name, const PtString& vorname, const PtString& referenz,
                                             const PtDate& abrMonat, const PtDate& fehlzEnde) {
  // Holds the reference for the raw pointer mandant, which is used down to the dialog call.
  TRef<TMandant> halter;
  if (GetMandantZuSatz(satz, halter.Out()) != 0) return false;
  TMandant* mandant = halter.Get();
  TRef<TZMVProject> projekt(ProjektVon(mandant));
  if (!projekt) return false;
  const int jahr = Katalogjahr(projekt.Get());
  TRef<TZMVFormularSet> set;
  PtString leer;
  TZMVFormularManager* manager = projekt->GetManager();
  if (!manager || manager->GetFormularSet(set.Out(), jahr, leer) != 0 || !set) return false;
  bool sonderdatum = false;
  // Also fills sonderdatum, so it has to run before the special date is chosen below.
  const long id = LinkFormularId(formNr, jahr, ZMVFunc::GetEELVersion(), sonderdatum);
  PtString kategorie, formName;
  if (SucheFormularImKatalog(id, jahr, mandant, kategorie, formName) != 0) return false;
  // Creating a certificate from an absence needs the create right, as
  // creating it in the new-form dialog does.
  if (!HatRecht(&TWorkItemDictionaryItem20::CheckEELRightErstellen)) {
    KeineRechte();
    return false;
  }
  int monate = 0;
  // A period the catalogue cannot give counts as 0 months and does not stop the creation.
  if (ZMVXMLDefinition* katalog = projekt->GetXMLDefinition(); !katalog || katalog->GetFormZeitraum(id, monate) != 0)
    monate = 0;
  // Started only after the last early return, so that each start reaches ZeigeGesammelteMeldungen.
  GetMessageQueue().Start();
  // The certificate month itself counts: 3 months up to March 2024 begin in January 2024, 1 month
  // begins in its own.
  const PtDate periodeBeginn = (TMonatJahr(beschMonat) - monate + 1).GetDate();
  const PtDate sonder = sonderdatum ? beschMonat : PtDate::Null();
  ZMVNeuDlg dlg(ZMVHauptfenster(), mandant);
  const bool erstellt = dlg.ErstelleFormular(set.Get(), id, formName, mandant, monate, projekt.Get(), static_cast<unsigned long>(perNr),
                              static_cast<unsigned short>(lfdNr), name, vorname, periodeBeginn, sonder, beschMonat,
                              lArbTag, fehlzBeginn, jahr, kategorie, referenz, abrMonat, fehlzEnde) == 0;
  // The result is kept in erstellt first, so the collected messages appear after success and
  // failure alike.
  ZeigeGesammelteMeldungen();
  return erstellt;
}

bool ErstelleEntgeltbescheinigungenAusFehlzeit(Mandant* satz, const PtString& formNr, const PtDate& beschMonat,
                                               const PtDate& lArbTag, const PtDate& fehlzBeginn, int perNr, int lfdNr,
                                               const PtString& name, const PtString& vorname,
                                               const PtString& referenz, const PtDate& abrMonat,
                                               const PtDate& fehlzEnde) {
  const FehlzeitAufteilung a = TeileFehlzeit(formNr, fehlzBeginn, fehlzEnde);
  // Refused before any setting of ZMVFunc is touched.
  if (a.zuLang) {
    AfxMessageBox(FehlzeitZuLangText(fehlzBeginn, fehlzEnde));
    return false;
  }
  // Saves the settings before Setze changes them; its destructor restores them on the early return
  // of a failed run too.
  FehlzeitEinstellungen einstellungen;
  einstellungen.Setze(a);
  for (const FehlzeitTeil& t : a.teile) {
    // Differs per run: a split absence has 2 for its first part and 1 for its second.
    if (a.einstellungen) ZMVFunc::SetAnzMonate(t.anzMonate);
    if (!ErstelleEntgeltbescheinigungAusFehlzeit(satz, formNr, t.monat.IsDate() ? t.monat : beschMonat, lArbTag,
                                                 t.beginn, perNr, lfdNr, name, vorname, referenz, abrMonat, t.ende))
      return false;
  }
  return true;
}

FehlzeitEinstellungen::FehlzeitEinstellungen()
    : m_anz(ZMVFunc::GetAnzMonate()),
      m_geteilt(ZMVFunc::IsZweigeteilteFehlzeit()),
      m_erster(ZMVFunc::GetVonBisErsterMonat()),
      m_zweiter(ZMVFunc::GetVonBisZweiterMonat()) {}

// Writes all four values back, whether or not Setze changed any; nested objects therefore unwind
// correctly in reverse order.
FehlzeitEinstellungen::~FehlzeitEinstellungen() {
  ZMVFunc::SetAnzMonate(m_anz);
  ZMVFunc::SetZweigeteilteFehlzeit(m_geteilt);
  ZMVFunc::SetVonBisErsterMonat(m_erster);
  ZMVFunc::SetVonBisZweiterMonat(m_zweiter);
}

void FehlzeitEinstellungen::Setze(const FehlzeitAufteilung& a) {
  if (!a.einstellungen) return;
  ZMVFunc::SetZweigeteilteFehlzeit(a.zweigeteilt);
  // Without a split only the flag is set, and the two period texts stay as they were.
  if (a.zweigeteilt) {
    ZMVFunc::SetVonBisErsterMonat(a.vonBisErsterMonat);
    ZMVFunc::SetVonBisZweiterMonat(a.vonBisZweiterMonat);
  }
}

// Days play no part: 31.01. to 01.02. already counts 2. From 20.12.2023 to 05.01.2024 it is 1 * 12
// + 1 - 12 + 1 = 2. An end in an earlier month gives 0 or less.
int FehlzeitMonate(const PtDate& beginn, const PtDate& ende) {
  return (ende.Year() - beginn.Year()) * 12 + ende.Month() - beginn.Month() + 1;
}

bool FehlzeitUeberZweiMonate(const PtDate& beginn, const PtDate& ende) { return FehlzeitMonate(beginn, ende) > 1; }

PtString FehlzeitZuLangText(const PtDate& beginn, const PtDate& ende) {
  // Relies on the formatted date ending in month and year, seven characters such as 03.2024.
  const auto monat = [](const PtDate& d) { return StrmFmt::FormatDate(d, 2).Right(7); };
  return PtString("Die Fehlzeit vom ") + StrmFmt::FormatDate(beginn, 2) + " bis " + StrmFmt::FormatDate(ende, 2) +
         " betrifft " + PtString(static_cast<long>(FehlzeitMonate(beginn, ende))) + " Monate (" + monat(beginn) +
         " bis " + monat(ende) +
         "); jeder Monat ist einzeln zu bescheinigen: Bitte legen Sie die Fehlzeit je Monat unter Personal | Fehlz. an.";
}

FehlzeitAufteilung TeileFehlzeit(const PtString& formNr, const PtDate& beginn, const PtDate& ende) {
  FehlzeitAufteilung a;
  // Other forms get one run over the whole absence, however long, and leave the settings of
  // ZMVFunc alone.
  if (!IstMonatsFormular(formNr)) {
    a.teile.push_back({beginn, ende, 1});
    return a;
  }
  // Set for a single month too, so that the run clears a split flag and month count left from
  // elsewhere.
  a.einstellungen = true;
  const int monate = FehlzeitMonate(beginn, ende);
  if (monate <= 1) {
    a.teile.push_back({beginn, ende, 1});
    return a;
  }
  // The split certifies the first and the last month: a month between them
  // would be on no certificate.
  if (monate > 2) {
    // Taken back so that the result asks for no settings, just as it holds no runs.
    a.einstellungen = false;
    a.zuLang = true;
    return a;
  }
  a.zweigeteilt = true;
  // An absence from 20.01.2024 to 10.02.2024 becomes 20.01. to 31.01. and 01.02. to 10.02.
  const PtDate ersterEnde = ZMVFunc::LetzterTagDesMonats(beginn);
  const PtDate zweiterBeginn(1, ende.Month(), ende.Year());
  a.vonBisErsterMonat = StrmFmt::FormatDate(beginn, 2) + " - " + StrmFmt::FormatDate(ersterEnde, 2);
  a.vonBisZweiterMonat = StrmFmt::FormatDate(zweiterBeginn, 2) + " - " + StrmFmt::FormatDate(ende, 2);
  a.teile.push_back({beginn, ersterEnde, 2});
  // The second month's certificate asks no period dialog: it is made with
  // its own month, else its period would be the first month's again.
  a.teile.push_back({zweiterBeginn, ende, 1, zweiterBeginn});
  return a;
}

long LinkFormularId(const PtString& formNr, int katalogjahr, unsigned long eelVersion, bool& sonderdatum) {
  // Written on every call, so the caller's earlier value never matters.
  sonderdatum = eelVersion >= 700 && eelVersion < 800 && IstMonatsFormular(formNr);
  if (sonderdatum) return 1215;
  // The years since 2000 are appended as digits: form 1202 in catalogue year 2024 gives 120224.
  // The id 1215 above carries no year.
  const PtString text = formNr + PtString(static_cast<long>(katalogjahr - 2000));
  return text.ToLong();
}
