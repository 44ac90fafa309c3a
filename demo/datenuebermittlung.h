#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TMandant;
class TZMVFormular;
class TZMVProject;

// A transmission file a run wrote: its path and what it holds, as a line
// names it ("1 Meldung an AOK Nordwest").
struct GeschriebeneDatei {
  std::string pfad;
  std::string inhalt;
};

// What one run of the road did for a client.
struct Uebermittlung {
  bool bOk = false;
  std::vector<GeschriebeneDatei> vDateien;  // target files this run wrote
  std::string sFehler;                // what failed, one German line
  uint32_t nFormular = 0;             // number of the stored form this run made, 0 when none
  bool bAbgebrochen = false;          // the operator cancelled providing it in the form window
};

// What the form window did with the certificate: it could not open it, it
// ran its providing, the operator cancelled one of its dialogs, the window
// told that another workstation held the client, or it opened the form
// read-only (another workstation holds it, or it was provided).
enum class Fensterergebnis { NichtGeoeffnet, Bearbeitet, Abgebrochen, MandantGesperrt, NurLesen };

// The host's form window: opens the stored form (its number in the client's
// pot) editable, fills its pages from the field definitions, saves and
// provides it.
using Formularfenster = std::function<Fensterergebnis(TMandant* pMandant, uint32_t nNummer)>;

// Has the form window provide the stored form (asked again while another
// run holds the client, a bounded time): 0 provided (now or before), -3
// the client stayed in use, -4 the operator cancelled, -2 not provided.
int StelleImFensterBereit(TZMVProject* pProjekt, TZMVFormular* pFormular, const Formularfenster& fenster);

// Makes a new stored income certificate of the demo employee, provides it
// in the form window
// and has the host's message centre write its transmission file or post it
// to the data service (and any file order an earlier run left unwritten),
// holding the client's lock from choosing the messages to the last file;
// prints the paths. When the operator cancels the providing, the run
// provides nothing of its own and writes what was provided before.
Uebermittlung UebermittleEntgeltbescheinigung(TMandant* pMandant, const Formularfenster& fenster,
                                             bool bDatenservice = false);

// Has the host's message centre put the client's provided messages under
// file orders and write them (with any file order an earlier run left
// unwritten) into the target folder, or post them to the data service,
// holding the client's lock; the files written and the failure go into
// ergebnis. True when everything was written.
bool SchreibeMeldedateien(TMandant* pMandant, bool bDatenservice, Uebermittlung& ergebnis);

// A new stored sick-pay certificate of the demo employee, as the road makes
// it (not provided); its number in the client's pot, 0 when it could not be
// made.
uint32_t LegeDemoEntgeltbescheinigungAn(TMandant* pMandant);

// The files as a line a person reads names them: each relative to the data
// folder with what it holds ("dfue/EEEL0002 (1 Stornierung an AOK
// Nordwest), dfue/EEEL0003 (1 Meldung an AOK Nordwest)").
std::string GeschriebeneDateien(const std::vector<GeschriebeneDatei>& dateien);
