// The page of the rules by which sinkings call an admiral.
#pragma once

#include "client/admin/list_picker.h"
#include "client/ecoedit/reward_tables.h"

namespace saltmere {

struct EcoLine;

class AdmiralsPage final : public EconomyPage {
 public:
  AdmiralsPage(EconomyEditor& editor, RewardTables& tables)
      : EconomyPage(editor, AdminMode::Admirals), tables(tables) {}

 private:
  // A rule names a ship by a kind, or by an event that takes the kind's place.
  struct ShipFields {
    int LootDB::AdmiralRule::*kind;
    std::string LootDB::AdmiralRule::*event;
  };

  void DrawPage(const Rect& area) override;
  void DrawRules(const Rect& area);
  void DrawRule(const EcoLine& row, int index);
  void ShipPicker(const Rect& r, std::string_view id, int index, ShipFields fields);
  std::string AdmPickName(int kind, const std::string& event) const;
  ListPicker::Items NpcPickItems() const;
  std::string CounterText(const LootDB::AdmiralRule& rule) const;
  void RemoveRule(int index);

  RewardTables& tables;
  Vec2 ecoAdmScroll;
};

}  // namespace saltmere
