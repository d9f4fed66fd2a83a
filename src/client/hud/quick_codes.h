// A quick code names an ammunition kind or an item. Slots, list rows and keys all deal in them.
#pragma once

#include <string>

#include "game/data/stock.h"

namespace saltmere {

class GameData;
class Session;
class ShipCombat;
class Texture;

inline constexpr int NoQuick = -1;

constexpr bool IsQuickItem(int code) { return code >= QuickItemBase; }
constexpr int QuickItem(int code) { return code - QuickItemBase; }
constexpr bool ValidQuick(int code) {
  return code == NoQuick || IsAmmo(code) || (IsQuickItem(code) && IsItem(QuickItem(code)));
}
inline int QuickStockSlot(int code) { return IsQuickItem(code) ? ItemStock(QuickItem(code)) : code; }

std::string QuickName(const GameData& data, int code);
std::string QuickDesc(const GameData& data, int code);
const Texture* QuickIcon(int code);
int QuickStock(const ShipCombat& ship, int code);
// The ammunition is the selected one, or the item is on.
bool QuickActive(const ShipCombat& ship, int code);

void UseQuick(Session& session, int code);
// The teleport asks for a map first, and a second press calls it off.
void UseItem(Session& session, int item);

}  // namespace saltmere
