#pragma once
// The stored orders of the module's project as several files see them: their
// forms, their statuses, the attributes read or written in more than one
// place, and reading an attribute as text.
#include "objdb/ptstring.h"
#include "trq/tauftrag.h"

namespace zmv {

// The module's project type among a client's projects.
inline constexpr int kProjekt = 20;
// The client's payroll project, where the payroll data come from.
inline constexpr int kLohnProjekt = 7;

// Order forms (TAuftrag::GetFormular).
inline constexpr int kFormVerdiensterhebung = 2030;         // earnings-survey order
inline constexpr int kFormMeldung = 2060;                   // message of an income certificate or request
inline constexpr int kFormDatei = 2070;                     // file order of such messages
inline constexpr int kFormArbeitsbescheinigung = 2080;      // message of an employment certificate
inline constexpr int kFormArbeitsbescheinigungDatei = 2085;  // file order of such messages

// Order statuses (TAuftrag::GetStatus). The module sets 1, 16 and 128; 4, 8
// and 32 come from the host's processing.
inline constexpr int kStatusBereitgestellt = 1;         // provided, waiting for its file
inline constexpr int kStatusDateiGeschrieben = 16;      // file order written or posted
inline constexpr int kStatusMeldungGeschrieben = 128;   // message written into its file
// Everything but a pending order has left the house.
inline bool IstVerarbeitet(int nStatus) {
  return nStatus == 4 || nStatus == 8 || nStatus == kStatusDateiGeschrieben || nStatus == 32 ||
         nStatus == kStatusMeldungGeschrieben;
}

// Attributes of message orders.
// The four parts of the key of the stored form the message was made from.
inline constexpr int kAttrFormularTyp = 1001;
inline constexpr int kAttrFormularTopf = 1002;
inline constexpr int kAttrFormularId = 1003;
inline constexpr int kAttrFormularKey = 1004;
inline constexpr int kAttrFehlzeitArt = 1005;        // kind of absence of the form
inline constexpr int kAttrFehlzeitBeginn = 1006;     // its begin
inline constexpr int kAttrAusgelagert = 1017;        // global reference of the archived order it replaces
inline constexpr int kAttrAusgelagertVon = 1018;     // on the archived order: the reference back to its replacement
inline constexpr int kAttrMandantName = 1030;
inline constexpr int kAttrStornoSchluessel = 1025;   // cancellation key of its own processing date-time
inline constexpr int kAttrAbsenderName = 1050;
inline constexpr int kAttrAbsender = 1060;           // company number of the sending office
inline constexpr int kAttrAnnahmestelle = 1063;      // number of the receiving office
inline constexpr int kAttrEmpfaenger = 1065;         // company number of the receiving office
inline constexpr int kAttrEmpfaengerName = 1067;
inline constexpr int kAttrDatenservice = 1068;       // "J": posted to the data service, "N": written into a file
inline constexpr int kAttrPersonalSchluessel = 1069;  // the employee's key in the payroll
inline constexpr int kAttrPersonalNr = 1070;
inline constexpr int kAttrName = 1080;               // the employee's name
inline constexpr int kAttrPortal = 1085;
inline constexpr int kAttrMeldeTyp = 1092;
inline constexpr int kAttrMeldeSchluessel = 1095;    // kind of message within its type (a form group for certificates)
inline constexpr int kAttrKasseBetriebsNr = 1620;    // company number of the health insurer
inline constexpr int kAttrStorno = 1730;             // "J": a cancellation
inline constexpr int kAttrStornoVon = 1895;          // on a cancelled message: the key of its cancellation
inline constexpr int kAttrStorniert = 1896;          // on a cancellation: the key of the cancelled message
// Attributes of file orders.
inline constexpr int kAttrDateiAbsender = 4590;      // company number of the sender
inline constexpr int kAttrDateiAbsenderName = 4600;
inline constexpr int kAttrDateiEmpfaengerName = 4610;
inline constexpr int kAttrDateiNr = 4620;            // running number of the transmission file
inline constexpr int kAttrDateiDatum = 4630;
inline constexpr int kAttrDateiBenutzer = 4640;      // who made the file
inline constexpr int kAttrDateiPersonalNr = 4670;
inline constexpr int kAttrDateiAnnahmestelle = 4680;
inline constexpr int kAttrDateiMeldeTyp = 4685;

}  // namespace zmv

// An attribute of an order as text; empty when it has none.
inline PtString Attr(TAuftrag* pAuftrag, int nId) {
  PtString s;
  pAuftrag->GetAuftrag(nId, s);
  return s;
}
