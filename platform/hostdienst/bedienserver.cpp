// The station's HTTP server: the reception receives each request whole,
// the library parses it; only the fields, the session cookie and the
// method are handed on.
#include <httplib.h>

#include <cctype>

#include "hostdienst/bedienempfang.h"
#include "hostdienst/bedienplatz.h"

namespace host {

namespace {

// The library's server without its own threads and sockets: it answers
// the requests the reception has received.
class Anfrageserver : public httplib::Server {
 public:
  bool Beantworte(httplib::Stream& strom, bool schliessen, bool& geschlossen) {
    return process_request(strom, schliessen, geschlossen, nullptr);
  }
  size_t Rumpfgrenze() const { return payload_max_length_; }
};

}  // namespace

struct Bedienserver::Innen {
  explicit Innen(Empfangsgrenzen g) : grenzen(g) {}
  Anfrageserver server;
  const Empfangsgrenzen grenzen;
  std::unique_ptr<Bedienempfang> empfang;
};

namespace {

std::string Cookie(const httplib::Request& req) {
  const std::string kopf = req.get_header_value("Cookie");
  const std::string name = std::string(kSitzungsCookie) + "=";
  for (size_t i = 0; i < kopf.size();) {
    while (i < kopf.size() && (kopf[i] == ' ' || kopf[i] == ';')) ++i;
    const size_t ende = std::min(kopf.find(';', i), kopf.size());
    if (kopf.compare(i, name.size(), name) == 0) return kopf.substr(i + name.size(), ende - i - name.size());
    i = ende;
  }
  return std::string();
}

void Sende(const Antwort& antwort, httplib::Response& res) {
  res.status = antwort.status;
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Frame-Options", "DENY");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; script-src-attr 'unsafe-inline'; "
                 "form-action 'self'; frame-ancestors 'none'");
  if (!antwort.sitzung.empty())
    res.set_header("Set-Cookie", std::string(kSitzungsCookie) + "=" + antwort.sitzung + "; HttpOnly; SameSite=Strict; Path=/");
  if (!antwort.ort.empty()) res.set_header("Location", antwort.ort);
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_content(antwort.html, antwort.art);
}

// A post that is not taken: its status and what the person reads.
Antwort NichtUebernommen(int status, const char* grund) {
  Antwort antwort;
  antwort.status = status;
  antwort.html = std::string("<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Nicht "
                             "übernommen</title></head><body><p>") +
                 grund + "</p></body></html>\n";
  return antwort;
}

// Whether the body is a form as a page posts it (url-encoded; the media
// type's name is case-insensitive).
bool IstFormular(const std::string& art) {
  std::string typ = art.substr(0, art.find(';'));
  while (!typ.empty() && (typ.back() == ' ' || typ.back() == '\t')) typ.pop_back();
  for (char& c : typ) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return typ == "application/x-www-form-urlencoded";
}

// The request's fields: those of the query, and a form's of the body.
Anfrage Lies(const httplib::Request& req, const std::string* rumpf) {
  Anfrage anfrage;
  anfrage.post = rumpf != nullptr;
  anfrage.sitzung = Cookie(req);
  httplib::Params felder = req.params;
  if (rumpf && IstFormular(req.get_header_value("Content-Type")))
    httplib::detail::parse_query_text(*rumpf, felder);
  // The first value of a name counts.
  for (const auto& [name, wert] : felder) anfrage.felder.emplace(name, wert);
  return anfrage;
}

}  // namespace

Bedienserver::Bedienserver(Bedienplatz& platz, Empfangsgrenzen grenzen)
    : m_platz(platz), m_innen(std::make_unique<Innen>(grenzen)) {
  // A page's post up to the limit: the library's own reading of a form
  // stops at a few kilobytes, which a long text typed into a field passes,
  // so the body is read here and parsed as a form.
  m_innen->server.set_payload_max_length(kPostGrenze);
  m_innen->server.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
    Sende(m_platz.Bearbeite(Lies(req, nullptr)), res);
  });
  m_innen->server.Get(R"(/liste/(\d{4,6}\.(?:txt|pdf)))", [this](const httplib::Request& req, httplib::Response& res) {
    Sende(m_platz.Liste(Lies(req, nullptr), req.matches[1].str()), res);
  });
  m_innen->server.Post("/", [this](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& leser) {
    // A longer body is not received (the reception hands on its head only).
    const uint64_t laenge = req.get_header_value<uint64_t>("Content-Length");
    bool zuLang = laenge > kPostGrenze;
    std::string rumpf;
    // A page posts its form url-encoded. Another body (a multipart form,
    // JSON) is not read: nothing of it is taken, the session's state stays
    // as it was and its page goes on working.
    const bool formular = IstFormular(req.get_header_value("Content-Type"));
    if (!zuLang && laenge > 0 && !formular) {
      Sende(NichtUebernommen(415, "Die Eingaben kamen in einer Form, die diese Oberfläche nicht annimmt, und wurden "
                                  "nicht übernommen. Mit „Zurück“ im Browser geht es auf der Seite weiter."),
            res);
      return;
    }
    const bool gelesen = !zuLang && (!formular || leser([&](const char* daten, size_t stueck) {
      if (rumpf.size() + stueck > kPostGrenze) {
        zuLang = true;
        return false;
      }
      rumpf.append(daten, stueck);
      return true;
    }));
    if (!gelesen) {
      // Nothing of a post that did not come whole is taken.
      Sende(zuLang ? NichtUebernommen(413, "Die Eingaben dieser Seite sind zusammen länger als 1 MiB und wurden nicht "
                                           "übernommen.")
                   : NichtUebernommen(400, "Die Eingaben dieser Seite kamen nicht vollständig an und wurden nicht "
                                           "übernommen."),
            res);
      return;
    }
    Sende(m_platz.Bearbeite(Lies(req, &rumpf)), res);
  });
}

Bedienserver::~Bedienserver() { Stoppe(); }

bool Bedienserver::Starte(int port, std::string& fehler) {
  // The loopback address only: the module is served to this machine.
  m_innen->empfang = std::make_unique<Bedienempfang>(
      m_innen->grenzen, m_innen->server.Rumpfgrenze(), m_platz.Token(),
      [this](httplib::Stream& strom, bool schliessen, bool& geschlossen) {
        return m_innen->server.Beantworte(strom, schliessen, geschlossen);
      });
  m_port = m_innen->empfang->Starte(port);
  if (m_port <= 0) {
    m_innen->empfang.reset();
    m_port = -1;
    fehler = "Der Port " + std::to_string(port) + " auf 127.0.0.1 kann nicht belegt werden.";
    return false;
  }
  return true;
}

std::string Bedienserver::Adresse() const {
  return "http://127.0.0.1:" + std::to_string(m_port) + "/?t=" + m_platz.Token();
}

void Bedienserver::Stoppe() {
  if (m_innen && m_innen->empfang) m_innen->empfang->Stoppe();
}

}  // namespace host
