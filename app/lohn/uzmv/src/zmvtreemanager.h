#pragma once
// The module's entries in the host's project tree.
#include "datenkern/datenkern.h"

class ZMVApp;

class ZMVTreeManager : public TPrjTreeManager {
 public:
  explicit ZMVTreeManager(ZMVApp* app) : m_pApp(app) {}
  ~ZMVTreeManager() override = default;
  int InsertEintraege(HTREEITEM parent, TPrjTreeInterface& tree) override;

  struct Eintrag {
    const char* text;
    UINT befehl;
    HTREEITEM handle;
  };
  const Eintrag* GetEintraege() const { return m_eintraege; }

 private:
  ZMVApp* m_pApp;
  Eintrag m_eintraege[2] = {{"Neues Formular ...", 61000, nullptr}, {"Bestand Formulare ...", 61001, nullptr}};
};
