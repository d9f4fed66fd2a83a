#include "load/idle_crowd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "load/line.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

using Clock = std::chrono::steady_clock;

// The first 2 bytes of a message's 32-bit length, which the server waits to see the rest of.
constexpr std::string_view LengthStart{"\x10\x00", 2};
constexpr auto TallyPeriod = std::chrono::seconds(1);
constexpr int MostEventsAWait = 512;
constexpr int WaitMilliseconds = 10;

// A stranger's TLS needs no check of the server's key, and nothing of its session once the handshake is over.
SSL_CTX* Context() {
  static SSL_CTX* const context = [] {
    SSL_CTX* made = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(made, TLS1_3_VERSION);
    SSL_CTX_set_verify(made, SSL_VERIFY_NONE, nullptr);
    SSL_CTX_set_session_cache_mode(made, SSL_SESS_CACHE_OFF);
    return made;
  }();
  return context;
}

class Stranger {
 public:
  enum class State { Closed, Connecting, Handshaking, Held };

  Stranger() = default;
  Stranger(const Stranger&) = delete;
  ~Stranger() { Close(); }

  State GetState() const { return state; }

  // Dials from that address; the crowd's epoll learns of it under `key`.
  void Open(int poller, uint64_t key, const std::string& from, int port, bool speaks, IdleTally& tally) {
    ++tally.opened;
    this->key = key;
    this->speaks = speaks;
    descriptor = DialFrom(from, port);
    if (descriptor < 0) return Fail(tally);
    epoll_event event{.events = EPOLLOUT, .data = {.u64 = key}};
    if (epoll_ctl(poller, EPOLL_CTL_ADD, descriptor, &event) != 0) return Fail(tally);
    state = State::Connecting;
    began = Clock::now();
    ++tally.handshaking;
  }

  void Answer(int poller, uint32_t events, IdleTally& tally) {
    if (state == State::Connecting) {
      int error = 0;
      socklen_t size = sizeof error;
      getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
      if (error != 0) {
        --tally.handshaking;
        // A reset connection came about, and the server ended it.
        if (error != ECONNRESET) return Fail(tally);
        ++tally.refused;
        return Close();
      }
      if (!(events & EPOLLOUT)) return;
      session = SSL_new(Context());
      SSL_set_fd(session, descriptor);
      SSL_set_connect_state(session);
      state = State::Handshaking;
    }
    if (state == State::Handshaking) return Handshake(poller, tally);
    if (state == State::Held) Listen(tally);
  }

  // Gives up a handshake that the server has left unanswered for too long.
  void Expire(Clock::time_point now, IdleTally& tally) {
    if ((state != State::Connecting && state != State::Handshaking) ||
        now - began < std::chrono::duration<double>(IdleCrowd::HandshakePatience))
      return;
    --tally.handshaking;
    ++tally.unanswered;
    Close();
  }

 private:
  void Handshake(int poller, IdleTally& tally) {
    const int result = SSL_do_handshake(session);
    if (result == 1) {
      --tally.handshaking;
      ++tally.finished;
      ++tally.held;
      if (speaks) SSL_write(session, LengthStart.data(), static_cast<int>(LengthStart.size()));
      // The socket stays ours: SSL_set_fd does not hand it over.
      SSL_free(std::exchange(session, nullptr));
      state = State::Held;
      heldSince = Clock::now();
      Watch(poller, EPOLLIN | EPOLLRDHUP);
      return;
    }
    const int error = SSL_get_error(session, result);
    if (error == SSL_ERROR_WANT_READ) return Watch(poller, EPOLLIN);
    if (error == SSL_ERROR_WANT_WRITE) return Watch(poller, EPOLLOUT);
    --tally.handshaking;
    ++tally.refused;
    Close();
  }

  // Reads what the server sends and throws it away, to learn when it closes the connection.
  void Listen(IdleTally& tally) {
    char bytes[4096];
    ssize_t read = 0;
    while ((read = recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) {
    }
    if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    --tally.held;
    ++tally.dropped;
    tally.heldSecondsDropped += std::chrono::duration<double>(Clock::now() - heldSince).count();
    Close();
  }

  void Watch(int poller, uint32_t events) {
    epoll_event event{.events = events, .data = {.u64 = key}};
    epoll_ctl(poller, EPOLL_CTL_MOD, descriptor, &event);
  }

  void Fail(IdleTally& tally) {
    ++tally.failed;
    Close();
  }

  void Close() {
    if (session) SSL_free(std::exchange(session, nullptr));
    // Closing it takes it out of the epoll too, as nothing else refers to it.
    if (descriptor >= 0) close(std::exchange(descriptor, -1));
    state = State::Closed;
  }

  int descriptor = -1;
  uint64_t key = 0;
  SSL* session = nullptr;
  State state = State::Closed;
  bool speaks = false;
  Clock::time_point began;
  Clock::time_point heldSince;
};

}  // namespace

IdleTally& IdleTally::operator+=(const IdleTally& other) {
  opened += other.opened;
  failed += other.failed;
  refused += other.refused;
  unanswered += other.unanswered;
  finished += other.finished;
  dropped += other.dropped;
  heldSecondsDropped += other.heldSecondsDropped;
  held += other.held;
  handshaking += other.handshaking;
  return *this;
}

std::string IdleCrowd::AddressOf(int index) {
  constexpr int PerBlock = 250;
  return StrangerAddress(16, index, fmt::format("127.16.{}.{}", index / PerBlock, index % PerBlock + 1));
}

int IdleCrowd::Keep(int port, int first, int count) {
  // A write to a connection that the server has reset fails; it does not end the process.
  signal(SIGPIPE, SIG_IGN);
  const int poller = epoll_create1(EPOLL_CLOEXEC);
  // The input's end, when the load that started this process goes, ends it too.
  constexpr uint64_t InputKey = ~uint64_t{0};
  epoll_event input{.events = EPOLLIN | EPOLLRDHUP, .data = {.u64 = InputKey}};
  if (poller < 0 || epoll_ctl(poller, EPOLL_CTL_ADD, STDIN_FILENO, &input) != 0) return EXIT_FAILURE;

  std::vector<Stranger> strangers(static_cast<size_t>(count) * PerAddress);
  std::vector<Clock::time_point> nextOpen(count);
  std::vector<int64_t> opens(count);
  // They come in turn over the first pause, as they will come again.
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < count; ++i) nextOpen[i] = start + BetweenOpens * i / count;
  IdleTally tally;
  Clock::time_point nextTally = start;
  std::vector<epoll_event> events(MostEventsAWait);
  for (;;) {
    const Clock::time_point now = Clock::now();
    for (int i = 0; i < count; ++i) {
      if (now < nextOpen[i]) continue;
      Stranger* const own = &strangers[static_cast<size_t>(i) * PerAddress];
      for (int slot = 0; slot < PerAddress; ++slot) {
        if (own[slot].GetState() != Stranger::State::Closed) continue;
        // Half of each address's connections say nothing, the other half the start of a length.
        own[slot].Open(poller, static_cast<uint64_t>(i) * PerAddress + slot, AddressOf(first + i), port,
                       opens[i]++ % 2 == 1, tally);
        nextOpen[i] = now + BetweenOpens;
        break;
      }
    }
    const int ready = epoll_wait(poller, events.data(), MostEventsAWait, WaitMilliseconds);
    for (int e = 0; e < ready; ++e) {
      if (events[e].data.u64 == InputKey) {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0) return EXIT_SUCCESS;
        continue;
      }
      strangers[events[e].data.u64].Answer(poller, events[e].events, tally);
    }
    if (now >= nextTally) {
      for (Stranger& stranger : strangers) stranger.Expire(now, tally);
      std::printf("%s%s\n", TallyMark, ToJson(tally).c_str());
      std::fflush(stdout);
      nextTally = now + TallyPeriod;
    }
  }
}

}  // namespace saltmere
