// Whatever a ship can pick up from the water: a sparkle, a chest, a seasonal pickup or a gift.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/treasure_kinds.h"
#include "game/ship/targetable.h"

namespace saltmere {

class Random;

class Treasure final : public NetObject {
 public:
  static constexpr int GiftKinds = 6;
  // The seconds of a gift's flight, before which it cannot be taken.
  static constexpr float GiftFlyTime = 1.8f;

  // A sparkle is collected in passing; for the rest a ship stays this near for this many seconds.
  static constexpr float PickupRadius = 2.8f * WorldScale;
  static constexpr float ChestOpenRadius = 1.2f * WorldScale;
  static constexpr float ChestOpenDelay = 0.5f;

  explicit Treasure(const GameData&) : NetObject(static_cast<uint8_t>(ObjectType::Treasure)) {}

  bool IsSparkle() const { return chestType == TreasureKind::SparkleType; }
  bool IsNormalChest() const {
    return chestType == TreasureKind::ChestType || chestType == TreasureKind::SecondChestType;
  }
  bool IsIceBox() const { return chestType == TreasureKind::IceBoxType; }
  bool IsChest() const { return IsNormalChest() || IsIceBox(); }
  bool IsPickup() const {
    return chestType == TreasureKind::CandyType || chestType == TreasureKind::CookieType;
  }
  bool IsGift() const { return chestType == TreasureKind::GiftType; }
  bool IsClickPickup() const { return IsChest() || IsPickup() || IsGift(); }
  // A gift that has yet to land.
  bool InFlight() const { return IsGift() && NetworkTime() < giftBorn + GiftFlyTime; }

  // The score that a sparkle gives.
  static int RollPoints(Random& random);

  // A TreasureKind.
  HookedSynced<uint8_t> chestType{this};
  // A gift's look, the point that it flies out from, and the network time at which it does.
  Synced<uint8_t> giftKind{this};
  Synced<Vec3> giftFrom{this};
  Synced<double> giftBorn{this};

  // Known only to the server.
  std::string giftLoot;
};

}  // namespace saltmere
