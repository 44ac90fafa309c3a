// The schema check of a survey document and the reader of the statistics
// offices' check protocol. Both parse outside input: a DOCTYPE is refused,
// and nothing is loaded from outside but the schema file of the version.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "instkonf/instkonf.h"
#include "trq/rqxmlparser.h"
#include "vakit/messagequeue.h"
#include "zmvestat/estatxml_4607.h"
#include "zmvestat/parseerrorhandler.h"

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

// The survey document checked before it is sent: a few hundred bytes an
// employee, so this bounds a client of several hundred thousand.
constexpr size_t kHoechsteDokumentgroesse = size_t{256} << 20;

std::string Utf8(const XMLCh* s) { return rqxml::ToUtf8(s); }
using XStr = rqxml::XText;

// Hands out the schema file of the version (below the data folder) and
// nothing else: other schema hints and external entities of a document
// resolve to an empty text, which the parser reports.
class SchemaResolver : public xc::XMLEntityResolver {
 public:
  SchemaResolver(std::string relativ, std::string absolut)
      : m_relativ(std::move(relativ)), m_absolut(std::move(absolut)) {}
  xc::InputSource* resolveEntity(xc::XMLResourceIdentifier* id) override {
    const std::string ort = Utf8(id->getSystemId());
    if (ort == m_relativ || ort == m_absolut) return new xc::LocalFileInputSource(XStr(m_absolut).x());
    static const XMLByte leer[] = {0};
    return new xc::MemBufInputSource(leer, 0, XStr(ort).x(), false);
  }

 private:
  std::string m_relativ, m_absolut;
};

// The element children of a node with a name.
template <typename F>
void JedesKind(const xc::DOMElement* e, const char* name, F f) {
  for (const xc::DOMNode* c = e->getFirstChild(); c; c = c->getNextSibling()) {
    if (c->getNodeType() != xc::DOMNode::ELEMENT_NODE) continue;
    auto* kind = static_cast<const xc::DOMElement*>(c);
    if (Utf8(kind->getTagName()) == name) f(kind);
  }
}

const xc::DOMElement* ErstesKind(const xc::DOMElement* e, const char* name) {
  const xc::DOMElement* gefunden = nullptr;
  JedesKind(e, name, [&](const xc::DOMElement* k) {
    if (!gefunden) gefunden = k;
  });
  return gefunden;
}

// --- what the schema language cannot say ----------------------------------
//
// Every characteristic ("hmm") and every row of a value group ("mm") is one
// element name told apart by its "name" attribute, so a schema can demand
// each once and the mandatory ones, but not their order nor a value form
// per name. These follow the survey's rows: the characteristics in the row
// order of the 2012 form or of the older one, the rows of a value group in
// the order of its kind.

struct Merkmal {
  const char* name;
  bool (*gueltig)(const std::string&);
};

bool JaNein(const std::string& w) { return w == "0" || w == "1"; }
bool Null(const std::string& w) { return w == "0"; }
bool Text(const std::string& w) { return !w.empty(); }
bool Text150(const std::string& w) { return !w.empty() && w.size() <= 150; }
bool Text200(const std::string& w) { return w.size() <= 200; }
bool Tarif(const std::string& w) { return w == "1" || w == "2"; }
bool Mindestlohn(const std::string& w) { return w == "1" || w == "2" || w == "3"; }
bool IdentNr(const std::string& w) { return EStatXMLFormular::ValidateStatIdentNr(PtString(w)) == 0 && w.size() == 9 &&
                                            w.find_first_not_of("0123456789") == std::string::npos; }

constexpr Merkmal kMerkmale2012[] = {
    {"BerichtseinheitID", IdentNr},       {"IstMeldungFuer", Null},      {"TaetigkeitBetrieb", Text150},
    {"Tarifbindung", Tarif},              {"Mindestlohnbranche", Mindestlohn}, {"VzANVorhanden", JaNein},
    {"TzANVorhanden", JaNein},            {"GbANVorhanden", JaNein},     {"Bemerkungen", Text},
    {"SonstigeGruende", JaNein},          {"Streik", JaNein},            {"KonjunkturelleKurzarbeit", JaNein},
    {"SaisonaleKurzarbeit", JaNein},
};
constexpr Merkmal kMerkmaleAlt[] = {
    {"BerichtseinheitID", IdentNr}, {"IstMeldungFuer", Null},   {"Tarifregelung", Text200},
    {"TaetigkeitBetrieb", Text150}, {"VzANVorhanden", JaNein},  {"TzANVorhanden", JaNein},
    {"GbANVorhanden", JaNein},      {"Bemerkungen", Text},      {"SonstigeGruende", JaNein},
    {"Kurzarbeit", JaNein},         {"Streik", JaNein},         {"Schlechtwettergeld", JaNein},
};

bool Geschlecht(const std::string& w) { return w == "1" || w == "2"; }
bool Leistungsgruppe(const std::string& w) { return w.size() == 1 && w[0] >= '1' && w[0] <= '5'; }
bool Anzahl(const std::string& w) {
  return !w.empty() && w.size() <= 9 && w.find_first_not_of("0123456789") == std::string::npos && std::stol(w) > 0;
}
bool Betrag(const std::string&) { return true; }  // the schema's decimal

constexpr Merkmal kZeilenVollTeil[] = {
    {"Geschlecht", Geschlecht},       {"Leistungsgruppe", Leistungsgruppe},   {"ZahlArbeitnehmer", Anzahl},
    {"VerdiensteANGesamt", Betrag},   {"VerdiensteANDavonSonstBez", Betrag}, {"ArbeitsstundenANBezahlt", Betrag},
};
constexpr Merkmal kZeilenGering[] = {
    {"Geschlecht", Geschlecht}, {"ZahlArbeitnehmer", Anzahl}, {"VerdiensteANGesamt", Betrag}};

// The "name" and the text of the "wert" of each child element of a name.
std::vector<std::pair<std::string, std::string>> NamenUndWerte(const xc::DOMElement* e, const char* name) {
  std::vector<std::pair<std::string, std::string>> out;
  JedesKind(e, name, [&](const xc::DOMElement* k) {
    const xc::DOMElement* wert = ErstesKind(k, "wert");
    out.emplace_back(Utf8(k->getAttribute(XStr("name").x())), wert ? Utf8(wert->getTextContent()) : std::string());
  });
  return out;
}

// Empty when the elements follow the list's order (each at most once) with
// valid values, else why not.
template <size_t N>
std::string FolgtListe(const std::vector<std::pair<std::string, std::string>>& elemente, const Merkmal (&liste)[N]) {
  size_t pos = 0;
  for (const auto& [name, wert] : elemente) {
    while (pos < N && name != liste[pos].name) ++pos;
    if (pos == N) return "\"" + name + "\" steht nicht an seinem Platz";
    if (!liste[pos].gueltig(wert)) return "\"" + name + "\" hat den ungültigen Wert \"" + wert + "\"";
    ++pos;
  }
  return {};
}

// Adds a message for every characteristic or value group that breaks the
// survey's order or value forms; false when there was one.
bool PruefeMerkmaleUndGruppen(const xc::DOMDocument* doc, PtStringCSet& meldungen) {
  const xc::DOMElement* wurzel = doc ? doc->getDocumentElement() : nullptr;
  const xc::DOMElement* nachricht = wurzel ? ErstesKind(wurzel, "nachricht") : nullptr;
  const xc::DOMElement* segment = nachricht ? ErstesKind(nachricht, "segment") : nullptr;
  if (!segment) return true;
  bool ok = true;
  auto melde = [&](const std::string& text) {
    meldungen.Add(PtString("Fehler bei Validierung: " + text + "."));
    ok = false;
  };
  const auto merkmale = NamenUndWerte(segment, "hmm");
  const std::string neu = FolgtListe(merkmale, kMerkmale2012);
  if (!neu.empty() && !FolgtListe(merkmale, kMerkmaleAlt).empty()) melde("Merkmal " + neu);
  const xc::DOMElement* daten = ErstesKind(segment, "datensegment");
  const xc::DOMElement* satz = daten ? ErstesKind(daten, "satz") : nullptr;
  if (!satz) return ok;
  int n = 0;
  JedesKind(satz, "mmgr", [&](const xc::DOMElement* gruppe) {
    ++n;
    const std::string art = Utf8(gruppe->getAttribute(XStr("name").x()));
    const auto zeilen = NamenUndWerte(gruppe, "mm");
    const std::string grund = art == "GeringfuegigBeschaeftigte" ? FolgtListe(zeilen, kZeilenGering)
                                                                  : FolgtListe(zeilen, kZeilenVollTeil);
    const size_t soll = art == "GeringfuegigBeschaeftigte" ? std::size(kZeilenGering) : std::size(kZeilenVollTeil);
    if (!grund.empty())
      melde("Wertegruppe " + std::to_string(n) + " (" + art + "): Wert " + grund);
    else if (zeilen.size() != soll)
      melde("Wertegruppe " + std::to_string(n) + " (" + art + ") hat " + std::to_string(zeilen.size()) + " statt " +
            std::to_string(soll) + " Werte");
  });
  return ok;
}

}  // namespace

// --- ParseErrorHandler -----------------------------------------------------

void ParseErrorHandler::Melde(const char* sPrefix, const xc::SAXParseException& e) {
  // The schema's file is named within the data folder.
  std::string text = std::string(sPrefix) + instkonf::ImDatenordner(Utf8(e.getSystemId())) + ", Zeile " +
                     std::to_string(e.getLineNumber()) + ", Spalte " + std::to_string(e.getColumnNumber()) + ":\n" +
                     Utf8(e.getMessage());
  m_pMeldungen->Add(PtString(text));
}

void ParseErrorHandler::warning(const xc::SAXParseException& e) { Melde("Warnung bei Validierung ", e); }

void ParseErrorHandler::error(const xc::SAXParseException& e) {
  Melde("Fehler bei Validierung ", e);
  m_bFehler = true;
}

void ParseErrorHandler::fatalError(const xc::SAXParseException& e) {
  Melde("Schwerer Fehler bei Validierung ", e);
  m_bFehler = true;
}

// --- schema check ----------------------------------------------------------

int EStatXML_4607::CheckXML(PtBlob& dokument, PtString sMajor, PtString sMinor, PtStringCSet& meldungen) {
  std::unique_ptr<rqxml::SichererParser> parser = rqxml::SichererParser::Erzeuge();
  if (!parser) {
    meldungen.Add("Schwerer Fehler bei Validierung: Der XML-Parser kann nicht gestartet werden.");
    return 55;
  }
  const std::string relativ = SchemaDatei(sMajor, sMinor).Utf8();
  const std::string absolut = instkonf::JoinPath(InstKonfGetDataFolder(), relativ);
  if (!std::filesystem::is_regular_file(absolut)) {
    // Named within the data folder, where it belongs.
    meldungen.Add(PtString("Schwerer Fehler bei Validierung: Die Schemadatei \"" + relativ + "\" fehlt."));
    return 55;
  }
  // The module's own document, which grows with the client's staff.
  parser->SetzeHoechstgroesse(kHoechsteDokumentgroesse);
  parser->setValidationScheme(xc::XercesDOMParser::Val_Always);
  parser->setDoNamespaces(true);
  parser->setDoSchema(true);
  parser->setValidationSchemaFullChecking(true);
  const std::string ort = Namensraum(sMajor, sMinor).Utf8() + " " + relativ;
  parser->setExternalSchemaLocation(XStr(ort).x());
  SchemaResolver resolver(relativ, absolut);
  parser->setXMLEntityResolver(&resolver);
  ParseErrorHandler handler(meldungen);
  parser->setErrorHandler(&handler);
  if (std::string abbruch; !parser->ParseText(dokument.Data(), "", abbruch)) {
    meldungen.Add(PtString("Schwerer Fehler bei Validierung: " + abbruch));
    return 55;
  }
  if (handler.HatFehler()) return 55;
  return PruefeMerkmaleUndGruppen(parser->getDocument(), meldungen) ? 0 : 55;
}

// --- check protocol --------------------------------------------------------

int EStatXML_4607::CheckProtokoll(PtBlob& protokoll) {
  PtStringCSet gruende;
  int rc = CheckProtokoll(protokoll, gruende);
  for (const PtString& g : gruende) GetMessageQueue() << error << g << endl;
  return rc;
}

int EStatXML_4607::CheckProtokoll(PtBlob& protokoll, PtStringCSet& gruende) {
  std::string text = protokoll.Data();
  // The protocol's text ends at its first zero byte.
  if (size_t null = text.find('\0'); null != std::string::npos) text.resize(null);
  if (text.empty()) return -3;
  std::unique_ptr<rqxml::SichererParser> parser = rqxml::SichererParser::Erzeuge();
  if (!parser) {
    gruende.Add("Das Prüfprotokoll kann nicht gelesen werden: Der XML-Parser kann nicht gestartet werden.");
    return -2;
  }
  parser->setValidationScheme(xc::XercesDOMParser::Val_Never);
  parser->setDoNamespaces(false);
  PtStringCSet parserMeldungen;
  ParseErrorHandler handler(parserMeldungen);
  parser->setErrorHandler(&handler);
  std::string abbruch;
  const bool bGelesen = parser->ParseText(text, "", abbruch);
  const xc::DOMDocument* doc = parser->getDocument();
  const xc::DOMElement* wurzel = bGelesen && doc ? doc->getDocumentElement() : nullptr;
  if (!bGelesen && parserMeldungen.IsEmpty()) {
    gruende.Add(PtString("Das Prüfprotokoll ist kein lesbares XML-Dokument: " + abbruch + "."));
    return kProtokollUnlesbar;
  }
  if (!bGelesen || handler.HatFehler() || !wurzel) {
    PtString sGrund = "Das Prüfprotokoll ist kein lesbares XML-Dokument.";
    if (!parserMeldungen.IsEmpty()) sGrund += " " + parserMeldungen.GetAt(0);
    gruende.Add(sGrund);
    return kProtokollUnlesbar;
  }
  const xc::DOMElement* pruef =
      Utf8(wurzel->getTagName()) == "pruefprotokoll" ? wurzel : ErstesKind(wurzel, "pruefprotokoll");
  if (!pruef) {
    gruende.Add(
        PtString("Das Dokument ist kein Prüfprotokoll (Wurzelelement \"" + Utf8(wurzel->getTagName()) + "\")."));
    return -2;
  }
  int rc = 0;
  auto pruefe = [&](const xc::DOMElement* e, const char* name) {
    const std::string status = Utf8(e->getAttribute(XStr("pruefstatus").x()));
    if (status == "OK") return;
    gruende.Add(PtString("Prüfstatus von \"" + std::string(name) + "\": \"" + status + "\"."));
    rc = -2;
  };
  bool bDokument = false;
  JedesKind(pruef, "dokument", [&](const xc::DOMElement* dok) {
    bDokument = true;
    pruefe(dok, "dokument");
    JedesKind(dok, "nachricht", [&](const xc::DOMElement* nachricht) {
      pruefe(nachricht, "nachricht");
      JedesKind(nachricht, "meldung", [&](const xc::DOMElement* meldung) { pruefe(meldung, "meldung"); });
    });
  });
  if (!bDokument) {
    gruende.Add("Das Prüfprotokoll enthält kein Element \"dokument\".");
    return -2;
  }
  return rc;
}
