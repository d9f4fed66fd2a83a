/*
 * Pictures the fleet window and an island tower. The prepare functions build fleets, islands and a
 * treasury through the server's own services, and Tab then opens the window in the client and
 * clicks to the wanted view. The data therefore has to be complete on the server before the window
 * opens. SelectOwnTower goes without the window and shows a tower as the ship's target.
 */
#include "client/app/game_screen.h"
#include "client/ui/session.h"
#include "gallery/gallery.h"
#include "game/population/tower_services.h"
#include "support/game/fleet_scene.h"

namespace saltmere {
namespace {

// The order counts: later code names fleets 1 and 2 by number, which are the first two made here.
// Make these before any other fleet in the world.
void MakeOtherFleets(TestWorld& world) {
  MakeFleet(world, "DENİZ", "Akdeniz Korsan Birliği", {"Barbaros", "Oruç", "İlyas"});
  MakeFleet(world, "KRT", "Kurtlar", {"Turgut", "Salih"});
  MakeFleet(world, "SIS", "Sis Avcıları", {"PiriReis"});
}

// Ownership comes first, since the leader then acts on a tower of his own island. The three towers
// of map 2 end up in different states: one with an upgrade ordered, one with its hp set to 21,000
// and one slot emptied. The tower ids must exist on the shipped maps.
void GiveIslands(TestWorld& world, int fleetId, ShipCombat& leader) {
  TowerServices& rules = world.Server().TowerRules();
  for (const int map : {2, 6}) rules.sieges.ServerSetIslandOwner(map, fleetId);
  world.Server().FleetRules().store.IslandLog(
      fleetId, "Turgut", "Harita 2-1 adasının son kulesini yıktı; ada en çok hasarı veren filomuza geçti");
  rules.FleetAction(leader, "map2_tower1", TowerDB::JobUpgrade);
  rules.towers.Find("map2_tower2")->hp = 21'000;
  rules.towers.EmptySlot(*rules.towers.Find("map2_tower3"));
}

void MakeOwnFleet(TestScreen& screen) {
  TestWorld& world = screen.world;
  MakeOtherFleets(world);
  const int id =
      MakeFleet(world, "KB", "Kara Bayrak", {"Kaptan", "KemalReis", "Seydi", "UzunAdliBirTayfa", "Murat"});
  FleetOperations& run = world.Server().FleetRules().operations;
  ShipCombat& leader = screen.OnServer();
  // The leader gets his means before he donates: 2,400,000 of 14,500,000 gold and 12,000 of 40,000
  // pearls. The payment of 50,000 to Seydi follows the donations, so the treasury has something to
  // pay from.
  leader.gold = 14'500'000;
  leader.coral = 40'000;
  run.SetDesc(leader,
              "Her akşam 21.00'de ada kuşatması. Aktif kaptanlar aranıyor; haftalık bağış gönüllüdür.");
  run.SetRank(leader, world.Join("KemalReis").Id(), Fleets::RankOfficer);
  run.Donate(leader, Fleets::DonateGold, 2'400'000);
  run.Donate(leader, Fleets::DonatePearls, 12'000);
  run.Pay(leader, world.Account("Seydi").id, 50'000);
  run.SetRelation(leader, 1, Fleets::RelationAlly);
  run.SetRelation(leader, 2, Fleets::RelationEnemy);
  for (const char* name : {"Yunus", "KaraMurat"}) run.Apply(world.Join(name).OnServer(), id);
  GiveIslands(world, id, leader);
}

// Kaptan stands second here, behind Seydi, while in MakeOwnFleet he heads the list and acts as
// leader.
void MakeNewFleet(TestScreen& screen) { MakeFleet(screen.world, "KB", "Kara Bayrak", {"Seydi", "Kaptan"}); }

// Leaves the player without a fleet but with an application to fleet 2, "Kurtlar", from
// MakeOtherFleets.
void StayOutside(TestScreen& screen) {
  MakeOtherFleets(screen.world);
  screen.world.Server().FleetRules().operations.Apply(screen.OnServer(), 2);
}

// Opens the window on a tab, and then clicks one more label, if given.
GalleryScene::Script Tab(void (*prepare)(TestScreen&), const char* tab, const char* then = nullptr) {
  // The captured labels are bare pointers, so they must be literals that outlive the call.
  return [=](TestScreen& screen) {
    prepare(screen);
    screen.Steps(2);
    screen.world.Skip(10s);
    screen.Screen().GetSession().windows.Open(WindowCode::Fleet);
    screen.Steps(4);
    // The 0 asks for the first match, as a tab may share its label with something below it:
    // fleet-search clicks "Filo Ara" as the tab and then "Filo Ara" once more.
    screen.Click(tab, 0);
    if (then) screen.Click(then);
    screen.Steps(2);
  };
}

void SelectOwnTower(TestScreen& screen) {
  TowerServices& rules = screen.world.Server().TowerRules();
  rules.sieges.ServerSetIslandOwner(0, MakeFleet(screen.world, "KB", "Kara Bayrak", {"Kaptan"}));
  IslandTower& tower = *rules.towers.Find("map0_tower3");
  // Puts the ship about 15 units from the tower, since 14 squared plus 6 squared is 232. Position
  // and target are set on the server, and the five seconds that follow let the client catch up.
  screen.OnServer().Whole().Teleport(tower.Position() + Vec3(-14, 0, -6), 0);
  screen.OnServer().target = &tower;
  screen.world.Run(5s);
}

const GalleryScene Scenes[] = {
    {"fleet-tower", SelectOwnTower},
    {"fleet-search", Tab(StayOutside, "Filo Ara", "Filo Ara")},
    {"fleet-create", Tab(StayOutside, "Filo Kur")},
    {"fleet-overview", Tab(MakeOwnFleet, "Genel Görünüm")},
    {"fleet-description", Tab(MakeOwnFleet, "Açıklama")},
    {"fleet-members", Tab(MakeOwnFleet, "Üyeler", "Rütbe ▾")},
    {"fleet-profile", Tab(MakeOwnFleet, "Üyeler", "Profil")},
    {"fleet-applications", Tab(MakeOwnFleet, "Başvurular")},
    {"fleet-islands", Tab(MakeOwnFleet, "Donanma Adaları", "Kule 1")},
    {"fleet-no-islands", Tab(MakeNewFleet, "Donanma Adaları")},
    {"fleet-treasury", Tab(MakeOwnFleet, "Hazine", "KemalReis")},
    {"fleet-relations", Tab(MakeOwnFleet, "Filo Ayarı")},
};

}  // namespace
}  // namespace saltmere
