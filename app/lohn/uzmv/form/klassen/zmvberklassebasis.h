#pragma once
// What the calculation classes of the child-care and maternity-pay
// certificates share: access to the stored form, the mask's items and the
// payroll, and the lookup of the employee-data form that the creation
// dialog keeps below the certificate.
#include <functional>
#include <initializer_list>

#include "form/klassen/zmvberechnungsschritte.h"
#include "form/src/zmvformularberechnung.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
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
  // The same, empty when the payroll has none (see WertOderLeer).
  TVariant MandantWertOderLeer(ZMVData* data, const char* name, const PtDate& von = PtDate::Null(),
                               const PtDate& bis = PtDate::Null()) const;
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

  // The steps of the pay block's months 2 and 3 that the income
  // certificates' classes give (the others have no such block).
  virtual void BerechneFiktivesBruttoMonate() {}
  virtual void LeereMonate2und3() {}
  virtual void EnableMonate2und3([[maybe_unused]] bool enable) {}
  // Months 2 and 3 of the agreed pay: computed when the ticked pay type asks
  // for them (SindMonate2und3Zuberechnen), else emptied; open as computed.
  void WaehleMonate2und3();
  // Months 2 and 3 before the period's last month: the begin, end and
  // fictitious gross of each settlement month from the payroll, then the net
  // amounts through a fictitious payroll run, without asking. Nothing when
  // the user changed one of the amounts by hand, or without view, form,
  // employee, payroll or period end. keyFuerMonat2 (may be empty) answers the
  // employee key that holds month 2.
  enum class Brutto {
    kNurAbgerechnet,  // read for a settled month only; none keeps the amount shown
    kJederMonat,      // read for every month; none empties the amount
  };
  using KeyFuerMonat = std::function<unsigned long(unsigned long key, const TMonatJahr& monat)>;
  void SchreibeMonate2und3(ZMVData* data, const KeyFuerMonat& keyFuerMonat2, Brutto brutto);
  // The one-off payments of the twelve months before the absence into their
  // items (health, pension and unemployment insurance; accident insurance
  // with uvFeld, 0 for none); nothing without a start date.
  void SchreibeEinmalzahlungen(ZMVData* data, int uvFeld);
  // The one-off payments' items after box 1800: a refresh of all pages
  // empties them and the box; ticked they are open to the user, unticked
  // closed, and emptied once the user has unticked the box.
  void PruefeEinmalzahlungsfelder(std::initializer_list<int> ids);
  bool m_bEinmalzahlung1800 = false;
};

// A date text "TT.MM.JJJJ" as a date; no date for anything else.
PtDate DatumAusFeldText(const PtString& text);
