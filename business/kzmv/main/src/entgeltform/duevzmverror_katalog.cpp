// The catalogue of official error descriptions of the EEL procedure: the
// checks report a broken rule under its error code ("DSLW242"), and the
// error takes its message and kind from here. One table for the process,
// built on the first lookup; DeleteFehlerListe frees it and the next lookup
// builds it again. Errors copy the texts they take, so freeing the table
// never leaves an error without its message.
#include <map>
#include <memory>
#include <mutex>

#include "entgeltform/entgeltformulardaten.h"

namespace {

// The form in which an entry is looked up. Fuelle makes it const and shared, so a lookup can hold
// on to one entry while the table itself is being cleared.
struct FehlerBeschreibung {
  PtString m_Version;  // procedure version of the texts
  PtString m_Hinweis;  // short description
  PtString m_Meldung;  // message of an error built from the code
  eEntgeltErrorTyps m_eFehlerTyp;
};

// Plain pointers to string literals let the whole table be a compile-time constant; PtString
// objects come into being only when Fuelle runs.
struct Eintrag {
  const char* sCode;
  const char* sHinweis;
  const char* sMeldung;
};

// The texts as the procedure publishes them, slips included.
constexpr Eintrag kEintraege[] = {
    {"DSLW242",
     "Nur J zulässig für Abgabegründe „01“, „02“, „04“, „11“, „12“, „21“, „22“, „23“ oder „31“ (Anlage 2 der Gemeinsamen Grundsätze)",
     "MM-ENTGELT nur J zulässig für diesen Abgabegrund Bei Abgabegründen „01“, „02“, „04“, „11“, „12“, „21“, „22“, „23“ oder „31“ (Anlage 2 der Gemeinsamen Grundsätze) ist im Feld „MM-ENTGELT“ nur ein „J“ zulässig."},
    {"DSLW243",
     "Nur N zulässig für Abgabegründe „41“, „51“, „61“ oder „71“ (Anlage 2 der Gemeinsamen Grundsätze)",
     "MM-ENTGELT nur N zulässig für diesen Abgabegrund Bei den Abgabegründen „41“, „51“, „61“ oder „71“ (Anlage 2 der Gemeinsamen Grundsätze) ist im Feld „MM-ENTGELT“ nur ein „N“ zulässig."},
    {"DSLW244",
     "MM-ENTGELT nur J zul. bei Abgabegr.03+ENDE-BV-ZUM(DBMU) logisch",
     "Beim Abgabegrund \"03\" (Anlage 2 der Gemeinsamen Grundsätze) ist nur \"J\" zulässig, wenn im Feld \"ENDE-BV-ZUM\" (Stellen 037-044 im DBMU) ein logisch richtiges Datum enthalten ist."},
    {"DSLW245",
     "MM-ENTGELT nur N zul. bei Abgabegr.03+ENDE-BV-ZUM(DBMU) Grundst.",
     "Beim Abgabegrund \"03\" (Anlage 2 der Gemeinsamen Grundsätze) ist nur \"N\" zulässig, wenn im Feld \"ENDE-BV-ZUM\" (Stellen 037-044 im DBMU) Grundstellung enthalten ist:\nFehltage ohne Arbeitsentgelt (Punkt 5) sind nur zu melden, wenn das Beschäftigungsverhältnis beendet wurde (Punkt 1.3)."},
    {"DSLW372",
     "MM-TRAKUG nur N zulässig für diesen Abgabegrund",
     "Bei den Abgabegründen \"11\", \"12\", \"31\", \"41\", \"51\", \"61\" oder \"71\" (Anlage 2 der Gemeinsamen Grundsätze) ist im Feld \"MM-TRAKUG\" nur ein \"N\" zulässig."},
    {"DSLW373",
     "MM-TRAKUG nur J zulässig bei MM-KUG (DBAL) gleich 3",
     "Im Feld \"MM-TRAKUG\" ist nur \"J\" zulässig, wenn im Feld \"MM-KUG\" (Stelle 058 im DBAL) der Wert \"3\" enthalten ist."},
    {"DBAL040",
     "DATUM-EGZBIS ist logisch falsch für diesen Abgabegrund",
     " Das Feld \"DATUM-EGZBIS\" darf nur ein logisch richtiges Datum oder Grundstellung beim Abgabegrund \"02\" oder \"23\" (Stellen 273-274 im DSLW) enthalten."},
    {"DBAL041",
     "DATUM-EGZBIS ist kleiner als DATUM-LETZTAG",
     " Das Datum im Feld \"DATUM-EGZBIS\" darf nicht kleiner sein als das Datum im Feld \"DATUM-LETZTAG\"."},
    {"DBAL121",
     "MM-TRAKUG nur J zulässig bei MM-KUG gleich 3",
     "Im Feld \"MM-TRAKUG\" (Stelle 292 im DSLW) ist nur \"J\" zulässig, wenn im Feld \"MM-KUG\" der Wert \"3\" enthalten ist. Ausnahmen: Abgabegründe \"11\", \"12\" und \"31\"."},
    {"DBAL122",
     "MM-TRAKUG nur N zulässig bei MM-KUG gleich 1, 2 oder Grundst.",
     "Im Feld \"MM-TRAKUG\" (Stelle 292 im DSLW) ist nur \"N\" zulässig, wenn im Feld \"MM-KUG\" Grundstellung, \"1\" oder \"2\" enthalten ist."},
    {"DBAE071",
     "Nur Wert größer Grundstellung zulässig - MM-KUG = 1 od. 2",
     "Bei Wert \"1\" oder \"2\" im Feld \"MM-KUG\" im Datenbaustein DBAL (Stellen 058-058) ist im Feld \"Brutoo-1\" nur ein Wert größer Grundstellung (00000000) zulässig."},
    {"DBAE072",
     "Grundstellung nur zulässig wenn MM-KUG = 3",
     "Bei Wert \"3\" im Feld \"MM-KUG\" im Datenbaustein DBAL (Stellen 058-058) ist im Feld \"BRUTTO-1\" nur Grundstellung (00000000) zulässig."},
    {"DBAE082",
     "Nur Wert größer 0 zulässig",
     "Nur Wert größer 0 zulässig"},
    {"DBAE083",
     "Nur Grundstellung erlaubt",
     "Nur Grundstellung erlaubt"},
    {"DBAE101",
     "Bei Entgeltart Stundenlohn ist die Angabe der Stunden in denen das Bruttoarbeitsentgelt erzielt wurde erforderlich",
     "Bei Entgart = 1 ist J in MM_ZEITKG erforderlich"},
    {"DBAE102",
     "Die Angabe der Stunden in denen das Bruttoarbeitsentgelt erzielt wurde ist nur bei Entgeltart Stundenlohn zulässig",
     "DBAE102 Das Arbeitsentgelt wird nicht als Stundenlohn gezahlt (Abschnitt 2.3): Arbeitszeit darf nicht angegeben sein (Abschnitt 4)."},
    {"DBUN011",
     "Unfallaktenzeichen muß angegeben werden, da DGUV Empfänger ist (Abschnitt 1.3)",
     "Unfallaktenzeichen muß angegeben werden, da DGUV Empfänger ist (Abschnitt 1.3)"},
    {"DBUN030",
     "Grundstellung nicht zulässig, da DGUV Empfänger der Daten ist (Abschnitt 1.3)",
     "Grundstellung nicht zulässig, da DGUV Empfänger der Daten ist (Abschnitt 1.3)"},
    {"DBMU092",
     "Das Arbeitsentgelt wird teilweise weitergezahlt (Abschnitt 1.4): Feld enthält Wert, dann muss auch das Feld Netto einen Wert enthalten.",
     "Das Arbeitsentgelt wird teilweise weitergezahlt (Abschnitt 1.4): Feld enthält Wert, dann muss auch das Feld Netto einen Wert enthalten."},
    {"DBAV020",
     "Grund der Anforderung (Abschnitt 1.1).",
     "Grund wurde nicht korrekt angegeben."},
};

using FehlerListe = std::map<PtString, std::shared_ptr<const FehlerBeschreibung>>;

// The mutex guards the map. Lookup and clearing both take it before they touch the list, and any
// new access must do the same.
struct Katalog {
  std::mutex sperre;
  FehlerListe liste;
};

// The local static is constructed on the first call, and the language lets only one thread do so.
// DeleteFehlerListe empties the list but leaves this object and its mutex in place for the next
// lookup.
Katalog& GetKatalog() {
  static Katalog katalog;
  return katalog;
}

// Takes no lock itself, so the caller must already hold the catalogue's mutex. Every entry gets
// the same version and the kind eFehlerPruefung; a code that needs another kind would need a
// further column in Eintrag.
void Fuelle(FehlerListe& liste) {
  for (const Eintrag& e : kEintraege) {
    // Assignment through the index operator means that a code listed twice would keep its last
    // texts, without any notice.
    liste[PtString(e.sCode)] = std::make_shared<const FehlerBeschreibung>(
        FehlerBeschreibung{PtString("6.0.1"), PtString(e.sHinweis), PtString(e.sMeldung), eFehlerPruefung});
  }
}

}  // namespace

// Looks the code up as it is given and fills the three outputs from the entry. An unknown code
// leaves all three untouched and reports nothing, so a caller must set them beforehand to be able
// to tell. For "DBAE083" both texts become "Nur Grundstellung erlaubt" and the kind
// eFehlerPruefung.
void DUEVZMVError::GetFehlerbeschreibung(PtString sFehlerCode, PtString& sHinweis, PtString& sMeldung,
                                         eEntgeltErrorTyps& eTyp) {
  // Declared outside the locked block because the entry is still read after the lock is released.
  std::shared_ptr<const FehlerBeschreibung> pEintrag;
  {
    Katalog& katalog = GetKatalog();
    std::lock_guard<std::mutex> lock(katalog.sperre);
    // An empty map is the only sign that the table is not built. That works because kEintraege has
    // rows, so a filled map is never empty. The test must stay under the lock, or two threads
    // could fill the map at once.
    if (katalog.liste.empty()) Fuelle(katalog.liste);
    auto it = katalog.liste.find(sFehlerCode);
    if (it == katalog.liste.end()) return;
    // Copying the shared pointer makes this call a co-owner. If another thread runs
    // DeleteFehlerListe right after the lock is released, the map drops its share, but the entry
    // lives on until this function returns. A plain pointer or the iterator would dangle in that
    // case.
    pEintrag = it->second;
  }
  sHinweis = pEintrag->m_Hinweis;
  sMeldung = pEintrag->m_Meldung;
  eTyp = pEintrag->m_eFehlerTyp;
}

// Drops the map's share of each entry. An entry that a running lookup still holds is freed only
// when that lookup ends. May be called repeatedly, and also before the first lookup.
void DUEVZMVError::DeleteFehlerListe() {
  Katalog& katalog = GetKatalog();
  std::lock_guard<std::mutex> lock(katalog.sperre);
  katalog.liste.clear();
}
