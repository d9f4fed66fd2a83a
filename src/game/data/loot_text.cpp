/*
 * Turns items, table entries and rolls into the Turkish names, texts, icon keys and colours that
 * are shown. ItemName is the base of EntryText, RollText and ListItems, and RollsText joins what
 * RollText gives for each roll. An item that does not exist still gets a name, but no icon.
 */
#include "game/data/loot_text.h"

#include "game/data/cannon_db.h"
#include "game/data/currency.h"
#include "game/data/game_data.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere::LootDB {
namespace {

using enum LootType;

constexpr Color CommonLootColor{0.7f, 1, 0.7f};
constexpr Color RareLootColor{1, 0.6f, 1};

// The first loot types are the currencies, in their order.
bool IsCurrency(LootType type) { return type >= Gold && type <= Cookie; }
// Holds only for a type that passed IsCurrency, as the number is carried over without a check.
Currency CurrencyOf(LootType type) { return static_cast<Currency>(type); }

std::string AmountText(const Entry& entry) {
  // A design's bounds are no count: its max is the refund in pearls for one already owned.
  if (entry.type == Design) return "";
  if (entry.min == entry.max) return N0(entry.min) + " ";
  return fmt::format("{}-{} ", N0(entry.min), N0(entry.max));
}

}  // namespace

std::string ItemName(const GameData& data, LootType type, int id) {
  // Found out before any lookup by id, so a stock that does not exist, say 999, reads "Stok 999"
  // and is never looked up.
  const bool exists = ItemExists(type, id);
  switch (type) {
    case Gold: return "Altın";
    case Pearl: return "İnci";
    case Gem: return "Mercan";
    case Cookie: return "Kurabiye Adam";
    case Xp: return "Tecrübe Puanı";
    case Ep: return "Elit Puan";
    case Stock: return exists ? data.StockName(id) : fmt::format("Stok {}", id);
    case Cannon: return exists ? data.CannonFullName(id) : fmt::format("Top {}", id);
    case Sail: return exists ? data.SailName(id) : fmt::format("Yelken {}", id);
    case Design: return exists ? data.DesignName(id) + " tasarımı" : fmt::format("Tasarım {}", id);
  }
  return "?";
}

std::string IconOf(LootType type, int id) {
  // Must come first, as a cannon's id is used below as an index into the built-in cannons.
  if (!ItemExists(type, id)) return "";
  if (IsCurrency(type)) return CurrencyIcon(CurrencyOf(type));
  switch (type) {
    case Stock: return StockIcon(id);
    case Cannon: return CannonDB::BuiltIn()[id].icon;
    case Sail: return SailDB::IconName(id);
    case Design: return fmt::format("design_{}", id);
    default: return "";
  }
}

const char* TypeName(LootType type) {
  switch (type) {
    case Stock: return "Eşya";
    case Cannon: return "Top";
    case Sail: return "Yelken";
    case Design: return "Tasarım";
    default: return "Para / Puan";
  }
}

std::vector<Item> ListItems(const GameData& data) {
  std::vector<Item> items;
  const auto add = [&](LootType type, int id) { items.push_back({type, id, ItemName(data, type, id)}); };
  for (const LootType type : {Gold, Pearl, Gem, Cookie, Xp, Ep}) add(type, 0);
  for (const LootType type : {Stock, Cannon, Sail}) {
    // Stops at the first id that does not exist, so a gap in the ids would hide those after it.
    for (int id = 0; ItemExists(type, id); ++id) add(type, id);
  }
  for (const int design : ShipDesignDB::Normals()) add(Design, design);
  return items;
}

std::string EntryText(const GameData& data, const Entry& entry) {
  const std::string text = AmountText(entry) + ItemName(data, entry.type, entry.id);
  // An entry of 100 in a group still shows its percentage, since it may share the group with
  // others and lose.
  const bool certain = entry.chance >= 100 && entry.group == 0;
  return certain ? text : fmt::format("{} (%{})", text, Decimal(entry.chance, 2));
}

std::string RollText(const GameData& data, const Roll& roll) {
  // A design's amount is left out. The refund for an owned design has the type Pearl, so it goes
  // on below and gets both its amount and its note.
  if (roll.type == Design) return ItemName(data, Design, roll.id);
  std::string text = fmt::format("{} {}", N0(roll.amount), ItemName(data, roll.type, roll.id));
  if (roll.type == Cannon || roll.type == Sail) text += " (depoda)";
  if (roll.refund) text += " (tasarım zaten vardı)";
  return text;
}

std::string RollsText(const GameData& data, std::span<const Roll> rolls) {
  std::vector<std::string> texts;
  for (const Roll& roll : rolls) texts.push_back(RollText(data, roll));
  return Join(texts, ", ");
}

Color RollColor(LootType type) {
  if (IsCurrency(type)) return CurrencyColor(CurrencyOf(type));
  // Sails share the common colour with stock and points.
  return type == Cannon || type == Design ? RareLootColor : CommonLootColor;
}

}  // namespace saltmere::LootDB
