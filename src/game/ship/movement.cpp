#include "game/ship/movement.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/account/bot_watch.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_events.h"
#include "game/ship/travel.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

constexpr size_t MaxSpareFinders = 16;
// What making a finder's memory costs, in the units of its work: a new one counts against the budget.
// NewFinder of `./run bench path` measures it.
constexpr int64_t NewFinderWork = 400;
static_assert(Movement::FirstSearchWork > NewFinderWork,
              "a search that makes a finder must have work left for itself");

// Clicking the same spot again does not plan again.
constexpr float SameGoalSqrDistance = 0.36f;
constexpr float MaxSlideTime = 1.5f;
constexpr int MaxRepaths = 3;

}  // namespace

struct Movement::Planning {
  // The search under way, which always runs to its end; a finder that is held while the ship is not
  // planning belongs to a search that a stop ended.
  std::unique_ptr<PathFinder> finder;
  bool newFinder = false;
  Vec3 searchGoal;
  std::vector<Vec3> path;
  Vec3 latticeStart;
  // The newest order waits here, for the goal in ShipController, until the search under way ends; it then
  // starts from where the ship is at that time.
  bool pending = false;
  bool pendingFromLeg = false;
  int64_t searchedInFrame = -1;
  // Among the planners.
  bool listed = false;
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
  // A ship that is on the lattice finishes its leg, and so stays on it. It sails on by its old route while
  // the new one is searched for.
  Plan(ship, true);
}

void Movement::Plan(ShipCombat& ship, bool fromLeg) {
  Planning& plan = ship.State<Planning>();
  ShipController& helm = ship.controller;
  if (!helm.planning) GiveBack(plan.finder);
  helm.planning = true;
  if (!fromLeg) helm.route.Clear();
  plan.pending = true;
  plan.pendingFromLeg = fromLeg;
  if (!std::exchange(plan.listed, true)) planners.emplace_back(ship);
  // A search under way goes on in its turn.
  if (!plan.finder) GoOnPlanning(ship);
}

void Movement::GoOnSearching() {
  const auto serve = [&](bool beginning) {
    for (const Handle<ShipCombat>& each : planners) {
      if (each && each->controller.planning && (each->State<Planning>().finder == nullptr) == beginning)
        GoOnPlanning(*each);
    }
  };
  serve(true);
  const auto underWay = std::ranges::count_if(planners, [](const Handle<ShipCombat>& each) {
    return each && each->controller.planning && each->State<Planning>().finder != nullptr;
  });
  turnsLeft = std::max<int>(LeastTurnsPerServerFrame,
                            (static_cast<int>(underWay) + TurnEveryFrames - 1) / TurnEveryFrames);
  serve(false);
  const int64_t frame = server.clock.FrameCount();
  servedPlanners.clear();
  std::erase_if(planners, [&](const Handle<ShipCombat>& each) {
    if (!each) return true;
    Planning& plan = each->State<Planning>();
    if (!each->controller.planning) {
      plan.listed = false;
      return true;
    }
    if (plan.searchedInFrame != frame) return false;
    servedPlanners.push_back(each);
    return true;
  });
  planners.insert(planners.end(), servedPlanners.begin(), servedPlanners.end());
}

int64_t Movement::FrameWorkLeft(bool beginning) {
  if (const int64_t frame = server.clock.FrameCount(); frame != workFrame) {
    workFrame = frame;
    workOfFrame = 0;
    newWorkOfFrame = 0;
  }
  const int64_t left = SearchWorkPerServerFrame - workOfFrame;
  return beginning ? std::min(left, NewSearchWorkPerServerFrame - newWorkOfFrame) : left;
}

void Movement::GoOnPlanning(ShipCombat& ship) {
  Planning& plan = ship.State<Planning>();
  const int64_t frame = server.clock.FrameCount();
  const double now = server.clock.Time();
  plan.allowance =
      std::min<double>(SearchWorkSaved, plan.allowance + (now - plan.refilledAt) * SearchWorkPerSecond);
  plan.refilledAt = now;
  const bool beginning = !plan.finder;
  if (!beginning && (plan.allowance < SearchWorkPerFrame || turnsLeft < 1)) return;
  int64_t given = std::min({beginning ? FirstSearchWork : SearchWorkPerFrame,
                            static_cast<int64_t>(plan.allowance), FrameWorkLeft(beginning)});
  if (plan.searchedInFrame == frame || given < 1 ||
      (beginning && spareFinders.empty() && given <= NewFinderWork))
    return;

  plan.searchedInFrame = frame;
  if (!beginning) --turnsLeft;
  if (beginning) {
    // The search for an order starts from where the ship is now, and a lattice path from the end of the
    // leg that it sails.
    const Route& route = ship.controller.route;
    plan.pending = false;
    plan.searchGoal = ship.controller.goal;
    plan.latticeStart = plan.pendingFromLeg && route.IsMoving() ? route.NextWaypoint() : ship.Position();
    plan.path.clear();
    plan.finder = TakeFinder(plan.newFinder);
    if (plan.newFinder) given -= NewFinderWork;
    if (server.maps.BeginPath(*plan.finder, ship.Position(), plan.searchGoal) == PathFinder::Outcome::NoWay)
      return FinishPlan(ship, plan, false);
  }
  int64_t work = given;
  const int64_t doneBefore = plan.finder->WorkDone();
  const PathFinder::Outcome outcome = plan.finder->Continue(work, plan.path);
  const int64_t newFinder = plan.newFinder ? NewFinderWork : 0;
  plan.newFinder = false;
  plan.allowance -= static_cast<double>(given - work + newFinder);
  // The ship pays a line that runs past its share in its next frames, but this frame has done it already.
  const int64_t done = plan.finder->WorkDone() - doneBefore + newFinder;
  searchWork += done;
  workOfFrame += done;
  if (beginning) newWorkOfFrame += done;
  if (outcome != PathFinder::Outcome::Unfinished)
    FinishPlan(ship, plan, outcome == PathFinder::Outcome::Found);
}

void Movement::FinishPlan(ShipCombat& ship, Planning& plan, bool found) {
  GiveBack(plan.finder);
  ShipController& helm = ship.controller;
  helm.planning = plan.pending;
  Route& route = helm.route;
  // A search that found no way stops the ship, unless a newer order waits: it sails on meanwhile.
  if (!found) {
    if (!plan.pending) route.Clear();
    return;
  }
  // The new route takes the place of the old at once. It begins where the ship was when its search began,
  // and the ship may have sailed on since: it joins the new path from where it is, heading for the end of
  // the leg nearest to it when the way there is open water, and for the path's start otherwise, as a ship
  // that is given a route while it moves heads for its first waypoint.
  route.path.swap(plan.path);
  plan.path.clear();
  // A zigzag can clip the same corner of land however often it is planned, so the last try goes straight.
  if (ship.Lattice() && helm.repathCount < MaxRepaths) server.maps.LatticePath(plan.latticeStart, route.path);
  route.pathIndex = JoinAt(ship.Position(), route.path);
}

int Movement::JoinAt(Vec3 position, const std::vector<Vec3>& path) const {
  int nearest = 0;
  float nearestSqrDistance = std::numeric_limits<float>::max();
  for (int leg = 1; leg < Count(path); ++leg) {
    const Vec3& from = path[leg - 1];
    const Vec3 along = path[leg] - from;
    const float length = along.x * along.x + along.z * along.z;
    const Vec3 offset = position - from;
    const float t =
        length > 0 ? std::clamp((offset.x * along.x + offset.z * along.z) / length, 0.0f, 1.0f) : 0;
    const float sqrDistance = SqrDistanceXZ(position, from + along * t);
    if (sqrDistance < nearestSqrDistance) {
      nearestSqrDistance = sqrDistance;
      nearest = leg;
    }
  }
  if (nearest == 0) return 0;
  constexpr float JoinProbeStep = 0.5f;
  const Vec3& to = path[nearest];
  const float distance = DistanceXZ(position, to);
  for (float done = JoinProbeStep; done < distance; done += JoinProbeStep)
    if (!server.maps.IsWater(position + (to - position) * (done / distance))) return 0;
  return nearest;
}

std::unique_ptr<PathFinder> Movement::TakeFinder(bool& made) {
  made = spareFinders.empty();
  if (made) return std::make_unique<PathFinder>();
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
  if (Planning* plan = ship.FindState<Planning>(); !helm.planning && plan && plan->finder) {
    // A stop ended its search.
    plan->pending = false;
    GiveBack(plan->finder);
  }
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
  Plan(ship, false);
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
