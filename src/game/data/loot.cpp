/*
 * Checks that a loot type and id name something that exists, leaving the id to the catalogue of
 * its type.
 */
#include "game/data/loot.h"

#include "game/data/cannon_db.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"

namespace saltmere::LootDB {

bool ItemExists(LootType type, int id) {
  switch (type) {
    case LootType::Stock: return IsStock(id);
    case LootType::Cannon: return CannonDB::IsValid(id);
    case LootType::Sail: return SailDB::IsValid(id);
    case LootType::Design: return ShipDesignDB::IsValid(id);
    // A number outside the enum ends here and is refused; for the six types without ids, the id is
    // ignored.
    default: return type >= LootType::Gold && type <= LootType::Ep;
  }
}

}  // namespace saltmere::LootDB
