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
    for (const auto& [nItem, sWert] : vItems) EXPECT_EQ(m_pFormular->SetID(nItem, sWert), 0);
    ASSERT_EQ(m_pFormular->CommitUpdate(0), 0);
  }

  // Marks the blocks of the fields present as the filling does; whether
  // every one of them is present.
  bool MarkiereBausteine(std::initializer_list<int> vIds) {
    for (int nId : vIds) m_pZert->AddDatenbaustein(&Feld(nId));
    for (int nId : vIds)
      if (!m_pZert->HasDatenbaustein(Feld(nId).m_eDatenbaustein)) return false;
    return true;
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

  // One case of an individual rule: a certificate of the form type under
  // the version of the day, the values set, the field checked. The expected
  // error is heading and message; a heading "@CODE" stands for a code error
  // (the field's description and the catalogue's message); no heading: no
  // error.
  struct Fall {
    int nTyp;
    Stichtag tag;
    std::vector<std::pair<int, const char*>> vWerte;
    int nFeld;
    std::string sUeberschrift;
    std::string sMeldung;
  };

  // Runs the case; the certificate of the last case is reused (with every
  // value and error cleared) when form type and day are the same.
  void Lauf(const Fall& f) {
    bool bGleich = m_pZert && m_nTyp == f.nTyp && m_tag.nJahr == f.tag.nJahr && m_tag.nMonat == f.tag.nMonat &&
                   m_tag.nTag == f.tag.nTag;
    if (bGleich) {
      for (const auto& p : m_pZert->GetFelder()) {
        p->SetEmpty();
        p->SetNeinFeld("");
      }
      LeereFehler();
    } else {
      Zertifikat(f.nTyp, f.tag);
      m_nTyp = f.nTyp;
      m_tag = f.tag;
    }
    for (const auto& [nId, sWert] : f.vWerte) Feld(nId).Set(sWert);
    std::vector<std::string> vErwartet;
    if (f.sUeberschrift.rfind("@", 0) == 0) {
      DUEVZMVError code{PtString(f.sUeberschrift.substr(1))};
      EXPECT_FALSE(code.m_sMeldung.IsEmpty()) << f.sUeberschrift;
      vErwartet.push_back(Beschreibung(f.nFeld) + "|" + code.m_sMeldung.Utf8());
    } else if (!f.sUeberschrift.empty() || !f.sMeldung.empty()) {
      vErwartet.push_back(f.sUeberschrift + "|" + f.sMeldung);
    }
    int nRes = Pruefe(f.nFeld);
    EXPECT_EQ(Texte(), vErwartet) << Beschreibe(f);
    EXPECT_EQ(nRes, vErwartet.empty() ? 0 : -1) << Beschreibe(f);
  }
  void Laeufe(const std::vector<Fall>& vFaelle) {
    for (const Fall& f : vFaelle) Lauf(f);
  }
  static std::string Beschreibe(const Fall& f) {
    std::string s = "field " + std::to_string(f.nFeld) + ", form " + std::to_string(f.nTyp) + ", " +
                    std::to_string(f.tag.nJahr) + ":";
    for (const auto& [nId, sWert] : f.vWerte) s += " " + std::to_string(nId) + "=\"" + sWert + "\"";
    return s;
  }

  int m_nTyp = 0;
  Stichtag m_tag{0, 0, 0};
  std::optional<objdb::ScopedClock> m_uhr;
  TRef<TZMVFormular> m_pFormular;
  std::unique_ptr<EntgeltFormularDaten> m_pDaten;
  std::unique_ptr<EntgeltFormular> m_pZert;
};

}  // namespace pruefungtest
