// The page that tunes combat: extra damage by target, the stats of NPC ships, and the weapons' own tabs.
#pragma once

#include "client/ecoedit/economy_editor.h"
#include "client/ecoedit/weapon_tabs.h"

namespace saltmere {

struct EcoLine;

class DamagePage final : public EconomyPage {
 public:
  explicit DamagePage(EconomyEditor& editor) : EconomyPage(editor, AdminMode::Damage), weapons(editor) {}

  // Turns to this page, with the event as its target.
  void Open(const LootDB::EventNpc& event);

 private:
  enum Category { Npcs, Players, Monsters, Towers, Cannons, Ammo };

  struct Target {
    std::string key;
    std::string label;
    // One of them, for an event or for an NPC kind.
    LootDB::EventNpc* event = nullptr;
    int kind = -1;
  };

  void DrawPage(const Rect& area) override;
  void DrawTargets(const Rect& area);
  void DrawTargetList(const Rect& area, std::vector<Target> targets);
  void DrawDetail(const Rect& area, const Target& target);
  void DrawAmmoRow(const EcoLine& row, const Target& target, int ammo);
  void DrawNpcBlock(const EcoLine& top, const Target& target);
  bool DrawNpcFields(const EcoLine& top, const Target& target, LootDB::NpcStat& stat);

  std::vector<Target> DmgTargets() const;
  bool HasDmgEdits(const Target& target) const;
  int GetDmgMod(std::string_view target, int ammo) const;
  void SetDmgMod(const std::string& target, int ammo, int percent);
  // An event keeps these values in its own record.
  LootDB::NpcStat StatOf(const Target& target) const;
  void SetStat(const Target& target, const LootDB::NpcStat& stat);

  WeaponTabs weapons;
  Category ecoDmgCat = Npcs;
  std::string ecoDmgKey;
  std::string ecoDmgSearch;
  Vec2 ecoDmgScroll;
  Vec2 detailScroll;
};

}  // namespace saltmere
