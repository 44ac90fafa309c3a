// The new-form dialog's creation of one form for one employee without
// showing the dialog, the opening of a stored form in a window, and the
// period and absence choice of income certificates.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "dialogs/zmventgeltzeitrdlg.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "dialogs/zmvneudlg.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvschale.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"
#include "dialogs/zmvfehlzeitbescheinigung.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/tptrlist.h"
#include "zmvxml/zmvxml.h"
#include "formspeicher/zmvformular.h"
#include "objdb/ptbase.h"
#include "objdb/pterr.h"

namespace {

// The pause between two tries for the project's numbering lock that
// another workstation holds.
constexpr int kNummernPause = 50;

// The payroll fields of a new form and its creation year; the form is
// locked by the caller.
int SchreibeArbeitnehmer(TZMVFormular* f, unsigned long an, unsigned short lfdNr, PtString name, PtString vorname,
                         PtDate von, PtDate bis, int zeitraum, int jahr) {
  PtString jahrText(static_cast<long>(jahr));
  if (int rc = f->SetANNr(0, an)) return rc;
  if (int rc = f->SetANLfdNr(lfdNr, 0)) return rc;
  if (int rc = f->SetName(name)) return rc;
  if (int rc = f->SetVorname(vorname)) return rc;
  if (int rc = f->SetPeriode(von, bis)) return rc;
  if (int rc = f->SetZeitraum(static_cast<unsigned long>(std::max(zeitraum, 0)))) return rc;
  return f->SetErstellungsJahr(jahrText);
}

// An entry after the 1st of the month under test: the payroll values of
// that month may be incomplete.
void Eintrittsregel(const PtDate& eintritt, const TMonatJahr& monat) {
  if (eintritt.IsDate() && TMonatJahr(eintritt) == monat && eintritt.Day() > 1)
    AfxMessageBox(PtString("Beim Bescheinigungsmonat handelt es sich um den Eintrittsmonat des Arbeitnehmers. "
                           "Abrechnungswerte können u.U. nicht korrekt ermittelt werden."));
}

// The payroll could not say whether an earlier employment covers the month:
// that is said (once: gemeldet), and the answer is yes, so the month chosen
// stays and nothing is claimed missing.
bool FruehereUnbekannt(bool& gemeldet) {
  if (!std::exchange(gemeldet, true))
    AfxMessageBox(PtString("Die Lohnabrechnung konnte nicht gelesen werden: ob eine frühere Beschäftigung des "
                           "Arbeitnehmers den Bescheinigungsmonat umfasst, ist nicht bekannt. Der "
                           "Bescheinigungsmonat bleibt, wie er gewählt wurde."),
                  MB_OK | MB_ICONEXCLAMATION);
  return true;
}

// Whether an earlier employment of the same person covers the month; when
// the payroll's records cannot be read, as FruehereUnbekannt says.
bool FruehereBeschaeftigung(ZMVData& daten, unsigned long an, unsigned short lfdNr, const TMonatJahr& monat,
                            bool& gemeldet) {
  unsigned long nr = an;
  unsigned short lfd = lfdNr;
  // A chain of earlier records is short; the bound guards a payroll whose
  // chain loops.
  for (int schritt = 0; schritt < 100; ++schritt) {
    unsigned long vorNr = 0;
    unsigned short vorLfd = 0;
    const int rc = daten.GetPrevAN(nr, lfd, vorNr, vorLfd);
    if (rc == TLohnProject::Lesefehler) return FruehereUnbekannt(gemeldet);
    if (rc != 0 || vorNr == 0) return false;
    const unsigned long key = TZMVFormularSet::GetKey(vorNr, vorLfd);
    const std::optional<PtDate> eintritt = LiesLohndatum(daten, key, "Eintritt");
    const std::optional<PtDate> austritt = LiesLohndatum(daten, key, "Austritt");
    if (!eintritt || !austritt) return FruehereUnbekannt(gemeldet);
    if (austritt->IsDate() && TMonatJahr(*eintritt) <= monat && monat <= TMonatJahr(*austritt)) {
      Eintrittsregel(*eintritt, monat);
      return true;
    }
    if (austritt->IsDate() && TMonatJahr(*austritt) < monat) return false;
    nr = vorNr;
    lfd = vorLfd;
  }
  return false;
}

// The period dialog of an employee data form's kind; none for another kind.
std::unique_ptr<ZMVENTGELTZeitrDlg> Zeitraumdialog(TZMVFormularSet::eDialogFormId art, TZMVProject* projekt,
                                                   TZMVFormular* formular, TMandant* mandant, int gruppe,
                                                   unsigned long key, const PtDate& beginn, const PtDate& monat,
                                                   const PtDate& lArbTag, bool aendern) {
  CWnd* parent = ZMVHauptfenster();
  switch (art) {
    case TZMVFormularSet::eANDatenDialog2:
      return std::make_unique<ZMVENTGELT1ZeitrDlg>(projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                                                   parent, aendern);
    case TZMVFormularSet::eANDatenDialog3:
      return std::make_unique<ZMVENTGELT2ZeitrDlg>(projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                                                   parent, aendern);
    case TZMVFormularSet::eANDatenDialog4:
      return std::make_unique<ZMVENTGELT3ZeitrDlg>(projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                                                   parent, aendern);
    case TZMVFormularSet::eANDatenDialog5:
      return std::make_unique<ZMVENTGELT4ZeitrDlg>(projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                                                   parent, aendern);
    case TZMVFormularSet::eANDatenDialog6:
      return std::make_unique<ZMVENTGELT5ZeitrDlg>(projekt, formular, mandant, gruppe, key, beginn, monat, lArbTag,
                                                   parent, aendern);
  }
  return nullptr;
}

// The employee data form's kind of a form group; 0 for groups that have no
// period dialog.
unsigned long DatenformularArt(long gruppe) {
  switch (gruppe) {
    case 1101: case 1104: case 1121: case 1122: case 1431: case 1611: case 1612:
      return TZMVFormularSet::eANDatenDialog2;
    case 1202: case 1223: return TZMVFormularSet::eANDatenDialog3;
    case 1303: return TZMVFormularSet::eANDatenDialog4;
    case 1741: return TZMVFormularSet::eANDatenDialog5;
    case 1742: return TZMVFormularSet::eANDatenDialog6;
    default: return 0;
  }
}

// The employee data form of a new income certificate's period dialog, made
// in the form's first unit, so that it is numbered while the creation waits
// for the project's lock anyway. The monthly certificates of a sick child
// make theirs as their period choice decides. 0, else the code of the
// creation (PtErrCode::LockedElsewhere: try again).
int NeuesDatenformular(TZMVFormularSet* set, TZMVFormular* formular, unsigned long key, long formularId) {
  const long gruppe = formularId / 100;
  const unsigned long art = DatenformularArt(gruppe);
  if (art == 0 || gruppe == 1202 || gruppe == 1223) return 0;
  TRef<TZMVFormular> datenformular;
  return set->GetANDatenFormular(formular, key, static_cast<TZMVFormularSet::eDialogFormId>(art), datenformular.Out(),
                                 true);
}

// The code of a completion refused because another run completed a
// certificate of the same absence begin meanwhile.
constexpr int kSchonBescheinigt = -3101;

// In the unit that completes a new certificate (it holds the client's write
// lock): the period dialog's check that the employee has no certificate of
// the absence begin, made again, so that of two runs only the first to
// complete keeps its certificate. kSchonBescheinigt when one was completed
// meanwhile (vorhandene then names the certificates of the absence); an
// error (said) when the check cannot be made.
int NochOhneBescheinigung(TZMVProject* projekt, TMandant* mandant, unsigned long key, const PtDate& beginn,
                          TZMVFormular& neu, std::vector<PtString>& vorhandene) {
  if (!beginn.IsDate()) return 0;
  TRef<ZMVData> daten;
  if (projekt && projekt->GetZMVData(daten.Out()) != 0) daten.Reset();
  PtString lohnFormularId;
  switch (PruefeVorhandeneBescheinigung(mandant, projekt, daten.Get(), key, beginn, neu.GetRecord(), lohnFormularId,
                                        &vorhandene)) {
    case VorhandeneBescheinigung::Nein:
      return 0;
    case VorhandeneBescheinigung::Ja:
      return kSchonBescheinigt;
    case VorhandeneBescheinigung::Unpruefbar:
      break;
  }
  GetMessageQueue() << error << "Die vorhandenen Entgeltbescheinigungen des Arbeitnehmers können nicht geprüft werden."
                    << endl;
  return -1;
}

}  // namespace

int KatalogKategorie(long formularId) {
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(GetPfadZMVXML());
  ZMVXMLDefinition::FormularProp prop;
  if (!katalog || katalog->GetProperties(formularId, prop) != 0) return 0;
  return prop.kategorie;
}

void VerwirfNeuesFormular(TZMVFormularSet* set, TZMVFormular* f) {
  // The employee data form that its period dialog made goes with it.
  if (set && set->DeleteAnDatenFormular(f->GetRecord()) != 0)
    GetMessageQueue() << error << "Die Arbeitnehmerdaten des neuen Formulars konnten nicht gelöscht werden." << endl;
  if (f->IsLocked(f->GetRecord()) && f->UnLockObject() != 0)
    GetMessageQueue() << error << "Das Formular konnte nicht entsperrt werden." << endl;
  if (f->GetRecord()->Delete() != 0)
    GetMessageQueue() << error << "Das neue Formular konnte nicht wieder gelöscht werden." << endl;
}

void MeldeErstellungsfehler() {
  if (!GetMessageQueue().IsError()) GetMessageQueue() << error << "Das Formular konnte nicht erstellt werden." << endl;
}

int MitNummernsperre(PtBase* base, const std::function<int()>& versuch) {
  // The pauses granted are counted, not the clock read: a pause may be
  // longer than asked, never shorter.
  for (;;) {
    const int rc = versuch();
    if (rc != PtErrCode::LockedElsewhere || !base) return rc;
    const std::chrono::milliseconds pause = base->SperrPause(std::chrono::milliseconds(kNummernPause));
    if (pause.count() == 0) return rc;
    Sleep(static_cast<int>(pause.count()));
  }
}

void MeldeNummernsperre(const TMandant* mandant) {
  const long sekunden = static_cast<long>((PtBase::Wartezeit().count() + 999) / 1000);
  GetMessageQueue() << error << "Mandant " << PtString(mandant ? mandant->GetMandantNr() : 0UL)
                    << ": ein anderer Arbeitsplatz legt gerade ein Formular an; nach " << PtString(sekunden)
                    << (sekunden == 1 ? " Sekunde" : " Sekunden") << " Warten wurde das Formular nicht erstellt."
                    << endl;
}

NeueAnlage::NeueAnlage(TZMVFormularSet* set, TMandant* mandant)
    : m_set(set), m_mandant(mandant), m_base(mandant ? mandant->GetBase() : nullptr) {}

NeueAnlage::~NeueAnlage() {
  if (m_formular && !m_fertig) Verwirf();
}

int NeueAnlage::Beginne(const std::function<int(TRef<TZMVFormular>&)>& erstelle,
                        const std::function<int(TZMVFormular&)>& danach) {
  if (!m_base || !m_set) return -1;
  const int rc = MitNummernsperre(m_base, [&] {
    PtStoreUnit einheit(m_base);
    if (einheit.Begun()) return einheit.Begun();
    TRef<TZMVFormular> f;
    int r = erstelle(f);
    if (r == 0 && !f) r = -1;
    // Marked before anything is made for it: what is goes with it.
    if (r == 0) r = ZmvFormularAnlage::Merke(m_base, f->GetRecord()->GetOid());
    if (r == 0 && danach) r = danach(*f.Get());
    // Held for update from its first commit on: the client's next opening
    // removes only a form that nobody holds.
    if (r == 0) r = f->BeginUpdate();
    if (r == 0) r = einheit.Commit();
    if (r == 0) {
      m_formular = std::move(f);
      return 0;
    }
    // Nothing of the unit stays; the form's lock goes with it.
    if (f && f->IsLocked(f->GetRecord())) vakit::Verwirf(f->UnLockObject(), "gone with the connection at the latest");
    return r;
  });
  if (rc == PtErrCode::LockedElsewhere) MeldeNummernsperre(m_mandant);
  return rc;
}

int NeueAnlage::Schliesse(const std::function<int()>& dazu) {
  if (!m_formular) return -1;
  int rc = 0;
  {
    PtStoreUnit einheit(m_base);
    rc = einheit.Begun();
    if (rc == 0) rc = m_formular->CommitUpdate(0);
    if (rc == 0 && dazu) rc = dazu();
    if (rc == 0) rc = ZmvFormularAnlage::Vergiss(m_base, m_formular->GetRecord()->GetOid());
    if (rc == 0) rc = einheit.Commit();
  }
  // The failed unit is rolled back before the form goes in a unit of its
  // own: inside the failed one its removal would be rolled back with it.
  if (rc != 0) {
    Verwirf();
    return rc;
  }
  m_fertig = true;
  return 0;
}

void NeueAnlage::Verwirf() {
  m_fertig = true;
  if (!m_formular) return;
  TZMVFormular* f = m_formular.Get();
  PtStoreUnit einheit(m_base);
  if (einheit.Begun() != 0) return;  // the mark stays: the next opening removes it
  // A completion that failed gave the lock back already.
  if (!f->IsLocked(f->GetRecord()) && f->LockObject() != 0) return;
  VerwirfNeuesFormular(m_set, f);
  if (ZmvFormularAnlage::Vergiss(m_base, f->GetRecord()->GetOid()) == 0)
    vakit::Verwirf(einheit.Commit(), "else the mark stays: the next opening removes the form");
}

bool ZMVNeuDlg::WaehleEELZeitraum(TZMVProject* projekt, TMandant* mandant, TZMVFormularSet* set,
                                  TZMVFormular* formular, unsigned long key, long formularId,
                                  bool fehlzeitNichtMerken, const PtDate& beschMonat, const PtDate& lArbTag,
                                  const PtDate& fehlzBeginn, bool aendern) {
  m_beginnOhneBescheinigung = PtDate::Null();
  const long gruppe = formularId / 100;
  const unsigned long art = DatenformularArt(gruppe);
  if (art == 0) return false;
  // The later kinds take the absence start as their last working day.
  const PtDate& tag = art >= TZMVFormularSet::eANDatenDialog4 ? fehlzBeginn : lArbTag;
  return FrageEELZeitraum(static_cast<TZMVFormularSet::eDialogFormId>(art), projekt, formular, mandant,
                          static_cast<int>(gruppe), key, fehlzBeginn, beschMonat, tag, aendern, set,
                          fehlzeitNichtMerken);
}

bool ZMVNeuDlg::FrageEELZeitraum(TZMVFormularSet::eDialogFormId art, TZMVProject* projekt, TZMVFormular* formular,
                                 TMandant* mandant, int gruppe, unsigned long key, const PtDate& fehlzBeginn,
                                 const PtDate& beschMonat, const PtDate& lArbTag, bool aendern,
                                 TZMVFormularSet* set, bool fehlzeitNichtMerken) {
  TRef<ZMVData> halter;
  if (!projekt || projekt->GetZMVData(halter.Out()) != 0 || !halter) return false;
  ZMVData& daten = *halter.Get();
  unsigned long an = 0;
  unsigned short lfdNr = 0;
  if (!formular || formular->GetAN(0, an) != 0) an = 0;
  if (!formular || formular->GetANLfdNr(lfdNr, 0) != 0) lfdNr = 0;
  const bool monatsGruppe = gruppe == 1202 || gruppe == 1223;
  bool lesefehlerGemeldet = false;
  const auto betriebszugehoerigkeit = [&](const TMonatJahr& monat) {
    const std::optional<PtDate> seit = LiesLohndatum(daten, key, "Betriebzugeh");
    if (!seit) return FruehereUnbekannt(lesefehlerGemeldet);
    return seit->IsDate() && FruehereBeschaeftigung(daten, an, lfdNr, monat, lesefehlerGemeldet);
  };
  // The employee's entry decides the certificate month: unread, it is no
  // entry at all, and nothing is chosen.
  const auto eintrittGelesen = [&](PtDate& eintritt) {
    const std::optional<PtDate> gelesen = LiesLohndatum(daten, key, "Eintritt");
    if (gelesen) {
      eintritt = *gelesen;
      return true;
    }
    AfxMessageBox(LohndatumUnlesbarText("Eintritt", "Der Bescheinigungsmonat kann nicht geprüft werden; es wurde "
                                                    "nichts übernommen."),
                  MB_OK | MB_ICONEXCLAMATION);
    m_bFehlzeitMerken = false;
    return false;
  };

  PtDate eintritt = PtDate::Null();
  if (!eintrittGelesen(eintritt)) return true;
  if (beschMonat.IsDate() && eintritt.IsDate()) {
    const TMonatJahr monat(beschMonat);
    if (TMonatJahr(eintritt) == monat)
      Eintrittsregel(eintritt, monat);
    else if (TMonatJahr(eintritt) > monat && !betriebszugehoerigkeit(monat))
      AfxMessageBox(PtString("Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden."));
  }

  std::unique_ptr<ZMVENTGELTZeitrDlg> dlg =
      Zeitraumdialog(art, projekt, formular, mandant, gruppe, key, fehlzBeginn, beschMonat, lArbTag, aendern);
  const int anz = ZMVFunc::GetAnzMonate();
  const bool zeigen = !monatsGruppe || anz == 2 || (anz == 1 && !ZMVFunc::IsZweigeteilteFehlzeit());
  int aktion = 0;
  if (zeigen) {
    if (dlg) {
      dlg->SetGrundText(ZMVFunc::FormIDToLohngrund(gruppe));
      dlg->SetGespeicherteFehlzeit(fehlzeitNichtMerken);
    }
    if (!dlg || dlg->DoModal() != IDOK) {
      m_bFehlzeitMerken = false;
      return true;
    }
    aktion = dlg->GetAktion();
    m_beginnOhneBescheinigung = dlg->GetBeginnOhneBescheinigung();
  }
  if (!set || !formular) {
    m_bFehlzeitMerken = false;
    return true;
  }
  dlg.reset();
  TRef<TZMVFormular> datenformular;
  if (set->GetANDatenFormular(formular, key, art, datenformular.Out(), false) != 0) datenformular = TRef<TZMVFormular>();
  if (!datenformular) return false;
  if (anz == 1 && monatsGruppe) {
    datenformular->SetTZMVFormDialogDaten(10360, fehlzBeginn);
    datenformular->SetTZMVFormDialogDaten(10621, lArbTag);
    datenformular->SetTZMVFormDialogDaten(10612, beschMonat);
    datenformular->SetTZMVFormDialogDaten(10368, PtString());
  }
  PtDate m = PtDate::Null();
  datenformular->GetTZMVFormDialogDaten(10612, m);
  // Without a chosen month no period is set.
  if (!m.IsDate()) return false;
  if (!eintrittGelesen(eintritt)) return true;
  const TMonatJahr monat(m);
  if (eintritt.IsDate() && TMonatJahr(eintritt) == monat) {
    Eintrittsregel(eintritt, monat);
  } else if (eintritt.IsDate() && TMonatJahr(eintritt) > monat) {
    if (monatsGruppe) {
      // A monthly certificate of a month before the entry is not made.
      m_bFehlzeitMerken = false;
      return true;
    }
    if (!betriebszugehoerigkeit(monat)) {
      const long eigene = static_cast<long>(formular->GetFormularID() / 100);
      if (eigene != 1741 && eigene != 1742)
        AfxMessageBox(PtString("Für den gewählten Bescheinigungsmonat sind keine Daten vorhanden. Der "
                               "Bescheinigungsmonat wird auf den Eintrittsmonat des Arbeitnehmers gesetzt."));
      m = eintritt;
    }
  }
  if (an > 0) daten.InitANVector(an, lfdNr, TMonatJahr(m));
  unsigned long zeitraum = 0;
  // A form without a period kind covers its certificate month.
  if (formular->GetZeitraum(zeitraum) != 0 || zeitraum == 0) zeitraum = 1;
  PtDate von = (TMonatJahr(m) - static_cast<int>(zeitraum) + 1).GetDate();
  PtDate bis = m;
  m_nAktion = aktion;
  m_bFehlzeitMerken = !fehlzeitNichtMerken;
  if (formular->SetPeriode(von, bis) != 0) {
    m_bFehlzeitMerken = false;
    return true;
  }
  return false;
}

namespace {

// Whether the employee's certificate of the period is made already, each
// answer but "no" said to the user: made, or that it could not be checked.
TZMVFormularSet::Erstellt PruefeMeldungErstellt(TZMVFormularSet* set, long formularId, const PtString& formName,
                                                const PtDate& bis, unsigned long an) {
  const TZMVFormularSet::Erstellt erstellt = set->IsMeldungErstellt(formularId, bis, an);
  if (erstellt.rc != 0)
    AfxMessageBox(PtString("Es konnte nicht geprüft werden, ob für den von Ihnen ausgewählten Mitarbeiter für den "
                           "Zeitraum bereits eine \"") +
                  formName + "\" erstellt wurde. Es wurde keine erstellt.");
  else if (erstellt.ja)
    AfxMessageBox(PtString("Für den von Ihnen ausgewählten Mitarbeiter wurde für den Zeitraum bereits eine \"") +
                  formName + "\" erstellt!");
  return erstellt;
}

}  // namespace

int ZMVNeuDlg::OeffneFormularFenster(long formularId, TZMVFormular* formular, TMandant* mandant) {
  if (!mandant) return -2;
  CNMultiDocTemplate* vorlage = GetDefaultTemplate();
  if (!vorlage) return -1;
  auto* doc = new ZMVDocument(static_cast<unsigned long>(formularId), formular, mandant, 0);
  doc->SetNeuesFormular();
  CFrameWnd* rahmen = vorlage->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  if (!rahmen) {
    delete doc;
    return -1;
  }
  // A new form is filled from its definitions at once.
  auto* ansicht = DynamicDowncast<ZMVFormular>(rahmen->GetActiveView());
  if (ansicht) ansicht->RefreshAllPages(false, false);
  // One line says what was made and, for a form still without its
  // employee, which command comes next.
  unsigned long an = 0;
  const bool ohneArbeitnehmer = formular && (formular->GetAN(0, an) != 0 || an == 0);
  CCmdUI zuordnen(zmv::kBefehlZuordnen);
  const bool zuordenbar = ansicht && ansicht->AktualisiereBefehl(zuordnen) && zuordnen.m_enabled.value_or(true);
  const PtString was = formular ? FormularImSatz(*formular) : PtString("Formular");
  ZeigeStatuszeile(ohneArbeitnehmer && zuordenbar
                       ? PtString("Formular ") + was +
                             PtString(" angelegt. Als Nächstes: „Arbeitnehmer/Periodenzuordnung“ wählt den "
                                      "Arbeitnehmer und den Zeitraum.")
                       : PtString("Formular ") + was + PtString(" angelegt."));
  return 0;
}

int ZMVNeuDlg::ErstelleFormular(TZMVFormularSet* set, long formularId, const PtString& formName, TMandant* mandant,
                                int zeitraum, TZMVProject* projekt, unsigned long an, unsigned short lfdNr,
                                const PtString& name, const PtString& vorname, const PtDate& von, const PtDate& bis,
                                const PtDate& beschMonat, const PtDate& lArbTag, const PtDate& fehlzBeginn,
                                int katalogjahr, const PtString& kategorie, const PtString& fehlzeitId,
                                const PtDate& abrMonat, const PtDate& fehlzEnde) {
  if (!set) return -1;
  if (!mandant) return -2;
  if (an == 0) return -3;
  m_nJahr = katalogjahr;
  m_sKategorie = kategorie;
  const TZMVFormularSet::Erstellt erstellt = PruefeMeldungErstellt(set, formularId, formName, bis, an);
  if (erstellt.rc != 0 || erstellt.ja) return -3;
  // The create right is checked before anything is stored.
  if (!HatKategorieRecht(KatalogKategorie(formularId))) {
    AfxMessageBox(PtString("Keine ausreichenden Rechte vorhanden."));
    return -3;
  }
  // Without confirmed master data the employee is not evaluated: no form.
  TPtrList ungeprueft;
  if (ZMVBasisDialog::IsANGeprueft(mandant, an, lfdNr, &ungeprueft) == 0) {
    ZMVBasisDialog::MeldeUngepruefte(ungeprueft);
    return -3;
  }
  // The new form with its employee is numbered and stored before the person
  // is asked, the period and absence after, each in a short unit; a form
  // given up (no period, no absence) is removed, and one whose run ends
  // while the person is asked goes at the client's next opening.
  const unsigned long key = TZMVFormularSet::GetKey(an, lfdNr);
  NeueAnlage anlage(set, mandant);
  const auto erstelle = [&](TRef<TZMVFormular>& formular) {
    return set->CreateFormular(formular.Out(), formularId, fehlzeitId, fehlzBeginn, abrMonat, lArbTag, fehlzEnde,
                               [&](TZMVFormular& f) {
                                 return SchreibeArbeitnehmer(&f, an, lfdNr, name, vorname, von, bis, zeitraum,
                                                             katalogjahr);
                               });
  };
  if (anlage.Beginne(erstelle, [&](TZMVFormular& f) { return NeuesDatenformular(set, &f, key, formularId); }) != 0) {
    MeldeErstellungsfehler();
    return -3;
  }
  TZMVFormular* formular = anlage.Formular();
  if (WaehleEELZeitraum(projekt, mandant, set, formular, key, formularId, false, beschMonat, lArbTag, fehlzBeginn,
                        false)) {
    anlage.Verwirf();
    return -3;
  }
  // The payroll's absence learns that its certificate was made; the payroll
  // finds the employee's record by the form key. In the form's unit: the
  // check of existing certificates reads this reference, so a second run
  // (or one after a crash) must never see the form without it, and a
  // reference that cannot be written fails the completion. An absence the
  // payroll does not list (entered by hand) has none.
  const bool merken = m_bFehlzeitMerken && projekt;
  const PtDate ohneBescheinigung = m_beginnOhneBescheinigung;
  std::vector<PtString> vorhandene;
  const int rc = anlage.Schliesse([&] {
    if (int r = NochOhneBescheinigung(projekt, mandant, key, ohneBescheinigung, *formular, vorhandene)) return r;
    if (!merken) return 0;
    TRef<ZMVData> daten;
    if (projekt->GetZMVData(daten.Out()) != 0 || !daten) return -1;
    const ZMVData::Verweis v =
        daten->SchreibeFormularId(PtString(static_cast<long>(key)), fehlzeitId, fehlzBeginn.ToString(), abrMonat);
    return ZMVData::Misslungen(v) ? -1 : 0;
  });
  // The person hears of the refusal as the dialog would have told it, the
  // unit closed and the new form gone.
  if (rc == kSchonBescheinigt) {
    AfxMessageBox(SchonAngelegtText(vorhandene));
    return -3;
  }
  if (rc != 0) {
    MeldeErstellungsfehler();
    return -3;
  }
  if (OeffneFormularFenster(formularId, formular, mandant) != 0) return -4;
  return 0;
}

int ZMVNeuDlg::CreateFormsForEmployees(TZMVFormularSet* set, long formularId, const PtString& formName,
                                       TMandant* mandant, int zeitraum, TZMVProject* projekt) {
  if (!set) return -1;
  if (!mandant) return -2;
  CWnd* parent = GetSafeHwnd() ? static_cast<CWnd*>(this) : ZMVHauptfenster();
  ZMVSammelErstellungDialog auswahl(parent, mandant, m_nJahr, zeitraum, true, nullptr);
  if (auswahl.DoModal() != IDOK || auswahl.GetZeitraumErgebnis() == IDCANCEL) return 0;
  // What fails in the run is told once at its end.
  GetMessageQueue().Start();

  const long gruppe = formularId / 100;
  const bool monatsGruppe = gruppe == 1202 || gruppe == 1223;
  // The process-wide month setting comes back as it was, whatever happens.
  const int anzMonate = ZMVFunc::GetAnzMonate();
  TPtrList ungeprueft;
  int ergebnis = 0;
  // An employee's absence as their form holds it. Kept from a split pair's
  // first certificate for its second one; every other form reads its own.
  struct Fehlzeit {
    PtString art, nr, kennz;
    PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), lArbTag = PtDate::Null(), ende = PtDate::Null(),
           lohnBeginn = PtDate::Null();
    FehlzeitAufteilung teilung;
  } erste;
  bool zweite = false;
  const TPtrList& zeilen = auswahl.GetAuswahl();
  for (int i = 0; i < zeilen.GetCount() && ergebnis == 0; ++i) {
    const auto& z = *static_cast<const ZMVArbeitnehmerZeile*>(zeilen.GetAt(i));
    const bool alsZweite = zweite;
    zweite = false;
    // The second month of a split absence is made with one month, every
    // other form with the run's setting, whatever became of the one before.
    if (monatsGruppe) ZMVFunc::SetAnzMonate(alsZweite ? 1 : anzMonate);
    if (!alsZweite) {
      const TZMVFormularSet::Erstellt erstellt = PruefeMeldungErstellt(set, formularId, formName, z.m_bis, z.m_nAN);
      // A check that cannot be made would fail for the others too.
      if (erstellt.rc != 0) {
        ergebnis = -3;
        break;
      }
      if (erstellt.ja) continue;
    }
    // Without confirmed master data the employee is not evaluated: no form.
    if (ZMVBasisDialog::IsANGeprueft(mandant, z.m_nAN, z.m_nLfdNr, &ungeprueft) == 0) continue;
    // The new form and its employee are numbered and stored before the
    // person is asked, as a single creation stores them: a form given up
    // (no period, no absence) is removed, and one whose run ends while the
    // person is asked goes at the client's next opening.
    const unsigned long key = TZMVFormularSet::GetKey(z.m_nAN, z.m_nLfdNr);
    NeueAnlage anlage(set, mandant);
    const int rc = anlage.Beginne([&](TRef<TZMVFormular>& formular) {
      return set->CreateFormular(formular.Out(), formularId, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                 PtDate::Null(), [&](TZMVFormular& f) {
                                   PtString name = z.m_sName, vorname = z.m_sVorname, jahr(static_cast<long>(m_nJahr));
                                   PtDate von = z.m_von, bis = z.m_bis;
                                   int r = f.SetANNr(0, z.m_nAN);
                                   if (r == 0) r = f.SetANLfdNr(z.m_nLfdNr, 0);
                                   if (r == 0) r = f.SetName(name);
                                   if (r == 0) r = f.SetVorname(vorname);
                                   if (r == 0) r = f.SetPeriode(von, bis);
                                   return r == 0 ? f.SetErstellungsJahr(jahr) : r;
                                 });
    });
    // No unit, or the numbering lock held elsewhere all the time: the
    // others would fare no better.
    if (rc == PtErrCode::UnitRefused || rc == PtErrCode::LockedElsewhere) {
      MeldeErstellungsfehler();
      ergebnis = -3;
      break;
    }
    if (rc != 0) continue;
    TZMVFormular* formular = anlage.Formular();
    bool verwerfen = false;
    if (alsZweite) {
      // The second month of a split absence: from the first of its month,
      // certified for that month (else the row's period would stand) and
      // without asking again, as the payroll's link makes it.
      const FehlzeitTeil& teil = erste.teilung.teile.back();
      verwerfen = formular->SetFehlzeitDaten(erste.art, teil.beginn, erste.weiteres, erste.lArbTag, teil.ende,
                                             PtString(), false, erste.lohnBeginn) != 0;
      if (!verwerfen) {
        FehlzeitEinstellungen einstellungen;
        einstellungen.Setze(erste.teilung);
        verwerfen = WaehleEELZeitraum(projekt, mandant, set, formular, key, formularId, false, teil.monat,
                                      erste.lArbTag, teil.beginn, false);
      }
    } else {
      verwerfen = WaehleEELZeitraum(projekt, mandant, set, formular, key, formularId, false, PtDate::Null(),
                                    PtDate::Null(), PtDate::Null(), false);
    }
    if (!verwerfen && !alsZweite && monatsGruppe && ZMVFunc::GetAnzMonate() == 2) {
      // This employee's own absence, never what an employee before left.
      erste = Fehlzeit{};
      Fehlzeit& f = erste;
      formular->GetFehlzeitDaten(f.art, f.beginn, f.weiteres, f.lArbTag, f.ende, f.nr, f.kennz, f.lohnBeginn);
      // An absence into another month (or year) is certified per month; one
      // without an end yet is one certificate, as the payroll's link makes
      // it.
      f.teilung = f.beginn.IsDate() && f.ende.IsDate()
                      ? TeileFehlzeit(PtString(gruppe), f.beginn, f.ende)
                      : FehlzeitAufteilung{};
      if (f.teilung.zuLang) {
        // A month left out would be on no certificate: the absence is
        // refused whole, as the period dialog refuses it.
        GetMessageQueue() << error << FehlzeitZuLangText(f.beginn, f.ende) << endl;
        verwerfen = true;
      } else if (f.teilung.zweigeteilt) {
        PtDate lohnBeginn = f.lohnBeginn;
        verwerfen = formular->SetFehlzeitDaten(f.art, f.beginn, f.weiteres, f.lArbTag, f.teilung.teile.front().ende,
                                               PtString(), false, lohnBeginn) != 0;
        zweite = !verwerfen;
      }
    }
    if (verwerfen) {
      anlage.Verwirf();
      zweite = false;
      continue;
    }
    // A certificate of the same absence completed meanwhile by another run
    // is refused as the dialog refuses it; the run goes on with the next.
    const PtDate ohneBescheinigung = alsZweite ? PtDate::Null() : m_beginnOhneBescheinigung;
    std::vector<PtString> vorhandene;
    const int rcSchliesse = anlage.Schliesse(
        [&] { return NochOhneBescheinigung(projekt, mandant, key, ohneBescheinigung, *formular, vorhandene); });
    if (rcSchliesse == kSchonBescheinigt) {
      GetMessageQueue() << error << SchonAngelegtText(vorhandene) << endl;
      zweite = false;
      continue;
    }
    if (rcSchliesse != 0) {
      MeldeErstellungsfehler();
      ergebnis = -3;
      break;
    }
    if (OeffneFormularFenster(formularId, formular, mandant) != 0) {
      ergebnis = -4;
      break;
    }
    // The same employee once more, for the second month.
    if (zweite) --i;
  }
  ZMVFunc::SetAnzMonate(anzMonate);
  ZMVBasisDialog::OnOK();
  ZeigeGesammelteMeldungen();
  ZMVBasisDialog::MeldeUngepruefte(ungeprueft);
  return ergebnis;
}
