#pragma once
// The page "Aufgegebene ZMV-Meldungen" of the message centre: the written
// transmission files (file orders of status 16) of the window's client and
// month above, narrowed by acceptance office and sender office, and the
// messages of the chosen files below, narrowed by client, employee, health
// insurer, reason and message kind. From it the user opens and prints the
// forms behind messages; F10 and button 10481 cancel, command 11933 deletes
// files. Each page keeps its filters and its choice of files.
#include <map>
#include <memory>
#include <vector>

#include "dialogs/dueentgbasispage.h"
#include "trq/tobject.h"

class ZMVData;
class TProject;

class DUEEntgAufgPage : public DUEEntgBasisPage {
  DECLARE_DYNAMIC(DUEEntgAufgPage)
 public:
  // Grids, filter items, labels and buttons of the layout.
  static constexpr UINT kDateien = 10381, kMeldungen = 10382;
  static constexpr UINT kAnnahme = 10391, kAbgabe = 21572, kDateiTypText = 22311, kMandant = 10051, kPers = 15994,
                        kKasse = 15995, kGrund = 10393;
  static constexpr UINT kWaehleAnnahme = 10392, kWaehleAbgabe = 21573, kWaehleDateiTyp = 22312,
                        kWaehleMandant = 12121, kWaehlePers = 13611, kWaehleKasse = 13612, kWaehleGrund = 10394,
                        kStorno = 10481, kLoeschen = 11933;
  static constexpr int kTasteF2 = 113, kTasteF10 = 121;

  DUEEntgAufgPage(const PtString& layout, CWnd* parent, const TMonatJahr* monat, TZMVProject* projekt);
  ~DUEEntgAufgPage() override;

  // Items to filters (bSave) or filters to items, then a reload.
  void TauscheDaten(bool bSave) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnSize(int breite, int hoehe) override;
  const MessageMap* GetMessageMap() const override;
  // F10 (key down) starts the cancellation wherever the focus is; 1 when
  // the message was taken.
  BOOL PreTranslateMessage(MSG* msg);
  // F2 in a filter item runs its chooser.
  int OnItemNotification(UINT id, int code) override;
  // Opens the forms of the chosen messages.
  void OnOK() override;

  // The files: the length of the list, or below 0 without a client database
  // or when they could not be read (the list stays empty; the person is
  // told so).
  [[nodiscard]] int LadeDateien();
  void FiltereDateien();
  // The messages of the chosen files (file-grid row as remembered): 0 when
  // at least one file was read, else -1.
  int ZeigeMeldungen(int row);
  void Aktualisiere();
  void DruckeMeldungen();
  void UebernimmMeldungsfilter(int save);
  int OnFokuswechsel(UINT item);
  // The cancellation (10481, F10) and the deletion of files (11933).
  void StorniereMeldungen();
  void LoescheDateien();
  // Whether a message of a chosen file has a cancellation or is referenced
  // by a swapped-out record: then no chosen file may go.
  bool HatStornoBezug();

  // The choosers.
  void WaehleAbgabestelle();
  void WaehleAnnahmestelle();
  void WaehleKasse();
  void WaehleMandant();
  void WaehlePerson();
  void WaehleMeldegrund();
  void WaehleDateityp();

  DUEEntgBGridCtrl* GetDateienGrid() const { return dynamic_cast<DUEEntgBGridCtrl*>(FindItem(kDateien)); }
  DUEEntgBGridCtrl* GetMeldungenGrid() const { return dynamic_cast<DUEEntgBGridCtrl*>(FindItem(kMeldungen)); }
  const TSortList& GetDateiListe() const { return m_Dateien; }
  long GetAnnahmeFilter() const { return m_nAnnahmeFilter; }
  long GetAbgabeFilter() const { return m_nAbgabeFilter; }
  const PtString& GetDateiTypText() const { return m_sDateiTypText; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  int DateiZelle(int row, int col, PtString& text) const;
  int MeldungsZelle(int row, int col, PtString& text) const;
  bool DarfMandant(const MeldungZeile& zeile) const;
  void SetzePersFilterZustand();
  void TauscheMeldungsfilter(bool bSave);
  std::vector<MeldungZeile*> GewaehlteZeilen() const;
  // Whether the row's order is gone (deleted at another workstation since
  // the list was read); if so the user is told and sees the list anew, and
  // every row read before is gone with it.
  bool MeldungWeg(MeldungZeile& zeile);
  // The client's payroll project (project 7), one reference.
  TRef<TProject> LohnProjekt() const;

  long m_nAnnahmeFilter = 0, m_nAbgabeFilter = 0;
  PtString m_sDateiTypText;
  std::vector<std::unique_ptr<DateiZeile>> m_DateiZeilen;  // the month's files as read
  TSortList m_Dateien{20};  // the rows of m_DateiZeilen that pass the filters, not owned
  TRef<ZMVData> m_pDaten;
  int m_nDateiZeile = 1;
  std::unique_ptr<BGridLinkData> m_pDateienLink, m_pMeldungenLink;
  mutable std::map<uint32_t, bool> m_MandantRecht;  // per listing
};

// Filter text of a number item: its number, 0 for any text that is no
// number.
long FilterZahl(const PtString& text);
