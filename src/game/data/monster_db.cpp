/*
 * Holds the table of sea species and answers questions about it by number, tier or name. A
 * species' number is its row in the table, so moving a row gives the species new numbers wherever
 * they are used. The ordinary creatures must fill the first CreatureCount rows, as ForTier and
 * IsCreatureName look no further.
 */
#include "game/data/monster_db.h"

#include "game/data/first_with.h"

namespace saltmere::MonsterDB {
namespace {

// These two names make the bare flags at the end of a row readable; a row that leaves them out
// takes the defaults of Species.
constexpr bool Directional = true;
constexpr bool Flying = true;

// name, file, variants, hp, gold, pearls, xp, size, ring, frames, frame time, first and last tier
constexpr Species Table[] = {
    {"Iguana", "iguana", 0, 1000, 1200, 0, 320, 9, 7, 10, 0.09f, 1, 2, Directional},
    {"Trankus", "trankus", 0, 1100, 1500, 0, 360, 7.6f, 6.5f, 10, 0.09f, 1, 2, Directional},
    {"Serena", "serena", 0, 1300, 2500, 0, 500, 11.4f, 7.5f, 15, 0.07f, 1, 2, Directional},
    {"MobyDick", "mobydick", 0, 1500, 3000, 0, 600, 8, 7, 10, 0.09f, 1, 3, Directional},
    {"Gigantur", "gigantur", 0, 1800, 3500, 0, 700, 8, 7, 10, 0.09f, 2, 3, Directional},
    {"Azurenos", "azurenos", 0, 1800, 0, 180, 750, 7, 6.5f, 10, 0.09f, 3, 3, Directional},
    {"Elmato", "elmato", 0, 2000, 0, 200, 800, 7.5f, 6.5f, 10, 0.09f, 3, 4, Directional},
    {"Azzlann", "azzlann", 0, 2200, 0, 220, 900, 10.8f, 8, 10, 0.09f, 3, 4, Directional},
    {"Octalus", "octalus", 0, 2400, 0, 240, 950, 9.6f, 8, 15, 0.07f, 3, 4, Directional},
    {"Raskvarik", "raskvarik", 0, 2600, 0, 260, 1050, 15, 8.5f, 10, 0.09f, 3, 4, Directional},
    {"Glasciadon", "glasciadon", 0, 3000, 0, 300, 1200, 8.4f, 7, 10, 0.09f, 4, 4, Directional},
    {"Derin Denizlerin Dişli Canavarı", "derin_denizlerin_disli_canavari", 2, 3600, 0, 360, 1500, 6.5f, 0, 0,
     0, 4, 4},
    {"Turkuaz Derinlik Leviathanı", "turkuaz_derinlik_leviathani", 2, 3800, 0, 380, 1600, 6.5f, 0, 0, 0, 4,
     4},
    {"Uyuz Sivrisinek", "uyuz_sivrisinek", 1, 2800, 0, 280, 1100, 8, 0, 9, 0.06f, 4, 4, !Directional, Flying},
    {"Gemi Enkazı", "wreck", 2, 5000, 0, 0, 1000, 5, 0, 0, 0, 0, 0},
    {"Kızıl Ejder", "dragon", 1, 400'000, 0, 0, 0, 16, 0, 24, 0.2f, 0, 0, !Directional, Flying, 0.42f},
    {"Buz Sandığı", "ice_chest", 1, 6000, 0, 0, 1500, 3.5f, 0, 0, 0, 0, 0},
};

}  // namespace

// The span has a fixed size, so this compiles only while the table has exactly Count rows.
std::span<const Species, Count> All() { return Table; }

// A number out of range gives the first row, Iguana, instead of reading past the table.
const Species& Get(int species) { return Table[IsValid(species) ? species : 0]; }

std::vector<int> ForTier(int tier) {
  std::vector<int> creatures;
  for (int species = 0; species < CreatureCount; ++species) {
    // Both ends count: tier 2 takes in Iguana, with tiers 1 to 2, and Gigantur, with 2 to 3.
    if (tier >= Table[species].firstTier && tier <= Table[species].lastTier) creatures.push_back(species);
  }
  // Keeps the list from being empty, so a caller can pick from it even for a tier that no creature
  // has.
  if (creatures.empty()) creatures.push_back(0);
  return creatures;
}

bool IsCreatureName(std::string_view name) {
  // A name found only in the rows after the creatures gives false here but true in IsSpeciesName.
  return FirstWith(All().first(CreatureCount), &Species::name, name);
}

bool IsSpeciesName(std::string_view name) { return FirstWith(Table, &Species::name, name); }

}  // namespace saltmere::MonsterDB
