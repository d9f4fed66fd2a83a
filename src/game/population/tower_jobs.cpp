/*
 * Fleet officers order work on a tower here, and the tower's tick carries it to its end. An order
 * passes all checks, is paid for, and only then is started and saved. The job's start, end and
 * initial hit points live in the tower's saved record, measured in calendar time, so progress can
 * be worked out afresh at any moment. Completion clears the job, applies its result and tells the
 * fleet.
 */
#include "game/population/tower_jobs.h"

#include "game/population/sieges.h"
#include "game/population/towers.h"
#include "game/ship/ship_combat.h"
#include "game/social/fleet_store.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"

namespace saltmere {

using namespace TowerDB;

namespace {

constexpr double ProgressPeriod = 5;
// A new tower starts with this fraction of its hit points.
constexpr int FoundationDivisor = 20;

// Must be written before the job starts: an upgrade is announced as the present level plus one.
std::string TreasuryLine(const IslandTower& tower, int job) {
  const JobTerms terms = TermsOf(job);
  const std::string work = job == JobBuild     ? "dikimi başladı"
                           : job == JobUpgrade ? fmt::format("Lv{} yükseltmesi başladı", tower.level + 1)
                                               : "onarımı başladı";
  const std::string pearls = terms.coral > 0 ? fmt::format(", {} inci", N0(terms.coral)) : "";
  return fmt::format("{} • Kule {} {} ({} altın{})", MapData::Get(tower.map).name, tower.slot, work,
                     N0(terms.gold), pearls);
}

}  // namespace

Refusal TowerJobs::FleetAction(ShipCombat& ship, const std::string& towerId, int job) {
  Fleets::Fleet* fleet = fleets.FleetOf(ship.playerId);
  if (!fleet) return "Bir filoda değilsin.";
  if (fleets.RankOf(ship.playerId) < Fleets::RankOfficer)
    return "Bu işlem için yetkin yok (Subay ya da Amiral olmalısın).";
  IslandTower* tower = towers.Find(towerId);
  if (!tower) return "Kule bulunamadı.";
  if (tower->ownerFleet != fleet->id) return "Bu ada filonun değil.";
  if (tower->job != JobNone) return "Bu kulede zaten bir iş sürüyor.";
  if (auto refusal = CheckJob(*tower, job)) return refusal;
  const JobTerms terms = TermsOf(job);
  // Payment is the last step that can refuse, so no earlier refusal has to give anything back.
  if (auto refusal =
          fleets.Spend(*fleet, terms.gold, terms.coral, ship.playerName, TreasuryLine(*tower, job)))
    return refusal;

  Start(*tower, job);
  // One frame, one batch: a crash must not part the job from its price.
  fleets.SaveNow();
  store.SaveNow();
  return {};
}

Refusal TowerJobs::CheckJob(const IslandTower& tower, int job) const {
  switch (job) {
    case JobBuild:
      if (sieges.UnderAttack(tower.map)) return "Ada saldırı altında, şu an kule dikemezsin.";
      if (!tower.Empty()) return "Bu slotta zaten kule var.";
      return {};
    case JobUpgrade:
      if (tower.Empty()) return "Önce kule dik.";
      if (tower.level >= MaxLevel) return "Kule en yüksek seviyede.";
      // This also turns away a fallen tower, whose hit points are 0.
      if (tower.hp < tower.maxHp) return "Hasarlı kule yükseltilemez, önce onar.";
      return {};
    case JobRepair:
      if (sieges.UnderAttack(tower.map)) return "Ada saldırı altında, şu an onaramazsın.";
      if (!tower.Standing()) return "Yıkılan kule onarılamaz, yeniden dikilmeli.";
      if (tower.hp >= tower.maxHp) return "Kule hasarlı değil.";
      return {};
    default: return "Geçersiz işlem.";
  }
}

void TowerJobs::Start(IslandTower& tower, int job) {
  if (job == JobBuild) {
    towers.Raise(tower, 1);
    // Raise has just filled the hit points, so they are cut down afterwards: 1000 becomes 50, and
    // a maximum below 20 still leaves 1, since 0 would mean a fallen tower.
    tower.hp = std::max(1, tower.maxHp / FoundationDivisor);
  }
  // Fetched after Raise, and filled after the cut above, so that jobHp holds the reduced value
  // from which progress is counted.
  TowerStore::Rec& rec = towers.Edit(tower);
  tower.job = rec.job = job;
  rec.level = tower.level;
  rec.jobStart = server.clock.UtcNow();
  rec.jobEnd = rec.jobStart + TermsOf(job).seconds * TicksPerSecond;
  rec.jobHp = tower.hp;
}

void TowerJobs::Tick(IslandTower& tower) {
  if (tower.job == JobNone) return;
  // The end is compared with calendar time, while the progress steps below use the frame clock,
  // which only spaces them out.
  if (server.clock.UtcNow() >= store.Get(tower.towerId).jobEnd) return Complete(tower);
  if (!tower.Rising() || server.clock.Time() < tower.nextRepairTick) return;
  tower.nextRepairTick = server.clock.Time() + ProgressPeriod;
  ApplyProgress(tower);
}

// The hit points rise in steps of a whole minute, and never fall by it.
void TowerJobs::ApplyProgress(IslandTower& tower) {
  const TowerStore::Rec& rec = store.Get(tower.towerId);
  if (!tower.Standing() || rec.jobStart < 0 || rec.jobEnd <= rec.jobStart) return;

  const auto minutes = static_cast<float>(static_cast<double>(rec.jobEnd - rec.jobStart) / TicksPerMinute);
  // Rounded up and at least 1, so the division below is sound. A job of 90 seconds counts as 2
  // steps; completion supplies whatever the steps have not reached.
  const int total = std::max(1, CeilToInt(minutes));
  const int64_t elapsed = Clamp((server.clock.UtcNow() - rec.jobStart) / TicksPerMinute, 0, total);
  // From 50 towards 1000 over 10 minutes, 3.5 minutes in: elapsed is 3, and the target is 50 + 950
  // * 3 / 10 = 335.
  const int target = RoundToInt(rec.jobHp + (static_cast<double>(tower.maxHp) - rec.jobHp) * elapsed / total);
  if (tower.hp < target) tower.hp = std::min(*tower.maxHp, target);
}

void TowerJobs::Complete(IslandTower& tower) {
  // Read before EndJob, which resets it to JobNone.
  const int job = tower.job;
  towers.EndJob(tower);
  std::string outcome = "onarıldı";
  if (job == JobBuild) {
    // The level is already 1 since the start; raising it again fills the hit points.
    towers.Raise(tower, 1);
    outcome = "dikildi";
  } else if (job == JobUpgrade) {
    towers.Raise(tower, tower.level + 1);
    outcome = fmt::format("Lv{} oldu", tower.level);
  } else {
    towers.ServerRepair(tower);
  }
  fleets.NotifyFleet(tower.ownerFleet,
                     fmt::format("{} • Kule {} {}.", MapData::Get(tower.map).name, tower.slot, outcome));
}

}  // namespace saltmere
