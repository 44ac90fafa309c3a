// The station's HTTP server: the reception receives each request whole,
// the library parses it; only the fields, the session cookie and the
// method are handed on.
#include <httplib.h>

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
  res.set_content(antwort.html, "text/html; charset=utf-8");
}

Anfrage Lies(const httplib::Request& req, bool post) {
  Anfrage anfrage;
  anfrage.post = post;
  anfrage.sitzung = Cookie(req);
  httplib::Params felder = req.params;
  if (post && req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
    httplib::detail::parse_query_text(req.body, felder);
  // The first value of a name counts.
  for (const auto& [name, wert] : felder) anfrage.felder.emplace(name, wert);
  return anfrage;
}

}  // namespace

Bedienserver::Bedienserver(Bedienplatz& platz, Empfangsgrenzen grenzen)
    : m_platz(platz), m_innen(std::make_unique<Innen>(grenzen)) {
  m_innen->server.set_payload_max_length(1 << 20);
  m_innen->server.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
    Sende(m_platz.Bearbeite(Lies(req, false)), res);
  });
  m_innen->server.Post("/", [this](const httplib::Request& req, httplib::Response& res) {
    Sende(m_platz.Bearbeite(Lies(req, true)), res);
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
