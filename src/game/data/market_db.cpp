/*
 * Holds the built-in market products and works out what a pack costs. MarketDefault searches the
 * table that BuiltIn returns, while PriceOf works on whatever product it is handed, so it serves
 * built-in and changed records alike. HasVipDiscount decides whether the discount applies and
 * PriceOf asks it first, so the two cannot disagree about a product. Apart from the constant table
 * nothing is kept between calls, and the functions can be called in any order.
 */
#include "game/data/market_db.h"

#include <algorithm>

#include "game/data/first_with.h"
#include "game/data/ship_rules.h"

namespace saltmere {
namespace MarketDB {

// The table is built on the first call and lives until the program ends, so the span and pointers
// into it stay valid. Rows are not in the order of their ids (1, 2, 9, 11, 12, 3), so a product
// must be found by id and never by index. Each id must stay unique, or the later row could not be
// found. The price is for the whole pack: 100 hollow cannonballs at 1000 gold come to 10 gold
// each. The info texts repeat figures by hand, such as the exchange's 100 pearls for 10,000 gold,
// so they must be edited along with their row.
std::span<const Product> BuiltIn() {
  using enum Currency;
  // id, name, category, kind, currency, icon, item, pack, price, info. The infos follow no override.
  static const Product Products[] = {
      {1, "Oyuk Gülle", Category::Cannonballs, Kind::Stock, Gold, "cannonball", HollowCannon, 100, 1000,
       "Gülle başı 50 hasar"},
      {2, "Elit Gülle", Category::Cannonballs, Kind::Stock, Gold, "cannonball_elite", EliteCannon, 100, 5000,
       "Gülle başı 350 hasar"},
      {9, "Yılbaşı Güllesi", Category::Cannonballs, Kind::Stock, Gold, "cannonball_xmas", XmasCannon, 100,
       7500, "Gülle başı 500 hasar"},
      {11, "Kar Güllesi", Category::Cannonballs, Kind::Stock, Gold, "cannonball_snow", SnowCannon, 100,
       10'000, "Gülle başı 650 hasar"},
      {12, "Buz Güllesi", Category::Cannonballs, Kind::Stock, Gold, "cannonball_ice", IceCannon, 100, 13'000,
       "Gülle başı 800 hasar"},
      {3, "Zıpkın I", Category::Harpoons, Kind::Stock, Gold, "harpoon_0", Harpoon1, 100, 150, "150 hasar"},
      {4, "Zıpkın II", Category::Harpoons, Kind::Stock, Gold, "harpoon_1", Harpoon2, 100, 400, "400 hasar"},
      {5, "Zıpkın III", Category::Harpoons, Kind::Stock, Gold, "harpoon_2", Harpoon3, 100, 900,
       "1.000 hasar"},
      {6, "Çelik Zırh", Category::Items, Kind::Stock, Gold, "item_armor", StockArmor, 10, 2500,
       "Düşman hasarı -%10"},
      {7, "Barut", Category::Items, Kind::Stock, Gold, "item_powder", StockPowder, 10, 2000,
       "Gemilere atış hasarı +%10"},
      {10, "Gözcünün Bilgisi", Category::Items, Kind::Stock, Gold, "item_scout", StockScout, 1, 5000,
       "Menzili ve canı gösterir"},
      {13, "Kartal Gözü", Category::Items, Kind::Stock, Gold, "item_eagle", StockEagle, 10, 3000,
       "Top menzili +%15 • Hasar -%10"},
      {8, "Rüzgar Taşı", Category::Items, Kind::Stock, Gold, "item_wind", StockWind, 1, 500,
       "10 sn hız +%25"},
      {15, "Sandık Anahtarı", Category::Items, Kind::Stock, Coral, "item_key", StockKey, 1, 1500,
       "Denizdeki hazine sandıklarını açar"},
      {16, "Kanlı Mojo", Category::Items, Kind::Stock, Gem, "blood_mojo", StockBloodMojo, 1, 5,
       "Şans Kazanı'na atılır: günlük çekilişe katılım hakkı"},
      {18, "Buz Sandığı Anahtarı", Category::Items, Kind::Stock, Cookie, "item_icekey", StockIceKey, 1, 10,
       "Denizdeki buz sandıklarını açar"},
      {17, "Mum", Category::Items, Kind::Stock, Gold, "item_candle", StockCandle, 1, 4000,
       "Yanında mum başına +%10 EP (en çok 5)"},
      {14, "Işınlanma", Category::Items, Kind::Stock, Gold, "item_teleport", StockTeleport, 1, 3000,
       "Seçtiğin haritaya ışınlanırsın"},
      {20, "I. Seviye Derebeyi", Category::Cannons, Kind::Cannon, Gold, "cannon_derebeyi", 0, 1, 15'000,
       "Hasar +%10 • İsabet %80 • Menzil 20"},
      {21, "II. Seviye Derebeyi", Category::Cannons, Kind::Cannon, Gold, "cannon_derebeyi", 1, 1, 25'000,
       "Hasar +%14 • İsabet %82 • Menzil 21"},
      {22, "III. Seviye Derebeyi", Category::Cannons, Kind::Cannon, Gold, "cannon_derebeyi", 2, 1, 40'000,
       "Hasar +%18 • İsabet %84 • Menzil 22"},
      {23, "I. Seviye Yıldırım", Category::Cannons, Kind::Cannon, Coral, "cannon_yildirim", 3, 1, 1500,
       "Hasar +%20 • İsabet %85 • Menzil 23"},
      {24, "II. Seviye Yıldırım", Category::Cannons, Kind::Cannon, Coral, "cannon_yildirim", 4, 1, 2500,
       "Hasar +%25 • İsabet %88 • Menzil 24"},
      {25, "III. Seviye Yıldırım", Category::Cannons, Kind::Cannon, Coral, "cannon_yildirim", 5, 1, 4000,
       "Hasar +%30 • İsabet %91 • Menzil 25"},
      {26, "25 Kiloluk Top", Category::Cannons, Kind::Cannon, Gold, "cannon_25kg", 6, 1, 10'000,
       "Hasar +%12 • İsabet %78 • Menzil 19"},
      {27, "50 Kiloluk Top", Category::Cannons, Kind::Cannon, Gold, "cannon_50kg", 7, 1, 60'000,
       "Hasar +%28 • İsabet %80 • Menzil 21"},
      {28, "Buz Kıran", Category::Cannons, Kind::Cannon, Coral, "cannon_buzkiran", 8, 1, 3000,
       "Hasar +%24 • İsabet %93 • Menzil 24"},
      {29, "Korsan Kralı Topu", Category::Cannons, Kind::Cannon, Gem, "cannon_korsankrali", 9, 1, 5,
       "Hasar +%40 • İsabet %92 • Menzil 26"},
      {40, "Çapulcu Yelkeni", Category::Sails, Kind::Sail, Gold, "sail_0", 0, 1, 25'000, "Gemi hızı +25"},
      {41, "Yepyeni Yelken", Category::Sails, Kind::Sail, Coral, "sail_1", 1, 1, 2000, "Gemi hızı +40"},
      {42, "Korsan Kralı Yelkeni", Category::Sails, Kind::Sail, Coral, "sail_2", 2, 1, 8000, "Gemi hızı +60"},
      {50, "Ejder Kayığı", Category::Designs, Kind::Design, Coral, "design_1", 1, 1, 30'000,
       "Top kapasitesi +30 • Zıpkın doldurma -%25 • Can +50.000 • Gemi hızı +50 • Zıpkın menzili +3 • Yelken slotu +2"},
      {52, "Hayalet Korsan", Category::Designs, Kind::Design, Coral, "design_3", 3, 1, 60'000,
       "Top kapasitesi +35 • Zıpkın doldurma -%30 • Can +60.000 • Gemi hızı +80 • Zıpkın menzili +4 • Yelken slotu +3"},
      {54, "Gün Işığı", Category::Designs, Kind::Design, Coral, "design_16", 16, 1, 70'000,
       "Top kapasitesi +45 • Zıpkın doldurma -%25 • Can +90.000 • Gemi hızı +70 • Zıpkın menzili +5 • Yelken slotu +3"},
      {55, "Kanlı Gölge", Category::Designs, Kind::Design, Coral, "design_17", 17, 1, 90'000,
       "Top kapasitesi +55 • Zıpkın doldurma -%30 • Can +110.000 • Gemi hızı +70 • Zıpkın menzili +5 • Yelken slotu +3"},
      {56, "Gece Yargıcı", Category::Designs, Kind::Design, Coral, "design_18", 18, 1, 100'000,
       "Top kapasitesi +60 • Zıpkın doldurma -%25 • Can +130.000 • Gemi hızı +50 • Zıpkın menzili +6 • Yelken slotu +3"},
      {57, "Frost Bite", Category::Designs, Kind::Design, Coral, "design_19", 19, 1, 110'000,
       "Top kapasitesi +55 • Zıpkın doldurma -%30 • Can +120.000 • Gemi hızı +80 • Zıpkın menzili +6 • Yelken slotu +3"},
      {58, "Ghost Rider", Category::Designs, Kind::Design, Coral, "design_20", 20, 1, 120'000,
       "Top kapasitesi +60 • Zıpkın doldurma -%35 • Can +130.000 • Gemi hızı +90 • Zıpkın menzili +6 • Yelken slotu +4"},
      {59, "Frostie", Category::Designs, Kind::Design, Coral, "design_21", 21, 1, 115'000,
       "Top kapasitesi +55 • Zıpkın doldurma -%30 • Can +125.000 • Gemi hızı +80 • Zıpkın menzili +6 • Yelken slotu +3"},
      {30, "Altın Kesesi", Category::Exchange, Kind::GoldExchange, Coral, "gold_pouch", 0, 10'000, 100,
       "100 inci → 10.000 altın"},
      {70, "Gözcü", Category::Crew, Kind::Crew, Gem, "crew_scout", 0, 1, 1,
       "Görüş alanı +35 • Bir kez alınır"},
      {60, "VIP Paketi (1 Ay)", Category::Vip, Kind::Vip, Gem, "vip", 0, 30, 30,
       "%20 canla doğma • 3x tamir • 3 görev • +4 sa Yardımcı Kaptan • %5 indirim • Yürüyen tamirci • 10 sn çıkış"},
  };
  return Products;
}

// The pointer leads into the table itself, so the caller must not free it, and may keep it for as
// long as the program runs. The search goes from row to row, and a custom product's id simply ends
// in null.
const Product* MarketDefault(int id) { return FirstWith(BuiltIn(), &Product::id, id); }

// Decided by the kind alone, not by the pack size: cannons and sails also come in packs of one
// here, yet may be bought again. PackEditable is the exact opposite, so a kind added here also
// loses its editable pack.
bool BoughtOnce(const Product& product) { return product.kind == Kind::Design || product.kind == Kind::Crew; }

}  // namespace MarketDB

// Both conditions look at the record that is passed in, so a product whose currency was changed is
// judged by the new one. Goods sold for gems or cookies keep their full price even for a VIP.
bool HasVipDiscount(const MarketDB::Product& product, bool vip) {
  // The built-in VIP package costs gems and would fail the currency test anyway. The test of the
  // kind keeps it at full price even if it were sold for gold or coral.
  return vip && product.kind != MarketDB::Kind::Vip &&
         (product.currency == Currency::Gold || product.currency == Currency::Coral);
}

// The result is in the product's own currency and covers one pack, so a purchase of several packs
// has to multiply it. Multiplying first and discounting afterwards could give another sum, because
// each pack is rounded up by itself.
int PriceOf(const MarketDB::Product& product, bool vip) {
  // Without the discount the price is returned as it stands, with no trip through float and no
  // rounding.
  if (!HasVipDiscount(product, vip)) return product.price;
  // Rounds up, so a fraction falls to the buyer's cost: with a discount of 0.05, a price of 150
  // becomes 142.5 and then 143, while 100 becomes 95. The lower bound of 1 keeps a discounted pack
  // from being free.
  return std::max(1, CeilToInt(static_cast<float>(product.price) * (1 - VipDiscount)));
}

}  // namespace saltmere
