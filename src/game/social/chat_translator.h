// Translates chat lines through the services that "translate_settings.json" lists. No failure reaches a
// player: a line that cannot be translated stays as it was written.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <unordered_map>

#include "game/social/translation_provider.h"
#include "game/social/translator_options.h"
#include "platform/core/clock.h"

namespace saltmere {

class SaveFolder;

class ChatTranslator {
 public:
  using Callback = std::function<void(const std::string& translation)>;

  static constexpr const char* FileName = "translate_settings.json";
  static constexpr int MaxRunning = 6;
  static constexpr int CacheMax = 4000;

  ChatTranslator(const SaveFolder& saves, const FrameClock& clock, const TranslatorOptions& options);

  // The callback runs at most once, at once for a known text, and only when there is something new to show.
  void Translate(const std::string& text, const std::string& target, Callback callback);
  // Whether translation is on and some key is not resting.
  bool Available();

  void Tick() { http.Poll(); }

 private:
  struct Settings {
    std::string apiKey;
    bool enabled = true;
    std::vector<TranslationProvider> providers;

    RECORD_FIELDS(apiKey, enabled, providers);
    std::vector<TranslationProvider> Effective() const;
  };

  // One text for one language, however many readers wait for it.
  struct Request {
    std::string text;
    std::string target;
    // The keys that have not failed it; the first is being asked.
    std::deque<TranslationProvider> keys;
    std::unique_ptr<HttpTransfer> transfer;

    std::string Key() const { return target + "|" + text; }
  };

  const Settings& Current();
  void ReadSettings();
  bool Usable(const TranslationProvider& provider) const;

  void Pump();
  void AskNextKey(Request& request);
  void OnResponse(Request& request, const HttpResponse& response);
  void Rest(const TranslationProvider& provider, const HttpResponse& response);
  void Finish(Request& request, const std::optional<std::string>& result);
  static void Deliver(const Callback& callback, const std::string& translation);

  const FrameClock& clock;
  const std::string path;
  const std::string origin;
  HttpClient http;

  Settings settings;
  // The file's last change; none without a file.
  std::optional<Ticks> settingsStamp;
  Interval fileChecks{10};
  std::unordered_map<std::string, double> pausedUntil;
  std::string lastUsed;

  // An empty result says that the text needs no translation.
  std::unordered_map<std::string, std::string> cache;
  std::unordered_map<std::string, std::vector<Callback>> pending;
  std::list<Request> queue;
  std::list<Request> running;
};

}  // namespace saltmere
