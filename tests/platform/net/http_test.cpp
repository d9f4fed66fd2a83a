/*
 * A real client fetches from a local HTTPS server whose certificate comes from an authority made
 * for the test, and the server picks its behaviour by the request's path. Fetch starts a transfer
 * and polls the client until it is done; tests that watch a transfer midway start it themselves
 * and poll for their own condition. They then check three sides: the response, the requests that
 * the server recorded and the file left on disk.
 */
#include "platform/net/http.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "platform/core/clock.h"
#include "platform/core/crypto.h"
#include "support/https_server.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::HasSubstr;

class HttpTest : public testing::Test {
 protected:
  ServedAnswer Answer(const ServedRequest& request) const {
    if (request.target == "/package") return ServeFile(request, package);
    if (request.target == "/whole") return {200, package};
    // Ends the body after 1000 bytes: the transfer fails with that much in its file, which the
    // resume test then continues from.
    if (request.target == "/cut") return {200, package, {}, 1000};
    if (request.target == "/stall") return {200, package, {}, package.size() / 2, true};
    if (request.target == "/empty") return {};
    // The request names its own redirect target, so one path can lead to any server or scheme.
    if (request.target == "/go") return {302, "moved", {{"Location", request.Header("To")}}};
    return {429, "slow down"};
  }

  HttpResponse Fetch(HttpRequest request) {
    const auto transfer = client.Start(std::move(request));
    EXPECT_TRUE(PollUntil([&] { return transfer->Done(); }));
    return transfer->Response();
  }

  bool PollUntil(const std::function<bool()>& done) {
    return WaitUntil([&] {
      client.Poll();
      return done();
    });
  }

  // Members are built in this order and destroyed in reverse: the server answers from `package`,
  // and both server and client need `ca` first.
  const std::string package = SecureRandomBytes(1'000'000);
  TempDir folder;
  const std::string file = folder.Path("file");
  TestCa ca{"Deniz Trust"};
  HttpsServer server{ca.Issue(), [this](const ServedRequest& request) { return Answer(request); }};
  HttpClient client{ca.CaFile()};
};

TEST_F(HttpTest, SendsFormsAndHeadersAndKeepsTheBodyOfAnError) {
  // Sent as it stands, the line break in the value would begin a second header; the checks of Key
  // and Evil tell whether it did.
  HttpRequest request{.url = server.Url("/translate"), .headers = {{"Key", "abc\r\nEvil: 1"}}};
  request.SetForm({{"q", "ç &=+"}, {"empty", ""}});
  const HttpResponse response = Fetch(request);
  EXPECT_EQ(response.status, 429);
  EXPECT_EQ(response.failure, "HTTP 429");
  EXPECT_EQ(response.body, "slow down");

  const ServedRequest seen = server.Requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  // "ç" is two UTF-8 bytes, a space becomes %20 rather than a plus, and an empty value keeps its
  // name.
  EXPECT_EQ(seen.body, "q=%C3%A7%20%26%3D%2B&empty=");
  EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_THAT(seen.Header("Key"), HasSubstr("abc"));
  EXPECT_EQ(seen.Header("Evil"), "");

  EXPECT_EQ(Fetch({server.Url("/package"), HttpRequest::Method::Head}).Header("content-length"), "1000000");
}

TEST_F(HttpTest, SpeaksOnlyToTrustedHttpsServersAlsoAfterARedirect) {
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print a million random bytes on failure.
  EXPECT_TRUE(Fetch({.url = server.Url("/go"), .headers = {{"To", server.Url("/package")}}}).body == package);

  const auto welcome = [](const ServedRequest&) { return ServedAnswer{}; };
  TestCa otherCa;
  const HttpsServer untrusted(otherCa.Issue(), welcome);
  // Signed by the authority that the client trusts, so only the host name can give it away.
  const HttpsServer misnamed(ca.Issue("other.test", "DNS:other.test"), welcome);
  const std::string plain = "http://localhost:" + std::to_string(server.Port());
  for (const std::string& url : {untrusted.Url(), misnamed.Url(), plain, "file://" + ca.CaFile()}) {
    // Each address is tried directly and as the target of a redirect; the status must be 0 even
    // when a 302 came first.
    for (const HttpResponse& response :
         {Fetch({url}), Fetch({.url = server.Url("/go"), .headers = {{"To", url}}})}) {
      EXPECT_EQ(response.status, 0) << url;
      ASSERT_TRUE(response.failure) << url;
      EXPECT_EQ(*response.failure == "Unsupported protocol", !url.starts_with("https")) << *response.failure;
    }
  }
}

TEST_F(HttpTest, TheExtraCheckSeesTheCertificateBeforeAnythingIsSent) {
  PeerCertificate seen;
  // Captured by reference, so the same request can be refused, accepted and refused again.
  bool accept = false;
  const HttpRequest request{.url = server.Url("/empty"),
                            .certificateCheck = [&](const PeerCertificate& peer) {
                              seen = peer;
                              return accept;
                            }};
  EXPECT_EQ(Fetch(request).status, 0);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(seen.subject, "CN=localhost");
  EXPECT_EQ(seen.issuer, "CN=Deniz Trust");
  EXPECT_THAT(seen.altNames, HasSubstr("DNS:localhost"));
  EXPECT_NEAR(SystemTime().UtcNow() - seen.notBefore, 0, TicksPerMinute);
  EXPECT_NEAR(seen.notAfter - seen.notBefore, 2 * TicksPerDay, TicksPerMinute);

  accept = true;
  EXPECT_EQ(Fetch(request).status, 200);
  // One acceptance must not carry over to a later fetch, for instance through a connection kept
  // open.
  accept = false;
  EXPECT_EQ(Fetch(request).status, 0);
}

TEST_F(HttpTest, ResumesADownloadAndNeverSpoilsItsFile) {
  const auto download = [&](const char* path, int64_t from) {
    return Fetch({.url = server.Url(path), .file = file, .resumeFrom = from, .keepPartialFile = true});
  };
  EXPECT_TRUE(download("/cut", 0).failure);
  EXPECT_EQ(folder.Read("file").size(), 1000u);
  EXPECT_EQ(download("/package", 1000).status, 206);
  // Nothing is left to fetch from the very end; the 416 must leave the finished file as it is.
  EXPECT_EQ(download("/package", 1'000'000).status, 416);
  EXPECT_TRUE(folder.Read("file") == package);
  // This path ignores the range and sends everything, so the body must replace the file, not
  // follow its first 1000 bytes.
  EXPECT_EQ(download("/whole", 1000).status, 200);
  EXPECT_TRUE(folder.Read("file") == package);
  EXPECT_FALSE(download("/empty", 0).failure);
  EXPECT_TRUE(folder.Has("file") && folder.Read("file").empty());

  EXPECT_TRUE(Fetch({.url = server.Url("/package"), .file = folder.Path("no/such/folder")}).failure);

  // Nor what a link at its name leads to.
  folder.Write("outside", "mine");
  std::filesystem::remove(file);
  std::filesystem::create_symlink(folder.Path("outside"), file);
  EXPECT_TRUE(download("/whole", 0).failure);
  EXPECT_EQ(folder.Read("outside"), "mine");
}

TEST_F(HttpTest, AStalledTransferShowsItsProgressAndCanBeCancelledOrTimedOut) {
  // Cancelling must be silent: the callback fails the test if it ever runs.
  auto stalled =
      client.Start({.url = server.Url("/stall"), .file = file}, [](const HttpResponse&) { FAIL(); });
  ASSERT_TRUE(PollUntil([&] { return stalled->ReceivedBytes() == 500'000; }));
  EXPECT_EQ(stalled->Progress(), 0.5f);

  Refusal failure;
  // Declared apart from its start, because the callback refers to it.
  std::unique_ptr<HttpTransfer> timed;
  timed =
      client.Start({.url = server.Url("/stall"), .timeoutSeconds = 0.1}, [&](const HttpResponse& response) {
        // The callback destroys its own transfer and another one while the client is polling, then
        // still reads the response, which must outlive both.
        timed.reset();
        stalled.reset();
        failure = response.failure;
      });
  ASSERT_TRUE(PollUntil([&] { return !timed; }));
  EXPECT_EQ(failure, "Timeout was reached");
  // Without keepPartialFile the 500,000 bytes already received are removed on cancelling.
  EXPECT_FALSE(folder.Has("file"));
}

}  // namespace
}  // namespace saltmere
