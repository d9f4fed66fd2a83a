// The server's side of tls_link.h.
#include <fcntl.h>
#include <malloc.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/v6_only.hpp>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/net/accept_thread.h"
#include "platform/net/handshake_turns.h"
#include "platform/net/link_threads.h"
#include "platform/net/tls_channel.h"

namespace saltmere {
namespace {

using asio::ip::tcp;

constexpr size_t ReadLimit = 32 * 1024;
constexpr const char* QueueLimitFile = "/proc/sys/net/core/somaxconn";
constexpr double WarningPeriod = 60;
constexpr long CertificateSeconds = 10L * 365 * 24 * 3600;
constexpr int MaxReservedDescriptors = 1 << 16;
// The share of the frame after which it counts no more of the lines of connects whose peers had gone before
// they were handed over (accept_thread.h), and the lines that it counts at most however fast they go: at some
// 3 µs a line here, the share binds first, after about 170 lines. The same share for the connects that the
// accept side hands over, of which it judges the first few however slow. What is left waits for the next
// frame.
constexpr double GoneSecondsEachFrame = 0.0005;
constexpr int GoneLinesEachFrame = 512;
constexpr double ArrivalSecondsEachFrame = 0.0005;
constexpr int ArrivalsBeforeALook = 64;
// The live connects taken from the accept side at once, between two looks at the share.
constexpr size_t ArrivalsEachTake = 16;

// A share of the frame's time, looked at every few steps once the least that it allows is done.
class FrameShare {
 public:
  FrameShare(const SystemTime& time, double seconds, int least)
      : time(time), start(time.Seconds()), seconds(seconds), least(least) {}
  bool Spent(int done) const {
    return done >= least && done % StepsBetweenLooks == 0 && time.Seconds() - start > seconds;
  }

 private:
  static constexpr int StepsBetweenLooks = 16;
  const SystemTime& time;
  double start;
  double seconds;
  int least;
};

class AcceptedLink;
// The links without threads that have news for the frame, each once; shared with them, since they may
// outlive their listener.
using NewsList = std::vector<AcceptedLink*>;

// An open link on the thread that polls its listener. It names itself for the next frame when its socket
// becomes readable, and when a Receive left something behind, so that an idle one is never read.
class AcceptedLink final : public TlsLink {
 public:
  AcceptedLink(std::shared_ptr<asio::io_context> io, std::shared_ptr<TlsChannel> channel,
               StrangerGate::Pass pass, Refusal refused, std::shared_ptr<NewsList> news)
      : io(std::move(io)),
        channel(std::move(channel)),
        pass(std::move(pass)),
        refused(std::move(refused)),
        news(std::move(news)) {
    this->channel->OnReadable([this] { Tell(); });
    // What came with the end of the handshake, which no readiness may announce again.
    Tell();
  }
  ~AcceptedLink() override {
    channel->Close();
    if (listed) std::erase(*news, this);
  }

  void Receive(std::string& bytes) override {
    channel->Receive(bytes);
    // A read stops at its limit, and the rest waits for the next frame.
    if (channel->GetStatus() == Status::Open && channel->HasInput()) Tell();
  }
  void Send(std::string_view bytes) override { channel->Send(bytes); }
  void Close() override { channel->Close(); }
  void Reset() override { channel->Reset(); }
  Status GetStatus() const override { return channel->GetStatus(); }
  size_t Backlog() override { return channel->Unread(); }
  const std::string& Address() const override { return pass.Address(); }
  const Refusal& Failure() const override { return channel->Failure(); }
  Refusal Refused() const override { return refused; }
  void Vouched() override { pass.Vouched(); }
  void Admitted() override { pass.Admitted(); }
  bool TellsNews() const override { return true; }

  // Its listener has passed the news on.
  void Told() { listed = false; }

 private:
  void Tell() {
    if (!std::exchange(listed, true)) news->push_back(this);
  }

  std::shared_ptr<asio::io_context> io;
  std::shared_ptr<TlsChannel> channel;
  StrangerGate::Pass pass;
  Refusal refused;
  std::shared_ptr<NewsList> news;
  bool listed = false;
};

// TLS wants a certificate, but clients look only at the key in it.
OpenSslPtr<X509> SelfSigned(EVP_PKEY* key) {
  OpenSslPtr<X509> certificate(X509_new());
  X509* x509 = certificate.get();
  X509_set_version(x509, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509), 0);
  X509_gmtime_adj(X509_getm_notAfter(x509), CertificateSeconds);
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("Saltmere"), -1, -1,
                             0);
  X509_set_issuer_name(x509, name);
  X509_set_pubkey(x509, key);
  return X509_sign(x509, key, nullptr) > 0 ? std::move(certificate) : nullptr;
}

// The usual soft limit of 1,024 is less than a full server needs.
int RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  const rlimit raised{limit.rlim_max, limit.rlim_max};
  if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, IntMax));
}

// Those open now, which the links may not count on.
int OpenDescriptors() {
  std::error_code error;
  int count = 0;
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error))
    ++count;
  return count;
}

// Each time that the table of a process's descriptors doubles, the kernel makes the process's threads wait
// for one another, 20 to 30 ms here: it grows once, at the start, to the most that a server may need.
void ReserveDescriptors(int beside, int count) {
  const int highest = fcntl(beside, F_DUPFD_CLOEXEC, std::min(count, MaxReservedDescriptors) - 1);
  if (highest >= 0) close(highest);
}

// Threads that accept: one, and helpers amid a crowd; a quarter of the cores at most, so that a flood leaves
// the others to the frame and the network threads.
int AcceptThreads() {
  constexpr int MostAcceptThreads = 3;
  constexpr int CoresForEach = 4;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / CoresForEach, 1, MostAcceptThreads);
}

// The longest queue of connections waiting for their accept that the kernel allows, as it was at the
// start; the most that a frame accepts.
int ListenQueueLength() {
  const std::optional<std::string> text = ReadFile(QueueLimitFile);
  const std::optional<int> length = text ? ParseInt(Trim(*text)) : std::nullopt;
  return length && *length > 0 ? *length : SOMAXCONN;
}

class SocketListener final : public TlsListener {
 public:
  SocketListener(const TlsLimits& wanted, int threads)
      : limits(wanted),
        descriptors(RaiseDescriptorLimit()),
        admission(limits, descriptors, [this](uint64_t key) { DropHandshake(key); }) {
    if (threads > 0) {
      carriers = std::make_unique<LinkThreads>(
          threads,
          LinkThreads::Handshakes{context.get(), limits.handshakeSeconds, limits.handshakeStepsPerTurn});
    }
  }

  ~SocketListener() override {
    for (auto& [key, handshake] : pending) handshake.channel->Drop({});
  }

  Refusal UseKeys(const ServerKeys& keys) {
    const OpenSslPtr<EVP_PKEY> key = ReadPrivateKey(keys.privateKey);
    const OpenSslPtr<X509> certificate = key ? SelfSigned(key.get()) : nullptr;
    if (certificate && SSL_CTX_use_cert_and_key(context.get(), certificate.get(), key.get(), nullptr, 1))
      return {};
    return TakeOpenSslError();
  }

  // Throws what the system refuses.
  void Listen(const std::string& bind, uint16_t wantedPort) {
    tcp::endpoint endpoint(asio::ip::make_address(bind.empty() ? "::" : bind), wantedPort);
    asio::error_code noIpv6;
    if (bind.empty() && acceptor.open(tcp::v6(), noIpv6)) endpoint = {tcp::v4(), wantedPort};
    if (!acceptor.is_open()) acceptor.open(endpoint.protocol());
    if (endpoint.address().is_v6()) acceptor.set_option(asio::ip::v6_only(false));
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.non_blocking(true);
    acceptor.bind(endpoint);
    // Asked for the most: the kernel cuts it to net.core.somaxconn without a word, so the queue is the
    // longest that it allows, whatever that is set to and even where the setting cannot be read.
    acceptor.listen(IntMax);
    port = acceptor.local_endpoint().port();
    ReserveDescriptors(acceptor.native_handle(), descriptors);
    // The accept threads' own descriptors, to wake them, among those in use.
    admission.Start(OpenDescriptors() + (carriers ? AcceptThreads() : 0));
    if (carriers) {
      door = std::make_unique<AcceptThread>(acceptor.native_handle(), admission.Sockets(),
                                            admission.GetBounds().links, queueLength, AcceptThreads());
    }
  }

  int Port() const override { return port; }

  AcceptSide Accepting() const override {
    if (!door) return {};
    return {.settled = door->Settled(), .waiting = door->Waiting(), .goneLines = door->GoneLines()};
  }

  void SetAdmission(AdmissionGate wanted) override { admission.SetAdmission(std::move(wanted)); }

  void Poll() override {
    now = time.Seconds();
    // Pushed-out links that no caller took news of in the last frame may be gone by now.
    forgotten.clear();
    admission.TakeNews(forgotten);
    // First, so that the counts of the accepts below are those of now.
    if (carriers) TakeSettled();
    // All that waits: a queue that the frame leaves full drops the next newcomer's first packet, and his
    // client sends it again only a second later. At most a queue's worth, so that a flood that comes faster
    // than the frame accepts cannot keep it; with network threads, the accept thread takes them as they
    // come, and the frame judges them.
    if (door) {
      TakeArrivals();
    } else {
      for (int i = 0; i < queueLength && AcceptSocket(); ++i) {
      }
    }
    if (!carriers) {
      io->restart();
      io->poll();
      StepHandshakes();
      SettleHandshakes();
    }
    if (admission.Settle(now)) GiveBack();
  }

  std::unique_ptr<Link> Accept() override {
    if (opened.empty()) return nullptr;
    std::unique_ptr<Link> link = std::move(opened.front());
    opened.pop_front();
    return link;
  }

  void Flush() override {
    if (carriers) carriers->Flush();
  }

  void TakeNews(std::vector<Link*>& links) override {
    if (carriers) carriers->TakeNews(links);
    for (AcceptedLink* link : *news) {
      link->Told();
      links.push_back(link);
    }
    news->clear();
    admission.TakeNews(links);
  }

 private:
  // Without network threads; on them, the gate keeps its age and its thread the rest.
  struct Handshake {
    std::shared_ptr<TlsChannel> channel;
    StrangerGate::Pass pass;
    Refusal refused;
  };

  // Says whether there may be more.
  bool AcceptSocket() {
    AcceptThread::Arrival arrival;
    int error = 0;
    if (!AcceptNext(acceptor.native_handle(), arrival, error)) {
      if (error == 0) return false;
      if (warning.Due(now)) Log::Warning("Saltmere: baglanti kabul edilemedi: {}", std::strerror(error));
      // Without threads a reset frees its descriptor at once, and the next accept may take it.
      return admission.MakeRoom(now);
    }
    arrival.counted = admission.CountSocket();
    Admit(std::move(arrival));
    return true;
  }

  // What the accept side holds for the frame: the gone that it could not hold by line, which are counted at
  // once, and the live, lightest line first (waiting_connects.h), within the frame's share, so that a
  // player's connect waits behind no flood's line that connects many times; what they leave waits on the
  // accept side, which sheds the heaviest lines' newest when it is full.
  void TakeArrivals() {
    const FrameShare share(time, ArrivalSecondsEachFrame, ArrivalsBeforeALook);
    int judged = 0;
    do {
      int failure = 0;
      door->Take(arrivals, failure, ArrivalsEachTake);
      if (failure != 0) {
        if (warning.Due(now)) Log::Warning("Saltmere: baglanti kabul edilemedi: {}", std::strerror(failure));
        // A thread resets what it is told to only after the frame: room for one newcomer a frame.
        admission.MakeRoom(now);
      }
      for (AcceptThread::Arrival& arrival : arrivals) Admit(std::move(arrival));
      judged += ArrivalsEachTake;
    } while (arrivals.size() >= ArrivalsEachTake && !share.Spent(judged));
    arrivals.clear();
    CountGone();
    door->Reset(refusedHere, keptHere);
  }

  // The lines whose connects the accept side holds as gone, oldest first, within the frame's share.
  void CountGone() {
    const FrameShare share(time, GoneSecondsEachFrame, 1);
    for (int counted = 0;
         counted < GoneLinesEachFrame && !share.Spent(counted) && door->TakeOldestGone(now, goneLine);
         ++counted) {
      // The line's last connect is judged as the admission judges every connect, after those before it.
      goneLine.ages.pop_back();
      KeptRate kept;
      admission.EnterGone(goneLine.address, goneLine.keys, {}, goneLine.ages, &kept);
      if (kept.limit > 0) keptHere.push_back({goneLine.key, std::move(kept), now});
    }
  }

  // Its count is its place among the listener's sockets, or among those that the accept thread holds.
  void Admit(AcceptThread::Arrival arrival) {
    const int descriptor = arrival.descriptor;
    const tcp protocol = arrival.protocol;
    OpenSocket counted = std::move(arrival.counted);
    // A flood's peer may have reset its connect by the frame after its accept too.
    const bool goneNow = door && !arrival.gone && PeerGone(descriptor);
    // The newcomer's socket is among the listener's while the gate decides.
    OpenSocket mine = door ? admission.CountSocket() : OpenSocket();
    Refusal refused;
    // The accept side's times are on the clock of this frame's `now`.
    refusedAges.clear();
    for (const double at : arrival.refusedAt) refusedAges.push_back(std::max(now - at, 0.0));
    goneAges.clear();
    // Those of its line that the accept side held as gone come before it.
    if (door) door->TakeGone(arrival.line, now, arrival.at, goneAges);
    KeptRate kept;
    if (arrival.gone || goneNow) {
      admission.EnterGone(arrival.address, arrival.keys, refusedAges, goneAges, &kept);
      if (goneNow) refusedHere.push_back({descriptor, std::move(counted)});
      if (kept.limit > 0) keptHere.push_back({arrival.line, std::move(kept), now});
      return;
    }
    std::optional<StrangerGate::Pass> pass =
        admission.Enter(std::move(arrival.address), std::move(arrival.keys), refused, now, refusedAges,
                        goneAges, door ? &kept : nullptr);
    // Reset at once, so that what the rules refuse holds no descriptor, no place and no turn of a network
    // thread beyond this frame, however fast it comes: here, or by the accept thread where there is one,
    // which then resets the line's next connects itself while its rate refuses them.
    if (!pass) {
      if (door) {
        refusedHere.push_back({descriptor, std::move(counted)});
        if (kept.limit > 0) keptHere.push_back({arrival.line, std::move(kept), now});
      } else {
        ResetSocket(descriptor);
      }
      return;
    }
    if (door) counted = std::move(mine);
    const bool told = pass->OnlyTold();
    if (carriers) {
      const uint64_t order = pass->Key();
      const uint64_t key =
          carriers->Handshake(descriptor, std::move(counted), protocol, std::move(*pass), std::move(refused));
      admission.Began(key, order, now, told);
      return;
    }
    tcp::socket socket(*io);
    asio::error_code error;
    socket.assign(protocol, descriptor, error);
    if (error) close(descriptor);
    const uint64_t key = ++lastKey;
    auto channel = TlsChannel::Start(std::move(socket), ReadLimit);
    channel->Count(std::move(counted));
    channel->OnReadable([this, key] { turns.Queue(key); });
    admission.Began(key, pass->Key(), now, told);
    pending.emplace(
        key,
        Handshake{.channel = std::move(channel), .pass = std::move(*pass), .refused = std::move(refused)});
  }

  // One that the gate ended to make room.
  void DropHandshake(uint64_t key) {
    if (carriers) return carriers->Cancel(key);
    const auto found = pending.find(key);
    if (found == pending.end()) return;
    found->second.channel->Reset();
    pending.erase(found);
  }

  void TakeSettled() {
    for (LinkThreads::Settled& settled : carriers->Settle()) {
      if (!admission.IsPending(settled.key)) continue;
      if (!settled.link) {
        admission.Ended(settled.key);
        continue;
      }
      admission.Opened(settled.key, *settled.link);
      opened.push_back(std::move(settled.link));
    }
  }

  // As a network thread does, but in one turn a frame, which its millisecond alone bounds, since the links
  // are read elsewhere, in their Receive; and an address has one step a frame, so that a flood from one
  // address, which only a listener without admission lets in, makes nobody else wait.
  void StepHandshakes() {
    using Turns = HandshakeTurns<uint64_t>;
    steppedFrom.clear();
    turns.Take(IntMax, [this](uint64_t key) {
      const auto found = pending.find(key);
      if (found == pending.end() || !found->second.channel->Readable()) return Turns::Step::Gone;
      if (!steppedFrom.insert(found->second.pass.Line()).second) return Turns::Step::Later;
      Step(key, found->second);
      return Turns::Step::Taken;
    });
  }

  void Step(uint64_t key, Handshake& handshake) {
    TlsChannel& channel = *handshake.channel;
    channel.Accept(context.get());
    if (channel.GetStatus() == Link::Status::Connecting && channel.Readable()) turns.Queue(key);
  }

  void SettleHandshakes() {
    for (auto entry = pending.begin(); entry != pending.end();)
      entry = Settled(entry->first, entry->second) ? pending.erase(entry) : std::next(entry);
  }

  // Says whether the handshake is over, for better or worse.
  bool Settled(uint64_t key, Handshake& handshake) {
    if (handshake.channel->GetStatus() == Link::Status::Open) {
      auto link = std::make_unique<AcceptedLink>(io, handshake.channel, std::move(handshake.pass),
                                                 std::move(handshake.refused), news);
      admission.Opened(key, *link);
      opened.push_back(std::move(link));
      return true;
    }
    if (now - admission.BeganAt(key) > limits.handshakeSeconds) handshake.channel->Drop({});
    if (handshake.channel->GetStatus() == Link::Status::Connecting) return false;
    admission.Ended(key);
    return true;
  }

  // Unmapping what a flood held keeps the kernel 15 to 25 ms, more than a frame can spare: with network
  // threads, in whose arenas most of it lies, that happens on a thread of its own. It is only a saving, and
  // is skipped when no thread can be had.
  void GiveBack() {
    if (!carriers) {
      malloc_trim(0);
      return;
    }
    if (trimming.valid() && trimming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
      trimming = std::async(std::launch::async, [] { malloc_trim(0); });
    } catch (const std::system_error&) {
    }
  }

  TlsLimits limits;
  int descriptors;
  int queueLength = ListenQueueLength();
  std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>(1);
  tcp::acceptor acceptor{*io};
  int port = 0;
  OpenSslPtr<SSL_CTX> context = NewTlsContext(TLS_server_method());
  // Peers take real time to answer, whatever clock the game runs on.
  SystemTime time;
  double now = 0;
  Interval warning{WarningPeriod};
  StrangerGate admission;
  std::vector<Link*> forgotten;
  // Without network threads.
  std::shared_ptr<NewsList> news = std::make_shared<NewsList>();
  // Without network threads, by key.
  std::map<uint64_t, Handshake> pending;
  uint64_t lastKey = 0;
  // Without network threads.
  HandshakeTurns<uint64_t> turns;
  // In this frame's turn, by line (address_keys.h); of addresses that `pending` holds.
  std::unordered_set<std::string_view> steppedFrom;
  std::deque<std::unique_ptr<Link>> opened;
  // Null when the links stay on the thread that polls, handshakes and all.
  std::unique_ptr<LinkThreads> carriers;
  // With network threads; it goes before the acceptor that it polls.
  std::unique_ptr<AcceptThread> door;
  std::vector<AcceptThread::Arrival> arrivals;
  GoneConnects::Line goneLine;
  std::vector<AcceptThread::Refused> refusedHere;
  std::vector<AcceptThread::Kept> keptHere;
  std::vector<double> refusedAges;
  std::vector<double> goneAges;
  std::future<void> trimming;
};

}  // namespace

std::unique_ptr<TlsListener> ListenTls(const std::string& bind, int port, const ServerKeys& keys,
                                       std::string& failure, const TlsLimits& limits, int threads) {
  if (port < 0 || port > MaxPort) {
    failure = "gecersiz port";
    return nullptr;
  }
  try {
    auto listener = std::make_unique<SocketListener>(limits, std::clamp(threads, 0, MaxNetThreads));
    listener->Listen(bind, static_cast<uint16_t>(port));
    const Refusal badKeys = listener->UseKeys(keys);
    if (!badKeys) return listener;
    failure = *badKeys;
  } catch (const std::system_error& error) {
    failure = error.code().message();
  }
  return nullptr;
}

}  // namespace saltmere
