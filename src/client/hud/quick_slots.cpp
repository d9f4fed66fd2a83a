/*
 * Keeps the slots' codes and the lock in the preferences, and maps slots to keys and back to the
 * hints shown in lists. The codes are stored as one comma-separated text in slot order, so a
 * code's place in it is its slot.
 */
#include "client/hud/quick_slots.h"

#include <algorithm>

#include "client/hud/quick_codes.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr std::string_view QuickPref = "Saltmere.HizliSlotlar";
constexpr std::string_view QuickLockPref = "Saltmere.HizliSlotKilit";

// Counts on the enumerators following one another: ten in a row from Digit1, with the last slot's
// key at the end, and ten from Numpad0.
Key KeyAfter(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

std::string SlotHint(int slot) { return slot < 0 ? "" : "[" + QuickSlots::QuickKeyName(slot) + "]"; }

}  // namespace

void QuickSlots::LoadQuick() {
  const std::vector<std::string> stored = Split(Gui::Prefs().GetString(QuickPref), ',');
  for (int slot = 0; slot < std::min(QuickCount, Count(stored)); ++slot) {
    // A number that is no valid code empties its slot, while text that is no number leaves the
    // slot as it was. Slots beyond the end of the stored list also keep their values, and surplus
    // entries are ignored.
    if (const auto code = ParseInt(stored[slot])) quick[slot] = ValidQuick(*code) ? *code : NoQuick;
  }
  quickLocked = Gui::Prefs().GetInt(QuickLockPref) == 1;
}

void QuickSlots::SaveQuick() const {
  std::vector<std::string> codes;
  for (const int code : quick) codes.push_back(std::to_string(code));
  Gui::Prefs().SetString(QuickPref, Join(codes, ","));
  Gui::Prefs().SetInt(QuickLockPref, quickLocked);
  Gui::Prefs().Flush();
}

Key QuickSlots::DigitKey(int slot) { return KeyAfter(Key::Digit1, slot); }
// The number pad begins at zero, hence the shift: slot 0 gives Numpad1 and slot 9 wraps to
// Numpad0.
Key QuickSlots::NumpadKey(int slot) { return KeyAfter(Key::Numpad0, (slot + 1) % QuickCount); }

int QuickSlots::QuickSlotOf(int code) const {
  const auto found = std::find(quick.begin(), quick.end(), code);
  return found == quick.end() ? -1 : static_cast<int>(found - quick.begin());
}

bool QuickSlots::QuickOwnsKey(Key key) const {
  for (int slot = 0; slot < QuickCount; ++slot) {
    if (quick[slot] != NoQuick && (key == DigitKey(slot) || key == NumpadKey(slot))) return true;
  }
  return false;
}

std::string QuickSlots::ItemKey(int item) const { return SlotHint(QuickSlotOf(QuickItemBase + item)); }

std::string QuickSlots::AmmoKeyLabel(int ammo) const {
  // A slot's digit goes before the kind's own key. That key is left out when a filled slot owns
  // it, since pressing it would fire the slot.
  if (const int slot = QuickSlotOf(ammo); slot >= 0) return SlotHint(slot);
  if (!HasIndex(AmmoActions, ammo) || QuickOwnsKey(KeyBindings::Get(AmmoActions[ammo]))) return {};
  return "[" + KeyBindings::Name(AmmoActions[ammo]) + "]";
}

}  // namespace saltmere
