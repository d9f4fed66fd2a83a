// The daily lottery: each bottle of blood mojo is a ticket for the draw a minute after the game's midnight.
#pragma once

#include "game/ship/server_context.h"
#include "game/trade/cauldron.h"
#include "platform/core/store_file.h"

namespace saltmere {

class LootGrants;
class ShipCombat;

class LotteryStore {
 public:
  struct Ticket {
    int id = 0;
    std::string name;
    int count = 0;

    RECORD_FIELDS(id, name, count);
  };

  // Days are written yyyymmdd.
  struct State {
    int day = 0;
    std::vector<Ticket> tickets;
    int lastDay = 0;
    std::vector<std::string> lastResults;

    RECORD_FIELDS(day, tickets, lastDay, lastResults);
  };

  LotteryStore(ServerContext& server, LootGrants& loot);

  void Tick();
  void SaveNow() { state.SaveNow(); }
  // Draws the tickets thrown so far and lets the day go on. Returns the number of winners.
  int DrawNow();

  std::string AdminStatus() const;
  LotteryView ViewFor(int playerId) const;

 private:
  int DrawDay() const;
  float SecondsLeft() const;
  // Uses the tickets up. The caller saves the store in the same frame as the prizes.
  void Draw();
  void Grant(int winnerId, int tier);
  void ServerLotteryPrize(ShipCombat& ship, int tier);

  Refusal ThrowBottles(ShipCombat& ship, int count);
  void AddTickets(const ShipCombat& ship, int count);
  void SendView(ShipCombat& ship) const;

  void Rekey(int oldId, int newId);
  void Forget(int playerId);

  ServerContext& server;
  LootGrants& loot;
  StoreFile<State> state;
  Interval dayCheck{2};
};

}  // namespace saltmere
