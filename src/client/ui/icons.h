// The interface's icons. A missing one is null, and drawing null draws nothing.
#pragma once

#include <array>
#include <string_view>

#include "game/data/stock.h"
#include "platform/core/rect.h"

namespace saltmere {

class Texture;

// UiIcon("coin") is the picture "UI/coin".
const Texture* UiIcon(std::string_view name);
// Goods may have a picture of their own in "UI/Market". The first prefers that one, the second the plain one.
const Texture* LotIcon(std::string_view name);
const Texture* MojoIcon(std::string_view name);
// Of a ranking tier; null for what is none.
const Texture* RankIcon(int tier);
// Null for a kind that does not exist.
const Texture* CannonIcon(int cannon);
const Texture* SailIcon(int sail);
const Texture* CrewIcon(int member);
// One that failed to load is tried again at the next call.
const Texture* DesignThumb(int design);

struct HudIcons {
  HudIcons();

  // Null for what is no ammunition or no item.
  const Texture* Ammo(int kind) const { return HasIndex(ammoIcons, kind) ? ammoIcons[kind] : nullptr; }
  const Texture* Item(int item) const { return HasIndex(itemIcons, item) ? itemIcons[item] : nullptr; }

  std::array<const Texture*, AmmoCount> ammoIcons{};
  std::array<const Texture*, ItemCount> itemIcons{};
  const Texture* attackIcon = UiIcon("hud_attack");
  const Texture* cancelIcon = UiIcon("hud_stop");
  const Texture* repairIcon = UiIcon("hud_repair");
  const Texture* repairCancelIcon = UiIcon("hud_repair_cancel");
  const Texture* centerIcon = UiIcon("center");
  const Texture* itemsIcon = UiIcon("hud_items");
};

// Loads them on the first call.
const HudIcons& LoadIcons();

// Scaled to fit.
void DrawIcon(const Rect& r, const Texture* icon, float inset = 0, float alpha = 1);
// Stretched.
void DrawTile(const Rect& r, const Texture* tile, float inset);
void DimTile(const Rect& r);

}  // namespace saltmere
