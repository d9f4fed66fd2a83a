/*
 * Offers the day's login reward on the daily check and pays it when the player claims it. Both
 * paths first bring the account to the current month and then ask LoginClaimable, so an offer
 * promises nothing that the claim does not check again. The account keeps the claim counts and the
 * last claimed day, while the ship's own state remembers which day was offered.
 */
#include "game/trade/login_bonus.h"

#include "game/account/player_account.h"
#include "game/data/calendar.h"
#include "game/data/login_rewards.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/trade/protocol.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

struct LoginOffer {
  int loginShownDay = 0;
  Interval claimPace{0.5};
};

void LoginNormalize(PlayerAccount& account, Ticks now) {
  // The exchange stores the current month either way; the claims restart only if the month
  // differed. The lifetime total is left alone, so milestones run on across months.
  if (std::exchange(account.loginMonth, MonthKey(now)) != MonthKey(now)) account.loginClaims = 0;
}

bool LoginClaimable(const PlayerAccount& account, Ticks now) {
  return account.loginDay != DayKey(now) && account.loginClaims < LoginDays;
}

void GiveLoginReward(ShipCombat& ship, const LoginReward& reward) {
  switch (reward.stock) {
    case LoginReward::Gold: return ship.gold += reward.amount;
    case LoginReward::Pearls: return ship.coral += reward.amount;
    case LoginReward::Gems: return ship.gems += reward.amount;
    default: return ship.stock.Increase(reward.stock, reward.amount);
  }
}

// Returns the toast.
std::string GiveNextReward(ShipCombat& ship, PlayerAccount& account) {
  // The count before this claim is the index: the third claim of a month finds 2 here and pays the
  // entry at index 2. The clamp keeps the index inside the list.
  const LoginReward& reward = LoginRewards()[Clamp(account.loginClaims, 0, LoginDays - 1)];
  GiveLoginReward(ship, reward);
  ++account.loginClaims;
  account.loginTotal = SaturatingAdd(account.loginTotal, 1);
  // This closes the day: LoginClaimable refuses until the day key changes.
  account.loginDay = DayKey(ship.UtcNow());

  std::string toast = fmt::format("Aylık giriş bonusu: +{} {}", N0(reward.amount), reward.name);
  // Tested after the increment, so a total of 0 never opens the chest. The chest comes on top of
  // the day's reward.
  if (account.loginTotal % LoginMilestone == 0) {
    for (const LoginReward& gift : LoginChest()) GiveLoginReward(ship, gift);
    toast += fmt::format("  •  {}. giriş hediye sandığı açıldı!", account.loginTotal);
    ship.ServerLog(fmt::format("Giriş hediye sandığı ({}. giriş)", account.loginTotal));
  }
  ship.ServerLog(fmt::format("Aylık giriş bonusu ({}. gün): {} {}", account.loginClaims, N0(reward.amount),
                             reward.name));
  return toast;
}

}  // namespace

LoginBonus::LoginBonus(ServerContext& server) : server(server) {
  OnCommand(server, CmdClaimLoginBonus, this, &LoginBonus::Claim);
  server.events.dailyCheck.Connect(std::bind_front(&LoginBonus::ServerLoginBonusTick, this));
  // A ship that the autopilot kept at sea has made its offer to a client that is gone.
  server.events.joined.Connect([](ShipCombat& ship) { ship.State<LoginOffer>().loginShownDay = 0; });
}

void LoginBonus::ServerLoginBonusTick(ShipCombat& ship) {
  // Leaves before the day is marked, so a ship without an owner does not use up its offer.
  if (!ship.HasOwner()) return;
  const Ticks now = server.clock.UtcNow();
  // Marks the day even if nothing turns out to be claimable. A player who stays on past midnight
  // has a new day key and gets the next offer.
  if (std::exchange(ship.State<LoginOffer>().loginShownDay, DayKey(now)) == DayKey(now)) return;

  PlayerAccount& account = *ship.account;
  LoginNormalize(account, now);
  if (LoginClaimable(account, now))
    ship.Send(TargetLoginBonusRpc, account.loginClaims, account.loginTotal, true);
}

void LoginBonus::Claim(ShipCombat& ship) {
  if (!ship.State<LoginOffer>().claimPace.Due(server.clock.Time())) return;
  PlayerAccount& account = *ship.account;
  LoginNormalize(account, server.clock.UtcNow());
  if (LoginClaimable(account, server.clock.UtcNow())) {
    ship.TargetToast(GiveNextReward(ship, account));
    server.ships.CaptureAndSave(ship);
  } else {
    ship.TargetToast("Bugünün ödülünü zaten aldın.");
  }
  // Sent whether or not a reward was given; a claim stopped by the pause above gets no answer.
  ship.Send(TargetLoginBonusClosedRpc);
}

}  // namespace saltmere
