/*
 * Answers questions about a ship's quests without changing anything. Most answers join the ship's
 * own entries, which hold id, progress and state, with the catalogue's quests, found by id. The
 * lock reasons return an empty Refusal when the quest is open to the ship. The last two functions
 * only build text.
 */
#include "game/progress/quest_status.h"

#include <algorithm>

#include "game/data/game_data.h"
#include "game/ship/ship_combat.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

// Exams are passed one level at a time. For an exam that grants level 4, a ship at 4 or above has
// it already, one at 2 is sent to the level 3 exam first, and one at 3 needs only the experience.
Refusal ExamLockReason(const ShipCombat& ship, const QuestDB::Quest& exam) {
  if (ship.pirateLevel >= exam.grantLevel)
    return fmt::format("Zaten Korsanlık Level {}'sin", ship.pirateLevel);
  if (ship.pirateLevel < exam.grantLevel - 1) {
    return fmt::format("Önce Korsanlık Level {} sınavını geç", exam.grantLevel - 1);
  }
  if (ship.xp < exam.minXp) {
    return fmt::format("Bu sınav için {} tecrübe puanı gerekli (sende {})", N0(exam.minXp), N0(ship.xp));
  }
  return {};
}

}  // namespace

std::vector<ActiveQuest> ActiveQuests(const ShipCombat& ship) {
  std::vector<ActiveQuest> active;
  for (const QuestProgress& entry : ship.quests) {
    if (entry.state != QuestActive) continue;
    // The quest is held by reference into the catalogue, while the entry is a copy that later
    // progress does not reach.
    if (const QuestDB::Quest* quest = ship.data.FindQuest(entry.id)) active.push_back({*quest, entry});
  }
  return active;
}

int ActiveQuestCount(const ShipCombat& ship) {
  // Reads the raw entries, so a quest missing from the catalogue still takes up one of the ship's
  // places.
  return static_cast<int>(std::ranges::count(ship.quests, QuestActive, &QuestProgress::state));
}

int MaxActiveQuests(const ShipCombat& ship) { return ship.IsVip() ? MaxQuestsVip : MaxQuestsNormal; }

bool HasClaimableQuest(const ShipCombat& ship) {
  return std::ranges::any_of(ActiveQuests(ship), &ActiveQuest::Finished);
}

// Looks at entries in any state, so a claimed quest is found as well.
int FindQuest(const ShipCombat& ship, int id) {
  const auto entry = std::ranges::find(ship.quests, id, &QuestProgress::id);
  return entry == ship.quests.end() ? -1 : static_cast<int>(entry - ship.quests.begin());
}

Refusal QuestLockReason(const ShipCombat& ship, const QuestDB::Quest& quest) {
  // An exam is judged by its own rules, and its `level` is not looked at.
  if (quest.IsExam()) return ExamLockReason(ship, quest);
  if (ship.pirateLevel < quest.level)
    return fmt::format("Bu görev için Korsanlık Level {} gerekli", quest.level);
  return {};
}

std::vector<std::string> RewardLines(const GameData& data, const QuestDB::Quest& quest) {
  std::vector<std::string> lines;
  if (quest.IsExam()) lines.push_back(fmt::format("Korsanlık Level {}", quest.grantLevel));
  if (quest.rewardGold > 0) lines.push_back(fmt::format("{} altın", N0(quest.rewardGold)));
  if (quest.rewardCoral > 0) lines.push_back(fmt::format("{} inci", N0(quest.rewardCoral)));
  if (quest.rewardGems > 0) lines.push_back(fmt::format("{} mercan", N0(quest.rewardGems)));
  if (quest.rewardXp > 0) lines.push_back(fmt::format("{} TP", N0(quest.rewardXp)));
  // Stock and cannons are named by index, where 0 is a real kind and a negative one means no
  // reward; the amounts above have to exceed 0.
  if (quest.rewardStock >= 0) {
    lines.push_back(fmt::format("{} x {}", N0(quest.rewardStockAmount), data.StockName(quest.rewardStock)));
  }
  if (quest.rewardCannon >= 0) {
    lines.push_back(fmt::format("{} x {}", quest.rewardCannonCount, data.CannonFullName(quest.rewardCannon)));
  }
  return lines;
}

std::string ObjectiveLine(const GameData& data, const QuestDB::Quest& quest, const QuestProgress& entry) {
  const int goal = quest.GoalCount();
  // Progress is capped for display: 7 of 5 reads (5/5).
  return fmt::format("{} ({}/{})", quest.ObjectiveText(data), std::min(entry.progress, goal), goal);
}

}  // namespace saltmere
