/*
 * Reads and writes the player's options through a cache in front of the stored preferences, and
 * hands the display, frame and sound options to the platform. The first read of a key fills the
 * cache, and later reads no longer look at the preferences. A write changes both, but takes effect
 * on the window or the sound only when the matching Apply function runs.
 */
#include "client/ui/game_settings.h"

#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/core/format.h"
#include "platform/core/preferences.h"
#include "platform/gfx/window.h"
#include "platform/gui/platform.h"

namespace saltmere::GameSettings {
namespace {

constexpr Number GeneralScale{"ArayuzOlcek2", 100, 70, 150};
// From before a desktop's unit became smaller than a pixel.
constexpr Number OldestScale{"ArayuzOlcek", 100};
constexpr float OldestScaleFactor = 0.85f;
// Indexed by part, with the general one first. These values are tenths of a percent, unlike the
// older whole percents above.
constexpr std::array<std::string_view, 4> PartKeys{"ArayuzOlcekG10", "ArayuzOlcekM10", "ArayuzOlcekP10",
                                                   "ArayuzOlcekA10"};
constexpr Resolution DefaultWindowSize{1280, 720};
constexpr int PhoneFrameCap = 120;
constexpr int NoFrameCap = -1;

struct Cache {
  // The views are not copies, so each key's text must outlive the cache, as literals do.
  std::unordered_map<std::string_view, int> values;
};

std::string PreferenceOf(std::string_view key) { return "Saltmere.Ayar." + std::string(key); }

// Reading a key also makes it known, even if that only cached the default. Ask this before the
// first read.
bool IsKnown(std::string_view key) {
  return Gui::State<Cache>().values.contains(key) || Gui::Prefs().Has(PreferenceOf(key));
}

int GetI(std::string_view key, int byDefault) {
  const auto [known, isNew] = Gui::State<Cache>().values.try_emplace(key);
  if (isNew) known->second = Gui::Prefs().GetInt(PreferenceOf(key), byDefault);
  return known->second;
}

void SetI(std::string_view key, int value) {
  Gui::State<Cache>().values[key] = value;
  Gui::Prefs().SetInt(PreferenceOf(key), value);
}

// 1000 stands for 100 percent, and the limits become 500 and 2000.
Number PartTenths(int part, int byDefault = 1000) {
  return {PartKeys[part], byDefault, PartMin * 10, PartMax * 10};
}

int GeneralTenths() {
  // The first use takes over the older single size, so 85 percent is stored as 850. After that the
  // key is known and this is skipped.
  if (!IsKnown(PartKeys[0])) PartTenths(0).Set(UiScalePercent() * 10);
  return PartTenths(0)();
}

}  // namespace

int Number::operator()() const { return Clamp(GetI(key, byDefault), min, max); }
void Number::Set(int value) const { SetI(key, Clamp(value, min, max)); }

bool Switch::operator()() const {
  // Just a stored 1 means on; any other number reads as off.
  return GetI(key, IsMobile() ? phoneDefault.value_or(byDefault) : byDefault) == 1;
}
void Switch::Set(bool on) const { SetI(key, on ? 1 : 0); }

int UiScalePercent() {
  if (!IsKnown(GeneralScale.key) && IsKnown(OldestScale.key)) {
    const int old = OldestScale();
    // On a desktop the old size is divided by 0.85 and rounded to a step of 5: 85 becomes 100, and
    // 100 gives 117.6 and so 120. Set then applies the limits of 70 and 150.
    GeneralScale.Set(IsMobile() ? old
                                : ToInt(std::rint(static_cast<float>(old) / OldestScaleFactor / 5) * 5));
  }
  return GeneralScale();
}

// A part that was never set follows the general one as it was when the part was first read.
float UiPartPercent(int part) {
  // Read first for every part, since it may have to carry over the older size. A part out of range
  // gets the general size.
  const int general = GeneralTenths();
  return static_cast<float>(part > 0 && HasIndex(PartKeys, part) ? PartTenths(part, general)() : general) /
         10;
}

void SetUiPartPercent(int part, float percent) {
  if (!HasIndex(PartKeys, part)) return;
  PartTenths(part).Set(RoundToInt(percent * 10));
  // Read back after the limits were applied. The older option ends at 150, so a general part of
  // 200 leaves it there.
  if (part == 0) GeneralScale.Set(RoundToInt(UiPartPercent(0)));
}

bool IsMobile() { return Gui::IsPhone(); }

void ApplyAll() {
  ApplyDisplay();
  ApplyAudio();
}

void ApplyDisplay() {
  Window* window = Platform::Current().GetWindow();
  if (window && !IsMobile() && !Gui::IsDev()) {
    using Mode = saltmere::ScreenMode;
    const Mode mode = ScreenMode() == 0   ? Mode::Fullscreen
                      : ScreenMode() == 1 ? Mode::FullscreenWindow
                                          : Mode::Windowed;
    const Resolution automatic = mode == Mode::Windowed ? DefaultWindowSize : window->DesktopResolution();
    // A chosen size counts only when both sides are above 0; one side alone leaves it automatic.
    window->SetDisplay(ResWidth() > 0 && ResHeight() > 0 ? Resolution{ResWidth(), ResHeight()} : automatic,
                       mode);
  }
  ApplyFps();
}

void ApplyFps() {
  Window* window = Platform::Current().GetWindow();
  if (!window) return;
  window->SetVSync(VSync() && !IsMobile());
  // The player's own limit comes first, on a phone as well; without it a phone is held to 120 and
  // a desktop has no cap.
  window->SetFrameCap(FpsLimitOn() ? FpsValue() : IsMobile() ? PhoneFrameCap : NoFrameCap);
}

void ApplyAudio() { Gui::GetAudio().SetMasterVolume(static_cast<float>(MasterVolume()) / 100); }

void Save() { Gui::Prefs().Flush(); }

std::string Num(int64_t n) {
  if (!ShortNumbers()) return N0(n);
  // Negative numbers end here too, so -5000 is never shortened.
  if (n < 1000) return std::to_string(n);
  if (n < 1000000) return Decimal(static_cast<float>(n) / 1000, 1) + "k";
  return Decimal(static_cast<float>(n) / 1000000, 1) + "M";
}

}  // namespace saltmere::GameSettings
