#include "client/hud/view_sliders.h"

#include "client/sea/camera_follow.h"
#include "client/sea/frame_view.h"
#include "client/ui/game_settings.h"
#include "client/ui/map_grid.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "client/ui/windows.h"

namespace saltmere {
namespace {

constexpr float Breadth = 26;
constexpr float TrackMargin = 10;

// A rectangle measured along a slider's axis and across it.
Rect Oriented(int axis, Vec2 center, float along, float across) {
  return axis == 0 ? Rect::Centered(center, along, across) : Rect::Centered(center, across, along);
}

void DrawPanel(const Rect& panel, const Rect& track) {
  UiDraw::Rect(panel.Moved(2, 3), Black.WithAlpha(0.35f));
  UiDraw::Panel(panel, {0.13f, 0.09f, 0.06f, 0.82f}, 1, GoldDim);
  UiDraw::Rect(track.Inset(-1), Black.WithAlpha(0.6f));
  UiDraw::VGrad(track, {0.35f, 0.3f, 0.25f, 1}, {0.18f, 0.15f, 0.12f, 1});
}

void DrawKnob(int axis, Vec2 center, bool hot) {
  UiDraw::Button3D(Oriented(axis, center, 12, 20),
                   hot ? Color{0.78f, 0.6f, 0.3f, 1} : Color{0.62f, 0.47f, 0.22f, 1}, hot, true, Gold);
  const float gripLength = axis == 0 ? 12 : 10;
  center[axis] -= 0.5f;
  UiDraw::Rect(Oriented(axis, center, 1, gripLength), {0.2f, 0.12f, 0.05f, 0.8f});
  center[axis] += 2;
  UiDraw::Rect(Oriented(axis, center, 1, gripLength), {1, 0.92f, 0.7f, 0.5f});
}

}  // namespace

void ViewSliders::DrawZoomSlider() {
  const Rect panel =
      UiLayout::Placed("zoom", {MapGrid::LeftW() + 8, std::rint(UiScale::H() / 2 - 70), Breadth, 140});
  if (const auto t = Slide(zoomKnob, panel, camera.ZoomT(), "Yakınlaştır / uzaklaştır")) camera.SetZoomT(*t);
}

void ViewSliders::DrawFrameSlider() {
  if (!windows.framedView || !GameSettings::FrameSlider()) return;
  const Rect frame = FrameView::Compute(1);
  const Rect panel =
      UiLayout::Placed("framesize", {std::rint(std::min(frame.Right() + 42, UiScale::W() - 182)),
                                     std::rint(frame.Center().y - Breadth / 2), 170, Breadth});
  const GameSettings::Number& percent = GameSettings::FramePercent;
  if (const auto t = Slide(frameKnob, panel, InverseLerp(percent.min, percent.max, percent()),
                           fmt::format("Çerçeve boyutu: %{}", percent()))) {
    percent.Set(RoundToInt(Lerp(percent.min, percent.max, *t)));
  }
}

std::optional<float> ViewSliders::Slide(Knob& knob, const Rect& panel, float t, std::string tip) {
  windows.hudRects.push_back(panel.Scaled(1 / UiScale::Ratio(UiGroup::Hud)));
  const int axis = knob.axis;
  const float start = panel.Position()[axis] + TrackMargin;
  const float length = panel.Size()[axis] - 2 * TrackMargin;
  Vec2 center = panel.Center();
  center[axis] = start + length * Clamp01(t);
  const Rect reach = Oriented(axis, center, 20, 24);
  const int control = Gui::ControlId(knob.control);
  const bool held = Gui::HotControl() == control;

  DrawPanel(panel, Oriented(axis, panel.Center(), length, 4));
  DrawKnob(axis, center, held || Gui::Hovered(reach));
  if (UiLayout::Editing()) return std::nullopt;
  if (Gui::Hovered(panel) && !held && windows.openCategory < 0 && UiDraw::TipsAllowed())
    windows.SetHudTip(std::move(tip), panel);

  if (Gui::PressedIn(reach)) {
    Gui::SetHotControl(control);
    knob.grab = Gui::Mouse()[axis] - center[axis];
  }
  UiDraw::ConsumePress(panel);
  GuiEvent& event = Gui::Event();
  const bool dragged = held && event.type == EventType::MouseDrag;
  if (dragged || (held && event.type == EventType::MouseUp)) event.Use();
  if (!dragged) return std::nullopt;
  return Clamp01((Gui::Mouse()[axis] - knob.grab - start) / length);
}

}  // namespace saltmere
