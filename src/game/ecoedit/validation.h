// Makes a document that the editor sent fit to be put in force.
#pragma once

#include "game/data/economy_document.h"

namespace saltmere {

class GameData;

// Never refuses: a value is brought within its limits, and a record that names nothing is dropped. The
// counters of coupons and admirals are always those of the document in force.
LootDB::Data ValidateEconomy(LootDB::Data sent, const GameData& inForce);

}  // namespace saltmere
