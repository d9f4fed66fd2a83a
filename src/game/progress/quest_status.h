// What follows from a ship's list of quests, for the server's rules and the windows alike.
#pragma once

#include <string>
#include <vector>

#include "game/data/quest_db.h"
#include "game/data/quest_progress.h"
#include "platform/core/refusal.h"

namespace saltmere {

class ShipCombat;

// An active entry together with its quest; it lasts until the next economy document.
struct ActiveQuest {
  const QuestDB::Quest& quest;
  QuestProgress entry;

  bool Finished() const { return entry.progress >= quest.GoalCount(); }
};

// In the order of their acceptance, without those that have left the catalogue.
std::vector<ActiveQuest> ActiveQuests(const ShipCombat& ship);
// Counts also those that have left the catalogue.
int ActiveQuestCount(const ShipCombat& ship);
int MaxActiveQuests(const ShipCombat& ship);
bool HasClaimableQuest(const ShipCombat& ship);

// The index of the quest's entry in `ship.quests`, or -1.
int FindQuest(const ShipCombat& ship, int id);
Refusal QuestLockReason(const ShipCombat& ship, const QuestDB::Quest& quest);

std::vector<std::string> RewardLines(const GameData& data, const QuestDB::Quest& quest);
// "5 x Iguana öldür (3/5)".
std::string ObjectiveLine(const GameData& data, const QuestDB::Quest& quest, const QuestProgress& entry);

}  // namespace saltmere
