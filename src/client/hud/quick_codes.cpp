/*
 * Answers what a quick code is called, how much of it is in stock and whether it is on, and
 * carries out its use. Each function first tells items from ammunition by IsQuickItem and passes
 * on the item number or the ammunition kind. Using one sends a command to the server; the teleport
 * branches off to the choice of a map.
 */
#include "client/hud/quick_codes.h"

#include "client/ui/icons.h"
#include "client/ui/session.h"

namespace saltmere {
namespace {

void UseTeleport(Session& session) {
  const ShipCombat& ship = session.ship;
  // A pending teleport is tested first, so it can be called off even when the stock is down to 0.
  // On a sunk ship with stock left, the press does nothing.
  if (ship.TeleportPending()) {
    session.Send(CmdCancelTeleport);
  } else if (ship.Stock(StockTeleport) <= 0) {
    session.ShowToast("Işınlanma yok! Marketten alabilirsin.");
  } else if (!ship.IsSunk()) {
    session.windows.openCategory = -1;
    session.windows.Open(WindowCode::WorldMap);
    session.windows.teleportPick = true;
    session.ShowToast("Işınlanmak istediğin haritayı seç");
  }
}

}  // namespace

std::string QuickName(const GameData& data, int code) {
  return IsQuickItem(code) ? data.ItemName(QuickItem(code)) : data.AmmoName(code);
}

std::string QuickDesc(const GameData& data, int code) {
  if (code < 0) return {};
  if (IsQuickItem(code)) return ItemDesc(QuickItem(code));
  std::string damage = data.AmmoDamageText(code);
  if (IsHarpoon(code)) return "Canavarlara " + damage + " verir";
  // The damage text now stands inside a sentence, so its capital is lowered. The G is a single
  // byte, which makes replacing one char enough.
  if (damage.starts_with("Gülle")) damage[0] = 'g';
  return "Gemilere " + damage + " verir";
}

const Texture* QuickIcon(int code) {
  return IsQuickItem(code) ? LoadIcons().Item(QuickItem(code)) : LoadIcons().Ammo(code);
}

int QuickStock(const ShipCombat& ship, int code) { return ship.Stock(QuickStockSlot(code)); }

bool QuickActive(const ShipCombat& ship, int code) {
  // The test for code >= 0 keeps an empty slot from matching an ammo value of -1.
  return IsQuickItem(code) ? ship.ItemOn(QuickItem(code)) : code >= 0 && ship.ammo == code;
}

void UseQuick(Session& session, int code) {
  if (IsQuickItem(code)) return UseItem(session, QuickItem(code));
  if (code >= 0) session.Send(CmdSelectAmmo, code);
}

void UseItem(Session& session, int item) {
  if (item == ItemTeleport) return UseTeleport(session);
  if (item == ItemWind || item == ItemScout || item == ItemCandle) session.windows.openCategory = -1;
  session.Send(CmdUseItem, item);
}

}  // namespace saltmere
