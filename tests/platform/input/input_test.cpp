/*
 * Drives Input without a window: events are injected, BeginFrame turns them into one frame's
 * state, and the queries then read that state. What is injected after a BeginFrame shows only from
 * the next one, so each test alternates the two. Input(true) selects the phone behaviour, where
 * the mouse acts as a touch.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace saltmere {
namespace {

using Type = InputEvent::Type;

constexpr Vec2 Screen{800, 600};

TEST(Key, StoredCodesKeepTheirMeaning) {
  const std::pair<int, const char*> codes[] = {
      {1, "Space"},   {15, "A"},         {40, "Z"},  {47, "Digit7"}, {50, "Digit0"}, {56, "RightCtrl"},
      {60, "Escape"}, {65, "Backspace"}, {95, "F2"}, {9999, ""},     {-1, ""}};
  // A code that names no key gives an empty name, and asking whether it is held gives false.
  for (const auto& [code, name] : codes) EXPECT_EQ(NameOf(static_cast<Key>(code)), name);
  EXPECT_EQ(NameOf(Key::Numpad5), "Numpad5");
  EXPECT_FALSE(Input().KeyHeld(static_cast<Key>(9999)));
}

TEST(Input, APressCountsForOneFrameEvenWhenItEndsInIt) {
  Input input;
  input.Inject({.type = Type::KeyDown, .key = Key::LeftCtrl});
  input.InjectClick({10, 20});
  input.InjectKeyStroke(Key::V);
  input.BeginFrame(Screen);
  EXPECT_TRUE(input.KeyDown(Key::V) && !input.KeyHeld(Key::V) && input.ButtonDown(LeftButton));
  EXPECT_EQ(input.FirstKeyDown(), Key::V);
  // The mouse position counts y from the bottom, 600 - 20 = 580, while events keep the y they were
  // injected with.
  EXPECT_EQ(input.MousePosition(), Vec2(10, 580));
  // The key stroke sets neither modifiers nor position: its event takes them from the held
  // LeftCtrl and the last click.
  EXPECT_TRUE(input.Events().back().modifiers.control);
  EXPECT_EQ(input.Events().back().position, Vec2(10, 20));

  input.Inject({.type = Type::KeyDown, .key = Key::LeftCtrl, .repeat = true});
  input.BeginFrame(Screen);
  // A repeat is still listed as an event but is no new press.
  EXPECT_EQ(input.FirstKeyDown(), Key::None);
  EXPECT_EQ(input.Events().size(), 1u);
}

TEST(Input, LosingTheFocusLetsGoOfEverything) {
  Input input;
  input.Inject({.type = Type::KeyDown, .key = Key::W});
  input.Inject({.type = Type::PointerDown});
  input.Inject({.type = Type::FocusLost});
  input.BeginFrame(Screen);
  EXPECT_FALSE(input.KeyHeld(Key::W) || input.ButtonHeld(LeftButton));
  // The release comes third, right after the two presses, though only FocusLost was injected
  // there.
  EXPECT_EQ(input.Events()[2].type, Type::PointerUp);
}

TEST(Input, OnAPhoneTheMouseIsAFingerAndOnlyTheFirstFingerPoints) {
  Input input(true);
  input.Inject({.type = Type::PointerMove, .position = {5, 5}});
  input.Inject({.type = Type::PointerDown, .position = {100, 100}});
  input.Inject({.type = Type::FingerDown, .position = {300, 300}, .fingerId = 7});
  input.BeginFrame(Screen);
  ASSERT_EQ(input.Touches().size(), 2u);
  // The move with no button down and finger 7 add no pointer event.
  ASSERT_EQ(input.Events().size(), 1u);
  EXPECT_EQ(input.PointerPosition(), Vec2(100, 100));

  input.Inject({.type = Type::PointerUp, .position = {110, 90}});
  input.BeginFrame(Screen);
  // Touch deltas grow upwards: y goes from 600 - 100 = 500 to 600 - 90 = 510.
  EXPECT_EQ(input.Touches()[0].delta, Vec2(10, 10));
  EXPECT_TRUE(input.Touches()[0].ended && input.ButtonUp(LeftButton));
  // An ended touch stays listed for the frame it ends in, then goes, leaving finger 7.
  input.BeginFrame(Screen);
  EXPECT_EQ(input.Touches().size(), 1u);
}

TEST(ScreenKeyboard, TakesTheTypingWhileItShows) {
  Input input(true);
  input.Keyboard().Open("ş🔒");
  // Backspace removes the whole last character, four bytes in UTF-8, not one byte.
  input.InjectKeyStroke(Key::Backspace);
  input.InjectText("ğ");
  input.InjectKeyStroke(Key::Enter);
  input.BeginFrame(Screen);
  EXPECT_EQ(input.Keyboard().Text(), "şğ");
  EXPECT_EQ(input.Keyboard().GetStatus(), ScreenKeyboard::Status::Done);
  EXPECT_FALSE(input.KeyDown(Key::Enter));

  Input desktop;
  desktop.Keyboard().Open("");
  EXPECT_FALSE(desktop.Keyboard().Visible());
}

}  // namespace
}  // namespace saltmere
