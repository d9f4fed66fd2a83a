/*
 * Builds the labelled number fields through which an account is edited, in three columns:
 * resources and ship, stock, and fittings. FieldsOf picks the column, and its fields carry getters
 * and setters that work straight on the PlayerAccount passed in, so that account must outlive the
 * column. Figures such as speed, salvo and range are computed from the same account while the
 * column is built and then stand as text in labels and captions. A column therefore has to be
 * built anew to show the effect of an edit on them.
 */
#include "client/admin/account_fields.h"

#include <algorithm>

#include "client/ui/session.h"
#include "game/admin/account_merge.h"
#include "game/data/cannon_db.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/progress/standing.h"
#include "game/ship/notices.h"
#include "game/ship/route.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

constexpr int Most = 999'999'999;
constexpr int MostHp = 99'999'999;

// Both lambdas hold a reference to the number itself, not a copy. Reading clamps without writing:
// a 64-bit 5,000,000,000 reads as 999,999,999, yet the account keeps its full amount until set is
// called. Types no wider than int are not cut at Most.
template <class T>
AdminField::Value ValueOf(T& number) {
  return {[&number] {
            return static_cast<int>(Clamp<T>(number, IntMin, sizeof(T) > sizeof(int) ? Most : IntMax));
          },
          [&number](int value) { number = value; }};
}

// Brings the stored id into the table's range, so that an id outside it still finds a design.
int DesignOf(const PlayerAccount& account) { return Clamp(account.designId, 0, ShipDesignDB::Count - 1); }

// Summed in 64 bits, because a sum of large int counts could overflow an int.
int64_t CannonsAboard(const PlayerAccount& account) {
  int64_t total = 0;
  for (const int count : account.cannonShip) total += count;
  return total;
}

// With the wind and the damage of its ship, where this client sees that.
float AdminLiveSpeed(const PlayerAccount& account, const Session& session) {
  float speed = ShipDesignDB::Get(DesignOf(account)).speed + ShipDesignDB::BaseSpeed;
  for (int sail = 0; sail < SailDB::Count; ++sail)
    speed += SailDB::All()[sail].speed * account.sailShip[sail];
  // The percentage covers design, base and sails together: 20 at 150 percent becomes 30.
  speed = speed * account.speedPercent / 100;
  for (const ShipCombat& ship : session.ships) {
    // Wind and damage count only if the session lists a ship of this player; otherwise the loop
    // runs out and the speed above is returned as it is. The first match decides. A sunk ship
    // takes the factor 1 instead of one derived from its hit points.
    if (ship.playerId != account.id) continue;
    return speed * (ship.WindActive() ? WindSpeedBonus : 1) *
           (ship.IsSunk() ? 1 : DamageSpeedFactor(ship.hp, ship.maxHp));
  }
  return speed;
}

// Ten cannons with a bonus of 0.5 and ammunition of 20 add 1.5 * 10 * 20 = 300. The account's
// damage percentage is left to the caller.
double SalvoDamage(const PlayerAccount& account, const GameData& data, int ammo) {
  double damage = 0;
  for (int kind = 0; kind < CannonDB::Count; ++kind)
    damage += double{data.Cannon(kind).damageBonus + 1} * account.cannonShip[kind] * data.AmmoDamage(ammo);
  return std::rint(damage);
}

// Weighted by count: three cannons of range 100 and one of 200 give 500 / 4 = 125. Without cannons
// it gives 0, which avoids a division by zero.
float AvgCannonRange(const PlayerAccount& account, const GameData& data) {
  float sum = 0;
  for (int kind = 0; kind < CannonDB::Count; ++kind)
    sum += data.Cannon(kind).range * account.cannonShip[kind];
  const int64_t cannons = CannonsAboard(account);
  return cannons > 0 ? sum / cannons : 0;
}

// Translates between the stored end time and the days left. The time is captured once, so reading
// and writing count from the same moment: entering 30 stores that moment plus 30 days, and
// entering 0 stores 0, which means no VIP.
AdminField VipField(PlayerAccount& account, Ticks now) {
  const AdminField::Value days{
      [&account, now] { return VipDaysLeft(account.vipUntil, now); },
      [&account, now](int left) { account.vipUntil = left > 0 ? now + left * TicksPerDay : 0; }};
  return {
      fmt::format("VIP (gün kaldı){}", account.vipUntil > now ? "" : "  - yok"), "adm_vip", 0, 3650, {days}};
}

std::vector<AdminField> ShipFields(PlayerAccount& account, const Session& session) {
  const int64_t salvo =
      RoundToLong(SalvoDamage(account, session.data, EliteCannon) * account.damagePercent / 100);
  const auto range = [&](float base) { return Fixed(base * account.rangePercent / 100, 1); };
  const float harpoonRange =
      ShipDesignDB::Get(DesignOf(account)).harpoonRange + ShipDesignDB::BaseHarpoonRange;
  return {
      {"Altın", "adm_gold", 0, Most, {ValueOf(account.gold)}},
      {"İnci", "adm_coral", 0, Most, {ValueOf(account.coral)}},
      {"Mercan", "adm_gems", 0, 999'999, {ValueOf(account.gems)}},
      {"Kurabiye Adam", "adm_cookies", 0, Most, {ValueOf(account.cookies)}},
      VipField(account, session.ship.UtcNow()),
      {"Puan", "adm_score", 0, Most, {ValueOf(account.score)}},
      {"Tecrübe Puanı (TP)", "adm_xp", 0, Most, {ValueOf(account.xp)}},
      {fmt::format("Korsanlık Level (1-{})", MaxPirateLevel),
       "adm_level",
       1,
       MaxPirateLevel,
       {ValueOf(account.pirateLevel)}},
      {"Elit Puan", "adm_ep", 0, Most, {ValueOf(account.elitePoints)}},
      {"Başarı Puanı", "adm_bp", 0, Most, {ValueOf(account.achievementPoints)}},
      {"Temel Maks. Can", "adm_maxhp", 1000, MostHp, {ValueOf(account.maxHp)}},
      {"Can", "adm_hp", 1, MostHp, {ValueOf(account.hp)}},
      {fmt::format("Hız %  ({})", SpeedText(AdminLiveSpeed(account, session))),
       "adm_speed",
       10,
       1000,
       {ValueOf(account.speedPercent)}},
      {fmt::format("Hasar %  (E {})", N0(salvo)), "adm_dmg", 10, 100'000, {ValueOf(account.damagePercent)}},
      {fmt::format("Menzil %  ({}/{})", range(AvgCannonRange(account, session.data)), range(harpoonRange)),
       "adm_range",
       10,
       500,
       {ValueOf(account.rangePercent)}},
  };
}

FieldColumn ShipColumn(PlayerAccount& account, const Session& session) {
  FieldColumn column{"Kaynaklar ve Gemi", ShipFields(account, session)};
  // Without full admin rights VIP is a caption and cannot be edited. The field is removed by its
  // id, so the text compared here must stay the one that VipField gives.
  if (!session.ship.isAdmin) {
    std::erase_if(column.fields, [](const AdminField& field) { return field.id == "adm_vip"; });
    const int days = VipDaysLeft(account.vipUntil, session.ship.UtcNow());
    column.captions.push_back("VIP: " + (days > 0 ? fmt::format("{} gün", days) : "yok"));
  }
  column.captions.push_back(
      fmt::format("Tasarım: {}  (Gemi Tasarımları ▾)", session.data.DesignName(DesignOf(account))));
  column.captions.push_back(
      fmt::format("Rütbe: {} rütbe puanı",
                  N0(ComputeRankScore(account.xp, account.achievementPoints, account.elitePoints))));
  return column;
}

// The account must already hold a stock, since its pointer is dereferenced for each slot. The slot
// number keeps the ids apart.
FieldColumn StockColumn(PlayerAccount& account, const GameData& data) {
  FieldColumn column{"Mühimmat ve Eşyalar"};
  for (int slot = 0; slot < StockCount; ++slot)
    column.fields.push_back(
        {data.StockName(slot), fmt::format("adm_stock{}", slot), 0, Most, {ValueOf((*account.stock)[slot])}});
  return column;
}

FieldColumn FittingColumn(PlayerAccount& account, const GameData& data) {
  FieldColumn column{"Toplar / Yelkenler  (Gemide | Depo)"};
  for (int kind = 0; kind < CannonDB::Count; ++kind) {
    const CannonDB::Cannon& cannon = data.Cannon(kind);
    // Aboard comes first and the depot second, as the column's title announces.
    column.fields.push_back({fmt::format("{} {}", cannon.name, CannonDB::LevelText(cannon.level)),
                             fmt::format("adm_c{}", kind),
                             0,
                             9999,
                             {ValueOf(account.cannonShip[kind]), ValueOf(account.cannonDepot[kind])}});
  }
  for (int sail = 0; sail < SailDB::Count; ++sail) {
    column.fields.push_back({data.SailName(sail),
                             fmt::format("adm_s{}", sail),
                             0,
                             99,
                             {ValueOf(account.sailShip[sail]), ValueOf(account.sailDepot[sail])}});
  }
  column.captions.push_back(fmt::format("Gemide toplam top: {} (kapasite {})", CannonsAboard(account),
                                        ShipDesignDB::CannonCapacity(account.designId)));
  return column;
}

}  // namespace

// The pointer leads into fields, so it is good only while this column lives and its fields are
// left unchanged.
const AdminField* FieldColumn::Find(const std::string& id) const {
  const auto found = std::ranges::find(fields, id, &AdminField::id);
  return found == fields.end() ? nullptr : &*found;
}

// Any number other than 0 and 1 gives the fittings.
FieldColumn FieldsOf(int column, PlayerAccount& account, const Session& session) {
  if (column == 0) return ShipColumn(account, session);
  return column == 1 ? StockColumn(account, session.data) : FittingColumn(account, session.data);
}

}  // namespace saltmere
