/*
 * Clicks on the sea through the real screen and checks on the server what came of it: a target, an
 * attack, a fetched chest or a course. Pixels are computed from world points just before the click
 * in most cases, because the answer depends on where the view stands in that frame. Objects are
 * spawned on the server and need a step or a run of the world before the client has them to pick.
 * Where several clicks follow one another, the target is cleared or time passes between them, so
 * that one click's result cannot pass for the next one's.
 */
#include "client/sea/at_sea.h"
#include "client/sea/click_marker.h"
#include "client/ui/game_settings.h"
#include "game/data/npc_kinds.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/treasure.h"

namespace saltmere {
namespace {

TEST(SeaClicks, WaterIsSailedToAndLandOnlyShowsTheRedMarker) {
  AtSea ali({}, {.shippedMaps = true});
  const Node& marker = *ali.Sea().scene.Root().Find("ClickMarker");
  // Held by reference, so the later checks see the marker's colour as it is by then. Alpha is set
  // to 1 on both sides, which leaves only the hue to compare.
  const Color& color = marker.Get<SpriteRenderer>()->color;
  const Vec3 island(95.4f, 0, -13);
  ali.View().ShowArea(island + Vec3(5, 0, 0));
  ali.screen.ClickAt(ali.PixelOf(island));
  EXPECT_FALSE(ali.Sailing());
  EXPECT_EQ(color.WithAlpha(1), ClickMarker::InvalidColor.WithAlpha(1));
  EXPECT_LT(DistanceXZ(marker.Position(), island), 0.01f);

  ali.View().CenterOnShip();
  const Vec3 water(10, 0, 5);
  ali.screen.ClickAt(ali.PixelOf(water));
  EXPECT_EQ(color.WithAlpha(1), ClickMarker::ValidColor.WithAlpha(1));
  // Four seconds are enough to arrive, and they also let the marker go out and the view follow the
  // ship.
  ali.world.Run(4s);
  EXPECT_LT(DistanceXZ(ali.screen.Ship().Position(), water), MapData::LatticeSide);
  EXPECT_LT(DistanceXZ(ali.View().Focus(), ali.screen.Ship().Position()), 0.1f);
  EXPECT_FALSE(marker.ActiveSelf());
}

TEST(SeaClicks, AClickSelectsAQuickSecondAttacksAndARightClickSails) {
  AtSea ali;
  const Monster& monster = ali.Population().spawner.SpawnMonster(0, 0, Vec3(10, 0, 4));
  const ShipCombat& ship = ali.screen.OnServer();
  ali.screen.Step();
  const Vec2 pixel = ali.PixelOf(monster.Center());
  ali.screen.ClickAt(pixel);
  // Half a second between two clicks is too long for a double click, so the second one only
  // selects again.
  ali.world.Run(0.5s);
  ali.screen.ClickAt(pixel);
  EXPECT_EQ(ship.TargetObj(), &monster);
  EXPECT_FALSE(ship.attacking);

  // This pause keeps the last click from pairing with the first of the next double click; the one
  // further down does the same.
  ali.world.Run(0.5s);
  GameSettings::DoubleClickAttack.Set(false);
  ali.screen.DoubleClickAt(pixel);
  EXPECT_FALSE(ship.attacking);

  ali.world.Run(0.5s);
  GameSettings::DoubleClickAttack.Set(true);
  ali.screen.DoubleClickAt(pixel);
  EXPECT_TRUE(ship.attacking);
  EXPECT_FALSE(ali.Sailing());
  // A right click ignores the monster under the pointer and sails to the water there.
  ali.screen.ClickAt(pixel, RightButton);
  EXPECT_TRUE(ali.Sailing());
}

TEST(SeaClicks, WhatCannotBeSeenCannotBePicked) {
  AtSea ali;
  ShipCombat& hidden = ali.world.Join("Veli").OnServer();
  Place(hidden, 0, -10, 0);
  hidden.hidden = true;
  // A distance of 36 is just past the ship's sight of 35, so the monster exists but is not shown.
  const Monster& far = ali.Population().spawner.SpawnMonster(0, 0, Vec3(36, 0, 0));
  ali.world.Run(1s);
  ali.screen.ClickAt(ali.PixelOf(far.Center()));
  ali.screen.ClickAt(ali.PixelOf(hidden.AsTarget().Center()));
  EXPECT_FALSE(ali.screen.OnServer().target.IsSet());
  // Both clicks fell through to the water, which shows that they reached the sea and were not
  // simply lost.
  EXPECT_TRUE(ali.Sailing());
}

// A sailing ship is picked where this frame draws it, from the middle out to near its bow and its stern: a
// model at its own size, and the longest of the pictures drawn twice as large, as an event draws it.
TEST(SeaClicks, ASailingShipIsPickedAlongTheHullThatIsDrawn) {
  AtSea ali;
  ShipCombat& ship = ali.screen.OnServer();
  struct Case {
    int kind;
    float scale;
  };
  for (const auto [kind, scale] : {Case{KindCalico, 1}, Case{KindSnowman - 1, 2}}) {
    NpcShip& npc = ali.Population().spawner.SpawnNpc(0, kind, Vec3(-14, 0, 3));
    npc.eventScale = scale;
    // The goal has the same z as the start, so the ship sails due east and offsets along East run
    // along its hull.
    npc.route.path = {Vec3(60, 0, 3)};
    ali.world.Run(1s);
    const Node& view = ali.NodeOf(npc);
    // The length is taken from the client's copy of the ship, since that is the one drawn and
    // picked.
    const float length =
        static_cast<const NpcShip&>(*ali.screen.GetSession().net.FindObject(npc.Id())).shipLength;
    for (const float along : {0.0f, -0.4f, 0.4f}) {
      // Clearing the target on the server and stepping comes before the pixel is computed: the
      // ship moves on in that step, and a pixel from before it would be out of date.
      ship.target = nullptr;
      ali.screen.Step();
      ali.screen.ClickAt(ali.PixelOf(view.Position() + East * (along * length) + Up * 1.5f));
      EXPECT_EQ(ship.TargetObj(), &npc) << kind << " " << along;
      EXPECT_FALSE(ali.Sailing()) << kind << " " << along;
    }
    // It started at x = -14, so passing -10 proves that the picks were made on a ship under way.
    EXPECT_GT(npc.Position().x, -10) << kind;
    ali.world.Context().net.Destroy(npc);
    ali.world.Run(1s);
  }
}

// Of the picture's pixels, a few apart, the one whose ray passes farthest from the point that shots aim at:
// among the solidly drawn ones, or among the clear ones.
struct FarPixel {
  Vec3 world{};
  float reach = 0;
};

// Scans every third pixel in both directions and keeps the one with the greatest reach. Drawn
// means an alpha of 128 or more and clear means exactly 0, so the soft edge from 1 to 127 counts
// as neither. With no match the reach stays 0, which the callers' assertions then reject. The
// sprite must have a texture.
FarPixel FarthestPixel(AtSea& sea, const SpriteRenderer& picture, Vec3 center, bool drawn) {
  constexpr int Step = 3;
  const Sprite& sprite = picture.sprite;
  const Image& pixels = sprite.texture->Pixels();
  FarPixel far;
  for (int y = 0; y < pixels.Height(); y += Step) {
    for (int x = 0; x < pixels.Width(); x += Step) {
      const uint8_t alpha = pixels.At(x, y).a;
      if (drawn ? alpha < 128 : alpha > 0) continue;
      // The half puts the point at the pixel's centre. In a texture 100 pixels wide that the
      // sprite fills, with a pivot of 0.5, x = 0 gives 0.005 and then -0.495 of the sprite's width
      // from the node.
      const Vec2 fraction =
          (Vec2(x, y) + 0.5f) / Vec2(pixels.Width(), pixels.Height()) - sprite.area.Position();
      Vec2 local = (fraction / sprite.area.Size() - sprite.pivot) * sprite.Size();
      if (picture.flipX) local.x = -local.x;
      const Vec3 world = picture.GetNode().ToWorld({local, 0});
      const Camera& camera = sea.Sea().camera;
      // Going to the screen and back gives the ray that a click on this pixel would cast.
      const Ray ray = camera.ScreenPointToRay(Vec2(camera.WorldToScreenPoint(world)));
      // For a direction of length 1, the cross product's length is the distance from the centre to
      // the ray's line.
      const float reach = glm::length(glm::cross(ray.direction, center - ray.origin));
      if (reach > far.reach) far = {world, reach};
    }
  }
  return far;
}

// The farthest drawn pixel, the top of a tall sail, lies beyond the reach that is measured from the hull and
// still picks its ship; a clear corner of the same picture sails there.
TEST(SeaClicks, AClickOnAPictureShipsTallSailSelectsIt) {
  AtSea ali;
  ShipCombat& ship = ali.screen.OnServer();
  ShipCombat& veli = ali.world.Join("Veli").OnServer();
  Place(veli, 0, -12, 6);
  NpcShip& npc = ali.Population().spawner.SpawnNpc(0, KindSnowman - 1, Vec3(12, 0, -4));
  // The ship never comes to its next wander, so it stays put between the measuring and the click.
  npc.nextWander = std::numeric_limits<double>::max();
  ali.world.Run(1s);
  for (const Targetable* server : {static_cast<Targetable*>(&npc), &veli.AsTarget()}) {
    const std::string name = *server->displayName;
    // The case before ended with the ship sailing off; back at the origin, both cases are seen
    // from the same place.
    ali.MoveShip({});
    const auto* target =
        dynamic_cast<const Targetable*>(ali.screen.GetSession().net.FindObject(server->Id()));
    ASSERT_TRUE(target) << name;
    const Node* pictured = ali.NodeOf(*target).Find("ShipSprite");
    ASSERT_TRUE(pictured) << name;
    const SpriteRenderer* picture = pictured->Get<SpriteRenderer>();
    ASSERT_TRUE(picture->sprite) << name;
    const float clickReach = target->clickRadius * WorldScale;

    ship.target = nullptr;
    ali.screen.Step();
    const FarPixel sail = FarthestPixel(ali, *picture, target->Center(), true);
    ASSERT_GT(sail.reach, clickReach) << name << ": the picture must reach past the hull";
    ali.screen.ClickAt(ali.PixelOf(sail.world));
    EXPECT_EQ(ship.TargetObj(), server) << name;
    EXPECT_FALSE(ali.Sailing()) << name;

    ship.target = nullptr;
    ali.screen.Step();
    // The clear pixel must lie beyond the hull's reach too, or the hull would pick the ship
    // whatever the picture shows there.
    const FarPixel clear = FarthestPixel(ali, *picture, target->Center(), false);
    ASSERT_GT(clear.reach, clickReach) << name;
    ali.screen.ClickAt(ali.PixelOf(clear.world));
    EXPECT_FALSE(ship.target.IsSet()) << name;
    EXPECT_TRUE(ali.Sailing()) << name;
    ship.controller.ServerStop();
  }
}

TEST(SeaClicks, AChestComesBeforeATargetAndIsFetched) {
  AtSea ali;
  Treasure& chest =
      ali.Population().treasures.SpawnAt(MapData::SnapToLattice({12, 0, 0}), TreasureKind::ChestType);
  // The handle turns empty when the chest is destroyed, which is how its fetching is noticed
  // below.
  const Handle<Treasure> afloat = chest;
  ali.screen.OnServer().stock.Increase(StockKey, 1);
  // The rays fall straight down beside the chest. One 3.2 units east still hits and one at 3.3
  // misses, which pins the reach between them.
  const auto from = [&](float east) { return Ray{chest.Position() + Vec3(east, 9, 0), -Up}; };
  EXPECT_TRUE(HitByRay(chest, from(3.2f)));
  EXPECT_FALSE(HitByRay(chest, from(3.3f)));

  // The monster sits exactly on the chest, so one click could mean either.
  ali.Population().spawner.SpawnMonster(0, 0, chest.Position());
  ali.screen.Step();
  const Handle<Node> view = ali.NodeOf(chest);
  ali.screen.ClickAt(ali.PixelOf(chest.Position()));
  EXPECT_FALSE(ali.screen.OnServer().target.IsSet());
  EXPECT_TRUE(ali.world.RunUntil([&] { return !afloat; }, 10s));
  EXPECT_FALSE(view);
}

}  // namespace
}  // namespace saltmere
