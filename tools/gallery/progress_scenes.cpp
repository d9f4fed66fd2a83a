#include "client/app/game_screen.h"
#include "client/progress/progress_windows.h"
#include "client/ui/session.h"
#include "gallery/gallery.h"
#include "game/progress/progress_services.h"
#include "game/ship/account_binding.h"

namespace saltmere {
namespace {

using Script = GalleryScene::Script;

ProgressWindows& WindowsOf(TestScreen& screen) { return screen.Screen().Progress(); }

void FitOut(ShipCombat& ship) {
  ship.ownedDesigns = 0b1011;
  ship.designId = 1;
  ship.cannonShip.Assign({30, 0, 0, 0, 10, 12, 0, 0, 0, 25});
  ship.cannonDepot.Assign({30, 4, 8, 15, 0, 20, 3, 0, 15, 40});
  ship.sailShip.Assign({0, 0, 1});
  ship.sailDepot.Assign({2, 1, 0});
  ship.crewShip.Assign({1});
  ship.crewDepot.Assign({2});
  ServerRefreshStats(ship);
}

// A captain in mid-career, among rivals.
void Seasoned(TestScreen& screen) {
  for (int i = 1; i <= 20; ++i) {
    PlayerAccount& rival = screen.world.Account(fmt::format("{}{}", i % 2 ? "Barbaros" : "Piri_Reis", i));
    rival.xp = 40'000 * i * i;
    rival.statNpcKills = 370 * i;
  }
  ShipCombat& ship = screen.OnServer();
  ship.xp = 184'250;
  ship.pirateLevel = 2;
  ship.elitePoints = 640'000;
  ship.achievementPoints = 64;
  ship.vipUntil = ship.UtcNow() + 12 * TicksPerDay + 6 * TicksPerHour;
  ship.emailMasked = "ka***@example.com";
  ship.quests.Assign({{20, 5, QuestClaimed}, {1, 5, QuestActive}, {2, 4, QuestActive}, {6, 0, QuestActive}});
  for (int i = 0; i < 12; ++i) {
    ship.ServerLog("Korsan Gemisi batırıldı (+35.000 altın, +1.200 TP)");
    ship.ServerLog("Görev tamamlandı: İlk Av (15.000 altın, 100 inci, 2.000 TP, 500 x Zıpkın II)");
  }
  FitOut(ship);
  screen.world.Server().ProgressRules().ranking.Recompute();
  screen.Screen().GetSession().windows.toasts.clear();
  screen.Steps(2);
}

// Opens a window, clicks these labels, and goes on with the script.
Script Opened(void (*open)(ProgressWindows&), std::vector<std::string> clicks, Script then) {
  return [=](TestScreen& screen) {
    Seasoned(screen);
    open(WindowsOf(screen));
    screen.Steps(3);
    for (const std::string& label : clicks) screen.Click(label);
    screen.Hover({1, 1});
    if (then) then(screen);
  };
}

Script Quests(std::vector<std::string> clicks, Script then = {}) {
  return Opened([](ProgressWindows& windows) { windows.quests.ToggleQuestWindow(); }, clicks, then);
}

Script Ship(std::vector<std::string> clicks, Script then = {}) {
  return Opened([](ProgressWindows& windows) { windows.ship.ToggleShipWindow(); }, clicks, then);
}

Script RestOn(const char* label) {
  return [=](TestScreen& screen) {
    screen.Hover(screen.PlaceOf(label));
    screen.world.Run(1s);
  };
}

void Spy(TestScreen& screen) {
  screen.Click("Ara");
  screen.world.Run(1s);
}

void EnterEmailCode(TestScreen& screen) {
  screen.OnServer().Send(TargetEmailResultRpc, EmailStep::EnterCode, true,
                         "Kod ka***@example.com adresine gönderildi (spam klasörüne de bak).");
  screen.Steps(2);
  screen.Fill("email_code", "482913");
  screen.Fill("email_new", "reis@example.com");
}

void DropCannons(TestScreen& screen) { screen.Drag(screen.PlaceOf("x 30", 0), screen.PlaceOf("GEMİDE")); }

const GalleryScene Scenes[] = {
    {"quests", Quests({"Derinlerin Dehşeti"})},
    {"quests-exam", Quests({"Korsanlık Level 3 Sınavı"})},
    {"quests-logbook", Quests({"Seyir Defteri"})},
    {"quests-tracker", Opened([](ProgressWindows& windows) { windows.tracker.ToggleTracker(); }, {}, {})},
    {"spy", Opened([](ProgressWindows& windows) { windows.spy.ToggleSpy(); }, {}, Spy)},
    {"ship-overview", Ship({}, RestOn("Hasar"))},
    {"ship-rename", Ship({"Kullanıcı adını değiştir"})},
    {"ship-email-request", Ship({"E-postayı değiştir"})},
    {"ship-email-code", Ship({"E-postayı değiştir"}, EnterEmailCode)},
    {"ship-designs", Ship({"Tasarımı değiştir"}, RestOn("Kullanılıyor"))},
    {"ship-elite", Ship({"Elit Seviye"})},
    {"ship-elite-list", Ship({"Elit Seviye", "Elit Gemiler"})},
    {"ship-storage", Ship({"Depo"}, RestOn("Kanlı Mojo"))},
    {"ship-cannons", Ship({"Gemi Özelleştirme", "Seviye III   x 12"})},
    {"ship-cannons-drop", Ship({"Gemi Özelleştirme"}, DropCannons)},
    {"ship-sails", Ship({"Gemi Özelleştirme", "Yelken"}, RestOn("Hız +"))},
    {"ship-crew",
     Opened([](ProgressWindows& windows) { windows.ship.ToggleCrewWindow(); }, {}, RestOn("Görüş +"))},
    {"ship-ranking", Ship({"Sıralama"})},
    {"ship-ranking-place", Ship({"Sıralama", "Sıralamadaki Yerin"})},
    {"ship-ranking-achievements", Ship({"Sıralama", "Sıralamadaki Yerin", "Başarı Puanı"})},
};

}  // namespace
}  // namespace saltmere
