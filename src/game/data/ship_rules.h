// The fixed numbers of a player ship's rules, which the server applies and the windows explain.
// Times are seconds unless the name says otherwise.
#pragma once

#include <array>
#include <cstdint>

namespace saltmere {

// Combat.
inline constexpr float HitChanceMin = 0.8f;
inline constexpr float HitChanceMax = 0.95f;
inline constexpr float SalvoLuckMin = 0.98f;
inline constexpr float SalvoLuckMax = 1.02f;
inline constexpr float RepairInterval = 3;
inline constexpr float RespawnHpNormal = 0.1f;
inline constexpr float AutoRespawnDelay = 5;
inline constexpr int PvpAchievement = 2;

// Items.
inline constexpr float ArmorDamageTaken = 0.9f;
inline constexpr float PowderDamageBonus = 1.1f;
inline constexpr float EagleRangeBonus = 1.15f;
inline constexpr float EagleDamageMul = 0.9f;
inline constexpr float WindSpeedBonus = 1.25f;
inline constexpr float WindDuration = 10;
inline constexpr float WindCooldown = 5;
inline constexpr float ScoutDuration = 300;
inline constexpr float TeleportDelay = 10;

// Candles.
inline constexpr float CandleDuration = 300;
inline constexpr float CandleDropDist = 5;
inline constexpr float CandleRange = 10;
inline constexpr float CandleEpPerCandle = 0.1f;
inline constexpr int CandleMaxLit = 10;
inline constexpr int CandleMaxStack = 5;
inline constexpr float CandleCooldown = 10;

// Capture.
inline constexpr float CaptureHpRatio = 0.3f;
inline constexpr float CaptureShare = 0.1f;
inline constexpr float CaptureCooldown = 3;
inline constexpr float CaptureRange = 10;
inline constexpr float PlayerCaptureLock = 3600;

// What a VIP has, beside what everyone has.
inline constexpr int VipDays = 30;
inline constexpr float VipDiscount = 0.05f;
inline constexpr int VipRepairMul = 3;
inline constexpr float RespawnHpVip = 0.2f;
inline constexpr int ApHoursVipBonus = 4;
inline constexpr int MaxQuestsNormal = 2;
inline constexpr int MaxQuestsVip = 3;
inline constexpr float QuitDelayNormal = 30;
inline constexpr float QuitDelayVip = 10;
inline constexpr float QuitCombatBlock = 3;

// Progress.
inline constexpr int MaxPirateLevel = 4;
// By the pirate level whose exam the experience opens.
inline constexpr std::array<int64_t, MaxPirateLevel + 1> LevelExamXp{0, 0, 80'000, 250'000, 600'000};
inline constexpr int LogMax = 120;
inline constexpr double RenameCooldownHours = 24;
inline constexpr int CrewSlots = 5;
inline constexpr float BaseSight = 35;
inline constexpr float UnlimitedSight = 100'000;

// The counters of a ship's statistics.
inline constexpr int StatNpc = 0;
inline constexpr int StatPlayer = 1;
inline constexpr int StatMonster = 2;
inline constexpr int StatCapture = 3;
inline constexpr int StatChest = 4;
inline constexpr int StatWreck = 5;
inline constexpr int StatCount = 6;

}  // namespace saltmere
