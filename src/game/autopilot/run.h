// What the autopilot keeps for one ship. Times are the server's.
#pragma once

#include <array>
#include <map>
#include <string>

#include "game/autopilot/settings.h"
#include "platform/core/object.h"

namespace saltmere {

class Treasure;

// The kinds of fight, each with ammunition of its own.
struct Fight {
  bool event = false;
  bool cannons = false;

  int Slot() const { return (event ? 2 : 0) + (cannons ? 0 : 1); }
};

struct AutopilotRun {
  AutopilotSettings ap;
  bool apRetreating = false;
  // By a target's name, and by "ev|" and its event key.
  std::map<std::string, int> apKills;

  // The treasure that it is taking beside a fight.
  Handle<Treasure> apSideTreasure;

  double apNextThink = 0;
  double apNextMove = 0;
  double apNextWander = 0;
  double apSideMoveAt = 0;

  // What was found wanting is left alone until then.
  std::array<double, 4> apNoAmmoUntil{};
  double apNoKeyUntil = 0;
  double apNoIceKeyUntil = 0;
};

}  // namespace saltmere
