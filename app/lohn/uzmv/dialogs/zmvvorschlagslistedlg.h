#pragma once
// The proposal list of the absences that the payroll marked for an income
// certificate, opened from the new-form dialog. What it holds from opening
// to closing is here; its list and its work come with the management
// dialogs.
#include <memory>

#include "bbase/zmvfunc.h"
#include "basis/zmvdialogobjekte.h"
#include "trq/tmonatjahr.h"
#include "trq/tobject.h"
#include "vakit/tptrlist.h"

class TMandant;
class TProject;
class TZMVFormular;
class TWorkItemDictionaryItem20;
class ZMVData;
class ZMVXMLDefinition;
class RQXMLTree;
struct ZMVOptionenGlobal;

// Holds one reference of its client, its projects, the client's master-data
// form and its rights; the payroll data are the caller's.
class ZMVVorschlagslisteDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVVorschlagslisteDlg)
 public:
  static constexpr UINT kListe = 10217, kText = 10051, kMonat = 10655, kMonatZurueck = 10657, kMonatVor = 10656,
                        kJahrFeld = 19004, kJahrZurueck = 20561, kJahrVor = 20560, kJahrModus = 20558,
                        kMonatModus = 20559, kMandantWahl = 12121, kEntfernen = 10366;
  ZMVVorschlagslisteDlg(CWnd* parent, TMandant* mandant, ZMVData* daten);
  ~ZMVVorschlagslisteDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  // Takes the selected proposal over: its certificate (two for a sick
  // child's absence over two months) through the link worker; the dialog
  // closes in any case.
  void OnOK() override;
  ZMVData* GetDaten() const { return m_pDaten; }
  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  // Whether the list starts on the year (the client's option "1") rather
  // than the month.
  bool IsJahrVoreinstellung() const { return m_bJahr; }
  bool IsJahr() const { return m_bJahr; }
  const TMonatJahr& GetMonat() const { return m_monat; }
  short GetJahr() const { return m_nJahr; }
  // The proposals listed (RQXMLItem "arbeitnehmer" of the query's answer).
  const TPtrList& GetVorschlaege() const { return m_vorschlaege; }
  RQXMLTree* GetAbfrage() const { return m_pAbfrage.get(); }

  // Steps the month (or the year) by n and lists anew.
  void Schritt(int n);
  // Builds the query of the shown months and client, sorted by a column
  // key and a direction, and lists the payroll's answer.
  void BuildProposalListQuery(const PtString& spalte, const PtString& richtung);
  // The grid's notification: 9/10 with second code 0 sort by columns 1-5,
  // 1 with a second code takes over; answers 1.
  int OnGridNotify(int code, int code2, int spalte, int);
  // Clears the payroll's reason of the proposal and drops it from the
  // list; false (the row stays) when the payroll refused the write.
  [[nodiscard]] bool EntferneVorschlag(RQXMLItem* eintrag);
  void OnEntfernen();
  void OnMandantWaehlen();
  void OnModus(bool jahr);
  void OnMonatVerlassen();
  void OnJahrVerlassen();
  PtString Zelle(int zeile, int spalte) const;

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  void Zaehle();
  void Modusfelder();
  // The client whose proposals are listed (one reference), or null when
  // the user has no right on it.
  TRef<TMandant> ListenMandant() const;
  RQXMLItem* GewaehlterVorschlag() const;

  PtString m_sText;
  std::unique_ptr<ZMVOptionenGlobal> m_pOptionen;
  TRef<TZMVFormular> m_pMandantDaten;
  ZMVData* m_pDaten;  // borrowed
  TRef<TMandant> m_pMandant;
  ZMVFunc m_func;
  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  ZMVXMLDefinition* m_pKatalog = nullptr;  // the process's catalogue
  bool m_bJahr = false;
  TRef<TProject> m_pLohnProjekt;
  TRef<TProject> m_pZMVProjekt;
  std::unique_ptr<RQXMLTree> m_pAbfrage;
  TMonatJahr m_monat;
  short m_nJahr = 0;
  TPtrList m_vorschlaege{10};  // RQXMLItem entries of the query document
  TRef<TWorkItemDictionaryItem20> m_pRechte;
};
