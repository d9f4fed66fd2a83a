/*
 * Runs the widgets in a simulated GUI: a test supplies the draw function, sends presses, moves and
 * keys, and reads what the function wrote into captured variables. Widgets are handled while they
 * are drawn, so their order within a frame decides who gets a click, and state such as a drag or a
 * focus has to survive from one frame to the next. Most tests share a phone screen of 1280 by 720,
 * where units and pixels are equal.
 */
#include <gtest/gtest.h>

#include "client/ui/game_settings.h"
#include "client/ui/key_bindings.h"
#include "client/ui/map_grid.h"
#include "client/ui/touch_input.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "client/ui/windows.h"
#include "platform/core/preferences.h"
#include "support/test_gui.h"

namespace saltmere {
namespace {

// A phone of this height has one pixel to the unit.
class WidgetTest : public testing::Test, public TestGui {
 protected:
  WidgetTest() : TestGui({.phone = true, .screenSize = {1280, 720}}) {}

  Windows windows;
};

TEST(IntFieldTest, TakesDigitsUpToItsLimits) {
  TestGui gui;
  int value = 0;
  gui.draw = [&] {
    if (Gui::Button({0, 50, 100, 24})) value = 77;
    value = UiDraw::IntField({0, 0, 100, 24}, "gold", value, 1, 2000000000, 10, FieldStyle);
  };
  gui.Click({10, 10});
  gui.Type("5x");
  EXPECT_EQ(value, 5);
  gui.Stroke(Key::Backspace);
  // An emptied field counts as its minimum.
  EXPECT_EQ(value, 1);
  // The typed number is too big for a 32-bit int, so it has to be limited before it becomes one.
  gui.Type("3000000000");
  EXPECT_EQ(value, 2000000000);
  // The button sets the value from outside. The field must give up its focus and its text, or it
  // would put 2,000,000,000 back over the 77.
  gui.Click({10, 60});
  EXPECT_EQ(value, 77);
  EXPECT_FALSE(Gui::AnyFocus());
}

TEST(IntFieldTest, WhatIsSelectedGoesWithTheNextDigitOrDeletion) {
  TestGui gui;
  int value = 1000;
  gui.draw = [&] {
    value = UiDraw::IntField({0, 0, 100, 24}, "price", value, 0, 2000000000, 10, FieldStyle);
  };
  gui.Click({10, 10});
  gui.Stroke(Key::A, Key::LeftCtrl);
  // A keyboard sends the press of a digit's key before the digit itself.
  gui.Stroke(Key::Digit1);
  // The bare key press must leave the selection alone, or these digits would be added to the old
  // 1000 instead of replacing it.
  gui.Type("1100");
  EXPECT_EQ(value, 1100);
  gui.Stroke(Key::A, Key::LeftCtrl);
  gui.Stroke(Key::Backspace);
  gui.Type("7");
  EXPECT_EQ(value, 7);
}

TEST_F(WidgetTest, ADisabledButtonSwallowsItsClick) {
  bool fired = false;
  draw = [&] {
    // Stands for whatever lies behind: it would fire if the disabled button let the click through.
    fired |= BigButton({0, 0, 100, 30}, "Al", GreenBtn, GreenBtnHi, false, Gui::Mouse());
    fired |= Gui::Button({0, 0, 500, 500});
  };
  Click({10, 10});
  EXPECT_FALSE(fired);
  // Text that is too wide shrinks down to 9 and no further, and a size already below that is kept.
  EXPECT_EQ(FitFont("Çok uzun bir yazı", 20, 15), 9);
  EXPECT_EQ(FitFont("Çok uzun bir yazı", 20, 8), 8);
}

TEST_F(WidgetTest, ADragEndsEvenWhenItsOwnerMissesTheRelease) {
  bool firstOpen = true;
  Rect second;
  float value = 0;
  draw = [&] {
    if (firstOpen) UiDraw::DragWindow("ship", {600, 0, 300, 200}, 30);
    second = UiDraw::DragWindow("market", {100, 300, 300, 200}, 30);
    value = Slider({0, 600, 100, 14}, value, 50, 150, "zoom");
  };
  Press({610, 10});
  // The ship window is no longer drawn when the button is released, so it cannot end its own drag.
  // If the drag lived on, the market window could not be moved next.
  firstOpen = false;
  Release({610, 10});
  Drag({390, 310}, {0, 0});
  // The pointer moves by (-390, -310), which would give (-290, -10). The window is held so that
  // 120 of its 300 units stay in view, and its top edge too.
  EXPECT_EQ(second.Position(), Vec2(-180, 0));
  Drag({-5, 605}, {75, 100});
  // The slider can be grabbed slightly outside its edge and then follows x alone: 50 + 0.75 * 100
  // = 125.
  EXPECT_EQ(value, 125);
}

TEST_F(WidgetTest, AFingerScrollsFlingsAndCancelsTheButtonUnderIt) {
  Vec2 scroll;
  int fired = 0;
  draw = [&] {
    UiDraw::TouchScroll("list", {0, 0, 200, 300}, scroll, 5000);
    const Gui::ScrollView view({0, 0, 200, 300}, scroll, {0, 0, 180, 5000});
    fired += Gui::Button({0, 0, 180, 5000});
  };
  // Twenty across and ten up is no scroll, so the button still gets its click.
  Drag({50, 200}, {70, 190});
  EXPECT_EQ(fired, 1);
  Press({50, 200});
  Move({55, 187});
  // The finger rests before it lifts, so no fling is added and the scroll is exactly the 13 it
  // moved.
  Frame(0.1);
  Release({55, 187});
  EXPECT_EQ(scroll.y, 13);
  Drag({50, 200}, {50, 150});
  // Released in motion: 13 + 50 = 63, and the fling carries it further.
  EXPECT_GT(scroll.y, 63);
  EXPECT_EQ(fired, 1);
}

TEST_F(WidgetTest, TipsNeedALongPressAndATapAShortOne) {
  draw = TouchInput::Update;
  Click({50, 20});
  // Taps are counted from the bottom of the screen: 720 - 20 = 700.
  EXPECT_EQ(TouchInput::Tap(), Vec2(50, 700));
  Press({50, 20});
  EXPECT_FALSE(UiDraw::TipsAllowed());
  Frame(0.6);
  EXPECT_TRUE(UiDraw::TipsAllowed());
  Release({50, 20});
  EXPECT_FALSE(TouchInput::Tap());
}

TEST_F(WidgetTest, APopupGetsTheClickBeforeWhatLiesUnderIt) {
  std::string fired;
  draw = [&] {
    UiScale::Begin();
    PopupGuard::Begin();
    if (Gui::Button({0, 0, 400, 400})) fired += "hud ";
    PopupGuard::Draw({0, 0, 100, 100});
    if (Gui::Button({0, 0, 100, 100})) fired += "popup ";
    PopupGuard::End();
  };
  // The lower button is drawn first and can only know the popup's area from an earlier frame,
  // hence the frames before the click.
  Frame();
  Frame();
  Click({50, 50});
  Click({150, 50});
  EXPECT_EQ(fired, "popup hud ");
}

TEST_F(WidgetTest, TheLayoutEditorMovesStoresAndUndoes) {
  Gui::Prefs().SetFloat("Saltmere.Arayuz.hud.x", 30);
  Rect bar;
  draw = [&] {
    UiScale::Begin();
    UiLayout::UpdateKeys();
    UiLayout::HandleInput();
    bar = UiLayout::Placed("bar", {300, 600, 652, 76});
    UiLayout::DrawOverlay();
  };
  UiLayout::Begin();
  Frame();
  // The bar has no place of its own yet and follows the stored hud offset: 300 + 30.
  EXPECT_EQ(bar.x, 330);
  Drag({340, 610}, {1240, 610});
  EXPECT_EQ(bar.Right(), 1280);
  Stroke(Key::Enter);
  // The offset is stored as dragged, 30 + 900 = 930. The limit is applied on placing, where 300 +
  // 930 is brought back to 1280 - 652 = 628.
  EXPECT_EQ(Gui::Prefs().GetFloat("Saltmere.Arayuz.bar.x"), 930);

  UiLayout::Begin();
  // Hits the overlay's reset, which puts the bar at its first place; Escape drops that and returns
  // to what was stored.
  Click({640, 140});
  EXPECT_EQ(bar.x, 300);
  Stroke(Key::Escape);
  EXPECT_EQ(bar.Right(), 1280);
}

TEST_F(WidgetTest, OneWindowIsOpenAndEachOwnsItsPlace) {
  windows.marketOpen = windows.cartOpen = windows.settingsOpen = true;
  windows.SetCapturingKey(3);
  windows.Open(WindowCode::Quests);
  EXPECT_FALSE(windows.marketOpen || windows.cartOpen || windows.settingsOpen || KeyBindings::Capturing());
  EXPECT_FALSE(windows.Toggle(WindowCode::Quests));
  EXPECT_FALSE(windows.AnyWindowOpen());

  GameSettings::SetUiPartPercent(2, 200);
  windows.questWindowRect = {100, 100, 50, 50};
  // At 200 percent the window covers 200 to 300, so 250 is inside and 125 is not. The y is given
  // from the bottom.
  EXPECT_TRUE(windows.IsOverUI({250, 720 - 250}));
  EXPECT_FALSE(windows.IsOverUI({125, 720 - 125}));
  MapGrid::SetInGame(true);
  EXPECT_TRUE(windows.IsOverUI({26, 400}));
  EXPECT_FALSE(windows.IsOverUI({27, 400}));
}

TEST(ClipMenuTest, PastesOneLineAndCopiesWithAToast) {
  TestGui gui;
  Windows windows;
  std::string text = "x";
  gui.draw = [&] {
    InputContextMenu(windows, {0, 0, 100, 24}, Gui::Mouse(), text,
                     [&](std::string to) { text = std::move(to); });
  };
  Gui::GetInput().SetClipboard(" abc\ndef\n");
  gui.Click({10, 10});
  EXPECT_FALSE(windows.clip.clipOpen);
  gui.Click({10, 10}, RightButton);
  ASSERT_EQ(windows.clip.clipItems.size(), 3u);
  windows.clip.clipItems[0].act();
  // The pasted text is trimmed, its inner line break becomes a space, and it is added to the "x"
  // already there.
  EXPECT_EQ(text, "xabc def");
  windows.clip.clipItems[1].act();
  EXPECT_EQ(windows.toasts.at(0).text, "Kopyalandı");
}

}  // namespace
}  // namespace saltmere
