#pragma once
// The period and absence dialogs of the income certificates: before a
// certificate for a wage-replacement benefit is created or refreshed, the
// user states the absence it is for. A grid layout lists the employee's
// absences of the payroll, a date layout shows one given absence for
// confirmation. On confirmation the choice is stored twice: as dialog
// values of the employee data form of the certificate's kind and as the
// certificate's absence data. A second certificate for an absence begin
// that has one is refused.
#include <memory>
#include <vector>

#include "bbase/zmvfunc.h"
#include "basis/zmvdialogobjekte.h"
#include "formzmv/tzmvformularset.h"
#include "vakit/tptrlist.h"

class RQXMLItem;
class TMandant;
class TZMVFormular;
class TZMVProject;
class ZMVData;
class ZmvFormular;

// The refusal of a second certificate for an absence begin.
inline constexpr const char* kEELSchonAngelegt =
    "Eine Entgeltbescheinigung mit diesem Beginndatum wurde für diesen Arbeitnehmer bereits angelegt.";
// The refusal with the certificates that stand in the way, one text each
// (PruefeVorhandeneBescheinigung names them), so the person knows which to
// look for.
PtString SchonAngelegtText(const std::vector<PtString>& vorhandene);

enum class VorhandeneBescheinigung { Nein, Ja, Unpruefbar };
// Whether the employee (key) has a stored certificate of an absence that
// begins on beginn and whose payroll absence carries the certificate's
// reference ("EELFormularID", written to lohnFormularId); the form ausser
// (one being made) does not count. Unpruefbar when the forms or the payroll
// cannot be read. Run it in the unit that completes a new certificate, and
// a certificate completed meanwhile by another run is seen. With Ja,
// vorhandene (when given) gets the employee's certificates of that absence
// (both of a sick child's two months), each as its form name and absence.
[[nodiscard]] VorhandeneBescheinigung PruefeVorhandeneBescheinigung(TMandant* mandant, TZMVProject* projekt,
                                                                    ZMVData* daten, unsigned long key,
                                                                    const PtDate& beginn, const ZmvFormular* ausser,
                                                                    PtString& lohnFormularId,
                                                                    std::vector<PtString>* vorhandene = nullptr);

class ZMVENTGELTZeitrDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVENTGELTZeitrDlg)
 public:
  // The framework's message of a changed item (the item id in the first
  // parameter) and the grid's notification of a chosen row.
  static constexpr UINT kItemGeaendert = 7286;
  static constexpr int kZeileGewaehlt = 2;
  static constexpr UINT kOK = 1, kBeginn = 10360, kGegebenerBeginn = 10361, kGewaehlterBeginn = 10362,
                        kGespeichertesEnde = 10364, kEnde = 10365, kMonat = 10612, kGrund = 10071, kListe = 10217,
                        kZuruecksetzen = 10061, kAktualisieren = 10062, kBestaetigt = 16501, kGrundDaten = 10368;

  ~ZMVENTGELTZeitrDlg() override;
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  int GetAktion() const { return m_nAktion; }
  void SetGrundText(const PtString& text) { m_sGrundText = text; }
  // A refresh: the given begin is the stored form's own absence.
  void SetGespeicherteFehlzeit(bool gespeichert) { m_bGespeichert = gespeichert; }
  const PtString& GetGrundText() const { return m_sGrundText; }
  const PtString& GetLayout() const { return m_sLayoutName; }
  bool IsGridLayout() const;
  int GetLArbTagItem() const { return m_nLArbTagItem; }
  using Fehlzeiten = std::vector<std::unique_ptr<RQXMLItem>>;
  // The absences listed.
  const Fehlzeiten& GetFehlzeiten() const { return m_fehlzeiten; }
  TZMVFormular* GetANDatenFormular() const { return m_pANDaten.Get(); }
  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  // The chosen absence and the dates taken from it or entered.
  const PtString& GetFehlzeitId() const { return m_sFehlzeitId; }
  const PtDate& GetBeginn() const { return m_beginn; }
  const PtDate& GetEnde() const { return m_ende; }
  const PtDate& GetLArbTag() const { return m_lArbTag; }
  const PtDate& GetBeschMonat() const { return m_beschMonat; }
  const PtString& GetStatus() const { return m_sStatus; }
  // The absence begin whose store relied on the employee having no
  // certificate of it yet (where a second one is refused); null otherwise.
  // The creation checks it again in the unit that completes the form.
  const PtDate& GetBeginnOhneBescheinigung() const { return m_beginnOhneBescheinigung; }

  // A row of the grid is chosen (1-based, as the grid counts).
  void WaehleZeile(int zeile);
  // The item-change logic for an item id.
  void ItemGeaendert(UINT id);
  // The focus left item 10611.
  void OnLArbTagVerlassen();
  // OK is offered when the choice is complete, may be made and (where the
  // dialog asks for it) is confirmed.
  void PruefeBestaetigung();

 protected:
  ZMVENTGELTZeitrDlg(const PtString& layout, UINT lArbTagItem, TZMVFormularSet::eDialogFormId art,
                     TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe, unsigned long key,
                     PtDate beginn, PtDate monat, PtDate lArbTag, CWnd* parent);
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  PtString Zelle(int zeile, int spalte) const;
  RQXMLItem* Fehlzeit(int index) const;
  bool IsZweiMonatsGruppe() const { return m_nGruppe == 1202 || m_nGruppe == 1223; }
  long EigeneGruppe() const;
  bool StatusErlaubt() const;
  void SetzeDatum(UINT id, const PtDate& datum);
  PtDate LiesDatum(UINT id) const;
  void HoleFehlzeiten(Fehlzeiten& liste, const PtDate& zweites, bool zweitesNutzen);
  void AktualisiereGrid();
  void ZweiMonateGeaendert();
  // An absence not chosen from the list: its dates as the items give them.
  void UebernimmEingaben();
  // The certificate month a last working day leads to: the month before it
  // when the payroll has settled it, else the nearest exit month of the
  // year before; none (said to the user) when there is neither.
  PtDate MonatZumLetztenArbeitstag(const PtDate& lArbTag);
  void Schliessen();
  // A payroll date of the employee at key; no date when the payroll holds
  // none. One that cannot be read is kept in m_pUnlesbar (the first) and
  // reads as no date until SchliesseBeiLesefehler ends the dialog.
  PtDate Lohndatum(unsigned long key, const char* name, const PtDate& von, const PtDate& bis);
  // After a step that read the payroll: when a read failed, the one line
  // naming it, and the dialog ends with cancel, nothing stored.
  void SchliesseBeiLesefehler();
  // The monthly certificates take their first day from the last working
  // day, and the given begin and the stored end are only shown: those items
  // are read-only, never inputs whose dates would go unused.
  void SperreAnzeigedaten();

  int m_nAktion = 0;
  bool m_bGespeichert = false;
  TRef<TZMVFormular> m_pANDaten;
  TZMVFormular* m_pFormular;           // not owned
  TZMVProject* m_pProjekt;             // not owned
  TMandant* m_pMandant;                // not owned
  PtDate m_gegebenerBeginn, m_gespeichertesEnde, m_gegebenerMonat, m_gegebenerLArbTag;
  TRef<ZMVData> m_pDaten;
  unsigned long m_nKey;
  int m_nGruppe;
  UINT m_nLArbTagItem;
  TZMVFormularSet::eDialogFormId m_art;
  ZMVFunc m_func;
  int m_nZeile = -1;
  Fehlzeiten m_fehlzeiten;
  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  TRef<TZMVFormularSet> m_pSet;
  PtString m_sFehlzeitId;
  PtDate m_beginn = PtDate::Null(), m_fehlzeitVon = PtDate::Null(), m_ende = PtDate::Null(),
         m_lArbTag = PtDate::Null(), m_beschMonat = PtDate::Null(), m_beginnOhneBescheinigung = PtDate::Null();
  PtString m_sStatus, m_sGrund, m_sGrundText;
  const char* m_pUnlesbar = nullptr;  // the first payroll value that could not be read
  // The working values of the data exchange.
  PtDate m_beginnWert = PtDate::Null(), m_lArbTagWert = PtDate::Null(), m_monatWert = PtDate::Null();
};

// Families 1 to 5 of the period dialog: sick pay and the like (1101, 1104,
// 1121, 1122, 1431, 1611, 1612), the sick child (1202, 1223), 1303, the
// request about an earlier illness (1741) and the end of the benefit
// (1742).
#define ZMV_ENTGELT_ZEITRAUM_DIALOG(Klasse)                                                                        \
  class Klasse : public ZMVENTGELTZeitrDlg {                                                                     \
    DECLARE_DYNAMIC(Klasse)                                                                                      \
   public:                                                                                                       \
    Klasse(TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe, unsigned long key,       \
           PtDate beginn, PtDate monat, PtDate lArbTag, CWnd* parent, bool aendern);                            \
    ~Klasse() override;                                                                                          \
  };
ZMV_ENTGELT_ZEITRAUM_DIALOG(ZMVENTGELT1ZeitrDlg)
ZMV_ENTGELT_ZEITRAUM_DIALOG(ZMVENTGELT2ZeitrDlg)
ZMV_ENTGELT_ZEITRAUM_DIALOG(ZMVENTGELT3ZeitrDlg)
ZMV_ENTGELT_ZEITRAUM_DIALOG(ZMVENTGELT4ZeitrDlg)
ZMV_ENTGELT_ZEITRAUM_DIALOG(ZMVENTGELT5ZeitrDlg)
#undef ZMV_ENTGELT_ZEITRAUM_DIALOG
