// The economy document in force, and everything that it overrides. A server has one, and each client.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/signal.h"

namespace saltmere {

// clang-format off
namespace CannonDB { struct Cannon; struct Special; }
namespace MarketDB { struct Product; }
namespace QuestDB { struct Quest; }
namespace LootDB { struct Data; struct Item; struct Source; }
// clang-format on

// What it hands out lasts until the next Apply: keep ids, not pointers.
// More is asked through the functions of loot_tables.h, loot_text.h and economy_rules.h.
class GameData {
 public:
  // With the built-in values.
  GameData();
  ~GameData();

  // Always starts from the built-in values, so overrides never compound.
  void Apply(LootDB::Data document);
  // Raised at the end of each Apply.
  Signal<> applied;

  const LootDB::Data& Current() const;

  // A cannon, sail, design or crew member that does not exist reads as the first of its kind.
  const CannonDB::Cannon& Cannon(int cannon) const;
  std::span<const CannonDB::Cannon> Cannons() const;
  std::span<const CannonDB::Special> Specials() const;
  float SpecialBonus(int cannon, int ammo) const;

  // Of one harpoon or one ball; 0 and empty for what is no ammunition.
  int AmmoDamage(int ammo) const;
  std::string AmmoDamageText(int ammo) const;

  // The built-in products and then the custom ones, hidden or not; and the built-in ones alone.
  std::span<const MarketDB::Product> Products() const;
  std::span<const MarketDB::Product> BaseProducts() const;
  const MarketDB::Product* FindProduct(int id) const;
  bool ProductHidden(int id) const;

  std::span<const QuestDB::Quest> Quests() const;
  const QuestDB::Quest* FindQuest(int id) const;

  // "?" for what is no stock slot or no item of the bar; empty for what is no ammunition.
  const std::string& StockName(int slot) const;
  const std::string& ItemName(int item) const;
  const std::string& AmmoName(int ammo) const;
  // With the cannon's level.
  std::string CannonFullName(int cannon) const;
  const std::string& SailName(int sail) const;
  const std::string& DesignName(int design) const;
  const std::string& CrewName(int member) const;

  // NPC ships and monsters keep their built-in names, which the rules match; players are shown these.
  std::string Disp(std::string_view name) const;
  std::string NpcName(int kind) const;
  std::string MonsterName(int species) const;
  // The text with each such name replaced where it stands as a whole word.
  std::string ReplaceIn(std::string_view text) const;

  // Every item that a loot table can give, and every key that one can have, as the editor lists them.
  std::span<const LootDB::Item> Catalog() const;
  std::span<const LootDB::Source> Sources() const;

 private:
  // It keeps the document's counters, on which no catalogue depends.
  friend class EconomyStore;
  struct State;

  LootDB::Data& Document();

  std::unique_ptr<State> state;
};

}  // namespace saltmere
