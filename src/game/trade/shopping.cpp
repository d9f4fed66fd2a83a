/*
 * Words what a player owns, pays or lacks, and checks and takes money from a ship. Charge builds
 * on CheckFunds, which words its refusal with ShortOfText.
 */
#include "game/trade/shopping.h"

#include "game/data/market_db.h"
#include "game/ship/notices.h"
#include "game/ship/ship_combat.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using MarketDB::Kind;

std::string FittingText(int inDepot, int aboard) {
  return fmt::format("Depo: {}  Gemi: {}", N0(inDepot), N0(aboard));
}

}  // namespace

// Other kinds are never owned in this sense and give false. Crew counts whether it is in the depot
// or aboard.
bool OwnsProduct(const ShipCombat& ship, const MarketDB::Product& product) {
  if (product.kind == Kind::Design) return ship.OwnsDesign(product.item);
  return product.kind == Kind::Crew && (ship.crewDepot[product.item] > 0 || ship.crewShip[product.item] > 0);
}

std::string AlreadyOwnedText(const MarketDB::Product& product) {
  return product.name +
         (product.kind == Kind::Crew ? " zaten mürettebatında!" : " tasarımına zaten sahipsin!");
}

std::string OwnedText(const ShipCombat& ship, const MarketDB::Product& product) {
  switch (product.kind) {
    case Kind::Stock: return fmt::format("Stok: {}", N0(ship.Stock(product.item)));
    case Kind::Cannon: return FittingText(ship.DepotCannon(product.item), ship.ShipCannon(product.item));
    case Kind::Sail: return FittingText(ship.sailDepot[product.item], ship.sailShip[product.item]);
    case Kind::Vip: return ship.IsVip() ? "VIP bitiş: " + VipText(ship.vipUntil, ship.UtcNow()) : "";
    // Designs and crew end up here; an empty text means that there is nothing to show.
    default: return OwnsProduct(ship, product) ? "Sahipsin ✔" : "";
  }
}

std::string CartFullText() { return fmt::format("Sepette en fazla {} farklı ürün olabilir!", MaxCartItems); }

// Sums of 0 are left out: 50 gold, 0 pearls and 3 coral read "50 altın + 3 mercan". If nothing was
// paid, it still says 0 gold.
std::string PaidText(int64_t gold, int64_t pearls, int64_t coral) {
  std::vector<std::string> parts;
  if (gold > 0) parts.push_back(fmt::format("{} altın", N0(gold)));
  if (pearls > 0) parts.push_back(fmt::format("{} inci", N0(pearls)));
  if (coral > 0) parts.push_back(fmt::format("{} mercan", N0(coral)));
  return parts.empty() ? "0 altın" : Join(parts, " + ");
}

// The names and the words shown differ: Currency::Coral is told as "inci" and Currency::Gem as
// "mercan".
const char* ShortOfText(Currency currency) {
  switch (currency) {
    case Currency::Coral: return "Yeterli incin yok";
    case Currency::Gem: return "Yeterli mercanın yok";
    case Currency::Cookie: return "Yeterli kurabiye adamın yok";
    default: return "Yeterli altının yok";
  }
}

std::string LeadingBidText(std::string_view itemName) {
  return fmt::format("Teklifin alındı! {}: en yüksek teklif şu an sende.", itemName);
}

// A balance equal to the amount is enough.
Refusal CheckFunds(const ShipCombat& ship, Currency currency, int64_t amount) {
  if (ship.Balance(currency) >= amount) return {};
  return fmt::format("{}!", ShortOfText(currency));
}

// Takes all or nothing: a refusal leaves the wallet untouched, so callers can simply pass it on.
Refusal Charge(ShipCombat& ship, Currency currency, int64_t amount) {
  if (auto refusal = CheckFunds(ship, currency, amount)) return refusal;
  ship.Wallet(currency) -= amount;
  return {};
}

}  // namespace saltmere
