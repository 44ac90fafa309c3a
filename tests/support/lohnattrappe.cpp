/*
 * Plays the payroll project (type 7) with answers a test sets beforehand, and records what it is
 * asked. GetWert notes the question, then tries m_Sonder, the walk through the employees in
 * m_Walk, the exact entries of Setze and last the periods of SetzeZeitraum. The place in the walk
 * stays in m_nWalkPos between calls, so the order of the questions matters. The other methods give
 * back preset results, and the writing and accounting calls also keep their arguments.
 */
#include "support/lohnattrappe.h"

#include "trq/rqxml.h"

namespace testsupport {

LohnAttrappe* LohnAttrappe::Installiere() {
  auto* lohn = new LohnAttrappe();
  // The object exists before the first request, so a test can fill it early. The factory hands out
  // this same object each time and calls Remember() for each hand-out.
  RQManager::SetNewHandler(7, 0, RQManager::ProjectFactory([lohn](TProject*& out, TMandant*, MandantenProjektIndex*) {
                             lohn->Remember();
                             out = lohn;
                             return 0;
                           }));
  return lohn;
}

void LohnAttrappe::Setze(int lohnType, unsigned long key, const std::string& name, int index, TVariant value,
                         int rc) {
  m_Tabelle[{lohnType, key, name, index}] = Antwort{rc, value};
}

void LohnAttrappe::SetzeZeitraum(int lohnType, unsigned long key, const std::string& name, int index,
                                 const PtDate& von, const PtDate& bis, TVariant value) {
  auto& zeilen = m_Zeitraeume[{lohnType, key, name, index}];
  // Just a period with the same two dates is replaced. Others are added even if they overlap, and
  // FindeZeitraum chooses among them.
  for (Zeitraum& z : zeilen)
    if (z.von == von && z.bis == bis) {
      z.value = std::move(value);
      return;
    }
  zeilen.push_back(Zeitraum{von, bis, std::move(value)});
}

bool LohnAttrappe::FindeZeitraum(int lohnType, unsigned long key, const std::string& name, int index,
                                 const PtDate& from, const PtDate& to, TVariant& value) const {
  auto it = m_Zeitraeume.find({lohnType, key, name, index});
  if (it == m_Zeitraeume.end()) return false;
  // A missing date takes the other one, so a single date asks for that day. With neither, no
  // period is ruled out.
  const PtDate bisZu = to.IsDate() ? to : from;
  const PtDate seit = from.IsDate() ? from : to;
  const Zeitraum* bester = nullptr;
  for (const Zeitraum& z : it->second) {
    if (bisZu.IsDate() && z.von.IsDate() && z.von > bisZu) continue;
    if (seit.IsDate() && z.bis.IsDate() && z.bis < seit) continue;
    // Of the periods that meet the question the latest start wins: with January to June and April
    // to December, May gets the April one. On equal starts the one set first stays.
    if (!bester || z.von > bester->von) bester = &z;
  }
  if (!bester) return false;
  value = bester->value;
  return true;
}

std::vector<LohnAttrappe::Frage> LohnAttrappe::FragenNach(const std::string& name) const {
  std::vector<Frage> out;
  for (const Frage& f : m_Fragen)
    if (f.name == name) out.push_back(f);
  return out;
}

int LohnAttrappe::GetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                          const PtDate& to, TVariant& value, int index) {
  Frage frage{lohnType, key, name.Utf8(), from, to, index};
  m_Fragen.push_back(frage);
  int rc = -1;
  // The question is recorded already, so FragenNach also finds those that m_Sonder answers.
  if (m_Sonder && m_Sonder(frage, value, rc)) return rc;
  // Asked with a date, the start of an empty walk succeeds with the value 0; asked without one, it
  // fails further down with -1.
  if (lohnType == Arbeitnehmer && key == 0 && name.IsEmpty() && index == IndexErster &&
      (from.IsDate() || to.IsDate())) {
    if (m_nListeRc != 0) return m_nListeRc;
    m_nWalkPos = 0;
    value.Set(static_cast<long>(m_Walk.empty() ? 0 : m_Walk.front()));
    return 0;
  }
  if (lohnType == Arbeitnehmer && key == 0 && name.IsEmpty() && index == IndexZeile) {
    // The value works both ways here: it brings the row, counted from 0, and takes back the key
    // found there.
    const long zeile = value.AsLong();
    if (zeile < 0 || static_cast<size_t>(zeile) >= m_Walk.size()) return -1;
    m_nWalkPos = static_cast<size_t>(zeile);
    value.Set(static_cast<long>(m_Walk[m_nWalkPos]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexWert) index = 1;
  if (lohnType == Arbeitnehmer && key == 0 && name.IsEmpty() && (index == IndexErster || index == IndexNaechster)) {
    size_t pos = index == IndexErster ? 0 : m_nWalkPos + 1;
    // The place moves only when there is a next employee, so a question past the end can be
    // repeated and fails again.
    if (pos >= m_Walk.size()) return -1;
    m_nWalkPos = pos;
    value.Set(static_cast<long>(m_Walk[pos]));
    return 0;
  }
  if (lohnType == Arbeitnehmer && index == IndexAktuell) {
    if (key == 0 && name == "Anzahl") {
      value.Set(static_cast<long>(m_Walk.size()));
      return 0;
    }
    // Key 0 means the employee at whom the walk stands: with 5 and 9 in m_Walk and place 1, the
    // lookup below uses key 9.
    if (key == 0) {
      if (m_nWalkPos >= m_Walk.size()) return -1;
      key = m_Walk[m_nWalkPos];
    }
    index = 1;
  }
  // An exact entry wins even when it is set to fail; the periods are asked only if there is none.
  // On a failure set there the caller's value stays untouched.
  auto it = m_Tabelle.find({lohnType, key, name.Utf8(), index});
  if (it == m_Tabelle.end()) return FindeZeitraum(lohnType, key, name.Utf8(), index, from, to, value) ? 0 : -1;
  if (it->second.rc == 0) value = it->second.value;
  return it->second.rc;
}

int LohnAttrappe::GetWertFormatted(int lohnType, unsigned long key, const PtString& name, const PtDate& from,
                                   const PtDate& to, PtString& text, int index) {
  TVariant v;
  // Goes through GetWert, so this question is recorded too. The brackets tell the formatted text
  // from the plain value: 12 becomes "[12]".
  int rc = GetWert(lohnType, key, name, from, to, v, index);
  if (rc == 0) text = "[" + v.AsString() + "]";
  return rc;
}

int LohnAttrappe::SetWert(int lohnType, unsigned long key, const PtString& name, const PtDate& from, const PtDate& to,
                          TVariant& value, int index) {
  // Both lists grow together, so one position gives a write and its value, also when the preset
  // result is a failure. The write does not reach m_Tabelle, so GetWert does not return it.
  m_Schreib.push_back(Frage{lohnType, key, name.Utf8(), from, to, index});
  m_SchreibWerte.push_back(value);
  return m_nSetWertRc;
}

int LohnAttrappe::GetANinMonat(unsigned long, unsigned short, PtDate, std::vector<unsigned long>& keys) {
  keys = m_ANinMonat;
  // An empty list counts as a failure, though keys has been emptied by then.
  return keys.empty() ? -1 : 0;
}

int LohnAttrappe::GetAbrMonat(int, int& value, PtDate& date) {
  value = 0;
  date = m_AbrMonat;
  return m_AbrMonat.IsDate() ? 0 : -1;
}

int LohnAttrappe::GetMeldeMonat(unsigned long, TMonatJahr& month) {
  if (m_nMeldeRc == 0) month = m_MeldeMonat;
  return m_nMeldeRc;
}

int LohnAttrappe::GetPrevAN(unsigned long, unsigned short, unsigned long& prevNumber, unsigned short& prevLfdNr) {
  if (m_nPrevRc == 0) {
    prevNumber = m_nPrevNr;
    prevLfdNr = m_nPrevLfd;
  }
  return m_nPrevRc;
}

int LohnAttrappe::SimulierteAbrechnung(RQXMLItem* konfiguration, int value) {
  // A copy is kept, taken before m_BeiAbrechnung can change the item. A null configuration is kept
  // as null so that both lists stay in step.
  m_Abrechnungen.push_back(konfiguration ? std::shared_ptr<RQXMLItem>(konfiguration->Duplicate()) : nullptr);
  m_AbrechnungWerte.push_back(value);
  if (konfiguration && m_BeiAbrechnung) m_BeiAbrechnung(*konfiguration);
  return m_nAbrechnungRc;
}

}  // namespace testsupport
