/*
 * Turns calls from the server into floating numbers, toasts and camera moves. Each helper
 * registers its handlers once, and these then run whenever a call arrives. Hits and healing appear
 * over the object they concern, unless the player may not see it; loot rises over the player's own
 * ship, and a respawn or a change of map brings the camera back to that ship.
 */
#include "client/sea/sea_notices.h"

#include "client/sea/camera_follow.h"
#include "client/sea/floating_text.h"
#include "client/sea/sight.h"
#include "game/data/loot_text.h"
#include "game/ship/player_target.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr Color TargetHitColor{1, 0.35f, 0.25f, 1};
constexpr Color ShipHitColor{1, 0.25f, 0.2f, 1};
constexpr Color HealColor{0.4f, 1, 0.45f, 1};
constexpr Vec3 OverTarget = Up * 1.5f;
constexpr Vec3 OverShip = Up * (4 * WorldScale);
constexpr Vec3 OverMasts = Up * (5 * WorldScale);

void ListenForHits(Session& session, FloatingText& texts) {
  // The handlers here and below hold references to the session, the texts and the camera, not
  // copies, so those must last as long as calls can come in.
  session.net.OnCallOn<Targetable>(
      RpcHit, [&](const Targetable& target, int amount, bool powder, float delay) {
        // Being hidden and being out of sight are separate tests, and either one drops the number.
        if (IsHiddenTarget(target, session.ship) || !InLocalSight(session, target)) return;
        texts.Spawn(target.Center() + OverTarget, N0(amount), TargetHitColor, delay,
                    powder ? FloatingText::PowderIcon() : nullptr);
      });
  session.net.OnCallOn<PlayerTarget>(RpcShipHit, [&](const PlayerTarget& ship, int amount, bool powder,
                                                     bool armored, float delay) {
    if (HiddenForLocal(session, ship.combat)) return;
    // Up to two icons go with the number. Powder and armour are independent, so a hit may show
    // both, one or neither.
    texts.Spawn(ship.Position() + OverShip, N0(amount), ShipHitColor, delay,
                powder ? FloatingText::PowderIcon() : nullptr, armored ? FloatingText::ArmorIcon() : nullptr);
  });
  session.net.OnCallOn<PlayerTarget>(RpcHealed, [&](const PlayerTarget& ship, int amount) {
    // The number would give a hidden ship away.
    if (HiddenForLocal(session, ship.combat)) return;
    texts.Spawn(ship.Position() + OverShip, fmt::format("+{}", N0(amount)), HealColor);
  });
}

void ListenForLoot(Session& session, FloatingText& texts) {
  session.net.OnCall(TargetLootLinesRpc, [&](const std::string& source, const std::vector<std::string>& lines,
                                             const std::vector<int>& types, bool toast) {
    for (int i = 0; i < Count(lines); ++i) {
      // The two lists may differ in length: with three lines and two types, the third line gets
      // the colour of Stock instead of a read past the end.
      const LootType type = HasIndex(types, i) ? static_cast<LootType>(types[i]) : LootType::Stock;
      texts.Spawn(session.ship.Position() + OverMasts, "+" + lines[i], LootDB::RollColor(type));
    }
    // One toast covers all the lines: a source "A" with "5 x" and "2 y" reads "A: +5 x, +2 y".
    // With no lines there is no toast, as it would end in a bare plus.
    if (toast && !lines.empty()) session.ShowToast(source + ": +" + Join(lines, ", +"));
  });
}

void ListenForJourneys(Session& session, CameraFollow& camera) {
  session.net.OnCall(TargetRespawnedRpc, [&] {
    session.ShowToast("Geminiz battı! Yeniden doğdunuz.");
    // The ship may now be far from where it sank, so the camera is centred on it again.
    camera.CenterOnShip();
  });
  session.net.OnCall(TargetMapChangedRpc, [&](const std::string& mapName) {
    // Read when the call arrives, so the log tells where the ship stood at that moment.
    const Vec3 at = session.ship.Position();
    Log::Info("Saltmere: harita degisti -> {}, gemi ({:.2f}, {:.2f}, {:.2f})", mapName, at.x, at.y, at.z);
    camera.CenterOnShip();
    session.ShowToast(mapName + " haritasına geçtiniz");
  });
}

}  // namespace

void ListenForSeaNotices(Session& session, FloatingText& texts, CameraFollow& camera) {
  ListenForHits(session, texts);
  ListenForLoot(session, texts);
  ListenForJourneys(session, camera);
}

}  // namespace saltmere
