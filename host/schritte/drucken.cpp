// A print the run starts: the print dialog prints, the attachments' pages
// are drawn as the job prints them.
#include <filesystem>
#include <iostream>

#include "antworten.h"
#include "fiskalkit/fiskalkit.h"
#include "formularfenster.h"
#include "modulsitzung.h"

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
    if (!datei.empty()) std::cout << "  gedruckte Seite \"" << kopf << "\": " << datei << "\n";
  });
  return v;
}
