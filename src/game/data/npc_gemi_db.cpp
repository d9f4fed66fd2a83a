/*
 * Works out the values of a numbered ship from its number alone. Tier picks the base value and
 * Step says how far the ship stands above the first of its tier; Scaled joins the two for all but
 * the range, which depends on the tier alone. Ship 17 is step 6 of tier 2, so its hit points are
 * 18,000 * (1 + 6 * 0.12) = 30,960.
 */
#include "game/data/npc_gemi_db.h"

#include <array>

#include "platform/core/numbers.h"

namespace saltmere::NpcGemiDB {
namespace {

constexpr int TierCount = 4;
constexpr int ShipsPerTier = 10;

// The first ship of each tier.
using ByTier = std::array<int, TierCount>;
constexpr ByTier BaseHp{6000, 18'000, 40'000, 80'000};
constexpr ByTier BaseDmg{500, 1200, 2200, 3200};
constexpr ByTier BaseGold{6000, 18'000, 0, 0};
constexpr ByTier BaseCoral{0, 0, 600, 1500};
constexpr ByTier BaseXp{600, 1800, 4500, 9000};

constexpr float HpPerStep = 0.12f;
constexpr float DamagePerStep = 0.08f;
constexpr float RewardPerStep = 0.1f;
constexpr float DamageSpread = 1.3f;
constexpr float BaseRange = 22;
constexpr float RangePerTier = 0.5f;

// Counts from 0 within the tier. The clamp here reaches 41 while the one in Tier stops at 40, so
// ship 41 becomes step 10 of tier 4; a fifth tier would index past the base arrays.
int Step(int number) { return Clamp(number, 1, Count) - 1 - ShipsPerTier * (Tier(number) - 1); }

int Scaled(const ByTier& base, float perStep, int number) {
  return RoundToInt((static_cast<float>(Step(number)) * perStep + 1) *
                    static_cast<float>(base[Tier(number) - 1]));
}

}  // namespace

std::string Name(int number) {
  return number == AdmiralOf16 ? "Admiral 16" : "Gemi " + std::to_string(number);
}

// The names are built on the first call and live until the program ends, so the span stays valid.
std::span<const std::string> AllNames() {
  static const auto Names = [] {
    std::array<std::string, Count> names;
    for (int i = 0; i < Count; ++i) names[i] = Name(i + 1);
    return names;
  }();
  return Names;
}

std::string SpriteKey(int number) { return "npc_" + std::to_string(number); }

int Tier(int number) { return (Clamp(number, 1, TierCount * ShipsPerTier) - 1) / ShipsPerTier + 1; }
int Hp(int number) { return Scaled(BaseHp, HpPerStep, number); }
int MinDmg(int number) { return Scaled(BaseDmg, DamagePerStep, number); }
// Taken from the rounded least damage: ship 17 has 1776, and 1776 * 1.3 rounds to 2309.
int MaxDmg(int number) { return RoundToInt(static_cast<float>(MinDmg(number)) * DamageSpread); }
int Gold(int number) { return Scaled(BaseGold, RewardPerStep, number); }
int Coral(int number) { return Scaled(BaseCoral, RewardPerStep, number); }
int Xp(int number) { return Scaled(BaseXp, RewardPerStep, number); }
float Range(int number) { return BaseRange + static_cast<float>(Tier(number)) * RangePerTier; }

}  // namespace saltmere::NpcGemiDB
