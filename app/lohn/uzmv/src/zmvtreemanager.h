/*
 * Holds the two tree entries, new form and stock of forms, with the command and tree handle of
 * each.
 */
#pragma once
// The module's entries in the host's project tree.
#include "datenkern/datenkern.h"
#include "basis/zmvbefehle.h"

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
  // Points into the manager itself, so it is valid only as long as the manager lives.
  const Eintrag* GetEintraege() const { return m_eintraege; }

 private:
  ZMVApp* m_pApp;
  Eintrag m_eintraege[2] = {{"Neues Formular ...", zmv::kBefehlNeu, nullptr}, {"Bestand Formulare ...", zmv::kBefehlBestand, nullptr}};
};
