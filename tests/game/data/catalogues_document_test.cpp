// docs/protocol.md lists the designs, the cannons, the monsters and the stock slots by their numbers on the
// wire, for whoever writes a client without our source. The tables are made here from the catalogues, so that
// they cannot drift: when one has, the test prints the one to paste.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "game/data/cannon_db.h"
#include "game/data/market_db.h"
#include "game/data/monster_db.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

// This file's own path, handed to ExpectProtocolSection with each table. It is plain text, so it
// has to be changed by hand if the file moves.
constexpr std::string_view Maker = "tests/game/data/catalogues_document_test.cpp";

// Rounds to the nearest whole with halves away from zero, so 0.125 gives 13. A bare cast would
// drop a product that falls just under a whole number to one less.
int Percent(float fraction) { return static_cast<int>(std::lround(fraction * 100)); }

// The first test that holds gives the answer: starter, elite, sold in the market, and what is left
// is a prize. For the last two the bit is the design's own number.
std::string HowOwned(int design) {
  const ShipDesignDB::Design& entry = ShipDesignDB::Get(design);
  if (design == ShipDesignDB::StarterDesign) return "always";
  if (entry.elite > 0) return fmt::format("`elitePoints` of {} or more", entry.elitePoints);
  // The kind is compared along with the item because item numbers are only unique within a kind:
  // for a stock product the same field holds a stock slot. The first product that matches is the
  // one named.
  for (const MarketDB::Product& product : MarketDB::BuiltIn()) {
    if (product.kind == MarketDB::Kind::Design && product.item == design)
      return fmt::format("bit {}; product {}", design, product.id);
  }
  return fmt::format("bit {}; a prize", design);
}

std::string Designs() {
  std::string table =
      "| design | name | owned by | cannons | hit points | sails | speed | harpoon range | harpoon reload, s |\n"
      "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    const ShipDesignDB::Design& entry = ShipDesignDB::Get(design);
    table += fmt::format("| {} | {} | {} | +{} | +{} | +{} | {} | {} | {} |\n", design, entry.defaultName,
                         HowOwned(design), entry.cannonCapacity, entry.hp, entry.sailSlots,
                         ShipDesignDB::Speed(entry), ShipDesignDB::HarpoonRange(entry),
                         ShipDesignDB::HarpoonReload(entry));
  }
  return table;
}

std::string Cannons() {
  std::string table =
      "| cannon | name | damage | hit chance | range | reload, s |\n| --- | --- | --- | --- | --- | --- |\n";
  for (int cannon = 0; cannon < CannonDB::Count; ++cannon) {
    const CannonDB::Cannon& entry = CannonDB::BuiltIn()[cannon];
    // Damage and hit chance are held as fractions and printed as percentages, 0.1 as 10; range and
    // reload go in as they are.
    table += fmt::format("| {} | {} | +{} % | {} % | {} | {} |\n", cannon, entry.FullName(),
                         Percent(entry.damageBonus), Percent(entry.hitChance), entry.range, entry.reload);
  }
  return table;
}

std::string Monsters() {
  std::string table = "| species | name | hit points | map tiers |\n| --- | --- | --- | --- |\n";
  for (int species = 0; species < MonsterDB::Count; ++species) {
    const MonsterDB::Species& entry = MonsterDB::All()[species];
    // A first tier of 0 marks a species that belongs to no map. Tiers 2 and 2 print "2", tiers 2
    // and 3 print "2 to 3".
    const std::string tiers = entry.firstTier == 0 ? "none"
                              : entry.firstTier == entry.lastTier
                                  ? fmt::format("{}", entry.firstTier)
                                  : fmt::format("{} to {}", entry.firstTier, entry.lastTier);
    table += fmt::format("| {} | {} | {} | {} |\n", species, entry.name, entry.hp, tiers);
  }
  return table;
}

std::string Stock() {
  std::string table = "| slot | name | damage | item |\n| --- | --- | --- | --- |\n";
  for (int slot = 0; slot < StockCount; ++slot) {
    std::string item;
    // ItemStock leads from item to slot, so the way back is a search through the items. A slot
    // that no item fills keeps an empty cell, and if several items filled one, the last would be
    // shown.
    for (int i = 0; i < ItemCount; ++i) {
      if (ItemStock(i) == slot) item = std::to_string(i);
    }
    const int damage = DefaultAmmoDamage(slot);
    table += fmt::format("| {} | {} | {} | {} |\n", slot, DefaultStockName(slot),
                         damage > 0 ? std::to_string(damage) : "", item);
  }
  return table;
}

// Pairs a section's name in the document with the function that builds its table. A new catalogue
// needs one more entry in the array below.
struct Catalogue {
  std::string_view name;
  std::function<std::string()> table;
};

TEST(CataloguesDocument, ListsEachCatalogueAsItIs) {
  const Catalogue catalogues[] = {
      {"designs", Designs}, {"cannons", Cannons}, {"monsters", Monsters}, {"stock", Stock}};
  for (const Catalogue& catalogue : catalogues)
    ExpectProtocolSection(catalogue.name, Maker, catalogue.table());
}

}  // namespace
}  // namespace saltmere
