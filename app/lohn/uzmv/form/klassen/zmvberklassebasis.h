#pragma once
// What the calculation classes of the child-care and maternity-pay
// certificates share: access to the stored form, the mask's items and the
// payroll, and the lookup of the employee-data form that the creation
// dialog keeps below the certificate.
#include <initializer_list>

#include "form/klassen/zmvberechnungsschritte.h"
#include "form/src/zmvformularberechnung.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

class TZMVFormular;
class ZMVData;

class ZMVBerKlasseBasis : public ZMVFormularBerechnung {
 public:
  using ZMVFormularBerechnung::ZMVFormularBerechnung;

 protected:
  TZMVFormular* Formular() const;
  // The form group (form id / 100) of the stored form; 0 without one.
  int Gruppe() const;
  unsigned long FormularId() const;
  // The employee key of employee slot 0 of the stored form; 0 without one.
  unsigned long ANKey() const;
  bool IstAngehakt(int id) const;
  void SetHaken(int id, bool haken);
  PtString Text(int id) const;
  // The stored value of an item (what was saved, not what the mask shows).
  PtString Gespeichert(int id) const;
  void Leere(std::initializer_list<int> ids);
  void Enable(std::initializer_list<int> ids, bool enable);
  // A value written with the items that depend on it evaluated again.
  void SetzeWert(int id, const TVariant& wert);
  // The payroll data of the document (null without).
  TRef<ZMVData> HoleDaten() const;

  // A payroll value (quelle: 1 client, 2 employee, 3 health insurer); false
  // without data or key, or when the payroll has none.
  [[nodiscard]] static bool Lies(ZMVData* data, int quelle, unsigned long key, const char* name, const PtDate& von,
                   const PtDate& bis, TVariant& wert, int index = 1);
  // A client value of the document's client.
  [[nodiscard]] bool LiesMandant(ZMVData* data, const char* name, const PtDate& von, const PtDate& bis, TVariant& wert) const;
  // The key of the employee number of key with the running number the
  // payroll answers for index -5 (read for von to bis); key itself when it
  // answers none.
  static unsigned long LfdANKey(ZMVData* data, unsigned long key, const PtDate& von = PtDate::Null(),
                                const PtDate& bis = PtDate::Null());
  // The stored form's employee-data form of the kind, without creating one;
  // null when there is none (or no client project, form or key).
  TRef<TZMVFormular> SucheANDatenFormular(unsigned long key, TZMVFormularSet::eDialogFormId art) const;
  // The absence record stored with the form.
  struct Fehlzeit {
    PtString art, nummer, kennzeichen;
    PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), letzterTag = PtDate::Null(), ende = PtDate::Null(),
           erster = PtDate::Null();
  };
  Fehlzeit LiesFehlzeit() const;

  // Whether months 2 and 3 of the pay block are computed for the ticked pay
  // type: always for 1713, never for 1712, for 1354 when the agreed pay
  // (1355, 1356) differs from the settled pay (1351, 1352) as an amount.
  bool SindMonate2und3Zuberechnen() const;
  // The one-off payments of the twelve months before the form's absence
  // start (see SummiereEinmalzahlungen); false without form, employee or a
  // start date.
  bool SummiereEinmalzahlungenDerFehlzeit(ZMVData* data, Einmalzahlungen& summe) const;
};

// A date text "TT.MM.JJJJ" as a date; no date for anything else.
PtDate DatumAusFeldText(const PtString& text);
