/*
 * Checks how the player's options are limited, stored and read back: settings, interface scale,
 * key bindings and fonts. A test writes a raw preference and reads it through the option's class,
 * or sets the option and looks at the raw preference. Those classes are static and work on the
 * current simulated platform, so a second TestGui built inside a test takes its place.
 */
#include <gtest/gtest.h>

#include "client/ui/game_settings.h"
#include "client/ui/key_bindings.h"
#include "client/ui/ui.h"
#include "game/data/economy_document.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "support/test_gui.h"

namespace saltmere {
namespace {

class OptionsTest : public testing::Test, public TestGui {
 protected:
  Preferences& prefs = platform.Prefs();
};

TEST_F(OptionsTest, LimitsHoldForWritingAndReading) {
  prefs.SetInt("Saltmere.Ayar.ArayuzOlcekG10", 0);
  prefs.SetInt("Saltmere.Ayar.Ipuclari", 2);
  // A value out of range is limited on reading too, so a stored 0 still gives the smallest scale,
  // 50.
  EXPECT_EQ(GameSettings::UiPartPercent(0), 50);
  EXPECT_FALSE(GameSettings::Tooltips());
  GameSettings::FpsValue.Set(500);
  GameSettings::SetUiPartPercent(0, 250);
  EXPECT_EQ(prefs.GetInt("Saltmere.Ayar.FpsDeger"), 240);
  // This key holds ten times the percentage: 250 is cut to 200 and stored as 2000. The key below
  // gets the same setting with a limit of 150.
  EXPECT_EQ(prefs.GetInt("Saltmere.Ayar.ArayuzOlcekG10"), 2000);
  EXPECT_EQ(prefs.GetInt("Saltmere.Ayar.ArayuzOlcek2"), 150);
}

TEST_F(OptionsTest, TheOldScaleMigratesAndAnUnsetGroupKeepsItsFirstSize) {
  prefs.SetInt("Saltmere.Ayar.ArayuzOlcek", 100);
  EXPECT_EQ(GameSettings::UiPartPercent(2), 120);
  GameSettings::SetUiPartPercent(0, 80);
  // Group 2 took its 120 from the old key, and setting group 0 must not change that.
  EXPECT_EQ(GameSettings::UiPartPercent(2), 120);
}

TEST_F(OptionsTest, NumbersShorten) {
  EXPECT_EQ(GameSettings::Num(1500), "1.500");
  GameSettings::ShortNumbers.Set(true);
  EXPECT_EQ(GameSettings::Num(1500), "1,5k");
  EXPECT_EQ(GameSettings::Num(2000000), "2M");
  // Below zero a number gets neither a suffix nor a separator, even with short numbers on.
  EXPECT_EQ(GameSettings::Num(-5000), "-5000");
}

TEST_F(OptionsTest, TheSettingsWindowKeepsItsSizeUnderAPreview) {
  UiScale::SettingsFreeze() = 100;
  UiScale::Preview(UiGroup::Windows) = 150;
  EXPECT_FLOAT_EQ(UiScale::Ratio(UiGroup::Windows), 1.5f);
  EXPECT_FLOAT_EQ(UiScale::Ratio(UiGroup::Settings), 1);
  UiScale::Use(UiGroup::Windows);
  EXPECT_FLOAT_EQ(UiScale::S(), 0.85f);

  // A phone's scale is its height over 720, but at least 1: 2160 gives 3, while 600 would give
  // 0.83 and stays at 1.
  for (const auto& [height, factor] : {std::pair{600.0f, 1.0f}, {2160.0f, 3.0f}}) {
    const TestGui phone({.phone = true, .screenSize = {1280, height}});
    EXPECT_FLOAT_EQ(UiScale::S(), factor);
  }
}

TEST_F(OptionsTest, BindingAKeySwapsItAndCapturingSilencesIt) {
  prefs.SetInt("Saltmere.Tus.Attack", 9999);
  // G belonged to the ship window, which gets the market's M in exchange, so no two actions share
  // a key. The 9999 stored for Attack is no key and must do no harm.
  KeyBindings::Set(GameAction::Market, Key::G);
  EXPECT_EQ(KeyBindings::Name(GameAction::ShipWindow), "M");
  EXPECT_EQ(prefs.GetInt("Saltmere.Tus.ShipWindow"), 27);
  Stroke(Key::G);
  EXPECT_TRUE(KeyBindings::Down(GameAction::Market));
  EXPECT_FALSE(KeyBindings::Down(GameAction::Attack));
  KeyBindings::SetCapturing(true);
  EXPECT_FALSE(KeyBindings::Down(GameAction::Market));

  // A reset removes the stored keys instead of writing the defaults over them.
  KeyBindings::ResetAll();
  EXPECT_FALSE(prefs.Has("Saltmere.Tus.Market"));
  EXPECT_EQ(KeyBindings::Name(GameAction::Attack), "Boşluk");
  EXPECT_EQ(KeyBindings::Name(GameAction::Powder), "7");
  EXPECT_EQ(KeyBindings::KeyName(Key::NumpadEnter), "Num Enter");
}

TEST_F(OptionsTest, FontOverridesFollowTheSelectionAndThePendingPart) {
  // A color is stored plus one, which leaves 0 free to mean that none is set.
  UiFonts::Load({{"names.player", 30}, {"market.button", 200, 1 + 0xFF0000}, {"market.text", 125, 0, 1}});
  UiFonts::Use("names");
  UiFonts::SetPending("button");
  // The 30 percent counts as 50, the lower limit, and halves round to the even number: 13 gives
  // 6.5 and so 6, 15 gives 7.5 and so 8.
  EXPECT_EQ(UiFonts::SzPeek(13), 6);
  EXPECT_EQ(UiFonts::Sz(15), 8);
  EXPECT_EQ(UiFonts::Sz("market", 12), 15);

  draw = [] {
    UiFonts::Use("market");
    // The button claims the next label only: "Al" takes the red of market.button, and "Sat" falls
    // back to market.text, which sets no color.
    UiDraw::Button3D({0, 0, 90, 30}, White);
    for (const char* text : {"Al", "Sat"}) UiDraw::Label({0, 0, 90, 30}, text, 12, White, Anchor::UpperLeft);
  };
  Frame();
  EXPECT_EQ(platform.ShownTexts()[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(platform.ShownTexts()[1].color, White);
  // Style 1 of market.text takes the bold away and leaves the slant.
  EXPECT_EQ(UiFonts::Style(FontStyle::BoldItalic), FontStyle::Italic);

  TestGui nextRun;
  Gui::Prefs().SetString("Saltmere.YaziBoyutlari", prefs.GetString("Saltmere.YaziBoyutlari"));
  EXPECT_EQ(UiFonts::Of("market.button"), 2);
}

TEST(FontList, IsMigratedAndCleaned) {
  // A whole window's entry is spread over those of its parts that have none of their own, with 400
  // cut to 300. Of two entries for one part the first wins, its size 0 becoming 100 and its color
  // -4 becoming 0. An entry left without effect, like chat.msg with its unknown style, is dropped,
  // as is an unknown name.
  const std::vector<LootDB::FontOv> given{{"notice", 400},
                                          {"notice.text", 0, -4, 2},
                                          {"notice.text", 60},
                                          {"chat.msg", 100, 0, 7},
                                          {"no.such", 80}};
  const std::vector<LootDB::FontOv> clean{
      {"notice.title", 300}, {"notice.button", 300}, {"notice.text", 100, 0, 2}};
  EXPECT_EQ(ToJson(UiFonts::Sanitize(given)), ToJson(clean));
  EXPECT_EQ(UiFonts::Sanitize({{"quests", 120}}).size(), 7u);
}

}  // namespace
}  // namespace saltmere
