// One category of the ranking as one player is shown it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

// From StatBase on they follow the counters of a ship's statistics.
inline constexpr std::array RankCategories{
    "Rütbe Puanı",        "Tecrübe Puanı",       "Elit Puan",      "Başarı Puanı",      "NPC Öldürmeleri",
    "Oyuncu Batırmaları", "Canavar Öldürmeleri", "Ele Geçirmeler", "Hazine Sandıkları", "Gemi Enkazları"};
inline constexpr int RankScoreCategory = 0;

struct RankRow {
  int pos = 0;
  std::string name;
  // 0 outside the category of the rank score.
  int tier = 0;
  int64_t value = 0;
  bool me = false;

  RECORD_FIELDS(pos, name, tier, value, me);
};

struct RankView {
  int cat = 0;
  int total = 0;
  // The asker's place in this category; `myPos` is that by rank score. 0 for one who is not ranked.
  int listPos = 0;
  int myTier = 0;
  int myPos = 0;
  int bestTier = 0;
  int64_t myScore = 0;
  // The best score of the tier below and the least of the tier above; -1 when that tier is empty.
  int64_t lowerTop = -1;
  int64_t upperNeed = -1;
  int64_t xp = 0;
  int64_t ep = 0;
  int bp = 0;
  std::string bestDate;
  std::vector<RankRow> top;
  // The asker and their neighbours, for one who is not among the top.
  std::vector<RankRow> near;

  RECORD_FIELDS(cat, total, listPos, myTier, myPos, bestTier, myScore, lowerTop, upperNeed, xp, ep, bp,
                bestDate, top, near);
};

}  // namespace saltmere
