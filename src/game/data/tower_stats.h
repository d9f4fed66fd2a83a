// What an island tower of each level can do, and what a fleet pays for work on it.
#pragma once

namespace saltmere {

class GameData;

namespace TowerDB {

inline constexpr int MaxLevel = 5;
inline constexpr float FireInterval = 4;
inline constexpr float AutoRepairSeconds = 600;

// Everything below takes its level through this.
constexpr int ClampLevel(int level) { return level < 1 ? 1 : level > MaxLevel ? MaxLevel : level; }

int DefaultHp(int level);
int DefaultDamage(int level);
float DefaultRange(int level);

// With the economy document's overrides.
int Hp(const GameData& data, int level);
int Damage(const GameData& data, int level);
float Range(const GameData& data, int level);
float Interval(const GameData& data, int level);

int Xp(int level);

inline constexpr int JobNone = 0;
inline constexpr int JobBuild = 1;
inline constexpr int JobUpgrade = 2;
inline constexpr int JobRepair = 3;

// The same at every level.
inline constexpr int BuildGold = 100'000;
inline constexpr int BuildSeconds = 600;
inline constexpr int UpgradeGold = 100'000;
inline constexpr int UpgradeCoral = 1500;
inline constexpr int UpgradeSeconds = 1200;
inline constexpr int RepairGold = 25'000;
inline constexpr int RepairCoral = 375;
inline constexpr int RepairSeconds = 600;

struct JobTerms {
  int gold = 0;
  int coral = 0;
  int seconds = 0;
};

// What a fleet may start on a slot: a tower on an empty one, a repair of a damaged one, else the next level
// while there is one.
int OfferedJob(int level, int hp, int maxHp);

// All 0 for no job.
JobTerms TermsOf(int job);

// Shown while the job runs; empty for no job.
const char* JobName(int job);

}  // namespace TowerDB
}  // namespace saltmere
