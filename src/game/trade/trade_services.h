// Trading and chance, as the server owns them and the higher floors use them.
#pragma once

#include "game/trade/auction_store.h"
#include "game/trade/coupons.h"
#include "game/trade/login_bonus.h"
#include "game/trade/lottery_store.h"
#include "game/trade/muzayede_store.h"

namespace saltmere {

struct ShipServices;

struct TradeServices {
  TradeServices(ServerContext& server, ShipServices& ship);
  TradeServices(const TradeServices&) = delete;

  AuctionStore auction;
  MuzayedeStore muzayede;
  LotteryStore lottery;
  Coupons coupons;
  LoginBonus loginBonus;
};

}  // namespace saltmere
