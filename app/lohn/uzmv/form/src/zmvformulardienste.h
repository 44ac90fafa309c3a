#pragma once
// What the form window asks of the folders above it: the calculation
// classes of form/klassen, statistics/ and tax/, the dialogs that choose a
// period, an employee or a company again, the tax forms' commands and print
// attachments, providing a certificate, the message centre's overview and
// the survey's master data. The shell answers (its ZMVApp), so the form
// window names none of them.
#include <memory>
#include <span>
#include <vector>

#include "mfc/afxwin.h"
#include "objdb/ptdate.h"

class CTFormularHandler;
class EntgeltFormularDaten;
class TAuftrag;
class TMandant;
class TMonatJahr;
class TZMVFormular;
class TZMVFormularSet;
class TZMVProject;
class ZMVDocument;
class ZMVEntgelt;
class ZMVLock;
struct BerechnungsSchluessel;

class ZMVFormularDienste {
 public:
  // The calculation keys of the catalogue with the makers of their
  // classes, in the factory's order of comparison.
  virtual std::span<const BerechnungsSchluessel> Berechnungsklassen() const = 0;

  // The refresh of an income certificate: its period and absence chosen
  // again over the view (the new-form dialog's period choice), the chosen
  // action (1 keep, 2 reset the manual changes) in aktion. True when the
  // refresh is given up.
  [[nodiscard]] virtual bool WaehleEELZeitraum(CWnd* ansicht, TMandant* mandant, TZMVProject* projekt,
                                               TZMVFormularSet* set, TZMVFormular* formular, unsigned long key,
                                               long formularId, const PtDate& monat, const PtDate& lArbTag,
                                               const PtDate& beginn, bool geaendert, int& aktion) = 0;
  // The employee and period of an open form chosen over the view (the
  // collective creation's dialog for one form): true when chosen and its
  // period question not cancelled; the stored form then holds the employee.
  [[nodiscard]] virtual bool WaehleArbeitnehmer(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum,
                                                TZMVFormular* formular) = 0;

  // The tax forms' commands on a document; the argument is the account
  // choice (0 to 3) of the account commands, the page shown for the tax
  // office's, else 0.
  virtual void SteuerBefehl(UINT id, ZMVDocument* doc, int argument) = 0;
  // Whether a tax command may run on the document's page.
  virtual bool IsSteuerBefehlMoeglich(UINT id, ZMVDocument* doc, int seite) = 0;
  // The tax form's attachments of a print job (the partners' Anlage FB of
  // the forms 502 and 526): true when entries were added.
  virtual bool AddSteuerAnlagen(ZMVDocument& doc, CTFormularHandler* job, int jahr) = 0;

  // The overview or the creation of one certificate of an open form
  // (ZMVApp::ErstelleBescheinigung).
  virtual int ErstelleBescheinigung(bool uebersicht, TMonatJahr& monat, ZMVEntgelt& lauf, ZMVDocument* dokument,
                                    CView* ansicht, std::vector<std::unique_ptr<EntgeltFormularDaten>>& ergebnisse,
                                    ZMVLock* laufSperre) = 0;
  // The message centre's overview: closed before a certificate is
  // provided, opened on the client's messages of the month (all months
  // when it is not valid) at the start page after.
  virtual void SchliesseMeldeUebersicht() = 0;
  virtual void OeffneMeldeUebersicht(TZMVProject* projekt, const TMonatJahr& monat, int startSeite) = 0;
  // The open form window of an order's stored form: 0 and the document,
  // else 1 (no document).
  [[nodiscard]] virtual int FindDocumentZuAuftrag(TAuftrag* auftrag, ZMVDocument*& dokument) = 0;

  // The number of open form windows of the form group.
  virtual int ZaehleOffeneFormulare(int gruppe) = 0;
  // The survey's master-data dialog over the open survey forms; its answer.
  virtual int ZeigeEStatStammdaten() = 0;

 protected:
  ~ZMVFormularDienste() = default;
};

// The shell's services of the running module; null before it starts.
ZMVFormularDienste* FormularDienste();
