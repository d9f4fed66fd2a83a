// A ship's stock slots, the ammunition among them and the items of the item bar.
// Names and damage can be overridden, so the ones in force are GameData's.
#pragma once

#include <array>
#include <span>

#include "platform/core/color.h"

namespace saltmere {

// An ammunition kind is the number of its stock slot.
inline constexpr int Harpoon1 = 0;
inline constexpr int Harpoon2 = 1;
inline constexpr int Harpoon3 = 2;
inline constexpr int HollowCannon = 3;
inline constexpr int EliteCannon = 4;
inline constexpr int XmasCannon = 5;
inline constexpr int StockArmor = 6;
inline constexpr int StockPowder = 7;
inline constexpr int StockWind = 8;
inline constexpr int StockScout = 9;
inline constexpr int SnowCannon = 10;
inline constexpr int IceCannon = 11;
inline constexpr int StockEagle = 12;
inline constexpr int StockTeleport = 13;
inline constexpr int StockKey = 14;
inline constexpr int StockMojo = 15;
inline constexpr int StockBloodMojo = 16;
inline constexpr int StockCandle = 17;
inline constexpr int StockIceKey = 18;
inline constexpr int StockCount = 19;

constexpr bool IsStock(int slot) { return slot >= 0 && slot < StockCount; }

// Both are empty for what is no slot. The picture is "UI/" + the icon's key.
const char* DefaultStockName(int slot);
const char* StockIcon(int slot);

// Ammunition. Four numbers below AmmoCount belong to items and are no ammunition.

inline constexpr int AmmoCount = 12;
inline constexpr std::array HarpoonAmmo{Harpoon1, Harpoon2, Harpoon3};
inline constexpr std::array CannonAmmo{HollowCannon, EliteCannon, XmasCannon, SnowCannon, IceCannon};
inline constexpr std::array TunableAmmo{Harpoon1,    Harpoon2,   Harpoon3,   HollowCannon,
                                        EliteCannon, XmasCannon, SnowCannon, IceCannon};

constexpr bool IsHarpoon(int ammo) { return ammo >= Harpoon1 && ammo <= Harpoon3; }
constexpr bool IsCannon(int ammo) {
  return (ammo >= HollowCannon && ammo <= XmasCannon) || ammo == SnowCannon || ammo == IceCannon;
}
constexpr bool IsAmmo(int ammo) { return IsHarpoon(ammo) || IsCannon(ammo); }

// Of one harpoon or one ball. What is no ammunition has no damage, no icon and is white.
int DefaultAmmoDamage(int ammo);
const char* AmmoIcon(int ammo);
Color AmmoColor(int ammo);
Color TrailColor(int ammo);

// The lists that the HUD opens; the first two hold ammunition.
inline constexpr int HarpoonCategory = 0;
inline constexpr int CannonCategory = 1;
inline constexpr int ItemCategory = 2;
inline constexpr std::array AmmoCategoryNames{"Zıpkın", "Gülle"};
inline constexpr std::array ListTitles{"Zıpkınlar", "Gülleler", "Eşyalar"};
std::span<const int> CategoryItems(int category);

// The item bar has its own numbering.

inline constexpr int ItemArmor = 0;
inline constexpr int ItemPowder = 1;
inline constexpr int ItemWind = 2;
inline constexpr int ItemScout = 3;
inline constexpr int ItemEagle = 4;
inline constexpr int ItemTeleport = 5;
inline constexpr int ItemCandle = 6;
inline constexpr int ItemCount = 7;

constexpr bool IsItem(int item) { return item >= 0 && item < ItemCount; }

// The item's stock slot; -1 for what is no item.
int ItemStock(int item);
const char* ItemDesc(int item);
const char* ItemIcon(int item);

// A slot of the hotbar holds an ammunition kind, or QuickItemBase + an item.
inline constexpr int QuickCount = 10;
inline constexpr int QuickItemBase = 100;
inline constexpr std::array<int, QuickCount> QuickDefault{Harpoon1,
                                                          Harpoon2,
                                                          Harpoon3,
                                                          HollowCannon,
                                                          EliteCannon,
                                                          QuickItemBase + ItemArmor,
                                                          QuickItemBase + ItemPowder,
                                                          QuickItemBase + ItemWind,
                                                          XmasCannon,
                                                          QuickItemBase + ItemScout};

// The stock that lies in the ship window's storage instead of a bar.
struct StorageItem {
  int stock;
  const char* name;
  const char* icon;
  const char* desc;
};

std::span<const StorageItem> StorageItems();

}  // namespace saltmere
