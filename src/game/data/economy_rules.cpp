/*
 * Turns the lists of the economy document into answers for combat, the market, coupons, events and
 * the lottery. The functions keep no state; the lookups search a list of the document in force
 * from the front. Because that document is not validated on reading, limits and defaults are
 * applied here, at the moment of use. Pointers to stats, coupons and events lead into the
 * document's own lists, so they must not be kept once it changes.
 */
#include "game/data/economy_rules.h"

#include <algorithm>

#include "game/data/cannon_db.h"
#include "game/data/first_with.h"
#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/data/loot_text.h"
#include "game/data/market_db.h"
#include "game/data/ship_design_db.h"
#include "platform/core/text.h"

namespace saltmere::LootDB {
namespace {

using MarketDB::Category;
using MarketDB::Kind;

constexpr int MinCouponLength = 3;
// Upper case only, because NormalizeCoupon raises the letters before it compares.
constexpr std::string_view CouponCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
constexpr std::array<int, LotteryTiers> DefaultLotteryWinners{1, 2, 5};

// Where the market keeps what can be sold.
struct Shelf {
  LootType type;
  Kind kind;
  Category category;
};

// A type without a row, such as Gold, cannot be sold: BaseProductFor gives null for it and
// MakeProduct gives nothing.
constexpr Shelf Shelves[] = {
    {LootType::Stock, Kind::Stock, Category::Items},
    {LootType::Cannon, Kind::Cannon, Category::Cannons},
    {LootType::Sail, Kind::Sail, Category::Sails},
    {LootType::Design, Kind::Design, Category::Designs},
};

Category CategoryOf(const Shelf& shelf, int item) {
  if (shelf.kind == Kind::Stock && IsHarpoon(item)) return Category::Harpoons;
  if (shelf.kind == Kind::Stock && IsCannon(item)) return Category::Cannonballs;
  return shelf.category;
}

// The percent is a change: 50 gives 1.5, -25 gives 0.75, and -150 stops at 0 instead of turning
// the damage negative. No value means that no rule matched, which DamageMulFor has to tell from a
// rule of 0 percent.
std::optional<float> RuleFor(const GameData& data, std::string_view target, int ammo) {
  for (const DamageMod& rule : data.Current().damageMods) {
    if (rule.ammo == ammo && rule.target == target)
      return std::max(0.0f, 1 + static_cast<float>(rule.percent) / 100);
  }
  return std::nullopt;
}

}  // namespace

float DamageMul(const GameData& data, std::string_view target, int ammo) {
  return target.empty() ? 1 : RuleFor(data, target, ammo).value_or(1);
}

// The two rules do not multiply: an event rule of 0 percent gives 1 even where the kind's own rule
// would give 1.5.
float DamageMulFor(const GameData& data, std::string_view eventId, std::string_view target, int ammo) {
  const auto ofEvent = eventId.empty() ? std::nullopt : RuleFor(data, LootKey::Event(eventId), ammo);
  return ofEvent ? *ofEvent : DamageMul(data, target, ammo);
}

const NpcStat* NpcStatOf(const GameData& data, int kind) {
  return FirstWith(data.Current().npcStats, &NpcStat::kind, kind);
}

const TowerStat* TowerStatOf(const GameData& data, int level) {
  return FirstWith(data.Current().towerStats, &TowerStat::level, level);
}

// An invalid index borrows the values of cannon 0 but stays in idx as it came. Bonus and chance
// are fractions in the table, so 0.25 becomes 25.
CannonStat DefaultCannon(int cannon) {
  const CannonDB::Cannon& builtIn = CannonDB::BuiltIn()[CannonDB::IsValid(cannon) ? cannon : 0];
  return {cannon, builtIn.damageBonus * 100, builtIn.hitChance * 100, builtIn.range, builtIn.reload};
}

std::vector<SpecialFx> DefaultSpecials() {
  std::vector<SpecialFx> specials;
  for (int cannon = 0; cannon < CannonDB::Count; ++cannon) {
    const float bonus = CannonDB::BuiltIn()[cannon].iceBonus;
    if (bonus > 0) specials.push_back({cannon, IceCannon, bonus * 100});
  }
  return specials;
}

const MarketDB::Product* BaseProductFor(const GameData& data, LootType type, int item) {
  const Shelf* shelf = FirstWith(Shelves, &Shelf::type, type);
  if (!shelf) return nullptr;
  for (const MarketDB::Product& product : data.BaseProducts()) {
    if (product.kind == shelf->kind && product.item == item) return &product;
  }
  return nullptr;
}

std::optional<MarketDB::Product> MakeProduct(const GameData& data, const CustomProduct& custom, int index) {
  const Shelf* shelf = FirstWith(Shelves, &Shelf::type, custom.type);
  if (!shelf || !ItemExists(custom.type, custom.item)) return std::nullopt;
  // The id follows the position, so index 4 gives 1004. A pack of 0 becomes 1 and a price of -5
  // becomes 0; a design is sold singly whatever its pack says.
  return MarketDB::Product{.id = CustomIdBase + index,
                           .name = ItemName(data, custom.type, custom.item),
                           .category = CategoryOf(*shelf, custom.item),
                           .kind = shelf->kind,
                           .currency = ClampCurrency(custom.currency),
                           .icon = IconOf(custom.type, custom.item),
                           .item = custom.item,
                           .packSize = shelf->kind == Kind::Design ? 1 : std::max(custom.pack, 1),
                           .price = std::max(custom.price, 0)};
}

std::optional<std::string> NormalizeCoupon(std::string_view code) {
  std::string normal = ToUpper(Trim(code));
  if (Count(normal) < MinCouponLength || Count(normal) > MaxCouponLength) return std::nullopt;
  if (normal.find_first_not_of(CouponCharacters) != std::string::npos) return std::nullopt;
  return normal;
}

// Matches the code alone: an inactive, expired or used-up coupon is found too.
const Coupon* FindCoupon(const GameData& data, std::string_view code) {
  for (const Coupon& coupon : data.Current().coupons) {
    if (EqualsIgnoreCase(coupon.code, code)) return &coupon;
  }
  return nullptr;
}

const EventNpc* FindEvent(const GameData& data, std::string_view id) {
  // An EventNpc has an empty id until it is given one, and an empty reference must not match it.
  return id.empty() ? nullptr : FirstWith(data.Current().eventNpcs, &EventNpc::id, id);
}

std::string EventName(const GameData& data, const EventNpc* event) {
  if (!event) return "(silinmiş etkinlik)";
  if (!IsBlank(event->name)) return Trim(event->name);
  if (event->IsMonster()) return data.MonsterName(event->kind);
  return ShipDesignDB::IsValid(event->design) ? data.DesignName(event->design) : data.NpcName(event->kind);
}

bool IsAdmiralKind(const GameData& data, int npcKind) {
  return FirstWith(data.Current().admirals, &AdmiralRule::spawn, npcKind);
}

std::array<int, LotteryTiers> LotteryWinners(const Data& document) {
  const std::vector<int>& winners = document.lotteryWinners;
  // A list of another length is dropped whole: two entries give 1, 2, 5 and are not padded.
  if (Count(winners) != LotteryTiers) return DefaultLotteryWinners;
  return {winners[0], winners[1], winners[2]};
}

}  // namespace saltmere::LootDB
