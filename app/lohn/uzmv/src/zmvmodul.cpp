// The module's entry points and its resources.
#include <memory>
#include <vector>

#include "src/zmvapp.h"
#include "src/zmvlinklocator.h"
#include "trq/tmandant.h"
#include "basis/zmvbefehle.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/estatreport.h"
#include "trq/tauftrag.h"

namespace {

HINSTANCE__ g_instanz{"uzmv"};
// Filled when the library is loaded, used by each link made in _InitModul and given back when the
// library is unloaded.
AFX_EXTENSION_MODULE g_extension;
// The extension-module links made by _InitModul; they live as long as the
// module.
std::vector<std::unique_ptr<CDynLinkLibrary>> g_links;

// The module's resources: menu 2, accelerator table 2 and icon 2.
void RegistriereRessourcen(HINSTANCE inst) {
  mfc::RegistriereMenue(inst, 2,
                        {{0,
                          PtString("&Formulare"),
                          {{zmv::kBefehlNeu, PtString("&Neu"), {}},
                           {zmv::kBefehlBestand, PtString("&Bestandsmanager"), {}},
                           {zmv::kBefehlSpeichern, PtString("&Speichern"), {}},
                           {zmv::kBefehlDrucken, PtString("&Drucken"), {}},
                           {zmv::kBefehlBereitstellen, PtString("Bescheinigung &erstellen"), {}}}}});
  // The keys carry the same command ids as the menu entries, so a change of a command has to be
  // made in both tables.
  mfc::RegistriereAccelerator(inst, 2,
                              {{PtString("Strg+N"), zmv::kBefehlNeu},
                               {PtString("Strg+S"), zmv::kBefehlSpeichern},
                               {PtString("Strg+P"), zmv::kBefehlDrucken}});
  mfc::RegistriereIcon(inst, 2);
}

// The module's process entry.
__attribute__((constructor)) void ProzessStart() {
  // Runs when the library is loaded, before a host can call _InitModul. If the extension can't be
  // set up, neither the instance nor the resources are registered.
  if (!AfxInitExtensionModule(g_extension, &g_instanz)) return;
  SetzeModulInstanz(&g_instanz);
  RegistriereRessourcen(&g_instanz);
}

__attribute__((destructor)) void ProzessEnde() {
  AfxTermExtensionModule(g_extension);
  mfc::EntferneRessourcen(&g_instanz);
}

}  // namespace

// The one application object is kept in basis/, where the folders below
// the shell reach it as ZMVSchale.
ZMVApp* GetZMVApp() { return static_cast<ZMVApp*>(GetZMVSchale()); }

extern "C" {

TModulDll* _InitModul() {
  // Each call adds a link, even when the application object exists already and is merely returned
  // again.
  g_links.push_back(std::make_unique<CDynLinkLibrary>(g_extension));
  if (ZMVApp* app = GetZMVApp()) return app;
  auto* app = new ZMVApp;
  // The object is published before the link locator is added. Without a current manager the module
  // starts all the same, but no locator is registered.
  SetzeZMVSchale(app);
  if (RQManager* manager = GetCurrentRQManager()) manager->AddLinkLocator(new ZMVLinkLocator);
  return app;
}

int _DeInitModul() {
  delete GetZMVApp();
  // The pointer must be cleared after the delete: _InitModul would otherwise return the deleted
  // object instead of making a new one.
  SetzeZMVSchale(nullptr);
  return 0;
}

const char* GetAttribut() { return ""; }
int GetNumAttributes() { return 0; }
const char* GetProjektName() { return "ZMV"; }

// Gives -1 for a null pointer, without a text, and for an order that can't be loaded, with the
// reason in *fehler. Otherwise the result is that of LegeEStatProtokollAb.
int ZMVEStatProtokoll(TMandant* mandant, long long auftragId, std::string* datei, std::string* fehler) {
  if (!mandant || !datei || !fehler) return -1;
  TRef<TAuftrag> auftrag(TAuftrag::Load(mandant, auftragId));
  if (!auftrag) {
    *fehler = "Der Auftrag " + std::to_string(auftragId) + " wurde nicht gefunden.";
    return -1;
  }
  Mandant satz = Mandant::Von(*mandant);
  return LegeEStatProtokollAb(&satz, auftrag.Get(), *datei, *fehler);
}

}  // extern "C"

bool ZMVLinkLocator::IsZustaendig(const PtString& modul) {
  // ToUpper changes the text in place, hence the copy; "zmv" and "Zmv" match as well.
  PtString gross = modul;
  gross.ToUpper();
  return gross == PtString("ZMV");
}

int ZMVLinkLocator::OpenLink(PtString) { return 0; }
