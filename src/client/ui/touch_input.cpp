/*
 * Turns touches, or a mouse in development, into one frame's tap, pan and zoom, kept in a shared
 * Gestures state. The readers first bring that state up to date, so the order in which they are
 * called does not matter. One finger goes through Follow and two or more go through Pinch, which
 * ends the single-finger gesture.
 */
#include "client/ui/touch_input.h"

#include <utility>

#include "client/ui/ui_scale.h"
#include "platform/gui/current.h"
#include "platform/input/input.h"

namespace saltmere::TouchInput {
namespace {

constexpr float DragThresholdGui = 18;
constexpr double MaxTapTime = 0.5;
constexpr double LongPressTime = 0.45;
constexpr float MinWheel = 0.1f;

struct Gestures {
  void Update() {
    // Later calls in the same frame stop here; otherwise they would clear the tap and count the
    // pan twice.
    if (std::exchange(frame, Gui::Clock().FrameCount()) == Gui::Clock().FrameCount()) return;
    const Input& input = Gui::GetInput();
    tap.reset();
    pan = {};
    zoom = 1;
    UpdateMode(input);
    if (RealTouch()) {
      FollowFingers(input);
    } else if (MouseAsTouch()) {
      Follow({.position = input.MousePosition(),
              .delta = input.MouseDelta(),
              .began = input.ButtonDown(LeftButton),
              .ended = !input.ButtonHeld(LeftButton)});
    }
  }

  bool RealTouch() const { return Gui::IsPhone() && touchMode; }
  bool MouseAsTouch() const { return Gui::IsDev() && UiScale::IsMobile(); }

  // A phone with a mouse goes by whichever was used last.
  void UpdateMode(const Input& input) {
    if (input.ButtonDown(LeftButton) || input.ButtonDown(RightButton) || std::abs(input.Wheel()) > MinWheel) {
      touchMode = false;
    }
    // Checked after the mouse, so a new primary touch wins when both come in one frame.
    for (const Touch& touch : input.Touches()) touchMode |= touch.primary && touch.began;
  }

  void FollowFingers(const Input& input) {
    std::vector<Vec2> down;
    for (const Touch& touch : input.Touches()) {
      if (!touch.ended) down.push_back(touch.position);
    }
    if (down.size() >= 2) return Pinch(glm::distance(down[0], down[1]));
    lastPinch = 0;
    for (const Touch& touch : input.Touches()) {
      if (touch.primary) Follow(touch);
    }
  }

  void Pinch(float distance) {
    // Fingers going from 100 to 125 pixels apart give 0.8. In a pinch's first frame lastPinch is
    // 0, so zoom stays 1 instead of jumping.
    if (distance > 1 && lastPinch > 1) zoom = lastPinch / distance;
    lastPinch = distance;
    // The finger that remains after a pinch neither pans nor taps until a new touch begins.
    tracking = dragging = false;
  }

  void Follow(const Touch& touch) {
    if (touch.began) {
      tracking = true;
      dragging = false;
      startPos = touch.position;
      startTime = Gui::Time();
      // Decided once, where the press starts, so a drag from the sea goes on panning across a
      // window. Without a test, the press counts as on the sea.
      overUi = isOverUi && isOverUi(touch.position);
    }
    if (!tracking) return;
    if (touch.ended) {
      if (!dragging && !overUi && Gui::Time() - startTime <= MaxTapTime) tap = touch.position;
      tracking = dragging = false;
      return;
    }
    // Stays set once passed, so a finger that returns to its start is no tap. The threshold is in
    // general units: at scale 2 it is 36 pixels.
    dragging |= glm::distance(touch.position, startPos) / UiScale::SOf(UiGroup::General) > DragThresholdGui;
    if (dragging && !overUi) pan += touch.delta;
  }

  std::function<bool(Vec2)> isOverUi;
  bool touchMode = true;
  int64_t frame = -1;
  std::optional<Vec2> tap;
  Vec2 pan;
  float zoom = 1;
  bool tracking = false;
  bool dragging = false;
  bool overUi = false;
  Vec2 startPos;
  double startTime = 0;
  float lastPinch = 0;
};

const Gestures& Updated() {
  Update();
  return Gui::State<Gestures>();
}

}  // namespace

bool Active() { return Updated().RealTouch() || Updated().MouseAsTouch(); }
void Update() { Gui::State<Gestures>().Update(); }
std::optional<Vec2> Tap() { return Updated().tap; }
Vec2 Pan() { return Updated().pan; }
float Zoom() { return Updated().zoom; }
bool Holding() { return Updated().tracking; }
bool LongPress() {
  // True in each frame from 0.45 seconds on while the finger stays down, over the interface too.
  return Holding() && !Updated().dragging && Gui::Time() - Updated().startTime >= LongPressTime;
}
void SetOverUi(std::function<bool(Vec2)> test) { Gui::State<Gestures>().isOverUi = std::move(test); }

}  // namespace saltmere::TouchInput
