#pragma once
// The choice of companies (clients) and period before earnings-survey forms
// are made: the clients the user may see, narrowed by a search text; a
// month, a quarter or a year by the form's period kind; and per client a
// filter list of deviating establishments ("<running number>#<establishment
// number>"), kept in the client's master-data form (fields 1310 and 1320),
// from which one running number can be chosen for the survey.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "basis/zmvdialogobjekte.h"
#include "basis/zmvschale.h"
#include "objdb/ptdate.h"
#include "stammkern/stammkern.h"
#include "trq/tobject.h"

class TMandant;

// The grids of the client choice: a sort column and direction; a click on
// the header row starts no selection.
class MandantBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(MandantBGridCtrl)
 public:
  bool OnStartSelection(int row) override { return row != 0; }
  bool IsMehrfachwahl() const override { return m_bMehrfach; }
  int m_nSortSpalte = 1;
  bool m_bAbsteigend = false;
  bool m_bMehrfach = false;
};

class ZMVFAAuswahlDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVFAAuswahlDlg)
 public:
  static constexpr UINT kMandanten = 1001, kFilter = 1002, kZeitraum = 10011, kBetrieb = 10041, kSuchen = 10051,
                        kZeitraumText = 10071, kZeitraumFormat = 10072, kStammdaten = 10111, kQuartal = 10171,
                        kNeuLfdNr = 10181, kHinzufuegen = 10182, kNeuBetriebsnummer = 10184, kEntfernen = 11933,
                        kSuche = 13741;
  // The period kinds.
  enum Zeitraumart { kSonstige = 0, kMonat = 1, kJahr = 2, kQuartalsart = 3 };

  // mehrfach: several clients may be chosen (the new-form dialog); the
  // form window's client command chooses one.
  ZMVFAAuswahlDlg(CWnd* parent, int formularNr, const PtDate& datum, TMandant* mandant, bool mehrfach);
  ~ZMVFAAuswahlDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  int OnItemNotification(UINT id, int code) override;

  // The chosen entry of the 0-based index: 0, or -1 past the last.
  int GetAuswahl(int index, FAAuswahlEintrag*& eintrag) const;

  // Whether an establishment number is valid: "00000000", or eight digits
  // whose first three give 1 to 99 or above 110 and whose eighth is the
  // check digit.
  static bool IsBetriebsnummer(const PtString& nummer);
  // The stored form of a filter list (field 1310) and back.
  static PtString FilterText(const std::vector<PtString>& liste);
  static std::vector<PtString> FilterListe(const PtString& text);

  int GetZeitraumart() const { return m_nArt; }
  const PtDate& GetDatum() const { return m_datum; }
  MandantBGridCtrl* GetMandantenGrid() const { return m_pMandanten; }
  MandantBGridCtrl* GetFilterGrid() const { return m_pFilter; }
  // The clients listed (of them only the rows shown are read).
  int GetAnzahl() const { return static_cast<int>(m_nAnzahl); }
  unsigned long GetAktuellerMandant() const { return m_nAktuell; }
  // The filter list of the current client (empty without one).
  std::vector<PtString> GetAktuelleFilterliste() const;

  // The commands.
  void OnSuchen();
  void OnStammdaten();
  void OnHinzufuegen();
  void OnEntfernen();

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  using Filterliste = std::vector<PtString>;
  void FuelleMandanten(const PtString& suche);
  // The list's order from the grid's sort column; the page held goes.
  void Sortiere();
  // The listed client of a row (counted from 1): its page read when it is
  // not the one held; null past the end or when it cannot be read.
  const MandantQuery::Zeile* ZeileAn(int zeile) const;
  // Makes the listed client current and shows its row; false when it is
  // not listed.
  bool WaehleMandant(unsigned long nr);
  void SchlageMandantVor();
  void WaehleZeile(int zeile);
  // The current client's filter list from the map, or loaded.
  void HoleFilter(unsigned long nr);
  // Reads (laden) or writes the client's filter list from or to its
  // master-data form: 0, or -1 when the client has none; a failed write
  // answers its code.
  int FilterSpeicher(unsigned long nr, bool laden);
  void ZeigeBetrieb();
  void ZeigeFilter();
  void Blaettere(int schritt);
  int MandantenEreignis(int code, int zeile, int spalte);
  PtString MandantenZelle(int zeile, int spalte) const;
  PtString FilterZelle(int zeile, int spalte) const;

  MandantBGridCtrl* m_pMandanten = nullptr;  // children of the dialog while it is shown
  MandantBGridCtrl* m_pFilter = nullptr;
  std::unique_ptr<MyZMVDataLink> m_pMandantenDaten, m_pFilterDaten;
  TRef<TMandant> m_pMandant;
  // The list: its query (the search, the kind of the clients, the user's
  // rights and the order), its count and the page of rows read last.
  MandantQuery m_abfrage;
  long m_nAnzahl = 0;
  mutable std::vector<MandantQuery::Zeile> m_seite;
  mutable long m_nSeiteAb = -1;
  std::map<unsigned long, Filterliste> m_filter;
  std::map<unsigned long, int> m_betriebe;  // the chosen establishment per client
  std::set<unsigned long> m_geaendert;      // clients whose list or choice changed
  PtDate m_datum;
  PtString m_sZeitraum;
  PtString m_sSuche;
  std::vector<std::unique_ptr<FAAuswahlEintrag>> m_auswahl;
  Filterliste* m_pAktuelleListe = nullptr;  // into m_filter
  int m_nFormular;
  int m_nGruppe;
  int m_nArt = kSonstige;
  unsigned long m_nAktuell = 0;
  bool m_bMehrfach;
  int m_nBetrieb = 0;
};
