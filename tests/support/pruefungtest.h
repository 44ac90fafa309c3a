#pragma once
// Fixture of the certificate check tests: one certificate of a form type,
// built under the procedure version in force on a chosen day (the clock
// stays on that day until the next certificate or the end of the test),
// whose fields the tests set directly, and the errors its result record
// collected in a form that compares whole.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "objdb/clock.h"
#include "support/entgelttest.h"

namespace pruefungtest {

// A day on which a procedure version is in force.
struct Stichtag {
  int nJahr, nMonat, nTag;
};
constexpr Stichtag kV50{2017, 12, 31};
constexpr Stichtag kV900{2018, 5, 2};
constexpr Stichtag kV901{2019, 6, 3};
constexpr Stichtag kV1000{2021, 4, 20};

// One recorded error.
struct Fehler {
  std::string sUeberschrift;
  std::string sMeldung;
  int nFormFeld = 0;
  int nSeite = 0;
  int nTyp = 0;
  std::vector<int> vWeitere;

  bool operator==(const Fehler&) const = default;
  friend void PrintTo(const Fehler& f, std::ostream* os) {
    *os << "{\"" << f.sUeberschrift << "\" / \"" << f.sMeldung << "\", item " << f.nFormFeld << ", page " << f.nSeite
        << ", type " << f.nTyp << ", further";
    for (int n : f.vWeitere) *os << " " << n;
    *os << "}";
  }
};

class PruefTest : public entgelttest::EntgeltTest {
 protected:
  using DUEVSatz = EntgeltFormular::DUEVSatz;

  // A certificate of the form type for employee nAN (0: none).
  EntgeltFormular& Zertifikat(int nTyp, Stichtag tag = kV1000, unsigned long nAN = 1, bool bMitDaten = true) {
    m_pZert.reset();
    m_uhr.reset();
    m_uhr.emplace(tag.nJahr, tag.nMonat, tag.nTag);
    m_pFormular.Reset(Formular(static_cast<unsigned long>(nTyp) * 100 + 21, nAN).Release());
    m_pDaten = std::make_unique<EntgeltFormularDaten>();
    m_pZert = std::make_unique<EntgeltFormular>(m_pMandant, m_pFormular.Get(), bMitDaten ? m_pDaten.get() : nullptr,
                                                entgelttest::Typ(nTyp));
    return *m_pZert;
  }

  DUEVSatz& Feld(int nId) {
    DUEVSatz* pFeld = m_pZert->GetDUEVSatzById(nId);
    if (!pFeld) throw std::runtime_error("the certificate has no field " + std::to_string(nId));
    return *pFeld;
  }

  // Sets the value texts of fields; a field the certificate lacks fails.
  void Setze(std::initializer_list<std::pair<int, const char*>> vWerte) {
    for (const auto& [nId, sWert] : vWerte) Feld(nId).Set(sWert);
  }

  // Items of the stored form.
  void SetzeItems(std::initializer_list<std::pair<unsigned, const char*>> vItems) {
    ASSERT_EQ(m_pFormular->BeginUpdate(), 0);
    for (const auto& [nItem, sWert] : vItems) m_pFormular->SetID(nItem, sWert);
    ASSERT_EQ(m_pFormular->CommitUpdate(0), 0);
  }

  // The individual check of one field.
  int Pruefe(int nId) { return m_pZert->ValidateIndividuel(&Feld(nId)); }

  // The errors collected so far.
  std::vector<Fehler> Fehlerliste() const {
    std::vector<Fehler> v;
    for (const auto& p : m_pDaten->GetFehlerListe()) {
      v.push_back({p->m_sUeberschrift.Utf8(), p->m_sMeldung.Utf8(), p->m_nFormFeld, p->m_nSeite,
                   static_cast<int>(p->m_eTyp), p->m_vWeitereFormFelder});
    }
    return v;
  }
  // Heading and message of every error, "heading|message".
  std::vector<std::string> Texte() const {
    std::vector<std::string> v;
    for (const Fehler& f : Fehlerliste()) v.push_back(f.sUeberschrift + "|" + f.sMeldung);
    return v;
  }
  void LeereFehler() {
    m_pDaten->RemoveAllErrors();
    m_pDaten->SetFehlerStatus(EntgeltFormularDaten::eStatusOffen);
  }

  // The description of a field as its error heading shows it.
  std::string Beschreibung(int nId) { return Feld(nId).m_sBeschreibung.Utf8(); }

  // Whether the filling's services that some checks read are in the
  // library yet: items of the stored form read by form type, block
  // presence, and the record form of values.
  bool LiestItems() {
    SetzeItems({{1999, "x"}});
    PtString s;
    m_pZert->GetId(1999, s, m_pZert->GetFelder().front().get(), DatUebTyp::GetDatUebTyp(m_pZert->GetFormularTyp()));
    return s == "x";
  }

  std::optional<objdb::ScopedClock> m_uhr;
  TRef<TZMVFormular> m_pFormular;
  std::unique_ptr<EntgeltFormularDaten> m_pDaten;
  std::unique_ptr<EntgeltFormular> m_pZert;
};

}  // namespace pruefungtest
