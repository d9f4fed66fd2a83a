/*
 * Holds the pool of lots and draws each hour's choice from it. The hour seeds a generator written
 * out here, which shuffles the pool's indices; the first eight, sorted, are the hour's lots.
 * Nothing but the hour and the pool's size goes in, so the same hour gives the same lots again.
 */
#include "game/trade/auction_db.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "game/data/cannon_db.h"
#include "game/data/stock.h"
#include "platform/core/format.h"

namespace saltmere::AuctionDB {
namespace {

// The file keeps lots by their position, and the hours' choices follow from the pool's size.
constexpr Lot Pool[] = {
    {"Korsan Kralı Topu", "cannon_korsankrali", {LootType::Cannon, CannonDB::KingCannon, 1}, Currency::Coral},
    {"Buz Kıran", "cannon_buzkiran", {LootType::Cannon, CannonDB::IceBreakerCannon, 2}, Currency::Coral},
    {"Yıldırım Topu III",
     "cannon_yildirim",
     {LootType::Cannon, CannonDB::ThunderCannon3, 2},
     Currency::Coral},
    {"50 Kiloluk Top", "cannon_50kg", {LootType::Cannon, CannonDB::ChestCannon, 3}, Currency::Gold},
    {"Korsan Kralı Yelkeni", "sail_2", {LootType::Sail, 2, 1}, Currency::Coral},
    {"Elit Gülle", "cannonball_elite", {LootType::Stock, EliteCannon, 2000}, Currency::Gold},
    {"Yılbaşı Güllesi", "cannonball_xmas", {LootType::Stock, XmasCannon, 1000}, Currency::Gold},
    {"Kar Güllesi", "cannonball_snow", {LootType::Stock, SnowCannon, 1000}, Currency::Gold},
    {"Buz Güllesi", "cannonball_ice", {LootType::Stock, IceCannon, 1000}, Currency::Gold},
    {"Zıpkın III", "harpoon_2", {LootType::Stock, Harpoon3, 2000}, Currency::Gold},
    {"Barut", "item_powder", {LootType::Stock, StockPowder, 100}, Currency::Gold},
    {"Çelik Zırh", "item_armor", {LootType::Stock, StockArmor, 100}, Currency::Gold},
    {"Kartal Gözü", "item_eagle", {LootType::Stock, StockEagle, 50}, Currency::Gold},
    {"Gözcünün Bilgisi", "item_scout", {LootType::Stock, StockScout, 10}, Currency::Gold},
    {"Rüzgar Taşı", "item_wind", {LootType::Stock, StockWind, 30}, Currency::Gold},
    {"İnci Sandığı", "inci", {LootType::Pearl, 0, 5000}, Currency::Gold},
};

// Knuth's subtractive generator, with its two cursors 21 apart.
class SubtractiveRandom {
 public:
  // Fills places 1 to 54 in steps of 21: 21, 42, 8 and so on. As 21 and 55 share no factor, each
  // is met once and place 0 never. Place 55 holds the seed's own value.
  explicit SubtractiveRandom(int seed) {
    int previous = table[Size] = SeedBase - std::abs(seed);
    int current = 1;
    for (int i = 1; i < Size; ++i) {
      const int place = Lag * i % Size;
      table[place] = current;
      current = Subtract(previous, current);
      previous = table[place];
    }
    for (int pass = 0; pass < WarmUpPasses; ++pass) {
      // Worked in place, so the order counts: for i = 1 it subtracts entry 32, but for i = 25 it
      // subtracts entry 1, which this pass has already changed.
      for (int i = 1; i <= Size; ++i) table[i] = Subtract(table[i], table[1 + (i + 30) % Size]);
    }
  }

  // From 0 up to but never `count`.
  int Next(int count) {
    // Both cursors run from 1 to 55 and then return to 1, so they stay 21 apart around the ring.
    first = first % Size + 1;
    second = second % Size + 1;
    // The cap keeps the fraction below 1, and so the result below `count`.
    table[first] = std::min(Subtract(table[first], table[second]), Modulus - 1);
    // Other floating-point steps could round differently and change an hour's lots.
    return ToInt(table[first] * (1.0 / Modulus) * count);
  }

 private:
  static constexpr int Modulus = IntMax;
  static constexpr int SeedBase = 161'803'398;
  static constexpr int Size = 55;
  static constexpr int Lag = 21;
  static constexpr int WarmUpPasses = 4;

  // Wraps a negative difference around by the modulus: 3 - 5 gives Modulus - 2. It is taken in 64
  // bits because it may not fit an int.
  static int Subtract(int a, int b) {
    const int64_t difference = int64_t{a} - b;
    return NarrowToInt(difference < 0 ? difference + Modulus : difference);
  }

  // Counted from 1.
  std::array<int, Size + 1> table{};
  int first = 0;
  int second = Lag;
};

}  // namespace

const Lot* Get(int lot) { return HasIndex(Pool, lot) ? &Pool[lot] : nullptr; }

// A shuffle from the back: with 16 lots, the first draw picks one of 16 for the last place, the
// next one of 15 for the place before it. Each index stays in the list once, so no lot comes up
// twice in an hour.
std::vector<int> LotsFor(int64_t hourKey) {
  std::vector<int> lots(Count(Pool));
  std::iota(lots.begin(), lots.end(), 0);
  SubtractiveRandom random(static_cast<int>(hourKey % IntMax));
  for (int left = Count(lots); left > 1; --left) std::swap(lots[random.Next(left)], lots[left - 1]);
  // The pool must hold at least this many; a smaller one would be padded with lot 0.
  lots.resize(LotsPerHour);
  std::ranges::sort(lots);
  return lots;
}

std::string AmountText(const Lot& lot) {
  switch (lot.reward.type) {
    case LootType::Gold: return fmt::format("{} altın", N0(lot.reward.amount));
    case LootType::Pearl: return fmt::format("{} inci", N0(lot.reward.amount));
    // Cannons, sails and stock are counted in pieces.
    default: return fmt::format("{} adet", N0(lot.reward.amount));
  }
}

}  // namespace saltmere::AuctionDB
