/*
 * Keeps a table from each text part to its size, colour and weight, and a current selection
 * through which the functions without a key read it. The stored preference or Load fills the
 * table; Use and Part move the selection and hand back the old one for Restore. A pending part
 * waits beside the selection until TakePending makes it current, and any change of selection drops
 * it. Functions with a key read the table directly and leave the selection alone.
 */
#include "client/ui/ui_fonts.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "game/data/economy_document.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "platform/gui/current.h"

namespace saltmere::UiFonts {
namespace {

constexpr std::string_view PrefKey = "Saltmere.YaziBoyutlari";
constexpr int MinSize = 6;

struct Wrap {
  std::vector<FontOv> list;

  RECORD_FIELDS(list);
};

struct Look {
  float scale = 1;
  std::optional<Color> color;
  int weight = 0;

  int Sz(int size) const {
    // Scaling stops at MinSize: at a scale of 0.5, size 10 would give 5 and becomes 6. At scale 1
    // even a smaller size passes unchanged.
    return scale == 1 ? size : std::max(MinSize, RoundToInt(scale * static_cast<float>(size)));
  }
  Color Tint(Color own) const { return color ? color->WithAlpha(own.a) : own; }
};

struct Overrides {
  Overrides() {
    if (const auto stored = ParseJson<Wrap>(Gui::Prefs().GetString(PrefKey))) Fill(stored->list);
  }

  void Fill(const std::vector<FontOv>& list) {
    looks.clear();
    for (const FontOv& record : Migrate(list)) {
      const PartDef* part = FindPart(record.key);
      if (!part) continue;
      // Should two records name one part, they share this entry, and the later one overwrites only
      // what it sets: a percentage of 100 leaves the earlier scale in place.
      Look& look = looks[part];
      if (record.percent > 0 && record.percent != 100) {
        look.scale = static_cast<float>(Clamp(record.percent, MinPercent, MaxPercent)) / 100;
      }
      if (record.color > 0) look.color = UnpackColor(record.color, White);
      if (record.weight == NormalWeight || record.weight == BoldWeight) look.weight = record.weight;
    }
  }

  std::unordered_map<const PartDef*, Look> looks;
  State selected;
  const PartDef* pending = nullptr;
};

Overrides& Own() { return Gui::State<Overrides>(); }

Look LookOf(const PartDef* part) {
  const auto found = Own().looks.find(part);
  return found == Own().looks.end() ? Look() : found->second;
}

Look CurrentLook() { return LookOf(Own().selected.key); }

const PartDef* Resolve(std::string_view key) {
  const WinDef* window = FindWin(key);
  if (!window) return FindPart(key);
  const PartDef* text = window->Find("text");
  // A window without a "text" part falls back on its first part, so its list must not be empty.
  return text ? text : &window->parts.front();
}

const PartDef* InCurrentWindow(std::string_view part) {
  const WinDef* window = Own().selected.win;
  return window ? window->Find(part) : nullptr;
}

State Select(State state) {
  ClearPending();
  return std::exchange(Own().selected, state);
}

State SelectPart(const PartDef* part) {
  // A null part keeps the current one but still goes through Select, so the pending part is
  // dropped and the caller gets a state to restore.
  return Select({Own().selected.win, part ? part : Own().selected.key});
}

}  // namespace

// "hud_bars.ep" selects the window "hud_bars" and that part. A key without a dot is taken whole as
// the window, and Resolve picks its default part.
State Use(std::string_view key) { return Select({FindWin(key.substr(0, key.find('.'))), Resolve(key)}); }
State Part(std::string_view part) { return SelectPart(InCurrentWindow(part)); }
void Restore(State state) { Select(state); }

void SetPending(std::string_view part) { Own().pending = InCurrentWindow(part); }
void ClearPending() { Own().pending = nullptr; }
State TakePending() { return SelectPart(Own().pending); }

float Mul() { return CurrentLook().scale; }
int Sz(int size) { return CurrentLook().Sz(size); }
int SzPeek(int size) { return Own().pending ? LookOf(Own().pending).Sz(size) : Sz(size); }
Color Tint(Color color) { return CurrentLook().Tint(color); }

FontStyle Style(FontStyle style) {
  const int weight = CurrentLook().weight;
  return weight == 0 ? style : MakeFontStyle(weight == BoldWeight, IsItalic(style));
}

TextStyle Styled(const TextStyle& style) {
  return style.Size(Sz(style.fontSize)).Colored(Tint(style.color)).Styled(Style(style.fontStyle));
}

float Of(std::string_view key) { return LookOf(Resolve(key)).scale; }
int Sz(std::string_view key, int size) { return LookOf(Resolve(key)).Sz(size); }
Color Tint(std::string_view key, Color color) { return LookOf(Resolve(key)).Tint(color); }

FontStyle Style(std::string_view key, FontStyle style) {
  const int weight = LookOf(Resolve(key)).weight;
  return weight == 0 ? style : MakeFontStyle(weight == BoldWeight);
}

TextStyle Styled(std::string_view key, const TextStyle& style) {
  return style.Size(Sz(key, style.fontSize))
      .Colored(Tint(key, style.color))
      .Styled(Style(key, style.fontStyle));
}

void Load(const std::vector<FontOv>& list, bool remember) {
  // Fill clears the table first, so a part that the list leaves out goes back to its own look. The
  // list is stored as it came, and is migrated again when it is read.
  Own().Fill(list);
  if (remember) Gui::Prefs().SetString(PrefKey, ToJson(Wrap{list}));
}

}  // namespace saltmere::UiFonts
