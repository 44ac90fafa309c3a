#include "dialogs/zmventgeltzeitrdlg.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bbase/zmvdata.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formspeicher/zmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvdienste.h"
#include "dialogs/zmvfehlzeitbescheinigung.h"
#include "form/src/zmvberechnungshilfe.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"
#include "vakit/strmfmt.h"
#include "windows/guid.h"
#include "zmventgelt/zmventgelt.h"

IMPLEMENT_DYNAMIC(ZMVENTGELTZeitrDlg, ZMVBasisDialog)
IMPLEMENT_DYNAMIC(ZMVENTGELT1ZeitrDlg, ZMVENTGELTZeitrDlg)
IMPLEMENT_DYNAMIC(ZMVENTGELT2ZeitrDlg, ZMVENTGELTZeitrDlg)
IMPLEMENT_DYNAMIC(ZMVENTGELT3ZeitrDlg, ZMVENTGELTZeitrDlg)
IMPLEMENT_DYNAMIC(ZMVENTGELT4ZeitrDlg, ZMVENTGELTZeitrDlg)
IMPLEMENT_DYNAMIC(ZMVENTGELT5ZeitrDlg, ZMVENTGELTZeitrDlg)

namespace {

const char* const kKeineDaten =
    "Die Entgeltbescheinigung kann noch nicht erstellt werden, da zum Monat des Fehlzeitbeginns noch keine Daten "
    "vorhanden sind.";

// A date text "TT.MM.JJJJ" of an absence entry (a month "MM.JJJJ" reads as
// its first day); null when it is none.
PtDate AlsDatum(const PtString& text) {
  PtDate d = PtDate::Parse(text);
  if (!d.IsDate() && ConvertStringToMonatJahr(text, d) != 0) d = PtDate::Null();
  return d.IsDate() ? d : PtDate::Null();
}

PtDate Attribut(const RQXMLItem* e, const char* name) { return e ? AlsDatum(e->GetParam(PtString(name))) : PtDate::Null(); }

// Appends the absences of a payroll lookup, which hands them out in a list
// of its own.
template <typename Suche>
void Sammle(ZMVENTGELTZeitrDlg::Fehlzeiten& ziel, Suche suche) {
  TPtrList gefunden(10);
  suche(gefunden);
  for (void* p : gefunden) ziel.emplace_back(static_cast<RQXMLItem*>(p));
}

PtString DialogLayout(const char* mod, const char* datum, const char* grid, bool aendern, const PtDate& beginn) {
  if (aendern) return PtString(mod);
  return PtString(beginn.IsDate() ? datum : grid);
}

}  // namespace

ZMVENTGELTZeitrDlg::ZMVENTGELTZeitrDlg(const PtString& layout, UINT lArbTagItem, TZMVFormularSet::eDialogFormId art,
                                       TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe,
                                       unsigned long key, PtDate beginn, PtDate monat, PtDate lArbTag, CWnd* parent)
    : ZMVBasisDialog(layout, parent),
      m_pFormular(formular),
      m_pProjekt(projekt),
      m_pMandant(mandant),
      m_gegebenerBeginn(beginn),
      m_gespeichertesEnde(PtDate::Null()),
      m_gegebenerMonat(monat),
      m_gegebenerLArbTag(lArbTag),
      m_nKey(key),
      m_nGruppe(gruppe),
      m_nLArbTagItem(lArbTagItem),
      m_art(art) {
  if (m_pProjekt && (m_pProjekt->GetZMVData(m_pDaten.Out()) != 0)) m_pDaten.Reset();
  PtString art0, nr, kennz;
  PtDate fzBeginn = PtDate::Null(), weiteres = PtDate::Null(), lat = PtDate::Null(), ende = PtDate::Null(),
         erstes = PtDate::Null();
  if (m_pFormular) m_pFormular->GetFehlzeitDaten(art0, fzBeginn, weiteres, lat, ende, nr, kennz, erstes);
  unsigned long datenKey = m_nKey;
  if (IsZweiMonatsGruppe()) {
    m_gespeichertesEnde = ende;
    Sammle(m_fehlzeiten, [&](TPtrList& l) {
      ZMVFunc::GetFehlzeiten(l, m_pMandant, m_nKey, m_nGruppe, m_gegebenerBeginn, fzBeginn, ende, false);
    });
  } else {
    if (!m_gegebenerBeginn.IsDate() && erstes.IsDate()) m_gegebenerBeginn = erstes;
    HoleFehlzeiten(m_fehlzeiten, PtDate::Null(), false);
    if (m_fehlzeiten.empty() && m_pDaten) {
      TVariant lfd;
      unsigned short lfdNr = 0;
      if (m_pDaten->GetWert(2, m_nKey, PtString(), m_gegebenerBeginn, m_gegebenerBeginn, lfd, -5) == 0)
        lfdNr = static_cast<unsigned short>(lfd.AsLong() & 0xFFFF);
      datenKey = TZMVFormularSet::GetKey(m_nKey, lfdNr);
      if (Lohndatum(datenKey, "RefMonat", m_gegebenerBeginn, m_gegebenerBeginn).IsDate())
        HoleFehlzeiten(m_fehlzeiten, m_gegebenerBeginn, true);
      TMonatJahr abr;
      if (m_fehlzeiten.empty() && m_gegebenerBeginn.IsDate() && m_pDaten->GetAbrMonat(abr) == 0 && !abr.IsEmpty()) {
        // From five months after the payroll month back, five years at
        // most.
        TMonatJahr monatSchritt = abr + 5;
        for (int i = 0; i < 60 && m_fehlzeiten.empty(); ++i, --monatSchritt)
          Sammle(m_fehlzeiten, [&](TPtrList& l) {
            ZMVFunc::GetFehlzeitenByFehlzeitbeginn(l, m_pMandant, m_nKey, monatSchritt.GetDate(), m_gegebenerBeginn);
          });
      }
    }
  }
  if (m_pProjekt && m_pProjekt->GetManager()) m_pSet.Reset(new TZMVFormularSet(m_pProjekt->GetManager()));
  if (m_pFormular && m_pSet && datenKey != 0 &&
      m_pSet->GetANDatenFormular(m_pFormular, datenKey, m_art, m_pANDaten.Out(), true) != 0)
    m_pANDaten.Reset();
}

ZMVENTGELTZeitrDlg::~ZMVENTGELTZeitrDlg() {
  m_pANDaten.Reset();
  m_pDaten.Reset();
  m_fehlzeiten.clear();
  m_pDatenLink.reset();
  m_pSet.Reset();
}

bool ZMVENTGELTZeitrDlg::IsGridLayout() const {
  const std::string name = m_sLayoutName.Utf8();
  return name.size() >= 8 && name.compare(name.size() - 8, 8, "GRID.RRC") == 0;
}

long ZMVENTGELTZeitrDlg::EigeneGruppe() const {
  return m_pFormular ? static_cast<long>(m_pFormular->GetFormularID() / 100) : 0;
}

bool ZMVENTGELTZeitrDlg::StatusErlaubt() const {
  return m_sStatus.IsEmpty() || m_sStatus == "Unbekannt" || m_sStatus == "Storniert" || m_sStatus == "Nicht erstellt";
}

RQXMLItem* ZMVENTGELTZeitrDlg::Fehlzeit(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_fehlzeiten.size() ? m_fehlzeiten[static_cast<size_t>(index)].get()
                                                                          : nullptr;
}

void ZMVENTGELTZeitrDlg::SetzeDatum(UINT id, const PtDate& datum) {
  CDataExchange laden{0, this};
  PtDate d = datum;
  TauscheDatum(&laden, FindItem(id), d);
}

PtDate ZMVENTGELTZeitrDlg::LiesDatum(UINT id) const {
  CDataExchange speichern{1, const_cast<ZMVENTGELTZeitrDlg*>(this)};
  PtDate d = PtDate::Null();
  TauscheDatum(&speichern, FindItem(id), d);
  return d;
}

void ZMVENTGELTZeitrDlg::HoleFehlzeiten(Fehlzeiten& liste, const PtDate& zweites, bool zweitesNutzen) {
  Sammle(liste, [&](TPtrList& l) {
    ZMVFunc::GetFehlzeiten(l, m_pMandant, m_nKey, m_nGruppe, m_gegebenerBeginn, zweites, PtDate::Null(),
                           zweitesNutzen);
  });
}

void ZMVENTGELTZeitrDlg::AktualisiereGrid() {
  if (m_pDatenLink) m_pDatenLink->StoreRowCount(static_cast<int>(m_fehlzeiten.size()));
  if (m_pGrid) m_pGrid->SetCurSel(m_fehlzeiten.empty() ? -1 : 1);
  WaehleZeile(1);
}

std::unique_ptr<CNItemBase> ZMVENTGELTZeitrDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

const MessageMap* ZMVENTGELTZeitrDlg::GetMessageMap() const {
  using Self = ZMVENTGELTZeitrDlg;
  auto knopf = [](UINT id, int aktion) {
    return BeiMeldung<Self>(id, BN_CLICKED, [aktion](Self& d) {
      d.m_nAktion = aktion;
      d.OnOK();
    });
  };
  static const MessageMap map{
      ZMVBasisDialog::GetMessageMap(),
      {{kItemGeaendert, 0,
        [](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
          auto& dlg = static_cast<Self&>(self);
          dlg.ItemGeaendert(static_cast<UINT>(w & 0xFFFF));
          dlg.SchliesseBeiLesefehler();
          return 0;
        }},
       knopf(kZuruecksetzen, 2),
       knopf(kAktualisieren, 1),
       BeiMeldung<Self>(kBestaetigt, BN_CLICKED, &Self::PruefeBestaetigung),
       BeiMeldung<Self>(10611, EN_KILLFOCUS, &Self::OnLArbTagVerlassen)}};
  return &map;
}

void ZMVENTGELTZeitrDlg::OnLArbTagVerlassen() {
  const PtDate d = LiesDatum(10611);
  if (d.IsDate()) SetzeDatum(kMonat, (TMonatJahr(d) - 1).GetDate());
}

BOOL ZMVENTGELTZeitrDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Entgeltbescheinigung"));
  // A request's layout shows the employee's absences in its list as well,
  // without choosing one by itself.
  if (IsGridLayout() || m_pGrid) {
    m_pDatenLink = std::make_unique<MyZMVDataLink>(0, 6);
    m_pDatenLink->m_pOwner = this;
    m_pDatenLink->m_pfnZelle = [](const void* owner, int zeile, int spalte) {
      return static_cast<const ZMVENTGELTZeitrDlg*>(owner)->Zelle(zeile, spalte);
    };
    m_pDatenLink->m_pfnNotify = [](void* owner, int art, int zeile) {
      if (art != kZeileGewaehlt) return;
      auto* dlg = static_cast<ZMVENTGELTZeitrDlg*>(owner);
      dlg->WaehleZeile(zeile);
      dlg->SchliesseBeiLesefehler();
    };
    m_pDatenLink->StoreRowCount(static_cast<int>(m_fehlzeiten.size()));
    // The column widths; the columns are not sorted.
    const char* breiten[] = {"50", "212", "200", "80", "80"};
    for (int i = 0; i < 5; ++i) m_pDatenLink->SetRangeName(i + 1, PtString(breiten[i]));
    if (m_pGrid) {
      m_pGrid->SetDataLink(m_pDatenLink.get());
      m_pGrid->m_nSortSpalte = 0;
      // A row clicked or reached by key is the absence chosen; a row
      // activated confirms it.
      m_pGrid->SetEreignis([this](int code, int wert, int) {
        if (code == 0 || code == 4) {
          WaehleZeile(wert);
          SchliesseBeiLesefehler();
          return 1;
        }
        if (code == 1 && wert != 0) {
          OnOK();
          return 1;
        }
        return 0;
      });
    }
  }
  bool gespeichert = false;
  if (m_bGespeichert && !IsGridLayout() && m_gegebenerBeginn.IsDate() && m_pFormular) {
    // The given absence is the chosen one: the form's own, as stored.
    PtString id, nr, kennz;
    PtDate beginn = PtDate::Null(), monat = PtDate::Null(), lat = PtDate::Null(), ende = PtDate::Null(),
           erstes = PtDate::Null();
    m_pFormular->GetFehlzeitDaten(id, beginn, monat, lat, ende, nr, kennz, erstes);
    if (beginn == m_gegebenerBeginn) {
      m_sFehlzeitId = id;
      m_beginn = beginn;
      m_beschMonat = monat;
      m_lArbTag = lat;
      m_ende = ende;
      gespeichert = true;
    }
  }
  UpdateData(0);
  if (IsGridLayout() && !m_fehlzeiten.empty()) {
    // The marked row is the chosen absence: its dates stand in the items,
    // whatever the employee's data form held from an earlier choice.
    WaehleZeile(1);
  } else if (gespeichert) {
    // The stored absence shows as it is stored.
    if (m_nGruppe != 1303) SetzeDatum(kBeginn, m_beginn);
    SetzeDatum(kGewaehlterBeginn, m_beginn);
    SetzeDatum(m_nLArbTagItem, m_nGruppe == 1303 ? m_beginn : m_lArbTag);
    if (m_beschMonat.IsDate()) SetzeDatum(kMonat, m_beschMonat);
    SetzeDatum(kEnde, m_ende);
  }
  if (IsZweiMonatsGruppe()) {
    ItemGeaendert(m_nLArbTagItem);
  } else {
    // Without a chosen row the absence is the one the items show.
    if (!m_beginn.IsDate()) m_beginn = LiesDatum(m_nGruppe == 1303 ? m_nLArbTagItem : static_cast<UINT>(kBeginn));
    if (!m_lArbTag.IsDate()) m_lArbTag = LiesDatum(m_nLArbTagItem);
    if (!m_beschMonat.IsDate()) m_beschMonat = LiesDatum(kMonat);
    // An absence shown without its certificate month (a form stored
    // without one) takes the month its last working day leads to, as a last
    // working day entered does; else OK could not be pressed and the
    // dialog only be cancelled. A chosen row has set its month already, and
    // the requests need none.
    const bool zeileGewaehlt = IsGridLayout() && !m_fehlzeiten.empty();
    if (!zeileGewaehlt && !m_beschMonat.IsDate() && m_nGruppe != 1741 && m_nGruppe != 1742) {
      const PtDate letzterTag = LiesDatum(m_nLArbTagItem);
      if (letzterTag.IsDate()) {
        m_beschMonat = MonatZumLetztenArbeitstag(letzterTag);
        SetzeDatum(kMonat, m_beschMonat);
      }
    }
    PruefeBestaetigung();
  }
  if (m_gegebenerBeginn.IsDate()) SetItemText(kGrund, m_sGrundText);
  SperreAnzeigedaten();
  SchliesseBeiLesefehler();
  return 1;
}

PtString ZMVENTGELTZeitrDlg::Zelle(int zeile, int spalte) const {
  static const char* const kKoepfe[] = {"", "AN-Nr.", "AN Name", "Fehlzeitgrund", "FZ von", "Status"};
  if (spalte < 1 || spalte > 5) return PtString();
  if (zeile == 0) return PtString(kKoepfe[spalte]);
  RQXMLItem* e = Fehlzeit(zeile - 1);
  if (!e) return PtString();
  auto* self = const_cast<ZMVENTGELTZeitrDlg*>(this);
  switch (spalte) {
    case 1: {
      // The payroll's record key carries the running number in its top
      // bits; a person reads the employee number.
      unsigned long nr = 0;
      unsigned short lfd = 0;
      TZMVFormularSet::KeyToNr(e->GetParam(PtString("nummer")).ToULong(), nr, lfd);
      return PtString(nr);
    }
    case 2: return e->GetParam(PtString("name")) + ", " + e->GetParam(PtString("vorname"));
    case 3: {
      const PtString grund = e->GetParam(PtString("FehlzeitGrund"));
      PtString text;
      if (m_nGruppe == 1741 || m_nGruppe == 1742 || (m_nGruppe == 1101 && !grund.IsEmpty())) {
        text = ZMVFunc::FormIDToLohngrund(ZMVFunc::GetFormIDFromLohnFehlzeitID(grund));
        if (m_nGruppe == 1742 && text.IsEmpty()) text = ZMVFunc::FormIDToLohngrundErweitert(grund.ToInt());
      }
      if (text.IsEmpty()) return m_sGrundText;
      self->m_sGrundText = text;
      return text;
    }
    case 4: return e->GetParam(PtString("FehlzeitVon"));
    default: {
      PtString status = e->GetParam(PtString("Status"));
      if (status.IsEmpty() && !m_gegebenerBeginn.IsDate()) {
        status = ZMVFunc::StatusDerFehlzeit(m_pProjekt, m_pSet.Get(), m_nKey,
                                            ZMVFunc::GetFormIDFromLohnFehlzeitID(e->GetParam(PtString("FehlzeitGrund"))),
                                            e);
        e->SetParam(PtString("Status"), status);
      }
      return status.IsEmpty() ? PtString("unbekannt") : status;
    }
  }
}

void ZMVENTGELTZeitrDlg::WaehleZeile(int zeile) {
  RQXMLItem* e = Fehlzeit(zeile - 1);
  if (!e) return;
  m_nZeile = zeile - 1;
  if (m_pGrid) m_pGrid->SetCurSel(zeile);
  m_sFehlzeitId = e->GetParam(PtString("FehlzeitID"));
  m_ende = Attribut(e, "FehlzeitBis");
  SetzeDatum(kEnde, m_ende);
  // The certificate's dates are the absence's own: its first day, and the
  // last working day the payroll records before it.
  const PtDate von = Attribut(e, "FehlzeitVon"), lat = Attribut(e, "FehlzeitLArbTag");
  m_beginn = von.IsDate() ? von : lat.IsDate() ? lat + 1 : PtDate::Null();
  m_lArbTag = lat.IsDate() ? lat : m_beginn.IsDate() ? m_beginn - 1 : PtDate::Null();
  SetzeDatum(10611, m_lArbTag);
  SetzeDatum(10621, m_lArbTag);
  SetzeDatum(10642, m_nGruppe == 1303 ? von : m_lArbTag);
  if (m_nGruppe != 1303) SetzeDatum(kBeginn, m_beginn);
  SetzeDatum(kGewaehlterBeginn, m_beginn);
  m_beschMonat = AlsDatum(e->GetParam(PtString("FehlzeitBeschMonat")));
  // An absence the payroll names no certificate month for takes the month
  // its last working day leads to.
  if (!m_beschMonat.IsDate() && m_lArbTag.IsDate()) m_beschMonat = MonatZumLetztenArbeitstag(m_lArbTag);
  SetzeDatum(kMonat, m_beschMonat);
  if (IsZweiMonatsGruppe()) {
    const PtDate eintritt = Lohndatum(m_nKey, "Eintritt", PtDate::Null(), PtDate::Null());
    if (eintritt.IsDate() && m_beschMonat.IsDate() && eintritt > m_beschMonat) m_beschMonat = eintritt;
  }
  m_sStatus = e->GetParam(PtString("Status"));
  const bool frei = StatusErlaubt() || m_nGruppe == 1741;
  for (UINT id : {10611u, 10621u, 10642u, kMonat}) EnableItem(id, frei);
  if (EigeneGruppe() == 1742) {
    m_fehlzeitVon = von;
    SetzeDatum(kBeginn, m_fehlzeitVon);
  }
  m_sGrund = e->GetParam(PtString("FehlzeitGrund"));
  if (IsZweiMonatsGruppe())
    EnableItem(kOK, frei);
  else
    PruefeBestaetigung();
}

PtDate ZMVENTGELTZeitrDlg::Lohndatum(unsigned long key, const char* name, const PtDate& von, const PtDate& bis) {
  if (!m_pDaten) return PtDate::Null();
  const std::optional<PtDate> d = LiesLohndatum(*m_pDaten.Get(), key, name, von, bis);
  if (d) return *d;
  if (!m_pUnlesbar) m_pUnlesbar = name;
  return PtDate::Null();
}

void ZMVENTGELTZeitrDlg::SchliesseBeiLesefehler() {
  if (!m_pUnlesbar || IsEnded()) return;
  MessageBox(LohndatumUnlesbarText(m_pUnlesbar, "Der Dialog wurde geschlossen; es wurde nichts gespeichert."));
  EndDialog(IDCANCEL);
}

void ZMVENTGELTZeitrDlg::SperreAnzeigedaten() {
  if (!IsZweiMonatsGruppe()) return;
  for (UINT id : {kBeginn, kGegebenerBeginn, kGespeichertesEnde}) EnableItem(id, false);
}

PtDate ZMVENTGELTZeitrDlg::MonatZumLetztenArbeitstag(const PtDate& lArbTag) {
  if (Lohndatum(m_nKey, "AbrMonatLast", lArbTag, lArbTag).IsDate()) return (TMonatJahr(lArbTag) - 1).GetDate();
  for (int i = 1; i <= 12 && !m_pUnlesbar; ++i) {
    const PtDate monat = (TMonatJahr(lArbTag) - i).GetDate();
    const PtDate austritt = Lohndatum(m_nKey, "Austritt", monat, monat);
    if (austritt.IsDate()) return austritt;
  }
  // An unread payroll is said when the dialog ends, not as a missing month.
  if (m_pUnlesbar) return PtDate::Null();
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%04d", lArbTag.Month(), lArbTag.Year());
  MessageBox(PtString("In Monat ") + text + " ist keine abgerechnete Version verfügbar.");
  return PtDate::Null();
}

void ZMVENTGELTZeitrDlg::PruefeBestaetigung() {
  if (IsZweiMonatsGruppe()) return;
  // A certificate needs its first day and its month; one whose message was
  // made is not made again.
  const bool frei = StatusErlaubt() || m_nGruppe == 1741;
  // An absence not chosen from the list is the one the items show.
  const PtDate beginn =
      m_beginn.IsDate() ? m_beginn : LiesDatum(m_nGruppe == 1303 ? m_nLArbTagItem : static_cast<UINT>(kBeginn));
  const bool vollstaendig =
      m_nGruppe == 1741 || m_nGruppe == 1742 || (beginn.IsDate() && LiesDatum(kMonat).IsDate());
  // A dialog that asks for the data to be confirmed waits for the tick.
  const bool bestaetigt = !FindItem(kBestaetigt) || GetCheck(kBestaetigt) != 0;
  EnableItem(kOK, frei && vollstaendig && bestaetigt);
}

void ZMVENTGELTZeitrDlg::DoDataExchange(CDataExchange* dx) {
  if (!dx) return;
  const bool speichern = dx->m_bSaveAndValidate != 0;
  const long formId = m_pFormular ? static_cast<long>(m_pFormular->GetFormularID()) : 0;
  const bool monatsFormular = formId / 100 == 1202 || formId / 100 == 1223;
  if (m_nGruppe == 1303) ShowItem(kBeginn, false);
  if (!speichern && m_pANDaten) {
    if (m_gegebenerBeginn.IsDate() && m_gegebenerMonat.IsDate() && m_gegebenerLArbTag.IsDate()) {
      m_beginnWert = m_gegebenerBeginn;
      m_monatWert = m_gegebenerMonat;
      m_lArbTagWert = m_gegebenerLArbTag;
    } else {
      m_pANDaten->GetTZMVFormDialogDaten(kBeginn, m_beginnWert);
      m_pANDaten->GetTZMVFormDialogDaten(static_cast<int>(m_nLArbTagItem), m_lArbTagWert);
      m_pANDaten->GetTZMVFormDialogDaten(kMonat, m_monatWert);
    }
  }
  bool monatGelesen = false;
  PtDate gelesenerMonat = PtDate::Null();
  // The items hold what their labels say: the first day of the absence,
  // the last working day before it and the certificate month. The months'
  // certificates exchange them both ways; the others take them from the
  // dialog's choice when saving.
  // A given absence shows its dates even when the payroll lists it not.
  const bool zeigen = !m_fehlzeiten.empty() || (!IsZweiMonatsGruppe() && m_gegebenerBeginn.IsDate());
  if (zeigen && (!speichern || IsZweiMonatsGruppe())) {
    TauscheDatum(dx, FindItem(kBeginn), m_beginnWert);
    TauscheDatum(dx, FindItem(m_nLArbTagItem), m_nGruppe == 1303 ? m_beginnWert : m_lArbTagWert);
    TauscheDatum(dx, FindItem(kMonat), m_monatWert);
    if (speichern) {
      monatGelesen = true;
      gelesenerMonat = m_monatWert;
    }
  }
  TauscheDatum(dx, FindItem(kGegebenerBeginn), m_gegebenerBeginn);
  TauscheDatum(dx, FindItem(kGespeichertesEnde), m_gespeichertesEnde);
  TauscheDatum(dx, FindItem(kGewaehlterBeginn), m_beginn);
  TauscheDatum(dx, FindItem(kEnde), m_ende);
  if (monatsFormular) {
    for (UINT id = 1000; id <= 1005; ++id) ShowItem(id, false);
    if (ZMVFunc::GetAnzMonate() == 2 && !ZMVFunc::GetVonBisErsterMonat().IsEmpty()) {
      SetItemText(1004, ZMVFunc::GetVonBisErsterMonat());
      SetItemText(1005, ZMVFunc::GetVonBisZweiterMonat());
      const PtString zweiter = ZMVFunc::GetVonBisZweiterMonat();
      SetItemText(kGespeichertesEnde, zweiter.Len() > 10 ? zweiter.Right(10) : zweiter);
      m_sGrundText = ZMVFunc::FormIDToLohngrund(m_nGruppe);
      for (UINT id = 1000; id <= 1005; ++id) ShowItem(id, true);
    }
  }
  if (!speichern) return;
  RQXMLItem* zeile = Fehlzeit(m_nZeile);
  if (EigeneGruppe() == 1741 && zeile) {
    m_sFehlzeitId = zeile->GetParam(PtString("FehlzeitID"));
    m_beginn = Attribut(zeile, "FehlzeitVon");
  }
  if (monatsFormular) m_monatWert = m_beschMonat;
  if (EigeneGruppe() == 1742 && zeile) {
    m_sFehlzeitId = zeile->GetParam(PtString("FehlzeitID"));
    m_beginn = Attribut(zeile, "FehlzeitVon");
    m_ende = Attribut(zeile, "FehlzeitBis");
    m_lArbTag = Attribut(zeile, "FehlzeitLArbTag");
    m_beschMonat = AlsDatum(zeile->GetParam(PtString("FehlzeitBeschMonat")));
    m_sGrund = PtString();
  }
  if (m_sFehlzeitId.IsEmpty()) {
    UebernimmEingaben();
    monatGelesen = true;
    gelesenerMonat = m_beschMonat;
  } else if (!IsZweiMonatsGruppe()) {
    // A month typed over the chosen absence's counts.
    const PtDate monat = LiesDatum(kMonat);
    if (monat.IsDate()) m_beschMonat = monat;
    monatGelesen = true;
    gelesenerMonat = m_beschMonat;
  }
  if (!IsZweiMonatsGruppe()) {
    m_beginnWert = m_beginn;
    m_lArbTagWert = m_nGruppe == 1303 ? m_beginn : m_lArbTag;
    if (!m_lArbTagWert.IsDate() && m_beginn.IsDate()) m_lArbTagWert = m_beginn - 1;
  }
  if (m_nGruppe != 1741 && !IsZweiMonatsGruppe()) m_monatWert = monatGelesen ? gelesenerMonat : PtDate::Null();
  if (!m_pANDaten) return;
  m_pANDaten->SetTZMVFormDialogDaten(kBeginn, m_beginnWert);
  m_pANDaten->SetTZMVFormDialogDaten(static_cast<int>(m_nLArbTagItem), m_lArbTagWert);
  if (monatsFormular && !m_monatWert.IsDate()) {
    const PtDate letzter = Lohndatum(m_nKey, "AbrMonatLast", m_beginn, m_beginn);
    if (letzter.IsDate()) {
      m_beschMonat = letzter;
      m_pANDaten->SetTZMVFormDialogDaten(kMonat, letzter);
    }
  } else {
    m_pANDaten->SetTZMVFormDialogDaten(kMonat, m_monatWert);
  }
  m_pANDaten->SetTZMVFormDialogDaten(kGrundDaten, m_sGrund);
}

void ZMVENTGELTZeitrDlg::UebernimmEingaben() {
  // Entered by hand: the last working day as typed; the first day as typed,
  // else the day after the last working day (a protection period begins on
  // its item's date).
  m_lArbTag = LiesDatum(m_nLArbTagItem);
  const PtDate erster = m_nGruppe == 1303 || IsZweiMonatsGruppe() ? PtDate::Null() : LiesDatum(kBeginn);
  if (m_nGruppe == 1303)
    m_beginn = m_lArbTag;
  else if (erster.IsDate())
    m_beginn = erster;
  else if (m_lArbTag.IsDate())
    m_beginn = m_lArbTag + 1;
  if (!m_lArbTag.IsDate() && erster.IsDate()) m_lArbTag = erster - 1;
  m_beschMonat = LiesDatum(kMonat);
}

void ZMVENTGELTZeitrDlg::ItemGeaendert(UINT id) {
  if (IsZweiMonatsGruppe()) {
    if (id == m_nLArbTagItem || id == kMonat) ZweiMonateGeaendert();
    return;
  }
  const bool gewaehlt = Fehlzeit(m_nZeile) != nullptr;
  if (id == m_nLArbTagItem) {
    // A last working day typed: an absence chosen from the payroll keeps
    // its first day; one entered by hand begins the day after (a
    // protection period on the day itself).
    const PtDate d = LiesDatum(m_nLArbTagItem);
    if (m_nGruppe == 1303) {
      m_lArbTag = d;
      if (!gewaehlt) m_beginn = d;
      SetzeDatum(kBeginn, d);
      ShowItem(kBeginn, false);
    } else if (d.IsDate()) {
      m_lArbTag = d;
      if (!gewaehlt) {
        m_beginn = d + 1;
        SetzeDatum(kBeginn, m_beginn);
      }
    }
    if (d.IsDate() && !LiesDatum(kMonat).IsDate()) {
      m_beschMonat = MonatZumLetztenArbeitstag(d);
      SetzeDatum(kMonat, m_beschMonat);
    }
  } else if (id == kMonat) {
    const PtDate m = LiesDatum(kMonat);
    if (m.IsDate()) m_beschMonat = m;
  } else if (id == kBeginn && m_nGruppe != 1303 && EigeneGruppe() != 1742 && !gewaehlt) {
    // A first day typed for an absence entered by hand.
    const PtDate b = LiesDatum(kBeginn);
    if (b.IsDate()) {
      m_beginn = b;
      if (!LiesDatum(m_nLArbTagItem).IsDate()) {
        m_lArbTag = b - 1;
        SetzeDatum(m_nLArbTagItem, m_lArbTag);
      }
    }
  }
  if (id == m_nLArbTagItem || id == kMonat || id == kBeginn) PruefeBestaetigung();
  if (EigeneGruppe() == 1742 && id == kBeginn) {
    if (m_sFehlzeitId.IsEmpty())
      MessageBox(PtString("Anforderung Ende Entgeltersatzleistung kann nur auf Grund einer eingetragenen Fehlzeit "
                          "erstellt werden, welche zu einer Überzahlung von Arbeitsentgelt führt und/oder eine "
                          "Meldung zur Sozialversicherung auslöst."));
    else
      EnableItem(kOK, true);
  }
}

void ZMVENTGELTZeitrDlg::ZweiMonateGeaendert() {
  PtDate d = LiesDatum(m_nLArbTagItem);
  if (d.IsDate() && !LiesDatum(kMonat).IsDate()) {
    m_lArbTag = d;
    const PtDate m = MonatZumLetztenArbeitstag(d);
    if (m.IsDate()) m_beschMonat = m;
  }
  if (m_fehlzeiten.empty()) {
    HoleFehlzeiten(m_fehlzeiten, d.IsDate() ? d + 1 : PtDate::Null(), false);
    if (!m_fehlzeiten.empty()) {
      m_sGrundText = ZMVFunc::FormIDToLohngrund(m_nGruppe);
      AktualisiereGrid();
    }
  } else {
    const PtDate l = Attribut(Fehlzeit(0), "FehlzeitLArbTag");
    if (!d.IsDate() && l.IsDate()) {
      m_beginn = l + 1;
      d = l;
    }
    if (d.IsDate() && l.IsDate() && d != l) {
      Fehlzeiten zweite;
      HoleFehlzeiten(zweite, d + 1, false);
      const PtDate l2 = Attribut(zweite.empty() ? nullptr : zweite.front().get(), "FehlzeitLArbTag");
      if (!zweite.empty() && l2 != l && l2 == d) {
        m_fehlzeiten.clear();
        m_fehlzeiten.push_back(std::move(zweite.front()));
        m_sGrundText = ZMVFunc::FormIDToLohngrund(m_nGruppe);
        AktualisiereGrid();
      }
    }
  }
  if (d.IsDate()) EnableItem(kOK, true);
}

PtString SchonAngelegtText(const std::vector<PtString>& vorhandene) {
  PtString text(kEELSchonAngelegt);
  for (size_t i = 0; i < vorhandene.size(); ++i) text += PtString(i == 0 ? "\nVorhanden: " : "; ") + vorhandene[i];
  return text;
}

namespace {

// A stored form of the employee with its absence.
struct FormMitFehlzeit {
  TRef<TZMVFormular> form;
  PtString id;
  PtDate beginn = PtDate::Null(), monat = PtDate::Null(), ende = PtDate::Null();
};

FormMitFehlzeit LiesFehlzeit(const std::shared_ptr<ZmvFormular>& record, ZMVXMLDefinition* katalog) {
  FormMitFehlzeit f;
  f.form.Reset(new TZMVFormular(record, katalog));
  PtString nr, kennz;
  PtDate lat = PtDate::Null(), erstes = PtDate::Null();
  f.form->GetFehlzeitDaten(f.id, f.beginn, f.monat, lat, f.ende, nr, kennz, erstes);
  return f;
}

// The certificates of the payroll absence id, as a person finds them: form
// name and absence, by the absence's first day.
std::vector<PtString> BescheinigungenDerFehlzeit(const std::vector<FormMitFehlzeit>& formulare,
                                                 const PtString& fehlzeitId) {
  std::vector<std::pair<PtDate, PtString>> gefunden;
  for (const FormMitFehlzeit& f : formulare) {
    if (f.id != fehlzeitId) continue;
    PtString name;
    vakit::Verwirf(f.form->GetFormularName(name), "a form the catalogue does not name is named by its absence");
    PtString text = PtString("„") + name + "“";
    if (f.beginn.IsDate()) text += PtString(" vom ") + StrmFmt::FormatDate(f.beginn, 2);
    if (f.ende.IsDate()) text += PtString(" bis ") + StrmFmt::FormatDate(f.ende, 2);
    gefunden.emplace_back(f.beginn, text);
  }
  std::stable_sort(gefunden.begin(), gefunden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PtString> texte;
  for (auto& [beginn, text] : gefunden) texte.push_back(std::move(text));
  return texte;
}

}  // namespace

VorhandeneBescheinigung PruefeVorhandeneBescheinigung(TMandant* mandant, TZMVProject* projekt, ZMVData* daten,
                                                      unsigned long key, const PtDate& beginn,
                                                      const ZmvFormular* ausser, PtString& lohnFormularId,
                                                      std::vector<PtString>* vorhandene) {
  using Vorhanden = VorhandeneBescheinigung;
  lohnFormularId = PtString();
  if (vorhandene) vorhandene->clear();
  if (!beginn.IsDate()) return Vorhanden::Nein;
  PtBase* base = mandant ? mandant->GetBase() : nullptr;
  if (!base) return Vorhanden::Unpruefbar;
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
  query.Setm_dwKey(static_cast<uint32_t>(key));
  ZmvFormularIndirectLSet liste;
  if (ZmvFormularAllSet(base).Query(query, liste) != 0) return Vorhanden::Unpruefbar;
  if (liste.Records().empty()) return Vorhanden::Nein;
  ZMVXMLDefinition* katalog = projekt ? projekt->GetXMLDefinition() : nullptr;
  if (!katalog || !daten) return Vorhanden::Unpruefbar;
  std::vector<FormMitFehlzeit> formulare;
  for (const auto& record : liste.Records())
    if (!ausser || record->m_ID != ausser->m_ID) formulare.push_back(LiesFehlzeit(record, katalog));
  for (const FormMitFehlzeit& f : formulare) {
    const PtString& id = f.id;
    const PtDate& monat = f.monat;
    PtString anforderung;
    vakit::Verwirf(f.form->GetFEHLZEITNRBeiAnforderungVorerkrankung(anforderung),
                   "an absence without the number is no request for a previous illness");
    if (anforderung.ToInt() == 50 || id.IsEmpty() || !monat.IsDate()) continue;
    PtString gefunden;
    // The payroll keeps an absence's certificate reference in the month of
    // the certificate or one of the five after it; an employee has at most
    // 30 absence slots.
    for (int m = 0; m < 6 && gefunden.IsEmpty(); ++m) {
      const PtDate stichtag = (TMonatJahr(monat) + m).GetDate();
      for (int i = 1; i <= 30; ++i) {
        TVariant wert;
        const int rc = daten->GetWert(2, key, PtString("FehlzeitID"), PtDate::Null(), stichtag, wert, i);
        // An unread payroll is no absence without a certificate.
        if (rc == TLohnProject::Lesefehler) return Vorhanden::Unpruefbar;
        if (rc != 0) break;
        if (wert.AsString() != id) continue;
        TVariant referenz;
        const int rcReferenz =
            daten->GetWert(2, key, PtString("EELFormularID"), PtDate::Null(), stichtag, referenz, i);
        if (rcReferenz == TLohnProject::Lesefehler) return Vorhanden::Unpruefbar;
        if (rcReferenz == 0) gefunden = referenz.AsString();
        break;
      }
    }
    if (!gefunden.IsEmpty() && f.beginn == beginn) {
      lohnFormularId = gefunden;
      if (vorhandene) *vorhandene = BescheinigungenDerFehlzeit(formulare, id);
      return Vorhanden::Ja;
    }
  }
  return Vorhanden::Nein;
}

void ZMVENTGELTZeitrDlg::OnOK() {
  // The check of an existing certificate takes the begin as the items give
  // it now.
  if (m_sFehlzeitId.IsEmpty()) UebernimmEingaben();
  m_beginnOhneBescheinigung = PtDate::Null();
  using Vorhanden = VorhandeneBescheinigung;
  // A certificate being made is not one made before it; one being
  // refreshed is (its refresh goes on by its buttons).
  const ZmvFormular* eigener = m_pFormular && !m_bGespeichert ? m_pFormular->GetRecord() : nullptr;
  PtString lohnFormularId;
  std::vector<PtString> vorhandene;
  const Vorhanden vorhanden = PruefeVorhandeneBescheinigung(m_pMandant, m_pProjekt, m_pDaten.Get(), m_nKey, m_beginn,
                                                            eigener, lohnFormularId, &vorhandene);
  if (vorhanden == Vorhanden::Unpruefbar) {
    MessageBox(PtString("Die vorhandenen Entgeltbescheinigungen des Arbeitnehmers können nicht geprüft werden."));
    return;
  }
  const bool trotzVorhandener = m_nGruppe == 1741 || m_nGruppe == 1742 || m_sStatus == "Storniert";
  // The refresh and reset of an existing certificate (10062, 10061) go on
  // without storing; a new one for the same begin is refused.
  const bool auffrischen = !IsGridLayout() && (m_nAktion == 1 || m_nAktion == 2);
  if (vorhanden != Vorhanden::Nein && !trotzVorhandener) {
    if (auffrischen) {
      EndDialog(IDOK);
      return;
    }
    MessageBox(SchonAngelegtText(vorhandene));
    // From the list another absence may be chosen; a given one (the
    // payroll's link, a proposal) would only be refused again: the dialog
    // ends and nothing is made.
    if (!IsGridLayout()) EndDialog(IDCANCEL);
    return;
  }
  UpdateData(1);
  SchliesseBeiLesefehler();
  if (IsEnded()) return;
  if (!m_beginn.IsDate()) {
    if (m_nGruppe == 1741)
      EndDialog(IDOK);
    else
      MessageBox(PtString(kKeineDaten));
    return;
  }
  TVariant status;
  if (!m_pDaten || m_pDaten->GetWert(2, m_nKey, PtString("AbrStatus"), m_beginn, m_beginn, status, 1) < 0) {
    MessageBox(PtString(kKeineDaten));
    return;
  }
  // Without the employee's data form, or for a month not yet settled,
  // the certificate is not made.
  if (!m_pANDaten) {
    EndDialog(IDCANCEL);
    return;
  }
  if (IsZweiMonatsGruppe()) {
    // The monthly certificates split an absence into two months at most: a
    // longer one would leave the months between on no certificate.
    if (m_ende.IsDate() && FehlzeitMonate(m_beginn, m_ende) > 2) {
      MessageBox(FehlzeitZuLangText(m_beginn, m_ende));
      if (!IsGridLayout()) EndDialog(IDCANCEL);
      return;
    }
    if (!m_pDaten->IsANAbgerechnet(m_nKey, m_beginn)) {
      MessageBox(PtString("Für die EEL-Bescheinigungen \"Verletztengeld Kinderpflege\" und\n\"Pflege eines kranken "
                          "Kindes ohne Anspruch auf Arbeitsentgelt, Zahlung von Krankengeld\" muss der "
                          "Bescheinigungsmonat abgerechnet sein."));
      EndDialog(IDCANCEL);
      return;
    }
    if (m_ende.IsDate() && FehlzeitUeberZweiMonate(m_beginn, m_ende) && !m_pDaten->IsANAbgerechnet(m_nKey, m_ende)) {
      MessageBox(PtString("Der Fehlzeitzeitraum betrifft zwei Monate.\nBitte legen Sie die Fehlzeit unter Personal | "
                          "Fehlz. an oder grenzen Sie die Bescheinigung auf einen Monat ein."));
      EndDialog(IDCANCEL);
      return;
    }
  }
  int rc = 0;
  PtDate erstes = PtDate::Null();
  // The form's absence is its employee's: chosen for another employee (the
  // employee change of an open form), the absence is the one chosen here,
  // never the previous employee's id under the new employee.
  unsigned long formularKey = 0;
  const bool eigenerArbeitnehmer =
      m_pFormular && m_pFormular->GetANKey(formularKey, 0) == 0 && formularKey == m_nKey;
  if (m_pFormular && m_gegebenerBeginn.IsDate() && eigenerArbeitnehmer) {
    PtString id, nr, kennz;
    PtDate beginn = PtDate::Null(), monat = PtDate::Null(), lat = PtDate::Null(), ende = PtDate::Null(),
           gespeichertErstes = PtDate::Null();
    m_pFormular->GetFehlzeitDaten(id, beginn, monat, lat, ende, nr, kennz, gespeichertErstes);
    erstes = beginn;
    // An end the payroll does not know stays the form's.
    if (!m_ende.IsDate()) m_ende = ende;
    // Without an absence chosen from the payroll the form's absence number
    // (a request's reason) stays.
    if (!(IsZweiMonatsGruppe() && beginn.IsDate()))
      rc = m_pFormular->SetFehlzeitDaten(id, m_beginn, m_beschMonat, m_lArbTag, m_ende, m_sGrund.IsEmpty() ? nr : m_sGrund,
                                         false, erstes);
  } else if (m_pFormular && (!m_sFehlzeitId.IsEmpty() || EigeneGruppe() == 1742)) {
    rc = m_pFormular->SetFehlzeitDaten(m_sFehlzeitId, m_beginn, m_beschMonat, m_lArbTag, m_ende, m_sGrund, false,
                                       erstes);
  } else if (m_pFormular) {
    // Entered by hand: the absence gets an id of its own.
    GUID guid{};
    std::string text;
    if (CoCreateGuid(&guid) != 0 || UuidToStringA(&guid, text) != 0) {
      MessageBox(PtString("Die Fehlzeit konnte nicht gespeichert werden."));
      return;
    }
    m_sFehlzeitId = PtString(text);
    rc = m_pFormular->SetFehlzeitDaten(m_sFehlzeitId, m_beginn, m_beschMonat, m_lArbTag, m_ende, m_sGrund, true,
                                       erstes);
    if (rc == 0 && m_sStatus == "Storniert" && m_pProjekt && m_pProjekt->GetXMLDefinition()) {
      ZMVEntgelt lauf(m_pProjekt, TMonatJahr(), false);
      lauf.SetFormularStatus(m_pFormular, ZMVFunc::eNichtErstellt);
    }
  }
  if (rc != 0 || m_pANDaten->WriteTZMVFormDialogDaten() != 0) {
    MessageBox(PtString("Die Fehlzeit konnte nicht gespeichert werden."));
    EndDialog(IDCANCEL);
    return;
  }
  // Another run may complete a certificate of this begin while this one is
  // completed: the creation checks again in its unit, where the refusal
  // would have applied here.
  if (!trotzVorhandener && !auffrischen) m_beginnOhneBescheinigung = m_beginn;
  EndDialog(IDOK);
}

using Art = TZMVFormularSet::eDialogFormId;

ZMVENTGELT1ZeitrDlg::ZMVENTGELT1ZeitrDlg(TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe,
                                         unsigned long key, PtDate beginn, PtDate monat, PtDate lArbTag,
                                         CWnd* parent, bool aendern)
    : ZMVENTGELTZeitrDlg(DialogLayout("*ENTGELTBESCHMOD010421.RRC", "*ENTGELTBESCH010421.RRC",
                                "*ENTGELTBESCH010421GRID.RRC", aendern, beginn),
                         10611, Art::eANDatenDialog2, projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                         parent) {}
ZMVENTGELT1ZeitrDlg::~ZMVENTGELT1ZeitrDlg() = default;

ZMVENTGELT2ZeitrDlg::ZMVENTGELT2ZeitrDlg(TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe,
                                         unsigned long key, PtDate beginn, PtDate monat, PtDate lArbTag,
                                         CWnd* parent, bool aendern)
    : ZMVENTGELTZeitrDlg(DialogLayout("*ENTGELTBESCHMOD0223.RRC", "*ENTGELTBESCH0223.RRC", "*ENTGELTBESCH0223GRID.RRC",
                                aendern, beginn),
                         10621, Art::eANDatenDialog3, projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                         parent) {}
ZMVENTGELT2ZeitrDlg::~ZMVENTGELT2ZeitrDlg() = default;

ZMVENTGELT3ZeitrDlg::ZMVENTGELT3ZeitrDlg(TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe,
                                         unsigned long key, PtDate beginn, PtDate monat, PtDate lArbTag,
                                         CWnd* parent, bool aendern)
    : ZMVENTGELTZeitrDlg(DialogLayout("*ENTGELTBESCHMOD03.RRC", "*ENTGELTBESCH03.RRC", "*ENTGELTBESCH03GRID.RRC", aendern,
                                beginn),
                         10642, Art::eANDatenDialog4, projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                         parent) {}
ZMVENTGELT3ZeitrDlg::~ZMVENTGELT3ZeitrDlg() = default;

ZMVENTGELT4ZeitrDlg::ZMVENTGELT4ZeitrDlg(TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe,
                                         unsigned long key, PtDate beginn, PtDate monat, PtDate lArbTag,
                                         CWnd* parent, bool)
    : ZMVENTGELTZeitrDlg(PtString("*ENTGELTBESCHANFORDERUNGVORERKRANKUNG.RRC"), 10642, Art::eANDatenDialog5, projekt,
                         formular, mandant, gruppe, key, beginn, monat, lArbTag, parent) {}
ZMVENTGELT4ZeitrDlg::~ZMVENTGELT4ZeitrDlg() = default;

ZMVENTGELT5ZeitrDlg::ZMVENTGELT5ZeitrDlg(TZMVProject* projekt, TZMVFormular* formular, TMandant* mandant, int gruppe,
                                         unsigned long key, PtDate beginn, PtDate monat, PtDate lArbTag,
                                         CWnd* parent, bool)
    : ZMVENTGELTZeitrDlg(PtString("*ENTGELTBESCHENDEENTGELTERSATZLEISTUNG.RRC"), 10642, Art::eANDatenDialog6, projekt,
                         formular, mandant, gruppe, key, beginn, monat, lArbTag, parent) {}
ZMVENTGELT5ZeitrDlg::~ZMVENTGELT5ZeitrDlg() = default;
