// How the customisation page shows each family of fittings, and sends its moves.
#pragma once

#include <string>

#include "game/progress/fitting.h"
#include "platform/core/rect.h"
#include "platform/net/messages.h"

namespace saltmere {

class Texture;

struct FittingLook {
  Command<int, int, bool> transfer;
  const Texture* (*icon)(int kind);
  const char* storeName;
  const char* storeHint;
  const char* storeEmpty;
  // Of the equipped and the capacity.
  const char* shipHint;
  const char* shipEmpty;
  // Of the capacity.
  const char* fullNote;
  const char* toStoreButton;
  const char* toStoreTarget;
};

const FittingLook& LookOf(FittingKind family);

// A list row of any of the three families; says whether it was clicked.
bool CannonRow(const Rect& row, const GameData& data, FittingKind family, int kind, int count, bool selected);
// The icon in its box, with the level of a cannon that has one.
void DrawFittingIcon(const Rect& box, const GameData& data, FittingKind family, int kind, Vec2 badgeSize);
void DrawFittingTooltip(const ShipCombat& ship, const Rect& anchor, FittingKind family, int kind, int count);

// "−", a number and "+" across the row; returns the quantity, within 1..max.
int QuantityStepper(const Rect& row, std::string_view id, int quantity, int max, int fontSize);

}  // namespace saltmere
