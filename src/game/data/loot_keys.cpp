/*
 * Builds the keys of numbered or named loot sources by writing a prefix, then the number or id, so
 * Npc(3) gives "npc:3".
 */
#include "game/data/loot_keys.h"

#include "platform/core/format.h"

namespace saltmere::LootKey {

std::string Npc(int kind) { return fmt::format("{}{}", NpcPrefix, kind); }
std::string Monster(int species) { return fmt::format("{}{}", MonsterPrefix, species); }
std::string Event(std::string_view id) { return fmt::format("{}{}", EventPrefix, id); }
// The colon that ends each prefix keeps these keys apart from those of Event, whatever the id.
std::string EventGift(std::string_view id) { return fmt::format("{}{}", EventGiftPrefix, id); }
std::string Admiral(int rule) { return fmt::format("{}{}", AdmiralPrefix, rule); }
std::string Lottery(int tier) { return fmt::format("{}{}", LotteryPrefix, tier); }
std::string Coupon(std::string_view code) { return fmt::format("{}{}", CouponPrefix, code); }

}  // namespace saltmere::LootKey
