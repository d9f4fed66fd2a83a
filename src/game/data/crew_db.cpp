/*
 * Holds the fixed crew table, whose rows are indexed by constants such as Scout and must number
 * exactly Count.
 */
#include "game/data/crew_db.h"

namespace saltmere::CrewDB {
namespace {

constexpr Member Members[] = {
    {"Gözcü", "crew_scout", 35,
     "Direğin tepesinden ufku tarayan keskin gözlü denizci. Gemide görevliyken görüş alanın +35 artar: daha uzaktaki gemileri, canavarları, pırıltıları ve sandıkları görürsün."},
};

}  // namespace

std::span<const Member, Count> All() { return Members; }

}  // namespace saltmere::CrewDB
