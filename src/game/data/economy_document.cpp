/*
 * Supplies default entries for the economy document and converts the document to and from JSON.
 * Reading starts from a fresh Data and returns it only if the whole text was accepted.
 */
#include "game/data/economy_document.h"

#include "game/data/loot_keys.h"
#include "game/data/npc_gemi_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/stock.h"
#include "game/data/treasure_kinds.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace saltmere::LootDB {

std::vector<AdmiralRule> DefaultAdmirals() {
  using namespace NpcGemiDB;
  // The admiral's source is the NPC directly before it in the index.
  return {{.source = KindOf(AdmiralOf16 - 1), .spawn = KindOf(AdmiralOf16), .name = Name(AdmiralOf16)}};
}

std::vector<DamageMod> DefaultDamageMods() {
  return {{.target = LootKey::Npc(KindSnowman), .ammo = IceCannon, .percent = 100}};
}

std::vector<ApEvent> DefaultApEvents() {
  using namespace TreasureKind;
  return {{ApEvPickup, CookieType}, {ApEvPickup, CandyType}, {ApEvPickup, IceBoxType}};
}

std::string DocumentToJson(const Data& document) { return ToJson(document); }

std::optional<Data> DocumentFromJson(std::string_view json) {
  std::set<std::string> unknownKeys;
  return DocumentFromJson(json, unknownKeys);
}

std::optional<Data> DocumentFromJson(std::string_view json, std::set<std::string>& unknownKeys) {
  Data document;
  // Empty text is not a failure: it gives the document as constructed, while nullopt is kept for
  // text that could not be read.
  if (json.empty()) return document;
  // On failure the document may be partly filled, so it is dropped and the reason logged.
  if (const Refusal failure = FromJson(json, document, unknownKeys)) {
    Log::Warning("Saltmere: economy okunamadi: {}", *failure);
    return std::nullopt;
  }
  return document;
}

}  // namespace saltmere::LootDB
