/*
 * Holds the built-in tables of stock slots, ammunition, bar items and stored goods, and answers
 * lookups by number. Slots and items are read by index after a range check, while ammunition is
 * searched by kind because its numbers have gaps. The lookups chain: a bar item leads to its stock
 * slot and that to an icon, and an ammunition kind is itself a slot number. A number that fits
 * nothing ends in empty text, 0 damage, white or -1, so callers need no check of their own. The
 * tables are constant, so no order of calls matters.
 */
#include "game/data/stock.h"

#include "game/data/first_with.h"

namespace saltmere {
namespace {

struct StockRow {
  const char* name;
  const char* icon;
};

// Read by index, so the rows follow the slot numbers in stock.h: row 0 is Harpoon1 and row 18 is
// StockIceKey. The bound refuses a row too many, but with one too few the last row would hold null
// pointers.
constexpr StockRow Slots[StockCount] = {
    {"Zıpkın I", "harpoon_0"},
    {"Zıpkın II", "harpoon_1"},
    {"Zıpkın III", "harpoon_2"},
    {"Oyuk Gülle", "cannonball"},
    {"Elit Gülle", "cannonball_elite"},
    {"Yılbaşı Güllesi", "cannonball_xmas"},
    {"Çelik Zırh", "item_armor"},
    {"Barut", "item_powder"},
    {"Rüzgar Taşı", "item_wind"},
    {"Gözcünün Bilgisi", "item_scout"},
    {"Kar Güllesi", "cannonball_snow"},
    {"Buz Güllesi", "cannonball_ice"},
    {"Kartal Gözü", "item_eagle"},
    {"Işınlanma", "item_teleport"},
    {"Sandık Anahtarı", "item_key"},
    {"Mojo Şişesi", "mojo_bottle"},
    {"Kanlı Mojo", "blood_mojo"},
    {"Mum", "item_candle"},
    {"Buz Sandığı Anahtarı", "item_icekey"},
};

struct AmmoRow {
  int kind;
  int damage;
  Color body;
  Color trail;
};

// The kinds jump from 5 to 10, so each row carries its own: SnowCannon, 10, stands in row 6.
constexpr AmmoRow Ammunition[] = {
    {Harpoon1, 150, {0.75f, 0.8f, 0.85f}, {0.75f, 0.8f, 0.85f}},
    {Harpoon2, 400, {0.3f, 0.75f, 1}, {0.3f, 0.75f, 1}},
    {Harpoon3, 1000, {1, 0.55f, 0.15f}, {1, 0.55f, 0.15f}},
    {HollowCannon, 50, {0.12f, 0.12f, 0.12f}, {0.05f, 0.05f, 0.05f, 0.9f}},
    {EliteCannon, 350, {0.45f, 0.35f, 0.1f}, {1, 0.82f, 0.3f}},
    {XmasCannon, 500, {0.8f, 0.1f, 0.1f}, {0.1f, 1, 0.35f}},
    {SnowCannon, 650, {0.95f, 0.97f, 1}, {0.9f, 0.96f, 1}},
    {IceCannon, 800, {0.55f, 0.85f, 1}, {0.4f, 0.9f, 1}},
};

struct ItemRow {
  int stock;
  const char* desc;
};

// Read by index, in the order of the item numbers. The figures in the texts are typed by hand and
// must follow ship_rules.h: the 10 s and +25% of the wind are WindDuration and WindSpeedBonus.
constexpr ItemRow Items[ItemCount] = {
    {StockArmor, "Düşman hasarı %10 azalır"},
    {StockPowder, "Gemilere atışların %10 güçlenir"},
    {StockWind, "10 sn hız +%25"},
    {StockScout, "Menzili ve canı gösterir"},
    {StockEagle, "Top menzili +%15, hasar -%10"},
    {StockTeleport, "Seçtiğin haritaya ışınlanırsın"},
    {StockCandle, "Yanında mum başına +%10 EP (en çok 5)"},
};

// Names and icons repeat those of the same slots in Slots, so a change there belongs here too.
constexpr StorageItem Storage[] = {
    {StockKey, "Sandık Anahtarı", "item_key",
     "Bu anahtar sayesinde denizdeki bir hazine sandığını açıp içindeki ganimeti alabilirsin. Sandığa tıkla, gemin üzerine gidince açılır. Her anahtar bir kez kullanılır ve sonra kırılır."},
    {StockMojo, "Mojo Şişesi", "mojo_bottle",
     "Şamanların sihirli iksiri. Pırıltılardan %20 şansla 2-4 tane çıkar. Alt çubuktaki Mojo butonundan Mojo Kazanı'na atılır; her şişe rastgele bir ganimet (gülle, zıpkın, barut, zırh, altın...) verir."},
    {StockIceKey, "Buz Sandığı Anahtarı", "item_icekey",
     "Buzdan oyulmuş özel bir anahtar. Denizdeki buz sandıklarını açar: sandığa tıkla, gemin üstüne gidince açılır. Kurabiye adamlardan çıkar, markette Kurabiye Adam ile satılır."},
    {StockBloodMojo, "Kanlı Mojo", "blood_mojo",
     "Şans Kazanı'na atılır: her şişe günlük çekilişte bir bilettir. Çekiliş her gün 00:01'de (Türkiye saati) yapılır. Market > Eşyalar'dan 5 mercana alınır."},
};

const AmmoRow& AmmoOf(int ammo) {
  // Static because a reference to it is returned. Its kind of -1 is no slot, which makes the icon
  // empty as well.
  static constexpr AmmoRow None{-1, 0, White, White};
  const AmmoRow* row = FirstWith(Ammunition, &AmmoRow::kind, ammo);
  return row ? *row : None;
}

}  // namespace

const char* DefaultStockName(int slot) { return IsStock(slot) ? Slots[slot].name : ""; }
const char* StockIcon(int slot) { return IsStock(slot) ? Slots[slot].icon : ""; }

int DefaultAmmoDamage(int ammo) { return AmmoOf(ammo).damage; }
// Going through AmmoOf keeps items out: 7 is the powder's slot, and StockIcon alone would give its
// icon.
const char* AmmoIcon(int ammo) { return StockIcon(AmmoOf(ammo).kind); }
Color AmmoColor(int ammo) { return AmmoOf(ammo).body; }
Color TrailColor(int ammo) { return AmmoOf(ammo).trail; }

// The spans point at constants of stock.h and stay valid. ItemCategory gets an empty span, like an
// unknown number, since items have their own numbering.
std::span<const int> CategoryItems(int category) {
  if (category == HarpoonCategory) return HarpoonAmmo;
  if (category == CannonCategory) return CannonAmmo;
  return {};
}

int ItemStock(int item) { return IsItem(item) ? Items[item].stock : -1; }
const char* ItemDesc(int item) { return IsItem(item) ? Items[item].desc : ""; }
// For no item, ItemStock gives -1, which StockIcon turns into empty text.
const char* ItemIcon(int item) { return StockIcon(ItemStock(item)); }

std::span<const StorageItem> StorageItems() { return Storage; }

}  // namespace saltmere
