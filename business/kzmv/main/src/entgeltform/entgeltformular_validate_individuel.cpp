// The individual rules of the certificate fields: the frame every rule
// shares, and the rules of the message record DSLW, of the block DBEE and
// of the request block DBVO. The other blocks' rules live in their own
// validate sources.
#include <utility>

#include "bbase/zmvfunc.h"
#include "entgeltform/entgeltformular_format.h"
#include "entgeltform/entgeltformular_validate_intern.h"
#include "trq/tmonatjahr.h"
#include "vakit/strmfmt.h"

// Applies the individual rules to a single certificate field and turns the outcome into a return
// code plus the recorded errors. ValidateIndividuel wraps the field in an EntgeltPruefung, hands
// that object to the rule functions in turn and ends with Abschluss. The rule functions return
// nothing: a rule that fires leaves its error in the object, and Abschluss completes it with the
// field's form position and adds it to the result data. The DBVO rules also write to the
// certificate itself, namely the begin of the incapacity and the running count of days, so a check
// is more than a read.
EntgeltPruefung::EntgeltPruefung(EntgeltFormular& zert, DUEVSatz& feld)
    : m_Zert(zert), m_Feld(feld), m_nVersion(static_cast<unsigned long>(zert.m_nEELVersion)) {
  // V reads through m_Zert, which the initializer list has already bound. A certificate without
  // the field gives an empty text, so a condition such as m_S == "N" is then false.
  m_R = V(1720);
  m_S = V(1730);
}

PtString EntgeltPruefung::V(int nId) const {
  const DUEVSatz* pFeld = m_Zert.GetDUEVSatzById(nId);
  return pFeld ? pFeld->m_sWert : PtString();
}

PtString EntgeltPruefung::Item(unsigned nItem, const char* sFormTypen) {
  PtString sText;
  if (m_Zert.IstFormTypIn(sFormTypen)) m_Zert.GetId(nItem, sText, &m_Feld);
  return sText;
}

bool EntgeltPruefung::In(const PtString& sText, std::initializer_list<const char*> vTexte) {
  for (const char* s : vTexte)
    if (sText == s) return true;
  return false;
}

// The returned reference lets a rule add details, such as another form field, before Abschluss. It
// is valid only until the next error is made, because that destroys this object.
DUEVZMVError& EntgeltPruefung::Fehler(const PtString& sUeberschrift, const PtString& sMeldung) {
  m_pFehler = std::make_unique<DUEVZMVError>();
  m_pFehler->m_sUeberschrift = sUeberschrift;
  m_pFehler->m_sMeldung = sMeldung;
  return *m_pFehler;
}

DUEVZMVError& EntgeltPruefung::Code(const char* sCode) {
  m_pFehler = std::make_unique<DUEVZMVError>(PtString(sCode));
  // The heading is set after construction, so the field's description stands there whatever the
  // constructor derived from the code.
  m_pFehler->m_sUeberschrift = m_Zert.GetFeldbeschreibung(Id());
  return *m_pFehler;
}

DUEVZMVError& EntgeltPruefung::NummerFehler(const PtString& sMeldung) { return Fehler(PtString(Id()), sMeldung); }

void EntgeltPruefung::SofortFehler(const PtString& sUeberschrift, const PtString& sMeldung) {
  // Set even when there is no result data to add to, so that Abschluss still returns -1.
  m_bSofort = true;
  if (EntgeltFormularDaten* pDaten = m_Zert.GetFormularDaten()) {
    auto pFehler = std::make_unique<DUEVZMVError>();
    pFehler->m_sUeberschrift = sUeberschrift;
    pFehler->m_sMeldung = sMeldung;
    pDaten->AddError(pFehler.release());
  }
}

int EntgeltPruefung::Abschluss() {
  // An immediate error decides the result alone: an error still held in m_pFehler is not added as
  // well.
  if (m_bSofort) return -1;
  if (!m_pFehler) return 0;
  if (EntgeltFormularDaten* pDaten = m_Zert.GetFormularDaten()) {
    // Only positions the rule left at zero or empty are filled in, so a rule can point the user to
    // a different place on the form than the checked field.
    if (m_pFehler->m_nFormFeld == 0) m_pFehler->m_nFormFeld = m_Feld.m_nFormFeld;
    if (m_pFehler->m_nSeite == 0) m_pFehler->m_nSeite = m_Feld.m_nSeite;
    if (m_pFehler->m_vWeitereFormFelder.empty()) m_pFehler->m_vWeitereFormFelder = m_Feld.m_vWeitereFormFelder;
    pDaten->AddError(m_pFehler.release());
  }
  return -1;
}

namespace entgeltpruefung {

PtDate DatumVon(const PtString& sText) { return EntgeltFormular::StringToPtDate(sText); }

PtDate PunktDatum(const PtString& sText) {
  PtDate datum = PtDate::Null();
  ConvertStringToDate(sText, datum, '.');
  return datum;
}

PtDate MonatsDatum(const PtString& sText) { return PunktDatum(AddDayToStrDate(sText)); }

double Zahl(const PtString& sText) { return ZMVFunc::ConvertStringToDouble(sText); }

// Accepts only zeros and separators and needs at least one zero: "0,00" is true, "0,50" fails at
// the 5, and an empty text or a lone "," is false.
bool BetragNull(const PtString& sText) {
  bool bZiffer = false;
  for (char c : sText.Bytes()) {
    if (c == '0')
      bZiffer = true;
    else if (c != '.' && c != ',')
      return false;
  }
  return bZiffer;
}

long Ganzzahl(const PtString& sText) { return sText.ToLong(); }

bool Gueltig(const PtDate& datum) { return datum.IsDate(); }

bool AusserhalbVon60Monaten(const PtDate& datum) {
  // The braces matter: heute(PtDate()) would declare a function instead of a variable.
  TMonatJahr monat(datum), heute{PtDate()};
  // Compares whole months, so the day plays no part and exactly 60 months is still inside. In June
  // 2024 the range runs from June 2019 to June 2029; May 2019 is outside.
  return monat < heute - 60 || monat > heute + 60;
}

void PruefeMeldesatz(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  switch (p.Id()) {
    case 1770:  // MM-ENTGELT
      if (p.RIn({"01", "04", "11", "12", "21", "22", "31"}) && w == "N") p.Code("DSLW242");
      if (p.RIn({"41", "51", "61", "71"}) && w == "J") p.Code("DSLW243");
      // For reason 03 the allowed value follows field 4200: empty or all zeros demands "N",
      // anything else demands "J". Without that field neither rule applies.
      if (p.m_R == "03" && p.Hat(4200)) {
        PtString sEnde = p.V(4200);
        bool bGrundstellung = sEnde == "00000000" || sEnde.IsEmpty();
        if (bGrundstellung && w != "N")
          p.Fehler("DSLW245 Fehlzeiten ohne Arbeitsentgelt (Abschnitt 5)",
                   "Fehltage dürfen nur gemeldet werden, wenn unter 1.3. \"Beschäftigungsverhältnis wurde beendet\" "
                   "ausgefüllt ist.");
        if (!bGrundstellung && w != "J") p.Code("DSLW244");
      }
      break;
    case 1891: {  // MM-TRAKUG
      if (!p.Hat(2150) || !p.Hat(1730)) break;
      const PtString k = p.V(2150);
      // Before version 901 the reasons 11 and 12 also allow only "N"; from 901 on they are left
      // out of this rule.
      bool bNurN = p.m_nVersion < 901 ? p.RIn({"11", "12", "31", "41", "51", "61", "71"})
                                      : p.RIn({"31", "41", "51", "61", "71"});
      if (bNurN && w != "N") p.Code("DSLW372");
      // With transfer short-time allowance the mark must say so.
      if (p.RIn({"01", "02", "03", "04", "21", "22", "23"}) && k == "3" && p.m_S == "N" && w != "J")
        p.Code("DSLW373");
      // Can replace the error from above: reason 31 with k "1", m_S "N" and value "J" first makes
      // DSLW372, and the user then sees only DSLW375.
      if (EntgeltPruefung::In(k, {"0", "1", "2"}) && p.m_S == "N" && w == "J")
        p.Fehler("DSLW375 Im Feld \"MM-TRAKUG\" ist nur \"N\" zulässig, ",
                 "  wenn im Feld \"MM-KUG\" (Stelle 058 im DBAL) der Wert \"0\", \"1\" oder \"2\" enthalten ist.");
      break;
    }
    case 1892:  // MM-ANSPRECH
      if (w != "J" && w != "N")
        p.Fehler("DSLW380 Datenbaustein DBAP Ansprechpartner", "Zulässig ist \"N\" oder \"J\".");
      // An empty value with m_S "N" breaks both rules, and this later one is the error that
      // remains.
      if (p.m_S == "N" && w != "J")
        p.Fehler("DSLW382 Datenbaustein DBAP Ansprechpartner",
                 "Zulässig ist bei Meldungen ungleich Stornierung nur \"J\".");
      break;
    case 1893:  // MM-ID
      if (w != "J" && w != "N")
        p.Fehler("DSLW390 Datenbaustein DBID Ansprechpartner", "Zulässig ist \"N\" oder \"J\".");
      break;
    case 9002:  // DBEE: begin of the benefit at the employer
      if (!Gueltig(DatumVon(w)))
        p.Fehler("DBEE Beginn der Entgeltersatzleistung Arbeitgeber (Abschnitt 1.1):", "Grundstellung ist unzulässig.");
      break;
    case 11001:  // DBVO: reason of the request
      // The procedure's code of this rule is the one of the request reason.
      if (w != "1" && w != "2") p.Code("DBAV020");
      break;
    case 11002:  // DBVO: begin of the incapacity or measure
      // The date is demanded only when m_S is "N". Otherwise the converted date is stored whatever
      // it is, while a rejected date leaves AUBeginn as it was.
      if (p.m_S == "N" && !Gueltig(DatumVon(w)))
        p.Fehler("DBVO030 Datenbaustein DBVO:", "Zulässig ist nur ein logisch richtiges Datum.");
      else
        p.AUBeginn() = DatumVon(w);
      break;
    case 11003:  // DBVO: number of periods
      if (p.m_S == "N" && w == "0")
        p.Fehler("DBVO061 Datenbaustein DBVO:",
                 "Es ist mindestens eine vorherige Arbeitsunfähigkeit unter 2. zu erfassen.");
      break;
    default: {
      // The previous periods: begin at 11010 + 2k, end at 11011 + 2k.
      const int nId = p.Id();
      // Covers 96 periods: 11010 and 11011 are the first pair, 11200 and 11201 the last. Without
      // field 11002 there is nothing to compare them with.
      if (nId < 11010 || nId > 11201 || !p.Hat(11002)) break;
      const PtDate beginnAU = DatumVon(p.V(11002));
      const PtDate eigen = DatumVon(w);
      if ((nId - 11010) % 2 == 0) {
        // Only the first period's begin has to be a readable date; for later periods an unreadable
        // text merely skips the comparisons.
        if (nId == 11010 && !w.IsEmpty() && !Gueltig(eigen))
          p.Fehler("Datenbaustein DBVO:", "Zulässig ist nur ein logisch richtiges Datum.");
        // The same day counts as an error too, since the period must begin before the current
        // incapacity.
        if (Gueltig(eigen) && Gueltig(beginnAU) && eigen >= beginnAU)
          p.Fehler("DBVO072 Datenbaustein DBVO:",
                   "Das Beginndatum muss kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme.");
      } else {
        if (Gueltig(eigen) && Gueltig(beginnAU) && eigen >= beginnAU)
          p.Fehler("DBVO082 Datenbaustein DBVO:",
                   "Das Endedatum muss kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme.");
        PtDate beginn = PtDate::Null();
        // An end field's begin has the id directly below it, for example 11012 for 11013.
        if (p.Hat(nId - 1)) beginn = DatumVon(p.V(nId - 1));
        if (p.Hat(nId - 1) && Gueltig(eigen) && Gueltig(beginn) && eigen < beginn)
          p.Fehler("DBVO083 Datenbaustein DBVO:",
                   "Das Endedatum darf nicht kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme.");
        else if (Gueltig(eigen) && Gueltig(beginn))
          p.AUTage() += static_cast<int>(eigen - beginn) + 1;
      }
      break;
    }
  }
}

}  // namespace entgeltpruefung

int EntgeltFormular::ValidateIndividuel(DUEVSatz* pFeld) {
  if (!pFeld) return -2;
  m_bNurKernPruefung = false;
  // Without a reason of the notice no rule applies.
  if (!GetDUEVSatzById(1720)) return 0;
  EntgeltPruefung p(*this, *pFeld);
  // The order of these calls matters: if two of them fire for the same field, the error of the
  // later one is kept.
  entgeltpruefung::PruefeMeldesatz(p);
  entgeltpruefung::PruefeDBAL(p);
  entgeltpruefung::PruefeDBAE(p);
  entgeltpruefung::PruefeZeitBausteine(p);
  entgeltpruefung::PruefeDBMU(p);
  entgeltpruefung::PruefeDBLT(p);
  return p.Abschluss();
}
