/*
 * Turns chat lines into other languages by asking web services, one key after another, until one
 * gives a usable answer. Translate answers from the cache, joins a request already under way or
 * queues a new one; Pump starts queued requests up to MaxRunning, and AskNextKey sends the
 * question. OnResponse then ends the request through Finish, or rests the failed key and asks the
 * next. The pauses in pausedUntil are shared by all requests, and the settings are read again when
 * their file's stamp changes.
 */
#include "game/social/chat_translator.h"

#include <algorithm>

#include "game/social/chat_languages.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/save_folder.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// A few services, each with its key.
constexpr uint64_t MaxSettingsBytes = uint64_t{1} << 20;

// When the file was last written; a link that leads nowhere has a stamp of its own, so that it is named once
// rather than taken for no file.
std::optional<Ticks> StampOf(const std::string& path) {
  if (const auto stamp = LastWriteTime(path)) return stamp;
  return PathExists(path) ? std::optional<Ticks>(-1) : std::nullopt;
}

}  // namespace

std::vector<TranslationProvider> ChatTranslator::Settings::Effective() const {
  std::vector<TranslationProvider> keys = providers;
  std::erase_if(keys, [](const TranslationProvider& entry) { return !entry.enabled || IsBlank(entry.key); });
  // The single apiKey is a fallback: it counts only when the list leaves no enabled provider with
  // a key. One disabled provider and an apiKey give a list of one.
  if (keys.empty() && !IsBlank(apiKey)) keys.push_back({.key = apiKey});
  return keys;
}

ChatTranslator::ChatTranslator(const SaveFolder& saves, const FrameClock& clock,
                               const TranslatorOptions& options)
    : clock(clock), path(saves.Path(FileName)), origin(options.origin), http(options.caFile) {}

const ChatTranslator::Settings& ChatTranslator::Current() {
  if (!fileChecks.Due(clock.Time())) return settings;
  if (const auto stamp = StampOf(path); stamp != settingsStamp) {
    // Kept before the file is read, so that a broken file is reported once and not again until it
    // changes.
    settingsStamp = stamp;
    // A changed file may bring new keys, so all pauses end with it.
    pausedUntil.clear();
    ReadSettings();
  }
  return settings;
}

// The file is the operator's: one that cannot be read stays in place, and the settings as they were.
void ChatTranslator::ReadSettings() {
  // Without a file the defaults hold: translation is on but has no key, so Available() is false.
  if (!settingsStamp) {
    settings = {};
    return;
  }
  std::optional<std::string> text;
  Refusal failure = ReadOperatorFileIfThere(path, text, MaxSettingsBytes);
  if (!failure) failure = FromJson(IsBlank(text.value_or("")) ? "{}" : *text, settings);
  if (failure) return Log::Warning("Saltmere: ceviri ayari okunamadi: {}", *failure);
  Log::Info("Saltmere: ceviri ayari okundu ({} anahtar).", settings.Effective().size());
}

bool ChatTranslator::Usable(const TranslationProvider& provider) const {
  const auto rest = pausedUntil.find(provider.Id());
  // A key rested at 100 for 60 seconds is usable again from 160 on.
  return rest == pausedUntil.end() || clock.Time() >= rest->second;
}

bool ChatTranslator::Available() {
  // Current() must come first, as it may replace the settings that Effective() then reads.
  return Current().enabled &&
         std::ranges::any_of(settings.Effective(),
                             [this](const TranslationProvider& key) { return Usable(key); });
}

void ChatTranslator::Translate(const std::string& text, const std::string& target, Callback callback) {
  if (IsBlank(text) || target.empty() || !ChatLanguages::ValidCode(target) || !Available()) return;

  Request request{.text = text, .target = target};
  if (const auto known = cache.find(request.Key()); known != cache.end()) {
    if (!known->second.empty()) callback(known->second);
    return;
  }
  std::vector<Callback>& waiting = pending[request.Key()];
  waiting.push_back(std::move(callback));
  // A second waiter means that the same request is already queued or running; its answer will
  // serve both.
  if (waiting.size() > 1) return;
  queue.push_back(std::move(request));
  Pump();
}

void ChatTranslator::Pump() {
  while (Count(running) < MaxRunning && !queue.empty()) {
    // Splicing moves the list node without copying it. The address stays fixed from here on, which
    // the transfer's callback and the search in Finish rely on.
    running.splice(running.end(), queue, queue.begin());
    Request& request = running.back();
    // Keys are taken when the request starts, not when it was queued, so settings changed
    // meanwhile count.
    for (TranslationProvider& key : Current().Effective()) request.keys.push_back(std::move(key));
    AskNextKey(request);
  }
}

void ChatTranslator::AskNextKey(Request& request) {
  while (!request.keys.empty() && !Usable(request.keys.front())) request.keys.pop_front();
  // Finish destroys the request, so a caller must not touch it after AskNextKey returns.
  if (request.keys.empty()) return Finish(request, std::nullopt);

  const TranslationProvider& provider = request.keys.front();
  HttpRequest question = provider.BuildRequest(request.text, request.target, origin);
  question.certificateCheck = [this, provider](const PeerCertificate& certificate) {
    return provider.ApiCert(certificate, clock.UtcNow());
  };
  request.transfer = http.Start(std::move(question), [this, &request](const HttpResponse& response) {
    // The response is the transfer's, which a next key or the end of the request would destroy.
    const auto ended = std::move(request.transfer);
    OnResponse(request, response);
    Pump();
  });
}

void ChatTranslator::OnResponse(Request& request, const HttpResponse& response) {
  const TranslationProvider provider = std::move(request.keys.front());
  request.keys.pop_front();
  const auto answer = response.failure ? std::nullopt : provider.ParseResponse(response.body);
  if (!answer) {
    Rest(provider, response);
    return AskNextKey(request);
  }

  if (!lastUsed.empty() && lastUsed != provider.Id())
    Log::Info("Saltmere: ceviri artik {} ile yapiliyor.", provider.Label());
  lastUsed = provider.Id();
  // An unchanged text, or one already in the target language, is cached as empty, which saves
  // asking for it again.
  const bool needless = answer->text == request.text ||
                        ChatLanguages::Base(answer->sourceLanguage) == ChatLanguages::Base(request.target);
  Finish(request, needless ? "" : answer->text);
}

void ChatTranslator::Rest(const TranslationProvider& provider, const HttpResponse& response) {
  const auto failure = TranslationProvider::Explain(response.status, response.body);
  pausedUntil[provider.Id()] = clock.Time() + failure.restSeconds;
  Log::Warning("Saltmere: ceviri anahtari {}: {} ({}); {} dk dinlenecek, sıradaki anahtar denenecek.",
               provider.Label(), failure.reason, response.status, Decimal(failure.restSeconds / 60, 1));
}

// Without a result nothing is remembered, so that the text is asked for again the next time.
void ChatTranslator::Finish(Request& request, const std::optional<std::string>& result) {
  // Copied first, because the next line destroys the request.
  const std::string key = request.Key();
  running.remove_if([&](const Request& each) { return &each == &request; });
  const auto waiting = pending.extract(key);
  if (!result) return;

  // A full cache is emptied whole: the result that finds 4000 entries there becomes the only one.
  if (Count(cache) >= CacheMax) cache.clear();
  cache[key] = *result;
  if (result->empty()) return;
  for (const Callback& callback : waiting.mapped()) Deliver(callback, *result);
}

// One reader's failure must not cost the others their translation, nor stop the queue.
void ChatTranslator::Deliver(const Callback& callback, const std::string& translation) {
  try {
    callback(translation);
  } catch (const std::exception& error) {
    Log::Warning("Saltmere: ceviri gonderilemedi: {}", error.what());
  }
}

}  // namespace saltmere
