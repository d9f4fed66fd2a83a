/*
 * Holds the rewards of the login calendar and its chest as two constant tables, and hands them out
 * as spans that stay valid for the whole run.
 */
#include "game/data/login_rewards.h"

#include "game/data/stock.h"

namespace saltmere {
namespace {

// The position is the day, so row 0 belongs to the first claimed day and moving a row moves its
// reward. The third value is a stock slot or one of the negative currency marks, so test for a
// currency before using it as a slot.
constexpr LoginReward Days[] = {
    {"Altın", "coin", LoginReward::Gold, 10'000},
    {"Oyuk Gülle", "cannonball", HollowCannon, 500},
    {"Zıpkın I", "harpoon_0", Harpoon1, 300},
    {"Barut", "item_powder", StockPowder, 20},
    {"Çelik Zırh", "item_armor", StockArmor, 20},
    {"Elit Gülle", "cannonball_elite", EliteCannon, 200},
    {"İnci", "inci", LoginReward::Pearls, 500},
    {"Altın", "coin", LoginReward::Gold, 20'000},
    {"Zıpkın II", "harpoon_1", Harpoon2, 200},
    {"Mojo Şişesi", "mojo_bottle", StockMojo, 5},
    {"Rüzgar Taşı", "item_wind", StockWind, 3},
    {"Kartal Gözü", "item_eagle", StockEagle, 10},
    {"Yılbaşı Güllesi", "cannonball_xmas", XmasCannon, 150},
    {"Sandık Anahtarı", "item_key", StockKey, 2},
    {"Altın", "coin", LoginReward::Gold, 30'000},
    {"Kar Güllesi", "cannonball_snow", SnowCannon, 150},
    {"Zıpkın III", "harpoon_2", Harpoon3, 100},
    {"Işınlanma", "item_teleport", StockTeleport, 2},
    {"Gözcünün Bilgisi", "item_scout", StockScout, 1},
    {"Mum", "item_candle", StockCandle, 1},
    {"İnci", "inci", LoginReward::Pearls, 1500},
    {"Altın", "coin", LoginReward::Gold, 50'000},
    {"Buz Güllesi", "cannonball_ice", IceCannon, 150},
    {"Mojo Şişesi", "mojo_bottle", StockMojo, 15},
    {"Elit Gülle", "cannonball_elite", EliteCannon, 500},
    {"Sandık Anahtarı", "item_key", StockKey, 3},
    {"Kanlı Mojo", "blood_mojo", StockBloodMojo, 1},
    {"Mercan", "mercan", LoginReward::Gems, 1},
};

// Not tied to days; its length is free, and callers take it from the span.
constexpr LoginReward Chest[] = {
    {"Işınlanma", "item_teleport", StockTeleport, 3},
    {"Mojo Şişesi", "mojo_bottle", StockMojo, 10},
    {"Kanlı Mojo", "blood_mojo", StockBloodMojo, 1},
    {"İnci", "inci", LoginReward::Pearls, 5000},
};

}  // namespace

// Compiles only while the table has exactly LoginDays rows, so a row added or removed alone is
// caught at build time.
std::span<const LoginReward, LoginDays> LoginRewards() { return Days; }
std::span<const LoginReward> LoginChest() { return Chest; }

}  // namespace saltmere
