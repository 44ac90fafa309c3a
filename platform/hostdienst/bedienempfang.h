#pragma once
// The reception of the station's HTTP server. One thread accepts the
// connections on 127.0.0.1 and receives each request whole (head and body)
// before any other thread works on it: a client that sends slowly or not at
// all holds nothing but its socket, and that only for a bounded time and
// among a bounded number. A whole request goes to one of two lanes of
// threads: requests that carry the session token to the person's lane,
// every other to a lane of its own, so none of them waits in front of the
// person.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Stream;
}

namespace host {

struct Empfangsgrenzen {
  // The time a connection has to deliver a whole request, counted from its
  // arrival or from the answer before on a connection kept open; then it
  // is closed.
  std::chrono::milliseconds anfragezeit{5000};
  // The time an answer may take to be taken by the client.
  std::chrono::milliseconds schreibzeit{10000};
  // Connections held while their requests come in. One more closes the
  // oldest that has not shown the token.
  std::size_t verbindungen = 64;
  // The size of a request's head.
  std::size_t kopf = 16 * 1024;
  // Threads of the person's lane: a browser asks over a few connections
  // at once.
  int vorrangFaeden = 4;
};

class Bedienempfang {
 public:
  // Answers one whole request read from the stream (with schliessen the
  // answer closes the connection); false, or geschlossen set, when the
  // connection is to be closed after it.
  using Bearbeiter = std::function<bool(httplib::Stream& strom, bool schliessen, bool& geschlossen)>;

  // rumpf: the largest body taken in whole; a larger one is handed on with
  // its head only and the connection closed after the answer. vorrang: the
  // token whose requests go to the person's lane.
  Bedienempfang(Empfangsgrenzen grenzen, std::size_t rumpf, std::string vorrang, Bearbeiter bearbeiter);
  ~Bedienempfang();
  Bedienempfang(const Bedienempfang&) = delete;
  Bedienempfang& operator=(const Bedienempfang&) = delete;

  // Binds to 127.0.0.1 (port 0: a free one) and starts receiving: the port,
  // or -1 when it cannot be had.
  [[nodiscard]] int Starte(int port);
  // Stops receiving, closes every connection and waits for the lanes.
  void Stoppe();

 private:
  struct Innen;
  std::unique_ptr<Innen> m_innen;
};

}  // namespace host
