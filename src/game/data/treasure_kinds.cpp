/*
 * Names the four seasonal kinds and gives the others a general word with their number, so kind 0
 * becomes "Toplanabilir 0".
 */
#include "game/data/treasure_kinds.h"

namespace saltmere::TreasureKind {

std::string PickupName(int kind) {
  switch (kind) {
    case CandyType: return "Baston Şeker";
    case CookieType: return "Kurabiye Adam";
    case IceBoxType: return "Buz Sandığı";
    case GiftType: return "Hediye Paketi";
    default: return "Toplanabilir " + std::to_string(kind);
  }
}

}  // namespace saltmere::TreasureKind
