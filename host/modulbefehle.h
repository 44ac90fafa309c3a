#pragma once
// The commands the host sends to the user-interface module's windows, by
// the numbers the module publishes with its menu (the host includes no
// header of the module): one list for every source of the host.
#include "rahmen32/rahmen32.h"
#include "datenkern/datenkern.h"

// A form window: page 1 to 10, refreshing the assigned data, providing,
// the window's employee and period, printing (the print dialog answered
// "Drucken").
inline constexpr UINT kSeitenBefehle[] = {61002, 61003, 61004, 61005, 61006, 61007, 61009, 61010, 61027, 61028};
inline constexpr UINT kBefehlAuffrischen = 61019;
inline constexpr UINT kBefehlBereitstellen = 61026;
inline constexpr UINT kBefehlZuordnen = 61018;
inline constexpr UINT kBefehlDrucken = 61020;
// The new-form dialog.
inline constexpr UINT kBefehlNeu = 61000;
// A survey form's company and period choice; the survey orders of the open
// survey forms (their master-data summary first); the options dialog (the
// account of the survey service).
inline constexpr UINT kBefehlMandantAuswahl = 61021;
inline constexpr UINT kBefehlErhebungsauftraege = 61022;
inline constexpr UINT kBefehlOptionen = 61023;
// A tax form's account choice (its button on the bank notices) and its
// finance-office chooser.
inline constexpr UINT kBefehlKontenwahl = 61201;
inline constexpr UINT kBefehlFinanzamt = 61210;
// The "Elster" popup a questionnaire that can file puts on its window's own
// bar, and its command that makes the ELSTER order.
inline constexpr UINT kBefehlElster = 61204;
inline constexpr UINT kBefehlElsterAuftrag = 61205;
// The message centre: the month field of its command bar, its options;
// on its pages the persons provided, the files submitted and the chosen
// file's messages; its buttons that cancel a message and delete a file.
inline const UINT kMeldecenterMonat = TCommandItem::MakeUniqueCommandId(7, 10241);
inline constexpr UINT kMeldecenterOptionen = 12112;
inline constexpr UINT kMeldecenterPersonen = 10411, kMeldecenterDateien = 10381, kMeldecenterMeldungen = 10382;
inline constexpr UINT kMeldecenterStorno = 10481, kMeldecenterLoeschen = 11933;
