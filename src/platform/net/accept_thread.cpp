#include "platform/net/accept_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/net/tls_channel.h"

namespace saltmere {

std::string PeerAddressText(const asio::ip::address& address) {
  const bool mapped = address.is_v6() && address.to_v6().is_v4_mapped();
  return mapped ? make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string() : address.to_string();
}

LineKey LineKeyOf(const asio::ip::address& address) {
  if (address.is_v4()) return {.bits = address.to_v4().to_uint()};
  const asio::ip::address_v6 v6 = address.to_v6();
  if (v6.is_v4_mapped()) return {.bits = make_address_v4(asio::ip::v4_mapped, v6).to_uint()};
  constexpr int LineBytes = 8;
  constexpr int ByteBits = 8;
  const asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
  uint64_t bits = 0;
  for (int i = 0; i < LineBytes; ++i) bits = bits << ByteBits | bytes[static_cast<size_t>(i)];
  return {.bits = bits, .zone = static_cast<uint32_t>(v6.scope_id()), .v6 = true};
}

namespace {

// A turn takes at most this much of the room at once, so that the threads share it, and accepts at most
// this many, refused ones among them, before it looks at what the frame handed back.
constexpr int TurnRoom = 64;
constexpr int TurnAccepts = 256;
// A turn that found this many waiting calls the helpers, who take from the queue until no turn has found as
// many for this long.
constexpr int CrowdAccepts = 16;
constexpr double CalmSeconds = 1;
// As many accepts as this in a window are a flood's, far beyond any crowd of players, and the connects of
// its turns ripen until a calm after it.
constexpr double FloodWindowSeconds = 0.01;
constexpr int FloodAccepts = 64;
// How often the kept rates forget a slice.
constexpr double ForgetPeriod = 0.01;
constexpr int AcceptNice = 10;
// How long a connect waits before it is handed over. A flood that resets each connect as soon as it is open
// sends the reset right behind the last packet of its handshake, and under the load tool's flood nearly every
// reset came within this; a connection that nobody holds any more need not cost the frame a look, a system
// call or a descriptor. A player's connect reaches the frame that much later, which a login does not feel.
constexpr double RipenSeconds = 0.005;
constexpr double MillisecondsPerSecond = 1000;
constexpr size_t HeldUnderOneLock = 64;
// A full bound sheds, for each turn that finds connects in the kernel's queue, room for this share of it, and
// no more than a turn's room.
constexpr int ShedShare = 4;

// Linux passes errors of the network that are pending on the new connection on to its accept.
bool AcceptMayRetry(int error) {
  switch (error) {
    case ECONNABORTED:
    case EINTR:
    case ENETDOWN:
    case EPROTO:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case ETIMEDOUT: return true;
    default: return false;
  }
}

// The descriptor and the peer of the next connection; false with `error`, 0 when none waits.
bool AcceptPeer(int listening, int& descriptor, asio::ip::tcp::endpoint& peer, int& error) {
  for (;;) {
    auto size = static_cast<socklen_t>(peer.capacity());
    descriptor = accept4(listening, peer.data(), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
      error = errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
      if (error != 0 && AcceptMayRetry(error)) continue;
      return false;
    }
    peer.resize(size);
    return true;
  }
}

void Describe(AcceptThread::Arrival& arrival, const asio::ip::tcp::endpoint& peer) {
  arrival.protocol = peer.protocol();
  arrival.address = PeerAddressText(peer.address());
  arrival.keys = KeysOf(arrival.address);
}

}  // namespace

bool PeerGone(int descriptor) { return PeerState(descriptor) == Peer::Gone; }

// A peer that sent its end or a reset can never finish a handshake, whatever it sent before: a read would
// find those bytes first.
Peer PeerState(int descriptor) {
  pollfd state{.fd = descriptor, .events = POLLIN | POLLRDHUP, .revents = 0};
  if (poll(&state, 1, 0) < 0) return Peer::Silent;
  if ((state.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL)) != 0) return Peer::Gone;
  return (state.revents & POLLIN) != 0 ? Peer::Spoke : Peer::Silent;
}

bool AcceptNext(int listening, AcceptThread::Arrival& arrival, int& error) {
  asio::ip::tcp::endpoint peer;
  if (!AcceptPeer(listening, arrival.descriptor, peer, error)) return false;
  Describe(arrival, peer);
  arrival.line = LineKeyOf(peer.address());
  return true;
}

AcceptThread::AcceptThread(int listening, SocketCount open, int links, int bound, int count)
    : listening(listening), open(std::move(open)), links(links), bound(std::max(bound, 1)) {
  turns.resize(static_cast<size_t>(std::max(count, 1)));
  const auto closeWakes = [this] {
    for (const Turn& turn : turns)
      if (turn.wake >= 0) close(turn.wake);
  };
  for (Turn& turn : turns) {
    turn.wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (turn.wake >= 0) continue;
    const int error = errno;
    closeWakes();
    throw std::system_error(error, std::generic_category(), "eventfd");
  }
  // The first takes from the queue at all times, its helpers only amid a crowd.
  turns.front().listening = true;
  try {
    for (size_t index = 0; index < turns.size(); ++index) threads.emplace_back([this, index] { Run(index); });
  } catch (...) {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    WakeAll();
    for (std::thread& thread : threads) thread.join();
    closeWakes();
    throw;
  }
}

AcceptThread::~AcceptThread() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  WakeAll();
  for (std::thread& thread : threads) thread.join();
  for (Arrival& arrival : arrived) {
    if (arrival.descriptor >= 0) ResetSocket(arrival.descriptor);
  }
  for (Arrival arrival; waiting.TakeLightest(arrival);) ResetSocket(arrival.descriptor);
  for (Refused& refused : toReset) ResetSocket(refused.descriptor);
  for (const Turn& turn : turns) close(turn.wake);
}

int AcceptThread::KeptLines() const {
  const std::lock_guard lock(ratesMutex);
  return rates.Lines();
}

bool AcceptThread::Settled() const {
  const std::lock_guard lock(mutex);
  return turning == 0 && holding == 0;
}

int AcceptThread::Waiting() const {
  const std::lock_guard lock(mutex);
  return static_cast<int>(arrived.size() + waiting.Size());
}

void AcceptThread::Take(std::vector<Arrival>& arrivals, int& failed, size_t most) {
  arrivals.clear();
  const std::lock_guard lock(mutex);
  arrivals.swap(arrived);
  for (size_t taken = 0; taken < most && waiting.Size() > 0; ++taken) {
    waiting.TakeLightest(arrivals.emplace_back());
  }
  failed = std::exchange(failure, 0);
}

void AcceptThread::Reset(std::vector<Refused>& refused, std::vector<Kept>& kept) {
  bool wanted = false;
  bool resumed = false;
  {
    const std::lock_guard lock(mutex);
    std::move(refused.begin(), refused.end(), std::back_inserter(toReset));
    std::move(kept.begin(), kept.end(), std::back_inserter(toKeep));
    resumed = std::exchange(paused, false);
    wanted = !toReset.empty() || !toKeep.empty();
  }
  refused.clear();
  kept.clear();
  // Each thread decides again whether it takes from the queue, at the end of its next turn.
  if (resumed) {
    WakeAll();
  } else if (wanted) {
    Wake(turns.front());
  }
}

void AcceptThread::Wake(const Turn& turn) {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(turn.wake, &one, sizeof one);
}

void AcceptThread::WakeAll() {
  for (const Turn& turn : turns) Wake(turn);
}

bool AcceptThread::Wait(Turn& turn, const Maturing& maturing) {
  pollfd ready[2] = {{.fd = turn.wake, .events = POLLIN, .revents = 0},
                     {.fd = listening, .events = POLLIN, .revents = 0}};
  const int timeout = maturing.empty()
                          ? -1
                          : static_cast<int>(std::ceil(std::max(maturing.front().due - Seconds(), 0.0) *
                                                       MillisecondsPerSecond));
  while (poll(ready, turn.listening ? 2 : 1, timeout) < 0 && errno == EINTR) {
  }
  turn.queued = turn.listening && (ready[1].revents & POLLIN) != 0;
  uint64_t woken = 0;
  [[maybe_unused]] const ssize_t taken = read(turn.wake, &woken, sizeof woken);
  const std::lock_guard lock(mutex);
  return !stopping;
}

void AcceptThread::Run(size_t index) {
  // Where the cores are all busy, the frame and the network threads come first; the queue waits for a free
  // one.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), AcceptNice);
  Turn& turn = turns[index];
  std::vector<Arrival> batch;
  std::vector<Refused> resetting;
  std::vector<Kept> keeping;
  std::vector<Arrival> shedding;
  Maturing maturing;
  while (Wait(turn, maturing)) {
    const int room = BeginTurn(turn, resetting, keeping, shedding);
    int accepted = 0;
    int failed = 0;
    AcceptBatch(room, batch, accepted, failed);
    const size_t before = maturing.size();
    HoldBack(turn, batch, maturing);
    Ripen(maturing, batch);
    EndTurn(turn, index, batch, room, accepted, failed,
            static_cast<int>(maturing.size()) - static_cast<int>(before));
  }
  for (Ripening& ripening : maturing) ResetSocket(ripening.arrival.descriptor);
}

void AcceptThread::AcceptBatch(int room, std::vector<Arrival>& batch, int& accepted, int& failed) {
  while (static_cast<int>(batch.size()) < room && accepted < TurnAccepts) {
    Arrival& arrival = batch.emplace_back();
    asio::ip::tcp::endpoint peer;
    if (!AcceptPeer(listening, arrival.descriptor, peer, failed)) {
      batch.pop_back();
      break;
    }
    ++accepted;
    arrival.at = Seconds();
    if (!Judge(arrival, peer.address(), arrival.at)) {
      batch.pop_back();
      continue;
    }
    Describe(arrival, peer);
    arrival.counted = OpenSocket(held);
  }
}

// Amid a flood, one whose peer has not gone waits a moment for its peer's reset or close, which a flood may
// send behind a few bytes as well as behind nothing.
void AcceptThread::HoldBack(const Turn& turn, std::vector<Arrival>& batch, Maturing& maturing) {
  size_t kept = 0;
  for (Arrival& arrival : batch) {
    const bool gone = PeerGone(arrival.descriptor);
    if (gone) Close(arrival);
    if (!gone && turn.ripens) {
      const double due = arrival.at + RipenSeconds;
      maturing.push_back({std::move(arrival), due});
    } else {
      Keep(batch, kept, arrival);
    }
  }
  batch.resize(kept);
}

// What a flood's peer has reset is closed at once, and what has said nothing in its wait goes after the rest.
void AcceptThread::Ripen(Maturing& maturing, std::vector<Arrival>& batch) {
  const double now = Seconds();
  const size_t ripe = batch.size();
  while (!maturing.empty() && maturing.front().due <= now) {
    batch.push_back(std::move(maturing.front().arrival));
    maturing.pop_front();
  }
  for (size_t index = ripe; index < batch.size(); ++index) {
    const Peer peer = PeerState(batch[index].descriptor);
    if (peer == Peer::Gone) Close(batch[index]);
    batch[index].silent = peer == Peer::Silent;
  }
  if (std::ranges::any_of(batch, &Arrival::gone)) HoldGone(batch);
}

// Moves it to the next place kept, where it may already stand.
void AcceptThread::Keep(std::vector<Arrival>& batch, size_t& kept, Arrival& arrival) {
  if (&batch[kept] != &arrival) batch[kept] = std::move(arrival);
  ++kept;
}

void AcceptThread::Close(Arrival& arrival) {
  close(arrival.descriptor);
  arrival.descriptor = -1;
  arrival.counted.Closed();
  arrival.gone = true;
}

// One that brings the refusals of its line's kept rate goes to the frame as it is; past the bound of the
// lines held, one of another line is let go, its line's weight or its block's having counted it, but not its
// line's rate (gone_connects.h). The lock is
// taken for a few at a time, since the frame takes it too.
void AcceptThread::HoldGone(std::vector<Arrival>& batch) {
  size_t kept = 0;
  for (size_t first = 0; first < batch.size(); first += HeldUnderOneLock) {
    const std::lock_guard lock(goneMutex);
    for (size_t index = first; index < std::min(batch.size(), first + HeldUnderOneLock); ++index) {
      Arrival& arrival = batch[index];
      if (arrival.gone && arrival.refusedAt.empty()) {
        gone.Hold(arrival.line, arrival.address, arrival.keys, arrival.at);
      } else {
        Keep(batch, kept, arrival);
      }
    }
  }
  batch.resize(kept);
}

// Each counts as its line's attempt, as the gone do: the limits count every connect.
void AcceptThread::Shed(std::vector<Arrival>& shedding) {
  const int shed = static_cast<int>(shedding.size());
  for (Arrival& arrival : shedding) {
    ResetSocket(arrival.descriptor);
    arrival.descriptor = -1;
    arrival.counted.Closed();
    arrival.gone = true;
  }
  HoldGone(shedding);
  {
    const std::lock_guard lock(mutex);
    std::move(shedding.begin(), shedding.end(), std::back_inserter(arrived));
    reserved -= shed;
  }
  shedding.clear();
}

void AcceptThread::TakeGone(const LineKey& line, double now, double until, std::vector<double>& ages) {
  const std::lock_guard lock(goneMutex);
  gone.Take(line, now, until, ages);
}

bool AcceptThread::TakeOldestGone(double now, GoneConnects::Line& line) {
  const std::lock_guard lock(goneMutex);
  return gone.TakeOldest(now, line);
}

int AcceptThread::GoneLines() const {
  const std::lock_guard lock(goneMutex);
  return static_cast<int>(gone.Lines());
}

int AcceptThread::BeginTurn(Turn& turn, std::vector<Refused>& resetting, std::vector<Kept>& keeping,
                            std::vector<Arrival>& shedding) {
  {
    const std::lock_guard lock(mutex);
    ++turning;
    resetting.swap(toReset);
    keeping.swap(toKeep);
  }
  for (Refused& refused : resetting) {
    ResetSocket(refused.descriptor);
    refused.counted.Closed();
  }
  resetting.clear();
  {
    const double now = Seconds();
    const std::lock_guard lock(ratesMutex);
    for (const Kept& kept : keeping) rates.Keep(kept.line, kept.rate, kept.at);
    if (now >= nextForget) {
      nextForget = now + ForgetPeriod;
      rates.Forget(now);
      weights.Forget(now);
    }
  }
  keeping.clear();
  const double now = Seconds();
  {
    const std::lock_guard lock(mutex);
    turn.ripens = now - floodedAt < CalmSeconds;
    // What waits in the kernel's queue is taken in place of the newest of the heaviest lines that wait here,
    // silent ones first; one that has spoken since it was last looked at goes among the spoken instead, once.
    const int wanted = std::clamp(bound / ShedShare, 1, TurnRoom);
    if (turn.queued && !paused) {
      for (int left = Left(); left < wanted && waiting.Size() > 0; ++left) {
        Arrival& shed = shedding.emplace_back();
        while (waiting.TakeHeaviest(shed) && shed.silent && PeerState(shed.descriptor) == Peer::Spoke) {
          shed.silent = false;
          waiting.Push(std::move(shed));
        }
      }
    }
    // Those shed count against the bound until those that no line holds as gone are among the arrived.
    reserved += static_cast<int>(shedding.size());
  }
  if (!shedding.empty()) Shed(shedding);
  const std::lock_guard lock(mutex);
  // The descriptors that the listener's sockets leave, less those held here and those that turns under way
  // may take.
  const int spare = links - open->load(std::memory_order_relaxed) - Held() - reserved;
  const int room = paused ? 0 : std::clamp(std::min(Left(), spare), 0, TurnRoom);
  reserved += room;
  return room;
}

int AcceptThread::Left() const {
  return bound - static_cast<int>(arrived.size() + waiting.Size()) - reserved - holding;
}

// What a kept rate refuses is reset here and then, before its address is read as text.
bool AcceptThread::Judge(Arrival& arrival, const asio::ip::address& peer, double now) {
  arrival.line = LineKeyOf(peer);
  bool refused = false;
  {
    const std::lock_guard lock(ratesMutex);
    arrival.weight = weights.Count(arrival.line, now);
    refused = rates.Refuses(arrival.line, now, arrival.refusedAt);
  }
  if (!refused) return true;
  ResetSocket(arrival.descriptor);
  refusedAtAccept.fetch_add(1, std::memory_order_relaxed);
  return false;
}

void AcceptThread::EndTurn(Turn& turn, size_t index, std::vector<Arrival>& batch, int room, int accepted,
                           int failed, int ripening) {
  const double now = Seconds();
  bool calling = false;
  {
    const std::lock_guard lock(mutex);
    for (Arrival& arrival : batch) {
      if (arrival.gone) {
        arrived.push_back(std::move(arrival));
      } else {
        waiting.Push(std::move(arrival));
      }
    }
    reserved -= room;
    holding += ripening;
    --turning;
    if (failed != 0) failure = failed;
    // Full of what cannot be shed, or short of descriptors: the frame drains, or makes room, first.
    const int left = std::min(waiting.Size() > 0 ? 1 : Left(),
                              links - open->load(std::memory_order_relaxed) - Held() - reserved);
    if (failure != 0 || (left <= 0 && reserved == 0)) paused = true;
    if (accepted >= CrowdAccepts) {
      calling = now - crowdedAt >= CalmSeconds;
      crowdedAt = now;
    }
    if (now - windowStart >= FloodWindowSeconds) {
      windowStart = now;
      windowAccepts = 0;
    }
    windowAccepts += accepted;
    if (windowAccepts >= FloodAccepts) floodedAt = now;
    turn.listening = !paused && (index == 0 || now - crowdedAt < CalmSeconds);
  }
  batch.clear();
  if (calling) {
    for (size_t helper = 1; helper < turns.size(); ++helper) Wake(turns[helper]);
  }
}

}  // namespace saltmere
