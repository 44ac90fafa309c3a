#pragma once
// The payroll module's user-interface object (RQManager::GetGUI with 7) as a
// stand-in. It answers function requests: an element "Funktion" with the
// attribute "name" and the parameters as child element. A function
// registered under that name handles the request and writes its answer into
// it (Ergebnis adds the child "result"); a name without a function is
// refused. Other requests (a query document handed over whole) go to the
// query handler, when one is set; without one a document whose root is
// "Vorschlagsliste" is evaluated as the payroll's proposals of income
// certificates (Vorschlagsliste). Tests script both.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "trq/tgui.h"
#include "trq/tmandant.h"

namespace host {

class LohnGUI : public TGUI {
 public:
  // Handles one request; false refuses it.
  using Funktion = std::function<bool(RQXMLItem& anfrage)>;

  bool HandleRequest(RQXMLItem* request) override;
  // The clients of the workstation's data folder on which its user holds
  // the payroll project right, in ascending order (or the list a test set).
  int GetMandantenListe(std::vector<unsigned long>& liste) override;
  void SetMandantenListe(std::optional<std::vector<unsigned long>> liste) { m_mandanten = std::move(liste); }

  // Registers (or with an empty function removes) a function by name.
  void SetFunktion(const PtString& name, Funktion funktion);
  void SetAnfrage(Funktion anfrage) { m_anfrage = std::move(anfrage); }
  // Names of the function requests received, in order (the query handler's
  // requests count under the request element's name).
  const std::vector<PtString>& GetAufrufe() const { return m_aufrufe; }

  // The proposals of income certificates: the root's "parameter" elements
  // (attribute "name", the element's text) give "Monat_von" and
  // "Monat_bis" ("MM.JJJJ" or a date) and optionally
  // "Selektionen@Mandant" (else the workstation's current client); every
  // proposal of LohnProjekt::Vorschlaege is appended to the root as an
  // element "arbeitnehmer" with its values as attributes, ordered by the
  // "sortoption" elements below the root ("col", "sortierung"
  // "Aufsteigend"/"Absteigend"; dates compared as dates, numbers as
  // numbers), else by number. False when the client or its payroll cannot
  // be reached or a month is missing.
  bool Vorschlagsliste(RQXMLItem& abfrage);

  // Adds the answer element "result" with the attribute "result" to a
  // request; answers it for further content.
  static RQXMLItem* Ergebnis(RQXMLItem& anfrage, int result);

  // Installs a new payroll user-interface object on a workstation (replacing
  // the one there) and answers it; the workstation keeps the reference.
  static LohnGUI* Registriere(RQManager& arbeitsplatz);
  // The one installed on the workstation, or null.
  static LohnGUI* Get(RQManager& arbeitsplatz);

 private:
  std::map<PtString, Funktion> m_funktionen;
  Funktion m_anfrage;
  std::vector<PtString> m_aufrufe;
  RQManager* m_pArbeitsplatz = nullptr;
  std::optional<std::vector<unsigned long>> m_mandanten;
};

}  // namespace host
