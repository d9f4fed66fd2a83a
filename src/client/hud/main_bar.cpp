/*
 * Draws the main bar's tiles and turns clicks on them into commands to the session or into a list
 * opening or closing. Each frame the tiles read the ship's state anew, and a click does not alter
 * that state here: it is sent, and the tile changes once the ship's own fields do. The open list
 * is the exception, being a single category in the session's windows that the ammunition and items
 * tiles share. Reload clocks are painted on demand and kept in the Gui state. The pointer is
 * handed through every tile, for tips as well as clicks.
 */
#include "client/hud/main_bar.h"

#include <algorithm>
#include <numbers>

#include "client/sea/camera_follow.h"
#include "client/ui/key_bindings.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "platform/gfx/texture.h"

namespace saltmere {
namespace {

// Each step is 6 degrees of the clock, and one texture.
constexpr int PieSteps = 60;
constexpr int PieSize = 64;
constexpr Color PieShade{1, 1, 1, 110 / 255.0f};
// A shorter reload is not worth a clock.
constexpr float ShortestReload = 0.05f;

// Filled one step at a time by ReloadPie, which owns the textures through this and hands out plain
// pointers.
struct ReloadPies {
  std::array<TexturePtr, PieSteps> reloadPies;
};

// A shade that clears clockwise from the top; null once the reload is over.
const Texture* ReloadPie(float elapsed) {
  // The fraction can fall below 0 when more time is left than the reload's length, and the clamp
  // then gives the full shade. At 0.25 the step is 15, so the first quarter is clear and the rest
  // is shaded.
  const int step = std::max(0, FloorToInt(elapsed * PieSteps));
  if (step >= PieSteps) return nullptr;
  // A reference, so that the assignment below fills the cache entry itself.
  TexturePtr& pie = Gui::State<ReloadPies>().reloadPies[step];
  if (pie) return pie.get();
  pie = MakeTexture(Image::Paint(PieSize, PieSize, [step](int x, int y) {
    // Passing x before y puts the zero angle on the y axis instead of the x axis. The half pixel
    // samples pixel centres, so neither argument is ever exactly 0.
    const float angle = std::atan2(x + 0.5f - PieSize / 2, y + 0.5f - PieSize / 2);
    // atan2 gives negative angles for half of the circle, and Repeat wraps them into 0 to 1: a
    // quarter turn back, -0.25, becomes 0.75.
    const float turn = Repeat(angle / (2 * std::numbers::pi_v<float>), 1);
    return turn * PieSteps >= step ? PieShade : White.WithAlpha(0);
  }));
  return pie.get();
}

std::string WithKey(std::string_view text, GameAction action) {
  return fmt::format("{}  [{}]", text, KeyBindings::Name(action));
}

// The null test comes first, so callers may pass a missing target, and a true result means that
// the pointer can be used.
bool WithinReach(const ShipCombat& ship, const Targetable* target) {
  return target && !target->IsDead() && ship.InRange(*target);
}

void DrawListArrow(const Windows& windows, const Rect& r, int category) {
  UiDraw::Label({r.x, r.y + 1, r.width - 3, 12}, windows.openCategory == category ? "▼" : "▲", 9, HudAmber,
                Anchor::UpperRight);
}

// One field holds the open list, so opening one closes the other; -1 means that none is open.
void ToggleList(Windows& windows, int category) {
  windows.openCategory = windows.openCategory == category ? -1 : category;
}

void DrawReload(const ShipCombat& ship, const Rect& r) {
  // The difference is taken before the cast to float, so a large network time does not cost the
  // fraction of a second.
  const float left = static_cast<float>(ship.reloadEnd - ship.NetworkTime());
  // The length test also keeps the division below away from 0. With 1 second left of 4, the pie is
  // asked for 0.75, which is step 45, and the label shows 1.0.
  if (!ship.attacking || left <= 0 || ship.reloadLen <= ShortestReload) return;
  DrawTile(r, ReloadPie(1 - left / ship.reloadLen), 2);
  UiDraw::LabelP("reload", r, Fixed(left, 1), 16, White, Anchor::MiddleCenter);
}

// The category must be the cannon or the harpoon one, as it also indexes the names. The tile shows
// the kind last used in its category, even while the ship has the other category loaded. A click
// both selects that kind and toggles the list, so it sends the command even if the kind is already
// loaded.
void DrawAmmoTile(Session& session, const Rect& r, int category, HudPointer& pointer) {
  const ShipCombat& ship = session.ship;
  const bool cannon = category == CannonCategory;
  const int kind = cannon ? *ship.lastCannon : *ship.lastHarpoon;
  const bool active = cannon ? IsCannon(ship.ammo) : IsHarpoon(ship.ammo);
  const char* name = AmmoCategoryNames[category];

  if (active) UiDraw::Rect(r, SelectedFill.WithAlpha(0.18f));
  DrawIcon(r.Moved(0, -4), LoadIcons().Ammo(kind), 10);
  UiDraw::Label({r.x, r.Bottom() - 15, r.width, 14}, name, 10, White, Anchor::LowerCenter);
  DrawStockCount({r.x + 2, r.y, r.width - 14, 14}, ship.Stock(kind),
                 StockColor(ship.Stock(kind), ship.PerShot(kind)), Anchor::UpperLeft);
  DrawListArrow(session.windows, r, category);
  if (active) UiDraw::Border(r.Inset(-2), 2, SelectedFrame.WithAlpha(0.2f + 0.8f * Gui::Pulse(4)));
  // Only the tile of the weapon that is reloading gets the clock.
  if (ship.reloadCannon == cannon) DrawReload(ship, r);

  pointer.OfferTip(r, fmt::format("{}: {}", name, session.data.AmmoName(kind)));
  if (!pointer.Clicked(r)) return;
  session.Send(CmdSelectAmmo, kind);
  ToggleList(session.windows, category);
}

void DrawItemsTile(Session& session, const Rect& r, HudPointer& pointer) {
  int on = 0;
  // Counts just these four; a lit candle, a scout or a teleport does not light the tile.
  for (const int item : {ItemArmor, ItemPowder, ItemWind, ItemEagle}) on += session.ship.ItemOn(item);
  if (on > 0) UiDraw::Rect(r, ItemOnFill.WithAlpha(0.15f));
  DrawTile(r, LoadIcons().itemsIcon, 1);
  DrawListArrow(session.windows, r, ItemCategory);
  if (on > 0) UiDraw::Label({r.x + 3, r.y + 1, 20, 14}, N0(on), 11, {0.5f, 0.85f, 1, 1}, Anchor::UpperLeft);
  pointer.OfferTip(r, ListTitles[ItemCategory]);
  if (pointer.Clicked(r)) ToggleList(session.windows, ItemCategory);
}

void DrawRepairTile(Session& session, const Rect& r, HudPointer& pointer) {
  const ShipCombat& ship = session.ship;
  DrawTile(r, LoadIcons().repairIcon, 1);
  // A running repair hides the red warning, which is for a damaged ship that is afloat and not yet
  // being repaired.
  if (ship.repairing) {
    DrawTile(r, LoadIcons().repairCancelIcon, 4);
  } else if (*ship.hp < *ship.maxHp && !ship.IsSunk()) {
    UiDraw::Rect(r, {0.95f, 0.08f, 0.05f, 0.12f + 0.3f * Gui::Pulse(5)});
  }
  UiDraw::LabelP("key", {r.x + 3, r.y + 1, 40, 14}, KeyBindings::Name(GameAction::Repair), 11,
                 White.WithAlpha(0.85f), Anchor::UpperLeft);
  pointer.OfferTip(r, WithKey(ship.repairing ? "Tamiri Durdur" : "Tamir Et", GameAction::Repair));
  if (pointer.Clicked(r)) session.Send(CmdRepair, !ship.repairing);
}

void DrawAttackTiles(Session& session, const Rect& attack, const Rect& stop, HudPointer& pointer) {
  const ShipCombat& ship = session.ship;
  const Targetable* selected = ship.TargetObj();
  const bool firing = ship.attacking && WithinReach(ship, ship.AttackObj());
  // The target under attack and the selected one can differ. The tiles light up for shooting that
  // is in reach, or for a selection that is in reach and accepts the loaded ammunition.
  // WithinReach has to stand before the use of the selected pointer, which may be null.
  const bool lit = firing || (WithinReach(ship, selected) && selected->AcceptsAmmo(ship.ammo));

  DrawTile(attack, LoadIcons().attackIcon, 1);
  if (firing) UiDraw::Border(attack.Inset(-2), 2, {1, 0.75f, 0.3f, 0.5f + 0.5f * Gui::Pulse(6)});
  // Dimming is only a look: a click on either tile is sent all the same.
  if (!lit) DimTile(attack);
  pointer.OfferTip(attack, WithKey("Hedefe Saldır", GameAction::Attack));
  if (pointer.Clicked(attack)) session.Send(CmdSetAttacking, true);

  DrawTile(stop, LoadIcons().cancelIcon, 1);
  // While attacking, stop stays bright even with the target out of reach, because there is still
  // an order to end.
  if (!lit && !ship.attacking) DimTile(stop);
  pointer.OfferTip(stop, WithKey("Saldırıyı Durdur", GameAction::Cancel));
  if (pointer.Clicked(stop)) session.Send(CmdSetAttacking, false);
}

void DrawCaptureGlow(const Rect& r, bool inRange) {
  const Color glow = inRange ? Color{1, 0.85f, 0.25f} : Color{1, 0.5f, 0.2f};
  const float pulse = Gui::Pulse(inRange ? 9 : 5);
  // From the outermost ring inwards. The fills overlap, so the glow builds up towards the tile:
  // the outer one reaches 9 units out at a third of the strength of the inner one, which reaches
  // 3.
  for (int ring = 3; ring >= 1; --ring)
    UiDraw::Rect(r.Inset(-3.0f * ring), glow.WithAlpha((inRange ? 0.14f : 0.07f) * pulse / ring));
  UiDraw::Panel(r, glow.WithAlpha((inRange ? 0.25f : 0.12f) * pulse), 2, glow.WithAlpha(0.5f + 0.5f * pulse));
}

void DrawCaptureSlot(Session& session, const Rect& r, HudPointer& pointer) {
  const ShipCombat& ship = session.ship;
  const Targetable* target = ship.TargetObj();
  const bool capturable = target && target != &ship.AsTarget() && IsCapturable(*target);
  // True only with a capturable target, so the click below needs no null test of its own. The
  // player's own ship is already ruled out.
  const bool inRange = capturable && ship.FlatDist(*target) <= CaptureRange;

  DrawTile(r, MainBarIcon(ship, SlotCapture), 1);
  if (capturable) DrawCaptureGlow(r, inRange);
  if (!inRange) DimTile(r);
  pointer.OfferTip(r, "Hedefi Ele Geçir");
  if (pointer.Clicked(r) && inRange) session.Send(CmdCapture, ship.target.Id());
}

}  // namespace

void DrawMainBar(Session& session, const Rect& bar, HudPointer& pointer) {
  const auto slot = [&](int index) { return SlotBar::SlotRect(bar, index); };
  UiDraw::Panel(bar, Wood, 2, Gold);
  UiDraw::Border(bar.Inset(3), 1, Black.WithAlpha(0.6f));
  // Every slot gets its background, also those without a tile here, and this must come before the
  // tiles that are drawn on top.
  for (int i = 0; i < SlotBar::SlotCount; ++i) UiDraw::Panel(slot(i), WoodDark, 1, White.WithAlpha(0.12f));

  DrawAmmoTile(session, slot(SlotHarpoon), HarpoonCategory, pointer);
  DrawAmmoTile(session, slot(SlotCannon), CannonCategory, pointer);
  DrawItemsTile(session, slot(SlotItems), pointer);
  DrawRepairTile(session, slot(SlotRepair), pointer);
  DrawAttackTiles(session, slot(SlotAttack), slot(SlotCancel), pointer);
  DrawCaptureSlot(session, slot(SlotCapture), pointer);
}

void DrawCenterButton(CameraFollow& camera, const Rect& r, HudPointer& pointer) {
  const bool following = camera.IsFollowing();
  UiDraw::Panel(r, Wood, 2, following ? GoldDim : Gold);
  if (!following) UiDraw::Border(r.Inset(-3), 1, HudAmber.WithAlpha(0.3f + 0.4f * Gui::Pulse(4)));
  DrawIcon(r, LoadIcons().centerIcon, 7, following ? 0.75f : 1);
  pointer.OfferTip(r, WithKey("Gemiyi ortala", GameAction::CenterShip));
  if (pointer.Clicked(r)) camera.CenterOnShip();
}

// Slot numbers 6 and 7 have no name in MainSlot and give null, as does any other unknown slot.
const Texture* MainBarIcon(const ShipCombat& ship, int slot) {
  const HudIcons& icons = LoadIcons();
  switch (slot) {
    case SlotAttack: return icons.attackIcon;
    case SlotCancel: return icons.cancelIcon;
    case SlotCapture: return UiIcon("hud_capture");
    case SlotCannon: return icons.Ammo(ship.lastCannon);
    case SlotHarpoon: return icons.Ammo(ship.lastHarpoon);
    case SlotItems: return icons.itemsIcon;
    case SlotMojo: return UiIcon("mojo_btn");
    case SlotRepair: return icons.repairIcon;
    default: return nullptr;
  }
}

// False for the two ammunition slots and the mojo slot, as well as for the unnamed 6 and 7.
bool MainBarFull(int slot) { return slot <= SlotCapture || slot == SlotItems || slot == SlotRepair; }

}  // namespace saltmere
