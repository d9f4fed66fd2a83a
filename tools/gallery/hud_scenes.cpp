/*
 * Pictures the HUD in a fight, with an item list open, folded, with buffs and in layout editing.
 * The scripts send the same commands a player's client would, let the world run so that the server
 * can answer, and then point at parts of the HUD. Those parts are found through the rectangles
 * that the HUD itself keeps in the session.
 */
#include "client/hud/hud.h"
#include "client/hud/main_bar.h"
#include "client/ui/ui_layout.h"
#include "client/ui/ui_scale.h"
#include "gallery/gallery.h"
#include "game/population/npc_ship.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

// The places of these among the HUD's rectangles.
enum HudPart { MainBar, QuickBar, MainTab, QuickTab };

Rect PartOf(TestScreen& screen, HudPart part) { return screen.GetSession().windows.hudRects.at(part); }

// HUD rectangles are in unscaled units and ClickAt takes screen points. At a scale of 1.5 a centre
// of (100, 40) is clicked at (150, 60).
void ClickOn(TestScreen& screen, const Rect& r) { screen.ClickAt(r.Center() * UiScale::SOf(UiGroup::Hud)); }

void UseItems(TestScreen& screen) {
  for (const int item : {ItemArmor, ItemPowder, ItemWind, ItemScout, ItemEagle, ItemCandle})
    screen.GetSession().Send(CmdUseItem, item);
  screen.world.Run(3s);
}

void Fight(TestScreen& screen) {
  ShipCombat& ship = screen.OnServer();
  ship.hp = 52'300;
  ship.xp = 31'000;
  ship.elitePoints = 84'000;
  ship.fleetTag = "ALP";
  UseItems(screen);
  // Takes the first NPC ship it meets and places the player some 9.5 units from it. The second
  // that runs next lets the client see the new surroundings before ammo, target and attack are
  // sent, in that order. With no NPC in the world the loop ends without a fight.
  for (NetObject& npc : screen.world.Context().net.Objects()) {
    if (!dynamic_cast<NpcShip*>(&npc)) continue;
    ship.AsTarget().Teleport(npc.Position() + Vec3(-9, 0, -3), 45);
    screen.world.Run(1s);
    screen.GetSession().Send(CmdSelectAmmo, HollowCannon);
    screen.GetSession().Send(CmdSelectTarget, npc.Id());
    screen.GetSession().Send(CmdSetAttacking, true);
    break;
  }
  screen.world.Run(1.2s);
}

GalleryScene::Script List(int category, const char* hovered) {
  return [=](TestScreen& screen) {
    UseItems(screen);
    // The click has to come first: the hovered label belongs to the list that it opens.
    ClickOn(screen, SlotBar::SlotRect(PartOf(screen, MainBar), CategorySlot(category)));
    screen.Hover(screen.PlaceOf(hovered));
    screen.world.Run(1s);
  };
}

// Each rectangle is read just before its click, so the second click still hits if folding the
// quick bar has moved the main one.
void Fold(TestScreen& screen) {
  ClickOn(screen, PartOf(screen, QuickTab));
  screen.world.Run(3s);
  ClickOn(screen, PartOf(screen, MainTab));
  screen.Steps(3);
}

void BuffsAtAnEdge(TestScreen& screen) {
  Place(screen.OnServer(), 0, 200, 100);
  UseItems(screen);
  screen.GetSession().announceText = "Sunucu 5 dk sonra güncellenecek";
  // The end is in Gui time, counted from after the three seconds that UseItems runs, so the
  // announcement is still up in the picture.
  screen.GetSession().announceUntil = Gui::Time() + 30;
}

void EditLayout(TestScreen& screen) {
  screen.world.Run(3s);
  UiLayout::Begin();
  screen.Steps(2);
}

const GalleryScene Scenes[] = {
    {"hud-fight", Fight},
    // The smallest window that the client is measured in.
    {"hud-fight-small", Fight, "Kaptan", {.size = {1280, 720}}},
    {"hud-harpoons", List(HarpoonCategory, "Zıpkın II")},
    {"hud-cannonballs", List(CannonCategory, "Elit Gülle")},
    {"hud-items", List(ItemCategory, "Kartal Gözü")},
    {"hud-folded", Fold},
    {"hud-buffs", BuffsAtAnEdge},
    {"hud-layout", EditLayout},
};

}  // namespace
}  // namespace saltmere
