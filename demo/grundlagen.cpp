#include "grundlagen.h"

#include <iostream>

#include "bbase/zmvfunc.h"
#include "host/lohngui.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

void ZeigeGrundlagen(RQManager& arbeitsplatz) {
  if (!host::LohnGUI::Get(arbeitsplatz)) host::LohnGUI::Registriere(arbeitsplatz);

  PtString pfad = GetPfadZMVXML();
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(pfad);
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(0, kategorien, nullptr);
  katalog->FillFormularList(0, nullptr);
  std::cout << "Formularkatalog " << pfad << ": " << kategorien.GetCount() << " Kategorien, "
            << katalog->GetFormularListCount(0, PtString()) << " Formulare\n";
  katalog->EmptyFormularListAll();
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();

  std::cout << "Verfahrensversionen: EEL " << ZMVFunc::GetEELVersion() << ", BEA " << ZMVFunc::GetBEAVersion() << "\n";
}
