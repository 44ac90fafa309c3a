/*
 * Fills the host's work lists from a fixed table of entries and answers rights questions by two
 * separate paths. The named checks each hand a right number and a mask to HasZMVRight, which
 * fetches another module's dictionary on demand, keeps it until destruction and forwards the
 * question to it. HasRight looks at the enabled flag alone and ignores its arguments. Clearing
 * that flag makes both paths refuse.
 */
#include "prjzmvip/tworkitemdictionaryitem20.h"

#include "bbase/zmvauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"

namespace {
constexpr const char* kAdresse = "korvane://ZMV?mandant=$(MANDANT)";
}  // namespace

TWorkItemDictionaryItem20::TWorkItemDictionaryItem20() { SetProjektNr(zmv::kProjekt); }

// Gives back the reference HasZMVRight obtained; the pointer is still null when no check ever
// reached the payroll dictionary.
TWorkItemDictionaryItem20::~TWorkItemDictionaryItem20() {
  if (m_pLohnWorkItems) m_pLohnWorkItems->Forget();
}

int TWorkItemDictionaryItem20::LoadItems() {
  struct Eintrag {
    unsigned long id;
    const char* name;
    const char* beschreibung;
    int typ;
  };
  static const Eintrag kItems[] = {
      {2000, "ZMV", "Bestandsmanager Bescheinigungs- und Formularwesen", TWorkItem::Ansicht},
      {2001, "Neues Formular ...", "Neuanlage Bescheinigungs- und Formularwesen (z.B.: Arbeitsbescheinigung)",
       TWorkItem::Ansicht},
      {2002, "Bestandsmanager ...", "Bestandsmanager Bescheinigungs- und Formularwesen", TWorkItem::Ansicht},
      {2003, "eStatistik.core - Einstellungen", "Verwaltung der Datenübermittlung eStatistik.core",
       TWorkItem::Ansicht},
      {2004, "Vierteljährliche Verdiensterhebung",
       "Bereitstellung der Meldungen zur Vierteljährlichen Verdiensterhebung für eStatistik.core starten",
       TWorkItem::Start},
      {2005, "Bereitgestellte Meldungen", "Anzeige der bereitgestellten Meldungen für eStatistik.core",
       TWorkItem::Ansicht},
      {2006, "Aufgegebene Meldungen", "Anzeige der aufgegebenen Meldungen für eStatistik.core", TWorkItem::Ansicht},
      {2010, "Bescheinigungen EEL", "Bereitstellung der Entgeltbescheinigungen starten", TWorkItem::Start},
      {2011, "Bereitgestellte EEL-Meldungen", "Anzeige der bereitgestellten Entgeltbescheinigungen",
       TWorkItem::Ansicht},
      {2012, "Aufgegebene EEL-Meldungen", "Anzeige der aufgegebenen Entgeltbescheinigungen", TWorkItem::Ansicht},
      {2014, "Schließen EEL-Meldungen", "Schließen der Entgeltbescheinigungen", TWorkItem::Start},
  };
  // Project number and address are the same for every row, so a new entry needs only a row in the
  // table. Row 2010, for instance, is added under project 20 as a Start item.
  for (const Eintrag& e : kItems) AddItem(20, e.id, e.name, kAdresse, e.beschreibung, e.typ);
  return 0;
}

int TWorkItemDictionaryItem20::HasRight(int, int, unsigned long) { return m_bEnabled ? 1 : 0; }

bool TWorkItemDictionaryItem20::HasZMVRight(int recht, unsigned long maske) {
  if (!m_bEnabled) return false;
  // The pointer is stored only when the fetch reports success, so after a failure it stays null
  // and the next check tries again.
  if (!m_pLohnWorkItems) {
    RQManager* manager = GetCurrentRQManager();
    TObject* out = nullptr;
    if (manager && manager->GetInterface(TInterface(zmv::kLohnProjekt, 0, kInterfaceId), out) == 0) m_pLohnWorkItems = out;
  }
  // The cast yields null for a missing object as well as for one of another type, so both end in
  // the refusal below.
  auto* lohn = dynamic_cast<TWorkItemDictionaryItem*>(m_pLohnWorkItems);
  if (!lohn) {
    // Without the payroll module's rights administration no right can be
    // checked, and a right that cannot be checked is not granted.
    if (!m_bFehlerGemeldet) {
      // Limits the message to one per dictionary object; later checks that fail here are refused
      // silently.
      m_bFehlerGemeldet = true;
      GetMessageQueue() << error
                        << "Die Benutzerrechte des Lohnmoduls können nicht geprüft werden; die Funktion ist gesperrt."
                        << endl;
    }
    return false;
  }
  return lohn->HasRight(zmv::kLohnProjekt, recht, maske) != 0;
}

// Both numbers are passed on unchanged: CheckEELRightDrucken, for example, ends in
// HasRight(zmv::kLohnProjekt, 4004, 2), and a non-zero answer counts as granted.
bool TWorkItemDictionaryItem20::CheckEELRightErstellen() { return HasZMVRight(4003, 0); }
bool TWorkItemDictionaryItem20::CheckEELRightStart() { return HasZMVRight(4004, 1); }
bool TWorkItemDictionaryItem20::CheckEELRightDrucken() { return HasZMVRight(4004, 2); }
bool TWorkItemDictionaryItem20::CheckEELRightLoeschenBereitgestellte() { return HasZMVRight(4004, 16); }
bool TWorkItemDictionaryItem20::CheckEELRightLoeschenAufgegebene() { return HasZMVRight(4004, 16); }
bool TWorkItemDictionaryItem20::CheckBEARightErstellen() { return HasZMVRight(4006, 1); }
bool TWorkItemDictionaryItem20::CheckBEARightStart() { return HasZMVRight(4006, 1); }
bool TWorkItemDictionaryItem20::CheckBEARightDrucken() { return HasZMVRight(4006, 2); }
bool TWorkItemDictionaryItem20::CheckBEARightLoeschenBereitgestellte() { return HasZMVRight(4006, 16); }
bool TWorkItemDictionaryItem20::CheckBEARightLoeschenAufgegebene() { return HasZMVRight(4006, 64); }
bool TWorkItemDictionaryItem20::CheckRightOptionen() { return HasZMVRight(4007, 0); }
