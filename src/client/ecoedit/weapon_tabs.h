// The combat page's tabs for the island towers, the cannons and the ammunition.
#pragma once

#include "client/ecoedit/economy_editor.h"

namespace saltmere {

struct EcoLine;

// Edits go straight into the editor's document, which is held by reference, so the editor must
// outlive this object.
class WeaponTabs {
 public:
  explicit WeaponTabs(EconomyEditor& editor) : editor(editor), ecoEdit(editor.ecoEdit) {}

  void DrawEcoTowerStats(const Rect& area);
  void DrawEcoCannonStats(const Rect& area);
  void DrawEcoAmmoStats(const Rect& area);

 private:
  void DrawTower(const EcoLine& row, int level);
  void DrawCannon(const EcoLine& row, int cannon);
  // Takes its own copy of the list, which the rows may alter before it is known whether anything
  // must be stored.
  void DrawSpecials(Vec2 corner, float width, std::vector<LootDB::SpecialFx> specials);
  bool DrawSpecial(const EcoLine& row, int index, LootDB::SpecialFx& special);
  void DrawAmmo(const EcoLine& row, int ammo);

  EconomyEditor& editor;
  LootDB::Data& ecoEdit;
  // Separate offsets, so each tab keeps its place.
  Vec2 towerScroll;
  Vec2 ecoCannonScroll;
  Vec2 ammoScroll;
};

}  // namespace saltmere
