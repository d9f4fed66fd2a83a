/*
 * Draws the bar along the top of the screen and carries out clicks on its buttons. DrawTopBar
 * clears the tip, notes whether a window covers the pointer, and then draws the background, the
 * wallet, the menu and the exit button. Along the way the buttons hand their texts to Tip, which
 * keeps the one under the pointer. DrawTip paints that text in a separate step, so it has to
 * follow DrawTopBar. The rectangles of the bar and the exit button are left in the session's
 * windows.
 */
#include "client/hud/top_bar.h"

#include "client/autopilot/autopilot_window.h"
#include "client/hud/quitting.h"
#include "client/hud/settings_window.h"
#include "client/progress/progress_windows.h"
#include "client/social/social_windows.h"
#include "client/trade/trade_windows.h"
#include "client/ui/key_bindings.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "game/autopilot/allowance.h"
#include "game/data/calendar.h"
#include "game/progress/quest_status.h"
#include "game/ship/notices.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using MapGrid::BarH;

// The market's button hangs out below the bar.
constexpr float ClaimedHeight = 56;
constexpr float MenuWidth = 492;
// Shared by the autopilot and chat buttons, which show a state by colour.
constexpr Color SwitchedOff{0.55f, 0.1f, 0.08f, 1};

// Paints from the bottom layer up, so the order counts: the gradient, a sheen on the upper 45
// percent, the edge lines, studs 5 units wide with gaps of 3, and last the frame behind the menu.
void DrawBackground(float width, float menuX) {
  UiDraw::VGrad({0, 0, width, BarH}, {0.36f, 0.09f, 0.07f, 0.98f}, {0.15f, 0.03f, 0.03f, 0.98f});
  UiDraw::VGrad({0, 0, width, BarH * 0.45f}, {1, 0.75f, 0.55f, 0.1f}, {1, 0.6f, 0.4f, 0});
  UiDraw::Rect({0, 0, width, 1}, {1, 0.85f, 0.6f, 0.25f});
  UiDraw::Rect({0, BarH - 4, width, 4}, {0.35f, 0.24f, 0.12f, 1});
  for (float x = 0; x < width; x += 8) UiDraw::Rect({x, BarH - 4, 5, 3}, {0.85f, 0.65f, 0.35f, 0.75f});
  UiDraw::Rect({0, BarH - 1, width, 1}, Black.WithAlpha(0.6f));
  UiDraw::Panel({menuX, 3, MenuWidth, 37}, {0.1f, 0.02f, 0.02f, 0.6f}, 1, Gold.WithAlpha(0.5f));
}

// The common face of the icon buttons, with the icon laid over the body. Callers act on the
// returned click themselves.
bool IconButton(const Rect& r, std::string_view icon, float inset, Color body, Color rim) {
  UiDraw::Button3D(r, body, Gui::Hovered(r), true, rim);
  UiFonts::ClearPending();
  DrawIcon(r, UiIcon(icon), inset);
  return Gui::Button(r);
}

// An active button keeps the full rim that others get only under the pointer, so an open window
// can be told from its button.
bool MenuButton(const Rect& r, std::string_view icon, bool active) {
  return IconButton(r, icon, 6, active ? Color{0.5f, 0.14f, 0.09f, 1} : Color{0.24f, 0.06f, 0.05f, 1},
                    Gold.WithAlpha(active || Gui::Hovered(r) ? 1 : 0.55f));
}

Color SwitchRim(const Rect& r) { return Gold.WithAlpha(Gui::Hovered(r) ? 1 : 0.6f); }

// Time left today is rounded down: 5400 seconds read as 1 hour 30 minutes, and 59 seconds as 0.
// The current run's time is rounded up, so 61 seconds count as 2 minutes, and it is left out when
// no end is set.
std::string AutopilotTip(const ShipCombat& ship) {
  const int minutes = FloorToInt(ApRemainingSeconds(ship) / 60);
  const std::string today = fmt::format("Bugün kalan: {} sa {} dk", minutes / 60, minutes % 60);
  if (!ship.autopilotOn)
    return fmt::format("Yardımcı Kaptan  [{}]  •  {}", KeyBindings::Name(GameAction::Autopilot), today);

  std::string text = "Yardımcı Kaptan: " + *ship.autopilotStatus;
  if (ship.autopilotEnd > 0)
    text += "  •  Kalan: " + FormatAllowance(CeilToInt((ship.autopilotEnd - ship.NetworkTime()) / 60));
  return text + "  •  " + today;
}

}  // namespace

void TopBar::DrawTopBar() {
  const float menuX = (UiScale::W() - MenuWidth) / 2;
  session.windows.topBarRect = {0, 0, UiScale::W(), ClaimedHeight};
  // Has to come before the first call of Tip, or the last pass's text would remain after the
  // pointer has left.
  tip.clear();
  // Under a window that covers the bar its buttons take no press, and so offer no tip.
  covered = session.windows.OverOpenWindow(Gui::Mouse());

  // Only the painting is limited to repaints; the buttons below must run in other events too, or
  // they would miss clicks.
  if (Gui::IsRepaint()) DrawBackground(UiScale::W(), menuX);
  wallet.DrawWallet();
  // The badge's tip is offered here, with the badge's own rectangle, and only while the ship has
  // VIP.
  if (const ShipCombat& ship = session.ship; ship.IsVip())
    Tip(Wallet::VipBadge, "VIP bitiş: " + VipText(ship.vipUntil, ship.UtcNow()));
  DrawMenu(menuX);
  DrawExitButton();
}

void TopBar::DrawMenu(float x) {
  const Windows& windows = session.windows;
  ShipWindow& shipWindow = floors.progress.ship;
  // Buttons are 40 wide and mostly 46 apart, which leaves gaps of 6. The wider market button at
  // 204 to 300 has 18 free on both sides.
  const auto at = [x](float offset) { return Rect{x + offset, 2, 40, 40}; };
  // Sets the tip and draws the button at the same offset, so the two cannot drift apart. The
  // caller acts on the returned click.
  const auto button = [&](float offset, std::string_view icon, bool active, std::string text) {
    Tip(at(offset), std::move(text));
    return MenuButton(at(offset), icon, active);
  };
  // With a tag, the fleet button's tip shows it in brackets; an empty one leaves the plain name.
  const std::string& tag = session.ship.fleetTag;

  DrawAutopilotButton(at(8));
  if (button(54, "menu_fleet", windows.fleetOpen, tag.empty() ? "Filo" : "Filo  [" + tag + "]"))
    floors.social.fleet.ToggleFleet();
  if (button(100, "menu_crew", shipWindow.ShowsCrew(), "Mürettebat")) shipWindow.ToggleCrewWindow();
  DrawQuestButton(at(146));
  DrawMarketButton({x + 204, 0, 96, 54});
  if (button(318, "menu_ship", windows.shipWindowOpen,
             "Gemim  [" + KeyBindings::Name(GameAction::ShipWindow) + "]"))
    shipWindow.ToggleShipWindow();
  DrawChatButton(at(364));
  // A null text means that there is no tip to offer.
  if (const char* text = floors.social.notice.DrawNoticeButton(at(410))) Tip(at(410), text);
  if (button(456, "menu_options", windows.settingsOpen, "Seçenekler (Ayarlar)")) settings.ToggleSettings();
}

// A click toggles the autopilot's window and does not itself start or stop the autopilot. The
// colour and the glow tell whether it is running.
void TopBar::DrawAutopilotButton(const Rect& r) {
  Color body = SwitchedOff;
  Color rim = SwitchRim(r);
  if (session.ship.autopilotOn) {
    constexpr int Rings = 3;
    const float pulse = Gui::Pulse(3);
    // Drawn from the outermost ring, 6 units out, to the innermost at 2, with a third, two thirds
    // and all of the strength. The rings overlap, so the glow thickens towards the button, which
    // is drawn over them.
    for (int ring = Rings; ring >= 1; --ring)
      UiDraw::Rect(r.Inset(-2.0f * ring),
                   {0.35f, 1, 0.45f, (0.05f + 0.07f * pulse) * (Rings + 1 - ring) / Rings});
    // Under the pointer the body holds its brightest green instead of pulsing.
    body = Lerp(Color{0.15f, 0.55f, 0.22f, 1}, Color{0.3f, 0.85f, 0.38f, 1}, Gui::Hovered(r) ? 1 : pulse);
    rim = {0.6f, 1, 0.65f, 0.95f};
  }
  if (IconButton(r, "menu_autopilot", 5, body, rim)) floors.autopilot.ToggleApWindow();
  Tip(r, AutopilotTip(session.ship));
}

void TopBar::DrawQuestButton(const Rect& r) {
  if (MenuButton(r, "menu_quests", session.windows.questWindowOpen))
    floors.progress.quests.ToggleQuestWindow();
  Tip(r, "Görevler  [" + KeyBindings::Name(GameAction::Quests) + "]");
  if (!HasClaimableQuest(session.ship)) return;
  // Drawn after the button, so that it lies over the icon. The pulse moves only its alpha, from a
  // base of 0.2, while the exclamation mark stays solid.
  const Rect badge{r.x + 24, 3, 15, 15};
  UiDraw::Rect(badge, {0.2f, 0.75f, 0.25f, 0.2f + 0.8f * Gui::Pulse(5)});
  UiDraw::Label(badge, "!", 12, White, Anchor::MiddleCenter);
}

void TopBar::DrawMarketButton(const Rect& r) {
  UiDraw::Rect(r.Moved(3, 3), Black.WithAlpha(0.35f));
  UiDraw::Rect(r, Gui::Hovered(r) ? Color{0.95f, 0.5f, 0.12f, 1} : Color{0.82f, 0.4f, 0.08f, 1});
  UiDraw::Rect({r.x, r.y, r.width, r.height * 0.45f}, {1, 0.85f, 0.5f, 0.18f});
  UiDraw::Border(r, 2, Gold);
  // An icon 40 wide in a button 96 wide is centred by an offset of 28.
  DrawIcon({r.x + 28, 6, 40, 40}, UiIcon("menu_market"));
  if (Gui::Button(r)) floors.trade.market.ToggleMarket();
  Tip(r, "Market  [" + KeyBindings::Name(GameAction::Market) + "]");
}

void TopBar::DrawChatButton(const Rect& r) {
  ChatWindow& chat = floors.social.chat;
  // Read before the click is handled, so the face and the tip agree within one pass; a toggle
  // shows from the next pass on.
  const bool hidden = chat.Hidden();
  if (IconButton(r, "menu_chat", 6, hidden ? SwitchedOff : Color{0.15f, 0.5f, 0.2f, 1}, SwitchRim(r)))
    chat.ToggleChatVisible();
  Tip(r, hidden ? "Sohbeti aç" : "Sohbeti kapat");
}

void TopBar::DrawExitButton() {
  const Rect r = session.windows.exitBtnRect = {UiScale::W() - 84, 6, 76, 32};
  const bool hovered = Gui::Hovered(r);
  // Also read before the click. The same button starts the countdown and calls it off, and a
  // running countdown sets the colour ahead of hovering.
  const bool leaving = quitting.CountingDown();
  UiDraw::Button3D(r,
                   leaving   ? Color{0.75f, 0.12f, 0.08f, 1}
                   : hovered ? RedBtnHi
                             : RedBtn,
                   hovered, true, Gold);
  UiDraw::Label(r, "ÇIKIŞ", 14, White, Anchor::MiddleCenter);
  if (Gui::Button(r)) quitting.RequestOrCancel();
  Tip(r, leaving ? "Çıkışı iptal et" : fmt::format("Oyundan çık ({} sn)", Fixed(quitting.QuitDelay(), 0)));
}

// If hovered areas overlap, the later call replaces the earlier text. Only the centre is kept, as
// the width is not known until DrawTip.
void TopBar::Tip(const Rect& r, std::string text) {
  if (covered || !Gui::Hovered(r)) return;
  tip = std::move(text);
  tipCenter = r.Center().x;
}

void TopBar::DrawTip() const {
  if (tip.empty()) return;
  // Estimated from the number of characters and not measured: 40 give 284, while 19 would give
  // about 145 and are raised to 150.
  const float width = std::max(150.0f, 6.6f * TextLength(tip) + 20);
  // Centred under the button but kept 4 units from the screen's sides, so the tip of the exit
  // button moves left instead of being cut off.
  const Rect box{Clamp(tipCenter - width / 2, 4, UiScale::W() - width - 4), ClaimedHeight, width, 22};
  UiDraw::Panel(box, Black.WithAlpha(0.85f), 1, Gold);
  UiDraw::Label(box, tip, 12, White, Anchor::MiddleCenter);
}

}  // namespace saltmere
