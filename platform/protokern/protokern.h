#pragma once
// The rights system of the suite as a stand-in. The rights of the users are
// kept in the global database of the installation; the user of a
// workstation is the one its RQManager names (RQManager::SetUserName).
//
// An installation whose global database lists no user at all runs without
// user administration: every right is granted. Once a user is listed, a
// workstation's user has the rights stored for him (an administrator has
// all of them); a user who is not listed has none.
//
// A right is stored per user and client (client number 0 stands for every
// client) under an application and a name, with a bit mask of what it
// allows:
//   project rights     application "Projekt", name the project ("Lohn", "EST",
//                      "ZMV", ...);
//   client rights      application the project ("ZMV"), name the right code;
//   attribute rights   application ("AllerLei"), name the attribute
//                      ("Elster");
//   function rights    application the module ("Lohn"), name the right number
//                      ("4004"), mask the allowed bits.
#include <string>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptstring.h"

// The name of the workstation's user ("flag" is the framework's and not
// used); empty without a workstation.
PtString VuroGetUserName(PtBase* globalBase, int flag);
// Whether the user holds the project right on the client whose database is
// given: 1 granted, 0 not granted, -1 when the rights cannot be read (no
// workstation or rights store, or a database that is no client database of
// the workstation); only a positive answer grants.
int VuroGetProjektRight(PtBase* mandantBase, const PtString& project, int flag);
// Whether the user holds the right code on a client for a project.
int VuroGetMandantRight(PtBase* base, unsigned long mandantNr, unsigned char right, const PtString& project);
// Whether the user holds an attribute right of an application; the database
// given names the client (a client database) or every client (another one).
int VuroGetAttributRight(PtBase* base, const PtString& attribut, int flag, const PtString& application);
// The clients (by number) among those given that the user may see for an
// application: those on which he holds its project right.
std::vector<unsigned long> VuroFilterMandant(PtBase* base, const std::vector<unsigned long>& mandanten,
                                             const PtString& application);

namespace protokern {

constexpr const char* kProjekt = "Projekt";

// Lists a user (and so turns user administration on); 0 or an error code.
int SetzeBenutzer(PtBase* globalBase, const PtString& name, bool admin);
// Grants a right (mask: the allowed bits, 0 for a right without bits);
// replaces a right stored before under the same user, client, application
// and name.
int SetzeRecht(PtBase* globalBase, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
               const PtString& name, unsigned long mask = 0xFFFFFFFFul);
int EntzieheRecht(PtBase* globalBase, const PtString& benutzer, unsigned long mandantNr,
                  const PtString& application, const PtString& name);
// Whether a user holds a right on a client: a stored right of the client or
// of every client whose mask holds all bits of mask (mask 0: the right at
// all). Without user administration every right is held.
// Recht answers 1 held, 0 not held, -1 when the rights store cannot be read;
// HatRecht whether it is held.
int Recht(PtBase* globalBase, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
          const PtString& name, unsigned long mask);
bool HatRecht(PtBase* globalBase, const PtString& benutzer, unsigned long mandantNr, const PtString& application,
              const PtString& name, unsigned long mask);
// The same for the user of the current workstation, in its global database.
bool HatRecht(unsigned long mandantNr, const PtString& application, const PtString& name, unsigned long mask);
// Of the clients, in their order, those on which the user holds the
// project right of the application (the user's listing asked once).
std::vector<unsigned long> FilterMandant(PtBase* globalBase, const PtString& benutzer,
                                         const std::vector<unsigned long>& mandanten, const PtString& application);
// The number of the client whose database of the current workstation is
// given; 0 for any other database.
unsigned long MandantNrZurBase(PtBase* base);

// The clients on which a user holds the project right of an application
// (those VuroFilterMandant keeps), as a condition of a query of the global
// database: its SQL over the column that names the client number, and the
// texts of its parameters in their order. A list of clients then checks
// the right of every row in its own query. 0, or -1 when the rights store
// cannot be read (the condition is then "0").
struct RechtBedingung {
  std::string sql = "0";
  std::vector<PtString> werte;
};
[[nodiscard]] int ProjektRechtBedingung(PtBase* globalBase, const PtString& benutzer, const PtString& application,
                                        const char* nrSpalte, RechtBedingung& bedingung);
// The same for the user of the current workstation.
[[nodiscard]] int ProjektRechtBedingung(const PtString& application, const char* nrSpalte, RechtBedingung& bedingung);

}  // namespace protokern
