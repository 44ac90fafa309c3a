/*
 * Takes HTTP requests on the loopback address and hands each to a handler only once it is whole.
 * One receiving thread waits on epoll, collects bytes per connection, measures the request and
 * passes the connection to one of two lanes, chosen by whether the priority token was seen on it.
 * A lane thread runs the handler and then either drops the connection or puts it in a return list
 * and wakes the receiving thread through an eventfd. A connection has one owner at a time, so its
 * fields need no lock, and dropping the owning pointer closes the socket.
 */
#include "hostdienst/bedienempfang.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "vakit/ergebnis.h"

namespace host {

namespace {

using Uhr = std::chrono::steady_clock;

// A client's connection while its request comes in or is answered.
struct Verbindung {
  explicit Verbindung(int f) : fd(f) {}
  // Client sockets are closed here and nowhere else, so letting go of the pointer is enough to end
  // a connection, for instance on an early return.
  ~Verbindung() { ::close(fd); }
  Verbindung(const Verbindung&) = delete;
  Verbindung& operator=(const Verbindung&) = delete;

  const int fd;
  std::string puffer;     // received and not yet answered
  Uhr::time_point frist;  // by when the request at its front must be whole
  uint64_t nummer = 0;    // order of arrival: the oldest goes first
  bool vorrang = false;   // the token was seen on it
  bool zu = false;        // the client sends no more
  size_t gesucht = 0;     // bytes searched for the token
  size_t kopfGesucht = 0; // bytes searched for the end of the head
  size_t laenge = 0;      // of the whole request at the front, once known
  bool schliessen = false;  // its answer closes the connection
};
using VerbindungPtr = std::unique_ptr<Verbindung>;

bool GleichOhneGross(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Getrimmt(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

enum class Stand { Fehlt, Ganz, Abgelehnt };

// Whether the request at the front of the buffer is whole: then its length
// is set. A head beyond the bound, a body of no or two lengths, or one sent
// in chunks is refused (absage: the status line).
Stand Vermesse(Verbindung& v, size_t kopfGrenze, size_t rumpf, std::string& absage) {
  // Goes back three bytes because the blank line may be split between two reads: after 100
  // searched bytes the search resumes at 97, where "\r\n\r" may already stand.
  const size_t von = v.kopfGesucht > 3 ? v.kopfGesucht - 3 : 0;
  const size_t ende = v.puffer.find("\r\n\r\n", von);
  if (ende == std::string::npos) {
    v.kopfGesucht = v.puffer.size();
    if (v.puffer.size() <= kopfGrenze) return Stand::Fehlt;
    absage = "431 Request Header Fields Too Large";
    return Stand::Abgelehnt;
  }
  const size_t kopfEnde = ende + 4;
  // The end of the head can be found beyond the bound, since one read may bring head and body
  // together; the test above covers only a head without an end.
  if (kopfEnde > kopfGrenze) {
    absage = "431 Request Header Fields Too Large";
    return Stand::Abgelehnt;
  }
  std::string_view kopf(v.puffer.data(), ende);
  // Stays false without a Content-Length; the body then counts as empty and the request is whole
  // with its head.
  bool mitLaenge = false;
  size_t laenge = 0;
  // The first find skips the request line. kopf stops before the blank line, so the last header
  // has no line end of its own: zeileEnde becomes kopf.size() and the condition ends the loop.
  for (size_t pos = kopf.find("\r\n"); pos != std::string_view::npos && pos < kopf.size();) {
    const size_t zeileAnfang = pos + 2;
    size_t zeileEnde = kopf.find("\r\n", zeileAnfang);
    if (zeileEnde == std::string_view::npos) zeileEnde = kopf.size();
    const std::string_view zeile = kopf.substr(zeileAnfang, zeileEnde - zeileAnfang);
    pos = zeileEnde;
    const size_t doppelpunkt = zeile.find(':');
    if (doppelpunkt == std::string_view::npos) continue;
    const std::string_view name = zeile.substr(0, doppelpunkt);
    const std::string_view wert = Getrimmt(zeile.substr(doppelpunkt + 1));
    if (GleichOhneGross(name, "Transfer-Encoding")) {
      absage = "411 Length Required";
      return Stand::Abgelehnt;
    }
    if (!GleichOhneGross(name, "Content-Length")) continue;
    size_t zahl = 0;
    const bool ziffern = !wert.empty() && wert.size() <= 18 &&
                         std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; });
    for (char c : wert) zahl = zahl * 10 + static_cast<size_t>(c - '0');
    // Eighteen digits fit a 64-bit size_t, so an accepted number has not overflowed; for other
    // input zahl is meaningless and is thrown away here. A repeated header passes if it says the
    // same: 5 and 5 are taken, 5 and 6 are refused.
    if (!ziffern || (mitLaenge && zahl != laenge)) {
      absage = "400 Bad Request";
      return Stand::Abgelehnt;
    }
    mitLaenge = true;
    laenge = zahl;
  }
  if (laenge > rumpf) {
    // The server answers that it is too large; the body is not taken.
    v.laenge = kopfEnde;
    // With laenge covering the head only, the handler gets no body byte. The connection has to
    // close, because the body still on its way would otherwise be read as the next request.
    v.schliessen = true;
    return Stand::Ganz;
  }
  if (v.puffer.size() < kopfEnde + laenge) return Stand::Fehlt;
  v.laenge = kopfEnde + laenge;
  return Stand::Ganz;
}

// One answer ahead of closing; the client may not take it.
void Absage(int fd, const std::string& status) {
  const std::string text = "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  // Sent from the receiving thread: MSG_DONTWAIT keeps a client that does not read from holding up
  // the others, and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
  vakit::Verwirf(::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT),
                 "the connection is closed after it whether the client took the answer or not");
}

void Adresse(int fd, bool gegenueber, std::string& ip, int& port) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  const int rc = gegenueber ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n)
                            : ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  char text[INET_ADDRSTRLEN] = {};
  // Only IPv4 is reported; a failed call or another address family gives an empty address and port
  // 0.
  if (rc != 0 || a.sin_family != AF_INET || !::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text)) {
    ip.clear();
    port = 0;
    return;
  }
  ip = text;
  port = ntohs(a.sin_port);
}

// The received request for the server to read, the socket to write its
// answer to within the bound.
class Anfragestrom : public httplib::Stream {
 public:
  // The write deadline starts here, before the handler runs, and holds for the answer as a whole,
  // not for each write.
  Anfragestrom(const Verbindung& v, std::chrono::milliseconds schreibzeit)
      : m_v(v), m_frist(Uhr::now() + schreibzeit) {}

  bool is_readable() const override { return m_pos < m_v.laenge; }
  bool is_writable() const override { return !m_kaputt; }
  ssize_t read(char* ptr, size_t size) override {
    // Bounded by laenge, not by the buffer, so the handler cannot read into a following request
    // that has already arrived. At the end it gets 0 bytes.
    const size_t n = std::min(size, m_v.laenge - m_pos);
    std::memcpy(ptr, m_v.puffer.data() + m_pos, n);
    m_pos += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    size_t gesendet = 0;
    while (!m_kaputt && gesendet < size) {
      const ssize_t n = ::send(m_v.fd, ptr + gesendet, size - gesendet, MSG_NOSIGNAL);
      if (n > 0) {
        gesendet += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(m_frist - Uhr::now()).count();
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && rest > 0) {
        pollfd p{m_v.fd, POLLOUT, 0};
        // A poll that times out continues as well: the next send would block again, no time is
        // left by then, and the stream is marked broken.
        if (::poll(&p, 1, static_cast<int>(rest)) >= 0 || errno == EINTR) continue;
      }
      m_kaputt = true;
    }
    // All or nothing: a partly sent block is reported as an error. m_kaputt stays set, so later
    // writes fail at once and Bediene drops the connection.
    return m_kaputt ? -1 : static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Adresse(m_v.fd, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Adresse(m_v.fd, false, ip, port); }
  socket_t socket() const override { return m_v.fd; }
  bool Kaputt() const { return m_kaputt; }

 private:
  const Verbindung& m_v;
  const Uhr::time_point m_frist;
  size_t m_pos = 0;
  bool m_kaputt = false;
};

}  // namespace

struct Bedienempfang::Innen {
  // A lane: its threads answer the requests handed to it in order.
  struct Spur {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<VerbindungPtr> warte;
    std::vector<std::thread> faeden;
    bool ende = false;
  };

  Innen(Empfangsgrenzen g, size_t r, std::string v, Bearbeiter b)
      : grenzen(g), rumpf(r), vorrang(std::move(v)), bearbeiter(std::move(b)) {}

  const Empfangsgrenzen grenzen;
  const size_t rumpf;
  const std::string vorrang;
  const Bearbeiter bearbeiter;

  int lauscher = -1;
  int ep = -1;
  int wecker = -1;
  std::thread faden;
  std::atomic<bool> ende{false};

  // The receiving thread's own.
  std::map<int, VerbindungPtr> offen;
  uint64_t naechste = 0;

  // Starte gives the first lane one or more threads and the second exactly one. Requests without
  // the token are therefore answered one after another and take no thread from the first lane.
  Spur person, andere;

  // Connections kept open after their answer, back to the receiving thread.
  std::mutex zurueckMutex;
  std::vector<VerbindungPtr> zurueck;

  ~Innen() {
    for (int fd : {lauscher, ep, wecker})
      if (fd >= 0) ::close(fd);
  }

  // --- the receiving thread ---

  void Schleife() {
    std::vector<epoll_event> ereignisse(128);
    while (!ende) {
      const int n = ::epoll_wait(ep, ereignisse.data(), static_cast<int>(ereignisse.size()), Wartezeit());
      if (n < 0 && errno != EINTR) break;
      for (int i = 0; i < n; ++i) {
        // An earlier event of the same batch may have closed this connection or handed it on, for
        // example while Nimm made room. The lookup in offen below is needed because Lies expects
        // the entry to exist.
        const int fd = ereignisse[static_cast<size_t>(i)].data.fd;
        if (fd == lauscher) {
          Nimm();
        } else if (fd == wecker) {
          uint64_t zahl = 0;
          vakit::Verwirf(::read(wecker, &zahl, sizeof zahl), "the wake only ends the wait; what came back is looked at anew");
          HoleZurueck();
        } else if (offen.count(fd)) {
          Lies(fd);
        }
      }
      Fristen();
    }
    offen.clear();
  }

  // Waits until the nearest deadline, at most a second. The cast cuts off fractions, so one
  // millisecond is added: with 250.7 ms left it waits 251, and with 0.4 ms left 1 instead of 0,
  // which would spin.
  int Wartezeit() const {
    auto bald = Uhr::now() + std::chrono::seconds(1);
    for (const auto& [fd, v] : offen) bald = std::min(bald, v->frist);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(bald - Uhr::now()).count();
    return static_cast<int>(std::clamp<long long>(ms + 1, 1, 1000));
  }

  void Nimm() {
    for (bool wieder = true; !ende;) {
      const int fd = ::accept4(lauscher, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR) continue;
        // Out of descriptors: one held connection makes room, once.
        if ((errno == EMFILE || errno == ENFILE) && wieder && !offen.empty()) {
          wieder = false;
          Raeume();
          continue;
        }
        return;
      }
      // Done before the new connection is stored, so the new one cannot be picked to go.
      if (offen.size() >= grenzen.verbindungen) Raeume();
      const int ein = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &ein, sizeof ein);
      auto v = std::make_unique<Verbindung>(fd);
      v->frist = Uhr::now() + grenzen.anfragezeit;
      v->nummer = naechste++;
      Beobachte(std::move(v));
    }
  }

  void Beobachte(VerbindungPtr v) {
    const int fd = v->fd;
    epoll_event e{};
    // Level-triggered: bytes that Lies leaves in the socket are reported again at the next wait,
    // so it need not drain the socket completely.
    e.events = EPOLLIN | EPOLLRDHUP;
    e.data.fd = fd;
    if (::epoll_ctl(ep, EPOLL_CTL_ADD, fd, &e) != 0) return;  // closed with v
    offen[fd] = std::move(v);
  }

  void Schliesse(int fd) {
    ::epoll_ctl(ep, EPOLL_CTL_DEL, fd, nullptr);
    offen.erase(fd);
  }

  // Makes room for one connection: the oldest that has not shown the token
  // goes, after a last look at what it sent (it may be the person's, whose
  // request arrived with others at once).
  void Raeume() {
    // Lies may hand the connection to a lane, close it or mark it with the token; hence the new
    // lookup after it, and the next round with another candidate if it was marked. The count of
    // tries bounds the loop.
    for (size_t versuch = 0; versuch <= grenzen.verbindungen && offen.size() >= grenzen.verbindungen; ++versuch) {
      const Verbindung* aeltester = nullptr;
      for (const auto& [fd, v] : offen)
        if (!v->vorrang && (!aeltester || v->nummer < aeltester->nummer)) aeltester = v.get();
      if (!aeltester) break;
      const int fd = aeltester->fd;
      Lies(fd);
      auto it = offen.find(fd);
      if (it != offen.end() && !it->second->vorrang) Schliesse(fd);
    }
    if (offen.size() < grenzen.verbindungen) return;
    // Only the person's connections are held: the oldest of them goes.
    auto aeltester = std::min_element(offen.begin(), offen.end(),
                                      [](const auto& a, const auto& b) { return a.second->nummer < b.second->nummer; });
    if (aeltester != offen.end()) Schliesse(aeltester->first);
  }

  void Lies(int fd) {
    Verbindung& v = *offen.at(fd);
    // The most a single request can need. A buffer this full cannot be judged incomplete by
    // Vermesse: the head is either too long or whole, and a permitted body is then there too.
    // Reading can thus stop without the connection hanging.
    const size_t grenze = grenzen.kopf + rumpf;
    char block[16384];
    while (!v.zu && v.puffer.size() < grenze) {
      const ssize_t n = ::recv(fd, block, std::min(sizeof block, grenze - v.puffer.size()), 0);
      if (n > 0) {
        v.puffer.append(block, static_cast<size_t>(n));
      } else if (n == 0) {
        v.zu = true;
      } else if (errno == EINTR) {
        continue;
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        break;
      } else {
        Schliesse(fd);
        return;
      }
    }
    Pruefe(fd);
  }

  void Pruefe(int fd) {
    Verbindung& v = *offen.at(fd);
    if (!v.vorrang && !vorrang.empty()) {
      // Searches only the new bytes plus the token's length less one, for a token split between
      // two reads: with 10 characters and 100 bytes searched it starts at 91. An empty token gives
      // no connection priority.
      const size_t von = v.gesucht >= vorrang.size() ? v.gesucht - vorrang.size() + 1 : 0;
      v.vorrang = v.puffer.find(vorrang, von) != std::string::npos;
      v.gesucht = v.puffer.size();
    }
    std::string absage;
    switch (Vermesse(v, grenzen.kopf, rumpf, absage)) {
      case Stand::Fehlt:
        // The rest of the request can no longer come.
        if (v.zu) Schliesse(fd);
        return;
      case Stand::Abgelehnt:
        Absage(fd, absage);
        Schliesse(fd);
        return;
      case Stand::Ganz:
        break;
    }
    // The client has only ended its sending side, so the whole request is still answered, and the
    // connection closes after that.
    if (v.zu) v.schliessen = true;
    ::epoll_ctl(ep, EPOLL_CTL_DEL, fd, nullptr);
    auto it = offen.find(fd);
    // From here the receiving thread no longer holds the connection, in the map or in epoll, so
    // the lane can work on it without a lock. The flag vorrang is not reset between requests: a
    // connection that showed the token once stays in the first lane.
    VerbindungPtr weg = std::move(it->second);
    offen.erase(it);
    Spur& spur = weg->vorrang ? person : andere;
    std::lock_guard l(spur.mutex);
    // A lane's queue is bounded like the connections held: beyond, the
    // request is not answered.
    if (spur.warte.size() >= grenzen.verbindungen) return;
    spur.warte.push_back(std::move(weg));
    spur.cv.notify_one();
  }

  void HoleZurueck() {
    std::vector<VerbindungPtr> da;
    {
      // Swapping keeps the lock short, so the lanes hardly wait. One read of the eventfd can stand
      // for several wakes, which is why the whole list is taken.
      std::lock_guard l(zurueckMutex);
      da.swap(zurueck);
    }
    for (VerbindungPtr& v : da) {
      if (offen.size() >= grenzen.verbindungen) Raeume();
      v->frist = Uhr::now() + grenzen.anfragezeit;
      const int fd = v->fd;
      // Read before the move. Bytes already in the buffer cause no new epoll event, so without the
      // direct call to Pruefe a complete request could lie there until its deadline.
      const bool weiter = !v->puffer.empty();
      Beobachte(std::move(v));
      // A request sent behind the last one is there already.
      if (weiter && offen.count(fd)) Pruefe(fd);
    }
  }

  void Fristen() {
    const auto jetzt = Uhr::now();
    // Collected first because Schliesse erases from offen, which would invalidate the iterator of
    // the running loop.
    std::vector<int> vorbei;
    for (const auto& [fd, v] : offen)
      if (v->frist <= jetzt) vorbei.push_back(fd);
    for (int fd : vorbei) {
      // Only a request that was begun gets the 408; a kept connection that stayed silent is closed
      // without an answer.
      if (!offen.at(fd)->puffer.empty()) Absage(fd, "408 Request Timeout");
      Schliesse(fd);
    }
  }

  // --- the lanes ---

  void Bediene(Spur& spur) {
    for (;;) {
      VerbindungPtr v;
      {
        std::unique_lock l(spur.mutex);
        spur.cv.wait(l, [&] { return spur.ende || !spur.warte.empty(); });
        // Tested before the queue, so on stopping the requests still waiting are left unanswered;
        // Beende drops them.
        if (spur.ende) return;
        v = std::move(spur.warte.front());
        spur.warte.pop_front();
      }
      Anfragestrom strom(*v, grenzen.schreibzeit);
      bool geschlossen = false;
      bool weiter = false;
      try {
        weiter = bearbeiter(strom, v->schliessen, geschlossen) && !geschlossen && !v->schliessen && !strom.Kaputt();
      } catch (...) {
        // An exception must not leave the thread function, which would end the process; it costs
        // only this connection.
        weiter = false;
      }
      if (!weiter) continue;  // closed with v
      // Removes just the answered request; bytes of a following one move to the front. The search
      // positions go back to 0 because they referred to the old front.
      v->puffer.erase(0, v->laenge);
      v->laenge = 0;
      v->gesucht = 0;
      v->kopfGesucht = 0;
      {
        std::lock_guard l(zurueckMutex);
        zurueck.push_back(std::move(v));
      }
      // Woken after the connection is in the list: the other way round the receiving thread could
      // find the list empty and go back to waiting.
      const uint64_t eins = 1;
      vakit::Verwirf(::write(wecker, &eins, sizeof eins), "a counter that is full already wakes the loop");
    }
  }

  static void Beende(Spur& spur) {
    {
      // Set under the lock so that a thread between testing the condition and falling asleep
      // cannot miss the notification.
      std::lock_guard l(spur.mutex);
      spur.ende = true;
    }
    spur.cv.notify_all();
    // Waits for handlers that are still running. A second call finds no threads and does nothing
    // more.
    for (std::thread& t : spur.faeden) t.join();
    spur.faeden.clear();
    spur.warte.clear();
  }
};

Bedienempfang::Bedienempfang(Empfangsgrenzen grenzen, std::size_t rumpf, std::string vorrang, Bearbeiter bearbeiter)
    : m_innen(std::make_unique<Innen>(grenzen, rumpf, std::move(vorrang), std::move(bearbeiter))) {}

Bedienempfang::~Bedienempfang() { Stoppe(); }

// Returns the port in use, or -1 on failure or when already running. With port 0 the system picks
// a free one, which getsockname reads back.
int Bedienempfang::Starte(int port) {
  Innen& in = *m_innen;
  if (in.faden.joinable()) return -1;
  in.lauscher = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (in.lauscher < 0) return -1;
  const int ein = 1;
  ::setsockopt(in.lauscher, SOL_SOCKET, SO_REUSEADDR, &ein, sizeof ein);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (::bind(in.lauscher, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(in.lauscher, SOMAXCONN) != 0 ||
      ::getsockname(in.lauscher, reinterpret_cast<sockaddr*>(&a), &n) != 0)
    return -1;
  in.ep = ::epoll_create1(EPOLL_CLOEXEC);
  in.wecker = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (in.ep < 0 || in.wecker < 0) return -1;
  for (int fd : {in.lauscher, in.wecker}) {
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = fd;
    if (::epoll_ctl(in.ep, EPOLL_CTL_ADD, fd, &e) != 0) return -1;
  }
  // Threads start last, when the descriptors they use are in place. A setting of 0 or less still
  // gives the first lane one thread.
  for (int i = 0; i < std::max(1, in.grenzen.vorrangFaeden); ++i)
    in.person.faeden.emplace_back([&in] { in.Bediene(in.person); });
  in.andere.faeden.emplace_back([&in] { in.Bediene(in.andere); });
  in.faden = std::thread([&in] { in.Schleife(); });
  return ntohs(a.sin_port);
}

// The order matters: the receiving thread fills the lanes and the lanes fill zurueck, so each is
// stopped before what it fills is emptied. Without a successful Starte there is nothing to join
// and the call has no effect.
void Bedienempfang::Stoppe() {
  Innen& in = *m_innen;
  if (in.faden.joinable()) {
    in.ende = true;
    const uint64_t eins = 1;
    vakit::Verwirf(::write(in.wecker, &eins, sizeof eins), "a counter that is full already wakes the loop");
    in.faden.join();
  }
  Innen::Beende(in.person);
  Innen::Beende(in.andere);
  std::lock_guard l(in.zurueckMutex);
  in.zurueck.clear();
}

}  // namespace host
