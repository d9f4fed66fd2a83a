#include "client/sea/sea_views.h"
#include "client/ui/game_settings.h"
#include "gallery/gallery.h"
#include "gallery/open_sea.h"
#include "game/data/npc_kinds.h"
#include "game/population/island_tower.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/population/tower_services.h"
#include "game/population/treasure.h"

namespace saltmere {
namespace {

PopulationServices& Sea(TestScreen& screen) { return screen.world.Server().PopulationRules(); }

// The nth place of a table that is centred on a point.
Vec3 Berth(Vec3 center, int n, int columns, int rows, Vec2 gap) {
  const Vec2 cell = (Vec2(n % columns, n / columns) - Vec2(columns - 1, rows - 1) / 2.0f) * gap;
  return center + Vec3(cell.x, 0, -cell.y);
}

IslandTower& FirstTower(TestScreen& screen, int map) {
  return *screen.world.Server().TowerRules().towers.OnMap(map).begin();
}

void OffTheIsland(TestScreen& screen, int map) {
  ServerContext& server = screen.world.Context();
  SailTo(screen, server.maps.OpenWaterNear(server.random, map, FirstTower(screen, map).Position(), 6));
}

GalleryScene SeaOf(int map) {
  return {fmt::format("sea-{}", map + 1), [map](TestScreen& screen) {
            OffTheIsland(screen, map);
            screen.Screen().Sea().cameraFollow.SetZoomT(map % 2 == 0 ? 0.3f : 1);
          }};
}

void Attack(TestScreen& screen, const Targetable& target) {
  screen.GetSession().Send(CmdSelectTarget, target.Id());
  screen.GetSession().Send(CmdSetAttacking, true);
}

void Fight(TestScreen& screen) {
  const Vec3 center = OpenSea(screen);
  NpcShip& enemy = Sea(screen).spawner.SpawnNpc(0, KindSparrow, center + Vec3(14, 0, 5));
  enemy.ResizeHp(200'000);
  enemy.hp = 55'000;
  Sea(screen).spawner.SpawnNpc(0, 9, center + Vec3(-20, 0, -9));
  screen.OnServer().scoutEnd = screen.OnServer().NetworkTime() + 60;
  screen.world.Step();
  Attack(screen, enemy);
  screen.world.Run(1.9s);
}

void Monsters(TestScreen& screen) {
  const Vec3 center = OpenSea(screen);
  screen.OnServer().fullSight = true;
  for (int species = 0; species < MonsterDB::Count; ++species) {
    Monster& monster = Sea(screen).spawner.SpawnMonster(0, species, Berth(center, species, 6, 3, {16, 19}));
    if (monster.IsDragon()) screen.OnServer().target = &monster;
  }
  screen.Screen().Sea().cameraFollow.SetZoomT(0.3f);
  screen.world.Run(1.5s);
}

void NpcShips(TestScreen& screen) {
  const Vec3 center = OpenSea(screen);
  screen.OnServer().fullSight = true;
  const int kinds[] = {KindPirate,  KindBoat, KindCalico, KindSparrow, KindRackham, KindBlackPearl,
                       KindSnowman, 6,        15,         25,          35,          46};
  for (int i = 0; i < Count(kinds); ++i) {
    Sea(screen).spawner.SpawnNpc(0, kinds[i], Berth(center, i, 6, 2, {13, 24}));
  }
  screen.world.Run(1.2s);
}

void Designs(TestScreen& screen) {
  const Vec3 center = OpenSea(screen);
  screen.OnServer().fullSight = true;
  screen.OnServer().isAdmin = true;
  const int designs[] = {1, 2, 3, 4, 15, 16, 17, 18, 21, 19, 14, 16};
  for (int i = 0; i < Count(designs); ++i) {
    ShipCombat& ship = screen.world.Join(fmt::format("Reis{}", i)).OnServer();
    ship.designId = designs[i];
    ship.hidden = i + 1 == Count(designs);
    ship.AsTarget().Teleport(Berth(center, i, 6, 2, {13, 24}), 45.0f + 90 * i);
  }
  screen.world.Run(2s);
}

void TreasureAfloat(TestScreen& screen) {
  const Vec3 center = OpenSea(screen);
  for (int kind = 0; kind < TreasureKind::GiftType; ++kind) {
    Sea(screen).treasures.SpawnAt(Berth(center + Vec3(0, 0, 12), kind, 6, 1, {8, 0}), kind);
  }
  Sea(screen).treasures.SpawnGifts(center + Vec3(-16, 0, -10), {.scatter = 10});
  screen.OnServer().candles.Add({center + Vec3(8, 0, -4), screen.OnServer().NetworkTime() + 60});
  screen.world.Run(3s);
  screen.Screen().Sea().input.MoveTo(center + Vec3(14, 0, -8));
  screen.Steps(6);
}

void TowerFire(TestScreen& screen) {
  OffTheIsland(screen, 7);
  IslandTower& tower = FirstTower(screen, 7);
  screen.OnServer().target = &tower;
  screen.world.Server().TowerRules().guns.ServerTestShot(tower, screen.OnServer());
  screen.world.Run(0.5s);
}

void Framed(TestScreen& screen) {
  OffTheIsland(screen, 0);
  GameSettings::FrameMode.Set(true);
  screen.Steps(2);
}

const GalleryScene Maps[] = {SeaOf(0), SeaOf(1), SeaOf(2), SeaOf(3), SeaOf(4), SeaOf(5), SeaOf(6), SeaOf(7)};
const GalleryScene Scenes[] = {
    {"sea-fight", Fight},     {"sea-monsters", Monsters},       {"sea-npcs", NpcShips},
    {"sea-designs", Designs}, {"sea-treasure", TreasureAfloat}, {"sea-towers", TowerFire},
    {"sea-framed", Framed}};

}  // namespace
}  // namespace saltmere
