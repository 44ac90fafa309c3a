// The rows of the quarterly earnings survey, their values and the checks of
// an order.
#include "zmvestat/estatxml_4607.h"

#include <cstdio>

#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "stammkern/stammkern.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"

namespace {

// Row types.
enum Typ {
  // Rows carry these values in m_nTyp, and FillIndividual picks the filler by them. The numbers
  // have to be distinct but need not be gapless, apart from the run from 3 to 6.
  eElement = 0,
  eGeschlecht = 1,
  eLeistungsgruppe = 2,
  // The next four values must stay consecutive and in this order, because RegistriereWertgruppen
  // computes type and form item together as eZahlArbeitnehmer + k and ersteId + k.
  eZahlArbeitnehmer = 3,
  eVerdiensteGesamt = 4,
  eVerdiensteSonstBez = 5,
  eArbeitsstunden = 6,
  eHeader = 7,
  eOptionen = 8,
  eProtokoll = 9,
  eAbsender = 10,
  eEmpfaenger = 11,
  eErhebung = 12,
  eBerichtszeitraum = 13,
  eBerichtsempfaenger = 14,
  eBerichtspflichtiger = 15,
  eHmm = 16,
  // Marginal groups have row types of their own but share the tag words of the normal types, see
  // GetTagName.
  eGeschlechtGering = 18,
  eZahlArbeitnehmerGering = 20,
  eVerdiensteGesamtGering = 21,
};

constexpr const char* kNamensraumHost = "http://www.statistikaemter.example";
constexpr const char* kAnwendung = "KORVANE Bescheinigungswesen";
constexpr const char* kHersteller = "KORVANE Software GmbH, Am Stadtpark 1, 80331 München";
constexpr const char* kHmm = "nachricht_segment_hmm_";
constexpr const char* kSatz = "nachricht_segment_datensegment_satz";

// Matches anywhere in the string, not only at its start. A tag ending in "_parameter" therefore
// also matches the name of the row it belongs to.
bool Enthaelt(const PtString& s, const char* was) { return s.Find(PtString(was)) >= 0; }

// With an empty first part the second is returned alone, so the result gets no leading blank.
PtString MitLeerzeichen(const PtString& a, const PtString& b) { return a.IsEmpty() ? b : a + " " + b; }

// One value group of the survey: group word, sex, performance group, the
// ids of its Geschlecht and Leistungsgruppe rows and its first form item.
struct Wertgruppe {
  // Becomes part of the row tag, and HasBeschaeftigte searches for it there, so it must match the
  // words passed in FillHmm.
  const char* wort;
  // Both must stay single digits: FillIndividual reads them back from the tag by copying exactly
  // one character.
  int g, l;
  int idGeschlecht, idLeistung;  // idLeistung 0: a marginal group
  // The remaining items follow without a gap: four in a normal group, two in a marginal one. 1144
  // stands for 1144 to 1147, 2059 for 2059 and 2060.
  int ersteId;
};

// Rows are registered in table order, which follows the ascending Geschlecht ids. That is why the
// marginal group with id 450 stands between the part-time groups of sex 1 and sex 2. A new entry
// needs ids that overlap no other entry and none of the fixed ids in RegistriereZeilen.
constexpr Wertgruppe kWertgruppen[] = {
    {"VollzeitBeschaeftigte", 1, 1, 300, 305, 1144}, {"VollzeitBeschaeftigte", 1, 2, 310, 315, 1148},
    {"VollzeitBeschaeftigte", 1, 3, 320, 325, 1152}, {"VollzeitBeschaeftigte", 1, 4, 330, 335, 1156},
    {"VollzeitBeschaeftigte", 1, 5, 340, 345, 1160}, {"VollzeitBeschaeftigte", 2, 1, 350, 355, 1164},
    {"VollzeitBeschaeftigte", 2, 2, 360, 365, 1168}, {"VollzeitBeschaeftigte", 2, 3, 370, 375, 1172},
    {"VollzeitBeschaeftigte", 2, 4, 380, 385, 1202}, {"VollzeitBeschaeftigte", 2, 5, 390, 395, 1206},
    {"TeilzeitBeschaeftigte", 1, 1, 400, 405, 2019}, {"TeilzeitBeschaeftigte", 1, 2, 410, 415, 2023},
    {"TeilzeitBeschaeftigte", 1, 3, 420, 425, 2027}, {"TeilzeitBeschaeftigte", 1, 4, 430, 435, 2031},
    {"TeilzeitBeschaeftigte", 1, 5, 440, 445, 2035}, {"GeringfuegigBeschaeftigte", 1, 0, 450, 0, 2059},
    {"TeilzeitBeschaeftigte", 2, 1, 455, 460, 2039}, {"TeilzeitBeschaeftigte", 2, 2, 465, 470, 2043},
    {"TeilzeitBeschaeftigte", 2, 3, 475, 480, 2047}, {"TeilzeitBeschaeftigte", 2, 4, 485, 490, 2051},
    {"TeilzeitBeschaeftigte", 2, 5, 495, 500, 2055}, {"GeringfuegigBeschaeftigte", 2, 0, 505, 0, 2061},
};

// The checks of an order, in their order.
struct Pruefung {
  // Has to be spelled like the tag given to RegistriereZeilen, since the tag is what names the row
  // to be checked.
  const char* tag;
  const char* gruppe;
  const char* label;  // empty: the tag's last level
  int laenge;
  EStatXMLFormular::ValidateTyp art;
  // In ValidateIndividual an uncounted check still records its error but returns 0, so it adds
  // nothing to the sum.
  bool counted;
  // Compared with m_bUse2012 in ValidateAll. Tags that exist under one rule only, such as
  // Tarifbindung or Kurzarbeit, need 1 or 2 here.
  int variante;  // 0 both, 1 from 2012 on, 2 older years
};

using VT = EStatXMLFormular::ValidateTyp;
// One-letter names keep each check of the table below readable as a row.
constexpr VT N = EStatXMLFormular::eNichtLeer, L = EStatXMLFormular::eLaenge, I = EStatXMLFormular::eIndividuell,
             J = EStatXMLFormular::eJaNein, A = EStatXMLFormular::eAuswahl;

constexpr Pruefung kPruefungen[] = {
    {"absender_identifikation_identitaet_organisation_name", "Absender", "", 255, N, true, 0},
    {"absender_identifikation_identitaet_organisation_name", "Absender", "", 255, L, false, 0},
    {"absender_identifikation_adresse_strasse", "Absender", "", 255, N, true, 0},
    {"absender_identifikation_adresse_strasse", "Absender", "", 255, L, false, 0},
    {"absender_identifikation_adresse_hausnummer", "Absender", "", 255, N, true, 0},
    {"absender_identifikation_adresse_hausnummer", "Absender", "", 255, L, false, 0},
    {"absender_identifikation_adresse_postleitzahl", "Absender", "", 255, N, true, 0},
    {"absender_identifikation_adresse_postleitzahl", "Absender", "", 255, L, false, 0},
    {"absender_identifikation_adresse_ort", "Absender", "", 255, N, true, 0},
    {"absender_identifikation_adresse_ort", "Absender", "", 255, L, false, 0},
    {"empfaenger_kennung", "Empfaenger", "STAID", 2, N, true, 0},
    {"empfaenger_kennung", "Empfaenger", "STAID", 2, L, false, 0},
    {"nachricht_erhebung_kennung", "Erhebung", "ERHID", 4, N, true, 0},
    {"nachricht_erhebung_kennung", "Erhebung", "ERHID", 4, L, false, 0},
    {"nachricht_berichtszeitraum_jahr", "Berichtszeitraum", "", 4, N, true, 0},
    {"nachricht_berichtszeitraum_jahr", "Berichtszeitraum", "", 4, L, false, 0},
    {"nachricht_berichtszeitraum_quartal", "Berichtszeitraum", "", 2, N, true, 0},
    {"nachricht_berichtszeitraum_quartal", "Berichtszeitraum", "", 2, L, false, 0},
    {"nachricht_berichtsempfaenger_kennung", "Berichtsempfaenger", "Bundesland/ID", 2, N, true, 0},
    {"nachricht_berichtsempfaenger_kennung", "Berichtsempfaenger", "Bundesland/ID", 2, L, false, 0},
    {"nachricht_segment_berichtspflichtiger_identifikation_identitaet_organisation_name", "Berichtspflichtiger", "",
     255, N, true, 0},
    {"nachricht_segment_berichtspflichtiger_identifikation_identitaet_organisation_name", "Berichtspflichtiger", "",
     255, L, false, 0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_strasse", "Berichtspflichtiger", "", 255, N, true,
     0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_strasse", "Berichtspflichtiger", "", 255, L, false,
     0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_hausnummer", "Berichtspflichtiger", "", 4, N, true,
     0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_hausnummer", "Berichtspflichtiger", "", 4, L, false,
     0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_postleitzahl", "Berichtspflichtiger", "", 255, N,
     true, 0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_postleitzahl", "Berichtspflichtiger", "", 255, L,
     false, 0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_ort", "Berichtspflichtiger", "", 255, N, true, 0},
    {"nachricht_segment_berichtspflichtiger_identifikation_adresse_ort", "Berichtspflichtiger", "", 255, L, false, 0},
    {"nachricht_segment_berichtspflichtiger_kontakt_identitaet_person_nachname", "Berichtspflichtiger", "", 255, L,
     true, 0},
    {"nachricht_segment_berichtspflichtiger_kontakt_telefon", "Berichtspflichtiger", "", 50, L, true, 0},
    {"nachricht_segment_berichtspflichtiger_kontakt_email", "Berichtspflichtiger", "", 245, L, true, 0},
    {"nachricht_segment_berichtspflichtiger_kontakt_fax", "Berichtspflichtiger", "", 50, L, true, 0},
    {"nachricht_segment_hmm_BerichtseinheitID", "Absender", "", 0, I, true, 0},
    {"nachricht_segment_hmm_IstMeldungFuer", "Absender", "", 0, I, true, 0},
    {"nachricht_segment_hmm_TaetigkeitBetrieb", "Wirtschaftszweig", "_", 150, N, true, 0},
    {"nachricht_segment_hmm_TaetigkeitBetrieb", "Wirtschaftszweig", "_", 150, L, false, 0},
    {"nachricht_segment_hmm_Tarifregelung", "Stammdaten", "", 200, L, false, 0},
    {"nachricht_segment_hmm_VzANVorhanden", "Formulardaten", "Vollzeit Beschaeftigte Vorhanden", 1, J, true, 0},
    {"nachricht_segment_hmm_TzANVorhanden", "Formulardaten", "Teizeit Beschaeftigte Vorhanden", 1, J, true, 0},
    {"nachricht_segment_hmm_GbANVorhanden", "Formulardaten", "Geringfügige Beschaeftigte Vorhanden", 1, J, true, 0},
    {"nachricht_segment_hmm_Streik", "Formulardaten", "", 1, J, true, 0},
    {"nachricht_segment_hmm_Tarifbindung", "Formulardaten", "", 1, A, true, 1},
    {"nachricht_segment_hmm_Mindestlohnbranche", "Formulardaten", "", 1, A, true, 1},
    {"nachricht_segment_hmm_KonjunkturelleKurzarbeit", "Formulardaten", "", 1, J, true, 1},
    {"nachricht_segment_hmm_SaisonaleKurzarbeit", "Formulardaten", "", 1, J, true, 1},
    {"nachricht_segment_hmm_Kurzarbeit", "Formulardaten", "", 1, J, true, 2},
    {"nachricht_segment_hmm_Schlechtwettergeld", "Formulardaten", "", 1, J, true, 2},
    {"nachricht_segment_hmm_SonstigeGruende", "Formulardaten", "", 1, J, true, 0},
};

// The 2012 rule: the order's survey year when it has one.
bool Regel2012(TAuftrag* pAuftrag) {
  // The order decides before the program-wide setting, so an order for an older year keeps the
  // rows of that year whatever the setting says.
  if (pAuftrag) {
    PtString sJahr;
    pAuftrag->GetAuftrag(-101, sJahr);
    // A year of 2011 gives false and 2012 gives true. A year that is not a number falls through to
    // the general setting.
    if (sJahr.IsNumber()) return sJahr.ToLong() > 2011;
  }
  return ZMVFunc::GetUse2012();
}

}  // namespace

// Major and minor version are joined by a dot here, but by an underscore in SchemaDatei: "2" and
// "0" give 2.0 in the namespace and 2_0 in the file name.
PtString EStatXML_4607::Namensraum(const PtString& sMajor, const PtString& sMinor) {
  return PtString(kNamensraumHost) + "/schema/datml-raw/" + sMajor + "." + sMinor + "/de";
}

PtString EStatXML_4607::SchemaDatei(const PtString& sMajor, const PtString& sMinor) {
  return PtString("COREconn/schemata") + "/datml-raw-de-" + sMajor + "_" + sMinor + ".xsd";
}

// The year rule is settled once, in the initialiser list, because RegistriereZeilen in the body
// already depends on it. The set of rows is fixed from then on: a later change of the year in the
// order does not alter this object.
EStatXML_4607::EStatXML_4607(ZMVMandantenDaten* pDaten, TAuftrag* pAuftrag, TZMVFormular* pFormular)
    : EStatXMLFormular(pAuftrag, pFormular), m_pMandantenDaten(pDaten), m_bUse2012(Regel2012(pAuftrag)) {
  // Without a global database m_pEinstellungen stays empty. EinstellungZahl and EinstellungText
  // allow for that, and the fillers that need settings return -3.
  if (PtBase* pGlobal = GetStammkernStDbTools()->GetGlobalbase())
    m_pEinstellungen.Reset(new TDatabaseProperty(pGlobal, "ZMV"));
  // Has to come after the settings are opened, since EStatWhichAbsender decides whether the rows
  // of the Berichtspflichtiger are registered.
  RegistriereZeilen();
  ShowXMLBuildErrors();
}

EStatXML_4607::~EStatXML_4607() = default;

// Missing settings read as 0. For EStatWhichAbsender this means the rows of the
// Berichtspflichtiger are registered, for EStatTestMerker that no test mark is set.
long EStatXML_4607::EinstellungZahl(const char* sSchluessel) {
  return m_pEinstellungen ? m_pEinstellungen->GetLong(sSchluessel) : 0;
}

PtString EStatXML_4607::EinstellungText(const char* sSchluessel) {
  return m_pEinstellungen ? m_pEinstellungen->GetText(sSchluessel) : PtString();
}

// Registers each row with its tag, its id and the type that later selects the filler. The id is
// also the item number under which GenerateAuftrag stores the value in the order, so changing an
// id changes where the value is stored.
void EStatXML_4607::RegistriereZeilen() {
  AddXMLFormularTag("header1", 100, eHeader, false);
  AddXMLFormularTag("header2", 105, eHeader, false);
  AddXMLFormularTag("optionen_test", 110, eOptionen, PtString(), PtString("kennung"));
  AddXMLFormularTag("protokoll_dokumentinstanz_datum", 115, eProtokoll, false);
  AddXMLFormularTag("protokoll_dokumentinstanz_uhrzeit", 120, eProtokoll, false);
  AddXMLFormularTag("protokoll_dokumentinstanz_anwendung_anwendungsname", 125, eProtokoll, false);
  AddXMLFormularTag("protokoll_dokumentinstanz_anwendung_version", 130, eProtokoll, false);
  AddXMLFormularTag("protokoll_dokumentinstanz_anwendung_hersteller", 135, eProtokoll, false);
  AddXMLFormularTag("absender_kennung", 140, eAbsender, false);
  // Parameter rows have id 0: GenerateAuftrag does not write them to the order, and
  // ValidateIndividual passes over them.
  AddXMLFormularTag("absender_kennung_parameter", 0, eAbsender, PtString("klasse"), PtString("MELDID"));
  AddXMLFormularTag("absender_identifikation_identitaet_organisation_name", 145, eAbsender, false);
  AddXMLFormularTag("absender_identifikation_adresse_strasse", 155, eAbsender, false);
  AddXMLFormularTag("absender_identifikation_adresse_hausnummer", 160, eAbsender, false);
  AddXMLFormularTag("absender_identifikation_adresse_postleitzahl", 165, eAbsender, false);
  AddXMLFormularTag("absender_identifikation_adresse_ort", 170, eAbsender, false);
  AddXMLFormularTag("empfaenger_kennung", 175, eEmpfaenger, false);
  AddXMLFormularTag("empfaenger_kennung_parameter", 0, eEmpfaenger, PtString("klasse"), PtString("STAID"));
  AddXMLFormularTag("nachricht_erhebung_kennung", 180, eErhebung, false);
  AddXMLFormularTag("nachricht_erhebung_kennung_parameter", 0, eErhebung, PtString("klasse"), PtString("ERHID"));
  AddXMLFormularTag("nachricht_berichtszeitraum_jahr", 185, eBerichtszeitraum, false);
  AddXMLFormularTag("nachricht_berichtszeitraum_quartal", 190, eBerichtszeitraum, false);
  AddXMLFormularTag("nachricht_berichtsempfaenger_kennung", 195, eBerichtsempfaenger, false);
  AddXMLFormularTag("nachricht_berichtsempfaenger_kennung_parameter", 0, eBerichtsempfaenger, PtString("klasse"),
                    PtString("STAID"));
  // Any value other than 0 leaves this whole block out of the document. FillBerichtspflichtiger
  // tests the same setting, so both places must be changed together.
  if (EinstellungZahl("EStatWhichAbsender") == 0) {
    const PtString b = "nachricht_segment_berichtspflichtiger_";
    AddXMLFormularTag(b + "kennung", 200, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "kennung_parameter", 0, eBerichtspflichtiger, PtString("klasse"), PtString("MELDID"));
    AddXMLFormularTag(b + "identifikation_identitaet_organisation_name", 205, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "identifikation_adresse_strasse", 210, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "identifikation_adresse_hausnummer", 215, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "identifikation_adresse_postleitzahl", 220, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "identifikation_adresse_ort", 225, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "externeIdentifikation", 230, eBerichtspflichtiger, false);
    AddXMLFormularTag(b + "externeIdentifikation_parameter", 0, eBerichtspflichtiger, PtString("klasse"),
                      PtString("MandantenID"));
    AddXMLFormularTagBedingt(b + "kontakt_identitaet_person_nachname", 235, eBerichtspflichtiger, false);
    AddXMLFormularTagBedingt(b + "kontakt_telefon", 240, eBerichtspflichtiger, false);
    AddXMLFormularTagBedingt(b + "kontakt_email", 245, eBerichtspflichtiger, false);
    AddXMLFormularTagBedingt(b + "kontakt_fax", 250, eBerichtspflichtiger, false);
  }
  const PtString h = kHmm;
  AddXMLFormularTag(h + "BerichtseinheitID", 255, eHmm, false);
  AddXMLFormularTag(h + "IstMeldungFuer", 260, eHmm, false);
  // The two rules differ in the rows themselves, in their order and in which of them are
  // registered as conditional. TaetigkeitBetrieb is conditional from 2012 on and plain before. Id
  // 270 holds Tarifbindung under one rule and Tarifregelung under the other.
  if (m_bUse2012) {
    AddXMLFormularTagBedingt(h + "TaetigkeitBetrieb", 265, eHmm, false);
    AddXMLFormularTag(h + "Tarifbindung", 270, eHmm, false);
    AddXMLFormularTag(h + "Mindestlohnbranche", 272, eHmm, false);
  } else {
    AddXMLFormularTagBedingt(h + "Tarifregelung", 270, eHmm, false);
    AddXMLFormularTag(h + "TaetigkeitBetrieb", 265, eHmm, false);
  }
  AddXMLFormularTag(h + "VzANVorhanden", 275, eHmm, false);
  AddXMLFormularTag(h + "TzANVorhanden", 280, eHmm, false);
  AddXMLFormularTag(h + "GbANVorhanden", 285, eHmm, false);
  AddXMLFormularTagBedingt(h + "Bemerkungen", 290, eHmm, false);
  AddXMLFormularTagBedingt(h + "SonstigeGruende", 2066, eHmm, false);
  // The ids 2063 to 2065 are used by both rules with different contents: 2063 is Streik from 2012
  // on but Kurzarbeit before, and Streik then has 2064. Code that reads these items from an order
  // must know which rule applied to it.
  if (m_bUse2012) {
    AddXMLFormularTagBedingt(h + "Streik", 2063, eHmm, false);
    AddXMLFormularTagBedingt(h + "KonjunkturelleKurzarbeit", 2064, eHmm, false);
    AddXMLFormularTagBedingt(h + "SaisonaleKurzarbeit", 2065, eHmm, false);
  } else {
    AddXMLFormularTagBedingt(h + "Kurzarbeit", 2063, eHmm, false);
    AddXMLFormularTagBedingt(h + "Streik", 2064, eHmm, false);
    AddXMLFormularTagBedingt(h + "Schlechtwettergeld", 2065, eHmm, false);
  }
  // This row only opens the data record: it has id 0, and FillIndividual has no filler for
  // eElement.
  AddXMLFormularTag(kSatz, 0, eElement, false);
  RegistriereWertgruppen();
}

// Builds the rows of each group from the table. The first entry gives a Geschlecht row with id
// 300, a Leistungsgruppe row with id 305 and four value rows with the ids 1144 to 1147.
void EStatXML_4607::RegistriereWertgruppen() {
  for (const Wertgruppe& g : kWertgruppen) {
    const bool bGering = g.idLeistung == 0;
    // Puts group word, row name, sex and performance group into one tag. The first Geschlecht tag
    // ends in "VollzeitBeschaeftigte_Geschlecht_G_1_L_1". FillIndividual and HasBeschaeftigte take
    // the tag apart again, so its pattern must not change on its own.
    auto tag = [&](int nTyp) {
      return PtString(kSatz) + "_mmgr_mm_" + g.wort + "_" + GetTagName(nTyp) + "_G_" + PtString(g.g) + "_L_" +
             PtString(g.l);
    };
    // A marginal group has neither a Leistungsgruppe row nor rows for other payments and hours.
    // Its tags still end in "_L_0", because l is 0 in the table.
    if (bGering) {
      AddXMLFormularTag(tag(eGeschlechtGering), g.idGeschlecht, eGeschlechtGering, true);
      AddXMLFormularTag(tag(eZahlArbeitnehmerGering), g.ersteId, eZahlArbeitnehmerGering, true);
      AddXMLFormularTag(tag(eVerdiensteGesamtGering), g.ersteId + 1, eVerdiensteGesamtGering, true);
      continue;
    }
    AddXMLFormularTag(tag(eGeschlecht), g.idGeschlecht, eGeschlecht, true);
    AddXMLFormularTag(tag(eLeistungsgruppe), g.idLeistung, eLeistungsgruppe, true);
    // Type and id advance together: k = 2 in the first group gives eVerdiensteSonstBez with item
    // 1146.
    for (int k = 0; k < 4; ++k)
      AddXMLFormularTag(tag(eZahlArbeitnehmer + k), g.ersteId + k, eZahlArbeitnehmer + k, true);
  }
}

// The returned word goes into the tags built by RegistriereWertgruppen. Normal and marginal types
// return the same word, so such rows differ in the tag only by group word and digits.
// FillIndividual searches for "Geschlecht_G_", so that word has to change in both places.
PtString EStatXML_4607::GetTagName(int nTyp) {
  switch (nTyp) {
    case eGeschlecht:
    case eGeschlechtGering:
      return "Geschlecht";
    case eLeistungsgruppe:
      return "Leistungsgruppe";
    case eZahlArbeitnehmer:
    case eZahlArbeitnehmerGering:
      return "ZahlArbeitnehmer";
    case eVerdiensteGesamt:
    case eVerdiensteGesamtGering:
      return "VerdiensteANGesamt";
    case eVerdiensteSonstBez:
      return "VerdiensteANDavonSonstBez";
    case eArbeitsstunden:
      return "ArbeitsstundenANBezahlt";
    case eHeader:
      return "Header";
    case eOptionen:
      return "Optionen";
    case eProtokoll:
      return "Protokoll";
    case eAbsender:
      return "Absender";
    case eEmpfaenger:
      return "Empfaenger";
    case eErhebung:
      return "Erhebung";
    case eBerichtszeitraum:
      return "Berichtszeitraum";
    case eBerichtsempfaenger:
      return "Berichtsempfaenger";
    case eBerichtspflichtiger:
      return "Berichtspflichtiger";
    case eHmm:
      return "Hmm";
    default:
      return "Element";
  }
}

// --- filling ---------------------------------------------------------------

int EStatXML_4607::FillIndividual(XMLZeile* pZeile, int) {
  // The fillers share their return codes: -1 for no row, -2 for a tag they do not handle, -3 for a
  // missing data source. FillIndividual itself does not pass them on; it returns 0 for every
  // existing row, even when the filler could set nothing.
  if (!pZeile) return -1;
  const PtString& t = pZeile->m_sTag;
  // The type must be decided before the tag is searched: "nachricht_berichtsempfaenger_kennung"
  // also contains "empfaenger_kennung", so the tag text alone would not separate the two
  // recipients.
  switch (pZeile->m_nTyp) {
    case eGeschlecht:
    case eGeschlechtGering: {
      int nPos = t.Find(PtString("Geschlecht_G_"));
      // 13 is the length of "Geschlecht_G_", so the copy takes the one digit behind it. From
      // "Geschlecht_G_2_L_4" the row gets "2".
      if (nPos >= 0) pZeile->SetStrWert(t.Copy(nPos + 13, 1));
      break;
    }
    case eLeistungsgruppe: {
      int nPos = t.Find(PtString("_L_"));
      // Takes the single digit behind "_L_", so "Leistungsgruppe_G_2_L_4" gives "4".
      if (nPos >= 0) pZeile->SetStrWert(t.Copy(nPos + 3, 1));
      break;
    }
    case eHeader:
      FillHeader(pZeile);
      break;
    case eOptionen:
      FillOptionen(pZeile);
      break;
    case eProtokoll:
      FillProtokoll(pZeile);
      break;
    case eAbsender:
      FillAbsender(pZeile);
      break;
    case eEmpfaenger:
      FillEmpfaenger(pZeile);
      break;
    case eErhebung:
      FillErhebung(pZeile);
      break;
    case eBerichtszeitraum:
      FillBerichtszeitraum(pZeile);
      break;
    case eBerichtsempfaenger:
      FillBerichtsempfaenger(pZeile);
      break;
    case eBerichtspflichtiger:
      FillBerichtspflichtiger(pZeile);
      break;
    case eHmm:
      FillHmm(pZeile);
      break;
    // The rows for head counts, earnings and hours end up here and keep the value they have.
    default:
      break;
  }
  return 0;
}

int EStatXML_4607::FillHeader(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (pZeile->m_sTag == "header1") {
    // The encoding named here is the one ValidateZeichensatz is there for in ValidateAll. Changing
    // it means changing that check too.
    pZeile->SetStrWert("<?xml version = \"1.0\" encoding = \"iso-8859-1\"?>");
  } else if (pZeile->m_sTag == "header2") {
    // The version appears twice, in the namespace and in the attribute, and both must name the
    // same one.
    pZeile->SetStrWert("<DatML-RAW-D xmlns = \"" + Namensraum("2", "0") + "\" version = \"2.0\">");
  } else {
    return -2;
  }
  return 0;
}

int EStatXML_4607::FillOptionen(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pEinstellungen) return -3;
  if (pZeile->m_sTag != "optionen_test") return -2;
  // Without the test mark the row is left as it is; no value is written for normal operation.
  if (EinstellungZahl("EStatTestMerker") > 0) pZeile->SetStrWert("100");
  return 0;
}

// The date and time rows match none of the first three names. They pass the last test by their
// common prefix, so the method returns 0 without setting a value for them.
int EStatXML_4607::FillProtokoll(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pAuftrag) return -3;
  const PtString& t = pZeile->m_sTag;
  if (Enthaelt(t, "protokoll_dokumentinstanz_anwendung_anwendungsname"))
    pZeile->SetStrWert(kAnwendung);
  else if (Enthaelt(t, "protokoll_dokumentinstanz_anwendung_version"))
    pZeile->SetStrWert(GetAuftragWert(1035));
  else if (Enthaelt(t, "protokoll_dokumentinstanz_anwendung_hersteller"))
    pZeile->SetStrWert(kHersteller);
  else if (!Enthaelt(t, "protokoll_dokumentinstanz_"))
    return -2;
  return 0;
}

int EStatXML_4607::FillAbsender(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pEinstellungen) return -3;
  PtString sStrasse, sNummer, sZusatz;
  // The third sender line holds street and house number together, while the survey wants them in
  // separate rows. Number and suffix are joined again below without a blank.
  ExtractHausNr(EinstellungText("EStatAbsend3"), sStrasse, sNummer, sZusatz);
  const PtString& t = pZeile->m_sTag;
  if (Enthaelt(t, "absender_kennung"))
    pZeile->SetStrWert(EinstellungText("EStatKennung"));
  else if (Enthaelt(t, "absender_identifikation_identitaet_organisation_name"))
    pZeile->SetStrWert(MitLeerzeichen(EinstellungText("EStatAbsend1"), EinstellungText("EStatAbsend2")));
  else if (Enthaelt(t, "absender_identifikation_adresse_strasse"))
    pZeile->SetStrWert(sStrasse);
  else if (Enthaelt(t, "absender_identifikation_adresse_hausnummer"))
    pZeile->SetStrWert(sNummer + sZusatz);
  else if (Enthaelt(t, "absender_identifikation_adresse_postleitzahl"))
    pZeile->SetStrWert(EinstellungText("EStatAbsendPLZ"));
  else if (Enthaelt(t, "absender_identifikation_adresse_ort"))
    pZeile->SetStrWert(EinstellungText("EStatAbsendOrt"));
  else
    return -2;
  return 0;
}

int EStatXML_4607::FillEmpfaenger(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pEinstellungen) return -3;
  if (!Enthaelt(pZeile->m_sTag, "empfaenger_kennung")) return -2;
  // A fixed identifier, independent of client and settings. Its two characters just fit the length
  // of 2 in the table of checks.
  pZeile->SetStrWert("99");
  return 0;
}

int EStatXML_4607::FillErhebung(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!Enthaelt(pZeile->m_sTag, "nachricht_erhebung_kennung")) return -2;
  // Kept as text because the leading zeros belong to the value; the table of checks allows four
  // characters.
  pZeile->SetStrWert("0001");
  return 0;
}

int EStatXML_4607::FillBerichtszeitraum(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pAuftrag) return -3;
  // Item -101 is the same year that Regel2012 reads, so the reported year and the chosen set of
  // rows come from one source.
  if (Enthaelt(pZeile->m_sTag, "nachricht_berichtszeitraum_jahr"))
    pZeile->SetStrWert(GetAuftragWert(-101));
  else if (Enthaelt(pZeile->m_sTag, "nachricht_berichtszeitraum_quartal"))
    pZeile->SetStrWert(GetAuftragWert(-102));
  else
    return -2;
  return 0;
}

int EStatXML_4607::FillBerichtsempfaenger(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pMandantenDaten) return -3;
  if (!Enthaelt(pZeile->m_sTag, "nachricht_berichtsempfaenger_kennung")) return -2;
  // Unlike the identifier in FillEmpfaenger, this one comes from the client's data and can differ
  // from client to client.
  pZeile->SetStrWert(m_pMandantenDaten->m_BerichtsempfaengerKennung);
  return 0;
}

PtString EStatXML_4607::FormularNummer() {
  unsigned long nNr = 0;
  // GetAN reports success with 0. Without a form or on failure the result is an empty string, not
  // "0".
  if (!m_pFormular || m_pFormular->GetAN(0, nNr) != 0) return PtString();
  return PtString(nNr);
}

int EStatXML_4607::FillBerichtspflichtiger(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pMandantenDaten) return -3;
  const ZMVMandantenDaten& d = *m_pMandantenDaten;
  PtString sStrasse, sNummer, sZusatz;
  ExtractHausNr(d.m_Absender3, sStrasse, sNummer, sZusatz);
  // With another setting these rows are not registered. The method then does nothing and reports
  // success, not an unknown tag.
  if (EinstellungZahl("EStatWhichAbsender") != 0) return 0;
  const PtString& t = pZeile->m_sTag;
  // Comes first in the chain and empties the identifier, also for the tag with "_parameter". The
  // other registered tags of this type do not contain "kennung" and go on to the branches below.
  if (Enthaelt(t, "kennung"))
    pZeile->SetStrWert(PtString());
  else if (Enthaelt(t, "identifikation_identitaet_organisation_name"))
    pZeile->SetStrWert(MitLeerzeichen(d.m_Absender1, d.m_Absender2));
  else if (Enthaelt(t, "identifikation_adresse_strasse"))
    pZeile->SetStrWert(sStrasse);
  else if (Enthaelt(t, "identifikation_adresse_hausnummer"))
    pZeile->SetStrWert(sNummer + sZusatz);
  else if (Enthaelt(t, "identifikation_adresse_postleitzahl"))
    pZeile->SetStrWert(d.m_AbsenderPLZ);
  else if (Enthaelt(t, "identifikation_adresse_ort"))
    pZeile->SetStrWert(d.m_AbsenderOrt);
  else if (Enthaelt(t, "externeIdentifikation")) {
    // Without a form the row keeps its value, and the method still returns 0.
    if (m_pFormular) pZeile->SetStrWert(FormularNummer());
  } else if (Enthaelt(t, "kontakt_identitaet_person_nachname"))
    pZeile->SetStrWert(d.m_Ansprechpartner);
  else if (Enthaelt(t, "kontakt_telefon"))
    pZeile->SetStrWert(d.m_Telefon);
  else if (Enthaelt(t, "kontakt_email"))
    pZeile->SetStrWert(d.m_EMail);
  else if (Enthaelt(t, "kontakt_fax"))
    pZeile->SetStrWert(d.m_Telefax);
  else
    return -2;
  return 0;
}

// Compares whole tags, unlike the fillers above. A tag with no branch here, such as Streik or
// SonstigeGruende, keeps its value and still gives 0, so the return value does not show whether
// anything was set.
int EStatXML_4607::FillHmm(XMLZeile* pZeile) {
  if (!pZeile) return -1;
  if (!m_pMandantenDaten) return -3;
  const ZMVMandantenDaten& d = *m_pMandantenDaten;
  const PtString& t = pZeile->m_sTag;
  const PtString h = kHmm;
  // Only a clear yes or no is written. On a negative result, for instance -2 without a form, the
  // row stays untouched and does not claim that there are no employees.
  auto vorhanden = [&](const char* sGruppe) {
    int rc = HasBeschaeftigte(sGruppe, PtString());
    if (rc == 1) pZeile->SetStrWert("1");
    if (rc == 0) pZeile->SetStrWert("0");
  };
  if (t == h + "BerichtseinheitID") {
    pZeile->SetStrWert(d.m_Betriebsnummer);
  } else if (t == h + "IstMeldungFuer") {
    // ValidateIndividual accepts only this value, so the two must be changed together.
    pZeile->SetStrWert("0");
  } else if (t == h + "TaetigkeitBetrieb") {
    pZeile->SetStrWert(d.m_Wirtschaftszweig);
  } else if (m_bUse2012 && t == h + "Tarifbindung") {
    // The first flag wins if both are set. With neither set no value is written, so a missing
    // choice does not turn into a valid code. Mindestlohnbranche works the same way with three
    // flags.
    if (d.m_Tarifbindung1 != 0)
      pZeile->SetStrWert("1");
    else if (d.m_Tarifbindung2 != 0)
      pZeile->SetStrWert("2");
  } else if (m_bUse2012 && t == h + "Mindestlohnbranche") {
    if (d.m_Mindestlohnbranche1 != 0)
      pZeile->SetStrWert("1");
    else if (d.m_Mindestlohnbranche2 != 0)
      pZeile->SetStrWert("2");
    else if (d.m_Mindestlohnbranche3 != 0)
      pZeile->SetStrWert("3");
  } else if (!m_bUse2012 && t == h + "Tarifregelung") {
    pZeile->SetStrWert(d.m_Tarifregelung);
  } else if (t == h + "VzANVorhanden") {
    vorhanden("VollzeitBeschaeftigte");
  } else if (t == h + "TzANVorhanden") {
    vorhanden("TeilzeitBeschaeftigte");
  } else if (t == h + "GbANVorhanden") {
    vorhanden("GeringfuegigBeschaeftigte");
  } else if (m_pFormular && t == h + "Bemerkungen") {
    PtString sText;
    m_pFormular->GetID(2011, sText);
    // The remark is spread over the items 2011 to 2018. Empty parts are skipped so that they leave
    // no double blanks: "A", "" and "B" become "A B".
    for (unsigned int nId = 2012; nId <= 2018; ++nId) {
      PtString sTeil;
      m_pFormular->GetID(nId, sTeil);
      if (!sTeil.IsEmpty()) sText += " " + sTeil;
    }
    pZeile->SetStrWert(sText);
  }
  return 0;
}

// Looks for a group with at least one employee and returns 1 at the first hit, 0 if there is none
// and -2 without a form. The second word narrows the search further; FillHmm leaves it empty and
// so covers both sexes and all performance groups of a group word.
int EStatXML_4607::HasBeschaeftigte(const PtString& sErstes, const PtString& sZweites) {
  if (!m_pFormular) return -2;
  for (const auto& z : m_Zeilen) {
    // Only head counts may decide. The earnings and hours rows carry the same group word in their
    // tags and would otherwise be counted as well.
    if (z->m_nTyp != eZahlArbeitnehmer && z->m_nTyp != eZahlArbeitnehmerGering) continue;
    if (z->m_sTag.Find(sErstes) < 0) continue;
    if (sErstes.IsEmpty()) return -1;
    if (!sZweites.IsEmpty() && z->m_sTag.Find(sZweites) < 0) continue;
    PtString sZahl;
    // Reads the number from the form and not from the row, so the result does not depend on
    // whether the count rows have been filled yet.
    m_pFormular->GetID(static_cast<unsigned int>(z->m_nId), sZahl);
    if (sZahl.ToLong() > 0) return 1;
  }
  return 0;
}

int EStatXML_4607::GenerateAuftrag() {
  if (!m_pAuftrag) return -1;
  // Copies the values the rows hold at this moment, so the rows must be filled first. Empty values
  // are handed over too; only rows with id 0 are left out.
  for (const auto& z : m_Zeilen)
    if (z->m_nId != 0) m_pAuftrag->SetAuftrag(z->m_nId, z->GetStrWert());
  return 0;
}

// --- checks ----------------------------------------------------------------

int EStatXML_4607::ValidateAll() {
  // Runs the table from top to bottom and adds up the results. A failed check does not stop the
  // run, so the user can be shown the errors of all fields in one pass.
  int nSumme = 0;
  for (const Pruefung& p : kPruefungen) {
    // From 2012 on this drops the entries with variant 2, before that those with variant 1. Checks
    // for rows such as Kurzarbeit are thus not made when the other rule has not registered them.
    if ((p.variante == 1 && !m_bUse2012) || (p.variante == 2 && m_bUse2012)) continue;
    nSumme += ValidateXMLValue(p.tag, p.gruppe, p.label, p.laenge, p.art, p.counted);
  }
  // The document declares ISO-8859-1: a value it cannot carry blocks the
  // order instead of being sent as a wrong byte.
  nSumme += ValidateZeichensatz();
  return nSumme;
}

int EStatXML_4607::ValidateIndividual(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, int, bool bCounted) {
  // Handles the two tags that a plain length or emptiness check cannot cover. The values are read
  // from the row, so it has to be filled before the check.
  if (!pZeile) return -1;
  if (pZeile->m_nId == 0) return 0;
  int rc = 0;
  // A result other than 0 from ValidateStatIdentNr means the number is invalid. The text is also
  // handed back to the caller through sMeldung.
  if (Enthaelt(sTag, "nachricht_segment_hmm_BerichtseinheitID") && ValidateStatIdentNr(pZeile->GetStrWert()) != 0) {
    sMeldung = "Absender: Die Identnummer ist ungültig!";
    rc = AddError(pZeile, sMeldung, bCounted);
  }
  // An empty value fails here as well, which happens when FillHmm had no client data and left the
  // row unset.
  if (Enthaelt(sTag, "nachricht_segment_hmm_IstMeldungFuer") && pZeile->GetStrWert() != "0") {
    sMeldung = "Quartal: Falsche Zeitangabe!";
    rc = AddError(pZeile, sMeldung, bCounted);
  }
  // AddError has already been called at this point, so bCounted only decides whether the caller
  // gets its result or 0.
  return bCounted ? rc : 0;
}
