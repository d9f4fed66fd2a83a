// What outlasts a restart of each tower, and who owns each island: "towers_state.json".
#pragma once

#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/core/store_file.h"

namespace saltmere {

class TowerStore {
 public:
  static constexpr int UseDefaultLevel = -1;

  // A standing tower's hit points are not kept: a restart heals it.
  struct Rec {
    std::string id;
    // Always 0; the islands have the owners.
    int owner = 0;
    // When a fallen tower of an unowned island is due to rise.
    Ticks repairAt = 0;
    int level = UseDefaultLevel;
    bool down = false;
    int job = 0;
    Ticks jobEnd = 0;
    // Where the present stretch of a build or a repair began.
    Ticks jobStart = 0;
    int jobHp = 0;
    // An administrator's replacement for the layout's level.
    int adminLevel = 0;

    RECORD_FIELDS(id, owner, repairAt, level, down, job, jobEnd, jobStart, jobHp, adminLevel);
  };

  TowerStore(SaveFolder& saves, const FrameClock& clock);

  // Makes the record when there is none, which moves the others.
  Rec& Get(const std::string& id);
  void Changed() { file.MarkDirty(); }

  // 0 for nobody.
  int IslandOwner(int map) const;
  void SetIslandOwner(int map, int fleetId);
  std::string IslandSince(int map) const;
  // The maps, ascending.
  std::vector<int> IslandsOf(int fleetId) const;

  void Tick();
  void SaveNow();

  Signal<> ownerSet;

 private:
  struct IslandRec {
    int map = 0;
    int owner = 0;
    std::string since;

    RECORD_FIELDS(map, owner, since);
  };

  struct State {
    std::vector<Rec> towers;
    std::vector<IslandRec> islands;

    RECORD_FIELDS(towers, islands);
  };

  const FrameClock& clock;
  StoreFile<State> file;
};

}  // namespace saltmere
