// The economy document: all that an administrator can change about the game without a new program.
// Nothing in it is validated on reading, so whoever uses a number as an index checks it first.
// Colours are packed (see PackColor).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/loot.h"
#include "platform/core/date.h"
#include "platform/core/record.h"

namespace saltmere::LootDB {

// Overrides a built-in product.
struct MarketOv {
  int id = 0;
  int price = 0;
  int currency = 0;
  bool hidden = false;
  // 0 keeps the built-in pack.
  int pack = 0;

  bool operator==(const MarketOv&) const = default;
  RECORD_FIELDS(id, price, currency, hidden, pack);
};

// A custom product's id is this plus its position in the list.
inline constexpr int CustomIdBase = 1000;

struct CustomProduct {
  static constexpr bool NullKeepsPlace = true;

  LootType type = LootType::Gold;
  int item = 0;
  int pack = 1;
  int price = 0;
  int currency = 0;

  RECORD_FIELDS(type, item, pack, price, currency);
};

struct Coupon {
  std::string code;
  // 0 is unlimited.
  int maxUses = 0;
  int used = 0;
  bool active = true;
  // 0 is never.
  Ticks expires = 0;

  RECORD_FIELDS(code, maxUses, used, active, expires);
};

// Each `count` kills of the NPC kind `source` call an admiral of the kind `spawn`.
struct AdmiralRule {
  int source = 0;
  int count = 50;
  int spawn = 0;
  std::string name;
  int progress = 0;
  // Event ids that, when set, take the place of the two kinds.
  std::string sourceEv;
  std::string spawnEv;

  RECORD_FIELDS(source, count, spawn, name, progress, sourceEv, spawnEv);
};

struct DamageMod {
  // A LootKey: the player, an NPC kind, a species or an event.
  std::string target;
  int ammo = 0;
  int percent = 0;

  RECORD_FIELDS(target, ammo, percent);
};

// 0 keeps the built-in value, and so does -1 for `anim`. The two bounds of the damage count as one.
struct NpcStat {
  int kind = 0;
  int minDmg = 0;
  int maxDmg = 0;
  int anim = -1;
  int hp = 0;
  float range = 0;
  float reload = 0;

  RECORD_FIELDS(kind, minDmg, maxDmg, anim, hp, range, reload);
};

// 0 keeps the built-in value.
struct TowerStat {
  int level = 0;
  int hp = 0;
  int damage = 0;
  float range = 0;
  float reload = 0;

  RECORD_FIELDS(level, hp, damage, range, reload);
};

// A negative number keeps the built-in value, and so does 0 for the last two. The first two are percent.
struct CannonStat {
  int idx = 0;
  float dmg = -1;
  float hit = -1;
  float range = -1;
  float reload = -1;

  RECORD_FIELDS(idx, dmg, hit, range, reload);
};

struct AmmoStat {
  int ammo = 0;
  // 0 keeps the built-in damage.
  int damage = 0;

  RECORD_FIELDS(ammo, damage);
};

struct SpecialFx {
  int cannon = 0;
  int ammo = 0;
  float percent = 0;

  RECORD_FIELDS(cannon, ammo, percent);
};

struct FontOv {
  std::string key;
  int percent = 100;
  int color = 0;
  // 0 keeps the built-in weight.
  int weight = 0;

  RECORD_FIELDS(key, percent, color, weight);
};

struct NameOv {
  // As in "cannon:3".
  std::string key;
  std::string name;

  RECORD_FIELDS(key, name);
};

struct ToastCfg {
  bool bg = true;
  int bgColor = 0;
  // In percent.
  int bgAlpha = 45;
  // Fractions of the screen.
  float x = 0.5f;
  float y = 0.22f;
  bool shadow = true;

  bool operator==(const ToastCfg&) const = default;
  RECORD_FIELDS(bg, bgColor, bgAlpha, x, y, shadow);
};

// What an ApEvent names: by its id an NPC kind, a species or a treasure kind, or by `ev` an event.
inline constexpr int ApEvNpc = 0;
inline constexpr int ApEvMonster = 1;
inline constexpr int ApEvPickup = 2;
inline constexpr int ApEvEvent = 3;

// A seasonal target that the autopilot offers.
struct ApEvent {
  int type = ApEvNpc;
  int id = 0;
  std::string ev;

  bool operator==(const ApEvent&) const = default;
  RECORD_FIELDS(type, id, ev);
};

// The highest packed colour.
inline constexpr int PackedWhite = 0x1000000;

// A ship or a monster that appears by a schedule. A value of 0, or -1 where that is the default, means
// the kind's own.
struct EventNpc {
  static constexpr int TargetShip = 0;
  static constexpr int TargetMonster = 1;
  static constexpr int ModeManual = 0;
  static constexpr int ModeInterval = 1;
  static constexpr int ModeTimes = 2;
  static constexpr int MaxIdLength = 16;

  std::string id;
  bool enabled = true;
  // An NPC kind or a species, as `target` says.
  int kind = 0;
  std::string name;
  int mode = ModeInterval;
  int intervalMin = 120;
  // Minutes of the game day.
  std::vector<int> times;
  // The older form of the choice of maps, which a save turns into the next two: 1 is all, 2 is `map`.
  int mapMode = 0;
  int map = 0;
  // Empty is every map.
  std::vector<int> maps;
  // 1 appears on all of them at once, 0 on one picked at random.
  int spread = 0;
  int hp = 0;
  int target = TargetShip;
  int design = -1;
  int minDmg = 0;
  int maxDmg = 0;
  int anim = -1;
  // Scatters gift packages when it dies.
  bool gifts = false;
  int giftMin = 12;
  int giftMax = 15;
  float giftScatter = 15;
  float range = 0;
  float reload = 0;
  // On each map, at each appearance.
  int count = 1;
  // 0 stays until it is killed.
  int lifetimeMin = 0;
  // Does not appear again while one is alive.
  bool waitKill = true;
  bool announce = true;
  bool alwaysVisible = true;
  int dotColor = PackedWhite;
  // From 1, small, to 3.
  int dotSize = 3;
  // In percent.
  int scale = 100;

  bool IsMonster() const { return target == TargetMonster; }

  RECORD_FIELDS(id, enabled, kind, name, mode, intervalMin, times, mapMode, map, maps, spread, hp, target,
                design, minDmg, maxDmg, anim, gifts, giftMin, giftMax, giftScatter, range, reload, count,
                lifetimeMin, waitKill, announce, alwaysVisible, dotColor, dotSize, scale);
};

std::vector<AdmiralRule> DefaultAdmirals();
std::vector<DamageMod> DefaultDamageMods();
std::vector<ApEvent> DefaultApEvents();

// A text without one of the three built-in lists keeps that list; one with an empty list has none.
struct Data {
  // Each replaces the built-in table of its key.
  std::vector<Table> tables;
  std::vector<MarketOv> market;
  std::vector<AdmiralRule> admirals = DefaultAdmirals();
  // Read it through LotteryWinners.
  std::vector<int> lotteryWinners;
  std::vector<Coupon> coupons;
  // False in the players' copy, from which the coupons and their tables were taken out.
  bool hasCoupons = false;
  std::vector<CustomProduct> customProducts;
  std::vector<DamageMod> damageMods = DefaultDamageMods();
  std::vector<NpcStat> npcStats;
  std::vector<EventNpc> eventNpcs;
  std::vector<TowerStat> towerStats;
  // The built-in events are added once, so that a deleted one stays deleted.
  bool builtinSeeded = false;
  std::vector<CannonStat> cannonStats;
  std::vector<AmmoStat> ammoStats;
  // Whether `specials` replaces the built-in ones.
  bool specialsCustom = false;
  std::vector<SpecialFx> specials;
  std::vector<FontOv> fonts;
  std::vector<NameOv> names;
  ToastCfg toast;
  std::vector<ApEvent> apEvents = DefaultApEvents();

  RECORD_FIELDS(tables, market, admirals, lotteryWinners, coupons, hasCoupons, customProducts, damageMods,
                npcStats, eventNpcs, towerStats, builtinSeeded, cannonStats, ammoStats, specialsCustom,
                specials, fonts, names, toast, apEvents);
};

// The one line that the file holds and the wire carries.
std::string DocumentToJson(const Data& document);
// An empty text is a new document. One that cannot be parsed gives nothing, and a warning in the log.
std::optional<Data> DocumentFromJson(std::string_view json);
// The same, and names the keys of the text that the document has no field for.
std::optional<Data> DocumentFromJson(std::string_view json, std::set<std::string>& unknownKeys);

}  // namespace saltmere::LootDB
