/*
 * Works the minimap and the world map by their pixels and captions, and checks the view, the cell
 * names and the server's teleport state. Points are given in the frame's artwork and turned into
 * screen pixels, so they stay right at other interface scales. Several checks ask that the ship is
 * not sailing, because a click on a map must not reach the water beneath.
 */
#include <gtest/gtest.h>

#include "at_sea.h"
#include "client/ui/game_settings.h"
#include "client/ui/ui_scale.h"

namespace saltmere {
namespace {

struct MapsTest : testing::Test, AtSea {
  // A pixel of the frame's picture, on the screen.
  Vec2 OnFrame(Vec2 art) {
    // The artwork is 1305 pixels wide. With a frame 261 units wide the factor is 0.2, so (380,
    // 986) lies 76 and 197.2 units from the frame's corner, before the interface scale is applied.
    const Rect frame = Sea().minimap.FrameRect();
    return (frame.Position() + art * frame.width / 1305.0f) * UiScale::SOf(UiGroup::Minimap);
  }
  int CountOf(const std::string& text) {
    const auto texts = screen.Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
  void ClickGlobe() { screen.ClickAt(OnFrame({380, 986})); }
};

TEST_F(MapsTest, TheBoxesAndTheStripsNameTheShipsCell) {
  MoveShip({200, 0, 100.4f});
  screen.Steps(2);
  // Each name stands on the screen twice; with ShowCoords off, one of the two is left.
  EXPECT_EQ(CountOf("40"), 2);
  EXPECT_EQ(CountOf("AK"), 2);
  GameSettings::ShowCoords.Set(false);
  screen.Step();
  EXPECT_EQ(CountOf("AK"), 1);
}

TEST_F(MapsTest, TheMinimapMovesTheViewAndNotTheShipUntilItIsHidden) {
  const Vec2 northWest = OnFrame({379 + 137, 254 + 151.5f});
  screen.ClickAt(northWest);
  EXPECT_NEAR(View().Focus().x, -102.4, 3);
  EXPECT_NEAR(View().Focus().z, 102.4, 3);
  screen.Drag(northWest, {900, 900});
  // The drag ends far below the minimap's point, and the view goes south with it but stays on map
  // 0.
  EXPECT_LT(View().Focus().z, -170);
  EXPECT_EQ(View().CurrentMap(), 0);
  EXPECT_FALSE(Sailing());

  GameSettings::ShowMinimap.Set(false);
  screen.Step();
  screen.ClickAt(northWest);
  EXPECT_TRUE(Sailing());
}

TEST_F(MapsTest, TheWorldMapTeleportsOnlyWhenPickingAndOnlyWhereTheLevelAllows) {
  ClickGlobe();
  EXPECT_TRUE(screen.Shows("Buradasın: " + MapData::CoordLabel({})));
  EXPECT_EQ(CountOf("PvP"), 3);
  screen.Click("Harita 1-2");
  EXPECT_FALSE(screen.OnServer().TeleportPending());
  ClickGlobe();

  screen.OnServer().stock.Set(StockTeleport, 1);
  // Both flags are needed: the first part opened the map without teleportPick, and there a click
  // on a map's name started nothing.
  screen.GetSession().windows.worldMapOpen = screen.GetSession().windows.teleportPick = true;
  screen.Step();
  screen.Click("Harita 2-1");
  // The prompt is still up, so the click on a map that the level does not allow was refused
  // without ending the choice.
  EXPECT_TRUE(screen.Shows("gitmek istediğin haritayı seç"));
  screen.Click("Harita 1-2");
  EXPECT_TRUE(screen.Shows("Gemini hareket ettirirsen ışınlanma iptal olur"));
  // Maps are counted from 0, so "Harita 1-2" has the index 1.
  EXPECT_EQ(screen.OnServer().teleportMap, 1);
  screen.Click("İptal");
  EXPECT_FALSE(screen.OnServer().TeleportPending());
  EXPECT_FALSE(Sailing());
}

}  // namespace
}  // namespace saltmere
