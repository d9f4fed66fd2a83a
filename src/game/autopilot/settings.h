// What a player tells the autopilot to do. The start command carries it whole.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

class GameData;

// A new record is all zeros, as a stored one is where it lacks a key: FixEvent relies on that.
// Priorities run from 1 to 5. Ammunition is a stock slot, and a second choice of -1 is none. Each list of
// names is in order of preference, and its counts are kill limits, where 0 is no limit.
struct AutopilotSettings {
  static constexpr int MaxPrio = 5;
  static constexpr int MaxPacks = 999;
  static constexpr int MaxRepairPercent = 90;
  static constexpr int MaxRunMinutes = 1499;
  static constexpr int MaxKillLimit = 99'999;
  static constexpr int ApMaxList = 30;
  static constexpr int MaxEventOff = 80;
  // What is read of a record that a player sends: no name is as long, and no list that the rules keep is
  // longer.
  static constexpr int MaxNameText = 64;
  static constexpr int MaxListRead = MaxEventOff;
  // What `endAction` holds when the game shall quit at the end of the run.
  static constexpr int EndQuit = 1;

  static AutopilotSettings Default();
  // Gives a record from before the event section that section's defaults.
  void FixEvent();

  bool npcOn = false;
  bool monsterOn = false;
  bool treasureOn = false;
  bool pirateOn = false;
  bool boatOn = false;
  // Sea creatures, and then wrecks and ice chests.
  bool serpentOn = false;
  bool octopusOn = false;
  int piratePrio = 0;
  int boatPrio = 0;
  int serpentPrio = 0;
  int octopusPrio = 0;
  int treasurePrio = 0;
  int cannon1 = 0;
  int cannon2 = 0;
  int harpoon1 = 0;
  int harpoon2 = 0;
  bool cannonAutoBuy = false;
  bool harpoonAutoBuy = false;
  int cannonBuyPacks = 0;
  int harpoonBuyPacks = 0;
  // 0 never retreats, and 0 minutes run until stopped.
  int repairPercent = 0;
  int runMinutes = 0;
  int endAction = 0;
  bool chestOn = false;
  bool keyAutoBuy = false;
  int chestPrio = 0;
  int keyBuyPacks = 0;
  std::vector<std::string> npcList;
  std::vector<std::string> monsterList;
  std::vector<int> npcCounts;
  std::vector<int> monsterCounts;

  bool eventOn = false;
  int eventPrio = 0;
  // The keys of the pickups that are not wanted.
  std::vector<std::string> eventOff;
  // Whether the record has the three fields above.
  bool eventSet = false;
  bool evNpcOn = false;
  bool evMonOn = false;
  bool evPickOn = false;
  bool evChestOn = false;
  int evNpcPrio = 0;
  int evMonPrio = 0;
  int evPickPrio = 0;
  int evChestPrio = 0;
  std::vector<std::string> evNpcList;
  std::vector<std::string> evMonList;
  std::vector<int> evNpcCounts;
  std::vector<int> evMonCounts;
  int evCannon1 = 0;
  int evCannon2 = 0;
  int evHarpoon1 = 0;
  int evHarpoon2 = 0;
  bool evCannonAutoBuy = false;
  bool evHarpoonAutoBuy = false;
  bool evKeyAutoBuy = false;
  int evCannonBuyPacks = 0;
  int evHarpoonBuyPacks = 0;
  int evKeyBuyPacks = 0;
  // Whether it has those that begin with "ev".
  bool ev2Set = false;

  bool operator==(const AutopilotSettings&) const = default;
  RECORD_FIELDS(npcOn, monsterOn, treasureOn, pirateOn, boatOn, serpentOn, octopusOn, piratePrio, boatPrio,
                serpentPrio, octopusPrio, treasurePrio, cannon1, cannon2, harpoon1, harpoon2, cannonAutoBuy,
                harpoonAutoBuy, cannonBuyPacks, harpoonBuyPacks, repairPercent, runMinutes, endAction,
                chestOn, keyAutoBuy, chestPrio, keyBuyPacks, npcList, monsterList, npcCounts, monsterCounts,
                eventOn, eventPrio, eventOff, eventSet, evNpcOn, evMonOn, evPickOn, evChestOn, evNpcPrio,
                evMonPrio, evPickPrio, evChestPrio, evNpcList, evMonList, evNpcCounts, evMonCounts, evCannon1,
                evCannon2, evHarpoon1, evHarpoon2, evCannonAutoBuy, evHarpoonAutoBuy, evKeyAutoBuy,
                evCannonBuyPacks, evHarpoonBuyPacks, evKeyBuyPacks, ev2Set);
};

// The names that `monsterList` may hold.
std::vector<std::string> ApCreatureNames();

// Brings every value into its range, and drops the names that are unknown or repeated.
AutopilotSettings Sanitize(AutopilotSettings settings, const GameData& data);

}  // namespace saltmere
