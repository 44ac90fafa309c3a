#pragma once
// Plain records stored in the client master-data forms: the client master
// data of the earnings survey and the global transmission options.
#include "objdb/ptstring.h"

struct ZMVMandantenDaten {
  ZMVMandantenDaten() { Clear(); }
  // Empties all texts and sets the integers to 0.
  void Clear();

  PtString m_Ansprechpartner;  // 1100
  PtString m_Telefon;          // 1110
  PtString m_Telefax;          // 1120
  PtString m_EMail;            // 1130
  PtString m_Betrieb1;         // 1140
  PtString m_Betrieb2;         // 1150
  PtString m_Betriebsnummer;   // 1160
  PtString m_Wirtschaftszweig; // 1170
  int m_Tarifbindung1;         // 1401
  int m_Tarifbindung2;         // 1402
  int m_Mindestlohnbranche1;   // 1403
  int m_Mindestlohnbranche2;   // 1404
  int m_Mindestlohnbranche3;   // 1405
  PtString m_Tarifregelung;    // 1180
  PtString m_Empfaenger1;      // 1190
  PtString m_Empfaenger2;      // 1200
  PtString m_Empfaenger3;      // 1210
  PtString m_Empfaenger4;      // 1220
  PtString m_EmpfaengerPLZ;    // 1230
  PtString m_EmpfaengerOrt;    // 1240
  PtString m_Reserve1, m_Reserve2, m_Reserve3, m_Reserve4, m_Reserve5, m_Reserve6, m_Reserve7, m_Reserve8;
  PtString m_Absender1;        // 1250
  PtString m_Absender2;        // 1260
  PtString m_Absender3;        // 1270
  PtString m_Absender4;        // 1280
  PtString m_AbsenderPLZ;      // 1290
  PtString m_AbsenderOrt;      // 1300
  PtString m_Text1330;         // 1330
  PtString m_BerichtsempfaengerKennung;  // 1340
  PtString m_Text1310;         // 1310
  int m_Zahl1320;              // 1320
};

struct ZMVOptionenGlobal {
  PtString m_JobIn;                // "DFUE"/"JobIn", item 1100
  PtString m_SicherungEEL;         // "DUEVO"/"SicherungEEL", item 1110
  PtString m_TestuebertragungEEL;  // "DUEVO"/"TestuebertragungEEL", item 1120
  PtString m_Vorschlagsliste;      // "ZMV"/"EELVorschlagslisteVoreinstellungJahrOderMonat"
};
