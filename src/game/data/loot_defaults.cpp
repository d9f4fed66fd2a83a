// The built-in loot tables, and the keys that the editor knows.
#include <vector>

#include "game/data/cannon_db.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/data/loot_tables.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/data/stock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace saltmere::LootDB {
namespace {

using enum LootType;
using Entries = std::vector<Entry>;

// The one group that the built-in tables use.
constexpr int OneOf = 1;

// Joins the editor's row to its built-in entries under one key: ListSources copies the source, and
// DefaultEntries searches by its key.
struct FixedTable {
  Source source;
  Entries entries;
};

// An entry is: type, id, least and greatest amount, chance, group.
std::span<const FixedTable> FixedTables() {
  // Built on the first call and kept, so the span stays valid. Rows without a group are rolled by
  // themselves, while those in OneOf compete. In the Sparkle table the OneOf weights add up to 100
  // and the mojo row stands apart with its own 35 percent. The Mojo table adds up to 110, so its
  // gold row with weight 10 comes to about 9 percent. In a design row the fourth number is the
  // refund in pearls: 0 for the chest's design, 100,000 for the Black Pearl's.
  static const FixedTable Tables[] = {
      {{LootKey::Sparkle, "Pırıltı", "Pırıltı toplanınca"},
       {{Gold, 0, 500, 3000, 35, OneOf},
        {Pearl, 0, 5, 25, 8, OneOf},
        {Stock, HollowCannon, 50, 300, 15, OneOf},
        {Stock, EliteCannon, 20, 100, 5, OneOf},
        {Stock, Harpoon1, 20, 80, 12, OneOf},
        {Stock, Harpoon2, 10, 40, 8, OneOf},
        {Stock, Harpoon3, 5, 20, 4, OneOf},
        {Stock, StockPowder, 1, 3, 5, OneOf},
        {Stock, StockArmor, 1, 3, 5, OneOf},
        {Stock, StockWind, 1, 1, 3, OneOf},
        {Stock, StockMojo, 2, 4, 35}}},
      {{LootKey::Chest, "Hazine Sandığı", "Sandık Anahtarı ile açılınca"},
       {{Design, ShipDesignDB::ChestDesign, 1, 0, 1, OneOf},
        {Stock, IceCannon, 2500, 4500, 32, OneOf},
        {Stock, StockPowder, 100, 200, 22, OneOf},
        {Stock, StockArmor, 80, 120, 22, OneOf},
        {Stock, StockTeleport, 3, 7, 18, OneOf},
        {Cannon, CannonDB::ChestCannon, 1, 1, 5, OneOf}}},
      {{LootKey::Wreck, "Gemi Enkazı",
        "Miktarlar Harita 1 enkazına göre; kat arttıkça enkazın canıyla çarpılır (x1 / x1.6 / x2.4 / x3.4)"},
       {{Cannon, CannonDB::KingCannon, 1, 1, 1, OneOf},
        {Stock, Harpoon3, 30, 60, 10, OneOf},
        {Stock, Harpoon2, 50, 100, 15, OneOf},
        {Stock, Harpoon1, 80, 150, 30, OneOf},
        {Stock, StockPowder, 30, 60, 15, OneOf},
        {Stock, StockArmor, 30, 60, 15, OneOf},
        {Stock, EliteCannon, 250, 500, 14, OneOf}}},
      {{LootKey::IceChest, "Buz Sandığı (zıpkınla)", "Zıpkınla vurulan Buz Sandığı yağmalanınca (son vuran)"},
       {{Stock, IceCannon, 4000, 6000, 100},
        {Stock, SnowCannon, 4000, 6000, 100},
        {Pearl, 0, 3000, 5000, 100},
        {Cannon, CannonDB::IceBreakerCannon, 1, 1, 5}}},
      {{LootKey::IceBox, "Buz Sandığı (anahtarlı)",
        "Haritadaki buz sandığı Buz Sandığı Anahtarı ile açılınca"},
       {{Pearl, 0, 1500, 3000, 100},
        {Stock, IceCannon, 3000, 5000, 35, OneOf},
        {Stock, SnowCannon, 3000, 5000, 30, OneOf},
        {Stock, StockEagle, 50, 100, 15, OneOf},
        {Stock, StockTeleport, 3, 6, 15, OneOf},
        {Cannon, CannonDB::IceBreakerCannon, 1, 1, 5, OneOf}}},
      {{LootKey::Candy, "Baston Şeker", "Baston şeker toplanınca"},
       {{Pearl, 0, 500, 1000, 100},
        {Cannon, CannonDB::IceBreakerCannon, 1, 1, 1},
        {Stock, SnowCannon, 300, 500, 30, OneOf},
        {Stock, IceCannon, 200, 400, 25, OneOf},
        {Stock, EliteCannon, 500, 800, 25, OneOf},
        {Stock, StockTeleport, 1, 2, 10, OneOf},
        {Stock, StockEagle, 20, 40, 10, OneOf}}},
      {{LootKey::Cookie, "Kurabiye Adam", "Kurabiye adam toplanınca"},
       {{Cookie, 0, 10, 15, 100},
        {Pearl, 0, 1000, 1500, 100},
        {Stock, StockArmor, 100, 150, 30, OneOf},
        {Stock, StockPowder, 200, 250, 30, OneOf},
        {Stock, StockIceKey, 1, 1, 10, OneOf},
        {Stock, StockTeleport, 1, 3, 20, OneOf},
        {Stock, StockEagle, 50, 80, 10, OneOf}}},
      {{LootKey::Gift, "Hediye Paketi", "Kardan adamdan saçılan hediye paketi toplanınca (her paket)"},
       {{Cookie, 0, 2, 5, 100},
        {Pearl, 0, 300, 800, 20, OneOf},
        {Stock, SnowCannon, 200, 500, 20, OneOf},
        {Stock, IceCannon, 200, 500, 20, OneOf},
        {Stock, StockPowder, 20, 50, 20, OneOf},
        {Stock, StockArmor, 20, 50, 20, OneOf}}},
      {{LootKey::Mojo, "Mojo Kazanı",
        "Her Mojo Şişesi tablodan TEK bir satır verir (şans % = ağırlık; grup önemsiz)"},
       {{Stock, HollowCannon, 200, 400, 18, OneOf},
        {Stock, EliteCannon, 50, 120, 12, OneOf},
        {Stock, XmasCannon, 30, 60, 8, OneOf},
        {Stock, SnowCannon, 20, 50, 6, OneOf},
        {Stock, IceCannon, 15, 40, 5, OneOf},
        {Stock, Harpoon1, 60, 120, 12, OneOf},
        {Stock, Harpoon2, 30, 60, 8, OneOf},
        {Stock, Harpoon3, 10, 25, 5, OneOf},
        {Stock, StockPowder, 8, 15, 8, OneOf},
        {Stock, StockArmor, 8, 15, 8, OneOf},
        {Stock, StockWind, 1, 3, 4, OneOf},
        {Stock, StockEagle, 3, 6, 3, OneOf},
        {Stock, StockTeleport, 1, 2, 1.5f, OneOf},
        {Stock, StockScout, 1, 1, 1, OneOf},
        {Stock, StockKey, 1, 1, 0.5f, OneOf},
        {Gold, 0, 1000, 3000, 10, OneOf}}},
      {{LootKey::BlackPearl, "Siyah İnci (paylaşılan)",
        "Bir kez zar atılır, çıkanlar hasar payına göre bölünür (tasarım satırı burada verilmez)"},
       {{Pearl, 0, 300'000, 300'000, 100}, {Xp, 0, 150'000, 150'000, 100}}},
      {{LootKey::BlackPearlLast, "Siyah İnci (son vuran)", "Siyah İnci'yi batıran (son vuran) ayrıca alır"},
       {{Design, ShipDesignDB::BlackPearlDesign, 1, 100'000, 7}}},
      {{LootKey::BlackPearlLucky, "Siyah İnci (şanslı)", "Hasar verenlerden rastgele biri ayrıca alır"},
       {{Design, ShipDesignDB::BlackPearlDesign, 1, 100'000, 3}}},
      {{LootKey::Dragon, "Kızıl Ejder (paylaşılan)",
        "Bir kez zar atılır, çıkanlar hasar payına göre bölünür (tasarım satırı burada verilmez)"},
       {{Pearl, 0, MonsterDB::DragonCoral, MonsterDB::DragonCoral, 100},
        {Xp, 0, MonsterDB::DragonXp, MonsterDB::DragonXp, 100}}},
      {{LootKey::DragonLast, "Kızıl Ejder (son vuran)", "Kızıl Ejder'i öldüren (son vuran) ayrıca alır"},
       {{Gem, 0, 2, 2, MonsterDB::DragonGemChance * 100}}},
      {{LootKey::DragonLucky, "Kızıl Ejder (yardım edenler)",
        "3+ kişi vurduysa hasar payı %15+ olan diğerleri, daha azsa rastgele bir diğeri alır"},
       {{Gem, 0, 1, 1, MonsterDB::DragonGemChance * 100}}},
  };
  return Tables;
}

// Tiers count from 0, best prize first. The rows have no group and a chance of 100, so they are
// meant to be given together and not one of them. A tier out of range has no prize.
Entries LotteryPrize(int tier) {
  // The size comes from LotteryTiers. If that grows without a new row here, the code still
  // compiles and the added tiers are empty.
  static const Entries Prizes[LotteryTiers] = {
      {{Design, ShipDesignDB::LotteryDesign, 1, LotteryDesignRefund, 100},
       {Stock, StockBloodMojo, 1, 1, 100},
       {Stock, StockMojo, 1500, 1500, 100}},
      {{Cannon, CannonDB::IceBreakerCannon, 25, 25, 100}, {Stock, StockMojo, 1000, 1000, 100}},
      {{Cannon, CannonDB::KingCannon, 10, 10, 100}, {Stock, StockMojo, 750, 750, 100}},
  };
  return HasIndex(Prizes, tier) ? Prizes[tier] : Entries();
}

// Least and greatest amount are the same, so nothing is left to chance: the entries keep the
// default chance of 100 and no group.
Entries FixedRewards(int gold, int pearls, int xp) {
  Entries entries{{Gold, 0, gold, gold}, {Pearl, 0, pearls, pearls}, {Xp, 0, xp, xp}};
  // Drops what is not paid: gold 500, pearls 0 and xp 20 leave two entries.
  std::erase_if(entries, [](const Entry& entry) { return entry.max <= 0; });
  return entries;
}

// What the NPC defaults call coral is paid out as Pearl, and likewise for monsters below.
Entries NpcRewards(int kind) {
  const NpcDefaults npc = NpcDefaultsOf(kind);
  return FixedRewards(npc.gold, npc.coral, npc.xp);
}

// The species may come straight from the text of a key, so it is checked before Get.
Entries MonsterRewards(int species) {
  if (!MonsterDB::IsValid(species)) return {};
  const MonsterDB::Species& monster = MonsterDB::Get(species);
  return FixedRewards(monster.gold, monster.coral, monster.xp);
}

// Nothing comes back both for another prefix and for a rest that is no number, so DefaultEntries
// goes on to its next test in either case. The prefix followed by 12 gives 12.
std::optional<int> NumberAfter(std::string_view prefix, std::string_view key) {
  return key.starts_with(prefix) ? ParseInt(key.substr(prefix.size())) : std::nullopt;
}

// Tries the fixed tables, then the numbered keys, then the event keys; a key that matches none has
// no entries. An event key is answered by calling this again with the key of its base table, which
// is never an event key itself, so that goes one level deep.
Entries DefaultEntries(const GameData& data, std::string_view key) {
  for (const FixedTable& table : FixedTables()) {
    if (table.source.key == key) return table.entries;
  }
  if (const auto kind = NumberAfter(LootKey::NpcPrefix, key)) return NpcRewards(*kind);
  if (const auto species = NumberAfter(LootKey::MonsterPrefix, key)) return MonsterRewards(*species);
  if (const auto tier = NumberAfter(LootKey::LotteryPrefix, key)) return LotteryPrize(*tier);
  // The number is a position in the current document's admiral rules, not a lasting id: 2 means
  // the third rule, and removing an earlier one shifts it. The entries are those of the NPC kind
  // that the rule spawns.
  if (const auto rule = NumberAfter(LootKey::AdmiralPrefix, key)) {
    const std::vector<AdmiralRule>& rules = data.Current().admirals;
    return HasIndex(rules, *rule) ? NpcRewards(rules[*rule].spawn) : Entries();
  }
  // Asked before the general event prefix, so a key that matched both would be read as a gift.
  if (key.starts_with(LootKey::EventGiftPrefix)) return DefaultEntries(data, LootKey::Gift);
  if (key.starts_with(LootKey::EventPrefix)) {
    // The rest of the key is looked up among the events; if no event is found, the table ends up
    // empty.
    const EventNpc* event = FindEvent(data, key.substr(LootKey::EventPrefix.size()));
    if (event) return DefaultEntries(data, EventBaseKey(*event));
  }
  return {};
}

}  // namespace

// The table carries the key that was asked for, even where the entries are borrowed, as an event's
// are from its base.
Table Default(const GameData& data, std::string_view key) {
  return {std::string(key), DefaultEntries(data, key)};
}

// An event's kind is an NPC kind or a monster species, depending on IsMonster. The three species
// named here have fixed tables, so they must lead there and not to the plain rewards of their
// species. A dragon event gets the shared table, not the ones for the last hit or the lucky
// helper.
std::string EventBaseKey(const EventNpc& event) {
  if (!event.IsMonster()) return LootKey::Npc(event.kind);
  switch (event.kind) {
    case MonsterDB::Wreck: return LootKey::Wreck;
    case MonsterDB::Dragon: return LootKey::Dragon;
    case MonsterDB::IceChest: return LootKey::IceChest;
    default: return LootKey::Monster(event.kind);
  }
}

// Lists the fixed tables, NPC kinds, monsters and lottery tiers, in that order. Admiral and event
// keys are not listed, though Default answers for them. Renamed NPCs and monsters show in the
// titles alone; the notes stay as written.
std::vector<Source> ListSources(const GameData& data) {
  std::vector<Source> sources;
  for (const FixedTable& table : FixedTables()) sources.push_back(table.source);
  for (int kind = 0; kind < NpcKindCount; ++kind) {
    // The Black Pearl has its own fixed tables, listed above, so a row here would offer a second
    // key for it.
    if (kind == KindBlackPearl) continue;
    sources.push_back({LootKey::Npc(kind), "NPC: " + NpcKindName(kind), "Batırana (son vuran) verilir"});
  }
  // Stops at CreatureCount, so a species numbered from there on gets no row from this loop.
  for (int species = 0; species < MonsterDB::CreatureCount; ++species) {
    sources.push_back({LootKey::Monster(species), fmt::format("Canavar: {}", MonsterDB::Get(species).name),
                       "Para ve TP kat çarpanıyla artar (Harita 1 değerleri: x1 / x1.5 / x2.2 / x3)"});
  }
  for (int tier = 0; tier < LotteryTiers; ++tier) {
    // The key counts from 0 and the title from 1: tier 0 is shown as prize 1.
    sources.push_back({LootKey::Lottery(tier), fmt::format("Şans Kazanı {}. ödül", tier + 1),
                       "Günlük çekilişte bu sıradaki her kazanana"});
  }
  // The titles hold built-in names up to here, so that a new name that contains the old one is put in once.
  for (Source& source : sources) source.title = data.ReplaceIn(source.title);
  return sources;
}

}  // namespace saltmere::LootDB
