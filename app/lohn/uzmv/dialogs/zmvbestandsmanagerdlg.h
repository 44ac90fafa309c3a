#pragma once
// The stock of stored forms of a client: listed by catalogue year and
// category, in payroll categories also by one employee, sorted by a clicked
// column; the selected form is opened, printed or deleted. A form whose
// message or survey order exists is not deleted.
#include <array>
#include <memory>
#include <vector>

#include "bbase/zmvfunc.h"
#include "basis/zmvdialogobjekte.h"
#include "trq/tobject.h"
#include "zmvxml/zmvxml.h"

class TMandant;
class TZMVProject;
class TZMVFormular;
class TZMVFormularSet;
class TWorkItemDictionaryItem20;
class ZMVEntgelt;

// The employee numbers of a form's slots 0 to 9, joined by ","; a slot that
// holds 0 is left out, the first slot that cannot be read ends the list.
PtString FormularNummern(TZMVFormular& f);
// "Name, Vorname"; the surname alone without a first name.
PtString FormularNameVorname(TZMVFormular& f);

// Holds one reference of its client, of its project while open, its form
// set and its rights.
class ZMVBestandsManagerDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVBestandsManagerDlg)
 public:
  // Items of the layout.
  static constexpr UINT kJahr = 10215, kKategorie = 10348, kListe = 10217, kFilterWahl = 10021, kFilter = 10041,
                        kLoeschen = 10366, kDrucken = 10335;
  // The grid's user attribute of a header: "1" ascending, "-1" descending,
  // "0" not the sort column.
  static constexpr int kSortAttribut = 51019;
  // The column modes: all forms, employee forms, tax forms, client forms of
  // the statistics offices.
  enum Modus { eAlle = 0, eArbeitnehmer = 1, eSteuer = 2, eStatistik = 3 };

  ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant);
  ~ZMVBestandsManagerDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  // Opens the selected form in a form window.
  void OnOK() override;

  void OnJahrGewechselt();
  void OnKategorieGewechselt();
  void OnFilterWaehlen();
  void OnFilterSchalten();
  void OnLoeschen();
  void OnDrucken();

  // Rebuilds the form set for year and category, sorted by the sort column
  // and narrowed to the employee filter, by one query; counts and redraws.
  void LadeFormulare();
  // The column widths of a mode (only when the grid is ready); the mode
  // becomes the dialog's.
  void SpaltenAN(int modus = eArbeitnehmer);
  // Selects a year whose catalogue has forms of the category (of any
  // category when empty): the one the categories were listed for, else the
  // newest; without one the newest year of the list.
  void WaehleJahrMitFormularen(const PtString& kategorie);
  // The grid's events: 9/10 with second code 0 sort by the column
  // (ascending, descending) and reload; 1 with a row opens it; answers 1.
  int GridEreignis(int code, int code2, int spalte, int);
  // How far a stored form is in use: 1 a survey order exists, 2 its message
  // is provided, 3 it has a message in another state, 0 none.
  int GetLoeschSperre(TZMVFormular* formular);

  // The grid's cell (row 0 the header) and the header's sort attribute.
  PtString Zelle(int zeile, int spalte) const;
  PtString KopfAttribut(int spalte) const;

  MyBGridCtrl* GetGrid() const { return m_pGrid; }
  TMandant* GetMandant() const { return m_pMandant.Get(); }
  TZMVFormularSet* GetFormularSet() const { return m_pSet.Get(); }
  int GetJahr() const { return m_nJahr; }
  const PtString& GetKategorie() const { return m_sKategorie; }
  int GetSpaltenModus() const { return m_nSpaltenLayout; }
  bool IsFilterAktiv() const { return m_bPersFilter; }
  int GetFilterNr() const { return m_nPersFilterNr; }
  // The program kind of the project's data ("Lohn", "Steuern"): it chooses
  // the category the year list preselects. Empty here.
  static PtString ProgrammArt() { return PtString(); }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  ZMVXMLDefinition* Katalog() const;
  void FilterAnzeige(bool lohn);
  void Neuzeichnen();
  // The selected form (one reference for the caller), its set position.
  TRef<TZMVFormular> GewaehltesFormular(long& pos) const;
  // The selected form unless another window or workstation holds it (then
  // it says so and answers null).
  TRef<TZMVFormular> GewaehltesFreiesFormular();
  // The right of a command for the form's category (free for others).
  bool HatRecht(TZMVFormular* formular, bool (TWorkItemDictionaryItem20::*eel)(),
                bool (TWorkItemDictionaryItem20::*bea)()) const;
  // The other half of a two-month sick-child certificate: its set position,
  // or -1.
  long SucheFolgeformular(TZMVFormular* formular, long pos) const;
  // Deletes the form at pos and the follow-up (when >= 0) and clears the
  // payroll's certificate reference, all in one unit: 0; a refusal found
  // inside the unit (a usage, or the form opened elsewhere), positive; or
  // negative with the reason.
  int LoescheInEinheit(TZMVFormular* formular, long pos, long folgePos, PtString& grund);

  MyBGridCtrl* m_pGrid = nullptr;  // a child of the dialog
  std::unique_ptr<MyZMVDataLink> m_pDatenLink;
  TRef<TMandant> m_pMandant;
  TRef<TZMVProject> m_pProjekt;  // while open
  int m_nJahr = 0;
  // The year the category list was built for (0: all years).
  long m_nKategorienJahr = 0;
  PtString m_sKategorie;
  TRef<TZMVFormularSet> m_pSet;
  bool m_bPersFilter = false;
  int m_nPersFilterNr = -1;
  PtString m_sPersFilterText;
  ZMV_Projects m_projekte;
  ZMVFunc m_func;
  TRef<TWorkItemDictionaryItem20> m_pRechte;
  bool m_bGridBereit = false;
  int m_nSpaltenLayout = 0;
  // The message status of the shown rows (column 9), made on first use.
  mutable std::unique_ptr<ZMVEntgelt> m_pEntgelt;
  // The cells of the page of rows drawn last: the grid asks a row's nine
  // cells one after the other, row by row, and the page of its window is
  // read once for them in one read unit (its records, the values its cells
  // show of their notes by one query, and their messages). A drawing starts
  // with the header, which drops it, so every drawing reads its rows anew.
  mutable long m_nSeiteAb = -1;  // the list position of the page's first row
  mutable std::vector<std::array<PtString, 9>> m_seite;
  // The cells of the page that holds the list position, read.
  void LiesSeite(long pos) const;
};
