#pragma once
// The module's numbers as the host, the menus and the form window see them:
// command ids, the catalogue categories that decide a form's road and the
// form groups with rules of their own. The project types and the stored
// orders are named in bbase/zmvauftrag.h, which comes with this header.
#include "bbase/zmvauftrag.h"  // the project types and the orders
#include "zmvxml/zmvxml.h"

namespace zmv {

// Commands of the module (menu, command bar, accelerators, project tree).
inline constexpr unsigned kBefehlNeu = 61000;               // new form
inline constexpr unsigned kBefehlBestand = 61001;           // stock of stored forms
inline constexpr unsigned kBefehlSpeichern = 0xE103;        // the framework's save command: the open form
inline constexpr unsigned kBefehlSeite1 = 61002;            // show form page 1 (pages: kSeitenBefehle)
inline constexpr unsigned kBefehlSeite2 = 61003;
inline constexpr unsigned kBefehlSeite3 = 61004;
inline constexpr unsigned kBefehlSeite4 = 61005;
inline constexpr unsigned kBefehlSeite5 = 61006;
inline constexpr unsigned kBefehlSeite6 = 61007;
inline constexpr unsigned kBefehlSeite7 = 61009;
inline constexpr unsigned kBefehlSeite8 = 61010;
inline constexpr unsigned kBefehlKanzleidaten = 61011;      // office stamp data
inline constexpr unsigned kBefehlGesperrt = 61012;          // always disabled at module level
inline constexpr unsigned kBefehlZuordnen = 61018;          // assign employee and period
inline constexpr unsigned kBefehlAuffrischen = 61019;       // refresh assigned data
inline constexpr unsigned kBefehlDrucken = 61020;
inline constexpr unsigned kBefehlMandantAuswahl = 61021;
inline constexpr unsigned kBefehlErhebungsauftraege = 61022;  // earnings-survey orders
inline constexpr unsigned kBefehlErhebungsoptionen = 61023;   // earnings-survey options
inline constexpr unsigned kBefehlKanzleistempel = 61024;    // insert the office stamp
inline constexpr unsigned kBefehlBereitstellen = 61026;     // provide the certificate
inline constexpr unsigned kBefehlSeite9 = 61027;
inline constexpr unsigned kBefehlSeite10 = 61028;
inline constexpr unsigned kBefehlNurKernpruefung = 61031;   // create, checked by the core check only
inline constexpr unsigned kBefehlKontenAuswahl = 61099;
inline constexpr unsigned kBefehlGesellschafter = 61100;    // shareholder management
// Commands of the tax forms.
inline constexpr unsigned kBefehlBankKonto1 = 61201;        // bank-account choice 1 (2, 3 follow)
inline constexpr unsigned kBefehlBankKonto2 = 61202;
inline constexpr unsigned kBefehlBankKonto3 = 61203;
inline constexpr unsigned kBefehlSteuerformular = 61204;
inline constexpr unsigned kBefehlElsterAuftrag = 61205;     // generate the tax order
inline constexpr unsigned kBefehlElsterAuftraege = 61206;   // show the tax orders
inline constexpr unsigned kBefehlZusatz1 = 61207;           // additional commands of the tax form
inline constexpr unsigned kBefehlZusatz2 = 61208;
inline constexpr unsigned kBefehlZusatz3 = 61209;
inline constexpr unsigned kBefehlFinanzamt = 61210;            // choose the tax office
// The host's help commands the module answers.
inline constexpr unsigned kBefehlHilfe = 57666;
inline constexpr unsigned kBefehlHilfeIndex = 57670;

// The page commands, page 1 first (the numbers are not consecutive).
inline constexpr unsigned kSeitenBefehle[] = {kBefehlSeite1, kBefehlSeite2, kBefehlSeite3, kBefehlSeite4,
                                              kBefehlSeite5, kBefehlSeite6, kBefehlSeite7, kBefehlSeite8,
                                              kBefehlSeite9, kBefehlSeite10};


// Catalogue categories that decide what a form's commands do.
inline constexpr int kKategorieStatistik = ZMVXMLDefinition::eStatistischeAemter;  // earnings survey
inline constexpr int kKategorieEntgelt = ZMVXMLDefinition::eElektronischeEntgeltbescheinigung;
inline constexpr int kKategorieEEL = ZMVXMLDefinition::eEEL;  // income certificates as well
inline constexpr int kKategorieBEA = ZMVXMLDefinition::eBEA;  // employment certificates

// Form groups (catalogue form id / 100).
inline constexpr int kGruppeErhebung = 46;          // earnings-survey forms
inline constexpr int kGruppeUVKindPflege = 1223;    // "EntgUVKindPflegVerletztGeld"
inline constexpr int kGruppeRVTeilhabe = 1612;      // "EntgRVzurTeil"

}  // namespace zmv
