// Players who ask for the stall view as often as its pace allows and never read it, beside some who read each
// answer and one who never reads, for load.cpp's `hoarders` mode, on a server whose bound on unsent bytes the
// hoarders reach.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/trade/protocol.h"
#include "load/common.h"
#include "platform/core/random.h"
#include "support/send_queues.h"

namespace saltmere {

// Each hoarder holds about one view of 600 kB: their 36 MB pass this bound on unsent bytes.
constexpr int HoardBoundMiB = 16;
// What the hoarders may add to the server's memory beyond the bound on unsent bytes.
constexpr int HoardRoomMiB = 64;
// The views that a link which never reads may get: the one in flight, and one that the peer's kernel took.
constexpr int MostViewsUnread = 2;
// The non-reader stops reading this long after the hoarders, so that they have gone longer without reading;
// and it stops asking this long before it reads again, for the answers still on their way.
constexpr double NonReaderLate = 2;
constexpr double AnswersOnTheirWay = 2;

// The hoarders, the readers and the non-reader, at sea on every map; the sellers of the stalls are not in the
// files.
inline void WriteHoarders(const TempDir& saves, const Scenario& scenario) {
  const MapData maps = MapData::Shipped();
  Random random(3);
  for (int seat = FirstAbuserSeat(scenario); seat < FirstAbuserSeat(scenario) + Visitors(scenario); ++seat) {
    PlayerAccount account = NewAccount(AccountIdOf(seat));
    account.map = seat % MapData::MapCount;
    const Vec3 place = maps.RandomOpenWater(random, 2, false, account.map, 5);
    account.x = place.x;
    account.z = place.z;
    WriteAccount(saves, account);
  }
  WriteStalls(saves, FirstHoardedId(scenario));
}

// A player who, once let loose, asks for the stall view as often as its pace allows: a hoarder never reads
// again, a reader takes each answer at once and counts it.
class Asker {
 public:
  Asker(const RealServer& server, const GameData& data, int seat, std::atomic<int>* viewsRead)
      : player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat), reads(viewsRead != nullptr) {
    if (reads) player.net.OnCall(TargetMuzayedeDataRpc, [viewsRead](const JsonText&) { ++*viewsRead; });
  }

  void Frame(bool loose) {
    if (!loose || !player.Ship()) return player.Frame();
    player.clock.BeginFrame();
    Ask();
    if (reads) player.net.Receive();
    player.net.Flush();
  }

  // Asks when the pace allows; a frame later than it, so that none is dropped for coming early.
  void Ask() {
    const double now = player.clock.Time();
    if (now < nextRequest) return;
    player.net.Send(CmdMuzayedeRequest);
    nextRequest = now + StoreViewPace + FrameSeconds;
  }

  RemotePlayer player;

 private:
  bool reads;
  double nextRequest = 0;
};

// A hoarder who begins a little after the others and, near the end of the window, stops asking and reads
// again: what it then reads is all that it was sent while it did not read.
class NonReader : public Asker {
 public:
  NonReader(const RealServer& server, const GameData& data, int seat, double window, std::atomic<int>& views)
      : Asker(server, data, seat, nullptr), window(window) {
    player.net.OnCall(TargetMuzayedeDataRpc, [&views](const JsonText&) { ++views; });
  }

  void Frame(bool loose) {
    if (!loose || !player.Ship()) return player.Frame();
    if (!loosed) loosed = player.clock.RealTime();
    const double since = player.clock.RealTime() - *loosed;
    if (since < NonReaderLate || since >= window - AnswersOnTheirWay) return player.Frame();
    player.clock.BeginFrame();
    if (since < window - 2 * AnswersOnTheirWay) Ask();
    player.net.Flush();
  }

 private:
  double window;
  std::optional<double> loosed;
};

// The addresses from which players of those seats call.
inline std::vector<std::string> AddressesOf(int first, int count) {
  std::vector<std::string> addresses;
  for (int seat = first; seat < first + count; ++seat)
    addresses.push_back(fmt::format("127.1.{}.{}", seat / 250, seat % 250 + 1));
  return addresses;
}

inline int DroppedFor(const std::string& log, const std::vector<std::string>& addresses) {
  int dropped = 0;
  for (const std::string& address : addresses)
    dropped += Contains(log, fmt::format("GUVENLIK: {} gonderilenleri okumuyor", address));
  return dropped;
}

// The server's resident memory and what the kernel holds for its sockets.
inline int MemoryWithKernelMiB(int pid, int port) {
  return ResidentMiB(pid) + static_cast<int>(QueuedToSend(port) / MiB);
}

// Waits that long, and gives the most of the server's memory with its sockets' send queues, sampled.
inline int MostWithKernelMiBFor(int pid, int port, double seconds) {
  constexpr double SamplePeriod = 0.25;
  const SystemTime time;
  const double end = time.Seconds() + seconds;
  int most = MemoryWithKernelMiB(pid, port);
  while (time.Seconds() < end) {
    SleepFor(std::min(SamplePeriod, end - time.Seconds()));
    most = std::max(most, MemoryWithKernelMiB(pid, port));
  }
  return most;
}

// What became of the hoarders, the readers and the non-reader, each kind on a thread of its own.
struct Hoard {
  Hoard(RealServer& server, int first, double window)
      : hoarders(first, Hoarders,
                 [&server](const GameData& data, const MapData&, int seat) {
                   return std::make_unique<Asker>(server, data, seat, nullptr);
                 }),
        readers(first + Hoarders, HoardReaders,
                [&server, this](const GameData& data, const MapData&, int seat) {
                  return std::make_unique<Asker>(server, data, seat, &readViews);
                }),
        nonReader(first + Hoarders + HoardReaders, NonReaders,
                  [&server, this, window](const GameData& data, const MapData&, int seat) {
                    return std::make_unique<NonReader>(server, data, seat, window, unreadViews);
                  }) {}

  int AtSea() const { return hoarders.AtSea() + readers.AtSea() + nonReader.AtSea(); }
  void LetLoose() {
    hoarders.LetLoose();
    readers.LetLoose();
    nonReader.LetLoose();
  }

  std::atomic<int> readViews = 0;
  std::atomic<int> unreadViews = 0;
  VisitorThread<Asker> hoarders;
  VisitorThread<Asker> readers;
  VisitorThread<NonReader> nonReader;
};

// Whether the server's frames and memory held, and its bound dropped hoarders but neither a reader, who all
// stayed at sea, nor the non-reader: the frames without the hoarders and then with them, and how much more
// the server held with them than as they came.
inline bool MeasureHoard(RealServer& server, const Scenario& scenario) {
  const int pid = server.process.Pid();
  const int first = FirstAbuserSeat(scenario);
  const double window = std::min(AbuseWindow, MeasuredSeconds());
  Hoard hoard(server, first, window);
  WaitUntil([&] { return hoard.AtSea() == Visitors(scenario); }, LoginPatience);
  SleepFor(SettlingSeconds);
  AskFrameTimes(server);
  const int mostWithout = MostWithKernelMiBFor(pid, server.port, window);
  const std::string without = AskFrameTimes(server);
  fmt::print("without hoarders: {}; {} MiB at most with the kernel's\n", without, mostWithout);

  const int before = MemoryWithKernelMiB(pid, server.port);
  const size_t logSeen = server.process.Output().size();
  hoard.LetLoose();
  const int mostWith = MostWithKernelMiBFor(pid, server.port, window);
  const std::string with = AskFrameTimes(server);
  fmt::print("with hoarders:    {}; {} MiB at most with the kernel's\n", with, mostWith);

  const std::string log = server.process.Output().substr(logSeen);
  const int hoardersDropped = DroppedFor(log, AddressesOf(first, Hoarders));
  const int readersDropped = DroppedFor(log, AddressesOf(first + Hoarders, HoardReaders));
  const int nonReaderDropped = DroppedFor(log, AddressesOf(first + Hoarders + HoardReaders, NonReaders));
  const double p99Without = P99Of(without);
  const double p99With = P99Of(with);
  const double frameBound = CrowdFrameBound(p99Without);
  const int grew = mostWith - before;
  const int views = hoard.unreadViews;
  // A non-reader that is dropped got no views to count, and a reader that left holds nothing for the bound.
  const bool held = p99With <= frameBound && grew <= HoardBoundMiB + HoardRoomMiB && readersDropped == 0 &&
                    hoard.readers.AtSea() == HoardReaders && hoardersDropped > 0 && nonReaderDropped == 0 &&
                    views <= MostViewsUnread;
  fmt::print(
      "frames at most {:.1f} ms; memory from {} to {} MiB; the readers read {} views, {} of {} at sea; the "
      "non-reader was {}dropped; {}\n",
      frameBound, before, mostWith, hoard.readViews.load(), hoard.readers.AtSea(), HoardReaders,
      nonReaderDropped ? "" : "not ", held ? "holds" : "does not hold");
  fmt::print(
      "hoarders: p99 {:.1f} ms with them against {:.1f} ms without; memory grew {} MiB with the kernel's, bound {} "
      "MiB + {}; at a bound of {} MiB readers dropped {} of {}, hoarders {} of {}; a non-reader got {} views\n",
      p99With, p99Without, grew, HoardBoundMiB, HoardRoomMiB, HoardBoundMiB, readersDropped, HoardReaders,
      hoardersDropped, Hoarders, views);
  return held;
}

}  // namespace saltmere
