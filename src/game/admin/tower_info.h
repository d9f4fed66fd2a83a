// Every tower and every fleet, as the admin panel is sent them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

struct TowerInfo {
  struct TowerRow {
    std::string id;
    int map = 0;
    int slot = 0;
    int job = 0;
    // In seconds, as is `repairLeft`.
    int jobLeft = 0;
    int level = 0;
    int owner = 0;
    std::string ownerTag;
    int hp = 0;
    int maxHp = 0;
    int repairLeft = 0;

    RECORD_FIELDS(id, map, slot, job, jobLeft, level, owner, ownerTag, hp, maxHp, repairLeft);
  };

  struct FleetRow {
    int id = 0;
    std::string tag;
    std::string name;

    RECORD_FIELDS(id, tag, name);
  };

  // By map, then by slot.
  std::vector<TowerRow> towers;
  std::vector<FleetRow> fleets;

  RECORD_FIELDS(towers, fleets);
};

}  // namespace saltmere
