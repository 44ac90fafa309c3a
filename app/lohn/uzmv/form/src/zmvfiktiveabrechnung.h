#pragma once
// The shared computations of the certificate calculations: fictitious pay
// of employment certificates and fictitious net pay of income certificates
// through a simulated payroll run of one month, the child-sickness absence
// days of a month and the apportioning of child-sickness pay, and enabling
// and clearing the period and follow-up items of income-certificate forms.
//
// It works on the items of the open form through ZMVMaskenZugriff, so that
// the form view (and a test) hands over only what it needs.
#include "objdb/ptdate.h"
#include "trq/tobject.h"
#include "objdb/ptstring.h"
#include "trq/tvariant.h"

class TZMVFormular;
class ZMVData;
class ZMVFormular;

// What the computations need of the form window.
class ZMVMaskenZugriff {
 public:
  virtual ~ZMVMaskenZugriff() = default;
  virtual PtString GetFeldText(int id) const = 0;
  virtual bool IsAngehakt(int id) const = 0;
  virtual void SetFeldText(int id, const PtString& text) = 0;
  virtual void EnableFeld(int id, bool enable) = 0;
  // Whether the document may be changed.
  virtual bool IsEditierbar() const = 0;
  // The page the view shows (1 ...).
  virtual int GetSeite() const = 0;
};

class ZMVFiktiveAbrechnung {
 public:
  // The stored form, its form group and the client's payroll data; none of
  // them owned. Without form, payroll project or data the operations do
  // nothing.
  ZMVFiktiveAbrechnung(TZMVFormular* formular, int formGruppe, ZMVData* data, ZMVMaskenZugriff& maske)
      : m_pFormular(formular), m_nGruppe(formGruppe), m_pData(data), m_Maske(maske) {}

  // The fictitious net pay of an employment certificate for the month: the
  // gross amounts go to the payroll, a simulated run "BEA" follows, and its
  // "BEA_FiktivNetto" lands in netto. False, netto untouched, when no net
  // came of it (no form or month, the values not stored, the run failed
  // and showed its box, or no net read): callers leave their net empty then.
  [[nodiscard]] bool BerechneFiktivesEntgeltBEA(double& netto, double brutto, double bruttoEBZ, const PtDate& monat);
  // The net pay of the last three months of an income certificate (items
  // 1351/1361/1364 gross, 1352/1362/1365 net, 1355/1356 agreed). Asks first
  // unless ohneFrage (the full refresh).
  void OnNettoentgelteBerechnen(bool ohneFrage);
  // The net pay of one gross item into one net item; child sickness
  // (groups 1202, 1223) apportions the month's child-sickness pay instead.
  void BerechneFiktivesNettoEEL(int bruttoFeld, int nettoFeld);
  // The child-sickness absence days (reasons 21 and 58) of the employee in
  // the month.
  int AnzahlFehlzeittage(unsigned long key, const PtDate& monat);

  void PruefeZeitraumFelderEEL();
  void EnableFolgefelderEEL();
  // Disabling empties the item first (while the document may be changed).
  void EnableFeldMitLeeren(int id, bool enable);

  // The simulated payroll run of one employee and month; 0 when it ran. A
  // failure shows the message queue's entries under "Fehler bei der
  // fiktiven Abrechnung".
  [[nodiscard]] int SimulierteAbrechnung(unsigned long nr, unsigned short lfd, const PtDate& monat, const char* funktion);

 private:
  bool Bereit() const;
  // The employee key of the form's employee in a month, with the number and
  // running number it stands for.
  unsigned long SchluesselImMonat(const PtDate& monat, unsigned long& nr, unsigned short& lfd);
  [[nodiscard]] bool Lies(unsigned long key, const char* name, const PtDate& von, const PtDate& bis, double& wert);
  [[nodiscard]] bool Schreibe(unsigned long key, const char* name, const PtDate& monat, const TVariant& wert);
  bool IstKinderkrankengeld() const { return m_nGruppe == 1202 || m_nGruppe == 1223; }

  TZMVFormular* m_pFormular;
  int m_nGruppe;
  ZMVData* m_pData;
  ZMVMaskenZugriff& m_Maske;
};

// The calculation support of an open form window: its items, its stored
// form, form group and payroll data. The view's operations of the same names
// hand on to Rechner() (defined beside it), e.g. the net pays of command 10335 and of the full
// refresh: ZMVFormularAbrechnung(view).Rechner().OnNettoentgelteBerechnen(ohneFrage).
class ZMVFormularAbrechnung : public ZMVMaskenZugriff {
 public:
  explicit ZMVFormularAbrechnung(ZMVFormular& view);
  ~ZMVFormularAbrechnung() override;
  ZMVFormularAbrechnung(const ZMVFormularAbrechnung&) = delete;
  ZMVFormularAbrechnung& operator=(const ZMVFormularAbrechnung&) = delete;

  ZMVFiktiveAbrechnung& Rechner() { return m_Rechner; }

  PtString GetFeldText(int id) const override;
  bool IsAngehakt(int id) const override;
  void SetFeldText(int id, const PtString& text) override;
  void EnableFeld(int id, bool enable) override;
  bool IsEditierbar() const override;
  int GetSeite() const override;

 private:
  static TRef<ZMVData> HoleDaten(ZMVFormular& view);

  ZMVFormular& m_View;
  TRef<ZMVData> m_Daten;
  ZMVFiktiveAbrechnung m_Rechner;
};
