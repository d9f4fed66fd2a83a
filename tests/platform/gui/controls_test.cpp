/*
 * Plays mouse, key and text input to an immediate-mode GUI and checks what the controls return. A
 * test sets draw to a function that calls the controls, then sends input through helpers such as
 * Click, Drag and Stroke, and the controls write their results into the test's variables. Focus,
 * the held control and other GUI state live in the platform between frames, so the steps of a test
 * build on each other.
 */
#include <gtest/gtest.h>

#include "platform/gui/text_editor.h"
#include "support/test_gui.h"

namespace saltmere {
namespace {

class GuiTest : public testing::Test, public TestGui {};

TEST_F(GuiTest, InputGoesTopDownAndPaintBottomUp) {
  std::string order;
  const auto handler = [&](int depth, char name) {
    return GuiHandler{depth, [&order, name] { order += name; }};
  };
  platform.GetInput().InjectKeyStroke(Key::A);
  platform.BeginFrame();
  platform.RunGui({handler(0, 'a'), handler(-100, 'b'), handler(0, 'c'), handler(50, 'd')});
  // Lower depths lie on top. The key goes through b, a, c, d and painting through d, a, c, b. The
  // two handlers of equal depth keep their given order in both passes, so painting is not simply
  // the reverse of input.
  EXPECT_EQ(order, "bacddacb");
}

TEST_F(GuiTest, AButtonFiresOnlyWhenPressedAndReleasedInside) {
  std::string fired;
  bool masked = false;
  draw = [&] {
    const Gui::EventMask mask(masked);
    // At scale 2 the first two buttons cover pixels 0 to 40 in height and the third 40 to 80. x
    // lies exactly under a and must never fire, as the first button called takes the press.
    Gui::SetScale(2);
    if (Gui::Button({0, 0, 50, 20})) fired += 'a';
    if (Gui::Button({0, 0, 50, 20})) fired += 'x';
    if (Gui::Button({0, 20, 50, 20})) fired += 'b';
  };
  Click({90, 30});
  Drag({90, 30}, {90, 70});
  Click({90, 70}, RightButton);
  EXPECT_EQ(fired, "a");

  Press({90, 70});
  // Letting go of the hold between press and release cancels the click, and so does a mask that
  // comes up in between.
  Gui::SetHotControl(0);
  Release({90, 70});
  Press({90, 70});
  masked = true;
  Release({90, 70});
  EXPECT_EQ(fired, "a");
  EXPECT_EQ(Gui::HotControl(), 0);
}

TEST_F(GuiTest, AButtonStaysHeldWhileItMovesAndOthersAppear) {
  float x = 0;
  int fired = 0;
  draw = [&] {
    // Once x is 4, another button is called first and the held one has a new rectangle, so neither
    // its place in the order nor its position may be what identifies it.
    if (x > 0) Gui::Button({300, 0, 50, 20});
    fired += Gui::Button({x, 0, 50, 20});
  };
  Press({25, 10});
  x = 4;
  Move({29, 10});
  Release({29, 10});
  EXPECT_EQ(fired, 1);
}

TEST_F(GuiTest, AScrollViewShiftsClipsAndScrolls) {
  Vec2 scroll;
  int clicked = -1;
  draw = [&] {
    const Gui::ScrollView view({100, 100, 200, 100}, scroll, {0, 0, 182, 500});
    for (int row = 0; row < 10; ++row) {
      const Rect r{0, 50.0f * static_cast<float>(row), 182, 50};
      Gui::Label(r, std::to_string(row), LabelStyle);
      if (Gui::Button(r)) clicked = row;
    }
  };
  // Below the view, which ends at y = 200. Without clipping, the click would hit row 2 at 125 in
  // the content.
  Click({150, 225});
  EXPECT_EQ(clicked, -1);
  Move({150, 150});
  Send({.type = InputEvent::Type::Wheel, .wheel = {0, -2}});
  Click({150, 110});
  EXPECT_EQ(clicked, 2);

  // Pulls the scroll bar far past its end. The offset stops at 500 - 100 = 400, where only rows 8
  // and 9 are in view and drawn.
  Drag({295, 135}, {295, 900});
  EXPECT_EQ(scroll.y, 400);
  ASSERT_EQ(platform.ShownTexts().size(), 2u);
  EXPECT_EQ(platform.ShownTexts()[0].text, "8");
}

class FieldTest : public GuiTest {
 protected:
  FieldTest() {
    draw = [this] {
      if (shown) name = Gui::TextField({0, 0, 200, 24}, "name", name, 8);
      password = Gui::PasswordField({0, 30, 200, 24}, "password", password, 0);
      note = Gui::TextArea({0, 60, 200, 80}, "note", note, 0);
      Gui::SelectableText({0, 150, 200, 24}, "line", "iki söz", LabelStyle);
    };
    // A click near the right end gives the name field the focus, and each test starts from there.
    Click({190, 10});
  }

  bool shown = true;
  std::string name, password, note;
};

TEST_F(FieldTest, EditsWithinItsLimit) {
  Type("Şığa 🔒x🔒");
  // The first lock brings the text to 7 units and x to 8, so the second lock no longer fits and is
  // left out whole. The two backspaces then take x and the complete lock.
  EXPECT_EQ(name, "Şığa 🔒x");
  Stroke(Key::Backspace);
  Stroke(Key::Backspace);
  Stroke(Key::Home);
  Stroke(Key::RightArrow, Key::LeftShift);
  Stroke(Key::X, Key::LeftCtrl);
  Stroke(Key::End);
  Stroke(Key::V, Key::LeftCtrl);
  EXPECT_EQ(name, "ığa Ş");

  platform.GetInput().SetClipboard("a\r\nbcdefghij");
  Stroke(Key::A, Key::LeftCtrl);
  Stroke(Key::V, Key::LeftCtrl);
  Stroke(Key::Enter);
  // The pasted line break becomes a single space, the text is cut at 8 units, and Enter adds
  // nothing to a field of one line.
  EXPECT_EQ(name, "a bcdefg");
}

TEST_F(FieldTest, APasswordIsNeitherShownNorCopied) {
  Stroke(Key::Tab);
  Type("giz");
  platform.GetInput().SetClipboard("önce");
  Stroke(Key::A, Key::LeftCtrl);
  Stroke(Key::C, Key::LeftCtrl);
  EXPECT_EQ(password, "giz");
  EXPECT_EQ(platform.ShownTexts()[1].text, "•••");
  EXPECT_EQ(platform.GetInput().Clipboard(), "önce");
}

TEST_F(FieldTest, AnAreaTakesLinesAndReadOnlyTextOnlyCopies) {
  Click({100, 100});
  Type("bir");
  Stroke(Key::Enter);
  Type("bir");
  Stroke(Key::UpArrow);
  Type("!");
  // The cursor goes up from the end of the second line to the end of the first, so the mark lands
  // there.
  EXPECT_EQ(note, "bir!\nbir");

  Drag({190, 160}, {0, 160});
  Type("x");
  Stroke(Key::C, Key::LeftCtrl);
  EXPECT_EQ(platform.GetInput().Clipboard(), "iki söz");
}

TEST_F(FieldTest, AFieldThatIsGoneLosesTheFocus) {
  EXPECT_TRUE(Gui::HasFocus("name"));
  shown = false;
  Frame();
  EXPECT_FALSE(Gui::AnyFocus());
}

TEST(PhoneField, TypesThroughTheScreenKeyboardWhoseDoneIsEnter) {
  TestGui phone({.phone = true});
  std::string text, sent;
  phone.draw = [&] {
    // Looked at before the field is called, so sent gets the text as it was before the field
    // handled this event.
    if (Gui::Event().IsEnter()) sent = text;
    text = Gui::TextField({0, 0, 200, 24}, "chat", text, 0);
  };
  phone.Click({10, 10});
  phone.platform.GetInput().InjectText("selam");
  phone.Stroke(Key::Enter);
  phone.Frame();
  EXPECT_EQ(sent, "selam");

  phone.Click({10, 10});
  EXPECT_TRUE(Gui::GetInput().Keyboard().Visible());
  Gui::ClearFocus();
  EXPECT_FALSE(Gui::GetInput().Keyboard().Visible());
}

TEST(Platforms, KeepTheirOwnState) {
  TestGui first;
  Gui::State<int>() = 1;
  TestGui second;
  // Creating the second platform makes it the current one, with fresh state. A frame of the first
  // makes that one current again, with its value kept.
  EXPECT_EQ(Gui::State<int>(), 0);
  first.Frame();
  EXPECT_EQ(Gui::State<int>(), 1);
}

}  // namespace
}  // namespace saltmere
