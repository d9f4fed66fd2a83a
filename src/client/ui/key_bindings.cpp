/*
 * Maps each game action to a key, and lets the player change and store that choice. Entries gives
 * the defaults; the bindings in use lie in one Bindings object that Gui::State makes on first
 * need, filled from the preferences. Down and Held read the keyboard through those bindings. Set
 * and ResetAll keep the object and the preferences in step.
 */
#include "client/ui/key_bindings.h"

#include <array>

#include "platform/core/preferences.h"
#include "platform/gui/current.h"
#include "platform/input/input.h"

namespace saltmere::KeyBindings {
namespace {

// The ids are part of the preference keys, so renaming one loses the players' saved key for it.
// The array of bindings has one place for each entry and is indexed by the action's value, so
// those values must run from 0 without gaps, with one entry each.
constexpr auto Entries = std::to_array<Entry>({
    {GameAction::Up, "Up", "Ekranı yukarı kaydır", Key::W},
    {GameAction::Down, "Down", "Ekranı aşağı kaydır", Key::S},
    {GameAction::Left, "Left", "Ekranı sola kaydır", Key::A},
    {GameAction::Right, "Right", "Ekranı sağa kaydır", Key::D},
    {GameAction::CenterShip, "CenterShip", "Gemiye dön", Key::F},
    {GameAction::Attack, "Attack", "Saldırı", Key::Space},
    {GameAction::Cancel, "Cancel", "Saldırıyı iptal et", Key::Escape},
    {GameAction::Repair, "Repair", "Tamir et", Key::R},
    {GameAction::Market, "Market", "Market", Key::M},
    {GameAction::ShipWindow, "ShipWindow", "Gemim", Key::G},
    {GameAction::Quests, "Quests", "Görevler", Key::J},
    {GameAction::Autopilot, "Autopilot", "Yardımcı Kaptan", Key::Y},
    {GameAction::Harpoon1, "Harpoon1", "Zıpkın I", Key::Digit1},
    {GameAction::Harpoon2, "Harpoon2", "Zıpkın II", Key::Digit2},
    {GameAction::Harpoon3, "Harpoon3", "Zıpkın III", Key::Digit3},
    {GameAction::Hollow, "Hollow", "Oyuk Gülle", Key::Digit4},
    {GameAction::Elite, "Elite", "Elit Gülle", Key::Digit5},
    {GameAction::Xmas, "Xmas", "Yılbaşı Güllesi", Key::Digit9},
    {GameAction::Armor, "Armor", "Çelik Zırh", Key::Digit6},
    {GameAction::Powder, "Powder", "Barut", Key::Digit7},
    {GameAction::Wind, "Wind", "Rüzgar Taşı", Key::Digit8},
    {GameAction::Scout, "Scout", "Gözcünün Bilgisi", Key::Digit0},
    {GameAction::Admin, "Admin", "Admin paneli", Key::F2},
    {GameAction::MapJump, "MapJump", "Harita atla (kenardayken)", Key::H},
});

constexpr auto TurkishNames = std::to_array<std::pair<Key, const char*>>({
    {Key::None, "-"},
    {Key::Space, "Boşluk"},
    {Key::LeftShift, "Sol Shift"},
    {Key::RightShift, "Sağ Shift"},
    {Key::LeftAlt, "Sol Alt"},
    {Key::LeftCtrl, "Sol Ctrl"},
    {Key::RightCtrl, "Sağ Ctrl"},
    {Key::Escape, "Esc"},
    {Key::LeftArrow, "Sol ok"},
    {Key::RightArrow, "Sağ ok"},
    {Key::UpArrow, "Yukarı ok"},
    {Key::DownArrow, "Aşağı ok"},
    {Key::Backspace, "Geri"},
});

std::string PreferenceOf(const Entry& entry) { return std::string("Saltmere.Tus.") + entry.id; }

struct Bindings {
  Bindings() { Load(); }

  void Load() {
    for (const Entry& entry : Entries) {
      // The key is stored as its number, so renumbering Key would change what players have saved.
      // A missing preference gives the entry's default.
      KeyOf(entry.action) =
          static_cast<Key>(Gui::Prefs().GetInt(PreferenceOf(entry), static_cast<int>(entry.def)));
    }
  }
  Key& KeyOf(GameAction action) { return keys[static_cast<size_t>(action)]; }

  std::array<Key, Entries.size()> keys{};
  bool capturing = false;
};

Bindings& Own() { return Gui::State<Bindings>(); }

}  // namespace

std::span<const Entry> All() { return Entries; }
Key Get(GameAction action) { return Own().KeyOf(action); }

// Swaps keys instead of letting two actions share one. With Attack on Space and Repair on R,
// setting Attack to R moves Repair to Space.
void Set(GameAction action, Key key) {
  // Taken as a copy before the loop, which overwrites this action's binding and may reach the
  // other one only later.
  const Key old = Get(action);
  for (const Entry& entry : Entries) {
    // Passes over entries that are neither the changed action nor holders of the wanted key, so
    // only what changes is written.
    if (entry.action != action && Get(entry.action) != key) continue;
    Own().KeyOf(entry.action) = entry.action == action ? key : old;
    Gui::Prefs().SetInt(PreferenceOf(entry), static_cast<int>(Get(entry.action)));
  }
  Gui::Prefs().Flush();
}

void ResetAll() {
  for (const Entry& entry : Entries) Gui::Prefs().Delete(PreferenceOf(entry));
  Gui::Prefs().Flush();
  // Loading after the deletion finds no stored keys and so brings back the defaults.
  Own().Load();
}

bool Capturing() { return Own().capturing; }
void SetCapturing(bool on) { Own().capturing = on; }
// While a new key is being captured no action fires, so the key pressed for the binding does not
// also trigger what it was bound to. PressedKey stays open, as it is what reads that key.
bool Down(GameAction action) { return !Capturing() && Gui::GetInput().KeyDown(Get(action)); }
bool Held(GameAction action) { return !Capturing() && Gui::GetInput().KeyHeld(Get(action)); }
Key PressedKey() { return Gui::GetInput().FirstKeyDown(); }

std::string KeyName(Key key) {
  // Searched first, so these names win over the general ones from NameOf.
  for (const auto& [named, name] : TurkishNames) {
    if (named == key) return name;
  }
  // A stored number that is no key is shown as that number.
  if (!IsKey(key)) return std::to_string(static_cast<int>(key));

  constexpr std::string_view Digit = "Digit";
  constexpr std::string_view Numpad = "Numpad";
  const std::string name(NameOf(key));
  // "Digit4" is shown as "4" and "Numpad4" as "Num 4", which keeps the two apart.
  if (name.starts_with(Digit)) return name.substr(Digit.size());
  return name.starts_with(Numpad) ? "Num " + name.substr(Numpad.size()) : name;
}

}  // namespace saltmere::KeyBindings
