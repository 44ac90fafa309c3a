#pragma once
// The host's module kit: the base of a module's application object
// (TModulDll) with the host's records it fills (menu tree, command-bar
// resources, module information), the project-tree manager and the
// data-exchange handler of a client copy.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "mfc/afxwin.h"
#include "objdb/ptstringcset.h"
#include "stammkern/mandantenprojekt.h"

class TModulDll;
class TExchangeHandler;

// A module's version record: its name and four version numbers, in the
// order they are written ("1.2.3.4").
struct TVersionInfo {
  PtString m_sName;
  int m_nNummer[4] = {0, 0, 0, 0};
};

// One item of a module's menu tree; it owns its children.
class TMenuItem {
 public:
  TMenuItem(UINT id, const PtString& kurz, UINT bitmap, bool flag, const PtString& lang);
  void AddItem(TMenuItem* child) { m_children.emplace_back(child); }  // takes over
  UINT m_nID;
  PtString m_sKurz, m_sLang;
  UINT m_nBitmap;
  bool m_bFlag;
  bool m_bGruppe = false;  // begins a group
  std::vector<std::unique_ptr<TMenuItem>> m_children;
};

// The host's record of a module's menu tree.
struct TMenuTree {
  std::unique_ptr<TMenuItem> m_pRoot;
};

// One resource of a module's command bar.
class TResource {
 public:
  TResource(UINT bitmap, HINSTANCE bitmaps, UINT command, const PtString& caption, const PtString& tooltip, bool gruppe,
            int flag);
  UINT m_nBitmap;
  HINSTANCE m_hBitmaps;
  UINT m_nCommand;
  PtString m_sCaption, m_sTooltip;
  bool m_bGruppe;
  int m_nFlag;
};
using TResourceList = std::vector<std::unique_ptr<TResource>>;
// Command ids that are unique across the modules: a module's number in the
// high word, its command id in the low word.
struct TCommandItem {
  static UINT MakeUniqueCommandId(int modul, UINT id) { return (static_cast<UINT>(modul) << 16) | (id & 0xFFFFu); }
};
enum ToolBarCreateMode : int { ToolBarNone = 0 };
// The module of the shared bitmaps of all command bars.
HINSTANCE GetGlobalBitmapInstanceHandle();

// The host's record of a module's information.
struct TModulInfo {
  int m_flags[9] = {};
  PtStringCSet m_texte;
  uint16_t m_nNummer = 0;
  PtString m_sKurzName;
  PtString m_sName;
  int m_nProjektTyp = 0;
};

// The host's project tree: nodes with text, command and image.
struct TPrjTreeItem {
  PtString text;
  UINT command = 0;
  int image = 0;
  int a = 0, b = 0;
  std::vector<std::unique_ptr<TPrjTreeItem>> children;
};
using HTREEITEM = TPrjTreeItem*;
constexpr HTREEITEM TVI_LAST = nullptr;
// Inserts nodes into the host's tree.
class TPrjTreeInterface {
 public:
  virtual ~TPrjTreeInterface() = default;
  virtual HTREEITEM InsertItem(HTREEITEM parent, HTREEITEM after, UINT command, int image, const PtString& text,
                               int a, int b);
};

class TPrjTreeManager {
 public:
  virtual ~TPrjTreeManager() = default;
  virtual void Init(int flag) { (void)flag; }
  // Fills the module's node of the tree; 0.
  virtual int InsertEintraege(HTREEITEM parent, TPrjTreeInterface& tree) {
    (void)parent;
    (void)tree;
    return 0;
  }
};

// What the generic copy of a client exchange made: copies of source records
// by their object id.
class TExchangeCopy {
 public:
  bool Find(const PtObject& quelle) const { return m_kopien.count(quelle.GetOid()) != 0; }
  void Merke(const PtObject& quelle, int64_t kopie) { m_kopien[quelle.GetOid()] = kopie; }
  const std::map<int64_t, int64_t>& Kopien() const { return m_kopien; }

 private:
  std::map<int64_t, int64_t> m_kopien;
};

// The data-exchange handler of one module for a client copy.
class TExchangeHandler {
 public:
  explicit TExchangeHandler(TModulDll* modul = nullptr) : m_pModul(modul) {}
  virtual ~TExchangeHandler() = default;
  virtual int Nothing() { return 0; }
  virtual int BeginExchange(PtBase* quelle, const Mandant* quellMandant, int quellIndex, PtBase* ziel,
                            const Mandant* zielMandant, int zielIndex);
  virtual int EndExchange() { return 0; }
  virtual int Resolve() { return 0; }
  virtual int Prepare(TExchangeCopy* copy) {
    (void)copy;
    return 0;
  }
  virtual int Correct() { return 0; }
  virtual int FreeObject() { return 0; }

 protected:
  TModulDll* m_pModul;
  PtBase* m_pQuelle = nullptr;
  PtBase* m_pZiel = nullptr;
  std::unique_ptr<Mandant> m_pQuellMandant, m_pZielMandant;
};

// The base of a module's application object, driven by the host.
class TModulDll {
 public:
  TModulDll(HINSTANCE task, const TVersionInfo& info);
  virtual ~TModulDll();
  TModulDll(const TModulDll&) = delete;
  TModulDll& operator=(const TModulDll&) = delete;

  virtual PtString GetName() { return m_sProjektName; }
  virtual const TVersionInfo& GetVersionInfo() { return m_version; }
  virtual int CreateExchangeHandler(TExchangeHandler*& out) {
    out = nullptr;
    return 0;
  }
  virtual int DeleteExchangeHandler(TExchangeHandler*& handler) {
    (void)handler;
    return 0;
  }
  virtual int CreateProjekt(Mandant* satz, MandantenProjekt*& projekt, MandantenProjektVj*& vj);
  virtual int LoadProjekt(Mandant* satz, CMDIFrameWnd* frame);
  virtual int CloseProjekt(int a, int b, int flag);
  virtual int DestroyMenu() { return 0; }
  virtual void CreateTreeManager() {}
  virtual void DeleteTreeManager() {}
  virtual int OnTreeCommand(Mandant* satz, CMDIFrameWnd* frame, int typ, PtStringCSet& parameter);
  virtual int IsCommandAllowed(UINT id) {
    (void)id;
    return 1;
  }
  virtual int OnCommand(Mandant* satz, CMDIFrameWnd* frame, UINT id);
  virtual int OnUpdateCommand(Mandant* satz, CMDIFrameWnd* frame, UINT id, CCmdUI* cmdUI);
  virtual int SetMandant(Mandant* satz) {
    (void)satz;
    return 0;
  }
  virtual int GetModulInfo(TModulInfo& info);
  virtual int DeleteMandantDaten(int a, Mandant* satz);
  virtual int HandleLink(Mandant* satz, CMDIFrameWnd* frame, PtStringCSet& parameter);
  virtual void GetToolbarResourcen(TResourceList& liste, ToolBarCreateMode& mode) {
    (void)liste;
    (void)mode;
  }
  virtual void GetMenu(TMenuTree& tree) { (void)tree; }

  // Closes every open window of the module (with its document).
  void CloseAllDocuments();
  // The module's open MDI child windows, in the order they opened.
  std::vector<CMDIChildWnd*>& GetFensterListe() { return m_fenster; }
  void AddFenster(CMDIChildWnd* fenster) { m_fenster.push_back(fenster); }
  TPrjTreeManager* GetTreeManager() const { return m_pTreeManager; }

 protected:
  HINSTANCE m_hTask;
  TVersionInfo m_version;
  PtString m_sProjektName;
  PtString m_sZweitText;
  int m_nProjektTyp = 0;
  std::vector<CMDIChildWnd*> m_fenster;  // not owned: a window leaves the list when it ends
  TPrjTreeManager* m_pTreeManager = nullptr;  // owned through Create/DeleteTreeManager
};

// The module the host works with now (the host sets it before it calls a
// module); null when none.
TModulDll* GetCurrentModul();
void SetCurrentModul(TModulDll* modul);

// The host's help: the context of the area asked for and the PDF help
// opened (recorded; nothing is shown).
class BHelpManager {
 public:
  void SetAktContextString(int bereich, const PtString& kontext) {
    m_nBereich = bereich;
    m_sKontext = kontext;
  }
  void PDFHelp() { ++m_nGeoeffnet; }
  int m_nBereich = 0;
  PtString m_sKontext;
  int m_nGeoeffnet = 0;
};
BHelpManager* GetCurrentHelpManager();

// The host application model: which modules the installation has.
class TApplication {
 public:
  bool IsModulVorhanden(int projekt) const { return m_module.count(projekt) != 0; }
  void SetModulVorhanden(int projekt, bool vorhanden);

 private:
  std::set<int> m_module;
};
TApplication* GetApplication();
