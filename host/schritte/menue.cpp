// The module's menu, its command bar in the main frame and the work items
// of its project, as the host lists them for each client.
#include <iostream>
#include <memory>

#include "formularfenster.h"
#include "hostdienst/modul.h"
#include "modulsitzung.h"
#include "rundgang.h"
#include "trq/tmandant.h"
#include "trq/tworkitem.h"

namespace {

// Prints the module's menu for one client, shows its command bar, then lists the work items found
// for project number 20. FuehreAus takes all it needs from the Mandantenlauf and the class keeps
// no state of its own, so one instance can serve client after client. A module without a menu root
// ends only the menu and command bar part; the work items are still listed.
class MenueUndArbeitsschritte : public Schritt {
 public:
  void FuehreAus(Mandantenlauf& lauf) override {
    ZeigeMenue(lauf.sitzung.Modul(), lauf.sitzung.Haupt(), lauf.satz);
    ZeigeArbeitsschritte(lauf.arbeitsplatz, lauf.mandant, 20);
  }

 private:
  static void ZeigeMenue(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz) {
    TMenuTree baum;
    modul.GetMenu(baum);
    if (!baum.m_pRoot) return;
    std::cout << "Menü \"" << baum.m_pRoot->m_sKurz << "\" (" << baum.m_pRoot->m_children.size() << " Einträge):\n";
    for (const auto& item : baum.m_pRoot->m_children)
      std::cout << (item->m_bGruppe ? "  --\n" : "") << "  " << item->m_nID << "  " << item->m_sKurz << " – "
                << item->m_sLang << "\n";
    TResourceList resourcen;
    ToolBarCreateMode mode = ToolBarNone;
    modul.GetToolbarResourcen(resourcen, mode);
    haupt.GetCommandBars().AddToolBar(PtString("ZMV"), resourcen);
    ZeigeLeiste(modul, haupt, satz, "Befehlsleiste");
  }

  static void ZeigeArbeitsschritte(RQManager& arbeitsplatz, TMandant* mandant, int projekt) {
    TObject* out = nullptr;
    if (arbeitsplatz.GetInterface(TInterface(projekt, 0, TWorkItemDictionaryItem::kInterfaceId), out) != 0 || !out)
      return;
    if (auto* dict = dynamic_cast<TWorkItemDictionaryItem*>(out)) {
      std::cout << "Arbeitsschritte (" << dict->GetCount() << "):\n";
      for (int i = 0; i < dict->GetCount(); ++i) {
        TWorkItem item;
        // An entry that cannot be read is skipped, so fewer lines than the count printed above may
        // follow.
        if (dict->GetItemAt(i, item) != 0) continue;
        dict->ExpandWorkItem(item, mandant);
        std::cout << "  " << item.m_nId << "  " << item.m_sName << "  " << item.m_sAdresse << "\n";
      }
    }
    // Outside the cast's branch, so the object handed out is let go even when it is no
    // TWorkItemDictionaryItem.
    out->Forget();
  }
};

const SchrittEintrag kMenueEintrag(Platz::Menue, [] { return std::make_unique<MenueUndArbeitsschritte>(); });

}  // namespace
