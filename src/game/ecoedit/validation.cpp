/*
 * Turns a document sent by the editor into one that keeps the server's limits, and records those
 * limits and what was changed, cut or dropped. ValidateEconomy takes the parts in a fixed order,
 * because a loot table survives only if its key belongs to a source, coupon, event or admiral rule
 * that was kept. Lists such as the market pass through MendList, which hands each record to the
 * Mend of its type with a Scope that clamps fields and writes notes. Coupon uses and admiral
 * progress come from the document in force, never from the sender.
 */
#include "game/ecoedit/validation.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/data/ap_events.h"
#include "game/data/cannon_db.h"
#include "game/data/currency.h"
#include "game/data/economy_rules.h"
#include "game/data/first_with.h"
#include "game/data/font_parts.h"
#include "game/data/game_data.h"
#include "game/data/game_names.h"
#include "game/data/loot_keys.h"
#include "game/data/market_db.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "game/data/toast_style.h"
#include "game/data/tower_stats.h"
#include "game/ecoedit/limits.h"
#include "game/world/map_data.h"
#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace LootDB;
namespace Limit = EconomyLimits;
using Noted = EconomyMending::Limit;

// These bounds include both ends, hence the count less one. They follow the counts, so a new
// currency or map widens them by itself.
constexpr Limit::Bounds CurrencyCode{0, CurrencyCount - 1};
constexpr Limit::Bounds NpcKind{0, NpcKindCount - 1};
constexpr Limit::Bounds MapIndex{0, MapData::MapCount - 1};
constexpr Limit::Bounds Switch{0, 1};
constexpr Limit::Bounds LootTypeCode{0, LootDB::TypeCount - 1};
constexpr Limit::Bounds NotNegative{0, IntMax};
// Both ends must have one type for the template argument to be deduced; a plain 0 would be an int
// beside an int64_t.
constexpr Limit::Bounds Ticks{int64_t{0}, INT64_MAX};
constexpr int NewEventIdLength = 10;

// The records of one list: applies a limit to a field, and notes the limit and whether it changed it.
// `record` names the one being mended, for what is cut from a list inside it.
class Scope {
 public:
  Scope(EconomyMending& mending, std::string list, std::string record = {})
      : mending(mending), list(std::move(list)), record(std::move(record)) {}

  template <class T>
  void Fit(const char* field, T& value, Limit::Bounds<T> bounds) {
    // Noted before the value is looked at, so a limit is listed even when nothing breaks it.
    Note(field, {Noted::Value, static_cast<double>(bounds.least), static_cast<double>(bounds.most)});
    const T before = value;
    bounds.Apply(value);
    if (value != before) Changed(field);
  }
  // 0 or less stands for the built-in value, which `unset` writes.
  template <class T>
  void FitOr(const char* field, T& value, Limit::Bounds<T> bounds, T unset) {
    // Falling back to `unset` is not told as a change. With Limit::Reload and an unset of 0, a
    // sent -3 quietly becomes 0, while 0.2 becomes 0.5 and is told.
    Note(field, {Noted::Value, static_cast<double>(bounds.least), static_cast<double>(bounds.most),
                 Noted::Nearest, Noted::ZeroOrLess, static_cast<double>(unset)});
    if (value <= 0) {
      value = unset;
    } else {
      const T before = value;
      bounds.Apply(value);
      if (value != before) Changed(field);
    }
  }
  void Cut(const char* field, std::string& text, int most) {
    Note(field, {Noted::Text, 0, static_cast<double>(most), Noted::Cut});
    if (TextLength(text) <= most) return;
    text = CutText(text, most);
    Changed(field);
  }
  void Changed(const char* field) { mending.limited.insert(Path(field)); }
  // Assigns, so a second note on the same field replaces the first; MendFighter relies on this for
  // maxDmg.
  void Note(const char* field, Noted limit) { mending.limits[Path(field)] = limit; }
  // Of a list inside the record.
  void Shortened(const char* field, int sent, int kept) { mending.shortened[Within(field)] = {sent, kept}; }
  void Dropped(const char* field, int count) {
    // Without the test, += would create an entry of 0, and the admin would be told of records
    // dropped where none were.
    if (count > 0) mending.dropped[Within(field)] += count;
  }

 private:
  // Without an index, as in `npcStats[].hp`, so that all records share one limit and a changed
  // field is named once.
  std::string Path(const char* field) const { return list + "[]." + field; }
  // With the record's place or key, as in `eventNpcs[3].times`, because a count belongs to one
  // record's list.
  std::string Within(const char* field) const { return list + "[" + record + "]." + field; }

  EconomyMending& mending;
  std::string list;
  std::string record;
};

// Each Mend brings a record within its limits, and says whether it is worth keeping.

bool Mend(Entry& entry, Scope& scope) {
  // Fit needs the field and its bounds in one type, so the enum passes through an int. A type out
  // of range is clamped, and the entry stays.
  int type = static_cast<int>(entry.type);
  scope.Fit("type", type, LootTypeCode);
  entry.type = static_cast<LootType>(type);
  scope.Fit("id", entry.id, NotNegative);
  scope.Fit("min", entry.min, Limit::Amount);
  scope.Fit("max", entry.max, Limit::Amount);
  scope.Fit("chance", entry.chance, Limit::Chance);
  scope.Fit("group", entry.group, Limit::Group);
  return true;
}

// Every override is kept, though the market reads only the first of a built-in product (see
// NoteUnreadOffers).
bool Mend(MarketOv& product, Scope& scope) {
  scope.Fit("price", product.price, Limit::Amount);
  scope.Fit("currency", product.currency, CurrencyCode);
  // Writes 0, for the built-in pack, where a custom product below gets at least 1 because it has
  // no built-in pack to fall back on.
  scope.FitOr("pack", product.pack, Limit::Pack, 0);
  scope.Note("id",
             {.kind = Noted::Rule,
              .rule = "any, kept as sent; the market reads only the first record of a built-in product"});
  return true;
}

bool Mend(CustomProduct& product, Scope& scope) {
  scope.Fit("price", product.price, Limit::Amount);
  scope.Fit("currency", product.currency, CurrencyCode);
  scope.Fit("pack", product.pack, Limit::Pack);
  const bool everyoneHasIt = product.type == LootType::Design && product.item == ShipDesignDB::StarterDesign;
  // Drops what cannot be sold, what does not exist, and the starter design. Price, currency and
  // pack are clamped and never cost a product its place.
  return CanSell(product.type) && ItemExists(product.type, product.item) && !everyoneHasIt;
}

bool Mend(DamageMod& rule, Scope& scope) {
  scope.Fit("percent", rule.percent, Limit::DamagePercent);
  scope.Note("target", {Noted::Text, 1, Limit::MaxDamageTargetLength, Noted::Dropped});
  // A target that is too long drops the rule. Cut to the limit, it would be a different target. A
  // percent of 0 changes nothing, so such a rule goes too.
  const bool named = !rule.target.empty() && TextLength(rule.target) <= Limit::MaxDamageTargetLength;
  return named && rule.percent != 0 && rule.ammo >= 0 && rule.ammo < AmmoCount;
}

// What NPC ships and events have alike.
void MendFighter(auto& ship, Scope& scope) {
  // minDmg comes first because it is then the lower bound of maxDmg: a sent 500 and 200 become 500
  // and 500.
  scope.Fit("minDmg", ship.minDmg, Limit::Damage);
  scope.Fit("maxDmg", ship.maxDmg, Limit::Bounds{ship.minDmg, Limit::Damage.most});
  // Replaces the note Fit just made, whose lower end was this one record's minDmg, with the limits
  // that hold for every record.
  scope.Note("maxDmg", {Noted::Value, Limit::Damage.least, Limit::Damage.most});
  scope.Fit("anim", ship.anim, Limit::ShotLook);
  scope.Fit("hp", ship.hp, Limit::Amount);
  scope.FitOr("range", ship.range, Limit::Range, 0.0f);
  scope.FitOr("reload", ship.reload, Limit::Reload, 0.0f);
}

bool Mend(NpcStat& stat, Scope& scope) {
  MendFighter(stat, scope);
  // A record that overrides nothing is dropped. An anim of 0 is a real look, as only -1 means the
  // kind's own. minDmg needs no test: when it is above 0, so is maxDmg by now.
  return IsNpcKind(stat.kind) &&
         (stat.maxDmg > 0 || stat.hp > 0 || stat.anim >= 0 || stat.range > 0 || stat.reload > 0);
}

bool Mend(TowerStat& stat, Scope& scope) {
  scope.Fit("hp", stat.hp, Limit::Amount);
  scope.Fit("damage", stat.damage, Limit::Damage);
  scope.FitOr("range", stat.range, Limit::Range, 0.0f);
  scope.FitOr("reload", stat.reload, Limit::Reload, 0.0f);
  // Level 6 clamps to 5, differs from what was sent and is dropped; writing the clamped level back
  // would let it take over the record of level 5.
  return stat.level == TowerDB::ClampLevel(stat.level) &&
         (stat.hp > 0 || stat.damage > 0 || stat.range > 0 || stat.reload > 0);
}

// Below 0 stands for the built-in value, as -1.
void FitOrMinusOne(Scope& scope, const char* field, float& value, Limit::Bounds<float> bounds) {
  // FitOr would not do here, because 0 is a value and not a gap: a dmg of 0 stays 0, and a hit of
  // 0 is raised to 1 and told.
  scope.Note(field, {Noted::Value, bounds.least, bounds.most, Noted::Nearest, Noted::Negative, -1});
  if (value < 0) {
    value = -1;
    return;
  }
  const float before = value;
  bounds.Apply(value);
  if (value != before) scope.Changed(field);
}

bool Mend(CannonStat& stat, Scope& scope) {
  FitOrMinusOne(scope, "dmg", stat.dmg, Limit::CannonBonus);
  FitOrMinusOne(scope, "hit", stat.hit, Limit::CannonHit);
  scope.FitOr("range", stat.range, Limit::CannonRange, -1.0f);
  scope.FitOr("reload", stat.reload, Limit::CannonReload, -1.0f);
  // Unset fields are all -1 by now, so a largest value of 0 or more means that at least one field
  // overrides something.
  return CannonDB::IsValid(stat.idx) && std::max({stat.dmg, stat.hit, stat.range, stat.reload}) >= 0;
}

bool Mend(AmmoStat& stat, Scope& scope) {
  scope.Fit("damage", stat.damage, Limit::Damage);
  // IsAmmo also refuses 6 to 9, the item slots between the ammunition kinds. A damage of 0
  // overrides nothing.
  return IsAmmo(stat.ammo) && stat.damage > 0;
}

bool Mend(SpecialFx& special, Scope& scope) {
  scope.Fit("percent", special.percent, Limit::SpecialPercent);
  return CannonDB::IsValid(special.cannon) && IsCannon(special.ammo);
}

void MendSchedule(EventNpc& event, Scope& scope) {
  scope.Fit("mode", event.mode, Limit::Bounds{EventNpc::ModeManual, EventNpc::ModeTimes});
  scope.Fit("intervalMin", event.intervalMin, Limit::IntervalMinutes);
  scope.Fit("lifetimeMin", event.lifetimeMin, Limit::LifetimeMinutes);
  scope.Fit("count", event.count, Limit::EventCount);

  scope.Note("times", {Noted::List, 0, Limit::MaxEventTimes});
  scope.Note("times[]", {Noted::Value, Limit::MinuteOfDay.least, Limit::MinuteOfDay.most});
  // The set both sorts the times and drops repeats.
  std::set<int> kept;
  int repeated = 0;
  size_t next = 0;
  // Stops at 24 kept times, not 24 read ones, so repeats do not use up the limit.
  for (; next < event.times.size() && Count(kept) < Limit::MaxEventTimes; ++next) {
    int time = event.times[next];
    // Clamped before the insert, so that times which become equal count as repeats: 1500, 1439 and
    // 60 are kept as 60 and 1439, with one dropped.
    Limit::MinuteOfDay.Apply(time);
    if (time != event.times[next]) scope.Changed("times[]");
    if (!kept.insert(time).second) ++repeated;
  }
  if (next < event.times.size()) scope.Shortened("times", Count(event.times), Count(kept));
  scope.Dropped("times", repeated);
  event.times.assign(kept.begin(), kept.end());
}

// Also turns the older form of the choice into the present one.
void MendMaps(EventNpc& event, Scope& scope) {
  constexpr int AllMapsMode = 1;
  constexpr int OneMapMode = 2;
  scope.Note("maps[]", {Noted::Value, MapIndex.least, MapIndex.most, Noted::Dropped});
  std::set<int> maps;
  int dropped = 0;
  for (int map : event.maps) {
    // A map out of range is dropped and not clamped as a time is, since the nearest index is
    // simply another map.
    if (!MapIndex.Holds(map) || !maps.insert(map).second) ++dropped;
  }
  scope.Dropped("maps", dropped);
  scope.Note("mapMode", {.kind = Noted::Rule, .rule = "written as 0, once read into `maps` and `spread`"});
  scope.Note("map", {.kind = Noted::Rule,
                     .rule = fmt::format("written as 0; with `mapMode` 2 and no `maps`, first brought within "
                                         "{} to {} and made the one element of `maps`",
                                         MapIndex.least, MapIndex.most)});
  // The older form counts only while no valid map was listed. A `mapMode` of 2 with `map` 3
  // becomes `maps` {3}, and a `mapMode` of 1 becomes `spread` 1.
  if (maps.empty() && event.mapMode == OneMapMode) {
    if (!MapIndex.Holds(event.map)) scope.Changed("map");
    MapIndex.Apply(event.map);
    maps.insert(event.map);
  }
  if (maps.empty() && event.mapMode == AllMapsMode) event.spread = 1;

  event.maps.assign(maps.begin(), maps.end());
  // Cleared once read, so that the next save does not translate the old form again over a newer
  // choice.
  event.mapMode = event.map = 0;
  scope.Fit("spread", event.spread, Switch);
}

void MendLooks(EventNpc& event, Scope& scope) {
  // Trimmed before it is measured, so outer spaces neither use up the limit nor get told as a
  // change.
  event.name = Trim(event.name);
  scope.Cut("name", event.name, Limit::MaxNameLength);
  scope.Note("design", {.kind = Noted::Rule,
                        .rule = "−1, or for an NPC ship a design that has a picture of its own; else −1"});
  const bool drawn =
      !event.IsMonster() && ShipDesignDB::IsValid(event.design) && ShipDesignDB::IsSprite(event.design);
  // A design that is already -1 is the normal unset value and is not told as changed.
  if (!drawn && event.design != -1) {
    event.design = -1;
    scope.Changed("design");
  }
  scope.Fit("dotSize", event.dotSize, Limit::DotSize);
  scope.FitOr("scale", event.scale, Limit::ScalePercent, EventNpc().scale);
  scope.Note("dotColor", {Noted::Value, 0, PackedWhite, Noted::Zero});
  // Becomes 0 instead of the nearest bound, which for a number too large would be white.
  if (event.dotColor < 0 || event.dotColor > PackedWhite) {
    event.dotColor = 0;
    scope.Changed("dotColor");
  }
}

bool Mend(EventNpc& event, Scope& scope) {
  scope.Fit("target", event.target, Switch);
  MendFighter(event, scope);
  MendSchedule(event, scope);
  MendMaps(event, scope);
  MendLooks(event, scope);
  scope.Fit("giftMin", event.giftMin, Limit::Gifts);
  // Takes the mended giftMin as its lower end, so it must come after it; the fixed limits are then
  // noted over this record's own, as for maxDmg.
  scope.Fit("giftMax", event.giftMax, Limit::Bounds{event.giftMin, Limit::Gifts.most});
  scope.Note("giftMax", {Noted::Value, Limit::Gifts.least, Limit::Gifts.most});
  scope.FitOr("giftScatter", event.giftScatter, Limit::GiftScatter, EventNpc().giftScatter);
  // `kind` is read in one of two numberings, chosen by whether the event is a monster. The id is
  // not judged here: MendEvents renews a bad one, so it never costs the event its place.
  return event.IsMonster() ? MonsterDB::IsValid(event.kind) : IsNpcKind(event.kind);
}

bool IsEventId(const std::string& id) { return !id.empty() && TextLength(id) <= EventNpc::MaxIdLength; }

bool Mend(AdmiralRule& rule, Scope& scope) {
  scope.Fit("source", rule.source, NpcKind);
  scope.Fit("spawn", rule.spawn, NpcKind);
  scope.Fit("count", rule.count, Limit::AdmiralKills);
  // Runs the same check on both event references. One that is too long is emptied, since a cut id
  // could name another event; a blank one is emptied without being told.
  for (const auto& [field, event] :
       {std::pair{"sourceEv", &rule.sourceEv}, std::pair{"spawnEv", &rule.spawnEv}}) {
    scope.Note(field, {Noted::Text, 0, EventNpc::MaxIdLength, Noted::Emptied});
    const std::string trimmed = Trim(*event);
    if (!trimmed.empty() && !IsEventId(trimmed)) scope.Changed(field);
    *event = IsEventId(trimmed) ? trimmed : "";
  }
  // Uses `spawn` for the missing name, so it relies on the Fit above having brought that kind into
  // range.
  rule.name = IsBlank(rule.name) ? NpcKindName(rule.spawn) : Trim(rule.name);
  scope.Cut("name", rule.name, Limit::MaxNameLength);
  // No rule is dropped for its content. Reward tables find a rule by its index, and removing one
  // from the middle would hand its table to the next.
  return true;
}

// Notes the limits of a list's fields whether it holds records or not, as a blank one meets them.
template <class T>
void NoteLimits(EconomyMending& mending, const std::string& path) {
  // Mends a blank record against a throwaway probe and takes over only the limits. What mending
  // changed in the blank is lost with the probe, and limits already noted stay as they are.
  EconomyMending probe;
  Scope scope(probe, path);
  T blank{};
  Mend(blank, scope);
  mending.limits.merge(probe.limits);
}

// Reads records until `most` are kept. One that is the `same` as an earlier one takes over from it. What
// mending a record changed is told only when the record is kept. `shown` names the list in what was cut
// from it, when it is one inside a record.
template <class T, class Same>
void MendList(EconomyMending& mending, const std::string& path, std::vector<T>& list, int most, Same same,
              const std::string& shown = {}) {
  // Notes travel with their record, because a later record may still push it out, and its notes
  // must then go as well.
  struct Mended {
    T record;
    EconomyMending notes;
  };
  const std::string named = shown.empty() ? path : shown;
  // IntMax means no bound, so no limit is noted for the list.
  if (most < IntMax) mending.limits[path] = {Noted::List, 0, static_cast<double>(most)};
  int dropped = 0;
  std::vector<Mended> kept;
  size_t next = 0;
  // Counts kept records, so dropped ones leave room for later ones. With `most` 3, the list A,
  // bad, B, A again, C is read to its end and gives B, the second A, C, with 2 dropped.
  for (; next < list.size() && Count(kept) < most; ++next) {
    EconomyMending notes;
    Scope scope(notes, path, std::to_string(next));
    T& record = list[next];
    // Mended before it is compared, so `same` sees the values that would be stored.
    const bool worthKeeping = Mend(record, scope);
    // Limits hold for any record, so they are taken even from one that is about to be dropped.
    mending.limits.merge(notes.limits);
    const auto repeats = [&](const Mended& earlier) { return same(earlier.record, record); };
    if (!worthKeeping) {
      ++dropped;
      continue;
    }
    // The earlier record goes and the new one is added at the end, so the last one sent wins and
    // also takes a later place. It counts as dropped.
    dropped += static_cast<int>(std::erase_if(kept, repeats));
    kept.push_back({std::move(record), std::move(notes)});
  }
  // Only when records were left unread. Ones that were read and refused are counted in `dropped`
  // instead.
  if (next < list.size()) mending.shortened[named] = {Count(list), Count(kept)};
  if (dropped > 0) mending.dropped[named] += dropped;
  // The records worth keeping have been moved into `kept`, so the list can be emptied and filled
  // again from there.
  list.clear();
  for (Mended& mended : kept) {
    mending.limited.merge(mended.notes.limited);
    mending.shortened.merge(mended.notes.shortened);
    for (const auto& [at, count] : mended.notes.dropped) mending.dropped[at] += count;
    list.push_back(std::move(mended.record));
  }
  // Makes the limits known for a list that was sent empty, too.
  NoteLimits<T>(mending, path);
}

template <class T>
void MendList(EconomyMending& mending, const std::string& path, std::vector<T>& list, int most = IntMax) {
  // Nothing is ever the same, so repeated records all stay.
  MendList(mending, path, list, most, [](const T&, const T&) { return false; });
}

template <class T>
void MendListBy(EconomyMending& mending, const std::string& path, std::vector<T>& list, int T::*key) {
  // Compares by the one field that `key` points to, such as a tower's level, so each value keeps
  // its last record.
  MendList(mending, path, list, IntMax, [key](const T& a, const T& b) { return a.*key == b.*key; });
}

bool IsCouponTable(const Table& table) { return table.key.starts_with(LootKey::CouponPrefix); }

// An editor that had only the players' copy knows nothing of the coupons, and must not erase them.
void KeepCoupons(Data& sent, const Data& inForce) {
  sent.coupons = inForce.coupons;
  // The sent coupon tables go first; otherwise a key could stand in the list twice after the copy.
  std::erase_if(sent.tables, IsCouponTable);
  std::ranges::copy_if(inForce.tables, std::back_inserter(sent.tables), IsCouponTable);
}

// Its code is checked apart, against the others.
bool Mend(Coupon& coupon, Scope& scope) {
  scope.Note("code", {Noted::Text, 3, MaxCouponLength, Noted::Dropped});
  scope.Fit("maxUses", coupon.maxUses, Limit::CouponUses);
  scope.Fit("expires", coupon.expires, Ticks);
  return true;
}

void MendCoupons(EconomyMending& mending, std::vector<Coupon>& coupons, const GameData& inForce) {
  Scope scope(mending, "coupons");
  int dropped = 0;
  std::vector<Coupon> kept;
  size_t next = 0;
  for (; next < coupons.size() && Count(kept) < Limit::MaxCoupons; ++next) {
    Coupon& coupon = coupons[next];
    const std::optional<std::string> code = NormalizeCoupon(coupon.code);
    // Compared in normalized form, so two spellings of one code count as a repeat. Here the first
    // one stays, unlike in MendList, where the last one wins.
    if (!code || std::ranges::count(kept, *code, &Coupon::code) > 0) {
      ++dropped;
      continue;
    }
    // The number of uses is the server's own count. It is looked up by the normalized code, and a
    // new coupon starts at 0 whatever was sent.
    const Coupon* known = FindCoupon(inForce, *code);
    Mend(coupon, scope);
    kept.push_back({*code, coupon.maxUses, known ? known->used : 0, coupon.active, coupon.expires});
  }
  if (next < coupons.size()) mending.shortened["coupons"] = {Count(coupons), Count(kept)};
  if (dropped > 0) mending.dropped["coupons"] += dropped;
  coupons = std::move(kept);
}

// Apart from MendCoupons so that the limits are noted even when the document came without coupons.
void NoteCouponLimits(EconomyMending& mending) {
  mending.limits["coupons"] = {Noted::List, 0, Limit::MaxCoupons};
  NoteLimits<Coupon>(mending, "coupons");
}

// Reads codes, event ids and admiral rules as they will be stored, so it must run after all three
// have been mended.
std::set<std::string> ValidKeys(const Data& sent, const GameData& inForce) {
  std::set<std::string> keys;
  for (const Source& source : inForce.Sources()) keys.insert(source.key);
  for (const Coupon& coupon : sent.coupons) keys.insert(LootKey::Coupon(coupon.code));
  for (const EventNpc& event : sent.eventNpcs) {
    // An event owns two tables, one under its own key and one for its gifts.
    if (IsEventId(event.id)) keys.insert({LootKey::Event(event.id), LootKey::EventGift(event.id)});
  }
  // A document without rules does not take the rewards of the rules in force away with it.
  const int rules = Count(sent.admirals.empty() ? inForce.Current().admirals : sent.admirals);
  // Admiral tables go by the rule's index, so two rules make the keys of 0 and 1 valid and a table
  // for index 2 is dropped.
  for (int rule = 0; rule < rules; ++rule) keys.insert(LootKey::Admiral(rule));
  return keys;
}

void MendTables(EconomyMending& mending, Data& sent, const GameData& inForce) {
  const std::set<std::string> validKeys = ValidKeys(sent, inForce);
  // Tables without an owner go before any entry is mended, so nothing is told about entries that
  // are thrown away with them.
  std::erase_if(sent.tables, [&](const Table& table) {
    if (validKeys.contains(table.key)) return false;
    mending.unknownTables.insert(table.key);
    return true;
  });
  for (Table& table : sent.tables) {
    // Limits are noted under the general path and cuts under the table's key, so the admin can see
    // which table lost entries. Equal entries are all kept.
    MendList(
        mending, "tables[].entries", table.entries, Limit::MaxTableEntries,
        [](const Entry&, const Entry&) { return false; }, "tables[" + table.key + "].entries");
  }
  mending.limits["tables[].entries"] = {Noted::List, 0, Limit::MaxTableEntries};
  NoteLimits<Entry>(mending, "tables[].entries");
}

void MendEvents(EconomyMending& mending, Data& sent) {
  // Comes first, so that ids are compared and renewed only among the events that stay.
  MendList(mending, "eventNpcs", sent.eventNpcs, Limit::MaxEvents);
  mending.limits["eventNpcs[].id"] = {Noted::Text, 1, EventNpc::MaxIdLength, Noted::Renewed};
  std::set<std::string> ids;
  for (EventNpc& event : sent.eventNpcs) {
    // The insert is part of the test: the first event with an id keeps it, and a later one with
    // the same id gets a new one.
    if (IsEventId(event.id) && ids.insert(event.id).second) continue;
    mending.limited.insert("eventNpcs[].id");
    // Repeats until the shortened id is unused, as cutting it to 10 characters makes a clash more
    // likely.
    do {
      event.id = NewGuid().substr(0, NewEventIdLength);
    } while (!ids.insert(event.id).second);
  }
  mending.limits["apEvents"] = {Noted::List, 0, MaxApEvents};
  int read = 0;
  // Needs the final events and ids, which it is given to check against. `read` returns how many
  // targets it looked at.
  std::vector<ApEvent> targets = SanitizeApEvents(sent.apEvents, sent.eventNpcs, &read);
  // Tells the unread apart from the refused: with 50 sent, 40 read and 35 kept, the list is noted
  // as cut from 50 to 35 and 5 as dropped.
  if (read < Count(sent.apEvents)) mending.shortened["apEvents"] = {Count(sent.apEvents), Count(targets)};
  if (read > Count(targets)) mending.dropped["apEvents"] += read - Count(targets);
  sent.apEvents = std::move(targets);
}

void MendAdmirals(EconomyMending& mending, std::vector<AdmiralRule>& rules,
                  const std::vector<AdmiralRule>& inForce) {
  MendList(mending, "admirals", rules, Limit::MaxAdmirals);
  for (AdmiralRule& rule : rules) {
    // A rule is the same one when its four source and spawn fields match, so a new name, count or
    // place in the list does not lose its progress.
    const auto known = std::ranges::find_if(inForce, [&](const AdmiralRule& old) {
      return old.source == rule.source && old.spawn == rule.spawn && old.sourceEv == rule.sourceEv &&
             old.spawnEv == rule.spawnEv;
    });
    // Held below the goal when the count was lowered: a progress of 8 under a new count of 5
    // becomes 4. The count is at least 1 by now, so this is never negative.
    rule.progress = known == inForce.end() ? 0 : std::min(known->progress, rule.count - 1);
  }
}

void MendCombat(EconomyMending& mending, Data& sent) {
  // A rule is known by ammunition and target together, so one target may have a rule for each
  // ammunition.
  MendList(mending, "damageMods", sent.damageMods, Limit::MaxDamageMods,
           [](const DamageMod& a, const DamageMod& b) { return a.ammo == b.ammo && a.target == b.target; });
  MendListBy(mending, "npcStats", sent.npcStats, &NpcStat::kind);
  MendListBy(mending, "towerStats", sent.towerStats, &TowerStat::level);
  MendListBy(mending, "cannonStats", sent.cannonStats, &CannonStat::idx);
  MendListBy(mending, "ammoStats", sent.ammoStats, &AmmoStat::ammo);
  MendList(mending, "specials", sent.specials, Limit::MaxSpecials);
}

void MendLottery(EconomyMending& mending, std::vector<int>& winners) {
  mending.limits["lotteryWinners"] = {Noted::List, LotteryTiers, LotteryTiers};
  mending.limits["lotteryWinners[]"] = {Noted::Value, Limit::LotteryWinners.least,
                                        Limit::LotteryWinners.most};
  // Of another length, the list does nothing, and the built-in counts are drawn.
  if (!winners.empty() && Count(winners) != LotteryTiers) {
    mending.dropped["lotteryWinners"] += Count(winners);
    winners.clear();
  }
  for (int& count : winners) {
    const int sent = count;
    Limit::LotteryWinners.Apply(count);
    if (count != sent) mending.limited.insert("lotteryWinners[]");
  }
}

void NoteUnreadOffers(EconomyMending& mending, const std::vector<MarketOv>& offers) {
  std::set<int> read;
  for (int at = 0; at < Count(offers); ++at) {
    const int id = offers[at].id;
    // Tested before repetition, so an id that is not built in is told as such each time it
    // appears.
    if (!MarketDB::MarketDefault(id)) {
      // These positions match the sent document, since the market list has no bound and its Mend
      // drops nothing.
      mending.unreadOffers.push_back({at, id, false});
    } else if (!read.insert(id).second) {
      mending.unreadOffers.push_back({at, id, true});
    }
  }
}

void CountDropped(EconomyMending& mending, const char* path, int before, int after) {
  if (after < before) mending.dropped[path] += before - after;
}

// Their own rules keep the looks sound; this tells what those rules changed.
void MendNames(EconomyMending& mending, std::vector<NameOv>& names) {
  mending.limits["names[].key"] = {.kind = Noted::Rule,
                                   .rule = "a thing's key, as `cannon:3`, or the record is dropped"};
  mending.limits["names[].name"] = {
      .kind = Noted::Rule,
      .rule = fmt::format("at most {} units, without control characters, `<` and `>`, or they are taken out "
                          "and the rest cut; blank or the built-in name, the record is dropped",
                          GameNames::MaxLen)};
  std::vector<NameOv> kept = GameNames::Sanitize(names);
  for (const NameOv& name : kept) {
    // Compared with the trimmed text, so that spaces at the ends are not told as a change. The
    // dereference relies on each kept key being among those sent.
    if (Trim(FirstWith(names, &NameOv::key, name.key)->name) != name.name)
      mending.limited.insert("names[].name");
  }
  CountDropped(mending, "names", Count(names), Count(kept));
  names = std::move(kept);
}

void MendFonts(EconomyMending& mending, std::vector<FontOv>& fonts) {
  mending.limits["fonts[].key"] = {
      .kind = Noted::Rule,
      .rule =
          "a part's, `window.part`; a window's, of older documents, stands for each of its parts that "
          "has no record of its own; else the record is dropped"};
  mending.limits["fonts[].percent"] = {.least = UiFonts::MinPercent,
                                       .most = UiFonts::MaxPercent,
                                       .builtIn = Noted::ZeroOrLess,
                                       .written = static_cast<double>(FontOv().percent)};
  mending.limits["fonts[].color"] = {Noted::Value, 0, PackedWhite, Noted::Zero};
  mending.limits["fonts[].weight"] = {
      .kind = Noted::Rule,
      .rule = fmt::format("{} normal or {} bold, or else 0, the built-in weight", UiFonts::NormalWeight,
                          UiFonts::BoldWeight)};
  // One old record for a window can stand for several parts, so kept records are compared and
  // counted against the migrated list and not against the sent one.
  const std::vector<FontOv> migrated = UiFonts::Migrate(fonts);
  std::vector<FontOv> kept = UiFonts::Sanitize(fonts);
  for (const FontOv& font : kept) {
    const FontOv& sent = *FirstWith(migrated, &FontOv::key, font.key);
    // A percent of 0 or less asks for the built-in size, so replacing it is not told.
    if (sent.percent > 0 && sent.percent != font.percent) mending.limited.insert("fonts[].percent");
    if (sent.color != font.color) mending.limited.insert("fonts[].color");
    if (sent.weight != font.weight) mending.limited.insert("fonts[].weight");
  }
  CountDropped(mending, "fonts", Count(migrated), Count(kept));
  fonts = std::move(kept);
}

void MendToast(EconomyMending& mending, ToastCfg& toast) {
  constexpr int MostAlpha = 100;
  mending.limits["toast.bgColor"] = {Noted::Value, 0, PackedWhite, Noted::Zero};
  mending.limits["toast.bgAlpha"] = {Noted::Value, 0, MostAlpha};
  mending.limits["toast.x"] = mending.limits["toast.y"] = {Noted::Value, 0, 1};
  // SanitizeToast returns only the result, so the changes are found by comparing. A NaN in x or y
  // differs from everything and is therefore told.
  const ToastCfg clean = SanitizeToast(toast);
  for (const auto& [path, changed] :
       {std::pair{"toast.bgColor", clean.bgColor != toast.bgColor},
        std::pair{"toast.bgAlpha", clean.bgAlpha != toast.bgAlpha}, std::pair{"toast.x", clean.x != toast.x},
        std::pair{"toast.y", clean.y != toast.y}}) {
    if (changed) mending.limited.insert(path);
  }
  toast = clean;
}

}  // namespace

Data ValidateEconomy(Data sent, const GameData& inForce, EconomyMending* mending) {
  // Takes the notes when the caller wants none, so the steps below can write without testing for
  // null.
  EconomyMending unread;
  EconomyMending& notes = mending ? *mending : unread;
  NoteCouponLimits(notes);
  // Tells a document whose coupons were all removed on purpose from one that never carried them;
  // the second keeps those in force.
  if (sent.hasCoupons) {
    MendCoupons(notes, sent.coupons, inForce);
  } else {
    KeepCoupons(sent, inForce.Current());
  }
  // Set only after hasCoupons has been read above. The coupons are complete from here on,
  // whichever way they came.
  sent.hasCoupons = sent.builtinSeeded = true;

  // Before the tables, which may belong to the events and the rules that are kept, and to no others.
  MendEvents(notes, sent);
  MendAdmirals(notes, sent.admirals, inForce.Current().admirals);
  MendTables(notes, sent, inForce);
  MendList(notes, "market", sent.market);
  // After the market is mended, because it reports places in the list as it will be stored.
  NoteUnreadOffers(notes, sent.market);
  MendList(notes, "customProducts", sent.customProducts, Limit::MaxCustomProducts);
  MendCombat(notes, sent);
  MendLottery(notes, sent.lotteryWinners);
  MendNames(notes, sent.names);
  MendFonts(notes, sent.fonts);
  MendToast(notes, sent.toast);
  return sent;
}

}  // namespace saltmere
