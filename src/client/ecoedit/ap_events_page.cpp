/*
 * Edits the one flat list of targets offered to the autopilot and shows it grouped by category.
 * Candidates is the source both of the picker's entries and of the target that a picked key stands
 * for, so the two cannot drift apart. Within the list, the order is the default priority. The
 * arrows therefore trade places between neighbours of one category, wherever those lie in the flat
 * list.
 */
#include "client/ecoedit/ap_events_page.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/ecoedit/page_widgets.h"
#include "game/data/ap_events.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"

namespace saltmere {
namespace {

using LootDB::ApEvent;

// DrawTargets reads the names and the hints with the same index, so a new category needs a hint at
// the same position. The assertion below checks the number of hints, not their order.
constexpr const char* CategoryHints[] = {"gülle tercihi + otomatik alım", "zıpkın tercihi + otomatik alım",
                                         "onay kutularıyla toplanır",
                                         "anahtarla açılır, anahtar otomatik alınabilir"};
static_assert(Count(CategoryHints) == Count(LootDB::ApCatNames));

constexpr float NameX = 60;
constexpr float KindX = 400;
constexpr float ButtonsX = 560;

// The event is tested first, because an event's target can be a ship or a monster and its type
// alone does not tell which.
const char* PickSuffix(int type, const LootDB::EventNpc* event) {
  if (event) return event->IsMonster() ? "  (etkinlik canavarı)" : "  (etkinlik NPC'si)";
  if (type == LootDB::ApEvPickup) return "  (toplanabilir)";
  return type == LootDB::ApEvNpc ? "  (NPC)" : "  (canavar)";
}

}  // namespace

// The order here is the order in the picker: pickups, events, NPC kinds, then monster species. An
// event target carries its id and leaves the number at 0, while the others are told apart by type
// and number.
std::vector<ApEvent> ApEventsPage::Candidates() const {
  std::vector<ApEvent> targets;
  for (const int type : LootDB::ApPickupTypes) targets.push_back({LootDB::ApEvPickup, type});
  for (const LootDB::EventNpc& event : ecoEdit.eventNpcs) targets.push_back({LootDB::ApEvEvent, 0, event.id});
  for (int kind = 0; kind < NpcKindCount; ++kind) targets.push_back({LootDB::ApEvNpc, kind});
  for (int species = 0; species < MonsterDB::Count; ++species)
    targets.push_back({LootDB::ApEvMonster, species});
  return targets;
}

ListPicker::Items ApEventsPage::ApEventPickItems() const {
  ListPicker::Items items;
  for (const ApEvent& target : Candidates())
    items.push_back({LootDB::ApEventKey(target),
                     EcoApName(target) + PickSuffix(target.type, editor.EcoEvent(target.ev))});
  return items;
}

// The key is not taken apart. It is compared with the keys of freshly built candidates, so a key
// that no longer matches one, such as that of an event deleted meanwhile, adds nothing. A target
// already in the list is refused too, and neither case marks the draft as changed.
void ApEventsPage::EcoApAdd(const std::string& key) {
  const auto hasKey = [&](const ApEvent& target) { return LootDB::ApEventKey(target) == key; };
  // Kept in a variable because `chosen` points into it until the copy is made.
  const std::vector<ApEvent> candidates = Candidates();
  const auto chosen = std::ranges::find_if(candidates, hasKey);
  if (chosen == candidates.end() || std::ranges::any_of(ecoEdit.apEvents, hasKey)) return;
  ecoEdit.apEvents.push_back(*chosen);
  editor.ecoDirty = true;
}

std::string ApEventsPage::EcoApName(const ApEvent& target) const {
  return target.type == LootDB::ApEvEvent ? editor.StarredEvName(target.ev)
                                          : LootDB::ApEventName(data, target);
}

void ApEventsPage::DrawPage(const Rect& area) {
  const float top = AdminColumn(area, "Yardımcı Kaptan: Etkinlik bölümü");
  const Rect content = area.Inset(12, 0);
  const float y =
      8 +
      AdminNote(
          {content.x, top}, content.width,
          "Eklediğin hedef, oyuncuların Yardımcı Kaptan penceresindeki Etkinlik bölümünde kendi alt bölümüne düşer: NPC'ler NPC Gemileri'ne (gülle tercihi), canavarlar Zıpkınla Vurulanlar'a (zıpkın tercihi), şeker / kurabiye / hediye paketi Toplayıcı'ya, buz sandığı Sandık Açma'ya (anahtar otomatik alım). Sıra = varsayılan öncelik. Kaydet ile herkese uygulanır.",
          11);
  const EcoLine bar{{content.x, y, content.width, 30}};
  editor.panel.picker.ListPickButton(
      "ap_ev_add", "+ Hedef Ekle", bar.Cell(0, 220), [this] { return ApEventPickItems(); },
      [this](const std::string& key) { EcoApAdd(key); });
  // Replaces the whole list, so added targets and a changed order are lost from the draft.
  if (editor.EditButton(bar.Cell(230, 180), "Varsayılana Dön", ResetLook))
    ecoEdit.apEvents = LootDB::DefaultApEvents();
  bar.Hint(420, "Varsayılan: Kurabiye Adam, Baston Şeker, Buz Sandığı");
  EcoHeaders({content.x, y + 40}, {{"Sıra", 8}, {"Hedef", NameX}, {"Tür", KindX}});
  DrawTargets(EcoRest(content, y + 62));
}

void ApEventsPage::DrawTargets(const Rect& area) {
  std::vector<ApEvent>& targets = ecoEdit.apEvents;
  // One row for each heading and one for each target: five targets under the four categories make
  // nine. The width covers the remove button, which ends at 560 + 80 + 90 = 730.
  const EcoList list("eco_apev", area, scroll,
                     {.rows = Count(CategoryHints) + Count(targets), .minWidth = 734});
  // Runs on through the categories, since headings and targets share one numbering of rows.
  int line = 0;
  int removed = -1;
  for (int category = 0; category < Count(CategoryHints); ++category) {
    const EcoLine header = list.Row(line++, {0.35f, 0.24f, 0.1f, 0.85f});
    header.Label(10, LootDB::ApCatNames[category], 14, AdminHeadingColor);
    header.Hint(220, CategoryHints[category], 11, 0.55f);

    // Maps a place within the category to a position in the flat list. If the category's targets
    // are at 0 and 3, members is {0, 3} and place 1 means position 3.
    std::vector<int> members;
    for (int i = 0; i < Count(targets); ++i) {
      if (LootDB::ApCategory(data, targets[i]) == category) members.push_back(i);
    }
    for (int place = 0; place < Count(members); ++place) {
      const EcoLine row = list.Row(line++);
      // An arrow may swap two targets here, in the middle of the loop. Both belong to this
      // category, so the positions in members still hold for the rows that follow.
      DrawTarget(row, members, place);
      if (editor.RemoveButton(row.Field(ButtonsX + 80, 90), "Çıkar", RedLook)) removed = members[place];
    }
  }
  // Erased after the last row, because it shifts the later positions and would make those in
  // members wrong.
  if (removed >= 0) targets.erase(targets.begin() + removed);
}

void ApEventsPage::DrawTarget(const EcoLine& row, const std::vector<int>& members, int place) {
  ApEvent& target = ecoEdit.apEvents[members[place]];
  row.Label(8, fmt::format("{}.", place + 1), 13, EcoHeaderColor);
  row.Label(NameX, EcoApName(target));
  row.Hint(KindX, LootDB::ApEventKind(target), 12, 0.65f);
  // With members {0, 3}, "▼" on the first swaps positions 0 and 3 and leaves 1 and 2, which belong
  // to other categories, untouched. HasIndex turns off "▲" on the first row and "▼" on the last.
  const auto arrow = [&](float x, const char* text, int other) {
    if (editor.EditButton(row.Field(x, 34), text, BrownLook, HasIndex(members, other)))
      std::swap(target, ecoEdit.apEvents[members[other]]);
  };
  arrow(ButtonsX, "▲", place - 1);
  arrow(ButtonsX + 38, "▼", place + 1);
}

}  // namespace saltmere
