/*
 * Turns a text to translate into an HTTP request for one of three services, and the service's
 * reply into an Answer. The provider's type picks a row of the Services table, whose two functions
 * build the request and read the body. The provider itself adds what the services share: the
 * trimmed key, the timeout and a replaced origin. Certificates are checked against the same row,
 * while failures are judged by status and body alone, whichever service sent them.
 */
#include "game/social/translation_provider.h"

#include <algorithm>

#include "game/social/chat_languages.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using Answer = TranslationProvider::Answer;

constexpr double Timeout = 15;
// The pauses are in seconds and reach the caller as Failure::restSeconds.
constexpr double QuotaPause = 3600;
constexpr double AuthPause = 600;
constexpr double BusyPause = 10;
constexpr double ErrorPause = 30;
constexpr size_t LabelKeyLength = 4;

// Looked for inside the issuer's text, whatever the case. A service that moves to an issuer not
// listed here is refused, and the warning in ApiCert names the newcomer.
constexpr const char* KnownIssuers[] = {"Microsoft", "DigiCert",   "Google Trust Services",
                                        "GTS",       "GlobalSign", "Let's Encrypt",
                                        "Sectigo",   "Amazon",     "ISRG",
                                        "Baltimore", "WE1",        "WR1",
                                        "WR2",       "WE2",        "R10",
                                        "R11",       "E5",         "E6"};

// BuildRequest fills this by position. All four fields are strings, so a changed order would still
// compile and send the key as something else.
struct Question {
  std::string key;
  std::string region;
  std::string text;
  std::string target;

  // For Microsoft and Google, which are asked for the base language in lower case; DeepL gets the
  // target as it stands.
  std::string ShortTarget() const { return ToLower(ChatLanguages::Base(target)); }
};

// A missing text is no answer, but an empty one is.
std::optional<Answer> AnswerOf(const std::optional<std::string>& text, const std::string& language) {
  if (!text) return std::nullopt;
  return Answer{*text, language};
}

HttpRequest AskDeepL(const Question& question) {
  // DeepL marks the keys of its free plan with this ending and serves them from a host of their
  // own.
  const bool freeTier = question.key.ends_with(":fx");
  HttpRequest request{
      .url = freeTier ? "https://api-free.deepl.com/v2/translate" : "https://api.deepl.com/v2/translate",
      .headers = {{"Authorization", "DeepL-Auth-Key " + question.key}}};
  request.SetForm({{"text", question.text}, {"target_lang", question.target}});
  return request;
}

// Here and in the records below, the field names are the keys of the service's JSON, so they keep
// its spelling.
struct DeepLItem {
  std::string detected_source_language;
  std::optional<std::string> text;

  RECORD_FIELDS(detected_source_language, text);
};

struct DeepLResult {
  std::vector<DeepLItem> translations;

  RECORD_FIELDS(translations);
};

std::optional<Answer> ReadDeepL(std::string_view body) {
  const auto result = ParseJson<DeepLResult>(body);
  // An empty list has no front, so it is ruled out before the first translation is taken. The
  // other two readers do the same.
  if (!result || result->translations.empty()) return std::nullopt;
  const DeepLItem& item = result->translations.front();
  return AnswerOf(item.text, item.detected_source_language);
}

struct MsText {
  std::string Text;

  RECORD_FIELDS(Text);
};

// The service takes a list of texts and answers with a list of the same order. One text is sent,
// so ReadMicrosoft looks at the first item only.
HttpRequest AskMicrosoft(const Question& question) {
  HttpRequest request{.url = "https://api.cognitive.microsofttranslator.com/translate?api-version=3.0&to=" +
                             question.ShortTarget(),
                      .method = HttpRequest::Method::Post,
                      .headers = {{"Content-Type", "application/json; charset=UTF-8"},
                                  {"Ocp-Apim-Subscription-Key", question.key}},
                      .body = ToJson(std::vector<MsText>{{question.text}})};
  // Left out when blank, since only some keys are bound to a region.
  if (!question.region.empty()) request.headers.emplace_back("Ocp-Apim-Subscription-Region", question.region);
  return request;
}

struct MsDetected {
  std::string language;

  RECORD_FIELDS(language);
};

struct MsTrans {
  std::optional<std::string> text;

  RECORD_FIELDS(text);
};

struct MsItem {
  MsDetected detectedLanguage;
  std::vector<MsTrans> translations;

  RECORD_FIELDS(detectedLanguage, translations);
};

std::optional<Answer> ReadMicrosoft(std::string_view body) {
  const auto items = ParseJson<std::vector<MsItem>>(body);
  if (!items || items->empty() || items->front().translations.empty()) return std::nullopt;
  return AnswerOf(items->front().translations.front().text, items->front().detectedLanguage.language);
}

HttpRequest AskGoogle(const Question& question) {
  // The key travels in the URL here, not in a header, and is escaped so that no character of it
  // can end the parameter.
  HttpRequest request{.url = "https://translation.googleapis.com/language/translate/v2?key=" +
                             UrlEscape(question.key)};
  // Asks for plain text; by default Google treats the text as HTML and answers with escaped
  // entities.
  request.SetForm({{"q", question.text}, {"target", question.ShortTarget()}, {"format", "text"}});
  return request;
}

struct GItem {
  std::optional<std::string> translatedText;
  std::string detectedSourceLanguage;

  RECORD_FIELDS(translatedText, detectedSourceLanguage);
};

struct GData {
  std::vector<GItem> translations;

  RECORD_FIELDS(translations);
};

struct GResult {
  GData data;

  RECORD_FIELDS(data);
};

std::optional<Answer> ReadGoogle(std::string_view body) {
  const auto result = ParseJson<GResult>(body);
  if (!result || result->data.translations.empty()) return std::nullopt;
  const GItem& item = result->data.translations.front();
  return AnswerOf(item.translatedText, item.detectedSourceLanguage);
}

// One row for each service. The domain is what ApiCert looks for in a certificate.
struct Service {
  const char* type;
  const char* name;
  const char* domain;
  HttpRequest (*ask)(const Question&);
  std::optional<Answer> (*read)(std::string_view body);
};

// The first row also serves every unknown type, so a new service goes below it.
constexpr Service Services[] = {
    {"deepl", "DeepL", "deepl.com", AskDeepL, ReadDeepL},
    {"microsoft", "Microsoft Translator", "microsofttranslator.com", AskMicrosoft, ReadMicrosoft},
    {"google", "Google Cloud Translation", "googleapis.com", AskGoogle, ReadGoogle},
};

const Service& ServiceOf(std::string_view type) {
  for (const Service& service : Services) {
    if (type == service.type) return service;
  }
  return Services[0];
}

// An unknown type keeps its own spelling in the label, although ServiceOf gives it the first row,
// so the log shows what was configured.
std::string NameOf(const std::string& type) {
  return type == ServiceOf(type).type ? ServiceOf(type).name : type;
}

bool Mentions(std::string_view text, std::string_view word) { return Contains(ToLower(text), ToLower(word)); }

}  // namespace

// The region is not part of it: two entries with the same type and key rest together even if their
// regions differ.
std::string TranslationProvider::Id() const { return type + "|" + Trim(key); }

std::string TranslationProvider::Label() const {
  // Cut by characters, not bytes, so that a letter of several bytes is never split. The min keeps
  // the start from dropping below zero when the key has fewer than four.
  const std::u32string letters = DecodeUtf8(Trim(key));
  return NameOf(type) + " …" +
         EncodeUtf8(letters.substr(letters.size() - std::min(letters.size(), LabelKeyLength)));
}

HttpRequest TranslationProvider::BuildRequest(const std::string& text, const std::string& target,
                                              std::string_view origin) const {
  HttpRequest request = ServiceOf(type).ask({Trim(key), Trim(region), text, target});
  request.timeoutSeconds = Timeout;
  if (!origin.empty())
    request.url.replace(0, request.url.find('/', std::string_view("https://").size()), origin);
  return request;
}

std::optional<Answer> TranslationProvider::ParseResponse(std::string_view body) const {
  return ServiceOf(type).read(body);
}

// The tests run from cheap to telling: readable, in date, for the right domain, from a known
// issuer. Only the first and the last leave a warning; a wrong date or domain is refused without a
// word.
bool TranslationProvider::ApiCert(const PeerCertificate& certificate, Ticks utcNow) const {
  if (certificate.unreadable) {
    Log::Warning("Saltmere: ceviri sertifikasi okunamadi: {}", *certificate.unreadable);
    return false;
  }
  if (utcNow < certificate.notBefore || utcNow > certificate.notAfter) return false;
  if (!Mentions(certificate.subject + certificate.altNames, ServiceOf(type).domain)) return false;

  const bool known =
      std::ranges::any_of(KnownIssuers, [&](const char* name) { return Mentions(certificate.issuer, name); });
  if (!known) Log::Warning("Saltmere: ceviri sertifikasi taninmayan saglayicidan: {}", certificate.issuer);
  return known;
}

// The order of the tests matters. Quota comes first because services report it under 429 and 403
// too, which further down mean a short pause or a bad key. A 403 whose body mentions a limit rests
// for 3600 seconds, any other 403 for 600; a plain 429 rests for 10.
TranslationProvider::Failure TranslationProvider::Explain(int status, std::string_view body) {
  // True when the body contains at least one of the words, in any case.
  const auto says = [&](auto... words) { return (Mentions(body, words) || ...); };
  constexpr const char* InvalidKey = "anahtar geçersiz";

  if (status == 456 || (status == 429 && says("quota", "429001", "dailylimit")) ||
      (status == 403 && says("quota", "403001", "limit"))) {
    return {"kota doldu", QuotaPause};
  }
  if (status == 429) return {"çok sık istek", BusyPause};
  if (status == 401 || status == 403) return {InvalidKey, AuthPause};
  // Some services answer a bad key with 400, which can also mean a bad request, so the body has to
  // mention the key.
  if (status == 400 && says("api key")) return {InvalidKey, ErrorPause};
  if (status == 0) return {"bağlantı yok", ErrorPause};
  return {fmt::format("hata {}", status), ErrorPause};
}

}  // namespace saltmere
