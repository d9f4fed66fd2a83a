/*
 * Checks fonts, text measuring and drawing. The font tests ask Fonts directly for glyphs and their
 * images. The measuring test needs a GUI but no picture. DrawingTest draws into an offscreen
 * window of 200 by 200 pixels: Paint runs a frame with the given function and captures it, and At
 * then reads pixels from that capture.
 */
#include <gtest/gtest.h>

#include "platform/gfx/fonts.h"
#include "support/test_gui.h"

namespace saltmere {
namespace {

TEST(FontsTest, HaveEveryGlyphOfTheGame) {
  Fonts fonts;
  for (const FontStyle style :
       {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
    const char* wanted = "çÇğĞıİöÖşŞüÜâêñЖя±×—“”•…←→−∞─▲▶▸▼▾◀◆●★☆⚑✎✓✔✕✥🔒";
    for (const ShapedText::Glyph& glyph : fonts.Shape(wanted, FontFamily::Game, style).glyphs) {
      // Index 0 is a font's glyph for a missing character. It would be drawn as a box or a blank,
      // so an image with some width is not proof enough by itself.
      EXPECT_NE(glyph.id.index, 0) << std::hex << int{static_cast<int>(glyph.character)};
      EXPECT_GT(fonts.Rasterise(glyph.id, 12, 0).width, 0);
    }
  }
}

TEST(FontsTest, ShowWhatPlayersWriteInOtherScripts) {
  Fonts fonts;
  for (const ShapedText::Glyph& glyph :
       fonts.Shape("你好 こんにちは Привет مرحبا", FontFamily::Game, FontStyle::Normal).glyphs) {
    if (glyph.character == ' ') continue;
    EXPECT_NE(glyph.id.index, 0) << std::hex << int{static_cast<int>(glyph.character)};
  }
}

// Pictographs come in their own colours at any size; a symbol that the text's families have keeps its one.
TEST(FontsTest, DrawEveryPictographThatPlayersWrite) {
  Fonts fonts;
  const ShapedText& shaped = fonts.Shape("😀⚓🦜🥳🧭🪝", FontFamily::Game, FontStyle::Normal);
  for (const ShapedText::Glyph& glyph : shaped.glyphs) {
    EXPECT_NE(glyph.id.index, 0) << std::hex << int{static_cast<int>(glyph.character)};
    // The anchor, U+2693, lies below this bound and keeps the colour of the text; the other five
    // lie above it and bring their own.
    const bool pictograph = glyph.character >= U'\U0001F300';
    for (const float size : {9.0f, 16.0f, 150.0f}) {
      const GlyphImage image = fonts.Rasterise(glyph.id, size, 1);
      EXPECT_EQ(image.colour, pictograph) << std::hex << int{static_cast<int>(glyph.character)};
      EXPECT_GT(image.width, size / 2);
      EXPECT_LT(image.height, size * 1.5f);
    }
  }
  // Shape is given no size, so its distances are in units of the font size: 1.25 means 20 pixels
  // at size 16.
  EXPECT_NEAR(shaped.XOf(3) - shaped.XOf(2), 1.25f, 0.05f)
      << "a pictograph is a little wider than it is high";
}

TEST(TextMeasure, CountsBlanksAndWrapsTheSameAtEveryScale) {
  const TestGui gui;
  const TextStyle style = LabelStyle.Padded(0);
  const float line = Gui::TextSize("a", style).y;
  const float width = Gui::TextWidth("kara göründü", style);
  // A blank at the end counts towards the width.
  EXPECT_GT(Gui::TextWidth("kara göründü ", style), width);
  for (const float scale : {0.85f, 3.0f}) {
    Gui::SetScale(scale);
    // The measured width must be just enough at scales other than the one it was measured at. A
    // rounding error here would wrap a label that was sized to fit its text, and one unit less has
    // to wrap it.
    EXPECT_FLOAT_EQ(Gui::TextHeight("kara göründü", style, width), line);
    EXPECT_FLOAT_EQ(Gui::TextHeight("kara göründü", style, width - 1), 2 * line);
    // With no width at all, each character takes a line of its own and the empty line stays: a, b,
    // c, blank and d make 5.
    EXPECT_FLOAT_EQ(Gui::TextHeight("abc\n\nd", style, 0), 5 * line);
  }
}

class DrawingTest : public testing::Test, public TestGui {
 protected:
  static constexpr int Side = 200;

  DrawingTest() : TestGui({.sound = false, .screenSize = {Side, Side}}, Screen::OffScreen) {}

  void Paint(std::function<void()> painter) {
    draw = std::move(painter);
    Frame();
    picture = platform.GetWindow()->Capture();
  }
  // The GUI counts y from the top and the captured image from the bottom, so y = 5 is read from
  // row 194.
  Pixel At(int x, int y) const { return picture.At(x, Side - 1 - y); }

  Image picture;
};

TEST_F(DrawingTest, ThinLinesNeverVanish) {
  Paint([] {
    Gui::SetScale(0.85f);
    // At this scale a line is 0.85 pixels high and the next one starts 4.25 pixels further on.
    // Each has to light exactly one row fully: 39 or 41 lit rows would mean that a line vanished
    // or was doubled.
    for (int i = 0; i < 40; ++i) Gui::Fill({0, 5.0f * static_cast<float>(i), 100, 1}, White);
  });
  int lit = 0;
  for (int y = 0; y < Side; ++y) lit += At(10, y).r == 255;
  EXPECT_EQ(lit, 40);
}

TEST_F(DrawingTest, ShapesPicturesTintsAndClips) {
  const Texture redBelowGreen(Image::Paint(1, 2, [](int, int row) {
    return row == 0 ? Color{1, 0, 0} : Color{0, 1, 0};
  }));
  Paint([&] {
    // Applies to the first picture, which is given no colour: its green comes out as about 128.
    // The shape and the second picture name their colour and stay at full strength.
    Gui::SetTint(White.WithAlpha(0.5f));
    Gui::DrawShape({0, 0, 100, 100}, White, {20, 2});
    // The picture is half as wide as it is high, so fitting it leaves it 50 pixels wide in the
    // middle, from x = 125 to 175. That is why x = 110 is empty.
    Gui::DrawTexture({100, 0, 100, 100}, &redBelowGreen, Gui::ScaleMode::Fit);
    // Only x below 50 and y from 180 show, so of the stretched picture the red at (10, 181) is
    // seen and the red at (60, 181) is cut off.
    Gui::BeginClip({0, 180, 50, 20});
    Gui::DrawTexture({0, 100, 100, 100}, &redBelowGreen, Gui::ScaleMode::Stretch, White);
    Gui::EndClip();
  });
  // The rounding of 20 leaves the corner empty. The border of 2 covers x = 0 and 1, and the inside
  // from x = 2 is not filled.
  EXPECT_EQ(At(0, 0).r, 0);
  EXPECT_EQ(At(1, 50).r, 255);
  EXPECT_EQ(At(2, 50).r, 0);
  EXPECT_NEAR(At(150, 5).g, 128, 1);
  EXPECT_EQ(At(110, 5).g, 0);
  EXPECT_EQ(At(10, 181).r, 255);
  EXPECT_EQ(At(60, 181).r, 0);
}

TEST_F(DrawingTest, APictographKeepsItsColoursInTextOfAnyColour) {
  constexpr Color Blue{0, 0, 1};
  Paint([&] {
    // A black ground makes sure that any red counted below comes from the text.
    Gui::Fill({0, 0, Side, Side}, Black);
    Gui::Label({0, 0, 100, 100}, "🦜", LabelStyle.Size(60).Colored(Blue));
    Gui::Label({100, 0, 100, 100}, "W", LabelStyle.Size(60).Colored(Blue));
  });
  // Counts the matching pixels in one half of the window, 100 pixels wide from left and over the
  // full height.
  const auto count = [&](int left, auto&& test) {
    int found = 0;
    for (int y = 0; y < Side; ++y) {
      for (int x = left; x < left + 100; ++x) found += test(At(x, y)) ? 1 : 0;
    }
    return found;
  };
  EXPECT_GT(count(0, [](Pixel p) { return p.r > 150; }), 100) << "the parrot is red";
  EXPECT_GT(count(100, [](Pixel p) { return p.b > 150; }), 100);
  EXPECT_EQ(count(100, [](Pixel p) { return p.r > 20; }), 0) << "the letter stays blue";
}

TEST_F(DrawingTest, AThousandQuadsWithTextTakeAHandfulOfDrawCalls) {
  Paint([] {
    for (int i = 0; i < 500; ++i) {
      const Rect r{static_cast<float>(i % 10 * 20), static_cast<float>(i % 13 * 14), 40, 16};
      // Every round has its own clip, and the labels go through nine sizes, 8 to 16. Neither may
      // start a new draw call, or 500 rounds would need hundreds.
      Gui::BeginClip(r);
      Gui::Fill(r, Black);
      Gui::DrawShape(r, White, {4, 1});
      Gui::Label(r, std::to_string(i), LabelStyle.Size(8 + i % 9));
      Gui::EndClip();
    }
  });
  EXPECT_LE(platform.GetWindow()->GetGpu().DrawCalls(), 3);
}

}  // namespace
}  // namespace saltmere
