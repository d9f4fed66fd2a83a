// How many pixels a GUI unit is. Each group of the interface has a size that the player chooses.
#pragma once

#include "platform/core/rect.h"
#include "platform/core/signal.h"

namespace saltmere {

struct Camera;

// The settings window has no size of its own, and follows the other windows.
enum class UiGroup { General, Minimap, Windows, Hud, Settings };

namespace UiScale {

// A phone, or the development mode's preview of its layout.
bool IsMobile();

// The first call of every GUI handler: selects the general group and raises Began.
void Begin();
// For what lies under the whole interface, as the framed view's backdrop does.
Signal<>& Began();

// Draws in this group's units from now on; returns the group before.
UiGroup Use(UiGroup group);
UiGroup Current();

class Scope {
 public:
  explicit Scope(UiGroup group) : before(Use(group)) {}
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  ~Scope() { Use(before); }

 private:
  UiGroup before;
};

float PercentOf(UiGroup group);
float SOf(UiGroup group);
// Of the current group, and outside the GUI pass of the general one.
float S();
// The screen's size in those units.
float W();
float H();

inline float Ratio(UiGroup group) { return SOf(group) / SOf(UiGroup::General); }
inline Vec2 ToGroup(Vec2 general, UiGroup group) { return general / Ratio(group); }
Rect ToGeneral(const Rect& r, UiGroup group);
inline Vec2 FromScreen(Vec2 pixels) { return pixels / S(); }
// To a whole pixel.
inline float Snap(float value) { return std::rint(value * S()) / S(); }

// y is from the bottom of the screen, so a GUI y is H() - y; a negative z is behind the camera.
Vec3 WorldToGui(const Camera& camera, Vec3 world);

// While above 0, the percentage that a group shows in place of its stored one.
float& Preview(UiGroup group);
// While above 0, the settings window's percentage, so that it keeps its size under a dragged slider.
float& SettingsFreeze();

}  // namespace UiScale
}  // namespace saltmere
