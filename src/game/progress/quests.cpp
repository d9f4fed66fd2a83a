/*
 * Runs the quests on the server, from acceptance through progress to reward. The commands lead to
 * Accept, Abandon and Claim, while kills, map changes and collected treasure are turned into a
 * Deed that AdvanceQuests holds against each active quest. All of it works on `ship.quests`, where
 * an entry goes from active to claimed and then stays. Finishing a quest pays nothing by itself;
 * the player has to claim it.
 */
#include "game/progress/quests.h"

#include "game/data/game_data.h"
#include "game/population/monster.h"
#include "game/progress/protocol.h"
#include "game/progress/quest_status.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using QuestDB::Goal;
using QuestDB::Quest;

// Something done that may count towards a quest.
struct Deed {
  Goal goal;
  // Borrowed text, valid only while the deed is being counted.
  std::string_view target;
  bool isMonster = false;
  // Used by ReachMap alone.
  int map = -1;

  bool CountsFor(const Quest& quest) const {
    if (quest.goal != goal) return false;
    if (goal == Goal::ReachMap) return map == quest.map;
    if (goal == Goal::Collect) return true;
    // A kill quest without a target takes any creature; one with a target needs exactly that name,
    // whatever sort of thing was sunk.
    return quest.target.empty() ? isMonster : target == quest.target;
  }
};

// One deed can advance several quests at once, each by 1.
void AdvanceQuests(ShipCombat& ship, const Deed& deed) {
  for (int i = 0; i < Count(ship.quests); ++i) {
    QuestProgress entry = ship.quests[i];
    const Quest* quest = entry.state == QuestActive ? ship.data.FindQuest(entry.id) : nullptr;
    // Finished quests are passed over, so progress stops at the goal and the toast below comes
    // once: with a goal of 5, the fifth kill shows it and a sixth changes nothing.
    if (!quest || !deed.CountsFor(*quest) || entry.progress >= quest->GoalCount()) continue;

    ++entry.progress;
    // `entry` is a copy, so the step counts only once it is written back.
    ship.quests.Set(i, entry);
    if (entry.progress == quest->GoalCount()) {
      ship.TargetToast(fmt::format("Görev tamamlandı: {}! Ödülünü almayı unutma.", quest->title));
    }
  }
}

Refusal Accept(ShipCombat& ship, int id) {
  const Quest* quest = ship.data.FindQuest(id);
  // An entry in any state blocks acceptance, so a claimed quest cannot be taken a second time.
  if (!quest || FindQuest(ship, id) >= 0) return Silently;
  if (ActiveQuestCount(ship) >= MaxActiveQuests(ship)) {
    return fmt::format("En fazla {} görev alabilirsin{}", MaxActiveQuests(ship),
                       ship.IsVip() ? "" : " (VIP: 3)");
  }
  if (auto reason = QuestLockReason(ship, *quest)) return reason;

  // A ship already on the map has no arrival left to report, so its quest starts with progress 1
  // and can be claimed without leaving and coming back.
  const bool alreadyThere = quest->goal == Goal::ReachMap && ship.Map() == quest->map;
  ship.quests.Add({id, alreadyThere ? 1 : 0, QuestActive});
  const std::string notice = "Görev kabul edildi: " + quest->title;
  ship.TargetToast(notice);
  ship.ServerLog(notice);
  return {};
}

void Abandon(ShipCombat& ship, int id) {
  const int index = FindQuest(ship, id);
  // A claimed entry must stay in the list, as Accept relies on it to refuse the quest; without it
  // the reward could be earned again.
  if (index < 0 || ship.quests[index].state != QuestActive) return;
  ship.quests.RemoveAt(index);
  ship.TargetToast("Görev iptal edildi");
}

void PayRewards(ShipCombat& ship, const Quest& quest) {
  ship.gold += quest.rewardGold;
  ship.coral += quest.rewardCoral;
  ship.gems += quest.rewardGems;
  AddXp(ship, quest.rewardXp);
  ship.stock.Increase(quest.rewardStock, quest.rewardStockAmount);
  ship.cannonDepot.Increase(quest.rewardCannon, quest.rewardCannonCount);
}

void Promote(ShipCombat& ship, int level) {
  ship.pirateLevel = level;
  ship.TargetToast(fmt::format("Tebrikler! Artık Korsanlık Level {0}! Kat {0} haritaları açıldı.", level));
  ship.ServerLog(fmt::format("Korsanlık Level {} oldun!", level));
}

void Claim(ShipCombat& ship, int id) {
  const Quest* quest = ship.data.FindQuest(id);
  const int index = FindQuest(ship, id);
  if (!quest || index < 0) return;
  const QuestProgress entry = ship.quests[index];
  if (entry.state != QuestActive || entry.progress < quest->GoalCount()) return;

  // Marked as claimed before anything is paid, so a repeated claim stops at the state test above.
  ship.quests.Set(index, {id, entry.progress, QuestClaimed});
  PayRewards(ship, *quest);
  const std::string reward = Join(RewardLines(ship.data, *quest), ", ");
  // The level only ever rises here. A ship that has reached it by now gets the plain reward toast
  // instead.
  if (quest->IsExam() && ship.pirateLevel < quest->grantLevel) {
    Promote(ship, quest->grantLevel);
  } else {
    ship.TargetToast("Ödül alındı: " + reward);
  }
  ship.ServerLog(fmt::format("Görev tamamlandı: {} ({})", quest->title, reward));
}

const Monster* AsMonster(const Targetable& target) {
  // The type is tested first, as static_cast does no check of its own.
  return target.Is(ObjectType::Monster) ? static_cast<const Monster*>(&target) : nullptr;
}

// Serves both the killer and those who assisted. Helpers thus advance their quests, but get no
// statistic and no log line from here.
void CountKill(ShipCombat& ship, const Targetable& target) {
  const Monster* monster = AsMonster(target);
  AdvanceQuests(
      ship,
      {.goal = Goal::Kill, .target = *target.displayName, .isMonster = monster && monster->IsCreature()});
}

const char* KillVerb(const Targetable& target) {
  if (const Monster* monster = AsMonster(target)) return monster->IsLootBox() ? "yağmalandı" : "avlandı";
  return target.Is(ObjectType::Tower) ? "yıkıldı" : "batırıldı";
}

std::string KillLine(const Targetable& target) {
  std::vector<std::string> gains;
  // One currency at most is named: a target with both gold and coral shows the gold. With 50 gold
  // and 20 experience the line ends in "(+50 altın, +20 TP)".
  if (target.goldReward > 0) {
    gains.push_back(fmt::format("+{} altın", N0(target.goldReward)));
  } else if (target.coralReward > 0) {
    gains.push_back(fmt::format("+{} inci", N0(target.coralReward)));
  }
  if (target.xpReward > 0) gains.push_back(fmt::format("+{} TP", N0(target.xpReward)));

  const std::string line = fmt::format("{} {}", target.ShownName(), KillVerb(target));
  return gains.empty() ? line : fmt::format("{} ({})", line, Join(gains, ", "));
}

void OnKilledTarget(ShipCombat& ship, const Targetable& target) {
  if (target.Is(ObjectType::NpcShip)) ServerStat(ship, StatNpc);
  // A monster counts as either a wreck or a monster, never both. Other targets, such as towers,
  // add no statistic here.
  if (const Monster* monster = AsMonster(target))
    ServerStat(ship, monster->IsLootBox() ? StatWreck : StatMonster);
  CountKill(ship, target);
  ship.ServerLog(KillLine(target));
}

void OnEnteredMap(ShipCombat& ship, int map) {
  AdvanceQuests(ship, {.goal = Goal::ReachMap, .map = map});
  ship.ServerLog(MapData::Get(map).name + " haritasına geçildi");
}

}  // namespace

void ServeQuests(ServerContext& server) {
  OnCommand(server, CmdAcceptQuest, Accept);
  OnCommand(server, CmdAbandonQuest, Abandon);
  OnCommand(server, CmdClaimQuest, Claim);
  // The killer goes through OnKilledTarget, which itself calls CountKill; assistants are connected
  // to CountKill directly.
  server.events.killedTarget.Connect(OnKilledTarget);
  server.events.assistedKill.Connect(CountKill);
  server.events.enteredMap.Connect(OnEnteredMap);
}

// Needs no target or map, since a Collect quest accepts any deed with that goal.
void OnTreasureCollected(ShipCombat& ship) { AdvanceQuests(ship, {.goal = Goal::Collect}); }

}  // namespace saltmere
