/*
 * Pictures the minimap, world map, settings, wallet, sinking, countdowns and autopilot. State is
 * set on the server's ship or in the session, the window is opened the way a player would or
 * through the session, and the pointer is left where a tip or highlight may show. Functions such
 * as Settings and Autopilot return a script, so that one body serves several scenes.
 */
#include "client/hud/hud.h"
#include "client/sea/sea_views.h"
#include "client/ui/game_settings.h"
#include "client/ui/session.h"
#include "client/ui/ui_scale.h"
#include "gallery/gallery.h"
#include "game/ship/ship_services.h"

namespace saltmere {
namespace {

void HoverChestButton(TestScreen& screen) {
  screen.OnServer().fullSight = true;
  screen.world.Run(4s);
  // The offset is added to the frame's corner before scaling, as both are in the minimap's own
  // units. At a scale of 1.5 the offset (54, 76) becomes (81, 114) on the screen.
  screen.Hover((screen.Screen().Sea().minimap.FrameRect().Position() + Vec2(54, 76)) *
               UiScale::SOf(UiGroup::Minimap));
}

GalleryScene::Script WorldMap(bool picking) {
  return [=](TestScreen& screen) {
    screen.GetSession().windows.Open(WindowCode::WorldMap);
    screen.GetSession().windows.teleportPick = picking;
    screen.world.Run(4s);
    screen.Hover(screen.PlaceOf("Harita 1-2"));
  };
}

// Ask for scrolled just with a tab that shows "FPS ayarları", since the point to scroll at is
// taken from that label.
GalleryScene::Script Settings(const char* tab, bool scrolled = false) {
  return [=](TestScreen& screen) {
    screen.world.Run(4s);
    screen.Screen().GetHud().settings.ToggleSettings();
    screen.Step();
    screen.Click(tab);
    if (scrolled) ScrollDown(screen, screen.PlaceOf("FPS ayarları"), -100);
  };
}

// On a phone the settings window covers the top bar, and a tab of it lies over the quest button: the pointer
// rests there after a tap on that tab, and the button under the window shows no tip.
void SettingsOverTheBar(TestScreen& screen) {
  constexpr float MenuWidth = 492;
  constexpr float QuestButton = 166;
  // Builds the script for the settings window and runs it at once, so the window is already open
  // when its place is tested below.
  Settings("Genel")(screen);
  // The menu is centred in the bar. With a bar 1280 wide it starts at (1280 - 492) / 2 = 394, and
  // the quest button lies at 394 + 166 = 560, before scaling.
  const float menuX = (screen.GetSession().windows.topBarRect.width - MenuWidth) / 2;
  const Vec2 quests = Vec2(menuX + QuestButton, 20) * UiScale::SOf(UiGroup::General);
  // The point is divided by the scale again because the windows are tested in unscaled units.
  // Where a window covers the button the pointer clicks, and elsewhere it hovers.
  if (screen.GetSession().windows.OverOpenWindow(quests / UiScale::SOf(UiGroup::General))) {
    screen.ClickAt(quests);
  } else {
    screen.Hover(quests);
  }
}

void OpenWallet(TestScreen& screen) {
  ShipCombat& ship = screen.OnServer();
  ship.gold = 124'084'221;
  ship.coral = 58'400;
  ship.gems = 1'250;
  ship.cookies = 37;
  // The end of VIP is a point in ticks, twelve days from the ship's present time.
  ship.vipUntil = ship.UtcNow() + 12 * TicksPerDay;
  GameSettings::FrameMode.Set(true);
  screen.ClickAt({60, 20});
  screen.Hover(screen.PlaceOf("VIP"));
}

// The damage goes through the hull rules instead of setting hp to 0, so the sinking takes its
// usual course and has a named cause.
void Sink(TestScreen& screen) {
  screen.world.Server().ShipRules().hull.TakeDamage(screen.OnServer(), 1'000'000, "Kaptan Sparrow", false, 0);
  screen.world.Run(2s);
}

// The stock needs one teleport before the command asks for it. Teleport and exit are both started
// before the two-second run, so the picture can show the two countdowns side by side.
void CountDown(TestScreen& screen) {
  screen.OnServer().stock.Set(StockTeleport, 1);
  screen.GetSession().Send(CmdBeginTeleport, 1);
  screen.Click("ÇIKIŞ");
  screen.world.Run(2s);
}

// The labels are clicked in order, since one click may bring up the next label. With an empty list
// the picture shows what the Y key alone opens.
GalleryScene::Script Autopilot(std::vector<const char*> clicks) {
  return [=](TestScreen& screen) {
    screen.world.Run(4s);
    screen.Press(Key::Y);
    for (const char* label : clicks) screen.Click(label);
  };
}

const GalleryScene Scenes[] = {
    {"menu-minimap", HoverChestButton},
    {"menu-world-map", WorldMap(false)},
    {"menu-world-map-teleport", WorldMap(true)},
    {"menu-settings-general", Settings("Genel")},
    {"menu-settings-controls", Settings("Yönlendirme")},
    {"menu-settings-sound", Settings("Ses")},
    {"menu-settings-graphics", Settings("Grafik")},
    {"menu-settings-graphics-end", Settings("Grafik", true)},
    {"menu-settings-over-bar", SettingsOverTheBar},
    {"menu-wallet", OpenWallet},
    {"menu-sunk", Sink},
    {"menu-countdowns", CountDown},
    {"menu-autopilot", Autopilot({})},
    {"menu-autopilot-list", Autopilot({"Etkinlik", "NPC ekle", "Haydut Teknesi", "Korsan Gemisi"})},
    {"menu-autopilot-end", Autopilot({"Etkinlik", "NPC Gemiler", "Deniz Yaratıkları", "Kasa Açma"})},
};

}  // namespace
}  // namespace saltmere
