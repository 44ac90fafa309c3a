#pragma once
// Shared fixture of the employment-certificate filling and check tests:
// stored employment certificates of the demo client's former employees,
// filled, and their values and errors as text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "objdb/ptbase.h"
#include "support/entgelttest.h"

namespace beatest {

using Eintraege = std::vector<std::pair<unsigned, const char*>>;

// A certificate and its result record.
struct Zertifikat {
  EntgeltFormularDaten daten;
  std::unique_ptr<BEAArbeitsbescheinigungFormular> zert;

  EntgeltFormular::DUEVSatz* Feld(int nFeldId) const {
    for (const auto& p : zert->GetFelder())
      if (p->m_nFeldId == nFeldId) return p.get();
    return nullptr;
  }
  // The value text of a row; "<fehlt>" when the certificate has none.
  std::string Wert(int nFeldId) const {
    const auto* p = Feld(nFeldId);
    return p ? p->GetPtString().Utf8() : "<fehlt>";
  }
};

// Every row with a value other than the record form of an empty one
// ("id=value"; whole numbers as "id=#n"), the status and the errors
// ("heading|message|form item").
inline std::string Abzug(const Zertifikat& z) {
  std::string s;
  for (const auto& p : z.zert->GetFelder()) {
    PtString sLeer, sLeerNein;
    EntgeltFormular::FormatValues(p->m_eTyp, sLeer, sLeerNein);
    if (!p->GetPtString().IsEmpty() && p->GetPtString() != sLeer)
      s += std::to_string(p->m_nFeldId) + "=" + p->GetPtString().Utf8() + "\n";
    if (p->GetLong() != 0) s += std::to_string(p->m_nFeldId) + "=#" + std::to_string(p->GetLong()) + "\n";
  }
  s += "Status " + std::to_string(static_cast<int>(z.daten.GetFehlerStatus())) + "\n";
  for (const auto& f : z.daten.GetFehlerListe())
    s += "F " + f->m_sUeberschrift.Utf8() + "|" + f->m_sMeldung.Utf8() + "|" + std::to_string(f->m_nFormFeld) + "\n";
  return s;
}

// Whether an error's heading or message begins with the text.
inline bool HatFehler(const Zertifikat& z, const std::string& sAnfang) {
  for (const auto& f : z.daten.GetFehlerListe())
    if (f->m_sUeberschrift.Utf8().rfind(sAnfang, 0) == 0 || f->m_sMeldung.Utf8().rfind(sAnfang, 0) == 0) return true;
  return false;
}

class BEAFuellTest : public entgelttest::EntgeltTest {
 protected:
  // A stored employment certificate of the form type (catalogue id: type
  // times 100 plus the two-digit year) for the employment nAN/nLfdNr, period
  // February 2021, with its items; then filled.
  std::unique_ptr<Zertifikat> Fuelle(int nTyp, int nJahr, const Eintraege& eintraege, unsigned long nAN,
                                     unsigned short nLfdNr, const char* sVorname = "Thomas") {
    auto pFormular = Formular(static_cast<unsigned long>(nTyp) * 100 + static_cast<unsigned long>(nJahr), nAN);
    EXPECT_EQ(pFormular->BeginUpdate(), 0);
    EXPECT_EQ(pFormular->SetANLfdNr(nLfdNr, 0), 0);
    PtDate von(1, 2, 2021), bis(28, 2, 2021);
    EXPECT_EQ(pFormular->SetPeriode(von, bis), 0);
    PtString sName("Becker"), sVor(sVorname);
    EXPECT_EQ(pFormular->SetName(sName), 0);
    EXPECT_EQ(pFormular->SetVorname(sVor), 0);
    for (const auto& [nItem, sWert] : eintraege) EXPECT_EQ(pFormular->SetID(nItem, PtString(sWert)), 0);
    EXPECT_EQ(pFormular->CommitUpdate(0), 0);
    TZMVFormular* pRoh = pFormular.Get();
    m_formulare.push_back(std::move(pFormular));

    auto z = std::make_unique<Zertifikat>();
    z->zert = std::make_unique<BEAArbeitsbescheinigungFormular>(m_pMandant, pRoh, &z->daten,
                                                                entgelttest::Typ(nTyp));
    z->zert->FillAll();
    return z;
  }

  // A payroll value of the demo client's database in place of the stored
  // one (kind 2 text, 5 whole number, 1 floating point).
  void Lohnwert(int nTyp, unsigned long nKey, const char* sName, const char* sWert, int nArt = 2) {
    PtBase& base = *m_pMandant->GetBase();
    PtStatement loeschen(base, "DELETE FROM lohn_wert WHERE lohn_typ = ? AND schluessel = ? AND name = ?");
    EXPECT_EQ(loeschen.BindAll(nTyp, nKey, PtString(sName)).Run(), 0);
    PtStatement neu(base, "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (?,?,?,?,?)");
    EXPECT_EQ(neu.BindAll(nTyp, nKey, PtString(sName), nArt, PtString(sWert)).Run(), 0);
  }

  std::vector<TRef<TZMVFormular>> m_formulare;
};

}  // namespace beatest
