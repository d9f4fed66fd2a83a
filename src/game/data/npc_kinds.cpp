/*
 * Gives each NPC kind its built-in name and values. Kinds 0 to 5 index FirstKinds, the numbered
 * ships after them are handed on to NpcGemiDB, and the snowman stands apart because its kind, 47,
 * lies beyond them. The autopilot's lists are put together from the same three sources.
 */
#include "game/data/npc_kinds.h"

#include "game/data/npc_gemi_db.h"
#include "platform/core/numbers.h"

namespace saltmere {
namespace {

struct NamedKind {
  const char* name;
  NpcDefaults defaults;
};

// hp, least and greatest damage, gold, pearls, xp, range
constexpr NamedKind FirstKinds[NpcGemiDB::KindBase] = {
    {"Korsan Gemisi", {25'000, 1500, 2000, 0, 1500, 2000, 22.5f}},
    {"Haydut Teknesi", {15'000, 800, 1200, 35'000, 0, 1200, 22}},
    {"Calico Mike", {60'000, 2500, 3200, 50'000, 3000, 8000, 23}},
    {"Kaptan Sparrow", {120'000, 3500, 4500, 100'000, 6000, 16'000, 24}},
    {"Rackham", {40'000, 2000, 2600, 40'000, 1000, 4000, 23}},
    // Her attackers share a loot table instead of a fixed reward.
    {"Siyah İnci", {1'000'000, 4500, 6000, 0, 0, 0, 26}},
};
constexpr NamedKind Snowman{"Kardan Adam", {300'000, 1500, 2000, 0, 0, 6000, 23}};

}  // namespace

std::string NpcKindName(int kind) {
  if (kind == KindSnowman) return Snowman.name;
  if (const int number = NpcGemiDB::FromKind(kind)) return NpcGemiDB::Name(number);
  // FirstKinds ends at the Black Pearl, so the index is checked; kind 48 reads as "NPC 48".
  return HasIndex(FirstKinds, kind) ? FirstKinds[kind].name : "NPC " + std::to_string(kind);
}

NpcDefaults NpcDefaultsOf(int kind) {
  if (kind == KindSnowman) return Snowman.defaults;
  if (const int number = NpcGemiDB::FromKind(kind)) {
    using namespace NpcGemiDB;
    // Filled by position, so the order must stay that of the fields of NpcDefaults.
    return {Hp(number),    MinDmg(number), MaxDmg(number), Gold(number),
            Coral(number), Xp(number),     Range(number)};
  }
  return FirstKinds[Clamp(kind, KindPirate, KindBlackPearl)].defaults;
}

// The order is not that of the kinds: the snowman comes seventh, before the numbered ships, so an
// index into this list is no kind.
std::vector<std::string> ApNpcNames() {
  std::vector<std::string> names;
  for (const NamedKind& kind : FirstKinds) names.push_back(kind.name);
  names.push_back(Snowman.name);
  for (const std::string& name : NpcGemiDB::AllNames()) names.push_back(name);
  return names;
}

std::vector<std::string> ApNpcDefault() {
  std::vector<std::string> names = ApNpcNames();
  std::erase(names, NpcKindName(KindBlackPearl));
  return names;
}

}  // namespace saltmere
