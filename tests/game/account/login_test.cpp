/*
 * Drives the login server through a simulated clock and fake or real TLS links, and checks the
 * exact player texts, log lines and connection states that result. LoginTest starts a server with
 * one account. Tests then either log in through a Visitor, which runs the client's own login code,
 * or push raw framed bytes down a link and compare the reply. The server moves only when Frame
 * runs, so each step that needs an answer runs frames first, and the TLS tests poll with WaitUntil
 * because sockets advance in real time. Accounts, log, options and clock are shared within a test,
 * so earlier logins, wrong guesses and elapsed seconds count in later steps.
 */
#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "account_fixture.h"
#include "platform/core/format.h"
#include "platform/net/tls_link.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* WrongPassword = "Şifre yanlış.";
// Two different limits give this one text, ten connections at once and thirty a minute, so tests
// that must tell them apart look at the log line.
constexpr const char* TooManyTries = "Bu bağlantıdan çok fazla deneme yapıldı. Biraz sonra tekrar dene.";
// Sent where the client's build is not known or not valid, hence without the part that names the
// client's own version.
constexpr const char* PleaseUpdate = "Oyunun yeni sürümü mevcut (Sürüm 1.23)! Lütfen yeni sürümü yükleyin.";

// A peer that opens a TCP connection and never says a word.
class Silent {
 public:
  // The socket is opened by the member's initializer, which runs before this body, so both calls
  // have a descriptor to work on.
  Silent(int port, const char* from) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {inet_addr(from)}};
    EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  // A copy would close the same descriptor twice. As this also leaves the class without a move, it
  // needs a container that builds elements in place and never shifts them.
  Silent(const Silent&) = delete;
  ~Silent() { close(descriptor); }

 private:
  int descriptor = socket(AF_INET, SOCK_STREAM, 0);
};

// As root, a /48 of the documentation range that this machine takes for its own, so that a client may call
// from any of its addresses, as from the lines of one IPv6 provider; its route goes again whatever happens.
// Each test that routes one has a block of its own, since the tests run side by side.
class RoutedBlock {
 public:
  explicit RoutedBlock(const std::string& prefix) : block(prefix + "::/48") {
    if (geteuid() != 0) {
      reason = "only root may route " + block + " to this machine";
      return;
    }
    // Replaced, in case a run that was killed left it.
    routed = std::system(("ip -6 route replace local " + block + " dev lo 2>&1").c_str()) == 0;
    // The reason is kept rather than raised as a failure, so that the test can skip with it on a
    // machine that cannot route.
    if (!routed) reason = "could not route " + block + " to loopback with `ip -6 route`";
  }
  RoutedBlock(const RoutedBlock&) = delete;
  ~RoutedBlock() {
    // A block that was never routed has nothing to take back, and the delete command would fail
    // the test.
    if (!routed) return;
    const int removed = std::system(("ip -6 route del local " + block + " dev lo").c_str());
    EXPECT_EQ(removed, 0) << block;
  }

  bool Routed() const { return routed; }
  const std::string& Reason() const { return reason; }

 private:
  std::string block;
  bool routed = false;
  std::string reason;
};

class LoginTest : public LoginFixture {
 protected:
  // Ali is the first account created and so gets ID 1. Tests look it up by that number and expect
  // the next new account to be 2.
  LoginTest() {
    Start();
    accounts->store.Create("Ali", "1234", "");
  }

  std::unordered_set<int>& Online() { return accounts->authenticator.Online; }

  // The server's port, on loopback or wherever it is told, with two network threads; 0 when it cannot listen.
  int ListenOverTls(const ServerKeys& keys, const TlsLimits& limits = {}, const char* host = "127.0.0.1") {
    std::string failure;
    // Port 0 lets the system choose a free port, so tests running side by side do not collide.
    auto listener = ListenTls(host, 0, keys, failure, limits, 2);
    EXPECT_TRUE(listener) << failure;
    if (!listener) return 0;
    // Read before the listener is moved into the server, after which this pointer is empty.
    const int port = listener->Port();
    server->Listen(std::move(listener));
    return port;
  }

  // Puts the messages back to back in argument order in one buffer, so a single Send can carry,
  // say, a version check and the login that depends on it.
  static std::string Framed(const auto&... messages) {
    std::string bytes;
    const auto append = [&](const auto& message) {
      MessageWriter(bytes, message.MessageType, "test").Write(message);
    };
    (append(messages), ...);
    return bytes;
  }

  // Runs exactly one frame between sending and reading, so an empty result means that the server
  // said nothing in that frame. It suits links from Dial; over TLS the reply may take many frames.
  std::string Exchange(Link& link, const std::string& request) {
    link.Send(request);
    Frame();
    std::string reply;
    link.Receive(reply);
    return reply;
  }
};

TEST_F(LoginTest, TheInitialPasswordClaimsTheAdministratorForGood) {
  EXPECT_TRUE(log.Has("Saltmere: sunucu Sürüm 1.23"));
  EXPECT_EQ(LogIn("ADMIN", "tahmin").Answer(), WrongPassword);

  // Held to the end of the test, because the "already in the game" answer below needs this session
  // to be still online.
  const auto link = Dial(Home);
  // Written out as literal bytes, not through Framed, so that a change to the message format shows
  // up even if writer and reader change together. The s suffix is needed: without it the text
  // would end at the first zero byte.
  EXPECT_EQ(Exchange(*link, "\x04\0\0\0\x01\0\xF1\x06"s), "\x07\0\0\0\x02\0\x01\xF1\x06\0\0"s);
  EXPECT_EQ(Exchange(*link, Framed(AuthRequest{"ADMIN", "ilk-sifre"})),
            "\x19\0\0\0\x04\0\x01\x13\0Hoş geldin, ADMIN\xF7\xDE"s);
  EXPECT_TRUE(log.Has("Saltmere: ADMIN sifresi belirlendi."));
  EXPECT_TRUE(log.Has("Saltmere: giris ADMIN (ID 999)"));
  EXPECT_EQ(LogIn("admin", "ilk-sifre").Answer(), "Bu hesap zaten oyunda.");
  EXPECT_THAT(Online(), ElementsAre(999));

  // The restart offers another initial password, but the account is already claimed: the new one
  // is refused and the first still works.
  options.login.initialAdminPassword = "ikinci";
  Start();
  EXPECT_EQ(LogIn("ADMIN", "ikinci").Answer(), WrongPassword);
  EXPECT_EQ(LogIn("ADMIN", "ilk-sifre").login.AccountId, 999);
}

TEST_F(LoginTest, OverTlsThePasswordGoesOnlyToTheServerWithTheRightKey) {
  const ServerKeys keys = ServerKeys::Generate();
  const int port = ListenOverTls(keys);
  ASSERT_NE(port, 0);

  const auto attempt = [&](const std::string& fingerprint, const std::string& password) {
    Visitor& visitor = visitors.emplace_back(clock, ConnectTls("127.0.0.1", port, fingerprint), Build);
    visitor.login.ClientUsername = "Ali";
    visitor.login.ClientPassword = password;
    visitor.login.Attach(visitor.net);
    // Each poll runs a frame, since the server would otherwise never answer. Closed must end the
    // wait as well, or a refused login would poll until the timeout.
    EXPECT_TRUE(WaitUntil([&] {
      Frame();
      return visitor.login.AccountId != 0 || visitor.net.GetStatus() == Link::Status::Closed;
    }));
    return visitor.Answer();
  };
  // The password is right, so only the key can stop this login. The answer is empty because the
  // client gave up on the link before any message was exchanged.
  EXPECT_EQ(attempt(ServerKeys::Generate().fingerprint, "1234"), "");
  EXPECT_EQ(attempt(keys.fingerprint, "4321"), WrongPassword);
  EXPECT_EQ(attempt(keys.fingerprint, "1234"), "Hoş geldin, Ali");
}

TEST_F(LoginTest, OverTlsTheLimitsHoldAtTheAcceptAndCountThoseInTheirHandshake) {
  const ServerKeys keys = ServerKeys::Generate();
  const int port = ListenOverTls(keys);
  ASSERT_NE(port, 0);
  const auto dial = [&](const char* from) {
    return ConnectTls("127.0.0.1", port, keys.fingerprint, {.sourceAddress = from});
  };
  const auto attempt = [&](const char* from, const char* name = "Ali") {
    Visitor& visitor = visitors.emplace_back(clock, dial(from), Build);
    visitor.login.ClientUsername = name;
    visitor.login.ClientPassword = "1234";
    visitor.login.Attach(visitor.net);
    EXPECT_TRUE(WaitUntil([&] {
      Frame();
      return visitor.login.AccountId != 0 || visitor.net.GetStatus() == Link::Status::Closed;
    }));
    return visitor.Answer();
  };
  // Waits in real seconds, not on the test's clock, since the sockets and network threads work in
  // real time. Frames keep running meanwhile; the comma drops the frame's result and leaves the
  // comparison as the condition.
  const auto pause = [&](double seconds) {
    const SystemTime real;
    const double end = real.Seconds() + seconds;
    WaitUntil([&] { return Frame(), real.Seconds() > end; });
  };

  // Ten is the whole allowance of one address, and none of these ever finishes its handshake. A
  // deque is used because Silent can be neither copied nor moved.
  std::deque<Silent> silent;
  for (int i = 0; i < 10; ++i) silent.emplace_back(port, "127.0.0.5");
  pause(0.05);
  EXPECT_EQ(attempt("127.0.0.5"), TooManyTries);
  EXPECT_EQ(log.CountOf("Saltmere GUVENLIK: 127.0.0.5 ayni anda cok fazla baglanti, reddedildi"), 1);
  // Within the minute, the next is closed before its handshake.
  const auto shut = dial("127.0.0.5");
  std::string bytes;
  // Leaves the loop at the first status other than Connecting, so a link that had opened even
  // briefly would be caught by the Closed check below.
  EXPECT_TRUE(WaitUntil([&] {
    Frame();
    shut->Receive(bytes);
    return shut->GetStatus() != Link::Status::Connecting;
  }));
  EXPECT_EQ(shut->GetStatus(), Link::Status::Closed);
  EXPECT_TRUE(shut->Failure());
  EXPECT_EQ(log.CountOf("ayni anda cok fazla baglanti"), 1);
  EXPECT_EQ(attempt("127.0.0.6"), "Hoş geldin, Ali");

  // Those that leave in their handshake make room.
  while (silent.size() > 5) silent.pop_back();
  pause(0.1);
  accounts->store.Create("Veli", "1234", "");
  EXPECT_EQ(attempt("127.0.0.5", "Veli"), "Hoş geldin, Veli");
}

// A home or cloud line has a /64 of its own: over the wire, its addresses are held as one address, while
// the lines of one /48 are each held apart, up to sixteen times one address's bound in all.
TEST_F(LoginTest, OverIpv6ALineIsHeldAsOneAddressAndItsBlockSixteenTimesOver) {
  const RoutedBlock routed("2001:db8:5a17");
  if (!routed.Routed()) GTEST_SKIP() << routed.Reason();
  const ServerKeys keys = ServerKeys::Generate();
  const int port = ListenOverTls(keys, {}, "::");
  ASSERT_NE(port, 0);
  // Tallies the connections the server holds: welcome are those it has not refused, told are the
  // refused ones it keeps long enough to say why. Calls closed before their handshake appear in
  // neither.
  struct Held {
    int welcome = 0;
    int told = 0;
  };
  // Calls from each address at once, and counts what the server holds once each call has finished TLS or
  // been closed; then lets them all go, and a minute pass.
  const auto call = [&](const char* host, const std::vector<std::string>& from) {
    std::vector<std::unique_ptr<TlsLink>> links;
    for (const std::string& address : from)
      links.push_back(ConnectTls(host, port, keys.fingerprint, {.sourceAddress = address}));
    std::string bytes;
    const auto count = [&](Link::Status status) {
      return std::ranges::count_if(links, [&](const auto& link) {
        link->Receive(bytes);
        return link->GetStatus() == status;
      });
    };
    const auto held = [&] {
      int all = 0;
      for ([[maybe_unused]] const Connection& connection : server->Connections()) ++all;
      return all;
    };
    EXPECT_TRUE(WaitUntil([&] { return Frame(), count(Link::Status::Connecting) == 0; }));
    // Client and server learn of an open or a close at different times. Counting before both sides
    // agree could include a link that is about to go or miss one that has just come.
    EXPECT_TRUE(WaitUntil([&] { return Frame(), held() == count(Link::Status::Open); }));
    Held counted;
    for (const Connection& connection : server->Connections())
      ++(connection.Refused() ? counted.told : counted.welcome);
    links.clear();
    // Every poll steps 61 seconds, so the connection counts and the once-a-minute refusal and log
    // line are all fresh for the next call.
    EXPECT_TRUE(WaitUntil([&] { return Frame(61), held() == 0; }));
    return counted;
  };
  const auto addresses = [](int count, const auto& of) {
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i) all.push_back(of(i));
    return all;
  };
  constexpr int Calls = 40;

  // All forty addresses, 1::1 to 1::28 in hexadecimal, lie in one /64. With ten allowed per
  // address, 10 are welcome, 1 is told and 29 are closed.
  const Held oneLine =
      call("::1", addresses(Calls, [](int i) { return fmt::format("2001:db8:5a17:1::{:x}", i + 1); }));
  EXPECT_EQ(oneLine.welcome, LoginLimits::MaxConnPerIp);
  EXPECT_EQ(oneLine.told, 1) << "the others are closed before their handshake";
  EXPECT_EQ(log.CountOf("ayni anda cok fazla baglanti"), 1) << "one line a minute for the line";

  // To an address of the block itself this time.
  const Held lines =
      call("2001:db8:5a17::1",
           addresses(Calls, [](int i) { return fmt::format("2001:db8:5a17:{:x}::1", i + 0x100); }));
  EXPECT_EQ(lines.welcome, Calls);
  EXPECT_EQ(lines.told, 0);
  // To the same port, as IPv4 mapped into IPv6.
  const Held ipv4 =
      call("127.0.0.1", addresses(Calls, [](int i) { return fmt::format("127.0.9.{}", i + 1); }));
  EXPECT_EQ(ipv4.welcome, Calls);

  // Of 200 lines, 16 times 10 makes 160 welcome, 16 more are told, and the remaining 24 are closed
  // without a word.
  const Held block =
      call("::1", addresses(200, [](int i) { return fmt::format("2001:db8:5a17:{:x}::1", i + 0x1000); }));
  EXPECT_EQ(block.welcome, WideShare * LoginLimits::MaxConnPerIp);
  EXPECT_EQ(block.told, WideShare) << "a refusal told a minute for each line, and sixteen for the block";
}

// A crowd from many addresses that finishes TLS and says nothing pushes out strangers in every frame while a
// real client logs in over the wire: the login, once past its version check, is not among them.
TEST_F(LoginTest, OverTlsARealLoginGetsInThroughAFloodOfPushOuts) {
  constexpr int Strangers = 4;
  const ServerKeys keys = ServerKeys::Generate();
  const int port = ListenOverTls(keys, {.maxStrangers = Strangers});
  ASSERT_NE(port, 0);
  std::deque<std::unique_ptr<TlsLink>> crowd;
  std::string heard;
  const auto flood = [&] {
    const int next = Count(crowd);
    const std::string from = fmt::format("127.0.{}.{}", 4 + next / 250, 1 + next % 250);
    crowd.push_back(ConnectTls("127.0.0.1", port, keys.fingerprint, {.sourceAddress = from}));
    for (auto& stranger : crowd) stranger->Receive(heard);
  };
  const auto pushedOut = [&] {
    return std::count_if(crowd.begin(), crowd.end(),
                         [](const auto& stranger) { return stranger->GetStatus() == Link::Status::Closed; });
  };
  // Fills the server up to its bound first, so that from here on each new stranger is one too
  // many.
  for (int i = 0; i < Strangers; ++i) flood();
  ASSERT_TRUE(WaitUntil([&] {
    Frame();
    for (auto& stranger : crowd) stranger->Receive(heard);
    return std::none_of(crowd.begin(), crowd.end(), [](const auto& stranger) {
      return stranger->GetStatus() == Link::Status::Connecting;
    });
  }));

  Visitor& visitor = visitors.emplace_back(
      clock, ConnectTls("127.0.0.1", port, keys.fingerprint, {.sourceAddress = "127.0.0.7"}), Build);
  visitor.login.ClientUsername = "Ali";
  visitor.login.ClientPassword = "1234";
  visitor.login.Attach(visitor.net);
  EXPECT_TRUE(WaitUntil([&] {
    flood();
    Frame();
    return visitor.login.AccountId != 0 || visitor.net.GetStatus() == Link::Status::Closed;
  }));
  EXPECT_EQ(visitor.Answer(), "Hoş geldin, Ali");
  const auto duringLogin = pushedOut();
  // Without this the test could pass with no push-out at all during the login, and prove nothing.
  EXPECT_GE(duringLogin, 1);
  // Sixteen more strangers call, but only eight more closures are demanded below, as some may
  // still be waiting to be judged.
  for (int i = 0; i < 4 * Strangers; ++i) {
    flood();
    Frame();
  }
  // The last of them are judged in the frames after their accept, and their callers read of it.
  EXPECT_TRUE(WaitUntil([&] {
    Frame();
    for (auto& stranger : crowd) stranger->Receive(heard);
    return pushedOut() >= duringLogin + 2 * Strangers;
  }));
  EXPECT_TRUE(visitor.Open());
}

TEST_F(LoginTest, EachRefusalSaysWhy) {
  // The rows also fix what is trimmed and how length is counted. A name of blanks counts as empty,
  // while a blank after the password makes it wrong. "şşş" takes six bytes but is three
  // characters, so it is too short.
  const struct {
    const char* name;
    const char* password;
    const char* answer;
  } refused[] = {
      {"   ", "1234", "Kullanıcı adı boş olamaz."},
      {"A", "1234", "Kullanıcı adı 3-16 karakter olmalı."},
      {"Ali!", "1234", "Kullanıcı adında sadece harf, rakam, _ ve - olabilir."},
      {"Trankus", "1234", "Bu kullanıcı adı kullanılamaz."},
      {"Ali", "şşş", "Şifre en az 4 karakter olmalı."},
      {"Ali", "1234 ", WrongPassword},
      {"Veli", "1234", "Böyle bir hesap yok. Yeni hesap için Kayıt Ol'a bas."},
  };
  for (const auto& [name, password, answer] : refused)
    EXPECT_EQ(LogIn(name, password).Answer(), answer) << name;
  // The third field asks for a new account. This old way to register is turned down even with a
  // valid name, password and build.
  EXPECT_EQ(Exchange(*Dial(Home), Framed(VersionCheck{Build}, AuthRequest{"Veli", "1234", true})),
            Framed(VersionResult{true, Build},
                   AuthResponse{false,
                                "Kayıt artık e-posta doğrulamalı. Oyunu güncelleyip Kayıt Ol ekranından "
                                "kayıt ol."}));

  EXPECT_EQ(BanText(*accounts->store.GetById(1)), "");
  // The ban ends an hour from now. The player is told 16:00 while lastLogin below records 13:00
  // for that same moment, so the text runs three hours ahead of the stored time.
  accounts->store.GetById(1)->banUntil = clock.UtcNow() + TicksPerHour;
  EXPECT_EQ(LogIn("Ali", "1234").Answer(), "Hesabın 01.03.2026 16:00 tarihine kadar banlı.");
  EXPECT_THAT(Online(), IsEmpty());
  Frame(3600);
  EXPECT_EQ(LogIn(" ali ", "1234").Answer(), "Hoş geldin, Ali");
  EXPECT_EQ(accounts->store.GetById(1)->lastLogin, "2026-03-01 13:00:00");
}

TEST_F(LoginTest, OnlyTheServersOwnBuildGetsIn) {
  // Builds are whole numbers shown as hundredths: 105 reads 1.05, with the zero kept, and 123
  // reads 1.23.
  const Visitor& older = LogIn("Ali", "1234", Home, 105);
  EXPECT_EQ(older.Answer(),
            "Oyunun yeni sürümü mevcut! Lütfen yeni sürümü yükleyin. (Sende: Sürüm 1.05, yeni: Sürüm 1.23)");
  EXPECT_TRUE(older.login.UpdateRequired);
  EXPECT_EQ(older.login.ServerVersion, Build);

  const Visitor& newer = LogIn("Ali", "1234", Home, 124);
  EXPECT_EQ(newer.Answer(),
            "Sunucu henüz güncellenmedi (sunucu: Sürüm 1.23, sende: Sürüm 1.24). Biraz sonra tekrar dene.");
  EXPECT_FALSE(newer.login.UpdateRequired);
  // A negative build is no version to show, so the answer names only the server's.
  EXPECT_EQ(LogIn("Ali", "1234", Home, -3).Answer(), PleaseUpdate);

  // Neither request is preceded by a version check. Even Ali's right password gets the update
  // text, as does an account operation.
  const std::string refusal = Framed(AuthResponse{false, PleaseUpdate});
  EXPECT_EQ(Exchange(*Dial(Home), Framed(AuthRequest{"Ali", "1234"})), refusal);
  EXPECT_EQ(Exchange(*Dial(Home), Framed(AccountOpRequest{OpResetCode, "Ali"})), refusal);
}

TEST_F(LoginTest, ARefusedConnectionGetsNoSecondTryAndClosesASecondLater) {
  const auto link = Dial(Home);
  Exchange(*link, Framed(VersionCheck{Build}, AuthRequest{"Ali", "4321"}));
  // The password is right this time, so silence shows that the refusal holds for the connection,
  // not just for the one attempt.
  EXPECT_EQ(Exchange(*link, Framed(VersionCheck{Build}, AuthRequest{"Ali", "1234"}, AccountOpRequest{})), "");
  Frame(0.9);
  EXPECT_EQ(link->GetStatus(), Link::Status::Open);
  Frame(0.2);
  EXPECT_EQ(link->GetStatus(), Link::Status::Closed);
}

// Veli exists and the password is right, so nothing but the earlier admission of Ali can stop the
// second request. The handler records whom the server admits, which would betray a switch that
// sent no reply.
TEST_F(LoginTest, AnAdmittedConnectionCannotBecomeSomeoneElse) {
  accounts->store.Create("Veli", "1234", "");
  std::vector<int> admitted;
  accounts->authenticator.admitted.Connect(
      [&](Connection&, PlayerAccount& who) { admitted.push_back(who.id); });
  auto link = Dial(Home);
  Exchange(*link, Framed(VersionCheck{Build}, AuthRequest{"Ali", "1234"}));
  EXPECT_EQ(Exchange(*link, Framed(VersionCheck{Build}, AuthRequest{"Veli", "1234"}, AccountOpRequest{})),
            "");
  EXPECT_THAT(admitted, ElementsAre(1));

  // Hanging up is noticed in the next frame, which takes Ali's ID out of the online set.
  link.reset();
  Frame();
  EXPECT_THAT(Online(), IsEmpty());
}

TEST_F(LoginTest, ABlockedAddressCannotEvenGuessTheInitialPassword) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LogIn("ADMIN", "tahmin").Answer(), WrongPassword);
  EXPECT_TRUE(log.Has("Saltmere GUVENLIK: 10.0.0.1 cok fazla yanlis sifre, 10 dk engellendi"));
  // At 600 seconds the block still stands, and one second later it is gone. The refused try in
  // between does not start the ten minutes again.
  Frame(600);
  EXPECT_EQ(LogIn("ADMIN", "ilk-sifre").Answer(),
            "Çok fazla hatalı şifre denendi. 10 dakika sonra tekrar dene.");
  EXPECT_EQ(LogIn("Ali", "1234", "10.0.0.2").Answer(), "Hoş geldin, Ali");
  Frame(1);
  EXPECT_EQ(LogIn("ADMIN", "ilk-sifre").Answer(), "Hoş geldin, ADMIN");
}

// A home line is given a /64: its addresses guess as one, and the log names the one that guessed.
TEST_F(LoginTest, WrongPasswordsCountByTheLine) {
  // The first number picks the /64 and the second the address in it: from(1, 8) gives
  // 2001:db8:7:1::8, the eighth guesser, which the log names.
  const auto from = [](int line, int host) { return fmt::format("2001:db8:7:{:x}::{:x}", line, host); };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LogIn("Ali", "4321", from(1, i + 1)).Answer(), WrongPassword);
  EXPECT_TRUE(log.Has("Saltmere GUVENLIK: 2001:db8:7:1::8 cok fazla yanlis sifre, 10 dk engellendi"));
  EXPECT_EQ(LogIn("Ali", "1234", from(1, 0xbeef)).Answer(),
            "Çok fazla hatalı şifre denendi. 10 dakika sonra tekrar dene.");
  EXPECT_EQ(LogIn("Ali", "1234", from(2, 1)).Answer(), "Hoş geldin, Ali");
}

TEST_F(LoginTest, FifteenWrongPasswordsBlockTheAccountEverywhere) {
  // One guess from each of fifteen addresses keeps every address below its own limit of eight, so
  // only the account's count can cause the block.
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(LogIn("Ali", "4321", "10.0.1." + std::to_string(i)).Answer(), WrongPassword);
  Frame(900);
  // This address has not guessed at all and has the right password; it is refused because the
  // block belongs to the account.
  EXPECT_EQ(LogIn("Ali", "1234").Answer(),
            "Bu hesaba çok fazla hatalı giriş denendi. Birkaç dakika sonra tekrar dene.");
  Frame(1);
  EXPECT_EQ(LogIn("Ali", "1234").Answer(), "Hoş geldin, Ali");
}

TEST_F(LoginTest, AnAddressHoldsTenConnections) {
  // Connections that have not logged in count as well: nine of them and Ali's make ten, so the
  // next is the first refused.
  for (int i = 0; i < 9; ++i) Connect();
  EXPECT_EQ(LogIn("Ali", "1234").Answer(), "Hoş geldin, Ali");
  const Visitor& told = LogIn("ADMIN", "ilk-sifre");
  EXPECT_EQ(told.Answer(), TooManyTries);
  // The rest of the minute, a refused one is closed at once, without a word.
  const Visitor& closed = LogIn("ADMIN", "ilk-sifre");
  EXPECT_FALSE(closed.Open());
  EXPECT_EQ(closed.Answer(), "");
  EXPECT_EQ(log.CountOf("Saltmere GUVENLIK: 10.0.0.1 ayni anda cok fazla baglanti, reddedildi"), 1);
  EXPECT_EQ(LogIn("ADMIN", "ilk-sifre", "10.0.0.2").Answer(), "Hoş geldin, ADMIN");
}

TEST_F(LoginTest, RefusedConnectionsCountTowardsTheThirtyOfAMinute) {
  // Call this moment 0. Each login fails for want of an account, yet all thirty count as
  // connections of the minute.
  for (int i = 0; i < 30; ++i) EXPECT_NE(LogIn("Veli", "1234").Answer(), TooManyTries);
  Frame(30);
  EXPECT_EQ(LogIn("Ali", "1234").Answer(), TooManyTries);
  // Only the first refused in a minute is told why; the others are closed at once.
  for (int i = 0; i < 29; ++i) EXPECT_EQ(LogIn("Ali", "1234").Answer(), "");
  EXPECT_EQ(log.CountOf("10.0.0.1 cok sik baglanti denemesi, reddedildi"), 1);
  // About second 61: the first thirty have expired, but the thirty refused at second 30 still
  // count, so every call is refused again. They get no text, since the last one told was only 31
  // seconds ago.
  Frame(31);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(LogIn("Ali", "1234").Answer(), "");
  // About second 91: the calls of second 61 keep the address full, and over a minute has passed
  // since a refusal was told, so the text and the log line come once more.
  Frame(30);
  EXPECT_EQ(LogIn("Ali", "1234").Answer(), TooManyTries);
  EXPECT_EQ(log.CountOf("10.0.0.1 cok sik baglanti denemesi, reddedildi"), 2);
  // About second 122: only the single call of second 91 is left in the minute, and the login goes
  // through.
  Frame(31);
  EXPECT_EQ(LogIn("Ali", "1234").Answer(), "Hoş geldin, Ali");
}

TEST_F(LoginTest, AStrangerWhoDoesNotLogInIsDropped) {
  const Visitor& idle = Connect();
  const Visitor& local = Connect(Local);
  const Visitor& player = LogIn("Ali", "1234");
  // Brackets the limit of 25 seconds: still open at 24.9, closed at 25.1. The local link and the
  // logged-in player wait just as long and stay.
  Frame(24.9);
  EXPECT_TRUE(idle.Open());
  Frame(0.2);
  EXPECT_FALSE(idle.Open());
  EXPECT_TRUE(local.Open());
  EXPECT_TRUE(player.Open());
  EXPECT_TRUE(log.Has("Saltmere GUVENLIK: 10.0.0.1 giris yapmadan bekledi, baglanti kesildi"));
}

// A crowd of one line that sends what no client would writes a line a minute, as its other faults do.
TEST_F(LoginTest, TheLinksThatALineHasDroppedShareItsSecurityLineOfTheMinute) {
  const auto from = [](int line, int host) { return fmt::format("2001:db8:9:{:x}::{:x}", line, host); };
  const auto drop = [&](const std::string& address, const std::string& bytes) {
    const auto link = Dial(address);
    Exchange(*link, bytes);
    EXPECT_EQ(link->GetStatus(), Link::Status::Closed) << address;
  };
  // The length of 2 covers only the message type, and no message has that type. The next one has
  // length 0, too short even for a type, and is logged as a bad size.
  const std::string unknownType = "\x02\0\0\0\x63\0"s;
  const std::string noType = "\0\0\0\0"s;
  const Visitor& idle = Connect(from(1, 1));
  // The idle one's drop uses up the first line's log entry for this minute, so the eight drops
  // that follow add nothing; the second /64 still gets its own, which makes two.
  Frame(25);
  EXPECT_FALSE(idle.Open());
  for (int host = 2; host <= 9; ++host) drop(from(1, host), host % 2 ? unknownType : noType);
  drop(from(2, 1), noType);
  EXPECT_EQ(log.CountOf("GUVENLIK"), 2);
  EXPECT_TRUE(log.Has("Saltmere GUVENLIK: 2001:db8:9:1::1 giris yapmadan bekledi, baglanti kesildi"));
  EXPECT_TRUE(log.Has("Saltmere GUVENLIK: 2001:db8:9:2::1 gecersiz mesaj boyu, baglanti kesildi"));

  Frame(60);
  drop(from(1, 10), unknownType);
  EXPECT_TRUE(log.Has("Saltmere GUVENLIK: 2001:db8:9:1::a bozuk mesaj, baglanti kesildi"));
  EXPECT_EQ(log.CountOf("GUVENLIK"), 3);
}

TEST_F(LoginTest, TheLocalTestLoginNeedsBothTheOptionAndTheLocalLink) {
  EXPECT_EQ(LogIn("Ali", "4321", Local).Answer(), WrongPassword);
  options.login.localTest = true;
  options.login.localTestPassword = "yedek";
  Start();
  // The option is on now, but an address that merely reads "localhost" is not the local link and
  // still needs the right password.
  EXPECT_EQ(LogIn("Ali", "4321", "localhost").Answer(), WrongPassword);

  // With both in place, neither the empty password nor build 1 stands in the way.
  EXPECT_EQ(LogIn("Ali", "", Local, 1).Answer(), "Hoş geldin, Ali");
  // The rules for names still hold on the local link: a reserved name is refused.
  EXPECT_EQ(LogIn("Sen", "", Local).Answer(), "Bu kullanıcı adı kullanılamaz.");
  EXPECT_EQ(LogIn("Veli", "abc", Local).Answer(), "Hesabın oluşturuldu! ID: 2");
  // The new account gets the configured test password, not the "abc" that was typed.
  EXPECT_TRUE(AccountStore::CheckPassword(*accounts->store.GetById(2), "yedek"));
  // A name that reads as a held one in capitals opens no account here either.
  EXPECT_EQ(LogIn("Sami", "", Local).Answer(), "Hesabın oluşturuldu! ID: 3");
  // These capitals are Cyrillic look-alikes, so a plain comparison of bytes would take the name
  // for a free one.
  EXPECT_EQ(LogIn("ЅАМІ", "", Local).Answer(), "Bu kullanıcı adı alınmış.");
}

}  // namespace
}  // namespace saltmere
