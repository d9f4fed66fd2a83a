// The page of the seasonal targets that the autopilot offers, in their default order.
#pragma once

#include "client/admin/list_picker.h"
#include "client/ecoedit/economy_editor.h"

namespace saltmere {

struct EcoLine;

class ApEventsPage final : public EconomyPage {
 public:
  explicit ApEventsPage(EconomyEditor& editor) : EconomyPage(editor, AdminMode::ApEvents) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawTargets(const Rect& area);
  // `members` are the list positions of the target's category, and `place` is its own among them.
  void DrawTarget(const EcoLine& row, const std::vector<int>& members, int place);
  std::vector<LootDB::ApEvent> Candidates() const;
  ListPicker::Items ApEventPickItems() const;
  void EcoApAdd(const std::string& key);
  std::string EcoApName(const LootDB::ApEvent& target) const;

  Vec2 scroll;
};

}  // namespace saltmere
