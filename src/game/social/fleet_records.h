// A fleet as the server keeps it, and as the fleet window is told of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere::Fleets {

inline constexpr int RankMember = 0;
inline constexpr int RankOfficer = 1;
inline constexpr int RankLeader = 2;
inline constexpr const char* RankNames[] = {"Tayfa", "Subay", "Amiral"};

inline constexpr int LogDonate = 0;
inline constexpr int LogSpend = 1;
// Also ranks, settings, relations and islands.
inline constexpr int LogMember = 2;

inline constexpr int RelationNone = 0;
inline constexpr int RelationAlly = 1;
inline constexpr int RelationEnemy = 2;

inline constexpr int DonateGold = 0;
inline constexpr int DonatePearls = 1;

inline constexpr int CreateFee = 300'000;
inline constexpr int MaxMembers = 50;
// Of one player at a time.
inline constexpr int MaxApplications = 3;
inline constexpr int MaxLogLines = 150;
inline constexpr int MaxSearchRows = 60;
inline constexpr int MinNameLength = 3;
inline constexpr int MaxNameLength = 24;
inline constexpr int MinTagLength = 2;
inline constexpr int MaxTagLength = 5;
inline constexpr int MaxDescLength = 400;

struct Member {
  int id = 0;
  std::string name;
  int rank = RankMember;
  std::string joined;

  RECORD_FIELDS(id, name, rank, joined);
};

struct Applicant {
  int id = 0;
  std::string name;
  std::string time;

  RECORD_FIELDS(id, name, time);
};

struct LogLine {
  std::string time;
  std::string who;
  std::string what;
  int cat = LogDonate;

  RECORD_FIELDS(time, who, what, cat);
};

struct Fleet {
  int id = 0;
  std::string name;
  std::string tag;
  std::string desc;
  std::string created;
  int64_t gold = 0;
  // Pearls.
  int64_t coral = 0;
  // In the order of their joining; exactly one is the leader.
  std::vector<Member> members;
  std::vector<Applicant> apps;
  std::vector<LogLine> log;
  // Relations are one-sided: these say nothing of what the other fleets list.
  std::vector<int> allies;
  std::vector<int> enemies;
  // Whether its members may hurt those of its allies.
  bool friendlyFire = false;

  RECORD_FIELDS(id, name, tag, desc, created, gold, coral, members, apps, log, allies, enemies, friendlyFire);
};

struct MemberView {
  int id = 0;
  std::string name;
  int rank = RankMember;
  std::string joined;
  bool online = false;
  int level = 0;
  int tier = 0;
  std::string map;

  RECORD_FIELDS(id, name, rank, joined, online, level, tier, map);
};

// A tower's place; level 0 is an empty one.
struct SlotView {
  std::string id;
  int slot = 0;
  int level = 0;
  int job = 0;
  // In seconds.
  int jobLeft = 0;
  int hp = 0;
  int maxHp = 0;

  RECORD_FIELDS(id, slot, level, job, jobLeft, hp, maxHp);
};

struct IslandView {
  int map = 0;
  bool underAttack = false;
  std::string name;
  std::string since;
  std::vector<SlotView> slots;

  RECORD_FIELDS(map, underAttack, name, since, slots);
};

struct SearchRow {
  int id = 0;
  std::string name;
  std::string tag;
  std::string leader;
  int members = 0;
  bool applied = false;

  RECORD_FIELDS(id, name, tag, leader, members, applied);
};

struct SearchResult {
  std::vector<SearchRow> rows;

  RECORD_FIELDS(rows);
};

// A player outside every fleet is told only `myApps`; only officers are told `apps`.
struct View {
  bool inFleet = false;
  int id = 0;
  std::string name;
  std::string tag;
  std::string desc;
  std::string created;
  std::string leader;
  int64_t gold = 0;
  int64_t coral = 0;
  int myRank = RankMember;
  std::vector<MemberView> members;
  std::vector<Applicant> apps;
  std::vector<LogLine> log;
  std::vector<int> myApps;
  std::vector<SearchRow> allies;
  std::vector<SearchRow> enemies;
  bool friendlyFire = false;
  std::vector<IslandView> islands;

  RECORD_FIELDS(inFleet, id, name, tag, desc, created, leader, gold, coral, myRank, members, apps, log,
                myApps, allies, enemies, friendlyFire, islands);
};

}  // namespace saltmere::Fleets
