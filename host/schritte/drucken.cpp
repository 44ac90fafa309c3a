// A print the run starts: the print dialog prints, the attachments' pages
// are drawn as the job prints them.
#include <filesystem>
#include <iostream>

#include "antworten.h"
#include "fiskalkit/fiskalkit.h"
#include "formularfenster.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulsitzung.h"
#include "schritt.h"
#include "trq/tmandant.h"

std::optional<Antwortvorgabe> Drucken::Vorgabe(const std::string& klasse, CDialog& dialog) {
  if (klasse != "DlgFrmDruck") return std::nullopt;
  Antwortvorgabe v;
  v.antwort.result = IDOK;
  v.wer = "des Drucks";
  v.was = "Drucken";
  // The pages of the documents the job makes (the partners' attachments)
  // are drawn as they are printed; the form's own pages are drawn from its
  // window.
  CTFormularHandler* job = dynamic_cast<DlgFrmDruck&>(dialog).GetJob();
  if (!job) return v;
  job->SetSeitenBeobachter([this, job](const FormularPrintInfo& info, const CNFormBase& maske, const PtString& kopf) {
    if (info.m_pDocument) return;
    uint32_t nr = 0;
    for (const FormularPrintInfo& i : job->Infos()) {
      if (i.m_pDocClass == info.m_pDocClass) ++nr;
      if (&i == &info) break;
    }
    // "AnlageFB2017_1" of the third Anlage FB is "AnlageFB2017-3_1".
    std::string layout = maske.GetLayoutName().Utf8();
    if (!layout.empty() && layout.front() == '*') layout.erase(0, 1);
    const std::string datei =
        m_sitzung.Seiten().Zeichne(maske, kopf, Seitenname(layout, nr), m_formular + ", gedruckt: " + kopf.Utf8());
    if (!datei.empty()) std::cout << "  gedruckte Seite \"" << kopf << "\": " << instkonf::ImDatenordner(datei) << "\n";
  });
  return v;
}

std::string DruckeFormular(Mandantenlauf& lauf, uint32_t nummer, CView& ansicht) {
  const size_t vorher = fiskalkit::Druckauftraege().size();
  std::cout << "  Drucken (Befehl " << kBefehlDrucken << "):\n";
  const std::string formular = FormularTextVon(lauf.mandant, nummer);
  Drucken drucken(lauf.sitzung, formular);
  lauf.sitzung.Im(drucken, [&] { ansicht.SendMessage(WM_COMMAND, kBefehlDrucken); });
  if (fiskalkit::Druckauftraege().size() <= vorher) {
    std::cout << "  nicht gedruckt\n";
    return std::string();
  }
  const fiskalkit::DruckEintrag& druck = fiskalkit::Druckauftraege().back();
  if (druck.ablage.empty()) {
    std::cout << "  nicht im Listenmanager abgestellt: " << druck.fehler << "\n";
    std::string grund = druck.fehler;
    if (!grund.empty() && grund.back() == '.') grund.pop_back();
    lauf.sitzung.Fehler("Mandant " + std::to_string(lauf.mandant->GetMandantNr()) + ": der Ausdruck von " + formular +
                        " wurde nicht im Listenmanager abgestellt (" + grund + ")");
    return std::string();
  }
  lauf.sitzung.NimmBericht(druck.ablage);
  return druck.ablage;
}
