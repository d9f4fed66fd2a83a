/*
 * Turns a player's orders to pick a target, open or cease fire and choose ammunition into changes
 * on the ship. Selecting stores a target; an attack order takes that stored target, passes it
 * through CheckAttack and copies it to attackTarget. CheckAttack and MayHurt share the same two
 * protection tests, but the first words its refusals for the player and the second answers yes or
 * no.
 */
#include "game/ship/targeting.h"

#include "game/ship/notices.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

// Keeps the loaded ammunition if the target takes it. Otherwise the last cannon choice is tried
// first, and the last harpoon is loaded untested.
void LoadFor(ShipCombat& ship, const Targetable& target) {
  if (target.AcceptsAmmo(ship.ammo)) return;
  ship.ammo = target.AcceptsAmmo(ship.lastCannon) ? ship.lastCannon : ship.lastHarpoon;
}

}  // namespace

// Each kind keeps its own last choice, so LoadFor can go back to it when a target needs the other
// kind.
void SelectAmmo(ShipCombat& ship, int ammo) {
  if (!IsAmmo(ammo)) return;
  ship.ammo = ammo;
  (IsCannon(ammo) ? ship.lastCannon : ship.lastHarpoon) = ammo;
}

Targeting::Targeting(ServerContext& server) : server(server) {
  OnCommand(server, CmdSelectTarget, this, &Targeting::SelectTarget);
  OnCommand(server, CmdSetAttacking, this, &Targeting::SetAttacking);
  OnCommand(server, CmdSelectAmmo, SelectAmmo);
}

bool Targeting::PvpBlocked(const ShipCombat& ship, const Targetable& target) const {
  return target.Is(ObjectType::Player) && !server.maps.IsPvpAt(ship.Position());
}

// The rule is a callback that may be unset; then nobody counts as protected.
bool Targeting::FleetProtected(const ShipCombat& ship, const Targetable& target) const {
  return server.events.fleetProtected && server.events.fleetProtected(ship, target);
}

bool Targeting::MayHurt(const ShipCombat& ship, const Targetable& target) const {
  return target.AsShip() != &ship && ship.CanAct() && !IsHiddenTarget(target, ship) &&
         !PvpBlocked(ship, target) && !FleetProtected(ship, target);
}

void Targeting::SelectTarget(ShipCombat& ship, NetId id) {
  Targetable* target = server.net.Find<Targetable>(id);
  if (!target || IsHiddenTarget(*target, ship)) return;

  server.events.stopAutopilot(ship, "Elle hedef seçildi");
  ship.target = target;
  // During an attack the ammunition must go on suiting attackTarget, which a new selection leaves
  // as it is.
  if (!ship.attacking) LoadFor(ship, *target);
}

Refusal Targeting::SetAttacking(ShipCombat& ship, bool attack) {
  if (!attack) {
    ship.StopAttack();
    return {};
  }
  Targetable* target = ship.TargetObj();
  if (!target) return Silently;
  if (auto refusal = CheckAttack(ship, *target)) return refusal;

  ship.attackTarget = target;
  LoadFor(ship, *target);
  ship.attacking = true;
  return {};
}

Refusal Targeting::CheckAttack(const ShipCombat& ship, const Targetable& target) const {
  const ShipCombat* player = target.AsShip();
  if (target.IsDead() || player == &ship || ship.IsSunk() || IsHiddenTarget(target, ship)) return Silently;
  if (!ship.CanAct()) return "Görünmez durumdayken saldıramazsın.";
  if (PvpBlocked(ship, target)) {
    return fmt::format("Bu harita PvE: burada oyunculara saldırılamaz (PvP haritaları: {})",
                       PvpMapList(server.maps));
  }
  if (player && player->HasAdminPanel()) return "Yöneticilere saldırılamaz.";
  if (!FleetProtected(ship, target)) return {};

  if (!target.Is(ObjectType::Tower))
    return "Filo arkadaşına ya da dost filoya (dost ateşi kapalı) ateş edilemez.";
  // A fleetId of 0 means no fleet, so such a player is told to join one.
  return ship.fleetId != 0 ? "Kendi filonun ya da dost filonun kulesine saldırılamaz."
                           : "Ada kulelerine saldırmak için bir filoya katılmalısın.";
}

}  // namespace saltmere
