/*
 * Compares the names of pictures in the game's catalogues with the PNG files among the assets, so
 * that a missing picture fails here instead of showing up as a gap in the game. Nothing is decoded
 * or drawn; a file only has to exist.
 */
#include <gmock/gmock.h>

#include "game/data/crew_db.h"
#include "game/data/game_data.h"
#include "game/data/login_rewards.h"
#include "game/data/loot.h"
#include "game/data/loot_text.h"
#include "game/data/market_db.h"
#include "game/data/monster_db.h"
#include "game/data/npc_gemi_db.h"
#include "game/data/ship_design_db.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

bool Shipped(const std::string& resource) { return PathExists(AssetPath(resource + ".png")); }

TEST(Pictures, EveryIconThatACatalogueNamesIsShipped) {
  const GameData data;
  std::vector<std::string> icons;
  for (const LootDB::Item& item : data.Catalog()) icons.push_back(LootDB::IconOf(item.type, item.id));
  for (const CrewDB::Member& member : CrewDB::All()) icons.push_back(member.icon);
  for (const StorageItem& item : StorageItems()) icons.push_back(item.icon);
  for (const LoginReward& reward : LoginRewards()) icons.push_back(reward.icon);
  for (const LoginReward& reward : LoginChest()) icons.push_back(reward.icon);
  // An empty icon is allowed, since some items have no picture.
  for (const std::string& icon : icons) EXPECT_TRUE(icon.empty() || Shipped("UI/" + icon)) << icon;

  for (const MarketDB::Product& product : data.Products()) {
    // A product's icon may lie in either folder, so one hit is enough.
    EXPECT_TRUE(Shipped("UI/Market/" + product.icon) || Shipped("UI/" + product.icon)) << product.icon;
  }
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    EXPECT_TRUE(Shipped(ShipDesignDB::ThumbPath(design))) << design;
  }
}

TEST(Pictures, EverySpriteSetThatACatalogueNamesIsShipped) {
  std::vector<std::string> ships;
  for (int number = 1; number <= NpcGemiDB::Count; ++number) ships.push_back(NpcGemiDB::SpriteKey(number));
  for (const ShipDesignDB::Design& design : ShipDesignDB::All()) ships.push_back(design.sprite);
  // One direction stands for the whole set; the others are not looked for.
  for (const std::string& key : ships) EXPECT_TRUE(key.empty() || Shipped("Ships/" + key + "_ne")) << key;

  const std::vector<std::string> monsters = ListFiles(AssetPath("Monsters"), ".png");
  for (const MonsterDB::Species& species : MonsterDB::All()) {
    // The species gives only the start of a file name, so one PNG beginning with it will do.
    EXPECT_THAT(monsters, testing::Contains(testing::StartsWith(std::string(species.file))));
  }
}

}  // namespace
}  // namespace saltmere
