#pragma once
// The host's payroll master data beside the payroll project, as stand-ins:
// - the client's payroll contact person (TMandant::GetLohnAnsprechPartner),
//   from the table lohn_ansprechpartner of the client database (its first
//   row; the staff record's short name in kurzname);
// - the values of the framework's data server (RQDDEServer), from the table
//   allerlei_wert(name, wert) of the client database, and "MandantNr" and
//   "MandantName" of the client;
// - the payroll module's work-item dictionary (interface id 70 of project
//   7), whose HasRight answers the payroll rights of the workstation's user
//   from the rights system (protokern: application "Lohn", the right number
//   as name, its bits as mask) for the current client.
#include "trq/tworkitem.h"

class TMandant;

namespace host {

class LohnStamm {
 public:
  // Installs the three sources for the process.
  static void Registriere();
};

// The payroll module's work-item dictionary.
class LohnWorkItems : public TWorkItemDictionaryItem {
 public:
  LohnWorkItems() { SetProjektNr(7); }
  int HasRight(int projekt, int recht, unsigned long maske) override;
};

}  // namespace host
