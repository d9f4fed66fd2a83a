/*
 * Reads and edits the loot tables of the working copy, where a table is stored only once it is
 * overridden. Shown gives a copy to look at, and EcoTable gives a stored table to change, creating
 * it from the default if needed. Select sets the key on which the row controls act. RewardButton
 * then opens the item picker for a row, and DrawEcoPicker, drawn afterwards, writes the chosen
 * item through SetReward.
 */
#include "client/ecoedit/reward_tables.h"

#include "client/admin/admin_panel.h"
#include "client/ecoedit/page_widgets.h"
#include "game/data/game_data.h"
#include "game/data/loot_tables.h"
#include "game/data/loot_text.h"

namespace saltmere {
namespace {

constexpr Vec2 PickerSize{340, 360};
constexpr ButtonLook RewardLook{{0.18f, 0.22f, 0.3f, 1}, {0.26f, 0.32f, 0.44f, 1}};

}  // namespace

std::vector<LootDB::Source> RewardTables::EcoSources() const {
  const auto fixed = editor.data.Sources();
  std::vector<LootDB::Source> sources(fixed.begin(), fixed.end());
  for (int i = 0; i < Count(editor.ecoEdit.admirals); ++i) {
    sources.push_back({LootKey::Admiral(i), "Admiral: " + editor.ecoEdit.admirals[i].name,
                       "Admiral gemisini batırana (son vuran) verilir"});
  }
  for (const LootDB::EventNpc& event : editor.ecoEdit.eventNpcs) {
    sources.push_back({LootKey::Event(event.id), "Etkinlik: " + editor.EvName(event),
                       "Etkinlikten doğanı öldürene (son vuran) verilir; değiştirilmezse türünün ödülü"});
    // An event without gifts has no gift table to offer, so only its own source is listed.
    if (!event.gifts) continue;
    sources.push_back({LootKey::EventGift(event.id), "Etkinlik paketi: " + editor.EvName(event),
                       "Bu etkinlikten saçılan her hediye paketi toplanınca"});
  }
  return sources;
}

bool RewardTables::EcoOverridden(std::string_view key) const {
  return FirstWith(editor.ecoEdit.tables, &LootDB::Table::key, key) != nullptr;
}

LootDB::Table RewardTables::Shown(const std::string& key) const {
  const LootDB::Table* own = FirstWith(editor.ecoEdit.tables, &LootDB::Table::key, key);
  return own ? *own : DefaultFor(key);
}

// The reference points into a vector, so it must not be kept across calls that add or remove
// tables.
LootDB::Table& RewardTables::EcoTable(const std::string& key) {
  LootDB::Table* own = FirstWith(editor.ecoEdit.tables, &LootDB::Table::key, key);
  return own ? *own : editor.ecoEdit.tables.emplace_back(DefaultFor(key));
}

void RewardTables::Remove(const std::string& key) {
  EraseWith(editor.ecoEdit.tables, &LootDB::Table::key, key);
}

// The entries come from the inherited key but are filed under the key asked for, so a table stored
// from this belongs to that source alone.
LootDB::Table RewardTables::DefaultFor(const std::string& key) const {
  return {key, LootDB::Default(editor.data, InheritedKey(key)).entries};
}

// The document in force does not know an admiral or an event that is not saved yet.
std::string RewardTables::InheritedKey(const std::string& key) const {
  if (key.starts_with(LootKey::EventGiftPrefix)) return LootKey::Gift;
  // An admiral starts from the table of the NPC it spawns as, an event from its base key; a key
  // that matches neither inherits from itself.
  for (int i = 0; i < Count(editor.ecoEdit.admirals); ++i) {
    if (key == LootKey::Admiral(i)) return LootKey::Npc(editor.ecoEdit.admirals[i].spawn);
  }
  for (const LootDB::EventNpc& event : editor.ecoEdit.eventNpcs) {
    if (key == LootKey::Event(event.id)) return LootDB::EventBaseKey(event);
  }
  return key;
}

void RewardTables::Select(std::string key) {
  ecoKey = std::move(key);
  // The open row is an index into the table being left, and would point at an unrelated entry of
  // the next one.
  editor.ecoPickRow = -1;
  Gui::ClearFocus();
}

void RewardTables::Open(std::string key) {
  Select(std::move(key));
  editor.panel.Show(AdminMode::Loot);
}

void RewardTables::RewardButton(const Rect& r, int row, const LootDB::Entry& entry) {
  if (!AdminButton(r, LootDB::ItemName(editor.data, entry.type, entry.id) + "  ▾", RewardLook)) return;
  // A second press on the same row closes the picker; a press on another row moves it there.
  editor.ecoPickRow = editor.ecoPickRow == row ? -1 : row;
  picker.Reset();
  // The button's place is in the coordinates of the caller, while the popup is drawn later in
  // those of the window.
  ecoPickAnchor = InWindowUnits(r);
}

void RewardTables::AddRowButton(const Rect& r) {
  // Counted through Shown, because EcoTable would store the default table just by drawing the
  // button.
  const bool hasRoom = Count(Shown(ecoKey).entries) < EcoLimit::MaxTableEntries;
  if (editor.EditButton(r, "+ Satır Ekle", GreenLook, hasRoom)) EcoTable(ecoKey).entries.emplace_back();
}

void RewardTables::RemoveRow(int row) {
  std::vector<LootDB::Entry>& entries = EcoTable(ecoKey).entries;
  if (HasIndex(entries, row)) entries.erase(entries.begin() + row);
}

void RewardTables::DrawEcoPicker() {
  // The table may have lost rows since the picker was opened; a row that no longer exists closes
  // it.
  if (editor.ecoPickRow >= Count(Shown(ecoKey).entries)) editor.ecoPickRow = -1;
  if (editor.ecoPickRow < 0) return;

  // Filled in step with the entries, so a picked index is valid for both.
  std::vector<const LootDB::Item*> items;
  std::vector<ItemPopup::Entry> entries;
  for (const LootDB::Item& item : editor.data.Catalog()) {
    if (!picker.Matches(item.name) && !picker.Matches(LootDB::TypeName(item.type))) continue;
    items.push_back(&item);
    entries.push_back({item.name, LootDB::TypeName(item.type)});
  }
  Rect r{ecoPickAnchor.x, ecoPickAnchor.Bottom() + 2, PickerSize.x, PickerSize.y};
  // Without room below, the popup goes above the button: an anchor at 500 puts it at 500 - 6 - 360
  // = 134, and never above the window's top edge.
  if (r.Bottom() > UiScale::H() - 10) r.y = std::max(0.0f, ecoPickAnchor.y - 6 - r.height);
  const auto [picked, closed] = picker.Draw("eco_pick", r, ecoPickAnchor, entries);
  if (picked) SetReward(*items[*picked]);
  if (picked || closed) editor.ecoPickRow = -1;
}

void RewardTables::SetReward(const LootDB::Item& item) {
  // The row was checked against Shown in the same draw, and EcoTable holds the same entries, so
  // the index is in range.
  LootDB::Entry& entry = EcoTable(ecoKey).entries[editor.ecoPickRow];
  entry.type = item.type;
  entry.id = item.id;
  editor.ecoDirty = true;
  // Other items keep the amounts already in the row. A design gets a min of 1 and a negative max
  // becomes 0, while a max of 50 stays outside coupon tables.
  if (item.type != LootType::Design) return;
  entry.min = 1;
  // A coupon never pays pearls for a design that is owned already.
  if (entry.max < 0 || ecoKey.starts_with(LootKey::CouponPrefix)) entry.max = 0;
}

}  // namespace saltmere
