// The page that sets how many win each prize of the daily lottery.
#pragma once

#include "client/ecoedit/reward_tables.h"

namespace saltmere {

class LotteryPage final : public EconomyPage {
 public:
  LotteryPage(EconomyEditor& editor, RewardTables& tables)
      : EconomyPage(editor, AdminMode::Lottery), tables(tables) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawTier(const Rect& box, int tier);
  std::string RewardsText(int tier) const;

  RewardTables& tables;
};

}  // namespace saltmere
