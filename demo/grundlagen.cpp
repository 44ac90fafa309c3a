/*
 * Reads the form catalogue in three ways: a printed summary with the procedure versions, a check
 * that it could be read, and a lookup of a form's page layouts. Each gets the catalogue from
 * ZMVXMLDefinition::Instance with the path of GetPfadZMVXML. The summary shows what waits in the
 * message queue, while the check takes its line from there and empties it.
 */
#include "grundlagen.h"

#include <iostream>

#include "bbase/zmvfunc.h"
#include "hostdienst/lohngui.h"
#include "instkonf/instkonf.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

void ZeigeGrundlagen(RQManager& arbeitsplatz) {
  // An object already registered is kept, so a repeated call adds no second one.
  if (!host::LohnGUI::Get(arbeitsplatz)) host::LohnGUI::Registriere(arbeitsplatz);

  PtString pfad = GetPfadZMVXML();
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(pfad);
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(0, kategorien, nullptr);
  katalog->FillFormularList(0, nullptr);
  std::cout << "Formularkatalog " << instkonf::ImDatenordner(pfad) << ": " << kategorien.GetCount() << " Kategorien, "
            << katalog->GetFormularListCount(0, PtString()) << " Formulare\n";
  katalog->EmptyFormularListAll();
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();

  std::cout << "Verfahrensversionen: EEL " << ZMVFunc::GetEELVersion() << ", BEA " << ZMVFunc::GetBEAVersion() << "\n";
}

bool LeseFormularkatalog(std::string& zeile) {
  if (ZMVXMLDefinition::Instance(GetPfadZMVXML())->GetRoot()) return true;
  // The catalogue's own line names the file and the reason.
  std::vector<std::string> zeilen = GetMessageQueue().LinesUtf8();
  // Clear drops the lines after the first too; only the first reaches the caller.
  GetMessageQueue().Clear();
  zeile = zeilen.empty() ? "Der Formularkatalog \"" + GetPfadZMVXML().Utf8() + "\" ist nicht lesbar." : zeilen.front();
  if (zeile.rfind("F: ", 0) == 0) zeile.erase(0, 3);
  return false;
}

std::vector<std::string> Seitenlayouts(uint32_t formularId, std::string* klasse) {
  std::vector<std::string> seiten;
  const ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  const long id = static_cast<long>(formularId);
  const long anzahl = katalog->GetPageCount(id);
  if (anzahl == 0) return seiten;
  if (PtString k; klasse) *klasse = katalog->GetBerechnungsklasse(id, k) == 0 ? k.Utf8() : std::string();
  for (int seite = 1; seite <= anzahl; ++seite) {
    PtString text, datei;
    int daten = 0;
    // Pages count from 1, and one whose lookup fails is left out, so with page 2 of 3 failing,
    // seiten[1] holds page 3.
    if (katalog->GetProperty(id, seite, text, datei, daten) == 0) seiten.push_back(datei.Utf8());
  }
  return seiten;
}
