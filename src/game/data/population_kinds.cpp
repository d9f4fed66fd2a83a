/*
 * Translates population kinds, which have their own numbering, into NPC kinds and display names.
 * Name asks NpcKindOf first, and a result of -1 sends it on to the names of treasures and
 * monsters.
 */
#include "game/data/population_kinds.h"

#include "game/data/game_data.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/treasure_kinds.h"
#include "platform/core/format.h"

namespace saltmere::PopulationKind {

int NpcKindOf(int kind) {
  if (kind == Snowman) return KindSnowman;
  if (IsGemi(kind)) return NpcGemiDB::KindOf(GemiNumber(kind));
  // Holds only while both lists keep these five ships in the same order: 7 becomes 3, Sparrow in
  // each.
  return kind >= Pirate && kind <= Rackham ? KindPirate + kind - Pirate : -1;
}

std::string Name(const GameData& data, int kind) {
  const int npcKind = NpcKindOf(kind);
  if (IsGemi(kind))
    return fmt::format("{} (kat {})", data.NpcName(npcKind), NpcGemiDB::Tier(GemiNumber(kind)));
  if (IsNpcKind(npcKind)) return data.NpcName(npcKind);
  switch (kind) {
    case Sparkle: return "Pırıltı";
    case Chest: return "Hazine Sandığı";
    case Creature: return "Deniz Canavarı";
    // The case is this namespace's Wreck, 3; the species is MonsterDB's, 14.
    case Wreck: return data.MonsterName(MonsterDB::Wreck);
    case IceChest: return data.MonsterName(MonsterDB::IceChest);
    case CandyCane: return TreasureKind::PickupName(TreasureKind::CandyType);
    case Cookie: return TreasureKind::PickupName(TreasureKind::CookieType);
    case IceBox: return "Buz Sandığı (anahtarlı)";
    default: return "";
  }
}

}  // namespace saltmere::PopulationKind
