// The tax commands of the form view: each finds the tax-form object of its
// document in the module-wide list and hands the command to it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "allerleikit/famtauswahl.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "modulkit/modulkit.h"
#include "basis/zmvschale.h"
#include "basis/zmvbasisdialog.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"
#include "stammkern/bankverbindung.h"
#include "stammkern/stammdaten.h"
#include "stammkern/stammkern.h"
#include "tax/zmvbankauswahldlg.h"
#include "tax/zmvberklassest00.h"
#include "tax/zmvstelster.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

void ZMVBerKlasseST00::FinanzamtAuswaehlen(ZMVDocument* doc, int seite) {
  std::unique_ptr<Finanzamt> amt;
  {
    // The chooser's layout is among the module's.
    ZMVResourcenWechsel ressourcen;
    vakit::Verwirf(StarteFAmtAuswahl(ZMVHauptfenster(), GetStammkernStDbTools()->GetGlobalbase(), 0, amt),
                   "Cancel hands on no office, which empties the office items; unreadable offices were said in a box");
  }
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->SetFinanzamt(amt.get(), seite);
}

bool ZMVBerKlasseST00::IsSteuerformular(ZMVDocument* doc, int) { return Finde(doc) != nullptr; }

void ZMVBerKlasseST00::GesellschafterverwaltungOeffnen(ZMVDocument* doc) {
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!mandant || doc->IsReadOnly() || doc->GetProjectID() != PtString("steuer")) return;
  RQManager* manager = GetCurrentRQManager();
  if (!manager) return;
  const PtString link = PtString("korvane://") + PtString("ALLERLEI") + PtString("&mandant=") +
                        PtString(mandant->GetMandantenummer()) + PtString("?WOID=") + PtString(1084);
  vakit::Verwirf(manager->HandleLink(link), "the host opens the administration or has none: nothing more to do");
}

bool ZMVBerKlasseST00::IsGesellschafterverwaltungMoeglich(ZMVDocument* doc, int) {
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!mandant || mandant->GetMandantTyp() == MandantArt::kPerson) return false;
  const int gruppe = doc->GetFormGroup();
  return gruppe == 502 || gruppe == 526 || gruppe == 528;
}

namespace {
// The chosen account as the line names it: its IBAN (else its number), its
// bank and, where the account has one of its own, its holder.
PtString KontoImSatz(ZMVDocument* doc, const std::shared_ptr<BankKonto>& konto) {
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  PtString text =
      konto->GetIban().IsEmpty() ? PtString("Konto ") + konto->GetKontonummer() : PtString("IBAN ") + konto->GetIban();
  PtString kurz, bank;
  if (TBankVerbindung(konto, mandant ? mandant->GetBase() : nullptr, 0).GetBankName(kurz, bank) == 0 && !bank.IsEmpty())
    text += PtString(" (") + bank + PtString(")");
  if (konto->IsInhaberGueltig() && !konto->GetInhaberText().IsEmpty())
    text += PtString(", Kontoinhaber ") + konto->GetInhaberText();
  return text;
}
}  // namespace

void ZMVBerKlasseST00::KontenauswahlAnzeigen(ZMVDocument* doc, int art) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  if (!objekt) return;
  std::unique_ptr<ZMVBankAuswahlDlg> dlg = objekt->CreateBankAuswahlDlg(art);
  if (!dlg || dlg->DoModal() != IDOK) return;
  if (dlg->IsLoeschen()) {
    objekt->OnKontoLoeschen(art);
    ZeigeStatuszeile(PtString("Bankverbindung geleert."));
    return;
  }
  // The form holds its own reference while it takes the account over.
  const std::shared_ptr<BankKonto> konto = dlg->GetKonto();
  // Without an account the form still hears of it (a set it empties).
  if (objekt->OnKontoGewaehlt(konto, art) && konto)
    ZeigeStatuszeile(PtString("Bankverbindung übernommen: ") + KontoImSatz(doc, konto) + PtString("."));
  else
    ZeigeStatuszeile(PtString("Kein Konto gewählt; die Bankverbindung bleibt, wie sie war."));
}

bool ZMVBerKlasseST00::IsKontenauswahlMoeglich(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsKontenauswahlAufSeite(seite);
}

void ZMVBerKlasseST00::Zusatzbefehl1(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->FuehreZusatzbefehl1Aus();
}

void ZMVBerKlasseST00::Zusatzbefehl2(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->FuehreZusatzbefehl2Aus();
}

void ZMVBerKlasseST00::Zusatzbefehl3(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->FuehreZusatzbefehl3Aus();
}

bool ZMVBerKlasseST00::IsZusatzbefehl1Aktiv(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsZusatzbefehl1Moeglich(seite);
}

bool ZMVBerKlasseST00::IsZusatzbefehl2Aktiv(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsZusatzbefehl2Moeglich(seite);
}

bool ZMVBerKlasseST00::IsZusatzbefehl3Aktiv(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsZusatzbefehl3Moeglich(seite);
}

namespace {
bool ElsterRecht(ZMVBerKlasseST00& objekt, ZMVDocument* doc) {
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  return objekt.IsElsterFaehig() && mandant && CZmvStElsterParent::PruefeElsterRecht(mandant->GetBase());
}
// Whether every open form could be stored; one that could not said so.
[[nodiscard]] bool SpeichereOffene() {
  ZMVSchale* app = GetZMVSchale();
  return !app || app->SaveModifiedAll() == 1;
}
}  // namespace

void ZMVBerKlasseST00::ElsterAuftragGenerieren(ZMVDocument* doc) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  if (!objekt) return;
  // The order takes the stored form: what was typed is saved first, and
  // no order is made from what was stored before.
  if (!SpeichereOffene()) return;
  if (!ElsterRecht(*objekt, doc)) return;
  CZmvStElsterParent* adapter = objekt->GetElsterAdapter();
  // A failure was shown to the user by the adapter.
  if (!adapter || adapter->ErstelleAuftrag() != 0) return;
  // The open orders it replaced are gone with their documents: the line
  // names them.
  std::string ersetzt;
  for (int64_t alt : adapter->GetErsetzteAuftraege()) ersetzt += (ersetzt.empty() ? "" : ", ") + std::to_string(alt);
  if (!ersetzt.empty())
    ersetzt =
        (adapter->GetErsetzteAuftraege().size() == 1 ? " (ersetzt Auftrag " : " (ersetzt Aufträge ") + ersetzt + ")";
  ZeigeStatuszeile(PtString("ELSTER-Auftrag " + std::to_string(adapter->GetGespeicherterAuftrag()) + " gespeichert" +
                            ersetzt + "."));
  vakit::Verwirf(objekt->ZeigeElsterAuftraege(true), "the right was checked just before; without it there is no viewer");
}

bool ZMVBerKlasseST00::IsElsterMenueAktiv(ZMVDocument* doc) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && ElsterRecht(*objekt, doc) && objekt->IsElsterBereit();
}

void ZMVBerKlasseST00::ElsterAuftraegeAnzeigen(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc))
    vakit::Verwirf(objekt->ZeigeElsterAuftraege(), "without ELSTER or the right there is no viewer to open");
}

bool ZMVBerKlasseST00::ZeigeElsterAuftraege(bool gespeichert) {
  if (!gespeichert) {
    vakit::Verwirf(SpeichereOffene(), "the list only shows orders; a form that could not be stored says so itself");
    if (!ElsterRecht(*this, m_pDocument)) return false;
  }
  if (CZmvStElsterParent* adapter = GetElsterAdapter()) adapter->ZeigeAuftraege();
  return true;
}

bool ZMVBerKlasseST00::IsElsterBereit() {
  if (!ElsterRecht(*this, m_pDocument)) return false;
  CZmvStElsterParent* adapter = GetElsterAdapter();
  return adapter && adapter->HatElsterRecht();
}

void ZMVBerKlasseST00::UpdateElsterMenu() {
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(m_pView ? m_pView->GetParent() : nullptr);
  CXTPCommandBars* leisten = rahmen ? rahmen->GetCommandBars() : nullptr;
  if (!leisten || leisten->ToolBars().empty() || leisten->ToolBars().front().Controls().empty()) return;
  ZMVResourcenWechsel ressourcen;
  CXTPToolBar& leiste = leisten->ToolBars().front();
  // The popup takes position 19 of the module's bar (before its last control).
  constexpr int kPosition = 19;
  const bool darf = ElsterRecht(*this, m_pDocument);
  auto& controls = leiste.Controls();
  if (m_bElsterMenue && !darf) {
    // Only the popup this object put there is removed.
    auto it = std::find_if(controls.begin(), controls.end(),
                           [](const CXTPControl& c) { return c.id == zmv::kBefehlSteuerformular && c.popup; });
    if (it != controls.end()) controls.erase(it);
    m_bElsterMenue = false;
  } else if (darf && !m_bElsterMenue) {
    m_bElsterMenue = true;
    std::shared_ptr<CXTPPopupBar> bar = CXTPPopupBar::CreatePopupBar(leisten);
    bar->SetButtonSize(CSize(30, 30));
    bar->SetIconSize(CSize(24, 24));
    CXTPControl popup = CXTPControlPopup::CreateControlPopup(CXTPControl::kPopup, bar);
    popup.id = zmv::kBefehlSteuerformular;
    popup.caption = PtString("Elster");
    popup.tooltip = PtString("Elster");
    popup.flags = 8;
    popup.bitmap = 10166;
    // The module's bitmaps for the three commands; each button is set up
    // before the next is added (adding may move the bar's controls).
    {
      CXTPControl& erstellen = bar->AddButton(zmv::kBefehlElsterAuftrag, PtString("Elsterauftrag generieren"));
      erstellen.description = erstellen.tooltip = PtString("Elsterauftrag generieren");
      erstellen.flags = 8;
      erstellen.bitmap = 10456;
    }
    {
      CXTPControl& anzeigen = bar->AddButton(zmv::kBefehlElsterAuftraege, PtString("Aufträge anzeigen"));
      anzeigen.description = anzeigen.tooltip = PtString("Elsteraufträge anzeigen");
      anzeigen.flags = 8;
      anzeigen.bitmap = 10637;
    }
    leisten->SetIcon(popup.id, popup.bitmap);
    for (const CXTPControl& c : bar->Controls()) leisten->SetIcon(c.id, c.bitmap);
    leiste.InsertControl(kPosition, std::move(popup));
  }
}
