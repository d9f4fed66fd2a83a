// The black market: each hour's sealed bids. Every bid is paid for good, and the highest single one wins.
#pragma once

#include "game/ship/server_context.h"
#include "game/trade/auction_db.h"
#include "platform/core/store_file.h"

namespace saltmere {

class LootGrants;
class ShipCombat;

class AuctionStore {
 public:
  struct Bid {
    int id = 0;
    std::string name;
    // The bidder's highest single bid, not a sum.
    int64_t total = 0;

    RECORD_FIELDS(id, name, total);
  };

  struct LotState {
    int lot = 0;
    std::vector<Bid> bids;
    int leaderId = 0;
    std::string leaderName;
    int64_t leaderTotal = 0;

    // An equal bid never takes the lead.
    void LeadIfHighest(const Bid& bid);

    RECORD_FIELDS(lot, bids, leaderId, leaderName, leaderTotal);
  };

  struct State {
    int64_t hourKey = 0;
    std::vector<LotState> lots;

    RECORD_FIELDS(hourKey, lots);
  };

  AuctionStore(ServerContext& server, LootGrants& loot);

  void Tick();
  void SaveNow() { state.SaveNow(); }
  // Gives each lot to its leader and lets the hour go on without bids. Returns how many had a leader.
  int ResolveNow();

  AuctionView ViewFor(int playerId) const;

 private:
  int64_t HourKey() const;
  float SecondsLeft() const;
  void NewRound(int64_t hourKey);
  // The caller saves the store in the same frame, without the leaders who have now been paid.
  int Resolve();
  void Award(int winnerId, const AuctionDB::Lot& item);
  void ServerAuctionWon(ShipCombat& ship, const AuctionDB::Lot& item);

  Refusal TakeBid(ShipCombat& ship, int slot, int lotId, int amount);
  void SendView(ShipCombat& ship) const;

  void Rekey(int oldId, int newId);
  void Forget(int playerId);

  ServerContext& server;
  LootGrants& loot;
  StoreFile<State> state;
  Interval hourCheck{1};
};

}  // namespace saltmere
