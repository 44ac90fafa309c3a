// The host program's view of the message status: the status of the demo
// stored form's message, worked out from its message orders, and the
// cancellation of a sent message through the module's project.
#include "meldestatus.h"

#include <iostream>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvtauftragreader.h"

#include "demohilfe.h"
#include "entgeltzertifikat.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "zmventgelt/zmventgelt.h"

namespace {

constexpr unsigned long kDemoFormularIdStatus = 110121;

// "<status> <text>" of a stored form.
PtString StatusText(TZMVProject* pProjekt, TZMVFormular* pFormular) {
  ZMVEntgelt entgelt(pProjekt, TMonatJahr(), false);
  PtDateTime datum = PtDateTime::Null();
  PtString sText;
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  entgelt.GetFormularStatus(pFormular, datum, sText, eStatus);
  return PtString(static_cast<int>(eStatus)) + " " + sText;
}

// The client's latest sent income-certificate message that was not
// cancelled; null when there is none.
TAuftrag* LetzteGesendeteMeldung(TMandant* pMandant) {
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(zmv::kFormMeldung);
  q.SetMandantNr(pMandant->GetMandantNr());
  q.SetAttribut(zmv::kAttrStorno, "N");
  std::vector<int64_t> ids;
  if (q.Run(pMandant->GetBase(), ids) != 0) return nullptr;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    TRef<TAuftrag> a(TAuftrag::Load(pMandant, *it));
    PtString s1895;
    if (a) a->GetAuftrag(zmv::kAttrStornoVon, s1895);
    if (a && zmv::IstVerarbeitet(a->GetStatus()) && s1895.IsEmpty()) return a.Release();
  }
  return nullptr;
}

}  // namespace

void ZeigeMeldestatus(TMandant* pMandant) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return;
  TZMVProject* pZMVProjekt = projekt.Get();
  bool bNeu = false;
  TRef<TZMVFormular> pFormular(DemoFormular(pZMVProjekt, bNeu));
  if (!pFormular) {
    std::cout << "  Meldestatus: kein gespeichertes Formular " << kDemoFormularIdStatus << "\n";
    return;
  }
  std::cout << "  Meldestatus Formular " << pFormular->GetFormularKey() << " (" << kDemoFormularIdStatus
            << "): " << StatusText(pZMVProjekt, pFormular.Get()) << "\n";
}

std::string StorniereGesendeteMeldung(TMandant* pMandant, const Stornierung& storniere) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return std::string();
  TZMVProject* pZMVProjekt = projekt.Get();
  TRef<TAuftrag> meldung(LetzteGesendeteMeldung(pMandant));
  if (!meldung) {
    std::cout << "  Stornierung: keine gesendete Meldung\n";
    return std::string();
  }
  PtDateTime datum;
  PtString sName, sGeber;
  meldung->GetAuftrag(datum, sName, sGeber);
  ZMVTAuftragReader leser(meldung.Get(), pZMVProjekt);
  TZMVFormular* pGefunden = nullptr;
  leser.FindTZMVFormular(pGefunden);
  TRef<TZMVFormular> formular(pGefunden);
  // The order's name ends with the form's key: a person reads the form's
  // name and its number.
  const PtString sFormular = GezeigterFormularname(sName);
  std::cout << "  Stornierung der Meldung \"" << sFormular << "\"";
  if (formular) std::cout << ": " << StatusText(pZMVProjekt, formular.Get());
  std::cout << "\n";
  // What goes wrong, the project shows in its own message window.
  if (storniere) {
    TRef<TAuftrag> datei;
    vakit::Verwirf(pZMVProjekt->GetDatei(meldung.Get(), datei.Out()),
                   "a message without a file is cancelled without one");
    storniere(meldung.Get(), datei.Get());
    // The message as stored now: the message centre worked on its own copy.
    vakit::Verwirf(meldung->GetRecord()->Refresh(), "a message gone reads as not cancelled below");
    if (formular && formular->GetRecord())
      vakit::Verwirf(formular->GetRecord()->Refresh(), "a form gone shows as it was held");
  } else if (int rc = pZMVProjekt->StorniereEELMeldung(meldung.Get())) {
    std::cout << "  Stornierung fehlgeschlagen (" << rc << ")\n";
  }
  ZMVEntgelt entgelt(pZMVProjekt, TMonatJahr(), false);
  TAuftrag* pStorno = nullptr;
  std::string sGemacht;
  if (entgelt.GetStornoMeldung(meldung.Get(), pStorno) == 0) {
    TRef<TAuftrag> storno(pStorno);
    std::cout << "  Stornomeldung " << storno->GetAuftragID() << " bereitgestellt";
    sGemacht = "Stornomeldung " + std::to_string(storno->GetAuftragID()) + " zu \"" + sFormular.Utf8() + "\" bereitgestellt";
  } else {
    std::cout << "  keine Stornomeldung";
  }
  if (formular) std::cout << ": " << StatusText(pZMVProjekt, formular.Get());
  std::cout << "\n";
  return sGemacht;
}
