// Rolls loot tables for players, hands over what comes of it, and tells them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/loot.h"
#include "game/ship/server_context.h"
#include "platform/core/object.h"

namespace saltmere {

class ShipCombat;
class Targetable;
struct PlayerAccount;

// Who has dealt how much damage to a target, in the order of their first hits.
class DamageLedger {
 public:
  struct Entry {
    Handle<ShipCombat> ship;
    int64_t damage;
  };

  void Add(ShipCombat& ship, int64_t damage);
  void Clear() { entries.clear(); }
  // Those who are still at sea and have dealt any.
  std::vector<Entry> Shareholders() const;

 private:
  std::vector<Entry> entries;
};

enum class LootToast { Off, On };

class LootGrants {
 public:
  explicit LootGrants(ServerContext& server) : server(server) {}

  // Returns what dropped, in words; empty when nothing did.
  std::string ServerGrantLoot(ShipCombat& ship, std::string_view key, float mul, const std::string& source,
                              LootToast toast);
  void GrantTreasureLoot(ShipCombat& ship);
  void GrantWreckLoot(ShipCombat& ship, float mul);
  void GrantIceChestLoot(ShipCombat& ship);

  // Divides one roll of the table by damage dealt, and returns those who had a share.
  std::vector<ShipCombat*> ShareLoot(std::string_view key, const DamageLedger& ledger,
                                     const std::string& title, Targetable& target,
                                     const ShipCombat* lastHitter);

  // For an account without a ship; the caller saves it.
  std::string GrantOffline(PlayerAccount& account, std::string_view key);

  // Credits an account whether it is at sea or not, writes the line into its logbook, shows it to a
  // player who is there, and saves. An empty line says nothing. False when there is no such account.
  bool Credit(int accountId, std::span<const LootDB::Roll> goods, const std::string& line);

 private:
  void GiveShare(ShipCombat& ship, std::span<const LootDB::Roll> rolls, double share, std::string& gains);

  ServerContext& server;
};

// For an account without a ship.
void AppendToLogbook(PlayerAccount& account, std::string line);

}  // namespace saltmere
