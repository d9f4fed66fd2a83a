// Ending the lottery and the auctions ahead of their time, and closing a player's stall.
#pragma once

#include "game/ship/server_context.h"

namespace saltmere {

class ShipCombat;
struct TradeServices;

class AuctionCommands {
 public:
  AuctionCommands(ServerContext& server, TradeServices& trade);

 private:
  void SendLotteryStatus(ShipCombat& admin) const;
  void DrawLottery(ShipCombat& admin);
  void EndAuction(ShipCombat& admin, int which);
  void SendStalls(ShipCombat& admin, int sellerId) const;
  void CloseStall(ShipCombat& admin, int listingId, int sellerId);

  ServerContext& server;
  TradeServices& trade;
};

}  // namespace saltmere
