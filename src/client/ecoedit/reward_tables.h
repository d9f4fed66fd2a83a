// The loot tables of the working copy, and the controls that every page with such a table has.
#pragma once

#include "client/ecoedit/economy_editor.h"
#include "client/ecoedit/item_popup.h"
#include "game/data/loot_keys.h"

namespace saltmere {

class RewardTables {
 public:
  explicit RewardTables(EconomyEditor& editor) : editor(editor) {}

  // With the admirals and events of the working copy, saved or not.
  std::vector<LootDB::Source> EcoSources() const;
  bool EcoOverridden(std::string_view key) const;
  // The working copy's table, or else the built-in one.
  LootDB::Table Shown(const std::string& key) const;
  // For changing: the first call puts the built-in table into the working copy.
  LootDB::Table& EcoTable(const std::string& key);
  void Remove(const std::string& key);

  void Select(std::string key);
  // Turns to the page of the tables.
  void Open(std::string key);

  // These act on the selected table.
  void RewardButton(const Rect& r, int row, const LootDB::Entry& entry);
  void AddRowButton(const Rect& r);
  void RemoveRow(int row);
  void DrawEcoPicker();

  std::string ecoKey = LootKey::Sparkle;

 private:
  LootDB::Table DefaultFor(const std::string& key) const;
  std::string InheritedKey(const std::string& key) const;
  void SetReward(const LootDB::Item& item);

  EconomyEditor& editor;
  ItemPopup picker;
  Rect ecoPickAnchor;
};

}  // namespace saltmere
