// What the player has put into the ten quick slots, and the keys that fire them. Kept in the preferences.
#pragma once

#include <array>
#include <string>

#include "client/ui/key_bindings.h"
#include "game/data/stock.h"

namespace saltmere {

struct QuickSlots {
  QuickSlots() { LoadQuick(); }

  void LoadQuick();
  void SaveQuick() const;

  static std::string QuickKeyName(int slot) { return std::to_string((slot + 1) % QuickCount); }
  static Key DigitKey(int slot);
  static Key NumpadKey(int slot);

  // The first slot that holds the code, or -1.
  int QuickSlotOf(int code) const;
  // A filled slot's digit does the slot's work, whatever else is bound to it.
  bool QuickOwnsKey(Key key) const;
  // The hints in the lists, as "[4]"; empty when no key serves.
  std::string ItemKey(int item) const;
  std::string AmmoKeyLabel(int ammo) const;

  std::array<int, QuickCount> quick = QuickDefault;
  bool quickLocked = false;
};

// By ammunition kind; the later kinds have no key of their own.
inline constexpr std::array AmmoActions{GameAction::Harpoon1, GameAction::Harpoon2, GameAction::Harpoon3,
                                        GameAction::Hollow,   GameAction::Elite,    GameAction::Xmas};

}  // namespace saltmere
