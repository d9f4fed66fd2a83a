// The windows of trading and chance, as the game screen owns them.
#pragma once

#include "client/trade/login_bonus_window.h"
#include "client/trade/market_window.h"
#include "client/trade/mojo_window.h"

namespace saltmere {

struct TradeWindows {
  explicit TradeWindows(Session& session) : market(session), mojo(session), loginBonus(session) {}

  MarketWindow market;
  MojoWindow mojo;
  LoginBonusWindow loginBonus;
};

}  // namespace saltmere
