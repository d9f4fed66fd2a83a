/*
 * Draws the rows of the autopilot's form one below another and changes the caller's settings
 * through references. A row paints itself at the shared height `y` and then moves it down, so rows
 * must be called in the order they appear. Lists and ammunition use the shared drop-down: a row
 * first collects the pick from an earlier pass, then draws itself with the result. Targets and
 * their amounts live in two parallel lists, which have to change together.
 */
#include "client/autopilot/ap_rows.h"

#include <algorithm>

#include "client/autopilot/ap_controls.h"
#include "client/autopilot/ap_dropdown.h"
#include "client/ui/ui.h"
#include "game/autopilot/settings.h"
#include "game/data/ap_events.h"
#include "game/data/game_data.h"

namespace saltmere {
namespace {

using namespace Ap;

constexpr float RowLeft = 34;
constexpr float RowHeight = 30;
constexpr float ControlHeight = 28;
// From the right edge to the column of cyclers and number boxes.
constexpr float ControlColumn = 170;
constexpr float DropWidth = 170;
constexpr float ListLeft = 230;
constexpr float EntryHeight = 32;
// Marks an empty second choice of ammunition, shown as "Yok". It must stay outside the range of
// real ammunition numbers.
constexpr int NoAmmo = -1;

bool Holds(const auto& list, const auto& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Returns whether it was clicked.
bool CheckRow(const Rect& area, float boxX, std::string_view label, int size, bool on) {
  Checkbox({boxX, area.y + 5, 20, 20}, on);
  InkLabel({boxX + 28, area.y, area.width, area.height}, label, size, on ? Ink : InkSoft);
  // The whole area takes the click, so the label works as well as the box. The box above was
  // painted with the old state and changes in the next pass.
  return Gui::Button(area);
}

// The priority stays within 1 and MaxPrio and wraps around at both ends.
void PriorityCycler(float cw, float y, int& priority) {
  priority = Cycler({cw - ControlColumn, y + 1, 160, ControlHeight}, priority, 1, AutopilotSettings::MaxPrio,
                    std::to_string(priority));
}

enum class EntryAction { None, MoveUp, MoveDown, Remove };

// Reports a wish to move or remove the entry and leaves the list alone, since the caller is still
// walking through it. The amount is the one thing written here directly.
EntryAction DrawEntry(const Rect& row, const ApRows::TargetList& targets, int index) {
  const std::string& entry = targets.list[index];
  const float right = row.Right();
  if (index % 2 == 1) UiDraw::Rect(row, Outline.WithAlpha(0.1f));
  InkLabel({row.x + 8, row.y, 26, row.height}, fmt::format("{}.", index + 1), 14, InkSoft);
  const Rect name{row.x + 34, row.y, row.width - 240, row.height};
  const std::string shown = targets.display(entry);
  InkLabel(name, shown, FitFont(shown, name.width, 14));
  InkLabel({right - 206, row.y, 50, row.height}, "Miktar:", 13, InkSoft, Anchor::MiddleRight);
  // The box is named after the entry and not its position, so it stays the same box when the entry
  // moves. This relies on Append, which refuses duplicates. An amount of 0 means no limit.
  targets.counts[index] = ApNumBox({right - 152, row.y + 3, 64, 26}, targets.key + "_" + entry,
                                   targets.counts[index], 0, AutopilotSettings::MaxKillLimit);

  // Places 0, 1 and 2 start 82, 56 and 30 from the right edge.
  const auto button = [&](int place) { return Rect{right - 82 + 26.0f * place, row.y + 4, 24, 24}; };
  EntryAction action = EntryAction::None;
  // The first entry can't go up and the last can't go down, so Apply finds a neighbour to swap
  // with in either case.
  if (ApMiniButton(button(0), "▲", index > 0)) action = EntryAction::MoveUp;
  if (ApMiniButton(button(1), "▼", index + 1 < Count(targets.list))) action = EntryAction::MoveDown;
  if (ApMiniButton(button(2), "X", true, true)) action = EntryAction::Remove;
  return action;
}

// Entry and amount are erased or swapped at the same positions in both lists; otherwise an amount
// would pass to another target.
void Apply(EntryAction action, const ApRows::TargetList& targets, int index) {
  if (action == EntryAction::Remove) {
    targets.list.erase(targets.list.begin() + index);
    targets.counts.erase(targets.counts.begin() + index);
    return;
  }
  const int other = action == EntryAction::MoveUp ? index - 1 : index + 1;
  std::swap(targets.list[index], targets.list[other]);
  std::swap(targets.counts[index], targets.counts[other]);
}

void DrawEntries(const Rect& box, const ApRows::TargetList& targets) {
  UiDraw::Panel(box, Cream.WithAlpha(0.85f), 1, Outline);
  if (targets.list.empty())
    UiDraw::LabelWrap(box.Inset(8, 0), targets.emptyText, 13, InkSoft, Anchor::MiddleLeft, true, false);
  for (int i = 0; i < Count(targets.list); ++i) {
    const EntryAction action =
        DrawEntry({box.x, box.y + 4 + i * EntryHeight, box.width, EntryHeight}, targets, i);
    // Stops after one change, because the positions of the remaining rows belong to the old list.
    // They are missing from this pass and return in the next.
    if (action != EntryAction::None) return Apply(action, targets, i);
  }
}

void Append(const ApRows::TargetList& targets, const std::string& entry) {
  // A duplicate, or an entry beyond ApMaxList, is dropped without a message. A new one starts with
  // the amount 0, that is, without a limit.
  if (Holds(targets.list, entry) || Count(targets.list) >= AutopilotSettings::ApMaxList) return;
  targets.list.push_back(entry);
  targets.counts.push_back(0);
}

}  // namespace

// Returns whether the section's rows are to be drawn. Without a switch, `on` is null, and the
// section counts as on.
bool ApRows::ApSection(std::string_view title, bool* on) {
  y += 8;
  const Rect bar{6, y, cw - 12, 36};
  const bool lit = !on || *on;
  UiDraw::Rect(bar, lit ? Color{0.55f, 0.7f, 0.85f, 0.35f} : Color{0.5f, 0.45f, 0.38f, 0.2f});
  if (lit) UiDraw::Rect({bar.x, bar.y, 4, bar.height}, {0.75f, 0.5f, 0.15f, 1});
  InkLabel({on ? 50.0f : 20.0f, y, cw - 60, bar.height}, title, 18);
  DashedLine(bar.x, bar.Right(), bar.Bottom() + 1, 0.6f);
  if (on) {
    // Drawn before the click is read, so the tick lags by one pass, while the returned state
    // already includes the click.
    Checkbox({18, y + 7, 22, 22}, *on);
    *on ^= Gui::Button(bar);
  }
  y += 42;
  return !on || *on;
}

bool ApRows::ApTargetRow(std::string_view name, bool& on, int& priority) {
  // A click flips the switch before the test below, so the priority appears or goes in the same
  // pass.
  on ^= CheckRow({30, y, 250, RowHeight}, RowLeft, name, 16, on);
  if (on) {
    InkLabel({0, y, cw - 180, RowHeight}, "Öncelik", 14, Ink, Anchor::MiddleRight);
    PriorityCycler(cw, y, priority);
  }
  y += 34;
  return on;
}

void ApRows::PriorityRow(int& priority) {
  InkLabel({RowLeft, y, 200, RowHeight}, "Öncelik", 15);
  PriorityCycler(cw, y, priority);
  y += 36;
}

void ApRows::ApAutoBuyRow(std::string_view label, bool& on, int& packs, std::string_view id,
                          int unitsPerPack) {
  on ^= CheckRow({30, y, 360, RowHeight}, RowLeft, label, 14, on);
  const Rect box{cw - ControlColumn, y + 1, 64, ControlHeight};
  packs = ApNumBox(box, id, packs, 1, AutopilotSettings::MaxPacks);
  // Multiplied in 64 bits, so the product can't overflow an int; with 100 to a pack, 3 packs show
  // 300. It uses the number that the box has just returned.
  InkLabel({box.Right() + 6, y, 100, RowHeight}, fmt::format("paket ({})", N0(int64_t{unitsPerPack} * packs)),
           13, InkSoft);
  y += 36;
}

// Offers a first and a second choice from the same options. The options must not be empty, since
// the first choice falls back to the first of them.
void ApRows::ApAmmoRow(const std::string& label, std::span<const int> options, int& first, int& second,
                       const std::string& key) {
  const auto choose = [&](float x, const std::string& dropKey, int& ammo, bool orNone) {
    // The row for none stands after the options, so its index lies just outside them: with 3
    // options, picks 0 to 2 are ammunition and 3 means none.
    if (const auto pick = dropdown.ApTakePick(dropKey))
      ammo = HasIndex(options, *pick) ? options[*pick] : NoAmmo;
    // A stored value that isn't among the options is replaced here, before its name is looked up:
    // by the first option for the first choice, by none for the second.
    if (!Holds(options, ammo)) ammo = orNone ? NoAmmo : options.front();
    dropdown.ApDropButton({x, y + 1, DropWidth, ControlHeight}, dropKey,
                          ammo == NoAmmo ? "Yok" : data.AmmoName(ammo), [&] {
                            std::vector<ApDropdown::Item> items;
                            // The rows must keep the order of the options, because a pick comes
                            // back as an index.
                            for (const int option : options) items.push_back({data.AmmoName(option)});
                            if (orNone) items.push_back({"Yok"});
                            return items;
                          });
  };
  InkLabel({RowLeft, y, 140, RowHeight}, label + " 1. tercih", 14);
  choose(178, key + "1", first, false);
  InkLabel({0, y, cw - 190, RowHeight}, "2. tercih", 14, Ink, Anchor::MiddleRight);
  choose(cw - 180, key + "2", second, true);
  y += 36;
}

void ApRows::ApTargetList(const TargetList& targets) {
  // Evens out the parallel lists before any entry is read: missing amounts become 0 and surplus
  // ones are dropped.
  targets.counts.resize(targets.list.size());
  // The pick was made in an earlier pass, and the options may have become fewer since, so its
  // index is checked before use.
  if (const auto pick = dropdown.ApTakePick(targets.key); pick && HasIndex(targets.options, *pick))
    Append(targets, targets.options[*pick]);

  // Measured after the pick was added, so a new entry has its place at once. An empty list keeps
  // the height of one entry for its text: 32 + 8 = 40, while three entries take 104.
  const Rect box{ListLeft, y, cw - ListLeft - 10, std::max(Count(targets.list), 1) * EntryHeight + 8};
  DrawEntries(box, targets);
  InkLabel({box.x, box.Bottom() + 2, box.width, 20},
           "Sıra = öncelik (üstteki önce vurulur)  •  Miktar 0 = sınırsız", 12, InkSoft);
  const auto items = [&] {
    std::vector<ApDropdown::Item> rows;
    for (const std::string& option : targets.options)
      rows.push_back({targets.display(option), Holds(targets.list, option)});
    return rows;
  };
  // Drawn after the entries, so an open list already marks an entry added or removed in this pass
  // correctly.
  dropdown.ApDropButton({46, y + 2, DropWidth, RowHeight}, targets.key, targets.addLabel, items, 280);
  // Uses the height measured above, even if an entry has just been removed, so the rows below move
  // up in the next pass.
  y += box.height + 28;
}

// The list holds the events that are switched off, so one that it doesn't mention, such as a new
// event, is ticked from the start.
void ApRows::ApEventChecks(const std::vector<std::string>& keys, std::vector<std::string>& eventOff) {
  for (const std::string& key : keys) {
    // The erase runs after a click and not otherwise. If it removes something, the event was off
    // and is now on; if it finds nothing, the key is added and the event is off.
    if (CheckRow({62, y, 320, RowHeight}, 64, LootDB::ApNameOfKey(data, key), 15, !Holds(eventOff, key)) &&
        std::erase(eventOff, key) == 0) {
      eventOff.push_back(key);
    }
    y += RowHeight;
  }
  y += 4;
}

void ApRows::ApSubSep() {
  DashedLine(30, cw - 10, y + 2, 0.3f);
  y += 8;
}

void ApRows::Note(std::string_view text, int size) {
  InkLabel({RowLeft, y, cw - RowLeft, 24}, text, size, InkSoft);
  y += 24;
}

}  // namespace saltmere
