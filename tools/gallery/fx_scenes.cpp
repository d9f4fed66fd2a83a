/*
 * Pictures effects that last a moment: volleys, a harpoon, fire, wind, blasts and the looks of
 * ship designs. The scripts bring the camera in over open water with CloseUp, start an effect or
 * set the ship's state, and run the world for a chosen time. That time decides what is seen,
 * because the picture is taken right after the script ends.
 */
#include "client/fx/cannon_volley.h"
#include "client/fx/harpoon_projectile.h"
#include "client/fx/snow_burst_fx.h"
#include "client/fx/tower_fx.h"
#include "client/sea/sea_views.h"
#include "client/ui/game_settings.h"
#include "gallery/gallery.h"
#include "gallery/open_sea.h"
#include "game/data/stock.h"

namespace saltmere {
namespace {

using CannonVolley::Kind;
using Script = GalleryScene::Script;

// From the ship to where things fly and burst.
constexpr Vec3 ToMark{13, 0, -5};

Scene& SceneOf(TestScreen& screen) { return screen.Screen().Sea().scene; }

// Returns the ship's place, from which the effects measure where they start and burst.
Vec3 CloseUp(TestScreen& screen) {
  screen.Screen().Sea().cameraFollow.SetZoomT(0);
  return OpenSea(screen);
}

// Late enough for the first balls to have landed.
Script Volley(Kind kind, bool trails = true) {
  return [=](TestScreen& screen) {
    const Vec3 ship = CloseUp(screen);
    // Written for both values, so that no scene depends on what an earlier one left in this
    // setting.
    GameSettings::CannonTrails.Set(trails);
    CannonVolley::Fire(SceneOf(screen), {kind, ship + ToMark}, {ship, DirectionOf(45), 9, 1.3f});
    screen.world.Run(1.8s);
  };
}

// The design is set on the server's ship, and the two seconds give the client time to take it over
// and build its effect.
Script Design(int design) {
  return [=](TestScreen& screen) {
    screen.OnServer().designId = design;
    CloseUp(screen);
    screen.world.Run(2s);
  };
}

void Harpoon(TestScreen& screen) {
  const Vec3 ship = CloseUp(screen);
  HarpoonProjectile::Launch(SceneOf(screen), ship + Up * 2.0f, ship + ToMark, AmmoColor(Harpoon2),
                            ShipCombat::ProjectileTime, TrailColor(Harpoon2));
  // Stops at 70 percent of the flight, while the harpoon is still under way; a full ProjectileTime
  // would show it arrived. Multiplying by 1s turns the number into a duration.
  screen.world.Run(1s * (0.7 * ShipCombat::ProjectileTime));
}

void Burning(TestScreen& screen) {
  CloseUp(screen);
  screen.OnServer().hp = screen.OnServer().maxHp / 10;
  screen.world.Run(2.5s);
}

void WindStone(TestScreen& screen) {
  const Vec3 ship = CloseUp(screen);
  // The end is a point in network time, 60 seconds ahead, so the wind outlasts the two-second run.
  // The mark to sail to lies about 45 units off, which gives the ship a way to go meanwhile.
  screen.OnServer().windEnd = screen.OnServer().NetworkTime() + 60;
  screen.Screen().Sea().input.MoveTo(ship + Vec3(35, 0, 28));
  screen.world.Run(2s);
}

void TowerBlast(TestScreen& screen) {
  const Vec3 ship = CloseUp(screen);
  TowerFx::Explosion(SceneOf(screen), ship + ToMark + Up, 2.5f);
  screen.world.Run(0.15s);
  // The flash goes to the opposite side of the ship, clear of the explosion. In the picture the
  // explosion is 0.25 seconds old and the flash 0.1.
  TowerFx::MuzzleFlash(SceneOf(screen), ship - ToMark + Up);
  screen.world.Run(0.1s);
}

void SnowBurst(TestScreen& screen) {
  const Vec3 ship = CloseUp(screen);
  SnowBurstFx::Spawn(SceneOf(screen), ship + ToMark, 6);
  screen.world.Run(0.5s);
}

const GalleryScene Scenes[] = {
    {"fx-volley-hollow", Volley(Kind::Hollow)},
    {"fx-volley-elite", Volley(Kind::Elite)},
    {"fx-volley-xmas", Volley(Kind::Xmas)},
    {"fx-volley-snow", Volley(Kind::Snow)},
    {"fx-volley-ice", Volley(Kind::Ice)},
    {"fx-volley-no-trails", Volley(Kind::Hollow, false)},
    {"fx-harpoon", Harpoon},
    {"fx-burning", Burning},
    {"fx-wind-and-wake", WindStone},
    {"fx-tower", TowerBlast},
    {"fx-snow-burst", SnowBurst},
    {"fx-lanterns", Design(1)},
    {"fx-purple-aura", Design(2)},
    {"fx-ghost", Design(3)},
    {"fx-phosphor", Design(4)},
    {"fx-pearl", Design(15)},
    {"fx-frost", Design(21)},
};

}  // namespace
}  // namespace saltmere
