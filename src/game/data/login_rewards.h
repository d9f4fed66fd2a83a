// What the login calendar gives, day by day, and what its chest holds.
#pragma once

#include <span>

namespace saltmere {

inline constexpr int LoginDays = 28;
inline constexpr int LoginMilestone = 10;

struct LoginReward {
  // What `stock` holds for a currency.
  static constexpr int Gold = -1;
  static constexpr int Pearls = -2;
  static constexpr int Gems = -3;

  const char* name;
  const char* icon;
  int stock;
  int amount;
};

// One for each claimed day, in order.
std::span<const LoginReward, LoginDays> LoginRewards();
std::span<const LoginReward> LoginChest();

}  // namespace saltmere
