/*
 * Turns a player's actions into input events and finds where to aim them among the texts that the
 * platform last showed. Send is the path for pointer, key and finger events: it injects one and
 * runs a frame, so that a press and its release are never seen in the same frame. Most actions
 * then settle, which gives the answer time to appear. A failed search reports itself and returns a
 * point off the screen, so the test runs on without hitting anything.
 */
#include "support/client/screen_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/text.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

using Event = InputEvent::Type;

constexpr int DragSteps = 4;
constexpr Vec2 Nowhere{-1000, -1000};

}  // namespace

void ScreenDriver::Steps(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool ScreenDriver::Shows(std::string_view piece) { return !FindAll(piece).empty(); }

std::vector<std::string> ScreenDriver::Texts() {
  std::vector<std::string> texts;
  for (const ShownText& shown : GetPlatform().ShownTexts()) texts.push_back(shown.text);
  return texts;
}

std::string ScreenDriver::AllText() { return Join(Texts(), "\n"); }

// Exact matches shut out the rest: with "Play" and "Play again" shown, "Play" finds the first
// alone. Both lists keep the order of drawing, on which the index in PlaceOf relies.
std::vector<ShownText> ScreenDriver::FindAll(std::string_view label) {
  std::vector<ShownText> exact, containing;
  for (const ShownText& shown : GetPlatform().ShownTexts()) {
    if (Contains(shown.text, label)) (shown.text == label ? exact : containing).push_back(shown);
  }
  return exact.empty() ? containing : exact;
}

Vec2 ScreenDriver::PlaceOf(std::string_view label, int nth) {
  const std::vector<ShownText> found = FindAll(label);
  // With three found, -1 becomes 2, the last drawn. An index still out of range is reported as
  // missing.
  const int index = nth < 0 ? Count(found) + nth : nth;
  return HasIndex(found, index) ? found[index].area.Center() : Missing(label);
}

Vec2 ScreenDriver::PlaceNear(std::string_view label, std::string_view neighbour) {
  const std::vector<ShownText> found = FindAll(label);
  if (found.empty()) return Missing(label);
  const Vec2 from = PlaceOf(neighbour);
  // A row is wide and low, so height tells rows apart better than distance does.
  const auto distance = [&](const ShownText& shown) {
    // Height counts four times: a button 100 pixels along the same row is at 100, while one
    // straight below by 30 is at 120 and loses.
    return glm::length((shown.area.Center() - from) * Vec2(1, 4));
  };
  return std::min_element(found.begin(), found.end(),
                          [&](const auto& a, const auto& b) { return distance(a) < distance(b); })
      ->area.Center();
}

Vec2 ScreenDriver::PlaceOfField(std::string_view name) {
  // All names are tried before any text, so a field that merely holds the word does not win over
  // the one that is called so.
  for (const auto key : {&ShownText::control, &ShownText::text}) {
    for (const ShownText& shown : GetPlatform().ShownTexts()) {
      if (!shown.control.empty() && shown.*key == name) return shown.area.Center();
    }
  }
  return Missing(name);
}

void ScreenDriver::ClickAt(Vec2 point, int button) {
  Send({.type = Event::PointerMove, .position = point});
  Send({.type = Event::PointerDown, .position = point, .button = button});
  ReleaseAt(point, button);
}

void ScreenDriver::DoubleClickAt(Vec2 point) {
  Send({.type = Event::PointerMove, .position = point});
  // The count travels in the events, so the double click does not hang on how fast the frames run.
  for (const int count : {1, 2}) {
    Send({.type = Event::PointerDown, .position = point, .clickCount = count});
    Send({.type = Event::PointerUp, .position = point, .clickCount = count});
  }
  Settle();
}

void ScreenDriver::Hover(Vec2 point) {
  Send({.type = Event::PointerMove, .position = point});
  Settle();
}

void ScreenDriver::PressAt(Vec2 point, int button) {
  Send({.type = Event::PointerMove, .position = point});
  Send({.type = Event::PointerDown, .position = point, .button = button});
  Settle();
}

void ScreenDriver::ReleaseAt(Vec2 point, int button) {
  Send({.type = Event::PointerUp, .position = point, .button = button});
  Settle();
}

void ScreenDriver::Drag(Vec2 from, Vec2 to, int button) {
  PressAt(from, button);
  // From 0 to 100 the pointer stops at 25, 50, 75 and 100, a frame each, so that the screen sees a
  // movement and not a jump.
  for (int i = 1; i <= DragSteps; ++i) {
    Send({.type = Event::PointerMove, .position = Lerp(from, to, static_cast<float>(i) / DragSteps)});
  }
  ReleaseAt(to, button);
}

void ScreenDriver::Wheel(Vec2 point, float notches) {
  // The wheel event carries no position, so the pointer has to be over the list beforehand.
  Send({.type = Event::PointerMove, .position = point});
  Send({.type = Event::Wheel, .wheel = {0, notches}});
  Settle();
}

void ScreenDriver::Press(Key key) {
  Send({.type = Event::KeyDown, .key = key});
  Release(key);
}

void ScreenDriver::PressWith(Key modifier, Key key) {
  Send({.type = Event::KeyDown, .key = modifier});
  Press(key);
  // The modifier goes up last, when the key has been pressed, released and settled, so that it is
  // held for all of that.
  Send({.type = Event::KeyUp, .key = modifier});
}

void ScreenDriver::Hold(Key key) {
  Send({.type = Event::KeyDown, .key = key});
  Settle();
}

void ScreenDriver::Release(Key key) {
  Send({.type = Event::KeyUp, .key = key});
  Settle();
}

void ScreenDriver::Type(std::string_view text) {
  // Goes by characters and not bytes, so that a letter of two bytes such as ğ arrives whole. All
  // of them are injected before the one frame that takes them in.
  for (const char32_t character : DecodeUtf8(text)) {
    GetPlatform().GetInput().InjectText(EncodeUtf8({&character, 1}));
  }
  Step();
  Settle();
}

void ScreenDriver::Fill(std::string_view field, std::string_view text) {
  // The click comes first: it gives the field the focus, and only then can it be told whether a
  // screen keyboard has opened. If so, its text is emptied directly; otherwise the keys select all
  // and delete.
  ClickAt(PlaceOfField(field));
  ScreenKeyboard& keyboard = GetPlatform().GetInput().Keyboard();
  if (keyboard.Visible()) {
    keyboard.SetText("");
  } else {
    PressWith(Key::LeftCtrl, Key::A);
    Press(Key::Backspace);
  }
  Type(text);
}

// Does not settle, and neither does FingerMove, so that several fingers can be set down and moved
// in successive frames; lifting one settles.
void ScreenDriver::FingerDown(int finger, Vec2 point) {
  Send({.type = Event::FingerDown, .position = point, .fingerId = finger});
}

void ScreenDriver::FingerMove(int finger, Vec2 point) {
  Send({.type = Event::FingerMove, .position = point, .fingerId = finger});
}

void ScreenDriver::FingerUp(int finger, Vec2 point) {
  Send({.type = Event::FingerUp, .position = point, .fingerId = finger});
  Settle();
}

void ScreenDriver::Tap(Vec2 point) {
  FingerDown(0, point);
  FingerUp(0, point);
}

void ScreenDriver::Send(InputEvent event) {
  GetPlatform().GetInput().Inject(std::move(event));
  Step();
}

Vec2 ScreenDriver::Missing(std::string_view what) {
  // Marks the test as failed without ending it.
  ADD_FAILURE() << '"' << what << "\" is not on the screen, which shows: " << Join(Texts(), " | ");
  return Nowhere;
}

}  // namespace saltmere
