#pragma once
// The partnership tax forms of groups 502 and 526. Both take the company's
// standard blocks from the prefill base; the 502 form shows the first three
// partners of the client's shareholder register on page 4, and a print of
// either form after 2015 brings the partners' attachments behind it: an
// insert sheet per further three partners (502) or an Anlage FB per
// partner (526), which reads the tax number typed into the 526 form.
#include "tax/zmvberklassest00.h"
#include "tax/zmvgesellschafterdaten.h"

class CTFormularHandler;
class GesellschafterImp;
class ZMVDocument;

class ZMVBerKlasseST502 : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;

  bool IsNurFirma() override { return true; }
  bool HasBankverbindung() override { return true; }
  bool IsKontoinhaberNurAusKonto() override { return true; }
  // One item holds the deviating holder's whole name.
  int GetIdAbwKontoinhaberName() override { return 1800; }
  int GetIdAbwKontoinhaberVorname() override { return 1800; }
  int GetIdIban() override { return 1760; }
  int GetIdBic() override { return 1770; }
  int GetIdKreditinstitut() override { return 1780; }
  int GetIdStrasse() override { return 1140; }
  int GetIdHausnummer() override { return 1141; }
  int GetIdHausnummerZusatz() override { return 1142; }
  int GetIdAdressergaenzung() override { return 1143; }
  int GetIdPostfach() override { return 1180; }
  int GetIdPostfachPlz() override { return 1170; }
  int GetIdPlz() override { return 1175; }
  int GetIdVertreterStrasse() override { return 1320; }
  int GetIdVertreterHausnummer() override { return 1321; }
  int GetIdVertreterHausnummerZusatz() override { return 1322; }
  int GetIdVertreterAdressergaenzung() override { return 1323; }
  int GetIdVertreterPostfach() override { return 1350; }
  int GetIdVertreterPostfachPlz() override { return 1340; }
  int GetIdVertreterPlz() override { return 1345; }
  int GetIdAdresseStrasse() override { return 1580; }
  int GetIdAdresseHausnummer() override { return 1581; }
  int GetIdAdresseHausnummerZusatz() override { return 1582; }
  int GetIdAdresseAdressergaenzung() override { return 1583; }
  int GetIdAdressePostfach() override { return 1630; }
  int GetIdAdressePostfachPlz() override { return 1610; }
  int GetIdAdressePlz() override { return 1620; }
  int GetIdKanzleiStrasse() override { return 1480; }
  int GetIdKanzleiHausnummer() override { return 1481; }
  int GetIdKanzleiHausnummerZusatz() override { return 1482; }
  int GetIdKanzleiAdressergaenzung() override { return 1483; }
  int GetIdFirmaDatum1() override { return 1820; }
  int GetIdFirmaDatum3() override { return 1840; }
  int GetIdRegistergericht() override { return 1850; }
  int GetIdHandelsregisterNr() override { return 1860; }
  int GetIdFirmaText() override { return 1890; }

  // The company's accounts, offered on page 3.
  std::unique_ptr<ZMVBankAuswahlDlg> CreateBankAuswahlDlg(int art) override;
  bool IsKontenauswahlAufSeite(int seite) override { return seite == 3; }
  void MarkiereVorbelegungen() override;
  // Page 3: an empty deviating holder marks "no deviating holder" (1781).
  // Page 4: the partner blocks from the register.
  void OnNachLaden(int arg) override;

  // The items of the three partner blocks of page 4: row (see
  // ZMVGesellschafterDaten) by block.
  static constexpr int kBloecke = 3;
  static const int kBlockIds[ZMVGesellschafterDaten::kBlockZeilen][kBloecke];

  // Writes the record into block column 0 to 2 (a text the user typed
  // stays).
  void SchreibeGesellschafterBlock(int laufendeNr, const ZMVGesellschafterDaten& daten, int spalte);

  // Adds an insert sheet per further three partners (from the fourth on)
  // of the client's register to the print job; true.
  static bool AddGesellschafterAnlagenFBSEK(TMandant* mandant, CTFormularHandler* job, int jahr);
};

class ZMVBerKlasseST526 : public ZMVBerKlasseST00 {
 public:
  using ZMVBerKlasseST00::ZMVBerKlasseST00;

  bool HasBankverbindung() override { return true; }
  bool IsKontoinhaberNurAusKonto() override { return true; }
  int GetIdKontoinhaberName() override { return 1730; }
  int GetIdKontoinhaberVorname() override { return 1730; }
  int GetIdIban() override { return 1701; }
  int GetIdBic() override { return 1702; }
  int GetIdKreditinstitut() override { return 1720; }

  // The person's accounts, offered on page 2.
  std::unique_ptr<ZMVBankAuswahlDlg> CreateBankAuswahlDlg(int art) override;
  bool IsKontenauswahlAufSeite(int seite) override { return seite == 2; }
  void MarkiereVorbelegungen() override;
  // Keeps the form's tax number (item 1110) for the client's Anlage FB.
  void OnVorDruck() override;

  // The same for a document printed without its window (stock manager).
  static void MerkeSteuernummer(ZMVDocument* doc);
  // Adds an Anlage FB per partner of the client's register to the print
  // job; true.
  static bool AddGesellschafterAnlagenFB(TMandant* mandant, CTFormularHandler* job, int jahr);
};

// The tax number typed into a client's 526 form when it was last printed
// (empty: none yet); kept per client for the module's life.
PtString GetSteuernummerFormular526(const TMandant* mandant);
void SetSteuernummerFormular526(const TMandant* mandant, const PtString& nummer);
