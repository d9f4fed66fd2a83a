// What the server accepts in each field of the economy document. The editor's boxes have the same bounds.
#pragma once

#include "platform/core/numbers.h"

namespace saltmere::EconomyLimits {

// Both ends included.
template <class T>
struct Bounds {
  T least;
  T most;

  constexpr void Apply(T& value) const { value = Clamp(value, least, most); }
  // For a field in which `unset` stands for the built-in value, as anything from 0 down does.
  constexpr void ApplyOr(T& value, T unset) const { value = value <= 0 ? unset : Clamp(value, least, most); }
  constexpr bool Holds(T value) const { return value >= least && value <= most; }
};

template <class T>
Bounds(T, T) -> Bounds<T>;

// Amounts, prices and hit points.
inline constexpr Bounds Amount{0, 2'000'000'000};
inline constexpr Bounds Damage{0, 10'000'000};
inline constexpr int MaxNameLength = 30;

inline constexpr int MaxTableEntries = 60;
inline constexpr Bounds Chance{0.0f, 100.0f};
inline constexpr Bounds Group{0, 9};

inline constexpr int MaxCoupons = 200;
inline constexpr Bounds CouponUses{0, 1'000'000};

inline constexpr int MaxCustomProducts = 100;
inline constexpr Bounds Pack{1, 1'000'000};
inline constexpr Bounds LotteryWinners{0, 50};

inline constexpr int MaxDamageMods = 2000;
inline constexpr int MaxDamageTargetLength = 20;
inline constexpr Bounds DamagePercent{-100, 10'000};

// Of NPC ships and towers. A shot look of -1 is the kind's own.
inline constexpr Bounds Range{5.0f, 200.0f};
inline constexpr Bounds Reload{0.5f, 120.0f};
inline constexpr Bounds ShotLook{-1, 4};

// The first two, and the special bonus, are percent.
inline constexpr Bounds CannonBonus{0.0f, 1000.0f};
inline constexpr Bounds CannonHit{1.0f, 100.0f};
inline constexpr Bounds CannonRange{5.0f, 300.0f};
inline constexpr Bounds CannonReload{0.3f, 60.0f};
inline constexpr int MaxSpecials = 100;
inline constexpr Bounds SpecialPercent{-100.0f, 1000.0f};

inline constexpr int MaxEvents = 100;
inline constexpr int MaxEventTimes = 24;
inline constexpr Bounds MinuteOfDay{0, 1439};
inline constexpr Bounds IntervalMinutes{1, 10'080};
inline constexpr Bounds LifetimeMinutes{0, 10'080};
inline constexpr Bounds EventCount{1, 20};
inline constexpr Bounds Gifts{1, 30};
inline constexpr Bounds GiftScatter{2.0f, 60.0f};
inline constexpr Bounds DotSize{1, 3};
inline constexpr Bounds ScalePercent{20, 500};

inline constexpr int MaxAdmirals = 20;
inline constexpr Bounds AdmiralKills{1, 100'000};

}  // namespace saltmere::EconomyLimits
