/*
 * Turns names and game data indexes into pictures looked up by path, and draws them. Most lookups
 * end in UiIcon, which adds the "UI/" folder; ship designs bring their own path. The pictures the
 * HUD needs are gathered once in HudIcons, which Gui::State keeps.
 */
#include "client/ui/icons.h"

#include "client/ui/ui_draw.h"
#include "game/data/crew_db.h"
#include "game/data/loot_text.h"
#include "game/data/ranks.h"
#include "game/data/ship_design_db.h"
#include "platform/gfx/resources.h"
#include "platform/gui/gui.h"

namespace saltmere {

const Texture* UiIcon(std::string_view name) {
  // An empty name is an answer of its own, so no lookup is made for the bare folder.
  return name.empty() ? nullptr : Gui::Picture("UI/" + std::string(name));
}

const Texture* RankIcon(int tier) {
  // Tiers count from 1, and RankCount itself is still a tier.
  return tier >= 1 && tier <= RankCount ? UiIcon("Ranks/rank_" + std::to_string(tier)) : nullptr;
}

const Texture* LotIcon(std::string_view name) {
  const Texture* own = UiIcon("Market/" + std::string(name));
  return own ? own : UiIcon(name);
}

const Texture* MojoIcon(std::string_view name) {
  const Texture* plain = UiIcon(name);
  return plain ? plain : LotIcon(name);
}

const Texture* CannonIcon(int cannon) { return UiIcon(LootDB::IconOf(LootType::Cannon, cannon)); }
const Texture* SailIcon(int sail) { return UiIcon(LootDB::IconOf(LootType::Sail, sail)); }

const Texture* CrewIcon(int member) {
  // The test must come before All() is indexed.
  return CrewDB::IsValid(member) ? UiIcon(CrewDB::All()[member].icon) : nullptr;
}

const Texture* DesignThumb(int design) {
  if (!ShipDesignDB::IsValid(design)) return nullptr;
  const std::string path = ShipDesignDB::ThumbPath(design);
  const Texture* thumb = Gui::Picture(path);
  // Forgetting the path clears the failed attempt, which would otherwise stand in the way of the
  // next one.
  if (!thumb) Gui::GetResources().ForgetPicture(path);
  return thumb;
}

HudIcons::HudIcons() {
  // Ammunition that is not in TunableAmmo keeps the null its array starts with, while every item
  // is looked up.
  for (const int kind : TunableAmmo) ammoIcons[kind] = UiIcon(AmmoIcon(kind));
  for (int item = 0; item < ItemCount; ++item) itemIcons[item] = UiIcon(ItemIcon(item));
}

const HudIcons& LoadIcons() { return Gui::State<HudIcons>(); }

void DrawIcon(const Rect& r, const Texture* icon, float inset, float alpha) {
  Gui::DrawTexture(r.Inset(inset), icon, Gui::ScaleMode::Fit, White.WithAlpha(alpha));
}

void DrawTile(const Rect& r, const Texture* tile, float inset) { Gui::DrawTexture(r.Inset(inset), tile); }
// The inset of 1 leaves the tile's edge undimmed.
void DimTile(const Rect& r) { UiDraw::Rect(r.Inset(1), Black.WithAlpha(0.55f)); }

}  // namespace saltmere
