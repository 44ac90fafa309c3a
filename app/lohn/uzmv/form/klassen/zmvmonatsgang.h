#pragma once
// The backward month walk of the electronic certificates' collectors: from
// the end of the period month by month back to a window start (some months
// before the period's begin, or the 1st of January of the end's year),
// never before the month of the entry, following a seamless re-entry into
// the earlier employment record. After the walk was told it reached an
// employment that does not continue, it goes one month further back and
// ends after the next month that counts.
#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse212114.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"

class TZMVFormular;

class Monatsgang {
 public:
  struct Art {
    // Months back from the period's begin to the window start.
    int fenster = 0;
    // The window starts on the 1st of January of the period end's year.
    bool jahresbeginn = false;
    // The window start is raised to the entry date.
    bool abEintritt = true;
    // The walk goes on while the cursor's date is not before the window
    // start (else while its month is not before the start's month).
    bool nachDatum = false;
    // Entry and exit in one month: the walk starts at the entry.
    bool eintrittsmonat = true;
  };

  Monatsgang(ZMVData* data, TZMVFormular* formular, unsigned long key, unsigned short lfdNr, const PtDate& von,
             const PtDate& bis, Art art)
      : m_data(data), m_formular(formular), m_key(key), m_lfdNr(lfdNr), m_cursor(bis), m_monat(bis), m_art(art) {
    m_eintritt = Lies("Eintritt", bis).AsDate();
    m_fensterStart = von;
    if (art.jahresbeginn)
      m_fensterStart = PtDate(1, 1, bis.Year());
    else
      vakit::Verwirf(MonatZurueck(m_fensterStart, m_fensterStart, -art.fenster),
                     "moved back in place: -1 only says it went before the old date");
    Klemme();
    if (art.eintrittsmonat) {
      const PtDate austritt = Lies("Austritt", PtDate::Null()).AsDate();
      if (m_eintritt.IsDate() && austritt.IsDate() && TMonatJahr(m_eintritt) == TMonatJahr(austritt)) {
        m_cursor = m_eintritt;
        m_monat = TMonatJahr(m_eintritt);
      }
    }
  }

  bool Weiter() const {
    const bool imFenster =
        m_art.nachDatum ? !(m_cursor < m_start) : !(TMonatJahr(m_cursor) < TMonatJahr(m_start));
    return !m_ende && imFenster && m_eintritt.IsDate() && !(m_cursor < m_eintritt.FirstOfMonth());
  }
  // The month was one that counts (a walk after the end stops now).
  void Gezaehlt() {
    if (m_letzter) m_ende = true;
  }
  void Schritt() {
    --m_monat;
    m_cursor = m_monat.GetDate();
    if (m_letzter) return;
    if (WechsleVorbeschaeftigung(m_data, m_key, m_lfdNr, m_cursor, m_eintritt, m_monat, m_formular)) {
      m_letzter = true;
      --m_monat;
      m_cursor = m_monat.GetDate();
    }
    Klemme();
  }
  TVariant Lies(const char* name, const PtDate& datum, bool* gelesen = nullptr) const {
    TVariant wert;
    const bool ok = m_data && m_data->GetWert(ZMVData::eARBEITNEHMER, m_key, PtString(name), datum, datum, wert, 1) == 0;
    if (gelesen) *gelesen = ok;
    return ok ? wert : TVariant();
  }
  TVariant Lies(const char* name, bool* gelesen = nullptr) const { return Lies(name, m_cursor, gelesen); }
  bool Beschaeftigt() const { return ZMVBerKlasse212114::IstBeschaeftigungsmonat(m_data, m_key, m_cursor); }
  // "01.MM.JJJJ", in the month of the entry its day.
  PtString Datum() const {
    const int tag = m_eintritt.IsDate() && TMonatJahr(m_eintritt) == m_monat ? m_eintritt.Day() : 1;
    return PtString(tag < 10 ? "0" : "") + PtString(tag) + PtString(".") + m_monat.GetAsString();
  }
  const PtDate& Cursor() const { return m_cursor; }
  unsigned long Key() const { return m_key; }

 private:
  void Klemme() {
    m_start = m_art.abEintritt && m_eintritt.IsDate() && m_fensterStart < m_eintritt ? m_eintritt : m_fensterStart;
  }

  ZMVData* m_data;
  TZMVFormular* m_formular;
  unsigned long m_key;
  unsigned short m_lfdNr;
  PtDate m_cursor;
  TMonatJahr m_monat;
  Art m_art;
  PtDate m_eintritt = PtDate::Null(), m_fensterStart = PtDate::Null(), m_start = PtDate::Null();
  bool m_letzter = false, m_ende = false;
};
