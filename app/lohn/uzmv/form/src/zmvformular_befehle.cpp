// The form view's commands besides pages and providing: storing the page,
// printing, refreshing, the office stamp, the tax-form commands, and the
// command states.
#include <filesystem>
#include <optional>

#include "bbase/zmvdata.h"
#include "basis/zmvdialogobjekte.h"
#include "basis/zmvschale.h"
#include "bbase/zmvdata.h"
#include "vakit/ergebnis.h"
#include "zmvxml/zmvxml.h"
#include "fiskalkit/fiskalkit.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "form/src/zmvformulardienste.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/fvassert.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/strmfmt.h"
#include "basis/zmvdienste.h"
#include "protokern/protokern.h"
#include "basis/zmvbefehle.h"
#include "trq/tkanzleistempel.h"

namespace {

// Stores the view's current page inside the stored form's transaction unit.
class ZMVFormularSavePage : public TZMVFormular::DoIt {
 public:
  explicit ZMVFormularSavePage(ZMVFormular* view) : m_pView(view) {}
  int Execute() override {
    if (!m_pView) return 0;
    ZMVDocument* doc = m_pView->GetZMVDocument();
    TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
    if (!f) return 0;
    if (int rc = m_pView->StorePage()) return rc;
    if (f->IsLocked(f->GetRecord()) && !doc->IsReadOnly() && f->IsModified()) {
      PtDate heute;
      if (int rc = f->SetLastModifiedDate(heute)) return rc;
    }
    const int rc = m_pView->SpeichereManuelleAenderungen();
    // -1: no definitions, nothing to store.
    return rc == -1 ? 0 : rc;
  }

 private:
  ZMVFormular* m_pView;
};

// A payroll form given a new period takes the employee's name from that
// period and, when it has none, the running number of the employment at its
// end (a re-entered employee's later record). A value the payroll does not
// give leaves the stored one.
void LiesArbeitnehmerNeu(ZMVDocument& doc, TZMVFormular& formular, unsigned long an, unsigned short lfdNr,
                         const PtDate& altesEnde, const PtDate& von, const PtDate& bis) {
  TRef<ZMVData> daten;
  if (doc.GetZMVData(daten.Out()) != 0 || !daten) return;
  if (altesEnde.IsDate()) daten->InitANVector(an, lfdNr, TMonatJahr(altesEnde));
  const unsigned long key = TZMVFormularSet::GetKey(an, lfdNr);
  TVariant name, vorname;
  if (daten->GetWert(ZMVData::eARBEITNEHMER, key, PtString("Name"), von, von, name, 1) == 0) {
    PtString text = name.AsString();
    if (formular.SetName(text) != 0) return;  // the failed store reports itself
  }
  if (daten->GetWert(ZMVData::eARBEITNEHMER, key, PtString("Vorname"), von, von, vorname, 1) == 0) {
    PtString text = vorname.AsString();
    if (formular.SetVorname(text) != 0) return;
  }
  if (formular.HasANLfdNr()) return;
  TVariant neueLfdNr;
  if (daten->GetWert(ZMVData::eARBEITNEHMER, key, PtString(), bis, bis, neueLfdNr, TLohnProject::IndexLfdNr) == 0)
    vakit::Verwirf(formular.SetANLfdNr(static_cast<unsigned short>(neueLfdNr.AsLong()), 0),
                   "a failed store reports itself");
}

}  // namespace

int ZMVFormular::SpeichereSeite(const char* folge) {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  // A read-only document stores nothing and holds no lock; a window that
  // has not loaded a page yet (its opening) has none to store: no unit.
  if (!f || doc->IsReadOnly() || !m_bSeiteGeladen || !f->IsLocked(f->GetRecord())) return 0;
  ZMVFormularSavePage speichern(this);
  const int rc = f->DoInTransaction(speichern);
  if (rc != 0) {
    doc->MeldeSpeicherfehler(PtString("Die Seite konnte nicht gespeichert werden. ") +
                                 PtString(folge ? folge : "Die Änderungen dieser Seite sind nicht gespeichert."),
                             rc);
    return rc;
  }
  m_bGeaendertGemeldet = false;
  doc->SetModifiedFlag(false);
  return 0;
}

bool ZMVFormular::SeiteGeaendert() {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  if (!f || doc->IsReadOnly() || !f->IsLocked(f->GetRecord())) return false;
  // As StorePage writes the items: a value that differs from the stored one
  // (a missing one counts as empty, an unticked box as not stored).
  for (const auto& item : m_items) {
    const UINT id = item->GetDlgCtrlID();
    if (id < 1000 || !item->IsCreated()) continue;
    PtString wert;
    if (IsButton(item.get()))
      wert = item->m_nCheck ? PtString(item->m_nCheck) : PtString();
    else if (IsEdit(item.get()))
      wert = IsBetragNull(item.get()) && item->GetWindowText() == PtString("0") ? NullBetragText() : item->GetWindowText();
    else
      continue;
    PtString gespeichert;
    if (f->GetID(id, gespeichert) != 0) gespeichert = PtString();
    if (IsButton(item.get()) && gespeichert == PtString("0")) gespeichert = PtString();
    if (wert != gespeichert) return true;
  }
  return false;
}

void ZMVFormular::MerkeAenderungsstand() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc || IsVerworfen()) return;
  m_bGeaendertGemeldet = SeiteGeaendert();
  doc->SetModifiedFlag(m_bGeaendertGemeldet);
}

bool ZMVFormular::IsVerworfen() const {
  const ZMVDocument* doc = GetZMVDocument();
  return m_bGeaendertGemeldet && doc && !doc->IsModified();
}

void ZMVFormular::OnSpeichern() {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  if (!f || doc->IsReadOnly() || !f->IsLocked(f->GetRecord())) return;
  PruefeAlleManuellenAenderungen();
  // A page that could not be stored says so itself.
  if (SpeichereSeite() != 0) return;
  ZeigeStatuszeile(PtString("Formular ") + FormularImSatz(*f) + PtString(" gespeichert."));
}

int ZMVFormular::StorePage() {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  if (!f || doc->IsReadOnly() || !f->IsLocked(f->GetRecord())) return 0;
  // What the calculation stores before the page (a date, the period) goes
  // into the same unit: its failure fails the page.
  int rc = m_pBerechnung ? m_pBerechnung->OnEvent(4, 0) : 0;
  for (const auto& item : m_items) {
    const UINT id = item->GetDlgCtrlID();
    // Numbers below 1000 are the form's internal data, never items.
    if (id < 1000 || !item->IsCreated()) continue;
    PtString wert;
    if (IsButton(item.get()))
      wert = PtString(item->m_nCheck);
    else if (IsEdit(item.get()))
      wert = IsBetragNull(item.get()) && item->GetWindowText() == PtString("0") ? NullBetragText()
                                                                                  : item->GetWindowText();
    else
      continue;
    if (int r = f->SetID(id, wert); r != 0 && rc == 0) rc = r;
  }
  if (m_pBerechnung) {
    m_pBerechnung->OnEvent(5, 0);
    if (int r = f->SetMandantFilter(m_strMandantFilter); r != 0 && rc == 0) rc = r;
  }
  return rc;
}

int ZMVFormular::SpeichereManuelleAenderungen() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return -2;
  const std::vector<FieldDefinition*> defs = doc->GetDefinitionen();
  if (defs.empty()) return -1;
  if (!doc->GetFormular()) return -1;
  PtString ids;
  for (FieldDefinition* def : defs)
    if (def->IsManuellGeaendert()) {
      if (!ids.IsEmpty()) ids += PtString(";");
      ids += PtString(def->GetFeldId());
    }
  // A stored mark of an item on a page not shown since the form was opened
  // has no definition yet: it stays, unless every mark was given up.
  if (!doc->IsManuelleVerworfen()) {
    PtString gespeichert;
    vakit::Verwirf(doc->GetFormular()->GetModifiedIds(gespeichert), "a form without its note has no stored marks");
    for (const PtString& id : TeileText(gespeichert, ";"))
      if (id.IsNumber() && !doc->FindFieldDefinition(static_cast<int>(id.ToLong()))) {
        if (!ids.IsEmpty()) ids += PtString(";");
        ids += id;
      }
  }
  const int rc = doc->GetFormular()->StoreModifiedIds(ids);
  if (rc == 0) doc->SetManuelleVerworfen(false);
  return rc;
}

// --- The save question -----------------------------------------------------------------

int ZMVFormular::GetNamensAnzeige(PtString& text) {
  PtString name, vorname;
  if (m_nNameFeld) {
    name = GetItemText(static_cast<UINT>(m_nNameFeld));
    if (m_nVornameFeld) vorname = GetItemText(static_cast<UINT>(m_nVornameFeld));
  } else if (m_nVornameFeld) {
    vorname = GetItemText(static_cast<UINT>(m_nVornameFeld));
  } else if (m_nNameVornameFeld) {
    const std::vector<PtString> teile = TeileText(GetItemText(static_cast<UINT>(m_nNameVornameFeld)), ",");
    for (size_t i = 0; i < teile.size(); ++i) {
      const bool erstes = i == 0;
      if (m_nNamensReihenfolge == 1)
        (erstes ? name : vorname) = teile[i];
      else
        (erstes ? vorname : name) = teile[i];
    }
  }
  if (name.IsEmpty() != vorname.IsEmpty()) {
    PtString& voll = vorname.IsEmpty() ? name : vorname;
    const int blank = voll.ReverseFind(' ');
    if (blank >= 0) {
      const PtString ganz = voll;
      name = ganz.Copy(blank + 1);
      vorname = ganz.Left(blank);
    }
  }
  if (name.IsEmpty() && vorname.IsEmpty()) return -1;
  text += vorname.IsEmpty() ? name : vorname + PtString(", ") + name;
  return 0;
}

void ZMVFormular::FrageSpeichern() {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
  if (!f) return;
  PtString name, vorname, formName, anzeige;
  vakit::Verwirf(f->GetName(name), "a form without its note names no one: the person is asked");
  vakit::Verwirf(f->GetVorname(vorname), "a form without its note names no one: the person is asked");
  vakit::Verwirf(f->GetFormNameOhnePunkte(formName),
                 "a form without its catalogue entry is asked about without its name");
  const bool zeigtName = GetNamensAnzeige(anzeige) == 0;
  if (!name.IsEmpty() || !vorname.IsEmpty()) return;
  if (!zeigtName) {
    if (!f->HasData()) f->DoAbort(true);
    return;
  }
  if (!f->HasToPrintSaveMessage()) return;
  const PtString frage = PtString("Soll das Formular \"") + formName + PtString("\" unter dem Arbeitnehmer \"") +
                         anzeige + PtString("\" gespeichert werden?");
  if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDNO) {
    f->DoAbort(true);
  } else {
    PtString n, v;
    if (m_nNameFeld) n = GetItemText(static_cast<UINT>(m_nNameFeld));
    if (m_nVornameFeld) v = GetItemText(static_cast<UINT>(m_nVornameFeld));
    if (n.IsEmpty() && v.IsEmpty()) {
      // Names from a combined item: "first name, surname" of the display.
      const int komma = anzeige.Find(PtString(", "));
      n = komma >= 0 ? anzeige.Copy(komma + 2) : anzeige;
      v = komma >= 0 ? anzeige.Left(komma) : PtString();
    }
    if (f->SetName(n) != 0 || f->SetVorname(v) != 0)
      AfxMessageBox(PtString("Der Name des Arbeitnehmers konnte nicht gespeichert werden."), MB_OK);
  }
  f->SetSaveMessage(false);
}

// --- Printing --------------------------------------------------------------------------------

void ZMVFormular::OnPrint() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  // A print shows what is stored: a page that could not be stored (its
  // message said so) is not printed.
  if (SpeichereSeite() != 0) return;
  if (m_pBerechnung) m_pBerechnung->OnEvent(6, 0);
  const int kat = doc->GetKategorie();
  bool recht = true;
  if (kat == 9 || kat == 10) recht = m_pRechte && m_pRechte->CheckEELRightDrucken();
  if (kat == 12) recht = m_pRechte && m_pRechte->CheckBEARightDrucken();
  if (!recht) {
    AfxMessageBox(PtString("Keine ausreichenden Rechte vorhanden."), MB_OK | MB_ICONSTOP);
  } else {
    TZMVFormular* f = doc->GetFormular();
    PtString formName, name, vorname;
    if (f) {
      vakit::Verwirf(f->GetFormularName(formName), "a form without its catalogue entry prints without its name");
      vakit::Verwirf(f->GetName(name), "a form without its note prints without a name");
      vakit::Verwirf(f->GetVorname(vorname), "a form without its note prints without a name");
    }
    unsigned long an = 0;
    if (f && f->GetAN(0, an) != 0) an = 0;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    if (f) vakit::Unfehlbar(f->GetPeriode(von, bis));
    const PtString vonText = von.IsDate() ? StrmFmt::FormatDate(von, DATE_STYLE_TTMMJJJJ) : PtString();
    const PtDate ende = bis.IsDate() ? bis.LastOfMonth() : von;
    const PtString bisText = ende.IsDate() ? StrmFmt::FormatDate(ende, DATE_STYLE_TTMMJJJJ) : PtString();
    const PtString zusatz = PtString("ZMV") + PtString(an) + PtString("&") + UrlCode(name) + PtString("&") +
                            UrlCode(vorname) + PtString("&ZMV&") + UrlCode(vonText) + PtString("&") +
                            UrlCode(bisText) + PtString("&");
    // The printing document is a read-only copy: it never takes or gives
    // back the update lock of the open form.
    auto* druck = new ZMVDocument(doc->GetFormularId(), f, doc->GetMandantObjekt(), 1);
    druck->m_bAutoDelete = false;
    vakit::Verwirf(DruckeZMVDokument(*druck, zusatz, nullptr), "the answer only says whether the person printed");
    delete druck;
  }
  if (m_pBerechnung) m_pBerechnung->OnEvent(7, 0);
}

// --- Refreshing ------------------------------------------------------------------------------


void ZMVFormular::OnRefreshDialog() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc || !doc->GetFormular()) return;
  if (doc->GetFormularId() == 0) FV_Assert("zmvform", 3873, "pDoc->m_FormularId", "ZMVFormular::OnRefreshDialog()");
  if (doc->GetFormGroup() == 0) FV_Assert("zmvform", 3874, "pDoc->m_FormGroup", "ZMVFormular::OnRefreshDialog()");
  if (doc->GetKategorie() == 0) FV_Assert("zmvform", 3875, "pDoc->m_nKategorie", "ZMVFormular::OnRefreshDialog()");
  if (doc->GetProjectID().IsEmpty())
    FV_Assert("zmvform", 3876, "!pDoc->m_strProjectID.IsEmpty()", "ZMVFormular::OnRefreshDialog()");
  PruefeAlleManuellenAenderungen();
  const bool geaendert = doc->IsGeaendert();
  TZMVFormular* formular = doc->GetFormular();
  TMandant* mandant = doc->GetMandantObjekt();
  unsigned long an = 0;
  unsigned short lfdNr = 0;
  if (formular->GetAN(0, an) != 0) an = 0;
  if (formular->GetANLfdNr(lfdNr, 0) != 0) lfdNr = 0;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (formular->GetPeriode(von, bis) != 0) von = bis = PtDate::Null();
  int aktion = 0;
  // Set when the period dialog gave the form a new period.
  std::optional<PtDate> altesEnde;
  const int kategorie = doc->GetKategorie();
  if (kategorie == 8) {
    if (geaendert) {
      ZMVFormZeitraumDialog dlg(this, von, bis, true);
      if (dlg.DoModal() != IDOK) return;
      aktion = dlg.GetAktion();
    }
  } else if (kategorie == 9 || kategorie == 10) {
    // An income certificate asks its period and absence again.
    TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
    TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
    if (!manager) return;
    TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
    // A certificate with its absence opens the dialog on that absence, so
    // its refresh and reset buttons serve; one without lists the payroll's.
    PtString fzId, fzNr, fzKennz;
    PtDate beginn = PtDate::Null(), monat = PtDate::Null(), lArbTag = PtDate::Null(), ende = PtDate::Null(),
           erstes = PtDate::Null();
    formular->GetFehlzeitDaten(fzId, beginn, monat, lArbTag, ende, fzNr, fzKennz, erstes);
    ZMVFormularDienste* dienste = FormularDienste();
    if (!dienste || dienste->WaehleEELZeitraum(this, mandant, projekt.Get(), set.Get(), formular,
                                               TZMVFormularSet::GetKey(an, lfdNr),
                                               static_cast<long>(doc->GetFormularId()), monat, lArbTag, beginn,
                                               geaendert, aktion))
      return;
  } else if (HatLohnProjekt(mandant) && doc->GetProjectID() == "lohn") {
    ZMVFormZeitraumDialog dlg(this, von, bis, geaendert);
    if (dlg.DoModal() != IDOK) return;
    altesEnde = bis;
    dlg.GetZeitraum(von, bis);
    aktion = dlg.GetAktion();
  }
  const bool behalten = geaendert && aktion != 2;
  // With the dialogs answered, the new period, the names read for it, the
  // manual changes given up and the refreshed pages are one change of the
  // form: stored together in one unit once every page is filled.
  bool gemeldet = false;
  auto auffrischen = [&] {
    if (altesEnde) {
      if (const int rc = formular->SetPeriode(von, bis)) {
        gemeldet = true;  // the failed store reports itself
        return rc;
      }
      LiesArbeitnehmerNeu(*doc, *formular, an, lfdNr, *altesEnde, von, bis);
    }
    if (aktion == 2) {
      doc->ResetManuelleAenderungen();
      vakit::Verwirf(SpeichereManuelleAenderungen(), "a failed store reports itself; without items nothing is stored");
    }
    RefreshAllPages(behalten, false);
    return 0;
  };
  if (doc->IsReadOnly() || !formular->IsLocked(formular->GetRecord())) {
    vakit::Verwirf(auffrischen(), "a failed store reports itself");
  } else if (const int rc = formular->SchreibeAufEinmal(auffrischen)) {
    // The form is back as stored; the window shows what the refresh found,
    // as after a page that could not be stored.
    if (!gemeldet) doc->MeldeSpeicherfehler(PtString("Die aufgefrischten Seiten konnten nicht gespeichert werden."), rc);
    return;
  }
  // A survey's evaluation says itself what it did or why it could not.
  if (kategorie == zmv::kKategorieStatistik) return;
  ZeigeStatuszeile(PtString("Formular ") + FormularImSatz(*formular) +
                   (behalten ? PtString(" aufgefrischt; von Hand geänderte Werte blieben erhalten.")
                             : PtString(" aufgefrischt.")));
}

void ZMVFormular::OnMandantAuswahl() {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* formular = doc ? doc->GetFormular() : nullptr;
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!formular || !mandant || doc->IsReadOnly() || !HatLohnRecht()) return;
  unsigned long vorher = 0;
  if (formular->GetAN(0, vorher) != 0) vorher = 0;
  TRef<ZMVData> daten;
  TMonatJahr monat;
  if (doc->GetZMVData(daten.Out()) != 0 || !daten) return;
  if (daten->GetAbrMonat(monat) != 0) monat = TMonatJahr(PtDate::Today());
  const long formularId = static_cast<long>(doc->GetFormularId());
  FAAuswahlEintrag eintrag;
  {
    ZMVSchale* schale = GetZMVSchale();
    std::vector<FAAuswahlEintrag> auswahl;
    if (!schale ||
        schale->WaehleErhebungsbetriebe(this, static_cast<int>(formularId), monat.GetDate(), mandant, false,
                                        auswahl) != IDOK ||
        auswahl.empty())
      return;
    eintrag = auswahl.front();
  }
  // Only a client the user may work in for the payroll and this module.
  RQManager* platz = GetCurrentRQManager();
  TMandant* neu = platz ? platz->GetMandantByNr(eintrag.mandantNr) : nullptr;
  if (!neu || VuroGetProjektRight(neu->GetBase(), PtString("Lohn"), 0) != 1 ||
      VuroFilterMandant(platz->GetGlobalBase(), {eintrag.mandantNr}, PtString("ZMV")).empty()) {
    AfxMessageBox(PtString("Keine ausreichenden Rechte vorhanden."));
    return;
  }
  // The new client's payroll is checked before the window takes it: a
  // refusal leaves window and form with the client they had.
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(neu);
  TRef<ZMVData> neueDaten;
  if (!projekt || projekt->GetZMVData(neueDaten.Out()) != 0 || !neueDaten) return;
  PtString offen;
  if (!neueDaten->IsMandantAbgrechnet(eintrag.bis, offen)) {
    AfxMessageBox(PtString("Die Verdiensterhebung kann nicht erstellt werden, da der Arbeitnehmer \"") + offen +
                      "\" im gewählten Zeitraum nicht abgerechnet ist.\nBitte wählen Sie einen anderen Zeitraum!",
                  MB_OK | MB_ICONSTOP);
    return;
  }
  if (formularId == 4607 && !neueDaten->IsKonvertiert(4607)) {
    AfxMessageBox(PtString("Um die vierteljährliche Verdiensterhebung zu erstellen, ist eine Datenbankkonvertierung "
                           "für das Lohnprojekt erforderlich.\nDie Konvertierung startet automatisch sobald das "
                           "Lohnprojekt geöffnet wird."));
    return;
  }
  // Another survey of the chosen client and quarter is not made twice; this
  // form's own client and period are no other survey.
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (formular->GetPeriode(von, bis) != 0) bis = PtDate::Null();
  if (eintrag.mandantNr != vorher || eintrag.bis != bis) {
    TZMVFormularManager* manager = projekt->GetManager();
    TRef<TZMVFormularSet> set(manager ? new TZMVFormularSet(manager) : nullptr);
    const TZMVFormularSet::Erstellt erstellt =
        set ? set->IsVerdiensterhebungErstellt(formularId, eintrag.bis, eintrag.betrieb) : TZMVFormularSet::Erstellt{-1};
    if (erstellt.rc != 0 || erstellt.ja) {
      AfxMessageBox(PtString("Für das von Ihnen gewählte Quartal wurde\nbereits eine Verdiensterhebung erstellt!"));
      return;
    }
  }
  doc->SetMandant(neu);
  vakit::Verwirf(doc->HoleZMVData(), "a client without payroll has no data: the values that need it stay empty");
  PtString name = eintrag.name, kurz = eintrag.kurzName;
  if (formular->SetPeriode(eintrag.von, eintrag.bis) != 0 || formular->SetANNr(0, eintrag.mandantNr) != 0 ||
      formular->SetANLfdNr(0, 0) != 0 || formular->SetName(name) != 0 || formular->SetVorname(kurz) != 0)
    return;  // a failed store reports itself
  bool behalten = false;
  if (eintrag.mandantNr == vorher) {
    PruefeAlleManuellenAenderungen();
    if (doc->IsGeaendert()) {
      ZMVFormZeitraumDialog frage(this, PtDate::Null(), PtDate::Null(), true);
      behalten = frage.DoModal() == IDOK && frage.GetAktion() == 1;
    }
  }
  if (!behalten) {
    doc->ResetManuelleAenderungen();
    vakit::Verwirf(SpeichereManuelleAenderungen(), "a failed store reports itself; without items nothing is stored");
  }
  RefreshAllPages(behalten, false);
}

PtString ZMVFormular::KanzleistempelText(bool einzeilig) {
  ZMVDocument* doc = GetZMVDocument();
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  TKanzleiStempel stempel;
  if (!mandant || TKanzleiStempelKoordinator().GetStempel(20, mandant->GetMandantenummer(), stempel) != 0)
    return PtString();
  const PtString s = einzeilig ? PtString(" ") : PtString("\r\n");
  PtString text = stempel.m_sName1 + s;
  if (!stempel.m_sName2.IsEmpty()) text += stempel.m_sName2 + s;
  text += stempel.m_sStrasse + s;
  if (!einzeilig) text += s;
  return text + stempel.m_sPlz + PtString(" ") + stempel.m_sOrt;
}

void ZMVFormular::OnKanzleistempel() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  if (FieldDefinition* stempel = doc->FindKanzleistempel())
    SetFeldText(stempel->GetFeldId(), KanzleistempelText(stempel->IsKanzleistempel1()));
  TMandant* mandant = doc->GetMandantObjekt();
  TKanzleiStempel s;
  if (!mandant || TKanzleiStempelKoordinator().GetStempel(20, mandant->GetMandantenummer(), s) != 0)
    s = TKanzleiStempel{};
  const std::pair<const char*, const PtString*> felder[] = {
      {"KANZLEINAME1", &s.m_sName1}, {"KANZLEINAME2", &s.m_sName2},     {"KANZLEISTRASSE", &s.m_sStrasse},
      {"KANZLEIPLZ1", &s.m_sPlz},    {"KANZLEIORT1", &s.m_sOrt},         {"KANZLEITELEFON", &s.m_sTelefon},
      {"KANZLEIFAX", &s.m_sFax},     {"KANZLEIEMAIL", &s.m_sEmail}};
  for (const auto& [schluessel, wert] : felder)
    if (FieldDefinition* def = doc->FindKanzleiFeld(PtString(schluessel))) SetFeldText(def->GetFeldId(), *wert);
}

void ZMVFormular::OnSteuerBefehl(UINT id) {
  ZMVDocument* doc = GetZMVDocument();
  ZMVFormularDienste* dienste = FormularDienste();
  if (!dienste) return;
  if (id == zmv::kBefehlGesellschafter) {
    // It checks its document itself and only hands the host a link.
    dienste->SteuerBefehl(id, doc, 0);
    return;
  }
  // The other tax commands change the form: they run only on an editable
  // tax form of a client.
  if (!doc || !IsSteuerformular() || !doc->IsEditierbar()) return;
  switch (id) {
    case zmv::kBefehlKontenAuswahl: dienste->SteuerBefehl(id, doc, m_nKontoAuswahl); break;
    case zmv::kBefehlBankKonto1:
    case zmv::kBefehlBankKonto2:
    case zmv::kBefehlBankKonto3:
      m_nKontoAuswahl = static_cast<int>(id - zmv::kBefehlBankKonto1) + 1;
      dienste->SteuerBefehl(id, doc, m_nKontoAuswahl);
      m_nKontoAuswahl = 0;
      break;
    // The office goes into the items of the page shown.
    case zmv::kBefehlFinanzamt: dienste->SteuerBefehl(id, doc, m_nSeite); break;
    default: dienste->SteuerBefehl(id, doc, 0); break;
  }
  AktualisiereSteuerKnoepfe();
}

void ZMVFormular::AktualisiereSteuerKnoepfe() {
  for (UINT id : {zmv::kBefehlBankKonto1, zmv::kBefehlBankKonto2, zmv::kBefehlBankKonto3, zmv::kBefehlZusatz1,
                  zmv::kBefehlZusatz2, zmv::kBefehlZusatz3, zmv::kBefehlFinanzamt}) {
    CNItemBase* knopf = FindItem(id);
    if (!knopf || knopf->m_art != ItemArt::Button) continue;
    CCmdUI zustand(id);
    vakit::Verwirf(OnUpdateBefehl(&zustand), "false only says no handler set the state, which leaves the button off");
    knopf->EnableWindow(zustand.m_enabled.value_or(false));
  }
}

// --- Command states ---------------------------------------------------------------------

int ZMVFormular::MeldeStatusCache() const {
  ZMVDocument* doc = GetZMVDocument();
  return doc ? doc->GetCachedMeldeStatus() : 0;
}

bool ZMVFormular::IsSteuerformular() const {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc || doc->IsReadOnly() || !doc->GetMandantObjekt() || doc->GetProjectID() != PtString("steuer")) return false;
  // Without a tax right of the client's project no tax command runs.
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(doc->GetMandantObjekt());
  return projekt && projekt->GetProjects().steuer != 0;
}

bool ZMVFormular::HatLohnRecht() const {
  ZMVDocument* doc = GetZMVDocument();
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!mandant) return false;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
  if (!projekt || projekt->GetProjects().lohn == 0) return false;
  TRef<TProject> lohn;
  return mandant->GetProject(zmv::kLohnProjekt, 0, lohn.Out()) == 0 && lohn;
}

bool ZMVFormular::OnUpdateBefehl(CCmdUI* cmd) {
  ZMVDocument* doc = GetZMVDocument();
  if (!cmd) return false;
  const UINT id = cmd->m_nID;
  if (const int seite = SeiteVonBefehl(id)) {
    cmd->Enable(m_nSeitenAnzahl >= seite && SeiteHatEintraege(seite));
    return true;
  }
  // A new form and the stock are the module's commands, in every window:
  // the module that runs them decides their state.
  if (id == zmv::kBefehlBereitstellen || id == zmv::kBefehlNurKernpruefung) {
    OnUpdateBereitstellen(cmd);
    return true;
  }
  if (id == zmv::kBefehlDrucken) {
    cmd->Enable(1);
    return true;
  }
  if (id == zmv::kBefehlSpeichern) {
    TZMVFormular* f = doc ? doc->GetFormular() : nullptr;
    cmd->Enable(f && !doc->IsReadOnly() && f->IsLocked(f->GetRecord()));
    return true;
  }
  const bool offen = doc && !doc->IsReadOnly() && doc->GetMandantObjekt() && MeldeStatusCache() < 2;
  // A tax command, on a tax form of a client whose tax right it has, when
  // its form allows it on the page shown.
  const auto steuer = [&] {
    ZMVFormularDienste* dienste = FormularDienste();
    return offen && IsSteuerformular() && dienste && dienste->IsSteuerBefehlMoeglich(id, doc, m_nSeite);
  };
  switch (id) {
    case zmv::kBefehlZuordnen:
      if (doc && doc->GetProjectID().IsEmpty())
        FV_Assert("zmvform", 4348, "FALSE",
                  ("Im Dokument '" + std::to_string(doc->GetFormularId()) + "' muss das Projekt gesetzt sein.").c_str());
      cmd->Enable(offen && (doc->GetProjectID().IsEmpty() || doc->GetProjectID() == PtString("lohn")) &&
                  doc->GetKategorie() != zmv::kKategorieStatistik && HatLohnRecht());
      return true;
    case zmv::kBefehlAuffrischen: cmd->Enable(offen); return true;
    case zmv::kBefehlMandantAuswahl: cmd->Enable(offen && doc->GetKategorie() == zmv::kKategorieStatistik && HatLohnRecht()); return true;
    case zmv::kBefehlKanzleistempel: {
      const int kat = doc ? doc->GetKategorie() : 0;
      FieldDefinition* stempel = doc ? doc->FindKanzleistempel() : nullptr;
      const int herkunft = stempel ? stempel->GetHerkunft() : -1;
      cmd->Enable(offen && kat != zmv::kKategorieEntgelt && kat != zmv::kKategorieEEL && herkunft == m_nSeite);
      return true;
    }
    case zmv::kBefehlKontenAuswahl:
    case zmv::kBefehlBankKonto1:
    case zmv::kBefehlBankKonto2:
    case zmv::kBefehlBankKonto3:
    case zmv::kBefehlGesellschafter:
    case zmv::kBefehlZusatz1:
    case zmv::kBefehlZusatz2:
    case zmv::kBefehlZusatz3:
    case zmv::kBefehlFinanzamt:
    case zmv::kBefehlSteuerformular:
    case zmv::kBefehlElsterAuftrag:
    case zmv::kBefehlElsterAuftraege:
      cmd->Enable(steuer());
      return true;
    default: return false;
  }
}
