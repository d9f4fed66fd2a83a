/*
 * Draws the boxes that lie over the game: the sunk window and the countdowns for quitting and for
 * teleporting. Each one first empties its rect in the session's windows, returns if its state does
 * not apply, and otherwise stores the rect that it draws in. The two countdowns share one layout
 * and differ in their look, their title and what cancelling does. Every box draws its button first
 * and then consumes presses over its whole area.
 */
#include "client/hud/modal_boxes.h"

#include "client/hud/quitting.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "game/data/ship_rules.h"

namespace saltmere {
namespace {

constexpr Color HintColor{1, 1, 1, 0.65f};
constexpr Vec2 CountdownSize{340, 132};
constexpr float CountdownGap = 10;

// What sets one countdown apart from another; sizes and positions are common to both and stand in
// DrawCountdown.
struct CountdownLook {
  Color body;
  Color frame;
  Color number;
  const char* hint;
  Color button;
  Color buttonHover;
};

constexpr CountdownLook QuitLook{{0.12f, 0.05f, 0.04f, 0.96f},
                                 {1, 0.35f, 0.25f, 1},
                                 {1, 0.85f, 0.4f, 1},
                                 "Haritaya tıklarsan çıkış iptal olur",
                                 GreenBtn,
                                 GreenBtnHi};
constexpr CountdownLook TeleportLook{{0.04f, 0.08f, 0.14f, 0.96f},
                                     {0.35f, 0.75f, 1, 1},
                                     {0.55f, 0.88f, 1, 1},
                                     "Gemini hareket ettirirsen ışınlanma iptal olur",
                                     RedBtn,
                                     RedBtnHi};

void DrawBox(const Rect& b, Color body, Color frame) {
  // The shadow goes first, so that the panel covers all but its lower right edge.
  UiDraw::Rect(b.Moved(5, 5), Black.WithAlpha(0.5f));
  UiDraw::Panel(b, body, 3, frame);
}

Rect CountdownRect() {
  return {(UiScale::W() - CountdownSize.x) / 2, 0.28f * UiScale::H(), CountdownSize.x, CountdownSize.y};
}

// Returns whether the player cancels.
bool DrawCountdown(const Rect& b, const CountdownLook& look, std::string_view title, double seconds) {
  DrawBox(b, look.body, look.frame.WithAlpha(0.6f + 0.4f * Gui::Pulse(6)));
  UiDraw::Label({b.x, b.y + 10, b.width, 24}, title, 16, White, Anchor::MiddleCenter);
  // Rounded up, so 0.2 seconds still shows 1, and 0 appears only when the time has run out.
  UiDraw::Label({b.x, b.y + 34, b.width, 40}, std::to_string(CeilToInt(seconds)), 34, look.number,
                Anchor::MiddleCenter);
  UiDraw::Label({b.x, b.y + 76, b.width, 16}, look.hint, 11, HintColor, Anchor::MiddleCenter, false);
  // The button must see the press before ConsumePress takes it for the box, hence the result is
  // kept and returned afterwards. At 110 from the left and 120 wide, it is centred in the 340 of
  // the box.
  const bool cancelled =
      BigButton({b.x + 110, b.y + 98, 120, 26}, "İptal", look.button, look.buttonHover, true, Gui::Mouse());
  UiDraw::ConsumePress(b);
  return cancelled;
}

// The autopilot's message takes precedence over the hit points. The "%20" offered to other players
// is written out and not taken from RespawnHpVip, so a change to that constant has to be made here
// too.
std::string RespawnHint(const ShipCombat& ship) {
  if (ship.autopilotOn) return "Yardımcı Kaptan birazdan seni yeniden doğuracak";
  const bool vip = ship.IsVip();
  return fmt::format("Yeniden doğunca geminin canı %{} olur{}",
                     RoundToInt((vip ? RespawnHpVip : RespawnHpNormal) * 100),
                     vip ? " (VIP)" : " (VIP: %20)");
}

}  // namespace

void DrawSunkWindow(Session& session) {
  const ShipCombat& ship = session.ship;
  // Cleared before the early return, so that the rect of a window since closed does not linger.
  session.windows.sunkRect = {};
  if (!ship.IsSunk()) return;
  const Rect b = session.windows.sunkRect = {(UiScale::W() - 380) / 2, 0.3f * UiScale::H(), 380, 170};

  DrawBox(b, {0.08f, 0.05f, 0.05f, 0.97f}, Gold);
  const Rect header{b.x + 4, b.y + 4, b.width - 8, 32};
  UiDraw::Header(header, BarRed);
  UiDraw::Label(header, "GEMİN BATTI!", 16, {1, 0.85f, 0.5f, 1}, Anchor::MiddleCenter);
  // The name can be empty, and a general word for an enemy then fills the sentence.
  const std::string by = ship.sunkBy->empty() ? "Bir düşman" : *ship.sunkBy;
  UiDraw::Label({b.x + 10, b.y + 46, b.width - 20, 26}, by + " tarafından batırıldın", 16, White,
                Anchor::MiddleCenter);
  UiDraw::Label({b.x + 10, b.y + 76, b.width - 20, 20}, RespawnHint(ship), 12, HintColor,
                Anchor::MiddleCenter, false);
  // Offered with the autopilot on as well, so the player need not wait for it.
  if (BigButton({b.x + 80, b.y + 116, 220, 40}, "Yeniden Doğ", GreenBtn, GreenBtnHi, true, Gui::Mouse()))
    session.Send(CmdRespawn);
  UiDraw::ConsumePress(b);
}

void DrawQuitCountdown(Session& session, Quitting& quitting) {
  session.windows.quitBoxRect = {};
  if (!quitting.CountingDown()) return;
  const Rect b = session.windows.quitBoxRect = CountdownRect();
  // Quitting is cancelled on the local object, whereas the teleport below is cancelled by a
  // command to the session.
  if (DrawCountdown(b, QuitLook, "Oyundan çıkılıyor", quitting.Remaining())) quitting.CancelQuit();
}

void DrawTeleportCountdown(Session& session, const Quitting& quitting) {
  const ShipCombat& ship = session.ship;
  session.windows.teleportBoxRect = {};
  if (!ship.TeleportPending()) return;
  // With both countdowns running, this box moves down by 132 + 10 = 142 and so sits below the quit
  // box; alone it takes the same place.
  const Rect b = session.windows.teleportBoxRect =
      CountdownRect().Moved(0, quitting.CountingDown() ? CountdownSize.y + CountdownGap : 0);
  // The map is looked up only after the pending test, when there is a destination to name.
  const std::string title = MapData::Get(ship.teleportMap).name + " haritasına ışınlanılıyor";
  if (DrawCountdown(b, TeleportLook, title, ship.TeleportRemaining())) session.Send(CmdCancelTeleport);
}

}  // namespace saltmere
