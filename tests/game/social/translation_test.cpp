/*
 * Runs the chat translator inside a test world against a local HTTPS server that stands in for the
 * translation services. A Rig issues the certificate, starts the server and points the world at
 * it; tests then write the settings file, ask for texts and run the world until answers or log
 * lines appear. Callbacks collect the answers while the server records the requests, so both ends
 * of an exchange can be compared. New settings need game time to pass, whereas waiting for the
 * network leaves that clock still.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>

#include "game/social/chat_languages.h"
#include "game/social/chat_services.h"
#include "game/social/protocol.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "support/game/test_world.h"
#include "support/https_server.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* ServiceNames =
    "DNS:localhost,DNS:api.deepl.com,DNS:*.microsofttranslator.com,DNS:*.googleapis.com";

// Tells the services apart by the start of the path: DeepL's /v2/translate matches neither prefix
// and gets the last answer. The key is looked at first, so a spent one yields 456 whatever the
// text.
ServedAnswer Translate(const ServedRequest& request) {
  if (Contains(request.Header("Authorization"), "spent")) return {456};
  if (request.target.starts_with("/translate"))
    return {200, R"([{"detectedLanguage":{"language":"tr"},"translations":[{"text":"Olá"}]}])"};
  if (request.target.starts_with("/language"))
    return {200, R"({"data":{"translations":[{"translatedText":"Oi"}]}})"};
  return {200, R"({"translations":[{"detected_source_language":"TR","text":"Привет"}]})"};
}

// Members are built in the order declared: ca before the service that needs its certificate, and
// both before world, which takes the CA file and the service's address.
struct Rig {
  explicit Rig(const char* issuer = "DigiCert Deneme", const char* names = ServiceNames)
      : ca(issuer), service(ca.Issue("localhost", names), Translate) {}

  ChatTranslator& Translator() { return world.Server().ChatRules().translator; }

  // Writes until the file's time differs from the one before, since two writes close together can
  // carry the same time and the change would not show by it. The 10 s then let the server take up
  // the settings.
  void Configure(const std::string& json) {
    const auto before = LastWriteTime(world.dir.Path(ChatTranslator::FileName));
    WaitUntil([&] {
      world.dir.Write(ChatTranslator::FileName, json);
      return LastWriteTime(world.dir.Path(ChatTranslator::FileName)) != before;
    });
    world.Skip(10s);
  }
  void Ask(const std::string& text, const std::string& target) {
    Translator().Translate(text, target, [this](const std::string& answer) { answers.push_back(answer); });
  }
  // The game's clock stands still meanwhile.
  bool Await(const std::function<bool()>& done) {
    return WaitUntil([&] {
      world.Skip(0s);
      return done();
    });
  }
  bool AwaitAnswers(int count) {
    return Await([&] { return Count(answers) >= count; });
  }

  TestCa ca;
  HttpsServer service;
  // The certificates are valid from today.
  TestWorld world{{.utc = ToDateTime(SystemTime().UtcNow() + TicksPerMinute),
                   .caFile = ca.CaFile(),
                   .translateOrigin = service.Url("")}};
  std::vector<std::string> answers;
};

// Veli and Ivan share one request for RU, and the second "merhaba" is answered from memory, so the
// service sees a single request for two lines and two readers. Olga leaves while the translation
// is pending, which must not disturb them.
TEST(Translation, OneRequestServesEveryReaderOfALanguageAndIsRemembered) {
  Rig rig;
  rig.Configure(R"({"apiKey":" abc:fx "})");
  std::vector<const std::deque<std::tuple<int, std::string>>*> got;
  TestClient* ali = nullptr;
  for (const auto& [name, code] :
       {std::pair{"Ali", "TR"}, {"Veli", "RU"}, {"Ivan", "RU"}, {"Can", "TR"}, {"Cem", "XX"}}) {
    TestClient& client = rig.world.Join(name);
    client.Send(CmdSetChatLang, code);
    got.push_back(&client.Record(TargetChatTranslatedRpc));
    if (!ali) ali = &client;
  }
  TestClient& leaver = rig.world.Join("Olga");
  leaver.Send(CmdSetChatLang, "RU");

  ali->Send(CmdChatSay, "merhaba");
  leaver.Leave();
  ASSERT_TRUE(rig.Await([&] { return !got[1]->empty(); }));
  rig.world.Skip(1s);
  ali->Send(CmdChatSay, "merhaba");

  for (const int reader : {1, 2})
    EXPECT_THAT(*got[reader], ElementsAre(std::tuple(1, "Привет"), std::tuple(2, "Привет")));
  // Ali wrote the line, Can reads the same language as Ali, and Cem's XX leads to no request.
  for (const int other : {0, 3, 4}) EXPECT_THAT(*got[other], IsEmpty());
  ASSERT_EQ(rig.service.Requests().size(), 1u);
  EXPECT_EQ(rig.service.Requests()[0].body, "text=merhaba&target_lang=RU");
  EXPECT_EQ(rig.service.Requests()[0].Header("Authorization"), "DeepL-Auth-Key abc:fx");
}

// Four requests in all: DeepL refuses the first with 456, Microsoft takes that text and also the
// second while the DeepL key rests, and Google gets the third after the settings change.
TEST(Translation, ASpentKeyRestsWhileTheNextServiceTakesOver) {
  Rig rig;
  rig.Configure(R"({"providers":[{"key":"spent-1234"},{"type":"microsoft","key":"ms","region":"eu"}]})");
  rig.Ask("a \"b\"\\\n", "PT-BR");
  ASSERT_TRUE(rig.AwaitAnswers(1));
  rig.Ask("ikinci", "PT-BR");
  ASSERT_TRUE(rig.AwaitAnswers(2));
  EXPECT_TRUE(rig.world.log.Has("ceviri anahtari DeepL …1234: kota doldu (456); 60 dk dinlenecek"));

  rig.Configure(R"({"providers":[{"type":"google","key":"çok gizli"}]})");
  rig.Ask("üçüncü", "PT-BR");
  ASSERT_TRUE(rig.AwaitAnswers(3));
  EXPECT_THAT(rig.answers, ElementsAre("Olá", "Olá", "Oi"));
  EXPECT_TRUE(rig.world.log.Has("ceviri artik Google Cloud Translation …izli ile"));
  // The log may show a key's last four characters: for "çok gizli" that is "izli", so finding
  // "gizli" would mean one too many.
  EXPECT_FALSE(rig.world.log.Has("gizli"));

  const auto requests = rig.service.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1].target, "/translate?api-version=3.0&to=pt");
  EXPECT_EQ(requests[1].body, R"([{"Text":"a \"b\"\\\n"}])");
  EXPECT_EQ(requests[1].Header("Ocp-Apim-Subscription-Region"), "eu");
  EXPECT_EQ(requests[3].target, "/language/translate/v2?key=%C3%A7ok%20gizli");
  EXPECT_TRUE(requests[3].body.ends_with("&target=pt&format=text"));
}

TEST(Translation, FollowsTheSettingsFile) {
  Rig rig;
  EXPECT_FALSE(rig.Translator().Available());
  // The order of the cases matters: broken JSON keeps the settings in force, so "{bozuk" is
  // available because a good key came before it. A blank key counts as none, and a spent one looks
  // available until a service refuses it.
  for (const auto& [json, available] : {std::pair{R"({"apiKey":"k"})", true},
                                        {"{bozuk", true},
                                        {R"({"apiKey":"k","enabled":false})", false},
                                        {R"({"providers":[{"key":" "},{"key":"k","enabled":false}]})", false},
                                        {R"({"apiKey":"spent"})", true}}) {
    rig.Configure(json);
    EXPECT_EQ(rig.Translator().Available(), available) << json;
  }
  // The requests that go out at once are all refused; the one key then rests and texts still
  // queued are not sent, so the service's count stops at MaxRunning.
  for (int i = 0; i < 20; ++i) rig.Ask(std::to_string(i), "RU");
  ASSERT_TRUE(rig.Await([&] { return rig.world.log.CountOf("kota doldu") == ChatTranslator::MaxRunning; }));
  EXPECT_FALSE(rig.Translator().Available());
  EXPECT_EQ(Count(rig.service.Requests()), ChatTranslator::MaxRunning);

  // Writing the same key again ends its rest.
  rig.Configure(R"({"apiKey":"spent"})");
  EXPECT_TRUE(rig.Translator().Available());
  // A link that leads nowhere is named, as a file that cannot be read, and leaves the settings as they were.
  std::ignore = RemoveFile(rig.world.dir.Path(ChatTranslator::FileName));
  std::filesystem::create_symlink(rig.world.dir.Path("elsewhere.json"),
                                  rig.world.dir.Path(ChatTranslator::FileName));
  rig.world.Skip(10s);
  EXPECT_TRUE(rig.Translator().Available());
  EXPECT_TRUE(rig.world.log.Has("ceviri ayari okunamadi: bir baglanti, gosterdigi yerde dosya yok"));
  std::ignore = RemoveFile(rig.world.dir.Path(ChatTranslator::FileName));
  rig.world.Skip(10s);
  EXPECT_FALSE(rig.Translator().Available());
}

// Two texts get no answer: one already in the target language (TR to TR) and one that comes back
// unchanged ("Привет"). Both still cost a request the first time, so 2 + 18 + 1 makes 21 requests
// against 19 answers.
TEST(Translation, WorksOffItsQueueAndPassesOverWhatNeedsNoTranslation) {
  Rig rig;
  rig.Configure(R"({"apiKey":"k"})");
  rig.Ask("zaten Türkçe", "TR");
  rig.Ask("Привет", "UK");
  for (int i = 0; i < 18; ++i) rig.Ask(std::to_string(i), "RU");
  ASSERT_TRUE(rig.AwaitAnswers(18));
  rig.Ask("zaten Türkçe", "TR");
  rig.Ask("son", "RU");
  ASSERT_TRUE(rig.AwaitAnswers(19));
  EXPECT_EQ(rig.answers.size(), 19u);
  EXPECT_EQ(rig.service.Requests().size(), 21u);
}

TEST(Translation, AReaderWhoseDeliveryFailsCostsTheOthersNothing) {
  Rig rig;
  rig.Configure(R"({"apiKey":"k"})");
  rig.Translator().Translate("selam", "RU",
                             [](const std::string&) { throw std::runtime_error("bağ koptu"); });
  rig.Ask("selam", "RU");
  ASSERT_TRUE(rig.AwaitAnswers(1));
  EXPECT_TRUE(rig.world.log.Has("Saltmere: ceviri gonderilemedi: bağ koptu"));

  rig.Ask("sonra", "RU");
  ASSERT_TRUE(rig.AwaitAnswers(2));
  EXPECT_THAT(rig.answers, ElementsAre("Привет", "Привет"));
}

// Both certificates are signed by the CA in the world's caFile, so checking the signature would
// not be enough. The first fails on its issuer and is logged as such; the second has an accepted
// issuer but names localhost alone, not the service's domain. Either way the connection ends
// before a request, and the key with it, is sent.
TEST(Translation, SendsNothingToATrustedCertificateOfAnotherIssuerOrDomain) {
  for (const auto& [issuer, names, warns] :
       {std::tuple{"Korsan CA", ServiceNames, true}, {"DigiCert Deneme", "DNS:localhost", false}}) {
    Rig rig(issuer, names);
    rig.Configure(R"({"apiKey":"k"})");
    rig.Ask("merhaba", "RU");
    EXPECT_TRUE(rig.Await([&] { return rig.world.log.Has("bağlantı yok (0); 0,5 dk"); }));
    EXPECT_EQ(rig.world.log.Has("taninmayan saglayicidan"), warns);
    EXPECT_THAT(rig.service.Requests(), IsEmpty());
  }
}

// Status and body decide together: a 429 rests 10 s unless the body names a daily limit, a 403
// rests 600 s unless it mentions a rate limit, and "quota" does not lengthen a 401. A 200 without
// a translation is a failure too.
TEST(Translation, RestsAKeyForAsLongAsItsFailureDeserves) {
  const std::tuple<int, const char*, double> failures[] = {{429, "", 10},
                                                           {429, "DailyLimitExceeded", 3600},
                                                           {429, "rate limit", 10},
                                                           {403, "rate limit", 3600},
                                                           {403, "", 600},
                                                           {401, "quota", 600},
                                                           {400, "API key not valid", 30},
                                                           {200, "<html>", 30}};
  for (const auto& [status, body, rest] : failures)
    EXPECT_EQ(TranslationProvider::Explain(status, body).restSeconds, rest) << status << body;
}

TEST(Translation, ChoosesTheEndpointByKeyAndTheLanguageByDevice) {
  EXPECT_EQ((TranslationProvider{.key = "k:fx "}.BuildRequest("a", "TR").url),
            "https://api-free.deepl.com/v2/translate");
  // Case counts: "microsoft" in the settings selects that service, "Microsoft" ends up at DeepL.
  EXPECT_EQ((TranslationProvider{"Microsoft", "k"}.BuildRequest("a", "TR").url),
            "https://api.deepl.com/v2/translate");
  // The language part of the locale decides, so pt_PT gives PT-BR. It is compared whole: fry must
  // not pass for fr.
  for (const auto& [device, code] :
       {std::pair{"tr", "TR"}, {"pt_PT.UTF-8", "PT-BR"}, {"fry", "EN-US"}, {"", "EN-US"}})
    EXPECT_EQ(ChatLanguages::DefaultCode(device), code);
}

}  // namespace
}  // namespace saltmere
