/*
 * Small helpers the demo views share: they find stored orders by the name built from a form, group
 * a certificate's fields by block, make order names readable and put built-in files into the data
 * folder. They keep no state between calls. InstalliereDatei writes through SchreibeDatei, which
 * reduces the writer's result to success or failure and drops the reason text.
 */
#include "demohilfe.h"

#include <iostream>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvfunc.h"
#include "instkonf/instkonf.h"
#include "trq/tmandant.h"
#include "vakit/dateischreiber.h"

int SucheFormularAuftraege(TMandant* pMandant, TZMVFormular& form, int nAuftragsFormular, std::vector<int64_t>& vIds) {
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(nAuftragsFormular);
  q.SetMandantNr(pMandant->GetMandantNr());
  q.SetName(EntgeltFormular::FormularKennung(&form, nullptr));
  return q.Run(pMandant->GetBase(), vIds);
}

FelderNachBaustein OrdneFelderNachBaustein(const EntgeltFormular& zert) {
  FelderNachBaustein ergebnis;
  for (const auto& pFeld : zert.GetFelder()) {
    int nBlock = pFeld->m_eDatenbaustein;
    if (!ergebnis.felder.count(nBlock)) ergebnis.vBloecke.push_back(nBlock);
    // The pointers are borrowed from the certificate, so the grouping must not outlive it.
    ergebnis.felder[nBlock].push_back(pFeld.get());
  }
  return ergebnis;
}

PtString GezeigterFormularname(const PtString& auftragsName) {
  unsigned long schluessel = 0;
  PtString name = ZMVFunc::FormularnameOhneSchluessel(auftragsName, &schluessel);
  // A key of 57 appends " (Formular 57)"; a key of 0 appends nothing.
  if (schluessel != 0) name += PtString(" (Formular ") + PtString(static_cast<long>(schluessel)) + PtString(")");
  return name;
}

bool SchreibeDatei(const std::filesystem::path& ziel, const std::string& inhalt) {
  std::string grund;
  return vakit::SchreibeDatei(ziel.string(), inhalt, vakit::Schreibart{}, grund) == vakit::kGeschrieben;
}

void InstalliereDatei(const std::string& relativ, const std::vector<host::DatenordnerDatei>& eingebaut) {
  namespace fs = std::filesystem;
  fs::path ziel = fs::path(InstKonfGetDataFolder()) / relativ;
  // A file already there is kept, even when its content differs from the built-in one.
  if (fs::exists(ziel)) return;
  for (const auto& f : eingebaut) {
    if (relativ != f.pfad) continue;
    std::error_code ec;
    fs::create_directories(ziel.parent_path(), ec);
    if (SchreibeDatei(ziel, f.inhalt))
      std::cout << "  Schema installiert: " << instkonf::ImDatenordner(ziel.string()) << "\n";
  }
}
