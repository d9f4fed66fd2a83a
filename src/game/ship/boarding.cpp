/*
 * Lets a ship capture a weakened one and take a share of its gold. Capture tests the request,
 * CheckCapture applies the rules for the target, and the gold then leaves the victim before
 * TakeShare gives it to the captor. Repeats are held back in three ways: a cooldown on the captor,
 * a list of captors on the target, and a timed lock for each captured player.
 */
#include "game/ship/boarding.h"

#include <algorithm>

#include "game/ship/rewards.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/ship/targeting.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

// The client sees the ships a moment late, so the server is a little more generous than its button.
constexpr float AcceptedRange = CaptureRange + 1;
constexpr const char* NotCapturable = "Bu gemi ele geçirilemez (canı %30'un altında olmalı).";

// In single precision, as the rule takes it: above 2^24 gold the share can differ by one from a tenth in
// whole numbers.
int ShareOf(int gold) { return FloorToInt(static_cast<float>(gold) * CaptureShare); }

// The share comes off the reward itself, so a second captor takes a tenth of what is left: of 105
// gold the first gets 10, the next 9 of the remaining 95.
int PlunderNpc(Targetable& npc) {
  const int share = ShareOf(npc.goldReward);
  npc.goldReward -= share;
  return share;
}

void TakeShare(ShipCombat& captor, const std::string& victimName, int share) {
  if (share <= 0) return captor.TargetToast(victimName + " ele geçirildi ama gemide altın yoktu.");
  captor.gold += share;
  captor.TargetToast(fmt::format("{} ele geçirildi! +{} altın", victimName, N0(share)));
  captor.ServerLog(fmt::format("{} ele geçirildi: +{} altın", victimName, N0(share)));
}

}  // namespace

Boarding::Boarding(ServerContext& server, const Targeting& targeting) : server(server), targeting(targeting) {
  OnCommand(server, CmdCapture, this, &Boarding::Capture);
  server.events.accountDeleted.Connect([this](int id) { playerCaptureLock.erase(id); });
  // The lock moves along with the player's id; left under the old one, it would no longer protect
  // them.
  server.events.accountRekeyed.Connect([this](int oldId, int newId) {
    if (const auto lock = playerCaptureLock.extract(oldId)) playerCaptureLock[newId] = lock.mapped();
  });
}

// Silent refusals are for requests that came too late or too early; the others tell the player
// why.
Refusal Boarding::Capture(ShipCombat& ship, NetId id) {
  if (!server.net.FindObject(id) || ship.IsSunk() || !ship.CanAct()) return Silently;
  if (server.clock.Time() < ship.nextCaptureTime) return Silently;
  Targetable* target = server.net.Find<Targetable>(id);
  if (!target) return NotCapturable;
  if (auto refusal = CheckCapture(ship, *target)) return refusal;

  // Set only after all checks have passed, so a refused attempt does not start the cooldown.
  ship.nextCaptureTime = server.clock.Time() + CaptureCooldown;
  target->capturedBy.push_back(ship.Id());
  ServerStat(ship, StatCapture);
  ShipCombat* victim = target->AsShip();
  // Plunder or PlunderNpc runs before the body of TakeShare, as its argument, so the gold is taken
  // before it is given.
  TakeShare(ship, target->ShownName(), victim ? Plunder(*victim, ship) : PlunderNpc(*target));
  if (victim) {
    // One frame, one batch: a crash must not leave the gold with both or with neither.
    server.ships.CaptureAndSave(*victim);
    server.ships.CaptureAndSave(ship);
  }
  return {};
}

Refusal Boarding::CheckCapture(const ShipCombat& ship, const Targetable& target) const {
  if (!IsCapturable(target)) return NotCapturable;
  if (MapData::MapIndexAt(target.Position()) != ship.Map()) return Silently;
  if (ship.FlatDist(target) > AcceptedRange) return "Ele geçirmek için hedefe yaklaş.";

  if (const ShipCombat* victim = target.AsShip()) {
    if (victim->IsSunk() || !targeting.MayHurt(ship, target)) return Silently;
    // Bars all captors for a while, whereas `capturedBy` further down bars only the same ship, but
    // for as long as the target keeps that list.
    const auto lock = playerCaptureLock.find(victim->playerId);
    if (lock != playerCaptureLock.end() && server.clock.Time() < lock->second) {
      return "Bu oyuncu kısa süre önce ele geçirilmiş.";
    }
  }
  if (std::ranges::count(target.capturedBy, ship.Id()) > 0) return "Bu gemiyi zaten ele geçirdin.";
  return {};
}

int Boarding::Plunder(ShipCombat& victim, const ShipCombat& captor) {
  const int share = ShareOf(victim.gold);
  victim.gold -= share;
  if (share > 0) {
    victim.TargetToast(fmt::format("{} gemini ele geçirdi! -{} altın", captor.playerName, N0(share)));
    victim.ServerLog(fmt::format("{} gemini ele geçirdi: -{} altın", captor.playerName, N0(share)));
  } else {
    const std::string told = *captor.playerName + " gemini ele geçirdi ama gemide altın yoktu.";
    victim.TargetToast(told);
    victim.ServerLog(told);
  }
  // Set even when there was no gold to take, so a poor player is not boarded again at once either.
  playerCaptureLock[victim.playerId] = server.clock.Time() + PlayerCaptureLock;
  return share;
}

}  // namespace saltmere
