// The saved record of one player. The file may hold any value: whoever reads a field enforces its range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/record.h"

namespace saltmere {

struct QuestSave {
  int id = 0;
  int progress = 0;
  int state = 0;

  RECORD_FIELDS(id, progress, state);
  bool operator==(const QuestSave&) const = default;
};

// Ticks are UTC, and 0 is none. Day keys (yyyyMMdd) and month keys (yyyyMM) follow the game's day, UTC+3.
struct PlayerAccount {
  int id = 0;
  std::string username;
  std::string salt;
  std::string passHash;  // Empty until a password is set.
  std::string email;
  Ticks nameChangedAt = 0;

  bool isAdmin = false;
  bool isSubAdmin = false;
  Ticks banUntil = 0;
  std::string banBy;
  Ticks chatBanUntil = 0;

  int gold = 0;
  int coral = 0;  // Players know these as pearls,
  int gems = 0;   // and these as coral.
  int cookies = 0;
  Ticks vipUntil = 0;
  int dailyDay = 0;
  float apUsedToday = 0;  // Seconds.
  int apMinutes = -1;     // -1 takes the server's allowance.
  int score = 0;
  std::vector<std::string> usedCoupons;

  // Absent in a fresh account, whose ship starts with the starting holdings instead of the saved ones.
  std::optional<std::vector<int>> stock;
  std::vector<int> cannonDepot;
  std::vector<int> cannonShip;
  std::vector<QuestSave> quests;
  int designId = 0;
  int ownedDesigns = 1;  // One bit for each design.
  std::vector<int> sailDepot;
  std::vector<int> sailShip;
  std::vector<int> crewDepot;
  std::vector<int> crewShip;

  int64_t elitePoints = 0;
  int statNpcKills = 0;
  int statPlayerKills = 0;
  int statMonsterKills = 0;
  int statCaptures = 0;
  int statChests = 0;
  int statWrecks = 0;
  int bestRank = 0;
  std::string bestRankDate;
  int achievementPoints = 0;
  std::vector<std::string> logbook;  // Oldest first.
  int64_t xp = 0;
  int pirateLevel = 1;

  // Stock indices; -1 is none.
  int ammo = -1;
  int lastHarpoon = -1;
  int lastCannon = -1;

  bool fullSight = false;
  bool hideAdminBadge = false;
  bool hidden = false;
  int maxHp = 80000;  // Without the design's bonus.
  int hp = -1;        // 0 or less is full.
  int speedPercent = 100;
  int damagePercent = 100;
  int rangePercent = 100;

  int map = -1;
  float x = 0;
  float z = 0;

  std::string created;
  std::string lastLogin;
  int loginMonth = 0;
  int loginClaims = 0;
  int loginDay = 0;
  int loginTotal = 0;

  RECORD_FIELDS(id, username, salt, passHash, email, nameChangedAt, isAdmin, isSubAdmin, banUntil, banBy,
                chatBanUntil, gold, coral, gems, cookies, vipUntil, dailyDay, apUsedToday, apMinutes, score,
                usedCoupons, stock, cannonDepot, cannonShip, quests, designId, ownedDesigns, sailDepot,
                sailShip, crewDepot, crewShip, elitePoints, statNpcKills, statPlayerKills, statMonsterKills,
                statCaptures, statChests, statWrecks, bestRank, bestRankDate, achievementPoints, logbook, xp,
                pirateLevel, ammo, lastHarpoon, lastCannon, fullSight, hideAdminBadge, hidden, maxHp, hp,
                speedPercent, damagePercent, rangePercent, map, x, z, created, lastLogin, loginMonth,
                loginClaims, loginDay, loginTotal);

  // What an administrator's client may see: all but the salt and the hash.
  PlayerAccount PublicCopy() const;
};

bool IsBanned(const PlayerAccount& account, Ticks utcNow);
// When the ban ends or ended; empty for an account that was never banned.
std::string BanText(const PlayerAccount& account);

}  // namespace saltmere
