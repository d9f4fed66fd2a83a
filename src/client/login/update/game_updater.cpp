#include "client/login/update/game_updater.h"

#include <fmt/core.h>

#include "client/login/update/installation.h"
#include "game/account/game_version.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* ZipName = "Saltmere_Windows.zip";
constexpr double CheckTimeout = 10;

std::vector<std::string> BasesOf(const UpdateSettings& settings) {
  std::string shipped = Trim(settings.updateUrl);
  while (shipped.ends_with('/')) shipped.pop_back();
  if (!shipped.starts_with("https://")) return {settings.defaultBase};
  return {shipped + "/", settings.defaultBase};
}

bool IsPackageName(std::string_view name) {
  return name.ends_with(".zip") && name.find_first_of("/\\?#") == std::string_view::npos;
}

}  // namespace

std::string UpdateSettings::BaseAt(std::string_view serverAddress) {
  const bool ipv6 = Contains(serverAddress, ":");
  return fmt::format("https://{}{}{}:{}/", ipv6 ? "[" : "", serverAddress, ipv6 ? "]" : "", Port);
}

GameUpdater::GameUpdater(const FrameClock& clock, UpdateSettings settings)
    : clock(clock), settings(settings), bases(BasesOf(settings)), http(settings.caFile) {}

GameUpdater::~GameUpdater() = default;

void GameUpdater::Update() {
  http.Poll();
  if (installation) installation->Update();
  if (!state.Busy) installation.reset();
}

void GameUpdater::Check(Purpose why) {
  if (std::exchange(state.Busy, true)) return;
  purpose = why;
  if (purpose != Purpose::Silent) state.Say("Güncelleme kontrol ediliyor...");
  AskBase(0);
}

void GameUpdater::AskBase(size_t index) {
  if (index == bases.size()) return EndCheck(false);
  // The time keeps caches on the way from answering.
  const std::string url = fmt::format("{}version.txt?t={}", bases[index], clock.UtcNow());
  request =
      http.Start({.url = url, .timeoutSeconds = CheckTimeout}, [this, index](const HttpResponse& answer) {
        if (!answer.failure && ReadVersionText(bases[index], answer.body)) return EndCheck(true);
        AskBase(index + 1);
      });
}

bool GameUpdater::ReadVersionText(const std::string& base, std::string_view text) {
  const auto lines = Split(Replace(text, "\r", "") + "\n", '\n');
  const auto version = ParseInt(lines[0]);
  if (!version) return false;
  const std::string package = Trim(lines[1]);
  remoteZip = IsPackageName(package) ? package : ZipName;
  chosenBase = base;
  state.RemoteVersion = *version;
  return true;
}

void GameUpdater::EndCheck(bool found) {
  state.Busy = false;
  if (found && UpdateAvailable()) {
    state.Say("Yeni sürüm mevcut: Sürüm " + GameVersion::Format(state.RemoteVersion));
    Log::Info("Saltmere: {}", state.Status);
    if (purpose == Purpose::Install) Install();
  } else if (purpose != Purpose::Silent) {
    state.Say(found ? fmt::format("Oyun güncel ({}).", GameVersion::Text(settings.buildNumber))
                    : "Güncelleme sunucusuna ulaşılamadı.",
              !found);
  }
}

void GameUpdater::Install() {
  if (Supported()) {
    installation =
        std::make_unique<Installation>(clock, http, settings, state, chosenBase + UrlEscape(remoteZip));
  } else if (settings.development) {
    state.Say("Editörde otomatik güncelleme yapılmaz (sadece Windows build'inde).", true);
  } else {
    state.Say("Bu cihazda otomatik güncelleme yok: yeni sürümü elle yükle.", true);
  }
}

}  // namespace saltmere
