#include "game/ship/movement.h"

#include "game/account/bot_watch.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/travel.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

constexpr size_t MaxSpareFinders = 16;

// Clicking the same spot again does not plan again.
constexpr float SameGoalSqrDistance = 0.36f;
constexpr float MaxSlideTime = 1.5f;
constexpr int MaxRepaths = 3;

}  // namespace

struct Movement::Planning {
  std::unique_ptr<PathFinder> finder;
  std::vector<Vec3> path;
  Vec3 latticeStart;
  int64_t searchedInFrame = -1;
  double allowance = SearchWorkSaved;
  double refilledAt = 0;
};

Movement::~Movement() = default;

Movement::Movement(ServerContext& server) : server(server) {
  OnCommand(server, CmdMoveTo, this, &Movement::OrderMove);
  OnCommand(server, CmdSetZigzag, [](ShipCombat& ship, bool on) { ship.controller.zigzagMove = on; });
}

Refusal Movement::TakeHelm(ShipCombat& ship) {
  if (ship.IsSunk()) return Silently;
  if (ship.repairing && !ship.IsVip()) return "Tamir olurken hareket edemezsin (VIP: yürüyen tamirci).";
  server.events.stopAutopilot(ship, "Elle yönlendirildi");
  ServerCancelTeleport(ship);
  return {};
}

Refusal Movement::OrderMove(ShipCombat& ship, Vec3 target) {
  target = Flat(target);
  if (!server.maps.IsWater(target)) return Silently;
  if (auto refusal = TakeHelm(ship)) return refusal;

  server.botWatch.OnManualMove(ship.playerId, *ship.playerName, ship.HasAdminPanel());
  server.events.moveOrdered(ship, target);
  ServerMoveTo(ship, target);
  return {};
}

void Movement::ServerMoveTo(ShipCombat& ship, Vec3 target) {
  ShipController& helm = ship.controller;
  if (ship.IsSunk() || !server.maps.IsWater(target)) return;
  if (helm.IsMoving() && SqrDistanceXZ(target, helm.goal) < SameGoalSqrDistance) return;

  helm.goal = target;
  helm.repathCount = 0;
  // A ship that is on the lattice finishes its leg, and so stays on it.
  Plan(ship, helm.route.IsMoving() ? helm.route.NextWaypoint() : ship.Position());
}

void Movement::Plan(ShipCombat& ship, Vec3 latticeStart) {
  Planning& plan = ship.State<Planning>();
  GiveBack(plan.finder);
  plan.path.clear();
  plan.latticeStart = latticeStart;
  ship.controller.route.Clear();
  ship.controller.planning = true;
  GoOnPlanning(ship);
}

void Movement::GoOnPlanning(ShipCombat& ship) {
  Planning& plan = ship.State<Planning>();
  const int64_t frame = server.clock.FrameCount();
  const double now = server.clock.Time();
  plan.allowance =
      std::min<double>(SearchWorkSaved, plan.allowance + (now - plan.refilledAt) * SearchWorkPerSecond);
  plan.refilledAt = now;
  if (plan.searchedInFrame == frame || plan.allowance < 1) return;

  plan.searchedInFrame = frame;
  if (!plan.finder) {
    plan.finder = TakeFinder();
    if (server.maps.BeginPath(*plan.finder, ship.Position(), ship.controller.goal) ==
        PathFinder::Outcome::NoWay)
      return FinishPlan(ship, plan, false);
  }
  const int64_t given = std::min(SearchWorkPerFrame, static_cast<int64_t>(plan.allowance));
  int64_t work = given;
  const PathFinder::Outcome outcome = plan.finder->Continue(work, plan.path);
  plan.allowance -= static_cast<double>(given - work);
  searchWork += given - work;
  if (outcome != PathFinder::Outcome::Unfinished)
    FinishPlan(ship, plan, outcome == PathFinder::Outcome::Found);
}

void Movement::FinishPlan(ShipCombat& ship, Planning& plan, bool found) {
  GiveBack(plan.finder);
  ship.controller.planning = false;
  if (!found) return;
  Route& route = ship.controller.route;
  route.path.swap(plan.path);
  plan.path.clear();
  // A zigzag can clip the same corner of land however often it is planned, so the last try goes straight.
  if (ship.Lattice() && ship.controller.repathCount < MaxRepaths)
    server.maps.LatticePath(plan.latticeStart, route.path);
}

std::unique_ptr<PathFinder> Movement::TakeFinder() {
  if (spareFinders.empty()) return std::make_unique<PathFinder>();
  std::unique_ptr<PathFinder> finder = std::move(spareFinders.back());
  spareFinders.pop_back();
  return finder;
}

void Movement::GiveBack(std::unique_ptr<PathFinder>& finder) {
  if (finder && spareFinders.size() < MaxSpareFinders) spareFinders.push_back(std::move(finder));
  finder.reset();
}

void Movement::Sail(ShipCombat& ship) {
  ShipController& helm = ship.controller;
  if (helm.planning) GoOnPlanning(ship);
  if (!helm.route.IsMoving()) return;

  const float speed = ship.ShipSpeed() * (ship.SpeedMultiplier() * DamageSpeedFactor(ship.hp, ship.maxHp));
  const Route::Progress progress =
      helm.route.Sail(ship.Whole(), server.maps, speed * server.clock.DeltaTime());
  if (progress.moved) helm.slideTime = 0;
  if (progress.blockedStep > 0) GetUnstuck(ship, progress.blockedStep);
}

// A ship that meets the coast slides along it for a while, then plans anew, and in the end gives up.
void Movement::GetUnstuck(ShipCombat& ship, float step) {
  ShipController& helm = ship.controller;
  if (helm.slideTime < MaxSlideTime && TrySlide(ship, helm.route.NextWaypoint(), step)) {
    helm.slideTime += server.clock.DeltaTime();
    return;
  }
  helm.slideTime = 0;
  if (++helm.repathCount > MaxRepaths) return helm.ServerStop();
  Plan(ship, ship.Position());
}

bool Movement::TrySlide(ShipCombat& ship, Vec3 target, float length) {
  const Vec3 from = ship.Position();
  const float sqrDistance = SqrDistanceXZ(from, target);
  if (length < 0.0001f || sqrDistance < 0.000001f) return false;

  const Vec3 offset = target - from;
  Vec3 steps[] = {{offset.x >= 0 ? length : -length, 0, 0}, {0, 0, offset.z >= 0 ? length : -length}};
  if (std::abs(offset.x) < std::abs(offset.z)) std::swap(steps[0], steps[1]);
  for (const Vec3& step : steps) {
    if (!server.maps.IsWater(from + step) || SqrDistanceXZ(from + step, target) >= sqrDistance) continue;
    ship.Whole().SetPosition(from + step);
    return true;
  }
  return false;
}

}  // namespace saltmere
