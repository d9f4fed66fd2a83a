// Which key does what. The player's choices are kept in the preferences.
#pragma once

#include <span>
#include <string>

#include "platform/input/key.h"

namespace saltmere {

enum class GameAction {
  Up,
  Down,
  Left,
  Right,
  CenterShip,
  Attack,
  Cancel,
  Repair,
  Market,
  ShipWindow,
  Quests,
  Autopilot,
  Harpoon1,
  Harpoon2,
  Harpoon3,
  Hollow,
  Elite,
  Xmas,
  Armor,
  Powder,
  Wind,
  Scout,
  Admin,
  MapJump
};

namespace KeyBindings {

struct Entry {
  GameAction action;
  // The end of its preference's key.
  const char* id;
  const char* name;
  Key def;
};

// In the order of the actions.
std::span<const Entry> All();

Key Get(GameAction action);
// An action that had this key gets the other's old one, so no two share a key.
void Set(GameAction action, Key key);
void ResetAll();

// While the settings window waits for a key to bind, no action is down or held.
bool Capturing();
void SetCapturing(bool on);
bool Down(GameAction action);
bool Held(GameAction action);
// The first key that went down in this frame, or None.
Key PressedKey();

std::string KeyName(Key key);
inline std::string Name(GameAction action) { return KeyName(Get(action)); }

}  // namespace KeyBindings
}  // namespace saltmere
