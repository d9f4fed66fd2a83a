#include <gtest/gtest.h>

#include "game/data/calendar.h"
#include "game/world/map_data.h"
#include "platform/core/preferences.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/gpu.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/window.h"
#include "platform/input/input.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

constexpr const char* Captain = "Kaptan";
// About three seconds of someone typing a password.
constexpr int TypingFrames = 90;
constexpr int MostLoginFrames = 3000;
constexpr int MostRehearsalFrames = 30;
// Of the picture, between the login window and the sea.
constexpr double SeaShows = 0.5;
constexpr int MostFramesToArrive = 30;

// What the device, the pictures and the fonts cost in one frame, or since the client started.
struct Work {
  int decoded = 0;
  int uploaded = 0;
  int compiled = 0;
  // Of programs with a state, a layout of vertices and kinds of picture that nothing had drawn before.
  int combinations = 0;
  int glyphs = 0;

  Work operator-(const Work& before) const {
    return {decoded - before.decoded, uploaded - before.uploaded, compiled - before.compiled,
            combinations - before.combinations, glyphs - before.glyphs};
  }
};

Work SoFar(TestScreen& screen) {
  Platform& platform = screen.GetPlatform();
  const Gpu& gpu = platform.GetWindow()->GetGpu();
  return {platform.GetResources().PicturesDecoded(), gpu.TexturesUploaded(), gpu.ProgramsCompiled(),
          gpu.CombinationsDrawn(), platform.GetFonts().GlyphsRasterised()};
}

// As long as someone types, and longer where a slow build needs it to ready everything.
void DrawLoginWindow(TestScreen& screen) {
  for (int i = 0; i < TypingFrames || (screen.Client().ReadyingSea() && i < MostLoginFrames); ++i) {
    screen.Screenshot();
  }
}

// Of the pixels of two pictures of one size.
double ShareThatDiffers(const Image& a, const Image& b) {
  const size_t count = static_cast<size_t>(a.Width()) * a.Height();
  size_t differing = 0;
  for (size_t i = 0; i < count; ++i) differing += a.Data()[i] != b.Data()[i];
  return static_cast<double>(differing) / static_cast<double>(count);
}

// From the frame in which the ship arrives to the last before the sea shows, and the first that shows it; and
// how much of the picture the frame of arrival and the first sight changed.
struct Landing {
  Work arrival;
  Work firstSight;
  double arrivalChanged = 0;
  double firstSightChanged = 0;
};

// Logs in as a player would, with every frame drawn.
Landing LogInAndLand(TestScreen& screen) {
  screen.world.Account(Captain).loginDay = DayKey(screen.world.time.UtcNow());
  LoginUI& login = screen.Client().Login();
  login.username = Captain;
  login.password = TestWorld::Password;
  login.LogIn();
  Work before;
  Image waiting = screen.Screenshot(), shown = waiting;
  for (int i = 0; i < MostFramesToArrive && !screen.InGame(); ++i) {
    before = SoFar(screen);
    waiting = std::exchange(shown, screen.Screenshot());
  }
  if (!screen.InGame()) throw std::logic_error("no login: " + login.Status().text);
  const double arrivalChanged = ShareThatDiffers(waiting, shown);
  Work rehearsed = SoFar(screen);
  Image next = screen.Screenshot();
  for (int i = 0; i < MostRehearsalFrames && ShareThatDiffers(shown, next) < SeaShows; ++i) {
    rehearsed = SoFar(screen);
    shown = std::exchange(next, screen.Screenshot());
  }
  return {rehearsed - before, SoFar(screen) - rehearsed, arrivalChanged, ShareThatDiffers(shown, next)};
}

// A voyage that ends in the program's closing, so that the next start is a returning player's.
void SailAndQuit(TestScreen& screen) {
  LogInAndLand(screen);
  screen.Restart();
}

void ExpectNothingNew(const Work& work) {
  EXPECT_EQ(work.decoded, 0);
  EXPECT_EQ(work.uploaded, 0);
  EXPECT_EQ(work.compiled, 0);
  EXPECT_EQ(work.combinations, 0);
  EXPECT_EQ(work.glyphs, 0);
}

TEST(SeaWarmUp, WhileTheLoginWindowWaitsTheSeaIsReadiedSoItsFirstSightDoesNothingNew) {
  TestWorld world;
  TestScreen screen(world, {.pictures = true, .size = {1280, 720}});
  const Landing unready = LogInAndLand(screen);
  EXPECT_GT(unready.arrival.decoded, 30) << "a login at once leaves the warm-up a few frames";
  EXPECT_GE(unready.arrival.combinations, 10) << "the ground, the props, the fog, the effects and the HUD";
  EXPECT_GT(unready.arrival.glyphs, 50) << "the HUD's texts, laid out where nothing shows";
  ExpectNothingNew(unready.firstSight);
  screen.Restart();

  DrawLoginWindow(screen);
  const Landing ready = LogInAndLand(screen);
  EXPECT_EQ(ready.arrival.compiled, 0);
  EXPECT_LE(ready.arrival.decoded, 2) << "only the player's own ship and rank, which the answer names";
  EXPECT_LE(ready.arrival.uploaded, unready.arrival.uploaded - 30);
  ExpectNothingNew(ready.firstSight);
  EXPECT_LT(ready.arrivalChanged, 0.1) << "the login window once more, its status aside";
  EXPECT_GT(ready.firstSightChanged, SeaShows) << "the sea";
}

TEST(SeaWarmUp, NothingIsReadiedTwiceAndAMissedGuessOfTheMapIsLetGo) {
  TestWorld world;
  TestScreen screen(world, {.pictures = true, .size = {1280, 720}});
  SailAndQuit(screen);
  LogInAndLand(screen);
  const int allAtOnce = SoFar(screen).decoded;
  screen.Restart();

  // The login window's frames decode what the sea would have decoded, no more: the same map as before.
  DrawLoginWindow(screen);
  LogInAndLand(screen);
  EXPECT_EQ(SoFar(screen).decoded, allAtOnce);

  // The last voyage ended elsewhere: that map's ground and chart are readied, then this one's are made.
  const int map = screen.Ship().Map();
  screen.Restart();
  screen.GetPlatform().Prefs().SetInt("LastMap", (map + 1) % MapData::MapCount);
  screen.Restart();
  DrawLoginWindow(screen);
  const Landing missed = LogInAndLand(screen);
  EXPECT_EQ(missed.arrival.decoded, 5) << "the ground's two pictures, the chart, the ship and the rank";
  EXPECT_EQ(missed.firstSight.decoded, 0);
  EXPECT_EQ(SoFar(screen).decoded, allAtOnce + 3);
}

// The login window that the player still sees while the sea is rehearsed takes no click, nor does the sea.
TEST(SeaWarmUp, WhatThePlayerDoesWhileTheSeaIsRehearsedGoesNowhere) {
  TestWorld world;
  TestScreen screen(world, {.pictures = true, .size = {1280, 720}});
  screen.Screenshot();
  const Vec2 button = screen.PlaceOf("Giriş Yap");
  screen.world.Account(Captain).loginDay = DayKey(screen.world.time.UtcNow());
  LoginUI& login = screen.Client().Login();
  login.username = Captain;
  login.password = TestWorld::Password;
  login.LogIn();
  Input& input = screen.GetPlatform().GetInput();
  for (int i = 0; i < MostFramesToArrive && !screen.InGame(); ++i) {
    for (const Vec2& place : {button, Vec2{1000, 200}}) {
      input.Inject({.type = InputEvent::Type::PointerMove, .position = place});
      input.Inject({.type = InputEvent::Type::PointerDown, .position = place, .button = LeftButton});
      input.Inject({.type = InputEvent::Type::PointerUp, .position = place, .button = LeftButton});
    }
    screen.Screenshot();
  }
  ASSERT_TRUE(screen.InGame());
  for (int i = 0; i < MostRehearsalFrames; ++i) screen.Screenshot();
  EXPECT_TRUE(screen.InGame()) << "a second login would have ended this one";
  EXPECT_FALSE(screen.OnServer().controller.planning || screen.OnServer().controller.route.IsMoving());
}

}  // namespace
}  // namespace saltmere
