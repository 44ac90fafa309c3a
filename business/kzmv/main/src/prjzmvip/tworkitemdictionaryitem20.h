#pragma once
// TWorkItemDictionaryItem20: the work-item dictionary of this module (number
// 20): the module's entry points for the host's work lists, all with the
// address "korvane://ZMV?mandant=$(MANDANT)", and the user-rights checks of
// the certificate functions. The rights are administered under the payroll
// module (project 7), so each check is asked of the payroll module's
// dictionary.
#include "trq/tworkitem.h"

class TWorkItemDictionaryItem20 : public TWorkItemDictionaryItem {
 public:
  TWorkItemDictionaryItem20();
  ~TWorkItemDictionaryItem20() override;

  // The module's own dictionary grants every right the framework asks of it.
  int HasRight(int projekt, int recht, unsigned long maske) override;

  bool CheckEELRightErstellen();
  bool CheckEELRightStart();
  bool CheckEELRightDrucken();
  bool CheckEELRightLoeschenBereitgestellte();
  bool CheckEELRightLoeschenAufgegebene();
  bool CheckBEARightErstellen();
  bool CheckBEARightStart();
  bool CheckBEARightDrucken();
  bool CheckBEARightLoeschenBereitgestellte();
  bool CheckBEARightLoeschenAufgegebene();
  bool CheckRightOptionen();

  void SetEnabled(bool enabled) { m_bEnabled = enabled; }
  bool IsEnabled() const { return m_bEnabled; }

 protected:
  int LoadItems() override;

 private:
  bool HasZMVRight(int recht, unsigned long maske);

  bool m_bEnabled = true;
  TObject* m_pLohnWorkItems = nullptr;  // the payroll module's dictionary; one reference
  bool m_bFehlerGemeldet = false;
};
