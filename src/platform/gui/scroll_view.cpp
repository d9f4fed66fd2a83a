/*
 * Clips content to a view and scrolls it by its bars or the wheel. The constructor handles a drag
 * and clamps the caller's position before it opens the clip, so content is placed with the new
 * offset within the same event. End closes the clip, then takes the wheel and paints the bars over
 * the content. The grip of a drag lives in the GUI context, so it outlasts the single ScrollView
 * object.
 */
#include "platform/gui/context.h"
#include "platform/gui/gui.h"

namespace saltmere::Gui {
namespace {

constexpr int Across = 0;
constexpr int Down = 1;
constexpr float UnitsPerNotch = 60;
constexpr float MinThumbLength = 24;
// Content that is too large by less than this comes from rounding and needs no bar.
constexpr float Slack = 0.5f;
constexpr Color TrackColor{0, 0, 0, 0.35f};
constexpr Color ThumbColor{0.72f, 0.6f, 0.38f, 0.75f};
constexpr Color ActiveThumbColor{0.95f, 0.8f, 0.5f, 0.95f};

}  // namespace

struct ScrollView::Bar {
  int id;
  Rect track;
  Rect thumb;
  float travel;
};

ScrollView::ScrollView(const Rect& view, Vec2& position, const Rect& content, ScrollBars bars)
    : view(view), position(position), range(content.Size() - view.Size()), bars(bars) {
  for (const int axis : {Across, Down}) {
    // Content smaller than the view gives a negative range, which also becomes zero.
    if (range[axis] < Slack) range[axis] = 0;
    if (HasBar(axis)) DragBar(axis);
    // This also pulls the position back when the content has shrunk since the last event.
    position[axis] = Clamp(position[axis], 0.0f, range[axis]);
  }
  BeginClip(view, view.Position() - content.Position() - position);
}

void ScrollView::End() {
  if (!open) return;
  open = false;
  EndClip();
  // Last, so that a view inside this one has had the wheel first.
  TurnWheel();
  for (const int axis : {Across, Down}) {
    if (HasBar(axis)) DrawBar(axis);
  }
}

ScrollView::Bar ScrollView::BarOf(int axis) const {
  const float shown = view.Size()[axis];
  // The thumb's share of the track is the view's share of the content. A view of 200 with a range
  // of 600 gives 200 * 200 / 800 = 50 and a travel of 150, so position 300 starts the thumb at 75.
  // A view shorter than the minimum gets a thumb of its own length.
  const float length = std::min(shown, std::max(MinThumbLength, shown * shown / (shown + range[axis])));
  const float travel = shown - length;
  const float start = travel * Clamp01(position[axis] / range[axis]);
  if (axis == Down) {
    const Rect track{view.Right() - BarWidth, view.y, BarWidth, view.height};
    return {ControlId("scroll bar", track), track, {track.x, track.y + start, BarWidth, length}, travel};
  }
  const Rect track{view.x, view.Bottom() - BarWidth, view.width, BarWidth};
  return {ControlId("scroll bar", track), track, {track.x + start, track.y, length, BarWidth}, travel};
}

void ScrollView::DragBar(int axis) {
  if (!Event().IsPointer()) return;
  const Bar bar = BarOf(axis);
  float& grip = CurrentGui().barGrip;
  if (PressedIn(bar.track)) {
    SetHotControl(bar.id);
    // A press beside the thumb brings its middle to the pointer.
    grip = Hovered(bar.thumb) ? (Mouse() - bar.thumb.Position())[axis] : bar.thumb.Size()[axis] / 2;
  }
  // A wheel event during a drag is left for TurnWheel.
  if (HotControl() != bar.id || Event().type == EventType::ScrollWheel) return;
  // Reverses BarOf: with a travel of 150 and a range of 600, a pointer 100 into the track with a
  // grip of 25 gives 75 / 150, position 300.
  position[axis] = range[axis] * InverseLerp(0, bar.travel, (Mouse() - bar.track.Position())[axis] - grip);
  Event().Use();
}

void ScrollView::DrawBar(int axis) const {
  if (!IsRepaint()) return;
  const Bar bar = BarOf(axis);
  const bool active = HotControl() == bar.id || (HotControl() == 0 && Hovered(bar.track));
  DrawShape(bar.track, TrackColor * Tint(), {BarWidth / 2});
  DrawShape(bar.thumb.Inset(1), (active ? ActiveThumbColor : ThumbColor) * Tint(), {BarWidth / 2});
}

void ScrollView::TurnWheel() {
  // With nothing to scroll the event is left for an outer view. Otherwise it is used even at the
  // end of the range, so the outer view does not start to move.
  if (Event().type != EventType::ScrollWheel || !Hovered(view) || range == Vec2()) return;
  for (const int axis : {Across, Down}) {
    position[axis] = Clamp(position[axis] + Event().wheel[axis] * UnitsPerNotch, 0.0f, range[axis]);
  }
  Event().Use();
}

}  // namespace saltmere::Gui
