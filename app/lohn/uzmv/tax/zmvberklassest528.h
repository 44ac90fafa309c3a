#pragma once
// The questionnaire for the tax registration of a sole proprietor (key
// "ST528"): its items for the prefill base, a bank block of three account
// sets (general, personal, business), the denomination commands of
// taxpayer and spouse, a prefill of denominations and company data after
// loading, the finance office per page, exclusive check boxes, and its
// ELSTER document "FsE_EUn" (zmvberklassest528_elster.cpp).
#include <initializer_list>
#include <string>

#include "tax/bexmlitem.h"
#include "tax/zmvberklassest00.h"
#include "tax/zmvstelster.h"

class RQXMLItem;

class ZMVBerKlasseST528 : public ZMVBerKlasseST00 {
  // The adapter reads the stored form for the order's data.
  friend class CZmvStElsterST528;

 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;

  std::unique_ptr<ZMVBankAuswahlDlg> CreateBankAuswahlDlg(int art) override;
  bool GetSteuernummerEingabe(PtString& nummer) override;
  const int* GetIdsSteuernummerPerson() override;
  const int* GetIdsSteuernummerFirma() override;
  int GetIdFinanzamtPerson() override { return 1001; }
  int GetIdFinanzamtFirma() override { return 1001; }
  int GetIdGeschiedenSeit() override { return 1320; }
  int GetIdVerheiratetSeit() override { return 1300; }
  int GetIdVerwitwetSeit() override { return 1310; }
  bool HasBankverbindung() override { return true; }
  bool IsKontoinhaberNurAusKonto() override { return true; }
  int GetIdAbwKontoinhaberName() override { return KontoSatz(2060, 2120, 2180); }
  int GetIdAbwKontoinhaberVorname() override { return KontoSatz(2060, 2120, 2180); }
  int GetIdIban() override { return KontoSatz(2010, 2070, 2130); }
  int GetIdBic() override { return KontoSatz(2020, 2080, 2140); }
  int GetIdKreditinstitut() override { return KontoSatz(2030, 2090, 2150); }
  int GetIdAnredeHerr() override { return 1031; }
  int GetIdAnredeFrau() override { return 1032; }
  int GetIdStrasse() override { return 1090; }
  int GetIdHausnummer() override { return 1200; }
  int GetIdHausnummerZusatz() override { return 1210; }
  int GetIdAdressergaenzung() override { return 1220; }
  int GetIdTelefonLand() override { return 1471; }
  int GetIdTelefonVorwahl() override { return 1472; }
  int GetIdTelefonNummer() override { return 1470; }
  int GetIdAdresseName() override { return 3030; }
  int GetIdAdresseVorname() override { return 3040; }
  int GetIdAdresseStrasse() override { return 3050; }
  int GetIdAdresseHausnummer() override { return 3060; }
  int GetIdAdresseHausnummerZusatz() override { return 3070; }
  int GetIdAdresseAdressergaenzung() override { return 3080; }
  int GetIdAdressePostfach() override { return 3140; }
  int GetIdAdressePostfachPlz() override { return 3120; }
  int GetIdAdressePlz() override { return 3090; }
  int GetIdAdresseOrt() override { return 3110; }
  int GetIdAdresseTelefonLand() override { return 3151; }
  int GetIdAdresseTelefonVorwahl() override { return 3152; }
  int GetIdAdresseTelefonNummer() override { return 3150; }
  int GetIdKanzleiStrasse() override { return 2250; }
  int GetIdKanzleiHausnummer() override { return 2260; }
  int GetIdKanzleiHausnummerZusatz() override { return 2270; }
  int GetIdKanzleiAdressergaenzung() override { return 2280; }
  int GetIdKanzleiTelefonLand() override { return 2351; }
  int GetIdKanzleiTelefonVorwahl() override { return 2352; }
  int GetIdKanzleiTelefonNummer() override { return 2350; }
  int GetIdEhegatteVorname() override { return 1350; }
  int GetIdEhegatteName() override { return 1340; }
  int GetIdEhegatteGeburtsname() override { return 1360; }
  int GetIdEhegatteBeruf() override { return 1370; }
  int GetIdEhegatteGeburtsdatum() override { return 1380; }
  int GetIdEhegatteIdNr() override { return 1450; }
  int GetIdEhegatteAnredeHerr() override { return 1341; }
  int GetIdEhegatteAnredeFrau() override { return 1342; }
  int GetIdEhegatteStrasse() override { return 1390; }
  int GetIdEhegatteHausnummer() override { return 1400; }
  int GetIdEhegatteHausnummerZusatz() override { return 1410; }
  int GetIdEhegatteAdressergaenzung() override { return 1420; }
  int GetIdEhegattePlz() override { return 1430; }
  int GetIdEhegatteOrt() override { return 1440; }

  void MarkiereVorbelegungen() override;
  bool IsZusatzbefehl1Moeglich(int seite) override { return seite == 1; }
  bool IsZusatzbefehl2Moeglich(int seite) override { return seite == 1; }
  void FuehreZusatzbefehl1Aus() override { WaehleKonfessionIn(1290); }
  void FuehreZusatzbefehl2Aus() override { WaehleKonfessionIn(1460); }
  void SetFinanzamt(const Finanzamt* amt, int seite) override;
  bool OnKontoGewaehlt(const std::shared_ptr<BankKonto>& konto, int art) override;
  void OnKontoLoeschen(int art) override;
  bool IsKontenauswahlAufSeite(int seite) override { return seite == 2; }
  void OnNachLaden(int seite) override;
  bool IsElsterFaehig() override;
  std::unique_ptr<CZmvStElsterParent> CreateElsterAdapter() override;
  void OnFeldBefehl(int itemId) override;
  bool FuelleKontodaten(const std::shared_ptr<BankKonto>& konto, bool ueberschreiben) override;

  // Writes the document "FsE_EUn" into the root item: 0, or -1 without a
  // root or stored form. Reads the stored form only and stores nothing.
  virtual int WriteElsterXml(RQXMLItem* root);

  // The document as UTF-8 text through the adapter: 0, or -1 and one German
  // line naming the item whose value the document cannot carry, or why it
  // could not be written (no text then).
  [[nodiscard]] int SchreibeElsterDokument(std::string& xml, std::string& fehler);

  // The item ids of a path of the document (an exact path of the table;
  // any other: an empty map).
  static BEXmlFeldMap MapXmlPathToFields(const char* pfad);

  int GetKontoWahl() const { return m_nKontoWahl; }
  int GetLadeZaehler() const { return m_nLadeZaehler; }
  bool IsVorbelegungAktiv() const { return m_bVorbelegungAktiv; }

 private:
  int KontoSatz(int allgemein, int person, int firma) const {
    return m_nKontoWahl == 1 ? allgemein : m_nKontoWahl == 2 ? person : m_nKontoWahl == 3 ? firma : 0;
  }
  void WaehleKonfessionIn(int id);
  // Items emptied: text items (a blank or nothing) and check boxes cleared.
  void LeereSatz(std::initializer_list<int> texte, std::initializer_list<int> checks, const PtString& leer);
  bool IsLeerGespeichert(int id);

  // The sections of the document.
  int SchreibeInhaber(BEXmlItem& eun);
  int SchreibeBetrieb(BEXmlItem& eun);
  int SchreibeFestsetzung(BEXmlItem& betrieb);
  int SchreibeGruendung(BEXmlItem& betrieb);
  int SchreibeEhegatte(BEXmlItem& eun);
  int SchreibeEinzelU(BEXmlItem& eun);
  int SchreibeEmpfangsbev(BEXmlItem& eun);
  int SchreibeNachreichung(BEXmlItem& eun);
  int SchreibeSteuerberater(BEXmlItem& eun);
  int SchreibeUmsatzsteuer(BEXmlItem& eun);
  // "NatPers" or "NNatPers" of the receiving agent or the tax adviser by
  // the stored name item.
  int SchreibePersonOderFirma(BEXmlItem& abschnitt, int idName, const char* person, const char* firma,
                              const char* strasse, const char* postfach, const char* komm);
  bool HatText(int id);
  // Whether a bank block's first item holds a value: the account button
  // leaves a cleared block with blanks, which are no account.
  bool HatKontoAngabe(int id);

  int m_nKontoWahl = 1;
  int m_nLadeZaehler = 0;
  bool m_bVorbelegungAktiv = false;
  int m_nSteuerzeichenId = 0;
};

// The questionnaire's ELSTER adapter: the document and an optional tax
// number.
class CZmvStElsterST528 : public CZmvStElsterParent {
 public:
  CZmvStElsterST528(ZMVBerKlasseST528* formular, TMandant* mandant)
      : CZmvStElsterParent(mandant), m_pFormular(formular) {}
  int SchreibeXml(RQXMLItem* root) override { return m_pFormular ? m_pFormular->WriteElsterXml(root) : -1; }
  bool IsSteuernummerOptional() override { return true; }
  // The order's data from the stored questionnaire: the company block
  // (3320 to 3380, 3480 to 3482) as sender, the tax number's digits.
  std::unique_ptr<ZMVElsterDaten> ErzeugeElsterDaten() override;

 private:
  ZMVBerKlasseST528* m_pFormular;  // the form object owns the adapter
};
