/*
 * Connects the payroll master data to the framework: Registriere hands over two reading functions
 * and a factory, and the framework calls them later when it needs a value. Both readers let
 * LohnProjekt::EnsureSchema make missing tables before they query, so a new client database reads
 * as empty. Rights questions go on to the rights system for the current client.
 */
#include "hostdienst/lohnstamm.h"

#include "hostdienst/lohnprojekt.h"
#include "protokern/protokern.h"
#include "trq/rqddeserver.h"
#include "trq/tansprechpartner.h"
#include "trq/tmandant.h"

namespace host {
namespace {

TAnsprechPartner* LeseAnsprechPartner(TMandant* mandant) {
  PtBase* base = mandant ? mandant->GetBase() : nullptr;
  if (!base || LohnProjekt::EnsureSchema(base) != 0) return nullptr;
  PtStatement st(*base,
                 "SELECT anrede, vorname, name, telefon, durchwahl, bemerkung, telefax, email, kurzname "
                 "FROM lohn_ansprechpartner ORDER BY rowid LIMIT 1");
  if (!st.Step()) return nullptr;
  auto* person = new TAnsprechPartner();
  person->SetAnrede(st.Text(0));
  person->SetVorname(st.Text(1));
  person->SetName(st.Text(2));
  person->SetTelefon2(st.Text(3), st.Text(4), st.Text(5));
  person->SetTelefax(st.Text(6));
  person->SetEmail(st.Text(7));
  // The staff record is attached only when a short name is stored; otherwise the person has none
  // set here.
  if (!st.Text(8).IsEmpty()) person->SetMitarbeiter(new TMitarbeiter(st.Text(8)));
  return person;
}

// The two client values are answered before the database is touched, so they work without one.
// Answers 0 with the value in out, or -1 with out unchanged.
int LeseAllerlei(TMandant* mandant, const PtString& name, StrmFmt& out) {
  if (name == "MandantNr") {
    out = PtString(mandant->GetMandantNr());
    return 0;
  }
  if (name == "MandantName") {
    out = mandant->GetName();
    return 0;
  }
  PtBase* base = mandant->GetBase();
  if (!base || LohnProjekt::EnsureSchema(base) != 0) return -1;
  PtStatement st(*base, "SELECT wert FROM allerlei_wert WHERE name = ?");
  st.Bind(1, name);
  if (!st.Step()) return -1;
  out = st.Text(0);
  return 0;
}

}  // namespace

void LohnStamm::Registriere() {
  TMandant::SetAnsprechPartnerQuelle(LeseAnsprechPartner);
  RQDDEServer::SetQuelle(LeseAllerlei);
  // For an interface id other than the dictionary's the factory answers -1 and leaves out
  // untouched.
  RQManager::SetNewHandler(7, 0, RQManager::InterfaceFactory([](TObject*& out, const TInterface& request) {
                             if (request.m_nInterfaceId != TWorkItemDictionaryItem::kInterfaceId) return -1;
                             out = new LohnWorkItems();
                             return 0;
                           }));
}

// The project argument is ignored. Without a current manager or client the rights are asked for
// client number 0.
int LohnWorkItems::HasRight(int, int recht, unsigned long maske) {
  RQManager* ws = GetCurrentRQManager();
  TMandant* mandant = ws ? ws->GetCurrentMandant() : nullptr;
  return protokern::HatRecht(mandant ? mandant->GetMandantNr() : 0, "Lohn", PtString(recht), maske) ? 1 : 0;
}

}  // namespace host
