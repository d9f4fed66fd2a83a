// The parts of UiDraw that take input: finger scrolling, the number box and window dragging.
#include <glm/common.hpp>
#include <map>
#include <string>
#include <utility>

#include "client/ui/touch_input.h"
#include "client/ui/ui_draw.h"
#include "client/ui/ui_scale.h"
#include "platform/core/text.h"
#include "platform/gui/control_label.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace saltmere::UiDraw {
namespace {

constexpr Color SelectedNumber{0.3f, 0.55f, 0.95f, 0.5f};

template <class T>
using ByKey = std::map<std::string, T, std::less<>>;

// The string is built only for a new key. References into a std::map outlive later insertions, so
// callers may hold the result.
template <class T>
T& EntryOf(ByKey<T>& map, std::string_view key) {
  const auto known = map.find(key);
  return known != map.end() ? known->second : map[std::string(key)];
}

// The glide of a view after the finger lifts, in units per second. The speed decays exponentially:
// from 1000 it falls below MinSpeed after about 0.7 seconds.
struct Fling {
  static constexpr float ScrollFriction = 7;
  static constexpr float MinSpeed = 8;
  static constexpr float MaxStepTime = 0.05f;

  void Step(float& y, float maxY) {
    const int64_t now = Gui::Clock().FrameCount();
    // The frame check keeps a second repaint in one frame from moving the view twice.
    if (std::abs(velocity) <= 0.5f || frame == now) return;
    frame = now;
    // After a long frame the view moves by at most 0.05 seconds' worth, so it does not leap.
    const float dt = std::min(Gui::Clock().DeltaTime(), MaxStepTime);
    y = Clamp(y + velocity * dt, 0.0f, maxY);
    velocity *= std::exp(-ScrollFriction * dt);
    if (y >= maxY || y <= 0 || std::abs(velocity) < MinSpeed) velocity = 0;
  }

  float velocity = 0;
  int64_t frame = -1;
};

// The one finger press that may become a scroll. It stays undecided until it has moved more than
// 12 units, mainly up or down; until then its events are left for the controls in the view.
struct Swipe {
  static constexpr float Threshold = 12;
  static constexpr float ScrollMomentumScale = 0.55f;
  static constexpr float MaxFlingSpeed = 2500;
  // A finger that has rested this long before it lifts leaves the view where it is.
  static constexpr double RestTime = 0.08;

  void Press(std::string_view view) {
    *this = {.key = std::string(view), .start = Gui::Mouse(), .last = Gui::Mouse(), .lastTime = Gui::Time()};
    down.Take();
  }

  void Drag(float& y, float maxY) {
    const Vec2 pointer = Gui::Mouse();
    const Vec2 travelled = glm::abs(pointer - start);
    if (!scrolling && travelled.y > Threshold && travelled.y > travelled.x) {
      scrolling = true;
      // Takes the press away from the control that got it at touch-down, since it has turned out
      // to be a scroll.
      Gui::SetHotControl(0);
    }
    if (scrolling) {
      // Measured from the last event and not from the start, so the view does not jump by the
      // threshold when scrolling begins. A finger moving up from 200 to 190 adds 10 to y.
      const float step = pointer.y - last.y;
      y = Clamp(y - step, 0.0f, maxY);
      // The floor avoids a division by zero when two events carry the same time.
      const float elapsed = std::max(0.001f, static_cast<float>(Gui::Time() - lastTime));
      // Averages each sample half and half with the earlier speed, to smooth out jitter: 10 units
      // in 0.02 seconds are 500, which takes a speed of 0 to 250.
      velocity += (-step / elapsed - velocity) * 0.5f;
      lastTime = Gui::Time();
      Gui::Event().Use();
    }
    last = pointer;
  }

  void Release(Fling& fling) const {
    if (!scrolling) return;
    // The lift that ends a scroll is used up, so it does not also count as a click. A press that
    // never scrolled keeps its event.
    Gui::Event().Use();
    const bool moving = Gui::Time() - lastTime < RestTime;
    fling.velocity = moving ? Clamp(velocity * ScrollMomentumScale, -MaxFlingSpeed, MaxFlingSpeed) : 0;
  }

  std::string key;
  Gui::Grab down;
  bool scrolling = false;
  Vec2 start;
  Vec2 last;
  float velocity = 0;
  double lastTime = 0;
};

struct TouchScrolling {
  Swipe swipe;
  ByKey<Fling> flings;
};

// The edit of one number box at a time, shared by all of them: editId tells whose it is and is
// empty when none is edited. The text may be unfinished or below the minimum; IntField clamps what
// it returns.
struct NumberEdit {
  void Begin(std::string_view id, int value, int min, int maxLen) {
    Gui::Focus(id);
    takesSign = min < 0;
    editId = id;
    editBuf = std::to_string(value);
    allSelected = false;
    onScreen = Gui::OpenKeyboard(editBuf, !takesSign, maxLen);
  }

  void End() {
    // The focus may have gone to another control by now, and that one must keep it.
    if (Gui::HasFocus(editId)) Gui::ClearFocus();
    editId.clear();
  }

  void LimitTo(int max) {
    // Digits that do not parse are too many even for 64 bits.
    if (!editBuf.empty() && editBuf[0] != '-' && ParseLong(editBuf).value_or(LongMax) > max)
      editBuf = std::to_string(max);
  }

  // The screen keyboard holds the text itself, so it is read, cleaned and written back: "12a3"
  // becomes "123". A minus survives only in front, and only if the minimum is below zero.
  void FollowKeyboard(int max) {
    ScreenKeyboard& keyboard = Gui::GetInput().Keyboard();
    editBuf = keyboard.Text();
    const bool negative = takesSign && editBuf.starts_with('-');
    std::erase_if(editBuf, [](char character) { return character < '0' || character > '9'; });
    if (negative) editBuf.insert(0, "-");
    LimitTo(max);
    keyboard.SetText(editBuf);
    // Hiding the keyboard ends the edit, as Enter does on a real one.
    if (!keyboard.Visible()) End();
  }

  // What Ctrl+A selected goes with the next digit or deletion, as in a text field.
  void TakeKey(const GuiEvent& event, int max, int maxLen) {
    if (event.IsShortcut(Key::A)) {
      allSelected = true;
    } else if (event.key == Key::Backspace || event.key == Key::Delete) {
      if (std::exchange(allSelected, false)) editBuf.clear();
      if (!editBuf.empty()) editBuf.pop_back();
    } else if (event.IsEnter() || event.key == Key::Escape) {
      End();
    } else if (event.character == U'-' && takesSign && (allSelected || editBuf.empty() || editBuf == "0")) {
      editBuf = "-";
      allSelected = false;
    } else if (event.character >= U'0' && event.character <= U'9') {
      if (std::exchange(allSelected, false) || editBuf == "0") editBuf.clear();
      // The length is checked before the limit: with a maximum of 100, typing 5 after "12" makes
      // 125, which LimitTo turns into "100".
      if (Count(editBuf) < maxLen) editBuf += static_cast<char>(event.character);
      LimitTo(max);
    }
  }

  std::string editId;
  std::string editBuf;
  bool allSelected = false;
  bool takesSign = false;
  bool onScreen = false;
};

struct WindowPositions {
  ByKey<Vec2> winOffsets;
  Gui::Grab dragging;
  std::string dragKey;
  // Pointer minus offset at the press. Grabbed at 300 with offset 40 it is 260, so a pointer at
  // 320 gives offset 60.
  Vec2 dragGrab;
};

// So much of a window stays on the screen.
constexpr float MinWindowShown = 120;

}  // namespace

// Call it for each event with the view's own key. The press is not used here, so a button inside
// can still be clicked if no scroll follows.
void TouchScroll(std::string_view key, const Area& area, Vec2& scroll, float contentHeight) {
  if (!TouchInput::Active()) return;
  auto& [swipe, flings] = Gui::State<TouchScrolling>();
  Fling& fling = EntryOf(flings, key);
  // Content of 900 in an area of 600 scrolls to 300 at most; shorter content does not scroll.
  const float maxY = std::max(0.0f, contentHeight - area.height);
  const bool touched = swipe.down && swipe.key == key;

  const EventType type = Gui::Event().type;
  if (type == EventType::Repaint) fling.Step(scroll.y, maxY);
  if (type == EventType::MouseDrag && touched) swipe.Drag(scroll.y, maxY);
  if (type == EventType::MouseUp && touched) swipe.Release(fling);
  if (Gui::PressedIn(area)) {
    swipe.Press(key);
    // Touching a gliding view stops it.
    fling.velocity = 0;
  }
}

// Returns the edited number on each call, not just at the end. When the edit ends, the value
// passed in comes back, so the caller must store the result and pass it in again.
int IntField(const Area& r, std::string_view id, int value, int min, int max, int maxLen,
             const TextStyle& style) {
  NumberEdit& edit = Gui::State<NumberEdit>();
  GuiEvent& event = Gui::Event();
  const auto editing = [&] { return edit.editId == id; };
  if (editing() && !Gui::KeepFocus(id)) edit.End();
  if (editing() && edit.onScreen) edit.FollowKeyboard(max);

  if (Gui::PressedIn(r)) {
    edit.Begin(id, value, min, maxLen);
    event.Use();
  } else if (editing() && event.rawType == EventType::MouseDown && !Gui::Hovered(r)) {
    // Also when a button drawn earlier has used the press: the edit must not overwrite what that button sets.
    edit.End();
  } else if (editing() && event.type == EventType::KeyDown) {
    edit.TakeKey(event, max, maxLen);
    // Used whether TakeKey accepted the key or not, so typing does not reach controls that are
    // drawn later.
    event.Use();
  }

  if (Gui::IsRepaint()) {
    if (editing() && edit.allSelected) UiDraw::Rect(r.Inset(2), SelectedNumber);
    Gui::ControlLabel(r, id, editing() ? edit.editBuf + BlinkingCaret() : std::to_string(value), style,
                      editing());
  }
  // Text that is no number counts as 0 and is then clamped. With a range of 10 to 500, typing "2"
  // returns 10 while the box shows 2, and "25" returns 25.
  return editing() ? static_cast<int>(Clamp(ParseLong(edit.editBuf).value_or(0), min, max)) : value;
}

const char* BlinkingCaret() { return std::fmod(Gui::Time(), 1.0) < 0.55 ? "|" : " "; }

Area DragWindow(std::string_view key, const Area& base, float headerHeight) {
  WindowPositions& windows = Gui::State<WindowPositions>();
  Vec2& offset = EntryOf(windows.winOffsets, key);
  // The drag state is shared by all windows, so the key must match too.
  if (windows.dragging && windows.dragKey == key && Gui::Event().type == EventType::MouseDrag) {
    offset = Gui::Mouse() - windows.dragGrab;
    Gui::Event().Use();
  } else if (!windows.dragging &&
             Gui::PressedIn({base.x + offset.x, base.y + offset.y, base.width, headerHeight})) {
    windows.dragging.Take();
    windows.dragKey = key;
    windows.dragGrab = Gui::Mouse() - offset;
  }
  // Clamped on each call, so a window also comes back when the screen shrinks. A base from 200 to
  // 600 on a screen 1000 wide allows offsets from -480 to 680, leaving 120 units in view at either
  // side.
  offset.x = Clamp(offset.x, MinWindowShown - base.Right(), UiScale::W() - MinWindowShown - base.x);
  // Keeps the whole header on the screen, or the window could no longer be grabbed.
  offset.y = Clamp(offset.y, -base.y, UiScale::H() - headerHeight - base.y);
  return base.Moved(offset.x, offset.y);
}

// Swallows a press inside r, so that what is drawn later does not get it.
bool ConsumePress(const Area& r) {
  if (Gui::Event().type != EventType::MouseDown || !Gui::Hovered(r)) return false;
  Gui::Event().Use();
  return true;
}

void ResetWindowPositions() { Gui::State<WindowPositions>().winOffsets.clear(); }

}  // namespace saltmere::UiDraw
