/*
 * Turns rolls of loot tables into goods and words. A roll goes to one ship, is split by damage
 * among several, or is paid into an account that has no ship. GiveRoll does the paying in each
 * case, and the text is made from the same roll, so that messages and goods agree.
 */
#include "game/ship/loot_grants.h"

#include <algorithm>

#include "game/account/account_store.h"
#include "game/data/loot_tables.h"
#include "game/data/loot_text.h"
#include "game/ship/account_binding.h"
#include "game/ship/notices.h"
#include "game/ship/rewards.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/lists.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// Only cannons and designs that were not refunded get a toast of their own.
void AnnounceRareFind(ShipCombat& ship, const LootDB::Roll& roll, const std::string& source,
                      const std::string& text) {
  if (roll.type == LootType::Design && !roll.refund) {
    ship.TargetToast(
        fmt::format("İNANILMAZ! {}: {} çıktı! Gemim > Tasarımı değiştir'den seçebilirsin.", source, text));
  } else if (roll.type == LootType::Cannon) {
    ship.TargetToast(fmt::format("{}: {} çıktı! Gemim'den gemine takabilirsin.", source, text));
  }
}

}  // namespace

void DamageLedger::Add(ShipCombat& ship, int64_t damage) {
  const auto known = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.ship.Is(ship); });
  if (known == entries.end()) return entries.push_back({ship, damage});
  // A sum too large for the type stays at its limit and does not wrap to a negative one.
  known->damage = SaturatingAdd(known->damage, damage);
}

std::vector<DamageLedger::Entry> DamageLedger::Shareholders() const {
  std::vector<Entry> holders = entries;
  // ShareLoot needs both tests: it dereferences each ship and divides by the sum of the damage,
  // which is thus above 0.
  std::erase_if(holders, [](const Entry& entry) { return !entry.ship || entry.damage <= 0; });
  return holders;
}

std::string LootGrants::ServerGrantLoot(ShipCombat& ship, std::string_view key, float mul,
                                        const std::string& source, LootToast toast) {
  // The callback tells the roll which designs the ship has already.
  const auto rolls = LootDB::RollTable(LootDB::Get(server.data, key), server.random, mul,
                                       [&](int design) { return ship.OwnsDesign(design); });
  if (rolls.empty()) return {};

  std::vector<std::string> texts;
  std::vector<int> types;
  for (const LootDB::Roll& roll : rolls) {
    GiveRoll(ship, roll);
    // Texts and types run in step, one entry of each for a roll.
    texts.push_back(LootDB::RollText(server.data, roll));
    types.push_back(static_cast<int>(roll.type));
    AnnounceRareFind(ship, roll, source, texts.back());
  }
  ship.Send(TargetLootLinesRpc, source, texts, types, toast == LootToast::On);
  std::string summary = Join(texts, ", ");
  ship.ServerLog(source + ": " + summary);
  return summary;
}

void LootGrants::GrantTreasureLoot(ShipCombat& ship) {
  ServerGrantLoot(ship, LootKey::Sparkle, 1, "Pırıltıdan çıktı", LootToast::On);
}

void LootGrants::GrantWreckLoot(ShipCombat& ship, float mul) {
  // A factor below 1 counts as 1, so wreck loot is never cut.
  ServerGrantLoot(ship, LootKey::Wreck, std::max(1.0f, mul), "Gemi enkazından çıktı", LootToast::Off);
}

void LootGrants::GrantIceChestLoot(ShipCombat& ship) {
  ServerGrantLoot(ship, LootKey::IceChest, 1, "Buz Sandığından çıktı", LootToast::Off);
}

std::vector<ShipCombat*> LootGrants::ShareLoot(std::string_view key, const DamageLedger& ledger,
                                               const std::string& title, Targetable& target,
                                               const ShipCombat* lastHitter) {
  const std::vector<DamageLedger::Entry> holders = ledger.Shareholders();
  if (holders.empty()) return {};
  double total = 0;
  for (const auto& holder : holders) total += static_cast<double>(holder.damage);
  // One roll for all, made before anybody is paid, so each holder gets a part of the same goods.
  // It belongs to no single ship, so no owned designs are passed.
  const auto rolls = LootDB::RollTable(LootDB::Get(server.data, key), server.random);

  std::vector<ShipCombat*> ships;
  for (const auto& holder : holders) {
    ShipCombat& ship = *ships.emplace_back(holder.ship.Get());
    const double share = static_cast<double>(holder.damage) / total;
    std::string gains;
    GiveShare(ship, rolls, share, gains);
    // The last hitter gets its share but no assist; with a null lastHitter every holder gets one.
    if (&ship != lastHitter) server.events.assistedKill(ship, target);

    const std::string percent = Decimal(share * 100, 1);
    ship.TargetToast(fmt::format("{}! Hasar payın %{}{}", title, percent, gains));
    ship.ServerLog(fmt::format("{} (hasar payı %{}{})", title, percent, gains));
  }
  return ships;
}

void LootGrants::GiveShare(ShipCombat& ship, std::span<const LootDB::Roll> rolls, double share,
                           std::string& gains) {
  // Works on a copy, since the amount is changed below and the next holder needs the full one.
  for (LootDB::Roll roll : rolls) {
    if (roll.type == LootType::Design) continue;
    // A quarter of 100 is 25. A share of 0.1 in 2 rounds to 0 and is raised to 1, so the parts can
    // add up to more than the roll.
    roll.amount = std::max(1, RoundToInt(share * roll.amount));
    GiveRoll(ship, roll);
    gains += (gains.empty() ? ": +" : ", +") + LootDB::RollText(server.data, roll);
  }
}

std::string LootGrants::GrantOffline(PlayerAccount& account, std::string_view key) {
  // Bit n stands for design n: 5, binary 101, means designs 0 and 2.
  const auto owns = [&](int design) {
    return static_cast<uint32_t>(account.ownedDesigns) >> (design & 31) & 1;
  };
  std::vector<std::string> texts;
  for (const LootDB::Roll& roll : LootDB::RollTable(LootDB::Get(server.data, key), server.random, 1, owns)) {
    GiveRoll(account, roll);
    texts.push_back(LootDB::RollText(server.data, roll));
  }
  return Join(texts, " + ");
}

bool LootGrants::Credit(int accountId, std::span<const LootDB::Roll> goods, const std::string& line) {
  PlayerAccount* account = server.accounts.GetById(accountId);
  if (!account) return false;

  ShipCombat* ship = server.ships.LiveShip(accountId);
  // The goods go to the ship if there is one and otherwise to the account, not to both.
  for (const LootDB::Roll& roll : goods) ship ? GiveRoll(*ship, roll) : GiveRoll(*account, roll);
  if (ship && !line.empty()) {
    ship->TargetToast(line);
    ship->ServerLog(line);
  } else if (!line.empty()) {
    AppendToLogbook(*account, LogbookLine(server.clock.UtcNow(), line));
  }
  // Comes last, so that the save follows both the goods and the line.
  server.ships.CaptureAndSave(*account);
  return true;
}

void AppendToLogbook(PlayerAccount& account, std::string line) {
  EnsureHoldings(account);
  auto& lines = account.logbook;
  lines.push_back(std::move(line));
  // Trims after adding, so the new line stays and the oldest give way.
  KeepNewest(lines, LogMax);
}

}  // namespace saltmere
