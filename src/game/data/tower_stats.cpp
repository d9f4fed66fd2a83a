/*
 * Answers what a tower of a given level can do, and which job its fleet may start and at what
 * price. The strength values come from the economy document where it sets a positive one, and
 * otherwise from the built-in table; the Default functions skip the document. Levels are clamped
 * before any table is read, so no level can index outside it. The job functions are plain mappings
 * and keep no state.
 */
#include "game/data/tower_stats.h"

#include "game/data/economy_rules.h"

namespace saltmere::TowerDB {
namespace {

using LootDB::TowerStat;

constexpr TowerStat Levels[MaxLevel] = {
    {.level = 1, .hp = 60'000, .damage = 1500, .range = 40, .reload = FireInterval},
    {.level = 2, .hp = 90'000, .damage = 1700, .range = 43, .reload = FireInterval},
    {.level = 3, .hp = 130'000, .damage = 1500, .range = 46, .reload = FireInterval},
    {.level = 4, .hp = 180'000, .damage = 1800, .range = 49, .reload = FireInterval},
    {.level = 5, .hp = 250'000, .damage = 2000, .range = 52, .reload = FireInterval},
};
constexpr int XpPerLevel = 3000;

const TowerStat& BuiltIn(int level) { return Levels[ClampLevel(level) - 1]; }

template <class Value>
Value InForce(const GameData& data, int level, Value TowerStat::*field) {
  // Null when the document has no record for the level. The choice is made field by field: a
  // record with only hp set still leaves damage, range and reload built in.
  const TowerStat* tuned = LootDB::TowerStatOf(data, ClampLevel(level));
  return tuned && tuned->*field > 0 ? tuned->*field : BuiltIn(level).*field;
}

}  // namespace

int DefaultHp(int level) { return BuiltIn(level).hp; }
int DefaultDamage(int level) { return BuiltIn(level).damage; }
float DefaultRange(int level) { return BuiltIn(level).range; }

int Hp(const GameData& data, int level) { return InForce(data, level, &TowerStat::hp); }
int Damage(const GameData& data, int level) { return InForce(data, level, &TowerStat::damage); }
float Range(const GameData& data, int level) { return InForce(data, level, &TowerStat::range); }
float Interval(const GameData& data, int level) { return InForce(data, level, &TowerStat::reload); }

// Level 1 gives 3000 and level 5 gives 15,000; a level outside 1 to 5 counts as the nearer end.
int Xp(int level) { return XpPerLevel * ClampLevel(level); }

int OfferedJob(int level, int hp, int maxHp) {
  if (level <= 0) return JobBuild;
  // Tested before the level, so a damaged tower is offered its repair first, even at MaxLevel, and
  // an upgrade only at full hp.
  if (hp >= 1 && hp < maxHp) return JobRepair;
  return level < MaxLevel ? JobUpgrade : JobNone;
}

JobTerms TermsOf(int job) {
  switch (job) {
    // In the order gold, coral, seconds; building costs no coral.
    case JobBuild: return {BuildGold, 0, BuildSeconds};
    case JobUpgrade: return {UpgradeGold, UpgradeCoral, UpgradeSeconds};
    case JobRepair: return {RepairGold, RepairCoral, RepairSeconds};
    default: return {};
  }
}

const char* JobName(int job) {
  switch (job) {
    case JobBuild: return "Dikiliyor";
    case JobUpgrade: return "Yükseltiliyor";
    case JobRepair: return "Onarılıyor";
    default: return "";
  }
}

}  // namespace saltmere::TowerDB
