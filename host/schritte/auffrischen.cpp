// A refresh's dialogs answered as a clerk who refreshes a form answers
// them.
#include "antworten.h"
#include "rahmen32/bedienung.h"
#include "vakit/ergebnis.h"

namespace {

// The period dialog's refresh button; the box of a request's period dialog
// that confirms its data.
constexpr UINT kAktualisieren = 10062;
constexpr UINT kBestaetigt = 16501;

}  // namespace

bool Auffrischen::IstZeitraumdialog(const std::string& klasse) {
  return klasse == "ZMVFormZeitraumDialog" || klasse.starts_with("ZMVENTGELT");
}

std::optional<Antwortvorgabe> Auffrischen::Vorgabe(const std::string& klasse, CDialog& dialog) {
  if (!IstZeitraumdialog(klasse)) return std::nullopt;
  // The refresh button where the dialog has one, else OK; a locked button
  // cannot be pressed.
  Antwortvorgabe v;
  v.wer = "der Aktualisierung";
  v.antwort.result = IDOK;
  if (bedienung::IstFrei(dialog, kAktualisieren)) {
    // Free when the answer was chosen, the dialog still open.
    v.antwort.aktion = [](CDialog& d) {
      vakit::Verwirf(bedienung::Klicke(d, kAktualisieren), "a button no longer free leaves the answer chosen");
    };
    v.was = "Aktualisieren";
  } else if (bedienung::IstFrei(dialog, kBestaetigt) && dynamic_cast<CNFormBase*>(&dialog)) {
    // A request's dialog: the data are confirmed as checked, which opens
    // its OK.
    v.antwort.aktion = [](CDialog& d) {
      vakit::Verwirf(bedienung::Hake(d, dynamic_cast<CNFormBase&>(d), kBestaetigt),
                     "a box no longer there leaves the answer chosen");
    };
    v.was = "Die Angaben sind geprüft, OK";
  } else {
    v.antwort.result = bedienung::IstFrei(dialog, IDOK) ? IDOK : IDCANCEL;
    v.was = v.antwort.result == IDOK ? "OK" : "Abbrechen, OK gesperrt";
  }
  return v;
}
