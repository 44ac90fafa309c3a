#include "demohilfe.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvfunc.h"
#include "instkonf/instkonf.h"
#include "trq/tmandant.h"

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
    ergebnis.felder[nBlock].push_back(pFeld.get());
  }
  return ergebnis;
}

PtString GezeigterFormularname(const PtString& auftragsName) {
  unsigned long schluessel = 0;
  PtString name = ZMVFunc::FormularnameOhneSchluessel(auftragsName, &schluessel);
  if (schluessel != 0) name += PtString(" (Formular ") + PtString(static_cast<long>(schluessel)) + PtString(")");
  return name;
}

bool SchreibeDatei(const std::filesystem::path& ziel, const std::string& inhalt) {
  namespace fs = std::filesystem;
  fs::path temp = ziel;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, inhalt.data(), inhalt.size()) == static_cast<ssize_t>(inhalt.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, ziel, ec);
  if (!ok || ec) fs::remove(temp, ec);
  return ok && !ec;
}

void InstalliereDatei(const std::string& relativ, const std::vector<host::DatenordnerDatei>& eingebaut) {
  namespace fs = std::filesystem;
  fs::path ziel = fs::path(InstKonfGetDataFolder()) / relativ;
  if (fs::exists(ziel)) return;
  for (const auto& f : eingebaut) {
    if (relativ != f.pfad) continue;
    std::error_code ec;
    fs::create_directories(ziel.parent_path(), ec);
    if (SchreibeDatei(ziel, f.inhalt)) std::cout << "  Schema installiert: " << ziel.string() << "\n";
  }
}
