/*
 * Compares what the client draws with the state of the objects on the server: opacity, pictures,
 * materials, labels, floating texts and fog. A test sets fields or sends a call on the server's
 * object, lets a few steps carry that over, and then looks up the node that stands for it. Times
 * and thresholds are tested from both sides where the change is sharp. References to nodes are
 * kept only while their object lives.
 */
#include "client/sea/at_sea.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/sprite_renderer.h"

namespace saltmere {
namespace {

// Textures are compared by address, so this relies on one name giving one shared texture. The node
// must have a SpriteRenderer.
const Texture* PictureOf(const Node& node) { return node.Get<SpriteRenderer>()->sprite.texture.get(); }

TEST(SeaViews, AMonsterAndItsLabelFadeInWithinSightAndVanishBeyondIt) {
  AtSea ali;
  const Monster& monster = ali.Population().spawner.SpawnMonster(0, 0, Vec3(40, 0, 0));
  ali.world.Run(1s);
  const Node& node = ali.NodeOf(monster);
  EXPECT_EQ(node.opacity, 0);
  EXPECT_FALSE(ali.screen.Shows("Iguana"));

  ali.MoveShip({25, 0, 0});
  ali.world.Run(0.4s);
  // The fade is caught halfway: between 0.3 and 0.7 after 0.4 s, and full after one second in all.
  EXPECT_NEAR(node.opacity, 0.5f, 0.2f);
  ali.world.Run(0.6s);
  EXPECT_EQ(node.opacity, 1);
  EXPECT_TRUE(ali.screen.Shows("Iguana"));
  EXPECT_FALSE(ali.screen.Shows("1.000 / 1.000"));
  // The health figures show only while scoutEnd lies ahead of the network time.
  ali.screen.OnServer().scoutEnd = monster.NetworkTime() + 60;
  ali.screen.Steps(2);
  EXPECT_TRUE(ali.screen.Shows("1.000 / 1.000"));

  ali.MoveShip({});
  // Out of sight there is no fade; the opacity is 0 right after the move.
  EXPECT_EQ(node.opacity, 0);
}

TEST(SeaViews, AShipsPictureFollowsItsHeadingAndItsHealth) {
  AtSea ali;
  ShipCombat& ship = ali.screen.OnServer();
  const Node& picture = *ali.NodeOf(ship.AsTarget()).Find("ShipSprite");
  // The damaged picture, with "_x", starts below 30 percent: 24'000 of 80'000 is exactly 30 and
  // still whole, one point less is not.
  const std::tuple<float, int, const char*> cases[] = {
      {0, 80'000, "ne"}, {90, 24'000, "ne"}, {180, 23'999, "se_x"}, {225, 80'000, "sw"}, {270, 80'000, "nw"}};
  for (const auto& [heading, hp, name] : cases) {
    ship.AsTarget().Teleport({}, heading);
    ship.hp = hp;
    ali.screen.Steps(2);
    EXPECT_EQ(PictureOf(picture), Gui::Picture(fmt::format("Ships/{}_{}", ship.CurDesign().sprite, name)))
        << name;
  }
  ship.hp = 0;
  ali.world.Run(2s);
  EXPECT_FLOAT_EQ(picture.Get<SpriteRenderer>()->color.a, 0.25f);
}

TEST(SeaViews, AHiddenShipIsAGhostToItsPlayerThroughAChangeOfDesignAndSinks) {
  AtSea ali;
  ShipCombat& ship = ali.screen.OnServer();
  const Node& node = ali.NodeOf(ship.AsTarget());
  const auto isGhost = [&](int design) {
    ali.screen.Steps(2);
    // The hull is looked up on each call, because a new design brings another child node.
    const Node& hull = *node.Find(ShipDesignDB::ChildName(design));
    return hull.GetAll<MeshRenderer>().front()->GetMaterial()->name.ends_with("_Ghost");
  };
  ship.hidden = true;
  for (const int design : {16, 17}) {
    ship.designId = design;
    EXPECT_TRUE(isGhost(design));
  }
  ship.hidden = false;
  EXPECT_FALSE(isGhost(17));
  EXPECT_FALSE(node.Find("ShipSprite")->ActiveSelf());

  const Node& hull = *node.Find(ShipDesignDB::ChildName(17));
  ship.hp = 0;
  ali.world.Run(3s);
  // A sunk ship keeps its node and only the hull is lowered, so a single point of health must
  // bring it back to 0.
  EXPECT_FLOAT_EQ(hull.LocalPosition().y, -3.2f);
  ship.hp = 1;
  ali.screen.Steps(2);
  EXPECT_EQ(hull.LocalPosition().y, 0);
}

TEST(SeaViews, AnIceChestCracksInStages) {
  AtSea ali;
  Monster& chest = ali.Population().spawner.SpawnMonster(0, MonsterDB::IceChest, Vec3(10, 0, 0));
  // With 100 as the maximum, the health below reads as percent. The last case returns to full
  // health, so the stages must also go backwards.
  chest.maxHp = 100;
  for (const auto& [hp, stage] : {std::pair{59, 0}, {58, 1}, {25, 2}, {100, 0}}) {
    chest.hp = hp;
    ali.screen.Steps(3);
    EXPECT_EQ(PictureOf(*ali.NodeOf(chest).Find("Visual")),
              Gui::Picture(fmt::format("Monsters/ice_chest_{}", stage)));
  }
}

TEST(SeaViews, ABattleLeavesNothingBehindInTheScene) {
  AtSea ali;
  const int before = ali.Sea().scene.ObjectCount();
  for (const int kind : {KindSnowman, KindBlackPearl}) {
    const Handle<NpcShip> npc = ali.Population().spawner.SpawnNpc(0, kind, Vec3(10, 0, 0));
    ali.screen.Step();
    // Counted with the enemy already in the scene, so the growth after the double click comes from
    // the fight alone.
    const int atPeace = ali.Sea().scene.ObjectCount();
    ali.screen.DoubleClickAt(ali.PixelOf(npc->Center()));
    EXPECT_GT(ali.Sea().scene.ObjectCount(), atPeace);
    ali.world.Context().net.Destroy(*npc);
    ali.world.Run(10s);
  }
  // Ten objects of slack allow for what the scene keeps after its first use; a leak per shot or
  // per ship would have to stay under that.
  EXPECT_LE(ali.Sea().scene.ObjectCount(), before + 10);
}

TEST(FloatingTexts, WaitForTheirDelayStackAndExpire) {
  AtSea ali;
  Targetable& ship = ali.screen.OnServer().AsTarget();
  ship.Send(RpcShipHit, 12'345, false, false, 0.5f);
  ship.Send(TargetLootLinesRpc, "Sandık", {"3 Barut", "4 Mum"}, {}, true);
  ali.screen.Steps(2);
  EXPECT_FALSE(ali.screen.Shows("12.345"));
  // Lines of one kind are stacked 22 * 0.85 = 18.7 pixels apart.
  EXPECT_NEAR(ali.screen.PlaceOf("+3 Barut").y - ali.screen.PlaceOf("+4 Mum").y, 22 * 0.85f, 1);
  EXPECT_EQ(ali.screen.GetSession().windows.toasts.back().text, "Sandık: +3 Barut, +4 Mum");
  ali.world.Run(1.4s);
  // The hit was sent with a delay of 0.5: it is absent at first, there after 1.4 s and gone 0.4 s
  // later.
  EXPECT_TRUE(ali.screen.Shows("12.345"));
  ali.world.Run(0.4s);
  EXPECT_FALSE(ali.screen.Shows("12.345"));
}

TEST(SightFog, LiesBeyondTheShipsSightUnlessThatIsUnlimited) {
  AtSea ali;
  ali.world.Run(0.3s);
  const Node& node = *ali.Sea().scene.Root().Find("SightFogGrid");
  const MeshRenderer& fog = *node.Get<MeshRenderer>();
  for (const MeshVertex& vertex : fog.mesh->Vertices()) {
    const float share = DistanceXZ(node.ToWorld(vertex.position), {}) / 35;
    // Up to 0.86 of the sight of 35, about 30.1 units, the fog is clear, and from 0.95, about 33.3
    // units, it is solid. The blend between is left unchecked.
    if (share > 0.86f && share < 0.95f) continue;
    ASSERT_EQ(vertex.color.a, share <= 0.86f ? 0 : 255) << share;
  }
  ali.screen.OnServer().fullSight = true;
  ali.screen.Steps(2);
  EXPECT_FALSE(fog.enabled);
}

}  // namespace
}  // namespace saltmere
