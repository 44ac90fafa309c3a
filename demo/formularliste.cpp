// The host program's view of the stored-form list: the framework's list
// reads the client's stored forms through the data source that the module's
// project hands out for interface 59, field by field and row by row. Beside
// it, the absences of the first employee that fit a sickness-benefit
// certificate, each with the status of the certificate made for it.
#include "formularliste.h"

#include <iostream>

#include "bbase/zmvfunc.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"
#include "trq/tobjectdata.h"
#include "vakit/tptrlist.h"

namespace {

// A cell as the list shows it: dates as dates, the send state without its
// line end.
PtString Zelle(TObjectData& daten, const char* feld, int zeile) {
  TVariant wert;
  daten.Get(daten.MapNameToField(feld), wert, zeile);
  if (wert.GetKind() == TVariant::DateTime) {
    PtDate datum = wert.AsDate();
    return datum.IsNull() ? PtString("-") : datum.ToString();
  }
  PtString text = wert.AsString();
  text.Trim();
  return text.IsEmpty() ? PtString("-") : text;
}

void ZeigeListe(TZMVProject* pProjekt, TMandant* pMandant) {
  TObject* pObjekt = nullptr;
  if (pProjekt->GetInterface(TInterface(20, 0, 59), pObjekt) != 0) {
    std::cout << "  Formularliste: keine Datenquelle\n";
    return;
  }
  TRef<TObject> halter(pObjekt);
  auto* pDaten = dynamic_cast<TObjectData*>(pObjekt);
  if (!pDaten) return;
  // All stored forms of the client, by stored-form number.
  pDaten->Select(pDaten->MapNameToField("m_ID"), "SortOrder::Ascending|AND");
  pDaten->Select(pDaten->MapNameToField("m_TopfID"), PtString(pMandant->GetMandantID()));
  TVariant leer;
  int nZeilen = pDaten->Get(0, leer, -1);
  std::cout << "  Formularliste (" << pDaten->GetFields() << " Felder): " << nZeilen << " Formular(e)\n";
  for (int i = 0; i < nZeilen; ++i) {
    std::cout << "    Nr " << Zelle(*pDaten, "m_ID", i) << ": " << Zelle(*pDaten, "m_ArbeitnehmerID", i) << " \""
              << Zelle(*pDaten, "m_Bezeichnung", i) << "\", AN " << Zelle(*pDaten, "m_dwKey", i) << " "
              << Zelle(*pDaten, "m_Name", i) << ", " << Zelle(*pDaten, "m_Vorname", i) << ", erstellt "
              << Zelle(*pDaten, "m_DateErstellt", i) << ", gesendet " << Zelle(*pDaten, "m_GesendetAm", i) << "\n";
  }
}

void ZeigeFehlzeiten(TZMVProject* pProjekt, TMandant* pMandant) {
  constexpr unsigned long kAN = 1;
  constexpr int kFormular = 1101;  // sickness benefit
  TPtrList liste;
  ZMVFunc::GetFehlzeiten(liste, pMandant, kAN, kFormular, PtDate::Null(), PtDate::Null(), PtDate::Null(), false);
  std::cout << "  Fehlzeiten AN " << kAN << " für Formular " << kFormular << ": " << liste.GetCount() << "\n";
  for (void* p : liste) {
    auto* pFehlzeit = static_cast<RQXMLItem*>(p);
    unsigned long nKey = static_cast<unsigned long>(pFehlzeit->GetParam("nummer").ToLong());
    PtString sStatus = ZMVFunc::StatusDerFehlzeit(pProjekt, nullptr, nKey, kFormular, pFehlzeit);
    std::cout << "    " << pFehlzeit->GetParam("name") << ", " << pFehlzeit->GetParam("vorname") << ": Grund "
              << pFehlzeit->GetParam("FehlzeitGrund") << ", " << pFehlzeit->GetParam("FehlzeitVon") << " bis "
              << pFehlzeit->GetParam("FehlzeitBis") << ", letzter Arbeitstag "
              << pFehlzeit->GetParam("FehlzeitLArbTag") << ": Bescheinigung " << sStatus << "\n";
    delete pFehlzeit;
  }
}

}  // namespace

void ZeigeFormularliste(TMandant* pMandant) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return;
  ZeigeListe(projekt.Get(), pMandant);
  ZeigeFehlzeiten(projekt.Get(), pMandant);
}

std::vector<uint32_t> FormulareDerFehlzeit(TMandant* pMandant, uint32_t nachNummer, const PtString& fehlzeitId,
                                           uint32_t formularNr) {
  std::vector<uint32_t> nummern;
  if (!pMandant || fehlzeitId.IsEmpty()) return nummern;
  const ZmvFormularAllSet alle(pMandant->GetBase());
  const auto topf = static_cast<uint32_t>(pMandant->GetMandantID());
  uint32_t hoechste = 0;
  bool vorhanden = false;
  if (alle.HighestID(topf, 0, hoechste, vorhanden) != 0 || !vorhanden) return nummern;
  for (uint32_t nummer = nachNummer + 1; nummer > nachNummer && nummer <= hoechste; ++nummer) {
    ZmvFormularQuery query;
    query.Setm_TopfID(topf);
    query.Setm_Type(0);
    query.Setm_ID(nummer);
    ZmvFormularIndirectLSet liste;
    if (alle.Query(query, liste) != 0 || liste.GetNum() != 1) continue;
    // Another run on the same folder may hold a form of another number for
    // the same absence meanwhile; only the asked form's certificates count.
    if (liste.GetAt(0)->m_ArbeitnehmerID / 100 != formularNr) continue;
    TRef<TZMVFormular> form(new TZMVFormular(liste.GetAt(0), nullptr));
    PtString art, nr, kennzeichen;
    PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), letzter = PtDate::Null(), ende = PtDate::Null(),
           lohnBeginn = PtDate::Null();
    form->GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kennzeichen, lohnBeginn);
    if (art == fehlzeitId) nummern.push_back(nummer);
  }
  return nummern;
}
