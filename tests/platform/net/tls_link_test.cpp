#include "platform/net/tls_link.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/numbers.h"
#include "platform/core/save_folder.h"
#include "platform/core/text.h"
#include "platform/net/gone_connects.h"
#include "support/child_process.h"
#include "support/log_capture.h"
#include "support/send_queues.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using Status = Link::Status;

// A peer that speaks no TLS.
class Stranger {
 public:
  explicit Stranger(int port, const char* from = "127.0.0.2") : Stranger(from) { Connect(port); }
  // One that connects only when told.
  explicit Stranger(const char* from) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {inet_addr(from)}};
    EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~Stranger() { close(descriptor); }

  // An accept thread may reset it before the call returns, which then says so: it counts as dropped, and a
  // test that expects it kept sees it.
  void Connect(int port) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      EXPECT_THAT(errno, testing::AnyOf(ECONNRESET, ECONNABORTED));
      resetAtConnect = true;
    }
  }

  void Say(std::string_view bytes) const { send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  bool WasDropped() const {
    if (resetAtConnect) return true;
    char buffer[256];
    const ssize_t count = recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    return count == 0 || (count < 0 && errno != EAGAIN);
  }

 private:
  int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  bool resetAtConnect = false;
};

// With network threads, and without them.
class TlsTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { Listen({}); }

  void Listen(const TlsLimits& limits) {
    std::string failure;
    listener = ListenTls("", 0, keys, failure, limits, GetParam());
    ASSERT_TRUE(listener) << failure;
  }

  void Frame() {
    listener->Poll();
    if (auto link = listener->Accept()) server = std::move(link);
    if (server) server->Receive(atServer);
    if (client) client->Receive(atClient);
    listener->Flush();
  }

  bool RunUntil(const std::function<bool()>& done) {
    return WaitUntil([&] {
      Frame();
      return done();
    });
  }

  bool Connect(const std::string& host = "127.0.0.1") {
    server.reset();
    client = ConnectTls(host, listener->Port(), keys.fingerprint);
    return RunUntil([&] { return server || client->GetStatus() == Status::Closed; }) && server;
  }

  // A stranger from an address of his own, who begins a TLS record.
  void Knock(std::string_view record) {
    const int next = Count(crowd);
    const std::string from =
        "127.0." + std::to_string(10 + next / 250) + "." + std::to_string(1 + next % 250);
    crowd.emplace_back(listener->Port(), from.c_str()).Say(record);
  }

  const ServerKeys keys = ServerKeys::Generate();
  std::unique_ptr<TlsListener> listener;
  std::unique_ptr<Link> server;
  std::unique_ptr<TlsLink> client;
  std::string atServer;
  std::string atClient;
  std::deque<Stranger> crowd;
};

std::unique_ptr<SaveFolder> OpenSaves(const std::string& path) {
  std::string failure;
  auto saves = SaveFolder::Open(path, failure, false);
  EXPECT_TRUE(saves) << failure;
  return saves;
}

TEST(ServerKeysTest, AreKeptInAPrivateFileAndADamagedOneIsSetAsideForANewOne) {
  const LogCapture log;
  const TempDir folder;
  auto saves = OpenSaves(folder.Path("saves"));
  const ServerKeys made = ServerKeys::LoadOrCreate(*saves);
  const std::string path = folder.Path("saves/server-keys.json");
  EXPECT_FALSE(made.temporary);
  EXPECT_EQ(ServerKeys::LoadOrCreate(*saves).fingerprint, made.fingerprint);
  EXPECT_EQ(ServerKeys::SavedFingerprint(folder.Path("saves")), made.fingerprint);
  EXPECT_EQ(log.CountOf("Saltmere: sunucu sifreleme anahtari olusturuldu: " + path), 1);
  struct stat info {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  ChildProcess digest({"sh", "-c", "openssl pkey -pubin -outform DER | sha256sum"});
  digest.Write(made.publicKey);
  digest.CloseInput();
  EXPECT_TRUE(digest.WaitForOutput(made.fingerprint + " ")) << digest.Output();

  saves = OpenSaves(folder.Path());
  for (const char* damaged : {"{", "{}", R"({"privateKey":"x"})"}) {
    folder.Write("server-keys.json", damaged);
    const ServerKeys fresh = ServerKeys::LoadOrCreate(*saves);
    EXPECT_FALSE(fresh.temporary);
    EXPECT_EQ(ServerKeys::SavedFingerprint(folder.Path()), fresh.fingerprint) << "the new key is kept";
  }
  std::vector<std::string> setAside;
  for (const std::string& name : ListFiles(folder.Path(), "")) {
    if (name.starts_with("server-keys.json.bad-")) setAside.push_back(folder.Read(name));
  }
  EXPECT_THAT(setAside, testing::UnorderedElementsAre("{", "{}", R"({"privateKey":"x"})"));
  EXPECT_EQ(log.CountOf("Saltmere: sifreleme anahtari dosyasi okunamadi, yenisi yapilacak: "), 3);
  EXPECT_FALSE(log.Has("gecici anahtar"));
}

TEST(ServerKeysTest, AKeyTheFolderCannotTakeServesTheRunAndLandsWithTheOtherWaitingFiles) {
  const LogCapture log;
  const TempDir folder;
  auto saves = OpenSaves(folder.Path());
  folder.BlockSaves("server-keys.json");
  const ServerKeys made = ServerKeys::LoadOrCreate(*saves);
  EXPECT_TRUE(made.temporary);
  EXPECT_TRUE(log.Has("Saltmere: sifreleme anahtari dosyasi kullanilamadi, gecici anahtar: "));
  EXPECT_EQ(ServerKeys::SavedFingerprint(folder.Path()), "");

  folder.UnblockSaves("server-keys.json");
  for (const double now : {1.0, SaveFolder::RetryDelay + 1, SaveFolder::RetryDelay + 2}) {
    saves->EndFrame(now);
    saves->Settle();
  }
  EXPECT_EQ(ServerKeys::SavedFingerprint(folder.Path()), made.fingerprint);
  EXPECT_TRUE(
      log.Has("Saltmere: gecici anahtar kaydedildi, parmak izi " + made.fingerprint + " artik kalici."));

  saves.reset();
  saves = OpenSaves(folder.Path());
  const ServerKeys restarted = ServerKeys::LoadOrCreate(*saves);
  EXPECT_EQ(restarted.fingerprint, made.fingerprint);
  EXPECT_FALSE(restarted.temporary);
}

TEST_P(TlsTest, CarriesBytesBothWaysAndReadsABoundedAmountInAFrame) {
  client = ConnectTls("localhost", listener->Port(), ToUpper(keys.fingerprint));
  client->Send("erken");
  ASSERT_TRUE(RunUntil([&] { return atServer == "erken"; }));
  EXPECT_THAT(server->Address(), testing::AnyOf("127.0.0.1", "::1"));

  const std::string cargo = SecureRandomBytes(12'000'000);
  server->Send(cargo);
  EXPECT_GT(server->Backlog(), 0u);
  client->Send(cargo.substr(0, 1'000'000));
  Frame();
  EXPECT_LT(atServer.size(), 100'000u);
  ASSERT_TRUE(RunUntil([&] { return atClient.size() == cargo.size() && atServer.size() == 1'000'005; }));
  EXPECT_TRUE(atClient == cargo && atServer.substr(5) == cargo.substr(0, 1'000'000));
  EXPECT_TRUE(RunUntil([&] { return server->Backlog() == 0; }));
}

TEST_P(TlsTest, LastWordsArriveThoughTheLinkIsGoneAndThePeerStillTalks) {
  ASSERT_TRUE(Connect());
  const std::string words(6'000'000, 'x');
  client->Send("unread");
  server->Send(words);
  server.reset();
  client->Send("late");
  ASSERT_TRUE(RunUntil([&] { return client->GetStatus() == Status::Closed; }));
  EXPECT_EQ(atClient.size(), words.size());
  EXPECT_EQ(client->Failure(), std::nullopt);

  ASSERT_TRUE(Connect());
  client->Send("hoşça kal");
  client.reset();
  // Writing to a peer that has gone must raise no signal.
  for (int i = 0; i < 3; ++i) server->Send("?");
  ASSERT_TRUE(RunUntil([&] { return server->GetStatus() == Status::Closed; }));
  EXPECT_EQ(atServer, "hoşça kal");
}

TEST_P(TlsTest, NeverOpensToAnotherKeyAndSaysWhyItFailed) {
  const auto failureOf = [&](const std::string& host, int port, const std::string& fingerprint) {
    client = ConnectTls(host, port, fingerprint);
    client->Send("secret");
    EXPECT_TRUE(RunUntil([&] { return client->GetStatus() != Status::Connecting; }));
    EXPECT_EQ(client->GetStatus(), Status::Closed);
    return client->Failure();
  };
  const int port = listener->Port();
  EXPECT_EQ(failureOf("127.0.0.1", port, ServerKeys::Generate().fingerprint),
            "sunucunun anahtarı tanınmıyor");
  EXPECT_EQ(failureOf("127.0.0.1", port, ""), "sunucu anahtarının parmak izi yok");
  EXPECT_EQ(failureOf("127.0.0.1", port + 65536, keys.fingerprint), "sunucu adresi geçersiz");
  EXPECT_EQ(failureOf("127.0.0.1", 1, keys.fingerprint), "Connection refused");
  EXPECT_TRUE(failureOf("no..name", port, keys.fingerprint));
  EXPECT_FALSE(server);

  client = ConnectTls("127.0.0.1", port, keys.fingerprint, {.timeoutSeconds = 0.05});
  EXPECT_TRUE(WaitUntil([&] {
    client->Receive(atClient);
    return client->Failure() == "zaman aşımı";
  }));
}

TEST_P(TlsTest, RefusesToListenWhereItCannot) {
  std::string failure;
  EXPECT_FALSE(ListenTls("127.0.0.1", listener->Port(), keys, failure));
  EXPECT_EQ(failure, "Address already in use");
  EXPECT_FALSE(ListenTls("nowhere", 0, keys, failure));
  EXPECT_FALSE(ListenTls("", 65536, keys, failure));
  EXPECT_FALSE(ListenTls("", 0, ServerKeys{}, failure));
}

TEST_P(TlsTest, SpeaksTls13AndNothingOlderToTheOpenSslClient) {
  const std::string address = "127.0.0.1:" + std::to_string(listener->Port());
  ChildProcess old({"openssl", "s_client", "-tls1_2", "-connect", address});
  ASSERT_TRUE(RunUntil([&] { return old.ExitCode().has_value(); }));
  EXPECT_FALSE(server);

  ChildProcess modern({"openssl", "s_client", "-brief", "-connect", address});
  modern.Write("selam\n");
  ASSERT_TRUE(RunUntil([&] { return atServer == "selam\n"; })) << modern.Output();
  EXPECT_EQ(server->Address(), "127.0.0.1");
  server->Send("aleykum\n");
  listener->Flush();
  EXPECT_TRUE(modern.WaitForOutput("aleykum"));
  EXPECT_THAT(modern.Output(), testing::HasSubstr("TLSv1.3"));
}

TEST_P(TlsTest, DropsGarbageAtOnceAndSilenceInTime) {
  ASSERT_TRUE(Connect());
  const Stranger noisy(listener->Port());
  noisy.Say("GET / HTTP/1.1\r\n\r\n");
  EXPECT_TRUE(RunUntil([&] { return noisy.WasDropped(); }));
  client->Send("still here");
  EXPECT_TRUE(RunUntil([&] { return atServer == "still here"; }));

  Listen({.handshakeSeconds = 0.05});
  const Stranger silent(listener->Port());
  EXPECT_TRUE(RunUntil([&] { return silent.WasDropped(); }));
}

// The flood and the player's handshake reach the limit in all while his is under way, and pass it, but not
// before that ends: a newcomer at the limit ends the oldest handshake, his. It ends amid them all the same,
// and the flood past the limit then ends theirs.
TEST_P(TlsTest, AFloodOfUnfinishedHandshakesNeitherSlowsNorEvictsAPlayer) {
  constexpr int Limit = 200;
  constexpr int EachFrame = 30;
  Listen({.handshakeStepsPerTurn = 2, .maxHandshakes = Limit});
  client = ConnectTls("127.0.0.1", listener->Port(), keys.fingerprint);
  std::deque<Stranger> flood;
  const auto knock = [&](int most) {
    for (int i = 0; i < EachFrame && Count(flood) < most; ++i)
      flood.emplace_back(listener->Port()).Say("\x16\x03\x01");
  };
  ASSERT_TRUE(RunUntil([&] {
    knock(Limit - 1);
    return server != nullptr;
  }));
  while (Count(flood) < Limit + EachFrame) {
    knock(Limit + EachFrame);
    Frame();
  }
  // A network thread closes what it is told to after the frame.
  EXPECT_TRUE(RunUntil([&] { return flood.front().WasDropped(); }));
  EXPECT_EQ(server->GetStatus(), Status::Open);
}

// Past the limit in all, a newcomer takes the place of the oldest unfinished handshake, whatever its address,
// so that a crowd from many addresses, each within its own limits, never keeps a real handshake from ending.
TEST_P(TlsTest, PastTheLimitInAllTheOldestGivesWayAndARealHandshakeAmidTheCrowdEnds) {
  constexpr int Limit = 64;
  const LogCapture log;
  Listen({.maxHandshakes = Limit});
  const auto knock = [&] { Knock("\x16\x03\x01"); };
  for (int i = 0; i < Limit; ++i) knock();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(log.Has("GUVENLIK"));
  knock();
  ASSERT_TRUE(RunUntil([&] { return crowd.front().WasDropped(); }));
  EXPECT_FALSE(crowd[1].WasDropped());
  EXPECT_FALSE(crowd.back().WasDropped());

  client = ConnectTls("127.0.0.1", listener->Port(), keys.fingerprint);
  ASSERT_TRUE(RunUntil([&] {
    knock();
    return server != nullptr;
  }));
  client->Send("selam");
  EXPECT_TRUE(RunUntil([&] { return atServer == "selam"; }));
  EXPECT_TRUE(RunUntil([&] { return crowd[1].WasDropped(); }));
  EXPECT_FALSE(crowd.back().WasDropped());
  EXPECT_EQ(log.CountOf("GUVENLIK"), 1) << "a line a minute";
  EXPECT_TRUE(
      log.Has("Saltmere GUVENLIK: bitmemis el sikismalari 64 sinirinda; son satirdan beri en eski 1 "
              "tanesi yeni gelenlere yer acmak icin kesildi"));
}

// Strangers who send a byte at a time of records that never end have a step for each, but a cheap one, and
// the real handshake has its steps in turn among them.
TEST_P(TlsTest, StrangersWhoSendAByteAtATimeDoNotHoldARealHandshakeBack) {
  constexpr int Strangers = 64;
  constexpr std::string_view LongRecord = "\x16\x03\x01\x40\x00";
  // However few steps a turn has, the strangers' cheap ones cannot hold the real one back.
  Listen({.handshakeStepsPerTurn = 1});
  for (int i = 0; i < Strangers; ++i) Knock(LongRecord);
  const auto trickle = [&] {
    for (const Stranger& stranger : crowd) stranger.Say(std::string_view("\0", 1));
    Frame();
    usleep(1000);
  };
  // So that each has had its first step, the dearest, before the real one comes.
  for (int frame = 0; frame < Strangers; ++frame) trickle();
  client = ConnectTls("127.0.0.1", listener->Port(), keys.fingerprint);
  // A step a frame for the one that waited longest would give the real one a step in every round of them.
  for (int frame = 0; frame < Strangers && !server; ++frame) trickle();
  EXPECT_TRUE(server);
  EXPECT_FALSE(crowd.front().WasDropped());
}

TEST_P(TlsTest, TheAdmissionDecidesAtTheAcceptAndCountsThoseInTheirHandshake) {
  std::vector<std::pair<std::string, int>> asked;
  Admission verdict;
  listener->SetAdmission([&](const std::string& address, const AddressKeys&, OpenFrom open) {
    // An IPv4 address has no /48, and so only the new one counts there.
    EXPECT_EQ(open.wide, 1);
    asked.emplace_back(address, open.line);
    return verdict;
  });
  std::deque<Stranger> silent;
  silent.emplace_back(listener->Port());
  silent.emplace_back(listener->Port());
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 2; }));
  ASSERT_TRUE(Connect());
  EXPECT_EQ(server->Refused(), std::nullopt);

  verdict = {Admission::Refuse, "dolu"};
  const std::unique_ptr<Link> first = std::move(server);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(server->Refused(), "dolu");
  using Asked = std::pair<std::string, int>;
  EXPECT_THAT(asked, testing::ElementsAre(Asked("127.0.0.2", 1), Asked("127.0.0.2", 2), Asked("127.0.0.1", 1),
                                          Asked("127.0.0.1", 2)));

  verdict = {Admission::Close};
  EXPECT_FALSE(Connect());
  EXPECT_TRUE(client->Failure());
  silent.emplace_back(listener->Port());
  EXPECT_TRUE(RunUntil([&] { return silent.back().WasDropped(); }));
  EXPECT_EQ(asked.back(), Asked("127.0.0.2", 3));

  // Those that leave in their handshake, or are turned away, are no longer counted.
  silent.clear();
  verdict = {};
  const SystemTime real;
  const double later = real.Seconds() + 0.1;
  RunUntil([&] { return real.Seconds() > later; });
  const size_t before = asked.size();
  silent.emplace_back(listener->Port());
  ASSERT_TRUE(RunUntil([&] { return asked.size() > before; }));
  EXPECT_EQ(asked.back(), Asked("127.0.0.2", 1));
}

// One frame takes every connection that waits, more than a small budget would, and resets those that the
// admission refuses there and then, or, with network threads, has the accept thread reset them right after
// it, with no further frame: so they cost the bounds nothing, and the handshakes under way keep their places.
TEST_P(TlsTest, TakesAllThatWaitInOneFrameAndResetsTheRefusedAtOnce) {
  constexpr int Handshakes = 4;
  constexpr int Burst = 300;
  Listen({.maxHandshakes = Handshakes});
  int refused = 0;
  listener->SetAdmission([&](const std::string& address, const AddressKeys&, OpenFrom) {
    if (address != "127.0.0.2") return Admission{};
    ++refused;
    return Admission{Admission::Close};
  });
  for (int i = 0; i < Handshakes; ++i) Knock("\x16\x03\x01");
  for (int frame = 0; frame < 3; ++frame) Frame();

  std::deque<Stranger> burst;
  for (int i = 0; i < Burst; ++i) burst.emplace_back(listener->Port());
  // Without threads, one frame takes them all, once the kernel has put the last of them in the queue; with
  // them, the frames judge what the accept thread took.
  if (GetParam() == 0) {
    ASSERT_TRUE(WaitUntil([&] { return WaitingForAccept(listener->Port()) == Burst; }));
    listener->Poll();
  } else {
    EXPECT_TRUE(StepUntil([&] { listener->Poll(); }, [&] { return refused == Burst; }));
  }
  EXPECT_EQ(refused, Burst);
  EXPECT_TRUE(WaitUntil([&] { return std::ranges::count_if(burst, &Stranger::WasDropped) == Burst; }, 5));
  listener->Flush();
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(std::ranges::count_if(crowd, &Stranger::WasDropped), 0);
}

// With network threads the accept side keeps the rate of a line that the admission closed for it, and resets
// that line's next connects at their accept, unasked, until the frame would speak again: the one that then
// comes brings the times of those refused meanwhile, and is asked about even though its peer has gone.
TEST_P(TlsTest, ALineClosedForItsRateIsResetAtTheAcceptUntilTheFrameWouldSpeakAgain) {
  if (GetParam() == 0) GTEST_SKIP() << "without network threads the frame accepts every connect itself";
  constexpr double Quiet = 0.3;
  int asked = 0;
  size_t handed = 0;
  listener->SetAdmission([&](const std::string& address, const AddressKeys&, OpenFrom open) {
    if (address != "127.0.0.2") return Admission{};
    ++asked;
    handed = open.refusedAges.size();
    return Admission{.kind = Admission::Close,
                     .kept = {.ages = {0}, .limit = 1, .window = 60, .quiet = Quiet}};
  });
  std::deque<Stranger> line;
  line.emplace_back(listener->Port());
  ASSERT_TRUE(RunUntil([&] { return asked == 1; }));
  // The rate reaches the accept side with the reset, after the frame.
  Frame();
  for (int i = 0; i < 3; ++i) line.emplace_back(listener->Port());
  EXPECT_TRUE(WaitUntil([&] { return std::ranges::count_if(line, &Stranger::WasDropped) == 4; }, 5));
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(asked, 1);

  usleep(static_cast<useconds_t>(Quiet * 1.5 * 1e6));
  {
    // Gone before the frame comes to it.
    const Stranger gone(listener->Port());
  }
  ASSERT_TRUE(RunUntil([&] { return asked == 2; }));
  EXPECT_EQ(handed, 1u) << "the latest refused at the accept";
}

// A flood's connects whose peers have gone before they reach the frame hold no descriptor: the accept side
// holds them by line, and the frame counts each line's in one asking, its last connect as a connect and those
// before it by their ages, oldest first, a share of the lines a frame, so that a burst from many lines is
// spread over frames. So that every peer has gone before its accept, however the machine's threads are timed,
// the burst comes while the process has no descriptors left: the accept side's first accept fails, and it
// waits for the frame, leaving the whole burst in the kernel's queue.
TEST_P(TlsTest, ConnectsGoneBeforeTheFrameAreCountedByLineAShareOfLinesAFrame) {
  if (GetParam() == 0) GTEST_SKIP() << "without network threads the frame accepts every connect itself";
#if defined(__SANITIZE_ADDRESS__)
  // The undefined-behaviour checker takes a descriptor to look at the object of each virtual call, the accept
  // side's among them, and reports a sound one as unsound without it.
  GTEST_SKIP() << "the sanitizers need descriptors while this test leaves the process none";
#endif
  constexpr int Lines = 1024;
  constexpr int Each = 3;
  static_assert(Each < static_cast<int>(GoneConnects::MostStamps), "a line's every connect is held");
  constexpr int Burst = Lines * Each;
  const auto from = [](int line) {
    return "127.3." + std::to_string(line / 250) + "." + std::to_string(1 + line % 250);
  };
  std::map<std::string, int> counted;
  // For each frame, the connects that each of its askings counted.
  std::vector<std::vector<int>> frames;
  int total = 0;
  listener->SetAdmission([&](const std::string& address, const AddressKeys&, OpenFrom open) {
    const int connects = 1 + static_cast<int>(open.goneAges.size());
    counted[address] += connects;
    total += connects;
    frames.back().push_back(connects);
    EXPECT_TRUE(std::ranges::is_sorted(open.goneAges, std::greater<>())) << address << ": oldest first";
    EXPECT_TRUE(std::ranges::all_of(open.goneAges, [](double age) { return age >= 0; })) << address;
    return Admission{};
  });
  const LogCapture log;
  std::deque<Stranger> burst;
  for (int each = 0; each < Each; ++each) {
    for (int line = 0; line < Lines; ++line) burst.emplace_back(from(line).c_str());
  }
  rlimit usual{};
  getrlimit(RLIMIT_NOFILE, &usual);
  const rlimit none{0, usual.rlim_max};
  const int port = listener->Port();
  // As the warning is, below.
  Log::Info("Saltmere: {} baglanti", 1);
  setrlimit(RLIMIT_NOFILE, &none);
  for (; !burst.empty(); burst.pop_front()) burst.front().Connect(port);
  const bool queued = WaitUntil([&] { return WaitingForOwnAccept(port) == Burst; });
  setrlimit(RLIMIT_NOFILE, &usual);
  ASSERT_TRUE(queued);
  // The frame that hears of the failed accept lets the accept side go on, which then holds every connect of
  // the burst as gone.
  frames.emplace_back();
  listener->Poll();
  EXPECT_EQ(log.CountOf("baglanti kabul edilemedi"), 1);
  ASSERT_TRUE(WaitUntil([&] {
    const TlsListener::AcceptSide side = listener->Accepting();
    return WaitingForAccept(listener->Port()) == 0 && side.settled && side.goneLines == Lines;
  }));
  EXPECT_EQ(listener->Accepting().waiting, 0);
  EXPECT_TRUE(StepUntil(
      [&] {
        frames.emplace_back();
        listener->Poll();
      },
      [&] { return total >= Burst; }));
  EXPECT_EQ(total, Burst) << "every connect is counted once";
  ASSERT_EQ(counted.size(), static_cast<size_t>(Lines));
  for (const auto& [address, connects] : counted) EXPECT_EQ(connects, Each) << address;

  std::erase_if(frames, [](const std::vector<int>& askings) { return askings.empty(); });
  EXPECT_GT(frames.size(), 1u) << "the lines held are spread over frames";
  for (const std::vector<int>& askings : frames) {
    EXPECT_LE(std::ssize(askings), Lines / 2);
    EXPECT_THAT(askings, testing::Each(Each)) << "a line's connects in one asking";
  }
}

// The connects that wait for the frame are judged lightest line first: a line's first connect comes before
// every later one of the lines that connected many times before it, however many wait, the more so for
// having spoken where they stay silent.
TEST_P(TlsTest, ANewLinesConnectIsJudgedBeforeTheLinesThatConnectedManyTimes) {
  if (GetParam() == 0) GTEST_SKIP() << "without network threads the frame accepts every connect in its order";
  constexpr int Lines = 4;
  constexpr int Each = 40;
  const auto from = [](int line) { return "127.4.0." + std::to_string(line + 1); };
  const char* const newcomer = "127.4.1.1";
  std::vector<std::string> judged;
  listener->SetAdmission([&](const std::string& address, const AddressKeys&, OpenFrom) {
    judged.push_back(address);
    return Admission{Admission::Close};
  });
  std::vector<std::unique_ptr<Stranger>> flood;
  for (int each = 0; each < Each; ++each) {
    for (int line = 0; line < Lines; ++line) {
      flood.push_back(std::make_unique<Stranger>(listener->Port(), from(line).c_str()));
    }
  }
  const Stranger player(listener->Port(), newcomer);
  player.Say("\x16\x03\x01");
  // Until the accept side has taken them all and let them ripen: they wait for the frame together.
  ASSERT_TRUE(WaitUntil([&] {
    const TlsListener::AcceptSide side = listener->Accepting();
    return side.waiting == Lines * Each + 1 && side.settled;
  }));
  EXPECT_TRUE(StepUntil([&] { listener->Poll(); }, [&] { return std::ssize(judged) > Lines * Each; }));
  ASSERT_EQ(std::ssize(judged), Lines * Each + 1);
  const auto place = std::ranges::find(judged, newcomer) - judged.begin();
  EXPECT_LE(place, Lines) << "behind no line's second connect, though it came last";
}

// A connect that comes while the process has no descriptors left waits in the kernel's queue, said once, and
// the links served meanwhile go on. It connects only once the descriptors are gone, so that its accept is the
// one that fails, however soon an accept thread would have taken it.
TEST_P(TlsTest, OutlastsRunningOutOfDescriptors) {
  const LogCapture log;
  ASSERT_TRUE(Connect());
  Stranger waiting("127.0.0.2");
  rlimit usual{};
  getrlimit(RLIMIT_NOFILE, &usual);
  const rlimit none{0, usual.rlim_max};
  // The sanitizers need a descriptor to check a type that they meet for the first time, as the log's
  // buffer is when the warning is written: they meet it here, while there are descriptors.
  Log::Info("Saltmere: {} baglanti", 1);
  setrlimit(RLIMIT_NOFILE, &none);
  waiting.Connect(listener->Port());
  client->Send("still here");
  // An accept thread may come to the connect only after the link has been served.
  const bool served =
      RunUntil([&] { return atServer == "still here" && log.CountOf("baglanti kabul edilemedi") > 0; });
  Frame();
  setrlimit(RLIMIT_NOFILE, &usual);
  EXPECT_TRUE(served);
  EXPECT_EQ(log.CountOf("baglanti kabul edilemedi"), 1);
  EXPECT_TRUE(Connect());
}

INSTANTIATE_TEST_SUITE_P(NetThreads, TlsTest, testing::Values(2, 0),
                         [](const auto& info) { return info.param ? "Threaded" : "InTheFrame"; });

}  // namespace
}  // namespace saltmere
