/*
 * Carries the economy document from its file into GameData and back, and keeps the JSON texts made
 * from it. GameData holds the document in force; the store holds only two texts, built on first
 * request and dropped when their content changes. A new document goes through Apply and then
 * ServerSave, which writes whatever is in force. The two counters edit the document in place
 * without Apply, so they drop stale texts themselves.
 */
#include "game/data/economy_store.h"

#include "game/data/economy_rules.h"
#include "game/data/first_with.h"
#include "game/data/loot_keys.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/world/map_data.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace saltmere {
namespace {

using LootDB::EventNpc;

// The document arrives from the editor in at most 4 MiB, and the editor's bounds keep every list of it short:
// sixteen times that is room for any saving of it.
constexpr uint64_t MaxFileBytes = uint64_t{64} << 20;

constexpr int TopTier = 4;
// A packed colour is the 24-bit value plus one, which leaves 0 free to mean the kind's own: black
// is 1 and white is 0x1000000.
constexpr int BlackPearlDot = 1 + 0xB340FF;
constexpr int DragonDot = 1 + 0xFF590D;

// Both bounds are included. The range should hold at least one map, since an empty list means
// every map to an EventNpc.
std::vector<int> MapsOfTiers(int first, int last) {
  std::vector<int> maps;
  for (int map = 0; map < MapData::MapCount; ++map) {
    if (MapData::Tier(map) >= first && MapData::Tier(map) <= last) maps.push_back(map);
  }
  return maps;
}

std::vector<int> EveryFullHour() {
  std::vector<int> minutes;
  for (int hour = 0; hour < 24; ++hour) minutes.push_back(hour * 60);
  return minutes;
}

std::vector<EventNpc> BuiltinEvents() {
  return {
      {.id = "pearl1", .kind = KindBlackPearl, .maps = MapsOfTiers(1, 1), .dotColor = BlackPearlDot},
      {.id = "pearl2", .kind = KindBlackPearl, .maps = MapsOfTiers(2, TopTier), .dotColor = BlackPearlDot},
      {.id = "dragon",
       .kind = MonsterDB::Dragon,
       .mode = EventNpc::ModeTimes,
       .times = EveryFullHour(),
       .maps = MapsOfTiers(TopTier, TopTier),
       .target = EventNpc::TargetMonster,
       .dotColor = DragonDot},
      {.id = "snowman", .kind = KindSnowman, .mode = EventNpc::ModeManual, .gifts = true, .waitKill = false},
  };
}

// Goes by the id, so an event already in the document keeps its edits and only missing ones are
// added.
void Seed(LootDB::Data& document) {
  for (EventNpc& event : BuiltinEvents()) {
    if (!FirstWith(document.eventNpcs, &EventNpc::id, event.id))
      document.eventNpcs.push_back(std::move(event));
  }
  document.builtinSeeded = true;
}

}  // namespace

EconomyStore::EconomyStore(SaveFolder& saves, GameData& data)
    : saves(saves), data(data), onApplied(data.applied.Subscribe([this] { ForgetCopies(); })) {
  ServerLoad();
}

void EconomyStore::ServerLoad() {
  LootDB::Data document = ReadDocument();
  if (document.builtinSeeded) return Apply(std::move(document));

  Seed(document);
  // Saved at once so that builtinSeeded reaches the file; until it does, a restart would seed
  // again.
  Replace(std::move(document));
  Log::Info(
      "Saltmere: yerlesik etkinlikler (Siyah Inci, Kizil Ejder, Kardan Adam) Etkinlik NPC'leri / Canavarlari listesine eklendi.");
}

LootDB::Data EconomyStore::ReadDocument() {
  std::optional<std::string> text;
  if (const Refusal failure = ReadRegularFileIfThere(saves.Path(FileName), text, MaxFileBytes)) {
    Log::Warning("Saltmere: economy.json okunamadi: {}", *failure);
  } else if (!text) {
    // A missing file leaves nothing to set aside, unlike one that cannot be read or parsed.
    return {};
  } else if (auto document = LootDB::DocumentFromJson(*text)) {
    return std::move(*document);
  }
  // The seeding save would otherwise overwrite what an operator can still mend.
  saves.SetAside(FileName);
  return {};
}

void EconomyStore::Apply(LootDB::Data document) {
  // The field is false by default, yet the server's document does carry the coupons; only
  // ToClientJson clears it, on a copy.
  document.hasCoupons = true;
  // For those who hear of the new document before this store does.
  ForgetCopies();
  data.Apply(std::move(document));
}

void EconomyStore::Replace(LootDB::Data document, SaveFolder::Outcome outcome) {
  Apply(std::move(document));
  ServerSave(std::move(outcome));
}

void EconomyStore::ServerSave(SaveFolder::Outcome outcome) {
  saves.Save(FileName, data.Current(), JsonStyle::Compact,
             LogFailure("Saltmere: economy.json yazilamadi: ", std::move(outcome)));
}

void EconomyStore::CountCouponUse(std::string_view code) {
  const LootDB::Coupon* found = LootDB::FindCoupon(data, code);
  if (!found) return;
  std::vector<LootDB::Coupon>& coupons = data.Document().coupons;
  // The coupon was found in the read-only view, so its position picks the same one in the editable
  // list. The sum stops at the highest int instead of overflowing.
  coupons[found - coupons.data()].used = SaturatingAdd(found->used, 1);
  // The players' copy has no coupons, so it stays correct and need not be rebuilt.
  fullCopy.reset();
  ServerSave();
}

void EconomyStore::SetAdmiralProgress(int rule, int progress) {
  std::vector<LootDB::AdmiralRule>& rules = data.Document().admirals;
  if (!HasIndex(rules, rule)) return;
  rules[rule].progress = progress;
  // Both copies carry the admirals with their progress.
  ForgetCopies();
  ServerSave();
}

// The reference holds only until the text is dropped, so a caller that needs it longer must copy
// it.
const std::string& EconomyStore::ToJson() const {
  if (!fullCopy) fullCopy = LootDB::DocumentToJson(data.Current());
  return *fullCopy;
}

const std::string& EconomyStore::ToClientJson() const {
  if (!playersCopy) {
    LootDB::Data copy = data.Current();
    copy.coupons.clear();
    copy.hasCoupons = false;
    std::erase_if(copy.tables,
                  [](const LootDB::Table& table) { return table.key.starts_with(LootKey::CouponPrefix); });
    playersCopy = LootDB::DocumentToJson(copy);
  }
  return *playersCopy;
}

void EconomyStore::ForgetCopies() {
  fullCopy.reset();
  playersCopy.reset();
}

}  // namespace saltmere
