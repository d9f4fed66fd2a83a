// Whatever a ship can select and shoot: NPC ships, monsters, island towers and other players.
#pragma once

#include <string>
#include <vector>

#include "game/ship/protocol.h"
#include "platform/net/net_object.h"

namespace saltmere {

class GameData;
class ShipCombat;
struct ShipServices;

// The scale at which everything on the sea is measured and drawn.
inline constexpr float WorldScale = 1.125f;
// The sine of the camera's tilt of 56 degrees: by this the sea looks shortened from south to north.
inline constexpr float GroundSin = 0.82903757f;

// How far south of a player's ship its bars hang; other ships follow it.
inline constexpr float HpBarOffsetZ = 2.574f;

// A cannon volley lands, and its number shows, this long after it is fired.
inline constexpr float VolleyFlightTime = 0.75f;
inline constexpr float VolleyTextDelay = 0.84f;

struct Hit {
  int amount = 0;
  ShipCombat* attacker = nullptr;
  bool powder = false;
  // How long the clients wait before they show the number.
  float textDelay = 0;
};

class Targetable : public NetObject {
 public:
  // Where shots aim and clicks are measured, where the label hangs, and where the selection ring lies.
  virtual Vec3 Center() const = 0;
  virtual Vec3 BarAnchor() const = 0;
  virtual Vec3 GroundPoint() const = 0;
  virtual float RingSize() const = 0;
  virtual bool AcceptsAmmo(int ammo) const = 0;
  virtual Color NameColor() const { return White; }
  virtual bool BarBelow() const { return false; }
  virtual float NameFontScale() const { return 1; }

  // Shown to everyone on its map, whatever their sight.
  virtual bool IsEventTarget() const { return eventVisible; }
  // On the server: the ship that it holds as its target, if any.
  virtual NetId Victim() const { return NetId::None; }
  bool IsAttacking(const ShipCombat& ship) const;
  // What the economy's damage rules call it; empty when they cannot name it.
  virtual std::string DamageKey() const { return {}; }

  // On the server. A kill pays the attacker and raises ShipEvents::targetDied.
  virtual void TakeDamage(ShipServices& rules, const Hit& hit);
  // Sets the maximum, and keeps the share of it that is left.
  void ResizeHp(int newMax);

  // Null unless this is a player's ship.
  ShipCombat* AsShip();
  const ShipCombat* AsShip() const;
  bool Is(ObjectType other) const { return ObjectType{Type()} == other; }

  std::string ShownName() const;
  bool IsDead() const { return hp <= 0; }
  // The bar of a killed target empties only when the killing number shows.
  int ShownHp() const;
  float ShownRatio() const { return maxHp > 0 ? static_cast<float>(ShownHp()) / maxHp : 0; }
  bool VisiblyDead() const { return ShownHp() <= 0; }
  // How much larger than its kind an event draws it.
  float EventScale() const { return Clamp(*eventScale, 0.2f, 5); }

  const GameData& data;

  Synced<std::string> displayName{this, "Hedef"};
  Synced<int> maxHp{this, 3000};
  Synced<float> eventScale{this, 1};
  Synced<bool> eventVisible{this};
  // The packed colour and the size step of its dot on the minimap.
  Synced<int> eventDot{this};
  Synced<uint8_t> eventDotSize{this};
  Synced<int> hp{this};
  Synced<double> killShowAt{this};
  Synced<int> hpBeforeKill{this};

  float radius = 3;
  float clickRadius = 3.5f;

  // The rest is known only to the server.
  int kind = 0;
  int goldReward = 1000;
  int coralReward = 0;
  int xpReward = 0;
  std::string lootKey;
  float lootMul = 1;
  bool admiralSpawn = false;
  int admiralRule = -1;
  std::string eventId;
  int eventHp = 0;
  // Its maximum before any override.
  int baseHp = 0;
  // From the kill to its removal.
  float deathDelay = 0;
  // The ships that have captured it since it fell low.
  std::vector<NetId> capturedBy;

 protected:
  Targetable(ObjectType type, const GameData& data) : NetObject(static_cast<uint8_t>(type)), data(data) {}

  // An event's own loot table takes the place of all that its kind would give.
  bool PaysEventTable() const;

 private:
  void PayKiller(ShipServices& rules, ShipCombat& killer);
};

}  // namespace saltmere
