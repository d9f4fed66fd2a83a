// A player's ship: its replicated state, its own timers, and what follows from them on server and client.
// The rules that change it are in ShipServices; what other features keep for it is in its State<T>().
#pragma once

#include <string>
#include <string_view>

#include "game/data/currency.h"
#include "game/data/quest_progress.h"
#include "game/data/ship_rules.h"
#include "game/data/stock.h"
#include "game/ship/ship_controller.h"
#include "game/ship/targetable.h"
#include "platform/core/roster.h"

namespace saltmere {

struct PlayerAccount;
// clang-format off
namespace CannonDB { struct Cannon; }
namespace ShipDesignDB { struct Design; }
// clang-format on

class ShipCombat final : public NetComponent {
 public:
  struct CandleData {
    Vec3 pos;
    double end = 0;

    bool operator==(const CandleData&) const = default;
    RECORD_FIELDS(pos, end);
  };

  // The flight of a harpoon, in seconds.
  static constexpr float ProjectileTime = 0.45f;
  // Designs beyond this one have no bit in `ownedDesigns`.
  static constexpr int LastDesignBit = 30;

  ShipCombat(Targetable& whole, const GameData& data) : NetComponent(whole), data(data), controller(whole) {}

  // The ship as others select and shoot it.
  Targetable& AsTarget() const { return static_cast<Targetable&>(Whole()); }
  int Map() const;
  bool IsSunk() const { return hp <= 0; }
  float HpFraction() const { return maxHp > 0 ? static_cast<float>(hp) / maxHp : 1; }

  // Standing.
  bool HasAdminPanel() const { return isAdmin || isSubAdmin; }
  bool IsVip() const { return UtcNow() < vipUntil; }
  // A hidden player may neither attack nor collect, unless an administrator.
  bool CanAct() const { return !hidden || HasAdminPanel(); }
  bool IsHiddenFrom(const ShipCombat& viewer) const {
    return hidden && this != &viewer && !viewer.HasAdminPanel();
  }
  bool CanEnterMap(int map) const;
  // The day's autopilot time in minutes, with a VIP's bonus.
  int ApDailyMinutes() const { return SaturatingAdd(*apBaseMinutes, IsVip() ? ApHoursVipBonus * 60 : 0); }

  // Targets.
  Targetable* TargetObj() const { return target.Get(); }
  Targetable* AttackObj() const { return attackTarget.Get(); }
  bool AttackingSelected() const {
    return attacking && attackTarget.IsSet() && attackTarget.Id() == target.Id();
  }
  float FlatDist(const NetObject& other) const { return DistanceXZ(Position(), other.Position()); }
  bool InRange(const Targetable& other) const { return FlatDist(other) <= CurrentRange(); }
  bool InSight(Vec3 point) const;

  // Holdings. An index outside its list counts nothing.
  int Stock(int slot) const { return stock[slot]; }
  int DepotCannon(int cannon) const { return cannonDepot[cannon]; }
  int ShipCannon(int cannon) const { return cannonShip[cannon]; }
  int DepotSail(int sail) const { return sailDepot[sail]; }
  int ShipSail(int sail) const { return sailShip[sail]; }
  int DepotCrew(int member) const { return crewDepot[member]; }
  int ShipCrew(int member) const { return crewShip[member]; }
  bool HasCrew(int member) const { return DepotCrew(member) > 0 || ShipCrew(member) > 0; }
  Synced<int>& Wallet(Currency currency);
  int Balance(Currency currency) const;
  bool OwnsDesign(int design) const;

  // What the design and the fittings make of the ship.
  const ShipDesignDB::Design& CurDesign() const;
  int EquippedCannonCount() const;
  int EquippedSailCount() const;
  int EquippedCrewCount() const;
  int CannonCapacity() const;
  int SailSlots() const;
  int PerShot(int ammoKind) const { return IsCannon(ammoKind) ? EquippedCannonCount() : 1; }
  float CannonRange() const;
  float CannonReload() const;
  float CannonHitChance() const;
  float CannonDamageBonus() const;
  float HarpoonRange() const;
  float HarpoonReload() const;
  // With the eagle eye and `rangePercent`; the first is 0 without cannons.
  float CannonRangeEff() const;
  float HarpoonRangeEff() const;
  // Follows the selected ammunition, even when another kind is fired.
  float CurrentRange() const;
  float SightRange() const;
  float SailSpeed() const;
  float ShipSpeed() const;
  float SpeedMultiplier() const;
  // Ships drawn as flat pictures can face only the diagonals, so they always sail the lattice.
  bool Lattice() const;

  // Items; times are in seconds.
  bool ItemOn(int item) const;
  bool WindActive() const { return NetworkTime() < windEnd; }
  bool ScoutActive() const { return NetworkTime() < scoutEnd; }
  bool CandleActive() const { return CandleLitCount() > 0; }
  bool TeleportPending() const { return teleportEnd > 0 && teleportMap >= 0; }
  float WindRemaining() const { return SecondsUntil(windEnd); }
  float WindCooldownRemaining() const { return SecondsUntil(windReady); }
  float ScoutRemaining() const { return SecondsUntil(scoutEnd); }
  float TeleportRemaining() const { return TeleportPending() ? SecondsUntil(teleportEnd) : 0; }
  float CandleCooldownRemaining() const { return SecondsUntil(candleNextAt); }
  int CandleLitCount() const;
  // Until the last burning candle goes out, and until the first does.
  float CandleRemaining() const;
  float CandleSoonest() const;
  // The burning candles of all these ships that raise this one's elite points.
  int CandleStack(const Roster<ShipCombat>& ships) const;

  // On the server.
  bool HasOwner() const { return Owner() != nullptr; }
  void TargetToast(const std::string& text) const { Send(TargetToastRpc, text); }
  void ServerLog(std::string_view text);
  // A toast that is not repeated until another, or a shot, has come between.
  void WarnOnce(int key, const std::string& text);
  bool TrySpend(int slot, int amount);
  void StopAttack();
  void SetApUsed(double seconds);

  const GameData& data;
  ShipController controller;

  // Players know `coral` as pearls and `gems` as coral. Deadlines in doubles are network time.
  Synced<int> maxHp{this, 80'000};
  SyncedRef<Targetable> target{this};
  SyncedRef<Targetable> attackTarget{this};
  Synced<bool> attacking{this};
  Synced<int> ammo{this, Harpoon1};
  Synced<int> gold{this};
  Synced<int> hp{this};
  Synced<bool> repairing{this};
  Synced<int> lastHarpoon{this, Harpoon1};
  Synced<int> lastCannon{this, HollowCannon};
  Synced<bool> armorOn{this};
  Synced<bool> powderOn{this};
  Synced<double> windEnd{this};
  Synced<double> scoutEnd{this};
  Synced<double> windReady{this};
  Synced<double> reloadEnd{this};
  Synced<float> reloadLen{this};
  Synced<bool> reloadCannon{this};
  Synced<int> playerId{this};
  Synced<std::string> playerName{this};
  Synced<bool> isAdmin{this};
  Synced<bool> isSubAdmin{this};
  Synced<int> speedPercent{this, 100};
  Synced<int> damagePercent{this, 100};
  Synced<int> rangePercent{this, 100};
  Synced<bool> autopilotOn{this};
  Synced<std::string> autopilotStatus{this};
  Synced<double> autopilotEnd{this};
  Synced<double> candleNextAt{this};
  Synced<int> coral{this};
  Synced<bool> fullSight{this};
  Synced<int64_t> elitePoints{this};
  Synced<int> achievementPoints{this};
  Synced<std::string> emailMasked{this};
  Synced<std::string> fleetTag{this};
  Synced<int> fleetId{this};
  Synced<bool> hidden{this};
  Synced<int> cookies{this};
  // One bit for each design that the player offers in a stall.
  Synced<int> auctionDesigns{this};
  Synced<int64_t> xp{this};
  Synced<int> pirateLevel{this, 1};
  Synced<std::string> sunkBy{this};
  Synced<uint8_t> rankTier{this};
  Synced<int> rankPos{this};
  Synced<bool> adminBadge{this, true};
  Synced<Ticks> nameChangedAt{this};
  HookedSynced<int> designId{this};
  Synced<int> ownedDesigns{this, 1};
  Synced<bool> eagleOn{this};
  Synced<double> teleportEnd{this};
  Synced<int> teleportMap{this, -1};
  Synced<int> gems{this};
  Synced<Ticks> vipUntil{this};
  // Set through SetApUsed.
  Synced<float> apUsedToday{this};
  Synced<int> apBaseMinutes{this, 120};

  SyncedList<CandleData> candles{this};
  SyncedList<int> cannonDepot{this};
  SyncedList<int> cannonShip{this};
  SyncedList<int> crewDepot{this};
  SyncedList<int> crewShip{this};
  // Only the owner's windows show these two, and the logbook is most of a ship's state.
  SyncedList<std::string> logbook{this, ListReaders::Owner};
  SyncedList<int> stock{this};
  SyncedList<QuestProgress> quests{this, ListReaders::Owner};
  SyncedList<int> sailDepot{this};
  SyncedList<int> sailShip{this};

  // The rest is known only to the server, where every ship has its account.
  static constexpr int NoWarning = -99;

  PlayerAccount* account = nullptr;
  // Without the design's bonus.
  int baseMaxHp = 80'000;
  int dailyDay = 0;
  // What `apUsedToday` shows to the second; a float could not sum a day of frames.
  double apUsedExact = 0;
  int lastWarning = NoWarning;
  double nextFireTime = 0;
  double lastHitTime = -100;
  double nextRepairTick = 0;
  double nextCaptureTime = 0;
  double nextDailyCheck = 0;
  double sunkTime = 0;

 private:
  float SecondsUntil(double time) const { return static_cast<float>(std::max(0.0, time - NetworkTime())); }
  float CannonAverage(float CannonDB::Cannon::*value, float fallback) const;
};

bool IsHiddenTarget(const Targetable& target, const ShipCombat& viewer);
// An NPC's or a player's ship that is low enough to be boarded.
bool IsCapturable(const Targetable& target);

}  // namespace saltmere
