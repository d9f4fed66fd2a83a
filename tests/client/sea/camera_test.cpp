/*
 * Drives a whole client screen with wheel, keys and fingers, then reads where the camera looks and
 * how much it shows. Input enters through the screen, a step or a run of the world lets client and
 * server act on it, and only then is the view or the server's ship checked. Each AtSea starts
 * afresh with the view on the ship at the origin.
 */
#include "client/sea/at_sea.h"
#include "client/ui/game_settings.h"
#include "client/ui/key_bindings.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

TEST(Camera, ZoomsBetweenItsLimitsUnlessAWindowIsOpen) {
  AtSea ali;
  const Vec2 water = ali.PixelOf({10, 0, 0});
  EXPECT_NEAR(ali.View().Size(), 24, 0.001f);
  ali.screen.Wheel(water, -1);
  EXPECT_NEAR(ali.View().Size(), 26.4f, 0.001f);
  // One notch multiplies the size by 1.1, so 24 became 26.4. Thirteen notches would give about
  // 82.9, so the limit of 57.6 must hold them back.
  for (int i = 0; i < 12; ++i) ali.screen.Wheel(water, -1);
  EXPECT_NEAR(ali.View().Size(), 57.6f, 0.001f);
  EXPECT_NEAR(ali.View().ZoomT(), 1, 0.001f);

  // Zoom runs geometrically: halfway between 24 and 57.6 is the root of their product, about 37.2,
  // not their mean of 40.8.
  ali.View().SetZoomT(0.5f);
  ali.screen.GetSession().windows.Open(WindowCode::Quests);
  ali.screen.Wheel(water, 1);
  EXPECT_NEAR(ali.View().Size(), std::sqrt(24 * 57.6f), 0.001f);
}

TEST(Camera, PanningStopsAtTheMapsEdgeAndTheCentreKeyReturns) {
  AtSea ali;
  const Key right = KeyBindings::Get(GameAction::Right), down = KeyBindings::Get(GameAction::Down);
  ali.screen.Hold(right);
  ali.screen.Hold(down);
  ali.world.Run(8s);
  ali.screen.Release(right);
  ali.screen.Release(down);
  EXPECT_NEAR(ali.View().Focus().x, 162.13f, 0.01f);
  EXPECT_NEAR(ali.View().Focus().z, -175.85f, 0.01f);
  EXPECT_FALSE(ali.View().IsFollowing());

  ali.View().ShowArea(MapData::Get(3).center);
  EXPECT_EQ(ali.View().CurrentMap(), 3);
  ali.screen.Press(KeyBindings::Get(GameAction::CenterShip));
  EXPECT_EQ(ali.View().Focus(), Vec3());
  EXPECT_TRUE(ali.View().IsFollowing());
}

TEST(Camera, JumpsWithTheShipToTheNextMapAndAfterARespawn) {
  AtSea ali;
  const auto& toasts = ali.screen.GetSession().windows.toasts;
  const auto onShip = [&] {
    // The focus is read before CenterOnShip moves the view; read afterwards, the ship's place
    // would be compared with itself.
    const Vec3 shown = ali.View().Focus();
    ali.View().CenterOnShip();
    return DistanceXZ(shown, ali.View().Focus()) < 0.01f;
  };
  ali.MoveShip({200, 0, 100.4f});
  // The view is taken off the ship first, so finding it there later shows that the map change
  // moved it.
  ali.View().ShowArea({});
  ali.screen.GetSession().Send(CmdChangeMap);
  ali.screen.Steps(3);
  EXPECT_EQ(toasts.back().text, "Harita 1-2 haritasına geçtiniz");
  EXPECT_TRUE(onShip());

  ali.screen.OnServer().hp = 0;
  ali.screen.GetSession().Send(CmdRespawn);
  ali.screen.Steps(3);
  EXPECT_EQ(toasts.back().text, "Geminiz battı! Yeniden doğdunuz.");
  EXPECT_TRUE(onShip());
}

TEST(Camera, AnEmptyViewLeavesItAsItWas) {
  AtSea ali;
  ali.Sea().camera.screenSize = {1920, 0};
  ali.View().LateUpdate();
  ali.screen.Step();
  EXPECT_NEAR(ali.View().Size(), 24, 0.001f);
  EXPECT_EQ(ali.View().Focus(), Vec3());
}

TEST(FramedView, OnlyClicksInsideItSailAndTheyHitThePointUnderThePointer) {
  AtSea ali({.phone = true});
  GameSettings::FrameMode.Set(true);
  GameSettings::ShowMinimap.Set(false);
  ali.screen.Steps(2);
  EXPECT_EQ(ali.Sea().frameView.GuiRect(), (Rect{402, 127, 476, 328}));
  // The frame's middle is 402 + 476 / 2 = 640 and 127 + 328 / 2 = 291, where the ship at the
  // origin is drawn.
  EXPECT_LT(glm::distance(ali.PixelOf({}), Vec2(640, 291)), 0.01f);

  ali.screen.Tap({390, 291});
  EXPECT_FALSE(ali.Sailing());
  ali.screen.Tap({740, 291});
  ASSERT_TRUE(ali.Sailing());
  // Size is half the height shown, so 100 pixels right of the middle at size 24 lie 100 * 48 /
  // 328, about 14.6 units, to the east.
  const Vec3 aimed(100 * 2 * ali.View().Size() / 328, 0, 0);
  EXPECT_LT(DistanceXZ(ali.screen.OnServer().controller.goal, aimed), MapData::LatticeSide);

  GameSettings::FrameMode.Set(false);
  ali.screen.Step();
  EXPECT_EQ(ali.Sea().camera.viewport, (Rect{0, 0, 1, 1}));
}

TEST(Touch, ADragTakesTheGroundAlongAndOnlyAFlickCoasts) {
  for (const bool rests : {true, false}) {
    AtSea ali({.phone = true});
    ali.screen.FingerDown(0, {700, 300});
    ali.screen.FingerMove(0, {600, 330});
    // The finger went by (-100, 30), and the origin goes with it from (640, 360) to (540, 390).
    EXPECT_LT(glm::distance(ali.PixelOf({}), Vec2(540, 390)), 0.1f);
    if (rests) {
      ali.world.Run(0.2s);
    } else {
      // A single step separates this move from the lift, so the finger is still fast when it
      // leaves; the other case rests for 0.2 s first.
      ali.screen.GetPlatform().GetInput().Inject(
          {.type = InputEvent::Type::FingerMove, .position = {560, 330}});
      ali.screen.Step();
    }
    const float atLift = ali.View().Focus().x;
    ali.screen.FingerUp(0, {rests ? 600 : 560, 330});
    ali.world.Run(2s);
    EXPECT_EQ(ali.View().Focus().x > atLift + 1, !rests);
    EXPECT_FALSE(ali.Sailing());
  }
}

TEST(Touch, APinchZoomsAndNeitherItNorALongPressIsATap) {
  AtSea ali({.phone = true});
  ali.screen.FingerDown(0, {500, 300});
  ali.screen.FingerDown(1, {750, 300});
  ali.screen.FingerMove(1, {700, 300});
  ali.screen.FingerUp(1, {700, 300});
  ali.screen.FingerUp(0, {500, 300});
  // The fingers closed from 250 to 200 pixels apart, so the size grew to 24 * 250 / 200 = 30.
  EXPECT_NEAR(ali.View().Size(), 30, 0.01f);

  ali.screen.FingerDown(0, {500, 300});
  ali.world.Run(0.6s);
  ali.screen.FingerUp(0, {500, 300});
  EXPECT_FALSE(ali.Sailing());
  // The same point sails when tapped briefly, so it was the long hold that kept the ship still
  // before.
  ali.screen.Tap({500, 300});
  EXPECT_TRUE(ali.Sailing());
}

}  // namespace
}  // namespace saltmere
