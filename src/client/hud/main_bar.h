// The tiles of the main bar: attack, stop, capture, ammunition, items and repair. All is in the HUD's units.
#pragma once

#include "client/hud/hud_widgets.h"
#include "game/data/stock.h"

namespace saltmere {

class CameraFollow;
class Session;
class ShipCombat;
class Texture;

enum MainSlot {
  SlotAttack,
  SlotCancel,
  SlotCapture,
  SlotCannon,
  SlotHarpoon,
  SlotItems,
  SlotMojo = 8,
  SlotRepair
};

// The tile that opens that list.
constexpr MainSlot CategorySlot(int category) {
  return category == HarpoonCategory ? SlotHarpoon : category == CannonCategory ? SlotCannon : SlotItems;
}

// All but the mojo slot, which is its window's.
void DrawMainBar(Session& session, const Rect& bar, HudPointer& pointer);
void DrawCenterButton(CameraFollow& camera, const Rect& r, HudPointer& pointer);

// A slot's picture while the bar folds, and whether it fills the slot.
const Texture* MainBarIcon(const ShipCombat& ship, int slot);
bool MainBarFull(int slot);

}  // namespace saltmere
