/*
 * Combines a platform factor, the player's percentage for a group and its temporary overrides into
 * pixels per GUI unit. Use applies a group's scale and remembers the group, and during the pass S,
 * W and H follow it.
 */
#include "client/ui/ui_scale.h"

#include <array>
#include <utility>

#include "client/ui/game_settings.h"
#include "platform/core/preferences.h"
#include "platform/gfx/camera.h"
#include "platform/gui/gui.h"

namespace saltmere::UiScale {
namespace {

constexpr float MobileReferenceHeight = 720;
constexpr float DesktopBase = 0.85f;
constexpr std::string_view MobileTestPref = "Saltmere.TelefonArayuzTesti";

struct Scales {
  int64_t factorFrame = -1;
  float factor = 1;
  UiGroup current = UiGroup::General;
  float settingsFreeze = -1;
  std::array<float, 4> preview{-1, -1, -1, -1};
  Signal<> began;
};

Scales& Own() { return Gui::State<Scales>(); }

// Settings shares the slot of Windows, so a preview of one is a preview of both, and four slots
// serve five groups.
int PartOf(UiGroup group) { return static_cast<int>(group == UiGroup::Settings ? UiGroup::Windows : group); }

float PlatformFactor() {
  Scales& scales = Own();
  // Only the first call in a frame computes the factor, so it cannot change between two handlers
  // of one frame.
  if (const int64_t frame = Gui::Clock().FrameCount(); std::exchange(scales.factorFrame, frame) != frame) {
    // A mobile screen 1080 pixels high gives 1.5; one of 600 stays at 1.
    scales.factor = IsMobile() ? std::max(1.0f, Gui::ScreenSize().y / MobileReferenceHeight) : DesktopBase;
  }
  return scales.factor;
}

}  // namespace

bool IsMobile() { return Gui::IsPhone() || (Gui::IsDev() && Gui::Prefs().GetInt(MobileTestPref) == 1); }

void Begin() {
  Use(UiGroup::General);
  Began()();
}

Signal<>& Began() { return Own().began; }

UiGroup Use(UiGroup group) {
  Gui::SetScale(SOf(group));
  return std::exchange(Own().current, group);
}

UiGroup Current() { return Own().current; }

float PercentOf(UiGroup group) {
  const float preview = Preview(group);
  return preview > 0 ? preview : GameSettings::UiPartPercent(PartOf(group));
}

float SOf(UiGroup group) {
  const bool frozen = group == UiGroup::Settings && SettingsFreeze() > 0;
  // The freeze also wins over a preview. A factor of 0.85 at 120 percent makes 1.02 pixels a unit.
  return PlatformFactor() * (frozen ? SettingsFreeze() : PercentOf(group)) / 100;
}

float S() { return SOf(Gui::InPass() ? Current() : UiGroup::General); }
float W() { return Gui::ScreenSize().x / S(); }
float H() { return Gui::ScreenSize().y / S(); }

Rect ToGeneral(const Rect& r, UiGroup group) { return r.Scaled(Ratio(group)); }

Vec3 WorldToGui(const Camera& camera, Vec3 world) {
  const Vec3 pixels = camera.WorldToScreenPoint(world);
  return {FromScreen(Vec2(pixels)), pixels.z};
}

float& Preview(UiGroup group) { return Own().preview[PartOf(group)]; }
float& SettingsFreeze() { return Own().settingsFreeze; }

}  // namespace saltmere::UiScale
