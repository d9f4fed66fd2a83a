/*
 * Holds the built-in cannon table and puts together the names shown for cannons. A cannon is known
 * by its row in the table, so the order of the rows is part of the data: ThunderCannon3, for
 * example, is 5, the sixth row. FullName joins the level numeral from LevelText with the family's
 * name.
 */
#include "game/data/cannon_db.h"

#include "platform/core/format.h"
#include "platform/core/numbers.h"

namespace saltmere::CannonDB {

// The table is static, so the span stays valid after the return. Its length is fixed at Count: a
// row added without raising Count does not compile, and a row moved would leave the index
// constants pointing at another cannon.
std::span<const Cannon, Count> BuiltIn() {
  // name, level, icon, damage bonus, hit chance, range, reload, ice bonus, story
  static const Cannon Cannons[] = {
      {"Derebeyi Topu", 1, "cannon_derebeyi", 0.10f, 0.80f, 40, 6.0f, 0,
       "Kudretli Derebeyi topu güvertede göründüğünde düşmanlar titrer."},
      {"Derebeyi Topu", 2, "cannon_derebeyi", 0.14f, 0.82f, 42, 5.5f, 0,
       "Güçlendirilmiş namlusuyla Derebeyi daha isabetli atar."},
      {"Derebeyi Topu", 3, "cannon_derebeyi", 0.18f, 0.84f, 44, 4.9f, 0,
       "Usta dökümcülerin elinden çıkmış en iyi Derebeyi."},
      {"Yıldırım Topu", 1, "cannon_yildirim", 0.20f, 0.85f, 46, 4.7f, 0,
       "Düşmanlarını korkudan tir tir titretir; gemilere daha uzaktan ulaşır."},
      {"Yıldırım Topu", 2, "cannon_yildirim", 0.25f, 0.88f, 48, 4.0f, 0,
       "Yıldırım gibi çakan ikinci seviye namlu."},
      {"Yıldırım Topu", 3, "cannon_yildirim", 0.30f, 0.91f, 50, 3.3f, 0,
       "Denizlerin en korkulan topu: uzun menzil, keskin isabet."},
      {"25 Kiloluk Top", 0, "cannon_25kg", 0.12f, 0.78f, 38, 5.7f, 0,
       "Hafif ve ucuz: kısa menzilli, sağlam bir başlangıç topu."},
      {"50 Kiloluk Top", 0, "cannon_50kg", 0.28f, 0.80f, 42, 3.6f, 0,
       "Ağır gülleleriyle gövdeleri parçalar ve çabuk dolar."},
      {"Buz Kıran", 0, "cannon_buzkiran", 0.24f, 0.93f, 48, 4.1f, 0.10f,
       "Kuzey buzullarında dökülmüş namlu: neredeyse hiç ıskalamaz. Eğer bu topla buz güllesi atarsanız buzlar parçalanarak karşı tarafa top başına +%10 daha fazla hasar verir."},
      {"Korsan Kralı Topu", 0, "cannon_korsankrali", 0.40f, 0.92f, 52, 2.0f, 0,
       "Korsanlar Kralının efsanevi topu: en güçlü, en uzun menzilli."},
  };
  return Cannons;
}

const char* LevelText(int level) {
  static constexpr std::array Roman{"", "I", "II", "III"};
  // The namespace is spelled out because the constant CannonDB::Count hides the function here.
  // Levels above 3 read "III" and negative ones give the empty text.
  return Roman[Clamp(level, 0, saltmere::Count(Roman) - 1)];
}

std::string Cannon::FullName() const {
  return level > 0 ? fmt::format("{}. Seviye {}", LevelText(level), name) : name;
}

}  // namespace saltmere::CannonDB
