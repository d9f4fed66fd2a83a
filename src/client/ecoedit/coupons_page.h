// The page on which coupons are made, limited and given their rewards.
#pragma once

#include "client/ecoedit/reward_tables.h"
#include "platform/core/date.h"

namespace saltmere {

struct EcoLine;

class CouponsPage final : public EconomyPage {
 public:
  CouponsPage(EconomyEditor& editor, RewardTables& tables)
      : EconomyPage(editor, AdminMode::Coupons), tables(tables) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawPopups() override { tables.DrawEcoPicker(); }
  void DrawNewCode(const EcoLine& line);
  void DrawNewExpiry(const EcoLine& line);
  void AddCoupon(const std::string& code, Ticks expires);
  void DrawCoupons(const Rect& area);
  void DrawCoupon(const EcoLine& row, LootDB::Coupon& coupon);
  void DrawSelected(const Rect& area, LootDB::Coupon& coupon);
  void DrawRewards(const Rect& area);
  void DrawAmount(const EcoLine& row, int index, LootDB::Entry& entry);
  LootDB::Coupon* Find(std::string_view code) const;
  void Select(const std::string& code);

  RewardTables& tables;
  std::string ecoNewCoupon;
  int ecoNewCouponUses = 0;
  bool ecoNewHasExpiry = false;
  // In the game's time; the day may be one that its month does not have.
  DateTime ecoNewDate;
  std::string ecoCouponSel;
  Vec2 ecoCouponScroll;
  Vec2 ecoCouponRewScroll;
};

}  // namespace saltmere
