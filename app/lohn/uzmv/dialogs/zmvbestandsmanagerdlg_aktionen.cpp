// The stock manager's commands: open, print and delete the selected form,
// and the employee filter.
#include "bbase/zmvdata.h"
#include "dialogs/zmvbestandsmanagerdlg.h"
#include "dialogs/zmvneudlg.h"
#include "dialogs/zmvpersfilterdlg.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvschale.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

namespace {

const char* const kGeoeffnet = "Das Formular ist bereits geöffnet";
const char* const kKeineRechte = "Keine ausreichenden Rechte vorhanden.";

// A refusal of the deletion found inside its unit beside the usages 1 to 3:
// another workstation opened the form after the question.
constexpr int kAnderswoGeoeffnet = 4;

// The refusal of a deletion by usage (1 to 3), or kAnderswoGeoeffnet.
const char* Sperrtext(int sperre) {
  switch (sperre) {
    case 1:
      return "Das Formular kann nicht gelöscht werden, da bereits ein zu übermittelnder Auftrag erstellt wurde!";
    case 2: return "Das Formular kann nicht gelöscht werden, da bereits eine Meldung bereitgestellt wurde!";
    case kAnderswoGeoeffnet: return kGeoeffnet;
    default: return "Das Formular kann nicht gelöscht werden, da bereits eine Meldung erstellt wurde!";
  }
}

// The first usage that applies: an order before a provided message before
// any other message.
int ErsteSperre(int a, int b) {
  if (a == 0) return b;
  if (b == 0) return a;
  return a < b ? a : b;
}

struct Fehlzeit {
  PtString id;
  PtDate beginn = PtDate::Null(), weiteres = PtDate::Null(), lohnBeginn = PtDate::Null();
};

Fehlzeit FehlzeitVon(TZMVFormular& f) {
  Fehlzeit z;
  PtDate letzter = PtDate::Null(), ende = PtDate::Null();
  PtString nr, kennzeichen;
  f.GetFehlzeitDaten(z.id, z.beginn, z.weiteres, letzter, ende, nr, kennzeichen, z.lohnBeginn);
  return z;
}

bool IstKindKrank(unsigned long formularId) {
  const unsigned long gruppe = formularId / 100;
  return gruppe == 1202 || gruppe == 1223;
}

// Whether another window or workstation holds the form. The commands
// check rights by the catalogue's category and lock nothing before: a
// refusal has nothing to give back (and must not release the lock of a
// window that has the form open).
bool IstGeoeffnet(TZMVFormular& f) { return f.IsLockedAnywhere(f.GetRecord()); }

}  // namespace

TRef<TZMVFormular> ZMVBestandsManagerDlg::GewaehltesFormular(long& pos) const {
  std::vector<int> zeilen;
  if (!m_pSet || !m_pGrid || m_pGrid->GetSelectedRows(zeilen) < 1) return {};
  pos = zeilen.front() - 1;
  TRef<TObject> obj;
  if (pos < 0 || m_pSet->GetAt(obj.Out(), pos) != 0) return {};
  return RefAls<TZMVFormular>(std::move(obj));
}

TRef<TZMVFormular> ZMVBestandsManagerDlg::GewaehltesFreiesFormular() {
  long pos = 0;
  TRef<TZMVFormular> f = GewaehltesFormular(pos);
  if (f && IstGeoeffnet(*f.Get())) {
    MessageBox(PtString(kGeoeffnet), PtString(), MB_OK | MB_ICONEXCLAMATION);
    return {};
  }
  return f;
}

bool ZMVBestandsManagerDlg::HatRecht(TZMVFormular* formular, bool (TWorkItemDictionaryItem20::*eel)(),
                                     bool (TWorkItemDictionaryItem20::*bea)()) const {
  const int kategorie = KatalogKategorie(static_cast<long>(formular->GetFormularID()));
  if (kategorie == zmv::kKategorieEntgelt || kategorie == zmv::kKategorieEEL) return (m_pRechte.Get()->*eel)();
  if (kategorie == zmv::kKategorieBEA) return (m_pRechte.Get()->*bea)();
  return true;
}

void ZMVBestandsManagerDlg::OnOK() {
  const TRef<TZMVFormular> formular = GewaehltesFreiesFormular();
  if (!formular) return;
  CNMultiDocTemplate* vorlage = GetDefaultTemplate();
  if (vorlage) {
    if (HatKategorieRecht(KatalogKategorie(static_cast<long>(formular->GetFormularID())))) {
      // The frame owns the document once it is made.
      auto doc = std::make_unique<ZMVDocument>(formular->GetFormularID(), formular.Get(), m_pMandant.Get(), 0);
      if (vorlage->CreateNewFrame(2, doc.get(), RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd)))
        (void)doc.release();
    } else {
      KeineRechte();
    }
  }
  ZMVBasisDialog::OnOK();
}

void ZMVBestandsManagerDlg::OnDrucken() {
  // A form open elsewhere may be changing: it is not printed half-saved.
  const TRef<TZMVFormular> formular = GewaehltesFreiesFormular();
  if (!formular) return;
  if (!HatRecht(formular.Get(), &TWorkItemDictionaryItem20::CheckEELRightDrucken,
                &TWorkItemDictionaryItem20::CheckBEARightDrucken)) {
    MessageBox(PtString(kKeineRechte), PtString(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ZMVDocument druck(formular->GetFormularID(), formular.Get(), m_pMandant.Get(), 0);
  druck.m_bAutoDelete = false;
  (void)DruckeZMVDokument(druck, DruckZusatz(*formular.Get()), this);
  // The print date shows in the list.
  Neuzeichnen();
}

long ZMVBestandsManagerDlg::SucheFolgeformular(TZMVFormular* formular, long pos) const {
  if (!m_pSet || !IstKindKrank(formular->GetFormularID())) return -1;
  const Fehlzeit eigene = FehlzeitVon(*formular);
  if (eigene.id.IsEmpty()) return -1;
  for (long i = 0; i < m_pSet->GetNum(); ++i) {
    if (i == pos) continue;
    TRef<TObject> obj;
    if (m_pSet->GetAt(obj.Out(), i) != 0) continue;
    auto* f = dynamic_cast<TZMVFormular*>(obj.Get());
    if (!f || !IstKindKrank(f->GetFormularID())) continue;
    const Fehlzeit andere = FehlzeitVon(*f);
    if (andere.id == eigene.id && !(andere.beginn == eigene.beginn)) return i;
  }
  return -1;
}

void ZMVBestandsManagerDlg::OnLoeschen() {
  long pos = 0;
  const TRef<TZMVFormular> formular = GewaehltesFormular(pos);
  if (!formular) return;
  if (MessageBox(PtString("Wollen Sie das selektierte Formular wirklich löschen?"), PtString(),
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!HatRecht(formular.Get(), &TWorkItemDictionaryItem20::CheckEELRightLoeschenBereitgestellte,
                &TWorkItemDictionaryItem20::CheckBEARightLoeschenBereitgestellte)) {
    MessageBox(PtString(kKeineRechte), PtString(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  int sperre = GetLoeschSperre(formular.Get());
  const long folgePos = SucheFolgeformular(formular.Get(), pos);
  TRef<TZMVFormular> folge;
  if (folgePos >= 0) {
    TRef<TObject> obj;
    if (m_pSet->GetAt(obj.Out(), folgePos) == 0) folge = RefAls<TZMVFormular>(std::move(obj));
    if (folge) sperre = ErsteSperre(sperre, GetLoeschSperre(folge.Get()));
    MessageBox(PtString("Meldegrung Kind Krank: Es gibt ein Folgeformular, das ebenfalls gelöscht werden muß."),
               PtString(), MB_OK | MB_ICONINFORMATION);
  }
  if (sperre != 0) {
    MessageBox(PtString(Sperrtext(sperre)), PtString(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Whether another workstation has either form open is asked inside the
  // deletion's unit: it may open one while the questions stand.
  PtString grund;
  const PtString was = FormularImSatz(*formular.Get());
  const int rc = LoescheInEinheit(formular.Get(), pos, folge ? folgePos : -1, grund);
  if (rc == 0)
    ZeigeStatuszeile(PtString("Formular ") + was + (folge ? PtString(" und sein Folgeformular") : PtString()) +
                     PtString(" gelöscht."));
  if (rc > 0) {
    MessageBox(PtString(Sperrtext(rc)), PtString(), MB_OK | MB_ICONEXCLAMATION);
  } else if (rc < 0) {
    MessageBox(PtString("Das Formular konnte nicht gelöscht werden (") + grund + PtString(")."), PtString(),
               MB_OK | MB_ICONEXCLAMATION);
  }
  // The list is read again: after a rollback it shows both forms again.
  LadeFormulare();
}

int ZMVBestandsManagerDlg::LoescheInEinheit(TZMVFormular* formular, long pos, long folgePos, PtString& grund) {
  PtBase* base = m_pMandant ? m_pMandant->GetBase() : nullptr;
  if (!base) {
    grund = PtString("keine Mandantendatenbank");
    return -1;
  }
  const Fehlzeit fehlzeit = FehlzeitVon(*formular);
  unsigned long key = 0;
  if (formular->GetANKey(key, 0) != 0) key = 0;
  TRef<TZMVFormular> folge;
  if (folgePos >= 0) {
    TRef<TObject> obj;
    if (m_pSet->GetAt(obj.Out(), folgePos) == 0) folge = RefAls<TZMVFormular>(std::move(obj));
  }
  MessageQueue& q = GetMessageQueue();
  q.Start();
  // Nothing of it stays when any step fails; the immediate unit also keeps
  // a second process from making a message of either form meanwhile.
  PtStoreUnit einheit(base);
  int rc = einheit.Begun();
  if (rc == 0) {
    // What the question saw may have changed since: asked again inside,
    // and so whether another workstation has opened either form by now.
    int sperre = ErsteSperre(GetLoeschSperre(formular), folge ? GetLoeschSperre(folge.Get()) : 0);
    if (sperre == 0 && (IstGeoeffnet(*formular) || (folge && IstGeoeffnet(*folge.Get())))) sperre = kAnderswoGeoeffnet;
    if (sperre != 0) {
      q.Stop();
      q.Clear();
      return sperre;
    }
  }
  // The later position first, so the earlier one stays where it is.
  if (rc == 0 && folgePos > pos) rc = m_pSet->DeleteAt(folgePos);
  if (rc == 0) rc = m_pSet->DeleteAt(pos);
  if (rc == 0 && folgePos >= 0 && folgePos < pos) rc = m_pSet->DeleteAt(folgePos);
  if (rc == 0 && !fehlzeit.id.IsEmpty() && m_pProjekt) {
    TRef<ZMVData> daten;
    if (m_pProjekt->GetZMVData(daten.Out()) == 0 && daten) {
      const PtDate& datum = fehlzeit.lohnBeginn.IsDate() ? fehlzeit.lohnBeginn : fehlzeit.weiteres;
      // An absence the payroll no longer holds has no reference to clear;
      // one that stays would keep the payroll from proposing the absence
      // again, so a refused clear keeps the form.
      if (daten->SchreibeFormularId(PtString(key), fehlzeit.id, PtString(), datum) == ZMVData::Verweis::Fehler) {
        q << error << "Der Verweis der Fehlzeit auf das Formular konnte in der Lohnabrechnung nicht gelöscht werden."
          << endl;
        rc = -1;
      }
    }
  }
  if (rc == 0) rc = einheit.Commit();
  q.Stop();
  if (rc != 0) {
    // The reason as the person reads it, without the queue's error mark.
    const auto& zeilen = q.GetLines();
    grund = zeilen.empty() ? PtString("Fehler ") + PtString(static_cast<long>(rc)) : zeilen.front().text;
    q.Clear();
    return -1;
  }
  if (!q.IsEmpty()) q.Show();
  return 0;
}

void ZMVBestandsManagerDlg::OnFilterWaehlen() {
  ZMVPersFilterDlg dlg(this, m_pMandant.Get());
  if (dlg.DoModal() == IDOK) {
    int nr = -1;
    PtString text;
    dlg.GetAuswahl(&nr, &text);
    m_nPersFilterNr = nr;
    m_sPersFilterText = text;
    m_bPersFilter = nr >= 0;
  } else {
    m_bPersFilter = false;
  }
  OnKategorieGewechselt();
}

void ZMVBestandsManagerDlg::OnFilterSchalten() {
  m_bPersFilter = GetCheck(kFilter) != 0;
  OnKategorieGewechselt();
}
