#include "verdiensterhebung.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "demohilfe.h"
#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "hostdienst/datenordner.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "demoverdiensterhebung.h"
#include "instkonf/instkonf.h"
#include "objdb/ptstringcset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvestat/estatxml_4607.h"
#include "zmvestat/zmvestatistic.h"
#include "mandantsperre.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFormularIdErhebung = host::kDemoVerdiensterhebungFormular;

int SchreibeEintraege(TZMVFormular& form, const std::vector<host::DemoEintrag>& eintraege) {
  // The entries are one change of the form.
  return form.SchreibeAufEinmal([&] {
    for (const auto& e : eintraege)
      if (const int rc = form.SetID(e.nItem, PtString(e.sWert))) return rc;
    return 0;
  });
}

// The client's survey form of the demo quarter; made when there is none.
TZMVFormular* Erhebungsformular(TZMVFormularSet& set, TMandant* pMandant) {
  const unsigned long nMandantNr = pMandant->GetMandantNr();
  PtString alle;
  set.Filter(0, alle);
  for (long i = 0; i < set.GetNum(); ++i) {
    TObject* pObjekt = nullptr;
    if (set.GetAt(pObjekt, i) != 0 || !pObjekt) continue;
    TRef<TZMVFormular> f(static_cast<TZMVFormular*>(pObjekt));
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    f->GetPeriode(von, bis);
    if (f->GetFormularID() == static_cast<unsigned long>(kFormularIdErhebung) && von == host::DemoVerdiensterhebungVon())
      return f.Release();
  }
  // Record and values in one unit, so that a killed run leaves no form of
  // the quarter without its values.
  const auto fuelle = [nMandantNr](TZMVFormular& f) {
    PtDate von = host::DemoVerdiensterhebungVon(), bis = host::DemoVerdiensterhebungBis();
    int rc = f.SetANNr(0, nMandantNr);
    if (rc == 0) rc = f.SetPeriode(von, bis);
    if (rc == 0) rc = SchreibeEintraege(f, host::DemoVerdiensterhebungBemerkungen());
    return rc;
  };
  TZMVFormular* pNeu = nullptr;
  if (WiederholeWennBelegt(pMandant->GetBase(), [&] {
        return set.CreateFormular(pNeu, kFormularIdErhebung, "", PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                  PtDate::Null(), fuelle);
      }) != 0)
    return nullptr;
  return pNeu;
}

// Writes the file completely under a temporary name, then gives it its name.
// A data folder made before the program carried the schema gets it from
// the built-in one.
void InstalliereSchema(const std::vector<host::DatenordnerDatei>& eingebaut) {
  InstalliereDatei(EStatXML_4607::SchemaDatei("2", "0").Utf8(), eingebaut);
}

}  // namespace

uint32_t LegeDemoVerdiensterhebungAn(TMandant* pMandant) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) {
    std::cout << "  Projekt 20: nicht vorhanden\n";
    return 0;
  }
  if (host::SchreibeDemoEStatEinstellungen(pMandant->GetManager()->GetGlobalBase()) != 0) {
    std::cout << "  eSTATISTIK.core-Einstellungen: nicht gespeichert\n";
    return 0;
  }
  TZMVFormularSet* pSet = nullptr;
  PtString alle;
  if (projekt->GetManager()->GetFormularSet(pSet, 0, alle) != 0 || !pSet) return 0;
  TRef<TZMVFormularSet> set(pSet);
  TZMVFormular* pStamm = nullptr;
  if (set->GetMandantDatenFormular(pStamm, false) == 0 && pStamm) {
    TRef<TZMVFormular> stamm(pStamm);
    const bool ok =
        stamm->BeginUpdate() == 0 && SchreibeEintraege(*stamm.Get(), host::DemoVerdiensterhebungStammdaten()) == 0;
    if (stamm->CommitUpdate(ok ? 0 : 1) != 0 || !ok) std::cout << "  Stammdaten der Erhebung: nicht gespeichert\n";
  }
  TRef<TZMVFormular> form(Erhebungsformular(*set.Get(), pMandant));
  if (!form) {
    std::cout << "  Erhebungsformular: nicht angelegt\n";
    return 0;
  }
  // The form window takes the form over: a form just made is handed out
  // locked.
  if (form->IsLocked(form->GetRecord()) && form->UnLockObject() != 0) {
    std::cout << "  Erhebungsformular: nicht freigegeben\n";
    return 0;
  }
  return static_cast<uint32_t>(form->GetFormularKey());
}

bool ZeigeVerdiensterhebung(TMandant* pMandant, const std::vector<host::DatenordnerDatei>& eingebaut,
                            const Formularfenster& fenster, int64_t* pAuftrag, std::string* pGrund) {
  if (pAuftrag) *pAuftrag = 0;
  if (pGrund) pGrund->clear();
  const uint32_t nNummer = LegeDemoVerdiensterhebungAn(pMandant);
  if (nNummer == 0) return false;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  TZMVFormularSet* pSet = nullptr;
  PtString alle;
  if (!projekt || projekt->GetManager()->GetFormularSet(pSet, 0, alle) != 0 || !pSet) return false;
  TRef<TZMVFormularSet> set(pSet);
  // The form computes itself from the payroll in its window. A form whose
  // order was made opens read-only and stays as it was sent; one that
  // another run holds is asked for again until that run is done with it (a
  // bounded time), so that no order is made of a form not computed yet.
  const auto gesendet = [&] {
    TRef<TZMVFormular> f(Erhebungsformular(*set.Get(), pMandant));
    std::vector<int64_t> ids;
    return f && SucheFormularAuftraege(pMandant, *f.Get(), zmv::kFormVerdiensterhebung, ids) == 0 && !ids.empty();
  };
  for (;;) {
    const bool bGesendet = gesendet();
    const Fensterergebnis ergebnis = fenster(pMandant, nNummer);
    if (ergebnis == Fensterergebnis::Bearbeitet || (bGesendet && ergebnis == Fensterergebnis::NurLesen)) break;
    // Held elsewhere: waited for within the bound of the client database's
    // waits.
    if (ergebnis != Fensterergebnis::NurLesen || !WarteAufSperre(pMandant->GetBase())) {
      std::cout << "  Erhebungsformular " << nNummer << ": nicht aufgefrischt\n";
      // A form opens read-only while another workstation holds its lock (a
      // lock names no holder).
      if (ergebnis == Fensterergebnis::NurLesen && pGrund) {
        const auto sekunden = std::chrono::ceil<std::chrono::seconds>(SperrWartezeit()).count();
        *pGrund = "das Erhebungsformular " + std::to_string(nNummer) +
                  " ist an einem anderen Arbeitsplatz geöffnet; nach " + std::to_string(sekunden) +
                  (sekunden == 1 ? " Sekunde" : " Sekunden") + " Warten aufgegeben";
      }
      return false;
    }
  }
  TRef<TZMVFormular> form(Erhebungsformular(*set.Get(), pMandant));
  if (!form) {
    std::cout << "  Erhebungsformular: nicht gefunden\n";
    return false;
  }

  // The order run, with its protocol as the module shows it.
  ZMVEStatistic lauf(projekt.Get(), TMonatJahr(PtDate()));
  lauf.PrintHeader();
  TAuftrag* pNeu = nullptr;
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  int rc = lauf.CreateAuftrag(form.Get(), pMandant, pNeu, status);
  TRef<TAuftrag> neu(pNeu);
  std::cout << "  Protokoll der Auftragserstellung:\n";
  for (const auto& zeile : GetMessageQueue().LinesUtf8()) std::cout << "    " << zeile << "\n";
  GetMessageQueue().Clear();
  if (rc != 0) return false;

  // The stored order of the form, new or from an earlier run.
  std::vector<int64_t> ids;
  if (SucheFormularAuftraege(pMandant, *form.Get(), zmv::kFormVerdiensterhebung, ids) != 0 || ids.empty()) {
    std::cout << "  Erhebungsauftrag: keiner gespeichert\n";
    return false;
  }
  TRef<TAuftrag> auftrag(TAuftrag::Load(pMandant, ids.front()));
  if (!auftrag) return false;
  // Its protocol is printed once, by the run that made the order.
  if (pAuftrag && neu) *pAuftrag = auftrag->GetAuftragID();

  // The document as the sending code writes it: one line, ISO-8859-1.
  EStatXML_4607 dokument(nullptr, auftrag.Get(), nullptr);
  TRef<RQXMLTree> baum(new RQXMLTree());
  PtBlob blob;
  if (dokument.GenerateXMLStream(baum.Get()) != 0) return false;
  if (baum->WriteToBlob(blob, false) != 0) {
    std::cout << "  DatML-RAW-Dokument: nicht erstellt: " << baum->GetError() << "\n";
    return false;
  }
  EStatXMLFormular::StripSteuerzeichen(blob);
  PtString sJahr, sQuartal;
  auftrag->GetAuftrag(-101, sJahr);
  auftrag->GetAuftrag(-102, sQuartal);
  fs::path ordner = fs::path(InstKonfGetDataFolder()) / "estat";
  std::error_code ec;
  fs::create_directories(ordner, ec);
  fs::path datei = ordner / ("DatML-RAW-" + std::to_string(pMandant->GetMandantNr()) + "-" + sJahr.Utf8() + "-" +
                             sQuartal.Utf8() + ".xml");
  if (!SchreibeDatei(datei, std::string(blob.GetData()))) {
    std::cout << "  DatML-RAW-Dokument: nicht geschrieben (" << instkonf::ImDatenordner(datei.string()) << ")\n";
    return false;
  }
  std::cout << "  DatML-RAW-Dokument des Auftrags " << auftrag->GetAuftragID() << ": "
            << instkonf::ImDatenordner(datei.string()) << " (" << fs::file_size(datei, ec) << " Bytes)\n";

  InstalliereSchema(eingebaut);
  PtStringCSet meldungen;
  int nPruefung = dokument.CheckXML(blob, "2", "0", meldungen);
  std::cout << "  Schemaprüfung (" << EStatXML_4607::SchemaDatei("2", "0")
            << "): " << (nPruefung == 0 ? "gültig" : "ungültig (" + std::to_string(nPruefung) + ")") << "\n";
  for (const PtString& m : meldungen) std::cout << "    " << m << "\n";
  return nPruefung == 0;
}
