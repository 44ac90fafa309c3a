// The station's HTTP server: the library parses the requests; only the
// fields, the session cookie and the method are handed on.
#include <httplib.h>

#include <thread>

#include "hostdienst/bedienplatz.h"

namespace host {

struct Bedienserver::Innen {
  httplib::Server server;
  std::thread faden;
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

Bedienserver::Bedienserver(Bedienplatz& platz) : m_platz(platz), m_innen(std::make_unique<Innen>()) {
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
  const char* adresse = "127.0.0.1";
  if (port == 0) {
    m_port = m_innen->server.bind_to_any_port(adresse);
  } else if (m_innen->server.bind_to_port(adresse, port)) {
    m_port = port;
  } else {
    m_port = -1;
  }
  if (m_port <= 0) {
    fehler = "Der Port " + std::to_string(port) + " auf 127.0.0.1 kann nicht belegt werden.";
    return false;
  }
  m_innen->faden = std::thread([this] { (void)m_innen->server.listen_after_bind(); });
  return true;
}

std::string Bedienserver::Adresse() const {
  return "http://127.0.0.1:" + std::to_string(m_port) + "/?t=" + m_platz.Token();
}

void Bedienserver::Stoppe() {
  if (!m_innen || !m_innen->faden.joinable()) return;
  m_innen->server.stop();
  m_innen->faden.join();
}

}  // namespace host
