// The quests as they are built in. GameData has them with overridden names in their texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace saltmere {

class GameData;

namespace QuestDB {

// The most that anyone can hold at once: a VIP's limit.
inline constexpr int MaxActive = 3;

enum class Goal { Kill, Collect, ReachMap };

struct Quest {
  int id = 0;
  std::string title;
  // The pirate level from which an ordinary quest can be taken.
  int level = 1;
  Goal goal = Goal::Kill;
  // The built-in name of the NPC kind or the species to kill; empty for any monster.
  std::string target;
  int count = 0;
  int map = 0;
  int rewardGold = 0;
  int rewardCoral = 0;
  int rewardGems = 0;
  int64_t rewardXp = 0;
  // The stock slot and the cannon type are -1 for none.
  int rewardStock = -1;
  int rewardStockAmount = 0;
  int rewardCannon = -1;
  int rewardCannonCount = 0;
  // An exam asks for experience and grants a pirate level.
  int64_t minXp = 0;
  int grantLevel = 0;
  bool daily = false;
  std::string story;

  bool IsExam() const { return grantLevel > 0; }
  // The progress at which the quest is done.
  int GoalCount() const { return goal == Goal::ReachMap ? 1 : count; }
  std::string ObjectiveText(const GameData& data) const;
};

std::span<const Quest> BuiltIn();

}  // namespace QuestDB
}  // namespace saltmere
