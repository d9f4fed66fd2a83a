// The market's built-in products, the price rule, and what a new ship starts with.
// The products in force, with their overrides and the custom ones, are GameData's.
#pragma once

#include <array>
#include <span>
#include <string>

#include "game/data/currency.h"
#include "game/data/stock.h"

namespace saltmere {
namespace MarketDB {

enum class Category { Cannonballs, Harpoons, Items, Cannons, Exchange, Sails, Designs, Vip, Crew };
inline constexpr std::array CategoryNames{"Gülleler",  "Zıpkınlar",        "Eşyalar", "Toplar",    "Altın",
                                          "Yelkenler", "Gemi Tasarımları", "VIP",     "Mürettebat"};

// What a pack grants.
enum class Kind { Stock, Cannon, GoldExchange, Sail, Design, Vip, Crew };

struct Product {
  int id = 0;
  std::string name;
  Category category = Category::Cannonballs;
  Kind kind = Kind::Stock;
  Currency currency = Currency::Gold;
  // The picture is "UI/Market/" + this key, or "UI/" + this key when there is none.
  std::string icon;
  // The stock slot, cannon, sail, design or crew member, as the kind says; always within its range.
  int item = 0;
  int packSize = 0;
  int price = 0;
  std::string info;
  // Only for a record that is made for a tooltip; a real product has StoryOf.
  std::string story;
};

inline constexpr int HarpoonLaunchers = 1;
inline constexpr int StarterGold = 1'000'000;
inline constexpr int StarterCoral = 10'000;
inline constexpr std::array<int, StockCount> StarterStock = [] {
  std::array<int, StockCount> stock{};
  stock.fill(1'000'000);
  stock[StockMojo] = stock[StockBloodMojo] = stock[StockIceKey] = 0;
  return stock;
}();

std::span<const Product> BuiltIn();
// The product before any override; null for an id that is not built in.
const Product* MarketDefault(int id);

// Empty when the product has none.
const char* StoryOf(const Product& product);
// Designs and crew members are bought once, so their packs hold one.
bool BoughtOnce(const Product& product);
inline bool PackEditable(const Product& product) { return !BoughtOnce(product); }

}  // namespace MarketDB

bool HasVipDiscount(const MarketDB::Product& product, bool vip);
// What one pack costs a player: the one price that is both shown and charged.
int PriceOf(const MarketDB::Product& product, bool vip);

}  // namespace saltmere
