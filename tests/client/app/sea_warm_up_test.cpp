#include <gtest/gtest.h>

#include "game/data/calendar.h"
#include "game/world/map_data.h"
#include "platform/core/preferences.h"
#include "platform/gfx/gpu.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/window.h"
#include "support/client/test_screen.h"

namespace saltmere {
namespace {

constexpr const char* Captain = "Kaptan";
// About three seconds of someone typing a password.
constexpr int TypingFrames = 90;
constexpr int MostFramesToArrive = 30;

// What the device and the pictures cost in one frame, or since the client started.
struct Work {
  int decoded = 0;
  int uploaded = 0;
  int compiled = 0;
  // Of programs with a state, a layout of vertices and kinds of picture that nothing had drawn before.
  int combinations = 0;
};

Work SoFar(TestScreen& screen) {
  Platform& platform = screen.GetPlatform();
  const Gpu& gpu = platform.GetWindow()->GetGpu();
  return {platform.GetResources().PicturesDecoded(), gpu.TexturesUploaded(), gpu.ProgramsCompiled(),
          gpu.CombinationsDrawn()};
}

void DrawLoginWindow(TestScreen& screen, int frames) {
  for (int i = 0; i < frames; ++i) screen.Screenshot();
}

// Logs in as a player would, with every frame drawn, and says what the first frame at sea did.
Work FirstFrameAtSea(TestScreen& screen) {
  screen.world.Account(Captain).loginDay = DayKey(screen.world.time.UtcNow());
  LoginUI& login = screen.Client().Login();
  login.username = Captain;
  login.password = TestWorld::Password;
  login.LogIn();
  Work before;
  for (int i = 0; i < MostFramesToArrive && !screen.InGame(); ++i) {
    before = SoFar(screen);
    screen.Screenshot();
  }
  if (!screen.InGame()) throw std::logic_error("no login: " + login.Status().text);
  const Work after = SoFar(screen);
  return {after.decoded - before.decoded, after.uploaded - before.uploaded, after.compiled - before.compiled,
          after.combinations - before.combinations};
}

// A voyage that ends in the program's closing, so that the next start is a returning player's.
void SailAndQuit(TestScreen& screen) {
  FirstFrameAtSea(screen);
  screen.Restart();
}

TEST(SeaWarmUp, WhileTheLoginWindowWaitsTheSeaIsReadiedSoItsFirstFrameCompilesDecodesAndDrawsNothingNew) {
  TestWorld world;
  TestScreen screen(world, {.pictures = true, .size = {1280, 720}});
  const Work unready = FirstFrameAtSea(screen);
  EXPECT_GT(unready.decoded, 30) << "a login at once leaves the warm-up a few frames, one large picture each";
  EXPECT_GE(unready.combinations, 10) << "the ground, the props, the fog, the effects and the HUD's mixtures";
  screen.Restart();

  DrawLoginWindow(screen, TypingFrames);
  const Work ready = FirstFrameAtSea(screen);
  EXPECT_EQ(ready.compiled, 0);
  EXPECT_EQ(ready.combinations, 0) << "each was drawn while the login window waited";
  EXPECT_LE(ready.decoded, 3)
      << "only the player's own ship and rank and the map's chart, which its arrival names";
  EXPECT_LE(ready.uploaded, unready.uploaded - 30);
}

TEST(SeaWarmUp, NothingIsReadiedTwiceAndAMissedGuessOfTheMapIsLetGo) {
  TestWorld world;
  TestScreen screen(world, {.pictures = true, .size = {1280, 720}});
  SailAndQuit(screen);
  FirstFrameAtSea(screen);
  const int allAtOnce = SoFar(screen).decoded;
  screen.Restart();

  // The login window's frames decode what the sea would have decoded, no more: the same map as before.
  DrawLoginWindow(screen, TypingFrames);
  FirstFrameAtSea(screen);
  EXPECT_EQ(SoFar(screen).decoded, allAtOnce);

  // The last voyage ended elsewhere: that map's ground is readied, then dropped for this one's.
  const int map = screen.Ship().Map();
  screen.Restart();
  screen.GetPlatform().Prefs().SetInt("LastMap", (map + 1) % MapData::MapCount);
  screen.Restart();
  DrawLoginWindow(screen, TypingFrames);
  const Work missed = FirstFrameAtSea(screen);
  EXPECT_EQ(missed.decoded, 5) << "the ground's two pictures, the chart, the ship and the rank";
  EXPECT_EQ(SoFar(screen).decoded, allAtOnce + 2);
}

}  // namespace
}  // namespace saltmere
