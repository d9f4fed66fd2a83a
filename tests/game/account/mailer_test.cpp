/*
 * Runs a Mailer against a local relay and checks both the mail that arrives and the refusal its
 * callback receives. The fixture writes a settings file into a scratch folder, builds a mailer on
 * that folder and ticks it until it is no longer busy, so the settings must be in place before a
 * mail is sent. Other tests cover a port that never answers, settings that change under a living
 * mailer, and the rule for addresses.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "account_fixture.h"
#include "game/account/smtp.h"
#include "platform/core/text.h"
#include "platform/net/service_stream.h"
#include "support/mail_relay.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Optional;
using testing::SizeIs;
using testing::StartsWith;

// Takes connections and never says a word.
class SilentPort {
 public:
  SilentPort() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // The port is left at 0, so the system picks a free one and getsockname reads it back. Nobody
    // calls accept: the kernel completes the connection itself, and the client then waits for
    // bytes that never come.
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(socket, 1);
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    number = ntohs(address.sin_port);
  }
  ~SilentPort() { close(socket); }

  // Opened by its initializer, which runs before the constructor body that binds it.
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  int number = 0;
};

class MailerTest : public SavesFixture {
 protected:
  void Configure(const std::string& json) { dir.Write(Mailer::FileName, json); }

  // Gives what the callback was told: nullopt when the mail was taken, otherwise the reason.
  Refusal Send(const std::string& caFile, const std::string& to = "ali@example.com") {
    Mailer mailer(dir.Path(), clock, caFile);
    // A callback that never runs leaves this text behind, so it cannot pass for a success.
    Refusal outcome = "no completion";
    mailer.Send(to, "Konu ç", "Bir\r\niki\n.\nüç", [&](const Refusal& failure) { outcome = failure; });
    // The callback writes to a local of this function, so the wait must outlast the sending.
    EXPECT_TRUE(WaitUntil([&] { return mailer.Tick(), !mailer.Busy(); }));
    return outcome;
  }
};

TEST_F(MailerTest, ARelayTakesTheMail) {
  const MailRelay relay;
  Configure(relay.SettingsJson());
  ASSERT_EQ(Send(relay.CaFile()), std::nullopt);

  ASSERT_THAT(relay.Mails(), SizeIs(1));
  const RelayedMail mail = relay.Mails()[0];
  EXPECT_EQ(mail.from, MailRelay::User);
  EXPECT_EQ(mail.to, "ali@example.com");
  // The text went in with mixed line ends: a lone \n becomes \r\n, an existing \r\n is not
  // doubled, and the line holding a single dot, which would end an SMTP message, arrives whole.
  EXPECT_EQ(
      mail.body,
      "Bir\r\niki\r\n.\r\nüç\r\n\r\n---\r\nBu e-posta otomatik olarak gönderilmiştir, lütfen yanıtlamayın.");
  EXPECT_THAT(mail.raw, StartsWith("From: =?UTF-8?B?U2FsdCBNZXJl?= <sunucu@example.com>\r\n"
                                   "To: <ali@example.com>\r\n"
                                   "Subject: =?UTF-8?B?S29udSDDpw==?=\r\n"
                                   "Date: Sun, 01 Mar 2026 12:00:00 +0000\r\n"));
  // The body is 94 bytes in UTF-8, which makes 128 base64 characters: one full line of 76 and one
  // of 52.
  EXPECT_THAT(mail.raw, MatchesRegex(".*base64\r\n\r\n[^\r]{76}\r\n[^\r]{1,76}\r\n"));
}

TEST_F(MailerTest, WhatTheRelayRefusesIsReported) {
  const MailRelay relay;
  Configure(relay.SettingsJson("yanlis"));
  EXPECT_THAT(Send(relay.CaFile()),
              Optional(StartsWith("Giriş reddedildi (uygulama şifresini kontrol et): 535")));
  EXPECT_TRUE(log.Has("Saltmere: e-posta gonderilemedi (ali@example.com): Giriş reddedildi"));

  Configure(relay.SettingsJson());
  // The two lines of the reply come back joined by a space: 24 characters and 216 more, 240 in
  // all.
  EXPECT_EQ(Send(relay.CaFile(), MailRelay::UnknownRecipient),
            "550-No such mailbox 550 " + std::string(216, 'x'));
  EXPECT_EQ(Send(relay.CaFile(), MailRelay::FatalRecipient), "Sunucu bağlantıyı kapattı.");
  // The line breaks would add commands of their own to the SMTP dialogue, so the address is
  // refused although it ends like a valid one.
  EXPECT_EQ(Send(relay.CaFile(), "a@b.co>\r\nDATA\r\nx.co"), "Alıcı adresi geçersiz.");
  EXPECT_THAT(relay.Mails(), IsEmpty());
}

TEST_F(MailerTest, ARelayMustProveItsName) {
  const MailRelay relay("elsewhere.example");
  Configure(relay.SettingsJson());
  // With the relay's own CA file the issuer passes, and only the host name is left to fail.
  EXPECT_THAT(Send(relay.CaFile()), Optional(HasSubstr("hostname mismatch")));
  EXPECT_THAT(Send(""), Optional(HasSubstr("issuer")));
  EXPECT_THAT(relay.Mails(), IsEmpty());
}

TEST_F(MailerTest, ASilentRelayHoldsUpNeitherItsMailNorTheShutdown) {
  const SilentPort port;
  const std::atomic<bool> cancelled = false;
  ServiceStream stream({.host = "127.0.0.1", .port = port.number, .ioTimeout = 0.1}, cancelled);
  EXPECT_THAT(stream.Connect(), Optional(HasSubstr("timed out")));

  Configure(fmt::format(R"({{"host": "127.0.0.1", "port": {}, "password": "x"}})", port.number));
  const double start = SystemTime().Seconds();
  // The mailer is a temporary, destroyed at the end of this statement with its mail still under
  // way. Its destructor must neither wait out the silent relay nor run the callback.
  Mailer(dir.Path(), clock).Send("ali@example.com", "", "", [](const Refusal&) { ADD_FAILURE(); });
  EXPECT_LT(SystemTime().Seconds() - start, 10);
}

TEST_F(MailerTest, SettingsAreFollowedAsTheOperatorEditsThem) {
  // One mailer lives through all the edits, so each answer must come from the file as it now
  // stands.
  const Mailer mailer(dir.Path(), clock);
  EXPECT_EQ(Send(""), "E-posta ayarı yapılmamış.");
  const std::pair<const char*, bool> edits[] = {{R"({"user": "a@b.co"})", false},
                                                {R"({"password": "x"})", true},
                                                {R"({"user": "", "password": "x"})", false},
                                                {R"({"password": "gizli)", false}};
  for (const auto& [json, configured] : edits) {
    Configure(json);
    EXPECT_EQ(mailer.Configured(), configured) << json;
  }
  EXPECT_TRUE(log.Has("Saltmere: e-posta ayari okunamadi: "));
  // The broken text holds a password, which the message about it must not quote.
  EXPECT_FALSE(log.Has("gizli"));

  // A link that leads nowhere is no missing file, which would turn mail off without a word.
  std::filesystem::remove(dir.Path(Mailer::FileName));
  std::filesystem::create_symlink(dir.Path("elsewhere.json"), dir.Path(Mailer::FileName));
  EXPECT_FALSE(mailer.Configured());
  EXPECT_TRUE(log.Has("Saltmere: e-posta ayari okunamadi: bir baglanti, gosterdigi yerde dosya yok"));

  // Ports 25 and 587 begin in plain text, while 465 speaks TLS from the first byte.
  for (const int port : {0, 25, 587}) EXPECT_EQ(MailSettings{.port = port}.RelayPort(), 465);
}

TEST(EmailAddresses, FollowTheRule) {
  EXPECT_TRUE(Mailer::ValidEmail("a@b.co"));
  // 59 letters and the 5 characters of the domain part make 64, the longest that passes; one more
  // fails.
  EXPECT_TRUE(Mailer::ValidEmail(std::string(59, 'a') + "@b.co"));
  EXPECT_FALSE(Mailer::ValidEmail(std::string(60, 'a') + "@b.co"));
  for (const char* address : {"", "@b.co", "a@b@c.co", "a@.co", "a@b.c", "a@b.ç", "a.b@co", "a b@c.co",
                              "<a@b.co", "a@b.co>", "a@b.co\r\nDATA\r\nx.co"}) {
    EXPECT_FALSE(Mailer::ValidEmail(address)) << address;
  }
}

}  // namespace
}  // namespace saltmere
