/*
 * Answers the command to use an item. Switches are only turned on or off here, and are paid for
 * one at a time by UseUpSwitchedItem when a shot or a hit calls for them. Wind, scout and candle
 * are paid at once and run until an end in network time. Their other conditions are checked before
 * the spending, so a refused use costs nothing.
 */
#include "game/ship/items.h"

#include "game/ship/notices.h"
#include "game/ship/ship_commands.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

// Ties an item to its flag on the ship through a member pointer, so that Flip and
// UseUpSwitchedItem can serve every row of the table with the same code.
struct Switch {
  int item;
  Synced<bool> ShipCombat::*on;
  const char* missing;
  const char* switchedOn;
  const char* switchedOff;
  const char* usedUp;
};

constexpr Switch Switches[] = {
    {ItemArmor, &ShipCombat::armorOn, "Çelik Zırh yok! Marketten alabilirsin.", "Çelik Zırh açıldı",
     "Çelik Zırh kapatıldı", "Çelik Zırh bitti!"},
    {ItemPowder, &ShipCombat::powderOn, "Barut yok! Marketten alabilirsin.", "Barut açıldı",
     "Barut kapatıldı", "Barut bitti!"},
    {ItemEagle, &ShipCombat::eagleOn, "Kartal Gözü yok! Marketten alabilirsin.",
     "Kartal Gözü açıldı: top menzili +%15, hasar -%10", "Kartal Gözü kapatıldı", "Kartal Gözü bitti!"},
};

const Switch* SwitchOf(int item) {
  for (const Switch& entry : Switches) {
    if (entry.item == item) return &entry;
  }
  return nullptr;
}

Refusal Flip(ShipCombat& ship, const Switch& entry) {
  Synced<bool>& on = ship.*entry.on;
  // Stock matters only for switching on, and none is spent here; switching off works with none
  // left.
  if (!on && ship.Stock(ItemStock(entry.item)) <= 0) return entry.missing;
  on = !on;
  ship.TargetToast(on ? entry.switchedOn : entry.switchedOff);
  return {};
}

Refusal UseWind(ShipCombat& ship) {
  if (ship.WindActive()) return "Rüzgar Taşı zaten etkin";
  // The wait is rounded up in the message, so 0.3 seconds left reads as 1, not 0.
  if (const float wait = ship.WindCooldownRemaining(); wait > 0) {
    return fmt::format("Rüzgar Taşı {} sn sonra hazır", CeilToInt(wait));
  }
  if (!ship.TrySpend(StockWind, 1)) return "Rüzgar Taşı yok! Marketten alabilirsin.";

  ship.windEnd = ship.NetworkTime() + WindDuration;
  // The cooldown begins when the wind ends, not when it is called.
  ship.windReady = ship.windEnd + WindCooldown;
  ship.TargetToast("Rüzgar Taşı: hız +%25 (10 sn)");
  return {};
}

Refusal UseScout(ShipCombat& ship) {
  if (ship.ScoutActive()) {
    return fmt::format("Gözcünün Bilgisi zaten etkin ({} dk kaldı)", CeilToInt(ship.ScoutRemaining() / 60));
  }
  if (!ship.TrySpend(StockScout, 1)) return "Gözcünün Bilgisi yok! Marketten alabilirsin.";

  ship.scoutEnd = ship.NetworkTime() + ScoutDuration;
  ship.TargetToast("Gözcünün Bilgisi: 5 dakika menzil çemberi ve düşman canı");
  return {};
}

}  // namespace

Items::Items(ServerContext& server) : server(server) { OnCommand(server, CmdUseItem, this, &Items::UseItem); }

Refusal Items::UseItem(ShipCombat& ship, int item) {
  if (const Switch* entry = SwitchOf(item)) return Flip(ship, *entry);
  switch (item) {
    case ItemWind: return UseWind(ship);
    case ItemScout: return UseScout(ship);
    case ItemCandle: return ServerUseCandle(ship);
    default: return Silently;
  }
}

bool UseUpSwitchedItem(ShipCombat& ship, int item) {
  const Switch* entry = SwitchOf(item);
  if (!entry || !(ship.*entry->on)) return false;
  // With one left, this use spends it and leaves the switch on; the next finds none, switches it
  // off and tells the player.
  if (ship.TrySpend(ItemStock(item), 1)) return true;
  ship.*entry->on = false;
  ship.TargetToast(entry->usedUp);
  return false;
}

Refusal Items::ServerUseCandle(ShipCombat& ship) {
  if (ship.IsSunk()) return Silently;
  if (ship.CandleLitCount() >= CandleMaxLit) {
    return fmt::format("Aynı anda en fazla {} mum yanabilir (en yakını {} sonra söner).", CandleMaxLit,
                       MinSec(ship.CandleSoonest()));
  }
  if (const float wait = ship.CandleCooldownRemaining(); wait > 0) {
    return fmt::format("Yeni mum için {} sn bekle.", CeilToInt(wait));
  }
  if (!ship.TrySpend(StockCandle, 1)) return "Mum yok! Marketten alabilirsin.";

  // Each candle burns equally long, so the list stays in order of ending, which ServerPruneCandles
  // relies on.
  ship.candles.Add({CandlePlace(ship), ship.NetworkTime() + CandleDuration});
  ship.candleNextAt = ship.NetworkTime() + CandleCooldown;
  ship.TargetToast(fmt::format("Mum yakıldı ({}/{}): yanındayken mum başına %10 fazla EP, en çok %{}",
                               ship.CandleLitCount(), CandleMaxLit,
                               RoundToInt(CandleMaxStack * CandleEpPerCandle * 100)));
  ship.ServerLog("Mum yakıldı");
  return {};
}

// Astern if that is water, else the nearest direction that is, to either side in turn.
Vec3 Items::CandlePlace(const ShipCombat& ship) const {
  constexpr int Directions = 16;
  const Vec3 center = Flat(ship.Position());
  for (int i = 0; i < Directions; ++i) {
    // Runs 0, -1, 1, -2, 2 and so on to -8, in steps of 22.5 degrees, so the 16 tries go round
    // once.
    const int steps = i % 2 ? -(i + 1) / 2 : i / 2;
    const Vec3 place =
        center + DirectionOf(ship.Heading() + 180 + steps * 360.0f / Directions) * CandleDropDist;
    if (server.maps.IsWater(place) && MapData::MapIndexAt(place) == ship.Map()) return place;
  }
  // No direction has water on the ship's own map, so the candle goes where the ship is.
  return center;
}

// Stops at the first candle still burning, as those behind it end no sooner.
void ServerPruneCandles(ShipCombat& ship) {
  while (!ship.candles.empty() && ship.candles[0].end <= ship.NetworkTime()) ship.candles.RemoveAt(0);
}

}  // namespace saltmere
