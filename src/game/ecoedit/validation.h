// Makes a document that the editor sent fit to be put in force.
#pragma once

#include <set>
#include <string>

#include "game/data/economy_document.h"

namespace saltmere {

class GameData;

// Never refuses: a value is brought within its limits, and a record that names nothing is dropped. The
// counters of coupons and admirals are always those of the document in force. The keys of the loot tables
// dropped for naming no source go to `unknownTables`, when given.
LootDB::Data ValidateEconomy(LootDB::Data sent, const GameData& inForce,
                             std::set<std::string>* unknownTables = nullptr);

}  // namespace saltmere
