// The titles of the ranking, and the milestones of achievement points.
#pragma once

#include <array>

namespace saltmere {

inline constexpr int RankCount = 19;
// Rank tier t is named by entry t - 1.
inline constexpr std::array<const char*, RankCount> RankNames{
    "Tayfa",        "Acemi Gemici",  "Gemici",         "Usta Gemici",      "Lostromo",
    "Baş Lostromo", "İkinci Kaptan", "Kaptan",         "Kıdemli Kaptan",   "Süvari",
    "Baş Süvari",   "Kumandan",      "Filo Kumandanı", "Tuğamiral",        "Amiral",
    "Oramiral",     "Büyük Amiral",  "Deniz Lordu",    "Okyanus Hükümdarı"};

// Administrators stand outside the ranking, at tier 0.
constexpr const char* RankNameOf(int tier) {
  return tier <= 0 ? "Yönetici" : RankNames[(tier < RankCount ? tier : RankCount) - 1];
}

inline constexpr std::array BpMilestones{10,   25,   50,    100,   250,   500,   1000,
                                         2500, 5000, 10000, 25000, 50000, 100000};

}  // namespace saltmere
