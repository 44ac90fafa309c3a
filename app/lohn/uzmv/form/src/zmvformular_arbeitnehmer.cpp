// The employee and period of an open form (command 61018). The person's
// choices run with the form's writes held back; the whole change (the form,
// the payroll's reference of the previous employee's absence, the manual
// changes given up) is stored in one unit after the last question, so a
// cancelled choice, a refusal or a failed unit leaves the form as it was.
#include "bbase/zmvdata.h"
#include "basis/zmvdialogobjekte.h"
#include "basis/zmvdienste.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformulardienste.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "zmvxml/zmvxml.h"

namespace {

// The previous employee of the form and the absence it held for them.
struct BisherigerArbeitnehmer {
  unsigned long an = 0;
  unsigned short lfdNr = 0;
  PtString fehlzeitId;
  PtDate monat = PtDate::Null();
};

BisherigerArbeitnehmer LiesBisherigen(TZMVFormular& formular) {
  BisherigerArbeitnehmer b;
  if (formular.GetAN(0, b.an) != 0) b.an = 0;
  if (formular.GetANLfdNr(b.lfdNr, 0) != 0) b.lfdNr = 0;
  PtString fzNr, fzKennz;
  PtDate beginn = PtDate::Null(), lArbTag = PtDate::Null(), ende = PtDate::Null(), erstes = PtDate::Null();
  formular.GetFehlzeitDaten(b.fehlzeitId, beginn, b.monat, lArbTag, ende, fzNr, fzKennz, erstes);
  return b;
}

// The unit of the change: the form as chosen, the previous employee's
// absence freed in the payroll, the manual changes given up. A refused
// write or an unread payroll rolls the whole unit back.
class ArbeitnehmerWechselEinheit : public TZMVFormular::DoIt {
 public:
  ArbeitnehmerWechselEinheit(TZMVFormular::Vorhaben& vorhaben, TZMVFormular& formular)
      : m_vorhaben(vorhaben), m_formular(formular) {}

  // The absence to free at the previous employee (only for another one).
  void FreigabeVon(ZMVData* daten, const BisherigerArbeitnehmer& bisher) {
    m_pDaten = daten;
    m_bisher = &bisher;
  }
  void ManuelleAufgeben(bool aufgeben) { m_bManuelleAufgeben = aufgeben; }
  ZMVData::Verweis GetVerweis() const { return m_verweis; }

  int Execute() override {
    if (int rc = m_vorhaben.Speichere()) return rc;
    if (m_pDaten && m_bisher && !m_bisher->fehlzeitId.IsEmpty()) {
      const PtString schluessel(static_cast<long>(TZMVFormularSet::GetKey(m_bisher->an, m_bisher->lfdNr)));
      m_verweis = m_pDaten->SchreibeFormularId(schluessel, m_bisher->fehlzeitId, PtString(), m_bisher->monat);
      if (ZMVData::Misslungen(m_verweis)) return -1;
    }
    return m_bManuelleAufgeben ? m_formular.StoreModifiedIds(PtString()) : 0;
  }

 private:
  TZMVFormular::Vorhaben& m_vorhaben;
  TZMVFormular& m_formular;
  ZMVData* m_pDaten = nullptr;
  const BisherigerArbeitnehmer* m_bisher = nullptr;
  bool m_bManuelleAufgeben = false;
  ZMVData::Verweis m_verweis = ZMVData::Verweis::NichtGefunden;
};

}  // namespace

void ZMVFormular::OnArbeitnehmerZeitraum() {
  ZMVDocument* doc = GetZMVDocument();
  TZMVFormular* formular = doc ? doc->GetFormular() : nullptr;
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!formular || !mandant || doc->IsReadOnly() || !HatLohnRecht()) return;
  const long formularId = static_cast<long>(doc->GetFormularId());
  // Read before the choice: for an income certificate the choice gives the
  // form the new employee's absence, and only the previous one is freed.
  const BisherigerArbeitnehmer bisher = LiesBisherigen(*formular);
  int zeitraum = 0;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
  ZMVXMLDefinition* katalog = projekt ? projekt->GetXMLDefinition() : nullptr;
  if (!katalog || katalog->GetFormZeitraum(formularId, zeitraum) != 0) zeitraum = 0;

  // From here until the unit the form's writes stay in memory; whatever
  // ends the command before it puts the form back as it was.
  TZMVFormular::Vorhaben vorhaben(*formular);
  if (ZMVFormularDienste* dienste = FormularDienste();
      !dienste || !dienste->WaehleArbeitnehmer(this, mandant, doc->GetJahr(), zeitraum, formular))
    return;
  unsigned long an = 0;
  unsigned short lfdNr = 0;
  if (formular->GetAN(0, an) != 0) an = 0;
  if (formular->GetANLfdNr(lfdNr, 0) != 0) lfdNr = 0;
  const long gruppe = formularId / 100;
  TRef<ZMVData> daten;
  if (doc->GetZMVData(daten.Out()) != 0) daten = TRef<ZMVData>();
  const unsigned long key = TZMVFormularSet::GetKey(an, lfdNr);
  const auto wert = [&](const char* name) {
    TVariant v;
    return daten && daten->GetWert(2, key, PtString(name), PtDate::Null(), PtDate::Null(), v, 1) == 0 ? v.AsLong()
                                                                                                      : 0L;
  };
  // A person who may not get the certificate is refused: the form keeps the
  // employee it had.
  if ((gruppe == 2121 || gruppe == 2222 || gruppe == 2323) && daten) {
    const long personengruppe = wert("Personengruppe");
    if (personengruppe == 999 || personengruppe == 998) {
      AfxMessageBox(PtString("Für die ausgewählte Person ist auf Grund ihrer Personengruppe keine BEA-Bescheinigung "
                             "zu erstellen."));
      return;
    }
    const char* vollstaendig = gruppe == 2121   ? "ZMVKuendigungsdatenVollstaendig"
                               : gruppe == 2222 ? "ZMVKuendigungsdatenVollstaendigEU"
                                                : nullptr;
    if (vollstaendig && wert(vollstaendig) > 0) {
      AfxMessageBox(PtString("Die Kündigungsdaten sind unvollständig."));
      return;
    }
  }
  const bool anderer = an != bisher.an || lfdNr != bisher.lfdNr;
  bool behalten = false;
  if (!anderer) {
    PruefeAlleManuellenAenderungen();
    if (doc->IsGeaendert()) {
      ZMVFormZeitraumDialog frage(this, PtDate::Null(), PtDate::Null(), true);
      behalten = frage.DoModal() == IDOK && frage.GetAktion() == 1;
    }
  }

  // The last question is answered: the change is stored as one.
  ArbeitnehmerWechselEinheit einheit(vorhaben, *formular);
  if (anderer) einheit.FreigabeVon(daten.Get(), bisher);
  // A form without definitions keeps no manual changes to give up.
  einheit.ManuelleAufgeben(!behalten && !doc->GetDefinitionen().empty());
  const int rc = formular->DoInTransaction(einheit);
  if (rc != 0) {
    if (einheit.GetVerweis() == ZMVData::Verweis::Lesefehler)
      AfxMessageBox(PtString("Die Lohnabrechnung konnte nicht gelesen werden; die Fehlzeit des bisherigen "
                             "Arbeitnehmers wurde nicht freigegeben. Das Formular behält seinen Arbeitnehmer."),
                    MB_OK | MB_ICONEXCLAMATION);
    else if (einheit.GetVerweis() == ZMVData::Verweis::Fehler)
      AfxMessageBox(PtString("Die Fehlzeit des bisherigen Arbeitnehmers konnte in der Lohnabrechnung nicht "
                             "freigegeben werden. Das Formular behält seinen Arbeitnehmer."),
                    MB_OK | MB_ICONEXCLAMATION);
    else
      doc->MeldeSpeicherfehler(PtString("Der Arbeitnehmer des Formulars wurde nicht gewechselt."), rc);
    return;
  }
  vorhaben.Bestaetige();
  if (!behalten) doc->ResetManuelleAenderungen();
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (formular->GetPeriode(von, bis) != 0) bis = PtDate::Null();
  if (anderer && daten && an != 0 && bis.IsDate()) daten->InitANVector(an, lfdNr, TMonatJahr(bis));
  RefreshAllPages(behalten, true);
  ZeigeStatuszeile(PtString("Arbeitnehmer und Zeitraum zugeordnet: ") + FormularImSatz(*formular) + PtString("."));
}
