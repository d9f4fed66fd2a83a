#include "platform/net/link_threads.h"

#include <unistd.h>

#include <algorithm>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/net/thread_handshakes.h"
#include "platform/net/tls_channel.h"

namespace saltmere {
namespace {

// The most that one read takes from a socket, and the most that waits for the main thread before the
// reading of that link pauses; so a frame takes in about as much from a link as it did on the main thread.
constexpr size_t ReadLimit = 32 * 1024;
// A buffer that a burst made larger than this is given back.
constexpr size_t KeptBufferSize = 64 * 1024;
// How often a thread asks a socket that still held something what it holds now, about once a frame: a peer
// that reads gives no sign of it, and the main thread reads the backlogs once a frame. A link that is written
// to in every frame is asked then, and not again; asking in every turn would cost a system call for each such
// link whenever anything arrives on any.
constexpr auto BacklogRecheck = std::chrono::milliseconds(33);

using Length = uint32_t;
using Steady = std::chrono::steady_clock;

std::atomic<bool> held{false};

void Shrink(std::string& buffer) {
  if (buffer.empty() && buffer.capacity() > KeptBufferSize) std::string().swap(buffer);
}

// An accepted socket on its way to a thread, closed unless that thread takes it, and counted among its
// listener's open sockets until then.
class Descriptor {
 public:
  Descriptor(int value, OpenSocket counted) : value(value), counted(std::move(counted)) {}
  Descriptor(Descriptor&& other) noexcept
      : value(std::exchange(other.value, -1)), counted(std::move(other.counted)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this == &other) return *this;
    Close();
    value = std::exchange(other.value, -1);
    counted = std::move(other.counted);
    return *this;
  }
  ~Descriptor() { Close(); }

  int Get() const { return value; }
  // Its socket has taken it, and with it its place in the count.
  OpenSocket Release() {
    value = -1;
    return std::move(counted);
  }

 private:
  void Close() {
    if (value >= 0) ::close(std::exchange(value, -1));
    counted.Closed();
  }

  int value;
  OpenSocket counted;
};

}  // namespace

// What one link's two sides share.
struct LinkThreads::Share {
  // The main thread's alone.
  std::string staged;
  bool closeStaged = false;
  bool resetStaged = false;
  bool listed = false;
  Link* owner = nullptr;

  // Set by the main thread, read by the link's thread.
  std::atomic<size_t> messageLimit{0};
  // Handed to the thread and not yet taken; and what its peer has not taken of what the thread wrote, the
  // kernel's send queue included.
  std::atomic<size_t> queued{0};
  std::atomic<size_t> unread{0};

  // Set by the link's thread when it passes something on, cleared by the main thread before it takes that.
  std::atomic<bool> news{false};

  // Written by the link's thread, taken by the main thread.
  std::mutex mutex;
  std::string received;
  bool closed = false;
  Refusal failure;
};

// What one thread carries: it reads, frames and delivers the open links' bytes, and watches their backlogs;
// its handshakes step beside them, in a class of their own.
struct LinkThreads::Worker {
  struct Mail {
    std::shared_ptr<Share> share;
    std::string bytes;
    bool close;
    bool reset;
  };
  // An accepted socket, for its handshake.
  struct Arrival {
    std::shared_ptr<Share> share;
    Descriptor descriptor;
    asio::ip::tcp protocol;
    uint64_t key;
  };
  // A link as its thread sees it.
  struct Carried {
    std::shared_ptr<Share> share;
    std::shared_ptr<TlsChannel> channel;
    // Read, but not yet a whole message.
    std::string partial;
    // After a message of a length beyond the limit, the rest goes as it comes: the main thread's reader
    // finds the fault where this one did, and closes the connection.
    bool unframed = false;
    // Open, but not read until the main thread has taken it and said how long its messages may be.
    bool parked = false;
    // When the socket was last asked what its peer has not taken.
    Steady::time_point asked;
  };
  using Place = std::unordered_map<Share*, Carried>::iterator;

  explicit Worker(const Handshakes& handshakes)
      : shaking(io, handshakes, ReadLimit,
                [this](std::shared_ptr<Share> share, std::shared_ptr<TlsChannel> channel) {
                  Park(std::move(share), std::move(channel));
                }) {
    // The io_context makes its descriptors with its first socket; here, where running out of them can only
    // fail the listener, and not later on the thread, when a link arrives.
    const asio::ip::tcp::socket makesTheReactor(io);
    thread = std::thread([this] { Run(); });
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    asio::post(io, [] {});
    thread.join();
  }

  // The main thread's side.

  void Stage(const std::shared_ptr<Share>& share) {
    if (std::exchange(share->listed, true)) return;
    staged.push_back(share);
  }

  void Hand() {
    {
      const std::lock_guard lock(mutex);
      std::move(returned.begin(), returned.end(), std::back_inserter(spares));
      returned.clear();
    }
    std::vector<Mail> letters;
    letters.reserve(staged.size());
    for (const std::shared_ptr<Share>& share : staged) {
      share->listed = false;
      share->queued += share->staged.size();
      letters.push_back({share, std::move(share->staged), share->closeStaged, share->resetStaged});
      // Buffers go round between the threads, so that neither allocates what the other frees.
      share->staged = {};
      if (!spares.empty()) {
        share->staged.swap(spares.back());
        spares.pop_back();
      }
    }
    staged.clear();
    if (spares.size() > static_cast<size_t>(links)) spares.resize(links);
    const bool news = !letters.empty() || !arriving.empty() || hasPaused.load(std::memory_order_acquire);
    {
      const std::lock_guard lock(mutex);
      for (Arrival& arrival : arriving) arrivals.push_back(std::move(arrival));
      if (mail.empty()) {
        mail.swap(letters);
      } else {
        std::move(letters.begin(), letters.end(), std::back_inserter(mail));
      }
    }
    arriving.clear();
    // An idle thread sleeps, unless links wait for room to read into or for another turn.
    if (news) asio::post(io, [] {});
  }

  // The thread's side.

  void Run() {
    const auto work = asio::make_work_guard(io);
    for (bool last = false; !last;) {
      io.run_one();
      io.poll();
      held.wait(true);
      last = TakeMail();
      ReadWaiting();
      // Behind the open links, which have read first; those left over have their turn after the links' next.
      shaking.Step();
      hasPaused.store(!paused.empty(), std::memory_order_release);
      if (std::exchange(recheckDue, false)) NoteBacklogs();
      AwaitRecheck();
    }
  }

  // Says whether this was the last.
  bool TakeMail() {
    std::vector<Arrival> newcomers;
    std::vector<Mail> letters;
    bool last = false;
    {
      const std::lock_guard lock(mutex);
      newcomers.swap(arrivals);
      letters.swap(mail);
      last = stopping;
    }
    for (Arrival& arrival : newcomers) Begin(std::move(arrival));
    std::vector<std::string> spent;
    spent.reserve(letters.size());
    const auto spend = [&](std::string& bytes) {
      bytes.clear();
      if (bytes.capacity() > 0 && bytes.capacity() <= KeptBufferSize) spent.push_back(std::move(bytes));
    };
    // Frames that piled up while this thread lagged go to each link as one write, in the order sent.
    std::unordered_map<Share*, size_t> firstOf;
    for (size_t i = 0; i < letters.size(); ++i) {
      const auto [first, isFirst] = firstOf.try_emplace(letters[i].share.get(), i);
      if (isFirst) continue;
      Mail& merged = letters[first->second];
      merged.bytes += letters[i].bytes;
      merged.close = merged.close || letters[i].close;
      merged.reset = merged.reset || letters[i].reset;
      spend(letters[i].bytes);
      letters[i].share = nullptr;
    }
    for (Mail& letter : letters) {
      if (!letter.share) continue;
      Deliver(letter);
      spend(letter.bytes);
    }
    if (!spent.empty()) {
      const std::lock_guard lock(mutex);
      // No more than the main thread can use again.
      const size_t room = std::max(carried.size() + shaking.Count(), size_t{1});
      for (size_t i = 0; i < spent.size() && returned.size() < room; ++i)
        returned.push_back(std::move(spent[i]));
    }
    return last;
  }

  void Begin(Arrival arrival) {
    asio::ip::tcp::socket socket(io);
    asio::error_code error;
    socket.assign(arrival.protocol, arrival.descriptor.Get(), error);
    OpenSocket counted = error ? OpenSocket() : arrival.descriptor.Release();
    shaking.Begin(std::move(arrival.share), std::move(socket), std::move(counted), arrival.key);
  }

  // Open, but not read until its first mail.
  void Park(std::shared_ptr<Share> share, std::shared_ptr<TlsChannel> channel) {
    Share* key = share.get();
    carried.emplace(key, Carried{.share = std::move(share), .channel = std::move(channel), .parked = true});
  }

  void Unpark(Place found) {
    found->second.parked = false;
    Share* key = found->first;
    found->second.channel->OnReadable([this, key] { ready.push_back(key); });
    ready.push_back(key);
  }

  void Deliver(const Mail& letter) {
    Share& share = *letter.share;
    const auto found = carried.find(&share);
    if (found == carried.end()) {
      // A handshake that the main thread gave up, or a link already gone.
      shaking.Cancel(&share);
      share.queued -= letter.bytes.size();
      return;
    }
    TlsChannel& channel = *found->second.channel;
    if (letter.reset) {
      share.queued -= letter.bytes.size();
      channel.Reset();
      return Forget(found);
    }
    if (found->second.parked) Unpark(found);
    channel.Send(letter.bytes);
    // What has not gone counts before it leaves the queue, so that the backlog is never seen too small.
    share.unread = Ask(found->second);
    share.queued -= letter.bytes.size();
    if (letter.close) {
      channel.Close();
      Forget(found);
    } else if (channel.GetStatus() == Link::Status::Closed) {
      Ended(found);
    } else if (share.unread > 0) {
      backlogged.insert(letter.share.get());
    }
  }

  // Tells the main thread that the link has closed, after what it read before.
  void Ended(Place found) {
    Carried& link = found->second;
    Pass(link.share, link.partial, true, link.channel->Failure());
    Forget(found);
  }

  // Adds to what the main thread takes, and may close the link after it. Only this thread adds to
  // `received` and the main thread only empties it, so it is taken out to grow outside the lock.
  void Pass(const std::shared_ptr<Share>& passed, std::string_view bytes, bool ends = false,
            Refusal failure = {}) {
    Share& share = *passed;
    {
      const std::lock_guard lock(share.mutex);
      handing.swap(share.received);
    }
    handing += bytes;
    {
      const std::lock_guard lock(share.mutex);
      handing.swap(share.received);
      if (ends) {
        share.closed = true;
        share.failure = std::move(failure);
      }
    }
    handing.clear();
    Shrink(handing);
    if (share.news.exchange(true, std::memory_order_acq_rel)) return;
    const std::lock_guard lock(mutex);
    tidings.push_back(passed);
  }

  void Forget(Place found) {
    found->first->unread = 0;
    backlogged.erase(found->first);
    carried.erase(found);
  }

  void ReadWaiting() {
    std::vector<Share*> turns;
    turns.swap(ready);
    turns.insert(turns.end(), paused.begin(), paused.end());
    paused.clear();
    std::sort(turns.begin(), turns.end());
    turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
    for (Share* key : turns) {
      if (const auto found = carried.find(key); found != carried.end()) Read(found);
    }
  }

  void Read(Place found) {
    Carried& link = found->second;
    // A turn meant for a link that has gone, whose place another took.
    if (link.parked) return;
    Share& share = *link.share;
    {
      const std::lock_guard lock(share.mutex);
      if (share.received.size() >= ReadLimit) {
        paused.push_back(found->first);
        return;
      }
    }
    link.channel->Receive(link.partial);
    if (link.channel->GetStatus() == Link::Status::Closed) return Ended(found);
    if (const size_t whole = WholeMessages(link); whole > 0) {
      Pass(link.share, std::string_view(link.partial).substr(0, whole));
      link.partial.erase(0, whole);
      Shrink(link.partial);
    }
    if (link.channel->HasInput()) paused.push_back(found->first);
  }

  // The bytes at the start of `partial` that make up whole messages; each length is checked only once.
  static size_t WholeMessages(Carried& link) {
    const size_t limit = link.share->messageLimit.load(std::memory_order_relaxed);
    const std::string& bytes = link.partial;
    if (limit == 0 || link.unframed) return bytes.size();
    size_t at = 0;
    while (bytes.size() - at >= sizeof(Length)) {
      Length length = 0;
      std::memcpy(&length, bytes.data() + at, sizeof length);
      if (length < sizeof(uint16_t) || length > limit) {
        link.unframed = true;
        return bytes.size();
      }
      if (bytes.size() - at - sizeof(Length) < length) break;
      at += sizeof(Length) + length;
    }
    return at;
  }

  static size_t Ask(Carried& link) {
    link.asked = Steady::now();
    return link.channel->Unread();
  }

  void NoteBacklogs() {
    const Steady::time_point due = Steady::now() - BacklogRecheck;
    for (auto key = backlogged.begin(); key != backlogged.end();) {
      const auto found = carried.find(*key);
      if (found != carried.end() && found->second.asked > due) {
        ++key;
        continue;
      }
      const size_t backlog = found == carried.end() ? 0 : Ask(found->second);
      (*key)->unread = backlog;
      key = backlog == 0 ? backlogged.erase(key) : std::next(key);
    }
  }

  void AwaitRecheck() {
    if (backlogged.empty() || std::exchange(rechecking, true)) return;
    recheck.expires_after(BacklogRecheck);
    recheck.async_wait([this](asio::error_code) {
      rechecking = false;
      recheckDue = true;
    });
  }

  // Declared first, so that it goes last: the channels' handlers wait in it.
  asio::io_context io{1};

  // The main thread's.
  std::vector<std::shared_ptr<Share>> staged;
  std::vector<Arrival> arriving;
  std::vector<std::string> spares;
  int links = 0;

  std::mutex mutex;
  std::vector<Arrival> arrivals;
  std::vector<Mail> mail;
  // Emptied buffers on their way back to the main thread.
  std::vector<std::string> returned;
  // Open links that passed something on since the main thread last looked.
  std::vector<std::shared_ptr<Share>> tidings;
  bool stopping = false;

  // The thread's.
  std::unordered_map<Share*, Carried> carried;
  std::vector<Share*> ready;
  std::vector<Share*> paused;
  std::unordered_set<Share*> backlogged;
  ThreadHandshakes shaking;
  asio::steady_timer recheck{io};
  bool rechecking = false;
  bool recheckDue = false;
  // Where what a link read grows on its way to the main thread.
  std::string handing;
  // Whether links wait for another turn, which only a wake-up brings.
  std::atomic<bool> hasPaused{false};

  std::thread thread;
};

namespace {

using Share = LinkThreads::Share;

// The main thread's end of a link that a network thread carries.
class CarriedLink final : public TlsLink {
 public:
  CarriedLink(std::shared_ptr<LinkThreads::Worker> worker, std::shared_ptr<Share> share,
              StrangerGate::Pass pass, Refusal refused)
      : worker(std::move(worker)),
        share(std::move(share)),
        pass(std::move(pass)),
        refused(std::move(refused)) {
    this->share->owner = this;
  }
  ~CarriedLink() override {
    Close();
    share->owner = nullptr;
    --worker->links;
  }

  void Receive(std::string& bytes) override {
    if (status == Status::Closed) return;
    {
      // A moderator's message may be megabytes: it is copied outside the lock.
      const std::lock_guard lock(share->mutex);
      taken.swap(share->received);
      if (share->closed) {
        status = Status::Closed;
        failure = share->failure;
      }
    }
    bytes += taken;
    taken.clear();
    Shrink(taken);
  }

  void Send(std::string_view bytes) override {
    if (status != Status::Open || bytes.empty()) return;
    share->staged += bytes;
    worker->Stage(share);
  }

  void Close() override {
    if (std::exchange(status, Status::Closed) == Status::Closed) return;
    share->closeStaged = true;
    worker->Stage(share);
  }

  void Reset() override {
    if (status == Status::Closed) return;
    share->resetStaged = true;
    Close();
  }

  Status GetStatus() const override { return status; }
  size_t Backlog() override {
    // The queue first: its thread counts bytes as unread before it takes them off the queue.
    const size_t handed = share->queued;
    return share->staged.size() + handed + share->unread;
  }
  const std::string& Address() const override { return pass.Address(); }
  const Refusal& Failure() const override { return failure; }
  void LimitMessages(size_t maxLength) override {
    share->messageLimit.store(maxLength, std::memory_order_relaxed);
  }
  Refusal Refused() const override { return refused; }
  void Vouched() override { pass.Vouched(); }
  void Admitted() override { pass.Admitted(); }
  bool TellsNews() const override { return true; }

 private:
  std::shared_ptr<LinkThreads::Worker> worker;
  std::shared_ptr<Share> share;
  StrangerGate::Pass pass;
  Refusal refused;
  Status status = Status::Open;
  Refusal failure;
  // What the last Receive took, emptied.
  std::string taken;
};

}  // namespace

LinkThreads::LinkThreads(int count, const Handshakes& handshakes) : handshakes(handshakes) {
  try {
    for (int i = 0; i < std::max(count, 1); ++i) workers.push_back(std::make_shared<Worker>(handshakes));
  } catch (...) {
    for (const auto& worker : workers) worker->Stop();
    throw;
  }
}

void LinkThreads::Hold(bool still) {
  held = still;
  if (!still) held.notify_all();
}

LinkThreads::~LinkThreads() {
  Flush();
  for (const auto& worker : workers) worker->Stop();
}

uint64_t LinkThreads::Handshake(int descriptor, OpenSocket counted, asio::ip::tcp protocol,
                                StrangerGate::Pass pass, Refusal refused) {
  const auto& worker = *std::min_element(workers.begin(), workers.end(),
                                         [](const auto& a, const auto& b) { return a->links < b->links; });
  // A handshake counts as a link of its thread, so that a flood of them spreads over all.
  ++worker->links;
  auto share = std::make_shared<Share>();
  const uint64_t key = ++lastKey;
  worker->arriving.push_back({share, Descriptor(descriptor, std::move(counted)), protocol, key});
  waiting.emplace(key, Waiting{worker, std::move(share), std::move(pass), std::move(refused)});
  return key;
}

void LinkThreads::Cancel(uint64_t key) {
  const auto found = waiting.find(key);
  if (found == waiting.end()) return;
  Waiting& handshake = found->second;
  // One that opened on its thread meanwhile is reset too, and does not linger.
  handshake.share->closeStaged = true;
  handshake.share->resetStaged = true;
  handshake.worker->Stage(handshake.share);
  --handshake.worker->links;
  waiting.erase(found);
}

std::vector<LinkThreads::Settled> LinkThreads::Settle() {
  std::vector<Settled> ended;
  std::vector<ThreadHandshakes::Report> reports;
  for (const auto& worker : workers) {
    worker->shaking.TakeSettled(reports);
    for (const auto& [key, open] : reports) {
      const auto found = waiting.find(key);
      if (found == waiting.end()) continue;
      Waiting& handshake = found->second;
      Settled& settled = ended.emplace_back(Settled{key, nullptr});
      if (open) {
        // Its first mail lets its thread read it, once the frame has said how long its messages may be.
        handshake.worker->Stage(handshake.share);
        settled.link = std::make_unique<CarriedLink>(handshake.worker, handshake.share,
                                                     std::move(handshake.pass), std::move(handshake.refused));
      } else {
        --handshake.worker->links;
      }
      waiting.erase(found);
    }
    reports.clear();
  }
  return ended;
}

void LinkThreads::Flush() {
  for (const auto& worker : workers) worker->Hand();
}

void LinkThreads::TakeNews(std::vector<Link*>& links) {
  std::vector<std::shared_ptr<Share>> told;
  for (const auto& worker : workers) {
    {
      const std::lock_guard lock(worker->mutex);
      told.swap(worker->tidings);
    }
    for (const std::shared_ptr<Share>& share : told) {
      // Before the link takes what it was told of, so that whatever comes after is told again.
      share->news.store(false, std::memory_order_release);
      if (share->owner) links.push_back(share->owner);
    }
    told.clear();
  }
}

int DefaultNetThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, 4);
}

}  // namespace saltmere
