#pragma once
// The base of every tax-form calculation: it prefills a tax form from the
// client's master data (taxpayer, spouse, legal representative, a further
// address, bank block, office stamp, register data, finance office, tax
// number, marital dates). It knows no item ids: a form class answers the
// field-id getters for the items it has (0: none) and overrides the fills
// it does differently.
//
// Prefilling never overwrites what the user typed, except where a fill
// says so (tax number, finance office, and the bank block of an account
// chosen in the account dialog): an item that holds another text keeps it,
// the master-data value becomes its computed value, and the frame marks it
// as changed by hand. A fill only sets items and field definitions; the
// form frame stores the page.
//
// The tax commands of the form view reach the object of a document through
// the module-wide list of live objects (static functions below).
#include <list>
#include <memory>
#include <optional>
#include <set>

#include "form/src/zmvformular.h"  // the tax colours of the view's legend
#include "form/src/zmvformularberechnung.h"
#include "objdb/ptbase.h"
#include "rahmen32/rahmen32.h"
#include "tax/zmvadressdaten.h"

class AdressName;
class CZmvStElsterParent;
class BankKonto;
class Finanzamt;
class FirmenMandant;
class MandantStamm;
class Person;
class PersonenMandant;
class TMandant;
class ZMVBankAuswahlDlg;

class ZMVBerKlasseST00 : public ZMVFormularBerechnung {
 public:
  explicit ZMVBerKlasseST00(ZMVFormular* view);
  ~ZMVBerKlasseST00() override;

  int OnEvent(int nEvent, int nArg) override;
  int BerechneFeld(int nFlag, int nItemId) override;
  int OnItemEvent(int nKind, int nItemId) override;

  // --- The form's answers ----------------------------------------------------------
  // The bank-account dialog of the form for an account kind (0 the plain
  // command, 1 to 3 the preset kinds); none: the form has none.
  virtual std::unique_ptr<ZMVBankAuswahlDlg> CreateBankAuswahlDlg(int art);
  // The tax number the user typed into the form; false: none.
  virtual bool GetSteuernummerEingabe(PtString& nummer);
  // The form takes company data even for a person client.
  virtual bool IsNurFirma();

  // Item ids of the standard fields (0: the form has none). The two tax
  // number getters answer a list ended by 0, or none.
  virtual const int* GetIdsSteuernummerPerson();
  virtual const int* GetIdsSteuernummerFirma();
  virtual int GetIdOhneVerwendung();
  virtual int GetIdFinanzamtPerson();
  virtual int GetIdFinanzamtFirma();
  virtual int GetIdGeschiedenSeit();
  virtual int GetIdVerheiratetSeit();
  virtual int GetIdVerwitwetSeit();
  virtual bool HasBankverbindung();
  virtual bool IsKontoinhaberNurAusKonto();
  virtual int GetIdAbwKontoinhaberName();
  virtual int GetIdAbwKontoinhaberVorname();
  virtual int GetIdKontoinhaberName();
  virtual int GetIdKontoinhaberVorname();
  virtual int GetIdKontoinhaberStrasse();
  virtual int GetIdKontoinhaberPlz();
  virtual int GetIdKontoinhaberOrt();
  virtual int GetIdKontoinhaberStaat();
  virtual int GetIdIban();
  virtual int GetIdBic();
  virtual int GetIdKreditinstitut();
  virtual int GetIdAnredeHerr();
  virtual int GetIdAnredeFrau();
  virtual int GetIdStrasse();
  virtual int GetIdHausnummer();
  virtual int GetIdHausnummerZusatz();
  virtual int GetIdAdressergaenzung();
  virtual int GetIdPostfach();
  virtual int GetIdPostfachPlz();
  virtual int GetIdWeitereAngabe1();
  virtual int GetIdPlz();
  virtual int GetIdWeitereAngabe2();
  virtual int GetIdTelefonLand();
  virtual int GetIdTelefonVorwahl();
  virtual int GetIdTelefonNummer();
  virtual int GetIdVertreterStrasse();
  virtual int GetIdVertreterHausnummer();
  virtual int GetIdVertreterHausnummerZusatz();
  virtual int GetIdVertreterAdressergaenzung();
  virtual int GetIdVertreterPostfach();
  virtual int GetIdVertreterPostfachPlz();
  virtual int GetIdVertreterWeitereAngabe1();
  virtual int GetIdVertreterPlz();
  virtual int GetIdVertreterWeitereAngabe2();
  virtual int GetIdAdresseName();
  virtual int GetIdAdresseVorname();
  virtual int GetIdAdresseStrasse();
  virtual int GetIdAdresseHausnummer();
  virtual int GetIdAdresseHausnummerZusatz();
  virtual int GetIdAdresseAdressergaenzung();
  virtual int GetIdAdressePostfach();
  virtual int GetIdAdressePostfachPlz();
  virtual int GetIdAdresseWeitereAngabe1();
  virtual int GetIdAdressePlz();
  virtual int GetIdAdresseWeitereAngabe2();
  virtual int GetIdAdresseOrt();
  virtual int GetIdAdresseTelefonLand();
  virtual int GetIdAdresseTelefonVorwahl();
  virtual int GetIdAdresseTelefonNummer();
  virtual int GetIdKanzleiStrasse();
  virtual int GetIdKanzleiHausnummer();
  virtual int GetIdKanzleiHausnummerZusatz();
  virtual int GetIdKanzleiAdressergaenzung();
  virtual int GetIdKanzleiTelefonLand();
  virtual int GetIdKanzleiTelefonVorwahl();
  virtual int GetIdKanzleiTelefonNummer();
  virtual int GetIdFirmaDatum1();
  virtual int GetIdFirmaDatum2();
  virtual int GetIdFirmaDatum3();
  virtual int GetIdRegistergericht();
  virtual int GetIdHandelsregisterNr();
  virtual int GetIdFirmaText();
  virtual int GetIdEhegatteAdressergaenzung();
  virtual int GetIdEhegatteAnredeFrau();
  virtual int GetIdEhegatteAnredeHerr();
  virtual int GetIdEhegatteBeruf();
  virtual int GetIdEhegatteGeburtsdatum();
  virtual int GetIdEhegatteGeburtsname();
  virtual int GetIdEhegatteHausnummer();
  virtual int GetIdEhegatteHausnummerZusatz();
  virtual int GetIdEhegatteIdNr();
  virtual int GetIdEhegatteName();
  virtual int GetIdEhegatteOrt();
  virtual int GetIdEhegattePlz();
  virtual int GetIdEhegatteStrasse();
  virtual int GetIdEhegatteVorname();

  // --- Fills and hooks (art: the client kind for the fills, the account
  // kind for the account operations) ---------------------------------------------
  virtual void FuelleFinanzamtFirma();
  virtual void FuelleFinanzamtPerson();
  virtual void FuelleSteuernummerFirma();
  virtual void FuelleSteuernummerPerson();
  virtual void FuelleVerheiratetSeit();
  virtual void FuelleVerwitwetSeit();
  virtual void FuelleGeschiedenSeit();
  // The spouses live apart (a separated-since date).
  virtual bool IsGetrennt();
  // A single taxpayer (status "ledig" or none): the form empties its
  // marriage items.
  virtual void OnLedig();
  virtual void OnVorFuellen();
  // Marks the items the form prefills (see MarkiereVorbelegung).
  virtual void MarkiereVorbelegungen();
  virtual bool IsZusatzbefehl1Moeglich(int seite);
  virtual bool IsZusatzbefehl2Moeglich(int seite);
  virtual bool IsZusatzbefehl3Moeglich(int seite);
  virtual void FuehreZusatzbefehl1Aus();
  virtual void FuehreZusatzbefehl2Aus();
  virtual void FuehreZusatzbefehl3Aus();
  // The office chosen with the finance-office command (none: the chooser
  // was cancelled).
  virtual void SetFinanzamt(const Finanzamt* amt, int seite);
  virtual void SetBankverbindung(const std::shared_ptr<BankKonto>& konto);
  virtual void FuelleBank(int art, const std::shared_ptr<BankKonto>& konto);
  virtual void FuelleSteuerpflichtiger(int art);
  virtual void FuelleEhegatte(int art);
  virtual void FuelleGesetzlVertreter(int art);
  virtual void FuelleAdresse(int art);
  // Every fill; kind is the event's argument (the page of a refresh event):
  // taxpayer, spouse and marital dates only with 1.
  virtual void FuelleAlles(int kind);
  virtual bool HasPersonendaten();
  virtual bool HasFirmendaten();
  // An account chosen in the account dialog; false for none.
  virtual bool OnKontoGewaehlt(const std::shared_ptr<BankKonto>& konto, int art);
  // The account dialog's clear mark: IBAN, BIC and bank name become one
  // blank each.
  virtual void OnKontoLoeschen(int art);
  virtual bool IsKontenauswahlAufSeite(int seite);
  virtual void OnNachBank();
  virtual void OnNachLaden(int arg);
  // The form can be filed through ELSTER; its adapter (none: it cannot).
  virtual bool IsElsterFaehig();
  virtual std::unique_ptr<CZmvStElsterParent> CreateElsterAdapter();
  virtual void OnFeldBefehl(int itemId);
  virtual void OnVorDruck();
  virtual bool FuelleKontodaten(const std::shared_ptr<BankKonto>& konto, bool ueberschreiben);
  virtual void LeereDreiFelder(int a, int b, int c);

  // --- Master-data readers and text splitting --------------------------------------
  // One address name into the record: its names, the first address of the
  // kind, its communication entries (the first telephone split). False
  // when the name has no address of the kind (the rest stays as it was).
  bool LeseAdresse(const AdressName* name, ZMVAdressDaten& daten, int anschriftArt);
  void LesePerson(const Person* person, ZMVAdressDaten& daten);
  bool LesePersonenAdresse(ZMVAdressDaten& daten);
  bool LeseFirmenAdresse(ZMVAdressDaten& daten);
  // The client's account for the record's names: the private one when
  // person, the company's when firma (also after a private lookup that
  // found none). False when none is found.
  bool LeseBankverbindung(TMandant* mandant, bool person, bool firma, ZMVAdressDaten& daten,
                          std::shared_ptr<BankKonto>& konto);
  // The company's deviating finance office, else the main one: 0 and the
  // office, or the code of the last lookup.
  int GetFinanzamt(std::unique_ptr<Finanzamt>& amt);
  bool GetFamilienstandSeit(TMandant* mandant, const char* status, PtDate& datum);
  // "Hauptstr. 12 a": street up to the first digit ("Hauptstr. "), its run
  // of digits ("12"), the rest (" a"); nothing trimmed. False for an empty
  // line.
  static bool TeileStrasse(const PtString& zeile, PtString& strasse, PtString& nummer, PtString& zusatz);
  // A telephone text into country prefix, area code and number (text and
  // number may be one field); prefix and area code only where still empty.
  static bool TeileTelefon(const PtString& text, PtString& land, PtString& vorwahl, PtString& nummer);
  static bool IsAnredeHerr(const PtString& anrede);

  // --- Tax commands of the form view --------------------------------------------------
  // The object of a document (the first in the list); none for none.
  static ZMVBerKlasseST00* Finde(const ZMVDocument* doc);
  static void FinanzamtAuswaehlen(ZMVDocument* doc, int seite);
  static bool IsSteuerformular(ZMVDocument* doc, int seite);
  static void GesellschafterverwaltungOeffnen(ZMVDocument* doc);
  static bool IsGesellschafterverwaltungMoeglich(ZMVDocument* doc, int seite);
  static void KontenauswahlAnzeigen(ZMVDocument* doc, int art);
  static bool IsKontenauswahlMoeglich(ZMVDocument* doc, int seite);
  static void Zusatzbefehl1(ZMVDocument* doc);
  static void Zusatzbefehl2(ZMVDocument* doc);
  static void Zusatzbefehl3(ZMVDocument* doc);
  static bool IsZusatzbefehl1Aktiv(ZMVDocument* doc, int seite);
  static bool IsZusatzbefehl2Aktiv(ZMVDocument* doc, int seite);
  static bool IsZusatzbefehl3Aktiv(ZMVDocument* doc, int seite);
  // The ELSTER commands: the order of the document's form (open documents
  // saved first) and the host's order viewer; the state of the "Elster"
  // popup.
  static void ElsterAuftragGenerieren(ZMVDocument* doc);
  static bool IsElsterMenueAktiv(ZMVDocument* doc);
  static void ElsterAuftraegeAnzeigen(ZMVDocument* doc);
  // Opens the viewer (documents saved first and ELSTER and the right
  // checked, unless `gespeichert`: saved and checked within the same
  // command, nothing could be typed since): false without ELSTER or the
  // right.
  bool ZeigeElsterAuftraege(bool gespeichert = false);
  // The form can file and its adapter's user holds the right "Elster".
  virtual bool IsElsterBereit();
  // The live objects, in the order they were made.
  static const std::list<ZMVBerKlasseST00*>& Liste();

  // The colours of prefilled items and of items emptied for a single
  // taxpayer.
  static constexpr COLORREF kFarbeVorbelegt = kFarbeSteuerVorbelegt;
  static constexpr COLORREF kFarbeGeleert = kFarbeSteuerGeleert;

 protected:
  void SetVorbelegung(int id, const PtString& text, bool ueberschreiben);
  void SetDatumVorbelegung(int id, const PtDate& datum, bool ueberschreiben);
  void SetNamenVorbelegung(int idA, int idB, const PtString& textA, const PtString& textB, bool ueberschreiben);
  void SetzeCheckbox(int id, bool an);
  bool SetzeGegencheckbox(int idA, int idB);
  bool GetFeldText(int id, PtString& text);
  bool GetFormularWert(int id, PtString& text);
  bool GetFormularJaNein(int id, bool& ja);
  bool SetFormularWert(int id, const PtString& text);
  void MarkiereVorbelegung(int id);
  void LeereFeldLedig(int id);
  bool FuelleKontoIn(const std::shared_ptr<BankKonto>& konto, bool ueberschreiben, int idIban, int idBic, int idBank);
  // The denomination picker on the stored value of the item: true on OK,
  // the chosen code stored into the form's value of the item.
  bool WaehleKonfession(int id, PtString& code, PtString& name);
  std::unique_ptr<ZMVBankAuswahlDlg> CreatePersonBankDlg();
  std::unique_ptr<ZMVBankAuswahlDlg> CreateFirmenBankDlg();
  std::unique_ptr<ZMVBankAuswahlDlg> CreatePersonenFirmenBankDlg();
  TMandant* GetMandant() const;
  std::unique_ptr<MandantStamm> GetMandantStamm() const;
  std::unique_ptr<PersonenMandant> GetPersonenMandant() const;
  std::unique_ptr<FirmenMandant> GetFirmenMandant() const;
  int GetMandantArt() const;
  int GetFormularVj() const;
  int GetProjektTyp() const { return 20; }
  void FuelleKanzleistempel();
  void FuelleHandelsregister();
  void FuelleSteuernummer(const int* ids, const PtString& nummer);
  // The adapter, made on first need; none when the form has none.
  CZmvStElsterParent* GetElsterAdapter();
  // The ELSTER tax number of the number typed into the form (blanks,
  // points and commas dropped) and the client's finance office: true and
  // the number, or false; ohneSteuernummer tells whether an empty number is
  // allowed (the adapter's answer).
  bool BildeElsterSteuernummer(PtString& out, bool& ohneSteuernummer);
  // The "Elster" popup on the form window's own bar follows the form's
  // state and the user's right (after loading and before saving).
  void ElsterMenueAktualisieren() { UpdateElsterMenu(); }
  void UpdateElsterMenu();
  bool IsElsterMenue() const { return m_bElsterMenue; }

  bool m_bLaden = false;
  bool m_bElsterMenue = false;
  COLORREF m_FarbeGeleert = kFarbeGeleert;
  COLORREF m_FarbeVorbelegt = kFarbeVorbelegt;

 private:
  // A write that overwrites only with a value: an empty master-data value
  // never empties what the item holds.
  void SetVorbelegungMitWert(int id, const PtString& text, bool ueberschreiben);
  // Items emptied for a single taxpayer keep their colour while they stay
  // empty, also when their page is shown again.
  void FaerbeGeleerte();

  std::set<int> m_geleert;
  std::unique_ptr<CZmvStElsterParent> m_pElster;
};
