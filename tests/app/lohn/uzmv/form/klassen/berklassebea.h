#pragma once
// The EU employment certificate's and the side-income certificate's forms
// of the test catalogue opened in the form window, with a scripted payroll
// of employee 7 (running number 0) and the period February 2021.
#include <string>
#include <utility>
#include <vector>

#include "berechnungsfenster.h"
#include "form/src/zmvberechnungshilfe.h"
#include "objdb/clock.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"

namespace bea {

constexpr unsigned long kKey = 7;
constexpr unsigned long kKeyLfd1 = 7 | (1ul << 27);  // employee 7, running number 1
inline const char kUnvollstaendig[] = "Das Formular konnte nicht vollständig ausgefüllt werden.";

// Layout lines of the items von..bis of one kind.
inline std::string Bereich(int von, int bis, const char* art, int schritt = 1) {
  std::string text;
  int y = 10;
  for (int id = von; id <= bis; id += schritt, y += 22)
    text += std::to_string(id) + "|" + art + "|10," + std::to_string(y) + ",200,20|0|||\n";
  return text;
}

class Fenster : public Berechnungsfenster {
 protected:
  Fenster() {
    m_nAN = 7;
    m_Periode[0] = PtDate(1, 2, 2021);
    m_Periode[1] = PtDate(28, 2, 2021);
  }

  template <class Klasse>
  Klasse* OeffneSeite(unsigned long formular, int seite) {
    m_view = Berechnungsfenster::Oeffne(formular);
    auto* b = m_view ? dynamic_cast<Klasse*>(m_view->GetBerechnung()) : nullptr;
    if (b) m_view->ShowPage(seite);
    return b;
  }
  void Wert(const char* name, TVariant wert, unsigned long key = kKey) { m_lohn->Setze(2, key, name, 1, std::move(wert)); }
  void Wert(const char* name, const PtDate& von, const PtDate& bis, TVariant wert, unsigned long key = kKey,
            int index = 1) {
    m_lohn->SetzeZeitraum(2, key, name, index, von, bis, std::move(wert));
  }
  void Monatswert(const char* name, int monat, int jahr, TVariant wert, unsigned long key = kKey, int index = 1) {
    const PtDate erster(1, monat, jahr);
    Wert(name, erster, erster.LastOfMonth(), std::move(wert), key, index);
  }
  // Settled months from (monat, jahr) to February 2021.
  void AbgerechneteMonate(int monat, int jahr, unsigned long key = kKey) {
    for (TMonatJahr m(monat, jahr); m <= TMonatJahr(2, 2021); ++m) {
      Monatswert("AbrMonatVon", m.GetMonat(), m.GetJahr(), TVariant(DatumAlsText(m.FirstDay())), key);
      Monatswert("AbrMonatBis", m.GetMonat(), m.GetJahr(), TVariant(DatumAlsText(m.LastDay())), key);
    }
  }
  // An absence listed in the month with its index.
  void Fehlzeit(int monat, int jahr, int index, const char* von, const char* bis, const char* grund,
                unsigned long key = kKey) {
    Monatswert("FehlzeitVonZMV", monat, jahr, TVariant(von), key, index);
    Monatswert("FehlzeitBisZMV", monat, jahr, TVariant(bis), key, index);
    Monatswert("FehlzeitGrund", monat, jahr, TVariant(grund), key, index);
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool Haken(UINT id) { return m_view->GetCheck(id) == 1; }
  std::vector<std::string> Zeile(int basis, int breite) {
    std::vector<std::string> z;
    for (int i = 0; i < breite; ++i) z.push_back(T(static_cast<UINT>(basis + i)));
    return z;
  }
  std::vector<UINT> Angehakt(std::initializer_list<UINT> ids) {
    std::vector<UINT> an;
    for (UINT id : ids)
      if (Haken(id)) an.push_back(id);
    return an;
  }
  // The lines of the message queue, emptied.
  std::vector<std::string> Meldungen() {
    std::vector<std::string> zeilen;
    for (const auto& z : GetMessageQueue().GetLines()) zeilen.push_back(z.text.Utf8());
    GetMessageQueue().Clear();
    return zeilen;
  }

  ZMVFormular* m_view = nullptr;
};

}  // namespace bea
