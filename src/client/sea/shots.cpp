/*
 * Answers the server's shot calls with volleys, harpoons, flashes and explosions. ListenForShots
 * ties each call to one Show function, and those for cannon fire pass through ShotAt, which finds
 * the target to follow and sets volumes by distance from the player's ship. Nothing here changes
 * hit points; it is only picture and sound.
 */
#include "client/sea/shots.h"

#include "client/fx/cannon_volley.h"
#include "client/fx/harpoon_projectile.h"
#include "client/fx/sound_fx.h"
#include "client/fx/tower_fx.h"
#include "client/sea/replica_view.h"
#include "client/sea/ship_view.h"
#include "client/sea/sight.h"
#include "game/population/island_tower.h"
#include "game/population/npc_ship.h"
#include "game/population/protocol.h"
#include "game/population/tower_protocol.h"
#include "game/ship/player_target.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr float PlayerSpread = 1.3f;
constexpr float NpcSpread = 1;
constexpr float HarpoonHeight = 2;

// As the player hears another's shot, which follows whatever lies where it was aimed.
CannonVolley::Shot ShotAt(const Session& session, CannonVolley::Kind kind, Vec3 from, Vec3 to) {
  std::vector<Node*> targets;
  for (const Targetable& target : session.targets) {
    // Targets without a view have no node to follow and are passed over.
    if (const ReplicaView* view = ReplicaView::Of(target)) targets.push_back(&view->GetNode());
  }
  const Vec3 listener = session.ship.Position();
  return {.kind = kind,
          .target = to,
          .follow = CannonVolley::NearestTargetTransform(targets, to),
          .fireVolume = SoundFx::DistanceVolume(listener, from),
          .hitVolume = SoundFx::RemoteHitVolume(listener, to)};
}

void ShowPlayerShot(const Session& session, Scene& scene, const ShipCombat& ship, Vec3 to, int ammo) {
  // A shot would betray the place of a ship that is hidden from the player.
  if (HiddenForLocal(session, ship)) return;
  // Harpoons leave here, so KindOfAmmo below is asked only about cannon ammunition.
  if (!IsCannon(ammo)) {
    HarpoonProjectile::Launch(scene, ship.Position() + Up * HarpoonHeight, to, AmmoColor(ammo),
                              ShipCombat::ProjectileTime, TrailColor(ammo));
    return;
  }
  CannonVolley::Shot shot = ShotAt(session, CannonVolley::KindOfAmmo(ammo), ship.Position(), to);
  // The player's own ship is known by its address, not by an id. Its volley gets fixed volumes in
  // place of those ShotAt derived from distance.
  if (&ship == &session.ship) {
    shot.fireVolume = 1;
    shot.hitVolume = SoundFx::OwnHitVolume;
  }
  CannonVolley::Fire(scene, shot,
                     {ship.Position(), DirectionOf(ship.Heading()), ShipView::HullLength, PlayerSpread});
}

void ShowNpcVolley(const Session& session, Scene& scene, const NpcShip& npc, Vec3 to) {
  // Unlike a player's volley, this one uses the ship's own length.
  CannonVolley::Fire(scene, ShotAt(session, CannonVolley::KindOfNpcShot(npc.shotKind), npc.Position(), to),
                     {npc.Position(), DirectionOf(npc.Heading()), npc.shipLength, NpcSpread, true});
}

void ShowTowerShot(const Session& session, Scene& scene, const IslandTower& tower, int muzzle, Vec3 to) {
  const Vec3 from = tower.MuzzlePoint(TowerLayout::Shipped(), muzzle);
  TowerFx::MuzzleFlash(scene, from);
  // The shot starts at the muzzle, but its firing volume is measured from the tower's position.
  CannonVolley::FireSingle(scene, ShotAt(session, CannonVolley::Kind::Hollow, tower.Position(), to), from);
}

void ShowBlast(Scene& scene, const IslandTower& tower, float size, float delay) {
  // The point is worked out now and copied into the delayed call, which therefore does not need
  // the tower later.
  const Vec3 point = tower.BlastPoint(TowerLayout::Shipped());
  // The delay is tied to the tower's view, so that view must exist when the call arrives.
  scene.After(*ReplicaView::Of(tower), delay,
              [&scene, point, size] { TowerFx::Explosion(scene, point, size); });
}

}  // namespace

// The handlers keep references to the session and the scene, so both must outlive any call the
// client delivers.
void ListenForShots(Session& session, Scene& scene) {
  NetClient& net = session.net;
  net.OnCallOn<PlayerTarget>(RpcShoot, [&](const PlayerTarget& ship, Vec3 to, int ammo) {
    ShowPlayerShot(session, scene, ship.combat, to, ammo);
  });
  net.OnCallOn<NpcShip>(RpcNpcShoot,
                        [&](const NpcShip& npc, Vec3 to) { ShowNpcVolley(session, scene, npc, to); });
  net.OnCallOn<IslandTower>(TowerCalls::RpcShoot, [&](const IslandTower& tower, int muzzle, Vec3 to) {
    ShowTowerShot(session, scene, tower, muzzle, to);
  });
  net.OnCallOn<IslandTower>(TowerCalls::RpcBlast, [&](const IslandTower& tower, float size, float delay) {
    ShowBlast(scene, tower, size, delay);
  });
}

}  // namespace saltmere
