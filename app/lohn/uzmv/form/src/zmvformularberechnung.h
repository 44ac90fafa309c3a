#pragma once
// The base of every form calculation: the view drives it through events
// (0/1 around each page of a full refresh, 2/3 around loading, 4/5 around
// saving, 6/7 around printing), asks it for items it computes itself and
// tells it of item events. The factory picks the class by the catalogue's
// calculation key.
#include <cstdint>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class ZMVFormular;
class ZMVDocument;

class ZMVFormularBerechnung {
 public:
  // Two check boxes that exclude each other; a table ends with {0, 0}.
  struct ExklusivPaar {
    int32_t a;
    int32_t b;
  };

  explicit ZMVFormularBerechnung(ZMVFormular* view);
  virtual ~ZMVFormularBerechnung() = default;
  ZMVFormularBerechnung(const ZMVFormularBerechnung&) = delete;
  ZMVFormularBerechnung& operator=(const ZMVFormularBerechnung&) = delete;

  virtual int OnEvent(int nEvent, int nArg);
  // Non-zero: the class has set the item itself.
  virtual int BerechneFeld(int nFlag, int nItemId);
  virtual int OnItemEvent(int nKind, int nItemId);
  virtual bool IsSonderfall(int a, int b);
  virtual const ExklusivPaar* GetExklusivPaare();

  // Applies the item conditions that test the item (enable, fill or empty,
  // in turn for the items that depend on an emptied one).
  void AktualisiereAbhaengigeFelder(int nItemId);
  // The item's definition is computed by the class from now on.
  void SetFeldBerechnet(int nItemId);
  // The period and follow-up items of the income-certificate forms.
  void PruefeZeitraumFelderEEL();
  void EnableFolgefelderEEL();

  // The currency label (the item before an amount item): empty for an
  // amount of exactly 0, else "EUR" unless it holds a text already; the
  // amount read from the item lands in pBetrag when given.
  void SetzeWaehrung(int nItemId, double* pBetrag = nullptr);
  // The monthly pay items of the employment certificates summed into 3307
  // (label 3306): 3252 to 3304, and the second year 3615 to 3651 unless
  // the edition has only the first.
  void SummiereEntgelte(bool mitZweitemJahr = true);
  // An item of that pay table left by the user: its label and the total
  // follow. False for any other item.
  bool BehandleEntgeltfeld(int nItemId);
  // The month of the period [von, bis] that a "MONAT=" number selects (see
  // MonatZurueck): 0, or -1 when it lies before von.
  int ErmittleMonat(PtDate& von, PtDate& bis, int n);

  ZMVFormular* GetView() const { return m_pView; }
  ZMVDocument* GetDocument() const { return m_pDocument; }

  bool m_bAbschlussErledigt = false;
  bool m_bLetzteSeite = false;
  bool m_bAktualisierungLaeuft = false;

 protected:
  void SetzeWaehrungFuer(int nItemId, double betrag);

  ZMVFormular* m_pView;
  ZMVDocument* m_pDocument;
};

// The calculation keys of the catalogue in the factory's order, each with
// the maker of its class; a key whose class is not built yet has none. The
// shell holds the table (ZMVFormularDienste::Berechnungsklassen), which
// names the classes of every folder above the form window; before the
// module starts it is empty.
struct BerechnungsSchluessel {
  const char* key;
  ZMVFormularBerechnung* (*erzeuge)(ZMVFormular* view);
};
// The entry of a key (compared as a whole, case-insensitively), or null.
const BerechnungsSchluessel* FindeBerechnungsSchluessel(const PtString& key);
// The whole key table (count in n).
const BerechnungsSchluessel* BerechnungsSchluesselTabelle(int& n);

// Creates the view's calculation object for the key, unless it has one or
// the key is empty or matches no class.
void CreateBerechnung(ZMVFormular* view, const PtString& key);
