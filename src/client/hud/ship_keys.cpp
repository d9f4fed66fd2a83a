/*
 * Turns a frame's key presses into commands sent through the session and into windows opening or
 * closing. HandleKeys first decides what may pass: nothing while a new key is being bound, and
 * only Escape while text is typed. Otherwise the quick slots, the ship's commands, the windows and
 * the cancel key are read in that order. These stages do not exclude one another, so one frame can
 * set off several actions.
 */
#include "client/hud/ship_keys.h"

#include "client/admin/admin_panel.h"
#include "client/autopilot/autopilot_window.h"
#include "client/hud/hud.h"
#include "client/progress/progress_windows.h"
#include "client/social/social_windows.h"
#include "client/trade/trade_windows.h"
#include "client/ui/session.h"
#include "game/autopilot/protocol.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

using KeyBindings::Down;

// By item.
constexpr std::array ItemActions{GameAction::Armor, GameAction::Powder, GameAction::Wind, GameAction::Scout};

// The cancel key closes the first of these that is open.
constexpr std::array CancelOrder{WindowCode::WorldMap,   WindowCode::Settings, WindowCode::Mojo,
                                 WindowCode::LoginBonus, WindowCode::Fleet,    WindowCode::Admin,
                                 WindowCode::Autopilot,  WindowCode::Ship,     WindowCode::Market,
                                 WindowCode::Quests};

// For ammunition and items, where a quick slot on the same key takes precedence; otherwise one
// press would both use the slot and send the command.
bool KeyDown(const QuickSlots& slots, GameAction action) {
  return Down(action) && !slots.QuickOwnsKey(KeyBindings::Get(action));
}

void HandleQuickKeys(Session& session, const QuickSlots& slots) {
  const Input& input = Gui::GetInput();
  for (int slot = 0; slot < QuickCount; ++slot) {
    // A slot answers to two keys, but pressing both in one frame uses it once.
    if (input.KeyDown(QuickSlots::DigitKey(slot)) || input.KeyDown(QuickSlots::NumpadKey(slot)))
      UseQuick(session, slots.quick[slot]);
  }
}

void HandleCommandKeys(Session& session, const QuickSlots& slots) {
  const ShipCombat& ship = session.ship;
  for (int ammo = 0; ammo < Count(AmmoActions); ++ammo) {
    if (KeyDown(slots, AmmoActions[ammo])) session.Send(CmdSelectAmmo, ammo);
  }
  // One key serves both directions by sending the opposite of the current state.
  if (Down(GameAction::Repair)) session.Send(CmdRepair, !ship.repairing);
  if (Down(GameAction::MapJump) && !ship.IsSunk() && MapData::PortalAt(ship.Position()))
    session.Send(CmdChangeMap);
  // The place in ItemActions is the number sent, so its order matters: Wind sends 2.
  for (int item = 0; item < Count(ItemActions); ++item) {
    if (KeyDown(slots, ItemActions[item])) session.Send(CmdUseItem, item);
  }
  if (Down(GameAction::Attack)) session.Send(CmdSetAttacking, true);
}

void HandleWindowKeys(Hud& hud) {
  const LowerFloors& floors = hud.floors;
  if (Down(GameAction::Market)) floors.trade.market.ToggleMarket();
  if (Down(GameAction::ShipWindow)) floors.progress.ship.ToggleShipWindow();
  // A running autopilot is stopped at once, and the window is toggled only when none runs. The top
  // bar's button toggles the window in both cases.
  if (Down(GameAction::Autopilot) && hud.session.ship.autopilotOn) {
    hud.session.Send(CmdStopAutopilot);
  } else if (Down(GameAction::Autopilot)) {
    floors.autopilot.ToggleApWindow();
  }
  if (Down(GameAction::Quests)) floors.progress.quests.ToggleQuestWindow();
  if (Down(GameAction::Admin)) floors.admin.ToggleAdmin();
}

// Expects an open window, since Toggle would open a closed one. Settings go through CloseSettings,
// as a bare toggle would lose the pending screen mode and size.
void CloseWindow(Hud& hud, WindowCode code) {
  switch (code) {
    case WindowCode::Settings: hud.settings.CloseSettings(); break;
    case WindowCode::Fleet: hud.floors.social.fleet.CloseTopmost(); break;
    default: hud.session.windows.Toggle(code); break;
  }
}

// Undoes one layer per press. Only with none of the listed windows open does it call off the
// attack and reset the open category.
void Cancel(Hud& hud) {
  Windows& windows = hud.session.windows;
  // The chat's language list lies over every window.
  if (std::exchange(windows.chatLangOpen, false)) return;
  for (const WindowCode code : CancelOrder) {
    if (windows.IsOpen(code)) return CloseWindow(hud, code);
  }
  hud.session.Send(CmdSetAttacking, false);
  windows.openCategory = -1;
}

}  // namespace

void HandleKeys(Hud& hud) {
  Session& session = hud.session;
  // The settings window reads the key being bound, which must not command the ship as well.
  if (KeyBindings::Capturing()) return;
  if (session.windows.IsTyping() || hud.floors.social.chat.ChatTyping()) {
    // Tests Escape itself and not the Cancel binding, which could be a letter that belongs in the
    // text.
    if (Gui::GetInput().KeyDown(Key::Escape)) session.windows.RequestBlur();
    return;
  }
  const QuickSlots& slots = hud.bars.quickBar.slots;
  HandleQuickKeys(session, slots);
  HandleCommandKeys(session, slots);
  HandleWindowKeys(hud);
  if (Down(GameAction::Cancel)) Cancel(hud);
}

}  // namespace saltmere
