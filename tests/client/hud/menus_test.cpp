// The top bar, the settings window, the sliders and quitting.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/hud/hud.h"
#include "client/hud/mobile_diagnostics.h"
#include "client/sea/frame_view.h"
#include "client/sea/sea_views.h"
#include "client/ui/game_settings.h"
#include "client/ui/key_bindings.h"
#include "client/ui/ui.h"
#include "client/ui/ui_layout.h"
#include "game/ship/ship_services.h"
#include "platform/core/files.h"
#include "platform/core/preferences.h"
#include "platform/gfx/scene_renderer.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

// Logs one player in and offers shortcuts to the top bar and the settings. The world comes before
// the screen, which uses it until its own end.
class MenusTest : public testing::Test {
 protected:
  static constexpr Vec2 OpenSea{1300, 700};
  // From the left edge of the top bar's middle panel.
  static constexpr float ShipButton = 338;
  static constexpr float OptionsButton = 476;

  Windows& Open() { return ali.GetSession().windows; }
  Vec2 Pixel(Vec2 general) { return general * UiScale::SOf(UiGroup::General); }
  // The middle panel is 492 units wide and centred in the bar, so half of the remaining width
  // leads to its left edge; x counts from there. The bar's rectangle is read anew on each call, as
  // it follows the screen and the scale.
  Vec2 MenuAt(float x) { return Pixel({(Open().topBarRect.width - 492) / 2 + x, 20}); }
  // The button toggles, so the settings must be closed beforehand or this would shut them and find
  // no tab.
  void OpenSettings(const char* tab) {
    ali.ClickAt(MenuAt(OptionsButton));
    ali.Click(tab);
  }
  // Goes through the server's own damage rules, so the ship also counts as under attack, with
  // "Veli" as the one who did it.
  void Hit(int damage) {
    world.Server().ShipRules().hull.TakeDamage(ali.OnServer(), damage, "Veli", false, 0);
  }

  TestWorld world;
  TestScreen ali{world, "Ali"};
};

TEST_F(MenusTest, EachButtonOpensItsWindowAndAnyPressClosesTheWallet) {
  const std::pair<float, WindowCode> buttons[] = {{28, WindowCode::Autopilot},
                                                  {74, WindowCode::Fleet},
                                                  {120, WindowCode::Ship},
                                                  {166, WindowCode::Quests},
                                                  {ShipButton, WindowCode::Ship},
                                                  {250, WindowCode::Market},
                                                  {OptionsButton, WindowCode::Settings}};
  for (const auto& [x, code] : buttons) {
    // Opens the wallet's drop-down again for each button, so that every first press has to close
    // it and open its window at once. The second press closes that window.
    ali.ClickAt(Pixel({60, 12}));
    EXPECT_TRUE(ali.Shows("Kurabiye Adam"));
    ali.ClickAt(MenuAt(x));
    EXPECT_TRUE(Open().IsOpen(code)) << x;
    EXPECT_TRUE(Open().walletDropRect.Empty());
    ali.ClickAt(MenuAt(x));
    EXPECT_FALSE(Open().IsOpen(code)) << x;
  }
  EXPECT_TRUE(ali.Shows("1.000.000"));
  // None of the presses on the bar went through to the sea below it.
  EXPECT_FALSE(ali.OnServer().controller.IsMoving());
}

TEST_F(MenusTest, AButtonsTipLiesOverTheWindowThatOpenedBelowIt) {
  constexpr float QuestButton = 166;
  ali.ClickAt(MenuAt(QuestButton));
  ali.Hover(MenuAt(QuestButton));
  // The texts stand in the order in which they were drawn, so a later position means lying on top.
  const std::vector<std::string> texts = ali.Texts();
  const auto drawn = [&](std::string_view piece) {
    return std::ranges::find_if(texts, [&](const std::string& text) { return text.find(piece) == 0; });
  };
  // This must hold before the comparison: a missing tip would give the end iterator, which is
  // greater than any position and would pass. A missing window text gives the end as well and
  // fails the comparison.
  ASSERT_NE(drawn("Görevler  ["), texts.end()) << ali.AllText();
  EXPECT_GT(drawn("Görevler  ["), drawn("Bir görev seç")) << "the window hides the tip";
}

// On a phone the settings window covers the top bar, and a tap on one of its tabs lies over the quest button:
// that button, under the window, takes no press and shows no tip.
TEST(PhoneMenus, ATipShowsOnlyWhereItsButtonCanBePressed) {
  TestWorld world;
  TestScreen ali{world, "Ali", {.phone = true}};
  Windows& windows = ali.GetSession().windows;
  const auto menuAt = [&](float x) {
    const float menuX = (windows.topBarRect.width - 492) / 2;
    return Vec2(menuX + x, 20) * UiScale::SOf(UiGroup::General);
  };
  constexpr float QuestButton = 166;
  ali.ClickAt(menuAt(QuestButton));
  ASSERT_TRUE(windows.IsOpen(WindowCode::Quests));
  EXPECT_TRUE(ali.Shows("Görevler  [")) << ali.AllText();
  // Closes the quest window again, so that the next part starts without it.
  ali.ClickAt(menuAt(QuestButton));

  // Opened directly, since only the covered button's answer to the tap matters here.
  ali.Screen().GetHud().settings.ToggleSettings();
  ali.Steps(2);
  ali.ClickAt(menuAt(QuestButton));
  EXPECT_FALSE(windows.IsOpen(WindowCode::Quests));
  EXPECT_TRUE(windows.settingsOpen);
  EXPECT_FALSE(ali.Shows("Görevler  [")) << ali.AllText();
}

TEST_F(MenusTest, ACapturedKeySwapsWithItsOldActionAndEscapeKeepsTheBinding) {
  OpenSettings("Yönlendirme");
  ali.Click("M");
  // Ends the capture alone: the window stays open and the market keeps its M, which is why "M" can
  // be clicked again.
  ali.Press(Key::Escape);
  EXPECT_TRUE(Open().settingsOpen);
  ali.Click("M");
  // G belonged to the ship window, so the two actions trade keys: the market is stored with G's
  // code 21 and the ship window with M's code 27. The tip then names the new key.
  ali.Press(Key::G);
  EXPECT_TRUE(Open().settingsOpen);
  EXPECT_EQ(Gui::Prefs().GetInt("Saltmere.Tus.Market"), 21);
  EXPECT_EQ(Gui::Prefs().GetInt("Saltmere.Tus.ShipWindow"), 27);
  ali.Hover(MenuAt(ShipButton));
  EXPECT_TRUE(ali.Shows("Gemim  [M]"));
}

TEST_F(MenusTest, AKeyCaptureEndsWithTheConnection) {
  OpenSettings("Yönlendirme");
  ali.Click("M");
  ASSERT_TRUE(KeyBindings::Capturing());
  // Capturing is asked of KeyBindings and not of the session, so it has to be ended when the
  // session goes; otherwise the next key press would still be taken as a binding.
  ali.GetSession().net.Close();
  ali.Steps(3);
  EXPECT_FALSE(ali.InGame());
  EXPECT_FALSE(KeyBindings::Capturing());
}

TEST_F(MenusTest, TheScreenModeWaitsForTheWindowsOwnClosing) {
  OpenSettings("Grafik");
  ali.Click("Pencere");
  // Opening the quests replaces the settings without closing them in their own way, so the choice
  // is dropped and the mode stays 1. Escape closes them properly and applies mode 2.
  ali.Press(Key::J);
  EXPECT_TRUE(Open().questWindowOpen);
  EXPECT_EQ(GameSettings::ScreenMode(), 1);
  OpenSettings("Grafik");
  ali.Click("Pencere");
  ali.Press(Key::Escape);
  EXPECT_EQ(GameSettings::ScreenMode(), 2);
}

TEST_F(MenusTest, TheWindowKeepsItsSizeUnderTheScaleSliderUntilItIsLetGo) {
  OpenSettings("Grafik");
  const float before = UiScale::SOf(UiGroup::Settings);
  const Vec2 track{960, ali.PlaceOf("Pencereler").y};
  // The press is held while the mouse moves. The new percentage shows at once, but the settings
  // window keeps its scale, or the slider would slide away from under the mouse. Letting go stores
  // 200 and applies it.
  ali.PressAt(track);
  ali.Hover({1900, track.y});
  EXPECT_EQ(UiScale::SOf(UiGroup::Settings), before);
  EXPECT_EQ(UiScale::PercentOf(UiGroup::Windows), 200);
  ali.ReleaseAt({1900, track.y});
  EXPECT_EQ(GameSettings::UiPartPercent(2), 200);
  EXPECT_GT(UiScale::SOf(UiGroup::Settings), before);
}

TEST_F(MenusTest, TheSettingsStartTheLayoutEditor) {
  OpenSettings("Genel");
  ali.Click("Konfigürasyonu başlat");
  EXPECT_TRUE(UiLayout::Editing());
  EXPECT_FALSE(Open().settingsOpen);
}

TEST_F(MenusTest, TheZoomFollowsItsKnobAndNotItsTrack) {
  const CameraFollow& camera = ali.Screen().Sea().cameraFollow;
  // The knob rests at the top of its track. A click 80 units below it changes nothing. Dragging it
  // 60 down gives half the zoom, so the whole way is 120 units; the 200 sideways count for
  // nothing.
  const Vec2 knob = Pixel({47, UiScale::H() / 2 - 60});
  ali.ClickAt(knob + Pixel({0, 80}));
  EXPECT_NEAR(camera.ZoomT(), 0, 0.001);
  ali.Drag(knob, knob + Pixel({200, 60}));
  EXPECT_NEAR(camera.ZoomT(), 0.5, 0.01);
  EXPECT_FALSE(ali.OnServer().controller.IsMoving());
}

TEST_F(MenusTest, QuittingNeedsPeaceAndHalfAMinute) {
  // A fresh hit refuses the exit at once; three seconds later the attack counts as over and the
  // countdown can start.
  Hit(10);
  ali.Click("ÇIKIŞ");
  EXPECT_TRUE(ali.Shows("Saldırı altındasın! Çıkmak için saldırının bitmesini bekle."));
  world.Run(3s);
  ali.Click("ÇIKIŞ");
  ali.ClickAt(OpenSea);
  EXPECT_TRUE(ali.Shows("Çıkış iptal edildi"));
  ali.Click("ÇIKIŞ");
  // The click on the sea that cancelled the countdown gave no course to the ship.
  EXPECT_FALSE(ali.OnServer().controller.IsMoving());
  // A hit during the countdown cancels it too. The wait after it lets the peace return before the
  // last try.
  Hit(10);
  world.Run(3.1s);
  EXPECT_FALSE(ali.Shows("Oyundan çıkılıyor"));

  ali.Click("ÇIKIŞ");
  // Still in the game just short of half a minute, and out well after it. The single connection
  // shows that leaving this way is not followed by a reconnect.
  world.Run(29s);
  EXPECT_TRUE(ali.InGame());
  world.Run(20s);
  EXPECT_FALSE(ali.InGame());
  EXPECT_EQ(ali.connectionCount, 1);
}

TEST_F(MenusTest, TheSunkWindowGetsItsClickOverTheSettings) {
  OpenSettings("Genel");
  // Far more than the ship's whole health, so that one blow sinks it while the settings are open.
  Hit(1'000'000);
  ali.Steps(3);
  EXPECT_TRUE(ali.Shows("Veli tarafından batırıldın"));
  EXPECT_TRUE(ali.Shows("Yeniden doğunca geminin canı %10 olur (VIP: %20)"));
  ali.Click("Yeniden Doğ");
  EXPECT_FALSE(ali.OnServer().IsSunk());
}

TEST_F(MenusTest, TheSunkWindowNamesTheSinkerAndWhatARespawnBrings) {
  struct Case {
    bool vip;
    bool autopilot;
    const char* sunkBy;
    const char* who;
    const char* after;
  };
  const Case cases[] = {
      {true, false, "", "Bir düşman tarafından batırıldın", "Yeniden doğunca geminin canı %20 olur (VIP)"},
      {false, true, "Veli", "Veli tarafından batırıldın", "Yardımcı Kaptan birazdan seni yeniden doğuracak"}};
  for (const Case& sunk : cases) {
    ShipCombat& ship = ali.OnServer();
    // A time in the future makes the ship a VIP for this case, and 0 takes that away again from
    // the case before.
    ship.vipUntil = sunk.vip ? ship.UtcNow() + TicksPerDay : 0;
    ship.autopilotOn = sunk.autopilot;
    Hit(1'000'000);
    // Set after the blow, which names "Veli" itself. An empty name must read as some enemy.
    ship.sunkBy = sunk.sunkBy;
    ali.Steps(3);
    EXPECT_TRUE(ali.Shows(sunk.who)) << sunk.who;
    EXPECT_TRUE(ali.Shows(sunk.after)) << sunk.after;
    ali.Click("Yeniden Doğ");
    EXPECT_FALSE(ship.IsSunk());
    // The click stays in the box; an autopilot sails on by itself.
    if (!sunk.autopilot) {
      EXPECT_FALSE(ship.controller.IsMoving());
    }
  }
}

TEST_F(MenusTest, TheAutopilotButtonCountsTheHoursLeftToday) {
  ShipCombat& ship = ali.OnServer();
  // With VIP the 120 base minutes come to 360 for the day. The 1000 used count as seconds, 16 min
  // 40 s, which leaves 343 min 20 s, shown as 5 h 43 min.
  ship.apBaseMinutes = 120;
  ship.apUsedToday = 1000;
  ship.vipUntil = ship.UtcNow() + TicksPerDay;
  ali.Steps(3);
  ali.Hover(MenuAt(28));
  EXPECT_TRUE(ali.Shows("Yardımcı Kaptan  [Y]  •  Bugün kalan: 5 sa 43 dk"));
}

TEST_F(MenusTest, TheFrameSliderRunsFromFortyToAHundredPercent) {
  GameSettings::FrameMode.Set(true);
  ali.Steps(3);
  const Rect frame = FrameView::Compute(1);
  // Follows the slider's own layout: 42 units right of the frame, but no further than 182 from the
  // screen's right edge, then 10 in to the track. The track is 150 units long.
  const float left = std::rint(std::min(frame.Right() + 42, UiScale::W() - 182)) + 10;
  const float middle = std::rint(frame.Center().y - 13) + 13;
  const auto at = [&](float share) { return Pixel({left + 150 * share, middle}); };

  // The share maps onto 40 to 100 percent. The knob starts at 75, a share of 35 / 60. Dropped at
  // 0.605 it gives 40 + 36.3, so 76; a share of 2 stops at 100. A click on the track away from the
  // knob changes nothing.
  ali.Drag(at((75 - 40) / 60.0f), at(0.605f));
  EXPECT_EQ(GameSettings::FramePercent(), 76);
  ali.Drag(at(0.605f), at(2));
  EXPECT_EQ(GameSettings::FramePercent(), 100);
  ali.Hover(at(0.5f));
  EXPECT_TRUE(ali.Shows("Çerçeve boyutu: %100"));
  ali.ClickAt(at(0.1f));
  EXPECT_EQ(GameSettings::FramePercent(), 100);
  EXPECT_FALSE(ali.OnServer().controller.IsMoving());
}

TEST(MobileDiagnostics, AppliesTheOptionsThatItKnowsAndLogsEveryLine) {
  const TempDir dir;
  const LogCapture log;
  // Space and carriage return around the first option are trimmed. "Scale" with a capital is
  // unknown and leaves 0.5 alone, and a value that is no number leaves one sample. All five lines
  // are logged, the blank one too.
  ASSERT_FALSE(WriteFile(JoinPath(dir.Path(), "gfxtest.txt"), " scale=0.5\r\n\nScale=2\nmsaa=x\ncull0\n"));
  RenderSettings settings;
  MobileDiagnostics::ApplyTestFile(dir.Path(), settings);
  EXPECT_EQ(settings.renderScale, 0.5f);
  EXPECT_EQ(settings.msaaSamples, 1);
  EXPECT_TRUE(settings.cullOff);
  EXPECT_EQ(log.CountOf("[DIAG] test ayari: "), 5);
}

}  // namespace
}  // namespace saltmere
