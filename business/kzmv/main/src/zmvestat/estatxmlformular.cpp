/*
 * Keeps an ordered list of rows, each tying a tag path to an id and a value text, and fills,
 * checks and reports on them for a derived document. Rows are added first, and a duplicate tag or
 * non-zero id is refused. FillAll then sends ids from 1000 on to the stored form and lower ones to
 * the derived class. The checks find a row by its tag, may shorten its value and put their
 * messages in a shared list, which the print methods read. Duplicates go straight to the global
 * message queue instead.
 */
#include "zmvestat/estatxmlformular.h"

#include "formzmv/tzmvformular.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"

namespace {

constexpr const char* kParameter = "_parameter";

// Only the exact text "0" counts as empty: "0.00" or "00" is a value here.
bool IstLeerOderNull(const PtString& s) { return s.IsEmpty() || s == "0"; }

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// --- rows ------------------------------------------------------------------

EStatXMLFormular::XMLZeile::XMLZeile(int nId, const PtString& sTag, const PtString& sName,
                                     const PtString& sAttributName, const PtString& sAttributWert, int nTyp,
                                     bool bNumerisch)
    : m_sWert(bNumerisch ? PtString("0") : PtString()),
      m_nTyp(nTyp),
      m_nId(nId),
      m_sTag(sTag),
      m_sName(sName),
      m_sAttributName(sAttributName),
      m_sAttributWert(sAttributWert),
      m_bNumerisch(bNumerisch) {}

// The dots must go before the comma is turned into one. In the reverse order "1.234,50" would lose
// its new decimal point as well and end as "123450". Rows that are not numeric keep their text
// unchanged.
void EStatXMLFormular::XMLZeile::SetStrWert(const PtString& sWert) {
  m_sWert = sWert;
  if (!m_bNumerisch) return;
  m_sWert.Remove('.');
  m_sWert.ReplaceAll(",", ".");
}

// The severity goes into the queue ahead of the text: a counted message as an error, a note as a
// warning.
void EStatXMLFormular::XMLError::Print() const {
  MessageQueue& q = GetMessageQueue();
  if (m_bCounted)
    q << error;
  else
    q << warn;
  q << m_sText << endl;
}

void EStatXMLFormular::XMLError::PrintTxt(PtString& sText, int n) const {
  sText += "[" + PtString(n) + "] " + m_sText + "\n";
}

// Both pointers may be null: reading the form then answers -1 and reading the order gives an empty
// text. Otherwise they must outlive this object, which uses them on each fill.
EStatXMLFormular::EStatXMLFormular(TAuftrag* pAuftrag, TZMVFormular* pFormular)
    : m_pAuftrag(pAuftrag), m_pFormular(pFormular) {}

EStatXMLFormular::~EStatXMLFormular() = default;

int EStatXMLFormular::ValidateIndividual(XMLZeile*, const PtString&, PtString&, int, bool) { return 1; }

// The base answers non-zero on purpose of the contract: a caller that goes on only at 0 stops at a
// document that does not override this.
int EStatXMLFormular::ValidateAll() { return -1; }

// The base leaves the row's value as it is, so a numeric row keeps its starting "0" and other rows
// stay empty.
int EStatXMLFormular::FillIndividual(XMLZeile* pZeile, int) { return pZeile ? 0 : -1; }

PtString EStatXMLFormular::GetTagName(int) { return "Element"; }

void EStatXMLFormular::Registriere(std::unique_ptr<XMLZeile> pZeile) { m_Zeilen.push_back(std::move(pZeile)); }

void EStatXMLFormular::AddXMLFormularTag(const PtString& sTag, int nId, const PtString& sName,
                                         const PtString& sAttributName, const PtString& sAttributWert) {
  if (CheckDoubelIds(sTag, nId) != 0) return;
  Registriere(std::make_unique<XMLZeile>(nId, sTag, sName, sAttributName, sAttributWert, 0, false));
}

// GetTagName is virtual. When rows are added in a constructor, the call reaches the version of the
// class being constructed, not one of a class derived further.
void EStatXMLFormular::AddXMLFormularTag(const PtString& sTag, int nId, int nTyp, const PtString& sAttributName,
                                         const PtString& sAttributWert) {
  if (CheckDoubelIds(sTag, nId) != 0) return;
  Registriere(std::make_unique<XMLZeile>(nId, sTag, GetTagName(nTyp), sAttributName, sAttributWert, nTyp, false));
}

void EStatXMLFormular::AddXMLFormularTag(const PtString& sTag, int nId, int nTyp, bool bNumerisch) {
  if (CheckDoubelIds(sTag, nId) != 0) return;
  Registriere(std::make_unique<XMLZeile>(nId, sTag, GetTagName(nTyp), PtString(), PtString(), nTyp, bNumerisch));
}

// The row is filled before it is registered, because the decision needs its value. A dropped row
// is destroyed here and cannot be found by its tag later, so checks on that tag pass. The same tag
// and id may then be added again.
void EStatXMLFormular::AddXMLFormularTagBedingt(const PtString& sTag, int nId, int nTyp, bool bNumerisch) {
  if (CheckDoubelIds(sTag, nId) != 0) return;
  auto pZeile = std::make_unique<XMLZeile>(nId, sTag, GetTagName(nTyp), PtString(), PtString(), nTyp, bNumerisch);
  if (!IsEmtpyXMLZeile(pZeile.get())) Registriere(std::move(pZeile));
}

int EStatXMLFormular::CheckDoubelIds(const PtString& sTag, int nId) {
  PtString sText = "Id doppelt vorhanden: ";
  int rc = 0;
  for (const auto& z : m_Zeilen) {
    // Id 0 is exempt, so many rows may carry it as long as their tags differ. The loop goes on
    // after a hit, giving one message for each colliding row.
    if (z->m_sTag == sTag || (nId != 0 && z->m_nId == nId)) {
      sText += sTag;
      GetMessageQueue() << error << sText << endl;
      m_bDoppelt = true;
      rc = -1;
    }
  }
  return rc;
}

// This is more than a query: it writes the value into the row. A row whose own value is empty is
// still kept when the order holds something for its id, but the order's text is not copied into
// the row.
bool EStatXMLFormular::IsEmtpyXMLZeile(XMLZeile* pZeile) {
  if (pZeile->m_nId > 999)
    FillFromZMVFormular(pZeile, pZeile->m_nId);
  else
    FillIndividual(pZeile, pZeile->m_nId);
  if (!IstLeerOderNull(pZeile->GetStrWert())) return false;
  if (!m_pAuftrag) return true;
  return IstLeerOderNull(GetAuftragWert(pZeile->m_nId));
}

// The results of the fill calls are ignored: a row for which the form has no text keeps the value
// it had before.
void EStatXMLFormular::FillAll() {
  for (const auto& z : m_Zeilen) {
    if (z->m_nId >= 1000)
      FillFromZMVFormular(z.get(), z->m_nId);
    else
      FillIndividual(z.get(), z->m_nId);
  }
}

int EStatXMLFormular::FillFromZMVFormular(XMLZeile* pZeile, int nId) {
  if (!m_pFormular) return -1;
  if (!pZeile) return -2;
  // Id 0 stands for no item of the form. The value is emptied, even the starting "0" of a numeric
  // row.
  if (nId == 0) {
    pZeile->SetStrWert(PtString());
    return 0;
  }
  PtString sText;
  m_pFormular->GetID(static_cast<unsigned int>(nId), sText);
  // An empty item leaves the row untouched, so the "0" of a numeric row survives.
  if (sText.IsEmpty()) return -3;
  pZeile->SetStrWert(sText);
  return 0;
}

// The row stays owned by m_Zeilen. Adding rows does not move it, but RemoveAllXMLTags makes the
// pointer invalid.
EStatXMLFormular::XMLZeile* EStatXMLFormular::FindZeile(const PtString& sTag) const {
  for (const auto& z : m_Zeilen)
    if (z->m_sTag == sTag) return z.get();
  return nullptr;
}

PtString EStatXMLFormular::GetAuftragWert(int nId) const {
  PtString sWert;
  if (m_pAuftrag) m_pAuftrag->GetAuftrag(nId, sWert);
  return sWert;
}

// --- tag paths -------------------------------------------------------------

std::vector<PtString> EStatXMLFormular::Ebenen(const XMLZeile& zeile, bool& bParameter) {
  PtString sPfad = zeile.m_sTag;
  int nPos = sPfad.Find(PtString(kParameter));
  bParameter = nPos >= 0;
  // The marker is cut off before splitting so that it does not become a level: "A_B_parameter"
  // gives the levels "A" and "B" with bParameter true.
  if (bParameter) sPfad = sPfad.Left(nPos);
  std::vector<PtString> ebenen;
  int nStart = 0;
  for (;;) {
    int nTrenner = sPfad.Find('_', nStart);
    if (nTrenner < 0) {
      // The rest behind the last separator is also a level, so the result has at least one entry,
      // even for an empty path.
      ebenen.push_back(sPfad.Copy(nStart));
      break;
    }
    ebenen.push_back(sPfad.Copy(nStart, nTrenner - nStart));
    nStart = nTrenner + 1;
  }
  return ebenen;
}

int EStatXMLFormular::GetTagNameFromFieldName(PtString& sName, int& bParameter, const XMLZeile* pZeile,
                                              int nEbene) const {
  if (!pZeile) return -1;
  bool bParam = false;
  std::vector<PtString> ebenen = Ebenen(*pZeile, bParam);
  // The attribute flag is set before the level is checked, so it is valid with result 1 too, while
  // sName then keeps its old text.
  bParameter = bParam ? 1 : 0;
  if (nEbene < 0 || nEbene >= static_cast<int>(ebenen.size())) return 1;
  sName = ebenen[static_cast<size_t>(nEbene)];
  return 0;
}

int EStatXMLFormular::GetCountEbenen(const XMLZeile* pZeile) const {
  if (!pZeile) return 0;
  bool bParam = false;
  return static_cast<int>(Ebenen(*pZeile, bParam).size());
}

void EStatXMLFormular::ExtractHausNr(const PtString& sEingabe, PtString& sStrasse, PtString& sNummer,
                                     PtString& sZusatz) {
  // The outputs are emptied before the input is read, so none of them may be the same object as
  // sEingabe.
  sStrasse.Empty();
  sNummer.Empty();
  sZusatz.Empty();
  const PtString sText = sEingabe.Left(99);
  const int nLaenge = sText.Len();
  auto ganzerText = [&] {
    sStrasse = sText;
    sStrasse.Trim();
  };
  int i = 0;
  while (i < nLaenge && sText[i] == ' ') ++i;
  // A number at the very start belongs to the street and is skipped. "3. Ring 12 b" gives street
  // "3. Ring", number "12" and addition "b". Blank text, digits alone or text without a later
  // digit goes whole into the street, with the other two left empty.
  if (i == nLaenge) return ganzerText();
  while (i < nLaenge && IstZiffer(sText[i])) ++i;
  if (i == nLaenge) return ganzerText();
  while (i < nLaenge && !IstZiffer(sText[i])) ++i;
  if (i == nLaenge) return ganzerText();
  const int nBeginn = i;
  while (i < nLaenge && IstZiffer(sText[i])) ++i;
  if (i < nLaenge) {
    sZusatz = sText.Copy(i);
    sZusatz.Trim();
    // Trimming comes before the cut, so leading blanks do not use up any of the 15 characters.
    sZusatz = sZusatz.Left(15);
  }
  sNummer = sText.Copy(nBeginn, i - nBeginn);
  sNummer.Trim();
  sStrasse = sText.Left(nBeginn);
  sStrasse.Trim();
}

// --- checks ----------------------------------------------------------------

PtString EStatXMLFormular::Label(const PtString& sTag, const PtString& sLabel) {
  PtString sErgebnis = sLabel;
  // An empty label takes the last level of the tag, so "A_B_ort" gives "Ort". The label "_" asks
  // for no label at all, which also drops the ". " in the message.
  if (sErgebnis.IsEmpty()) {
    int nLetzter = sTag.ReverseFind('_');
    sErgebnis = sTag.Copy(nLetzter + 1);
  } else if (sErgebnis == "_") {
    sErgebnis.Empty();
  }
  if (!sErgebnis.IsEmpty()) {
    PtString sErster = sErgebnis.Left(1);
    sErster.ToUpper();
    sErgebnis = sErster + sErgebnis.Copy(1);
  }
  return sErgebnis;
}

int EStatXMLFormular::ValidateXMLValue(const PtString& sTag, const PtString& sGruppe, const PtString& sLabel,
                                       int nLaenge, ValidateTyp eTyp, bool bCounted) {
  const PtString sLabelText = Label(sTag, sLabel);
  PtString sMeldung = sGruppe + ": " + sLabelText;
  if (!sLabelText.IsEmpty()) sMeldung += ". ";
  XMLZeile* pZeile = FindZeile(sTag);
  // A tag without a row passes. This lets rows that were dropped as empty go unchecked.
  if (!pZeile) return 0;
  int rc = 0;
  switch (eTyp) {
    case eNichtLeer:
      rc = ValidateEmptyField(pZeile, sTag, sMeldung, bCounted);
      break;
    case eLaenge:
      rc = ValidateFieldLength(pZeile, sTag, sMeldung, nLaenge, bCounted);
      break;
    case eIndividuell:
      rc = ValidateIndividual(pZeile, sTag, sMeldung, nLaenge, bCounted);
      break;
    case eJaNein:
      rc = ValidateYesNo(pZeile, sTag, sMeldung, bCounted);
      break;
    case eAuswahl:
      rc = ValidateCheckGruppeMitWerten(pZeile, sTag, sMeldung, bCounted);
      break;
  }
  // The individual check may answer anything, so a check that is not counted is forced to 0 here.
  return bCounted ? rc : 0;
}

int EStatXMLFormular::ValidateXMLValue(const PtString& sTag, const PtString& sGruppe, int nLaenge, ValidateTyp eTyp,
                                       bool bCounted) {
  return ValidateXMLValue(sTag, sGruppe, PtString(), nLaenge, eTyp, bCounted);
}

// The result is meant for adding up: callers sum it to get the number of counted failures. The
// message is stored in either case.
int EStatXMLFormular::AddError(const XMLZeile* pZeile, const PtString& sText, bool bCounted) {
  auto pError = std::make_unique<XMLError>();
  pError->m_bCounted = bCounted;
  pError->m_sTag = pZeile ? pZeile->m_sTag : PtString();
  pError->m_sText = sText;
  m_Errors.push_back(std::move(pError));
  return bCounted ? 1 : 0;
}

int EStatXMLFormular::ValidateEmptyField(XMLZeile* pZeile, const PtString&, PtString& sMeldung, bool bCounted) {
  if (!pZeile) return -1;
  // Rows with id 0 are not checked, here and in the other value checks. A "0" counts as empty, so
  // a numeric row that was never filled fails.
  if (pZeile->m_nId == 0 || !IstLeerOderNull(pZeile->GetStrWert())) return 0;
  sMeldung += "Feld darf nicht leer sein.";
  return AddError(pZeile, sMeldung, bCounted);
}

// This check changes the row: a text that is too long is replaced by its first nLaenge characters,
// and later checks see the shortened value. A text of exactly nLaenge characters passes.
int EStatXMLFormular::ValidateFieldLength(XMLZeile* pZeile, const PtString&, PtString& sMeldung, int nLaenge,
                                          bool bCounted) {
  if (!pZeile) return -1;
  if (pZeile->m_nId == 0 || pZeile->GetStrWert().Len() <= nLaenge) return 0;
  sMeldung += "Feld wurde auf " + PtString(nLaenge) + " Stellen gekürzt!";
  pZeile->SetStrWert(pZeile->GetStrWert().Left(nLaenge));
  return AddError(pZeile, sMeldung, bCounted);
}

int EStatXMLFormular::ValidateYesNo(XMLZeile* pZeile, const PtString&, PtString& sMeldung, bool bCounted) {
  if (!pZeile) return -1;
  const PtString& sWert = pZeile->GetStrWert();
  // An empty value fails. An unfilled numeric row passes because it starts as "0".
  if (pZeile->m_nId == 0 || sWert == "0" || sWert == "1") return 0;
  sMeldung += "Feld hat ein ungültiges Format. Bei Ja Nein Feldern ist nur 0(nein) oder 1(ja) zulässig.";
  return AddError(pZeile, sMeldung, bCounted);
}

int EStatXMLFormular::ValidateCheckGruppeMitWerten(XMLZeile* pZeile, const PtString&, PtString& sMeldung,
                                                   bool bCounted) {
  if (!pZeile) return -1;
  // Unlike in ValidateEmptyField, "0" is a valid choice here; only an empty text fails.
  if (pZeile->m_nId == 0 || !pZeile->GetStrWert().IsEmpty()) return 0;
  sMeldung += "Wurde nicht ausgewählt.";
  return AddError(pZeile, sMeldung, bCounted);
}

int EStatXMLFormular::ValidateZeichensatz() {
  int nFehler = 0;
  for (const auto& z : m_Zeilen) {
    if (z->m_nId == 0) continue;
    // Windows-1252 keeps its typographic characters (euro sign, quotes,
    // dashes) at 0x80 to 0x9F, where ISO-8859-1 has none.
    for (unsigned char c : z->GetStrWert().Bytes()) {
      if (c >= 0x80 && c <= 0x9F) {
        PtString sMeldung = z->m_sName + ": " + Label(z->m_sTag, PtString()) + ". Feld enthält das Zeichen \"" +
                            PtString::FromCp1252(std::string(1, static_cast<char>(c))) +
                            "\", das der Zeichensatz ISO-8859-1 nicht kennt.";
        nFehler += AddError(z.get(), sMeldung, true);
        // One message per row is enough, however many such characters it holds.
        break;
      }
    }
  }
  return nFehler;
}

// The first eight digits are weighted and summed, and the sum modulo 7 must equal the ninth. For
// 12345678 the sum is 2+6+3+20+20+36+14+24 = 125, and 125 % 7 = 6, so 123456786 is valid. A ninth
// digit of 7, 8 or 9 can never fit.
int EStatXMLFormular::ValidateStatIdentNr(const PtString& sNummer) {
  static constexpr int kGewichte[8] = {2, 3, 1, 5, 4, 6, 2, 3};
  if (sNummer.Len() != 9) return 1;
  // A letter or blank makes the number invalid even where the check digit
  // would fit.
  if (!sNummer.IsNumber()) return 1;
  int nSumme = 0;
  for (int i = 0; i < 8; ++i) nSumme += kGewichte[i] * (sNummer[i] - '0');
  return (sNummer[8] - '0') == nSumme % 7 ? 0 : 1;
}

// --- messages --------------------------------------------------------------

int EStatXMLFormular::PrintErrors() const {
  for (const auto& e : m_Errors) e->Print();
  // Here -1 means that there was nothing to print, not that printing failed.
  return m_Errors.empty() ? -1 : 0;
}

// The lines are appended to the caller's text, and their numbering starts at 1 on each call.
int EStatXMLFormular::PrintErrorsText(PtString& sText) const {
  int n = 0;
  for (const auto& e : m_Errors) e->PrintTxt(sText, ++n);
  return m_Errors.empty() ? -1 : 0;
}

void EStatXMLFormular::ShowXMLBuildErrors() {
  // Only a duplicate of this document: the queue may hold a run's protocol
  // that is shown at the run's end.
  MessageQueue& q = GetMessageQueue();
  if (!m_bDoppelt || q.IsEmpty()) return;
  // Cleared so that the next call shows the queue only after a new duplicate.
  m_bDoppelt = false;
  q.Show(PtString("Fehler beim Aufbau der XML Datei. Es wurden doppelte Id's verwendet!"), 0, nullptr, 1, true);
}

void EStatXMLFormular::StripSteuerzeichen(PtBlob& blob) {
  const std::string& daten = blob.Data();
  // Without a zero byte find answers npos and substr takes the whole text. The result is a
  // separate string, so SetData does not read from the data it replaces. An empty blob ends up as
  // a single zero byte.
  std::string behalten = OhneSteuerzeichen(std::string_view(daten).substr(0, daten.find('\0')));
  behalten.push_back('\0');
  blob.SetData(behalten);
}

std::string EStatXMLFormular::OhneSteuerzeichen(std::string_view text) {
  std::string behalten;
  behalten.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 0x80 on, such as umlauts, would be negative and fall under
    // the test below 0x20.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) continue;
    behalten.push_back(c);
  }
  return behalten;
}
