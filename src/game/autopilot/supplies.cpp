/*
 * Finds ammunition for a fight and buys stock from the market when the settings allow it. PickAmmo
 * takes the choices for the kind of fight and tries them in order, calling AutoBuy for one that
 * has run out. AutoBuy looks up a product, checks the balance, and only then takes the money and
 * adds the stock, so a refusal changes neither.
 */
#include "game/autopilot/supplies.h"

#include "game/data/game_data.h"
#include "game/data/market_db.h"
#include "game/ship/ship_combat.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

// The slot is added to this, which gives each slot a warning code of its own.
constexpr int NoMoneyWarning = 200;

struct AmmoChoice {
  int first;
  int second;
  bool autoBuy;
  int packs;
};

AmmoChoice ChoiceFor(const AutopilotSettings& ap, Fight fight) {
  // The order must match Fight::Slot: an event fight with harpoons gives 2 + 1 = 3, the last row.
  const AmmoChoice bySlot[] = {{ap.cannon1, ap.cannon2, ap.cannonAutoBuy, ap.cannonBuyPacks},
                               {ap.harpoon1, ap.harpoon2, ap.harpoonAutoBuy, ap.harpoonBuyPacks},
                               {ap.evCannon1, ap.evCannon2, ap.evCannonAutoBuy, ap.evCannonBuyPacks},
                               {ap.evHarpoon1, ap.evHarpoon2, ap.evHarpoonAutoBuy, ap.evHarpoonBuyPacks}};
  return bySlot[fight.Slot()];
}

const MarketDB::Product* ProductFor(const GameData& data, int slot, bool allowCookies) {
  for (const MarketDB::Product& product : data.Products()) {
    if (product.kind != MarketDB::Kind::Stock || product.item != slot || data.ProductHidden(product.id))
      continue;
    if (product.currency != Currency::Gem && (allowCookies || product.currency != Currency::Cookie))
      return &product;
  }
  return nullptr;
}

const char* MoneyWord(Currency currency) {
  return currency == Currency::Cookie ? "Kurabiye Adam" : currency == Currency::Coral ? "inci" : "altın";
}

}  // namespace

std::optional<int> PickAmmo(ShipCombat& ship, const AutopilotSettings& ap, Fight fight) {
  if (fight.cannons && ship.EquippedCannonCount() <= 0) return std::nullopt;
  const AmmoChoice choice = ChoiceFor(ap, fight);
  for (const int ammo : {choice.first, choice.second}) {
    if (ammo < 0) continue;
    // Buying is tried only at zero stock. With autoBuy on, an empty first choice is bought before
    // the second is considered, even if that one is aboard.
    if (ship.Stock(ammo) > 0 || (choice.autoBuy && AutoBuy(ship, ammo, choice.packs, false))) return ammo;
  }
  return std::nullopt;
}

bool AutoBuy(ShipCombat& ship, int slot, int packs, bool allowCookies) {
  const MarketDB::Product* product = ProductFor(ship.data, slot, allowCookies);
  if (!product) return false;

  // Widened before the multiplication: 999 packs at 3,000,000 each come to 2,997,000,000, more
  // than a 32-bit int holds.
  const int64_t total = int64_t{PriceOf(*product, ship.IsVip())} * packs;
  const int64_t amount = int64_t{product->packSize} * packs;
  const char* money = MoneyWord(product->currency);
  // The order is all or nothing: too little money for every pack buys none.
  if (ship.Balance(product->currency) < total) {
    ship.WarnOnce(NoMoneyWarning + slot,
                  fmt::format("Yardımcı Kaptan: {} almak için yeterli {} yok", product->name, money));
    return false;
  }
  ship.Wallet(product->currency) -= total;
  ship.stock.Increase(slot, amount);
  ship.TargetToast(fmt::format("Yardımcı Kaptan marketten aldı: {} {} ({} {})", N0(amount), product->name,
                               N0(total), money));
  return true;
}

}  // namespace saltmere
