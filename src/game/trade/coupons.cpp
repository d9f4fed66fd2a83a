/*
 * Takes a typed code through stages that each may refuse: the attempt limiter kept on the ship,
 * the lookup among active coupons, then the coupon's own limits. Only after these does it count
 * the use, pay the loot and save the ship. A refusal and a success go out through the same reply,
 * so each request gets one answer.
 */
#include "game/trade/coupons.h"

#include "game/account/player_account.h"
#include "game/data/economy_rules.h"
#include "game/data/economy_store.h"
#include "game/data/loot_tables.h"
#include "game/ship/loot_grants.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/trade/protocol.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr int MaxWrongCodes = 10;
constexpr double WrongCodeWindow = 600;

struct CouponAttempts {
  Interval pace{1.5};
  int couponFails = 0;
  double couponFailReset = -1;

  Refusal Begin(double now) {
    // Comes first, so an attempt made too soon neither opens a window nor counts as a wrong code.
    if (!pace.Due(now)) return "Çok hızlı denedin, biraz bekle.";
    // The window is fixed and does not slide with later failures: opened at second 1000, it holds
    // its count until the clock passes 1600.
    if (now > couponFailReset) {
      couponFails = 0;
      couponFailReset = now + WrongCodeWindow;
    }
    if (couponFails >= MaxWrongCodes) return "Çok fazla hatalı deneme. 10 dakika sonra tekrar dene.";
    return {};
  }
};

const LootDB::Coupon* FindActive(const GameData& data, const std::string& typed) {
  const auto code = LootDB::NormalizeCoupon(typed);
  const LootDB::Coupon* coupon = code ? LootDB::FindCoupon(data, *code) : nullptr;
  return coupon && coupon->active ? coupon : nullptr;
}

Refusal CheckCoupon(const ShipCombat& ship, const LootDB::Coupon& coupon) {
  for (const std::string& used : ship.account->usedCoupons) {
    if (EqualsIgnoreCase(used, coupon.code)) return "Bu kuponu zaten kullandın.";
  }
  // An expiry or a use limit of 0 means that there is none.
  if (coupon.expires > 0 && coupon.expires < ship.UtcNow()) return "Bu kuponun süresi doldu.";
  if (coupon.maxUses > 0 && coupon.used >= coupon.maxUses) return "Bu kuponun kullanım hakkı doldu.";
  // Checked before anything is counted, so an empty table cannot cost the player the coupon's
  // single use.
  if (LootDB::Get(ship.data, LootKey::Coupon(coupon.code)).entries.empty()) {
    return "Bu kuponun ödülü henüz belirlenmedi.";
  }
  return {};
}

}  // namespace

Coupons::Coupons(ServerContext& server, LootGrants& loot) : server(server), loot(loot) {
  OnCommand(server, CmdRedeemCoupon, this, &Coupons::Redeem);
}

void Coupons::Redeem(ShipCombat& ship, const std::string& typed) {
  const auto refuse = [&](const std::string& reason) { ship.Send(TargetCouponResultRpc, false, reason); };
  CouponAttempts& attempts = ship.State<CouponAttempts>();
  if (const Refusal refusal = attempts.Begin(server.clock.Time())) return refuse(*refusal);

  const LootDB::Coupon* coupon = FindActive(server.data, typed);
  if (!coupon) {
    // Unknown and inactive codes count as wrong; a real coupon that CheckCoupon refuses does not.
    ++attempts.couponFails;
    return refuse("Geçersiz kupon kodu.");
  }
  if (const Refusal refusal = CheckCoupon(ship, *coupon)) return refuse(*refusal);
  ship.Send(TargetCouponResultRpc, true, Grant(ship, coupon->code));
}

std::string Coupons::Grant(ShipCombat& ship, const std::string& code) {
  server.economy.CountCouponUse(code);
  // Must precede the save below, so that the mark and the loot are captured together.
  ship.account->usedCoupons.push_back(code);
  const std::string gains = loot.ServerGrantLoot(ship, LootKey::Coupon(code), 1, "Kupon", LootToast::On);
  server.ships.CaptureAndSave(ship);
  // The use stands even when the roll gives nothing. Otherwise "a, b" becomes "+a, +b".
  if (gains.empty()) return "Kupon kullanıldı (bu sefer şans ödülü çıkmadı).";
  return "Kupon kullanıldı: +" + Replace(gains, ", ", ", +");
}

}  // namespace saltmere
