// The page on which the loot table of any source is edited.
#pragma once

#include "client/ecoedit/reward_tables.h"

namespace saltmere {

struct EcoLine;

class LootPage final : public EconomyPage {
 public:
  LootPage(EconomyEditor& editor, RewardTables& tables)
      : EconomyPage(editor, AdminMode::Loot), tables(tables) {}

 private:
  void DrawPage(const Rect& area) override;
  // The popup's row and anchor are set by RewardButton while the page is drawn, so this only
  // forwards to the shared tables.
  void DrawPopups() override { tables.DrawEcoPicker(); }
  void DrawSources(const Rect& column, std::vector<LootDB::Source> sources);
  void DrawTable(const Rect& column, const LootDB::Source& source);
  void DrawEntries(const Rect& area);
  void DrawEntry(const EcoLine& row, int index, LootDB::Entry entry);

  // Not owned: the tables must outlive the page, and a selection made through them elsewhere is
  // shown here.
  RewardTables& tables;
  std::string ecoSearch;
  Vec2 ecoListScroll;
  Vec2 ecoRowScroll;
};

}  // namespace saltmere
