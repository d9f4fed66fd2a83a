// Takes players' orders to sail, plans their routes and moves their ships. The server alone does this.
#pragma once

#include <memory>
#include <vector>

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"
#include "platform/core/vector.h"

namespace saltmere {

class PathFinder;
class ShipCombat;

class Movement {
 public:
  // What one ship's path searches may cost, in units of PathFinder's work (a millisecond does about
  // 10,000 here). A ship begins at most one search a frame, and the last order replaces one that waits; a
  // search that needs more than the frame's share or the ship's allowance goes on in later frames, to the
  // path that it would have found at once. A ship that searches all the time costs a frame at most about
  // 0.25 ms, and 0.06 ms once its allowance is spent; a near order is planned in the frame that it comes,
  // and the farthest of a shipped map within three seconds.
  static constexpr int64_t SearchWorkPerFrame = 2'500;
  static constexpr int64_t SearchWorkPerSecond = 20'000;
  static constexpr int64_t SearchWorkSaved = 60'000;

  explicit Movement(ServerContext& server);
  ~Movement();

  // For an order given by hand: takes the helm from the autopilot and cancels a teleport, or says why not.
  [[nodiscard]] Refusal TakeHelm(ShipCombat& ship);
  // A point on land, or without a way to it, leaves the ship where it is.
  void ServerMoveTo(ShipCombat& ship, Vec3 target);

  void Sail(ShipCombat& ship);

  // All the search work that this server's ships have done.
  int64_t SearchWork() const { return searchWork; }

 private:
  struct Planning;

  Refusal OrderMove(ShipCombat& ship, Vec3 target);
  // Searches for a route to the goal, in this frame when it may; a search under way ends first, and the
  // newest order waits for it. A ship that plans from its leg sails on meanwhile; one that does not (as it
  // is stuck) holds still.
  void Plan(ShipCombat& ship, bool fromLeg);
  void GoOnPlanning(ShipCombat& ship);
  void FinishPlan(ShipCombat& ship, Planning& plan, bool found);
  // Where a ship that stands there takes up a new path: the index of the waypoint that it heads for.
  int JoinAt(Vec3 position, const std::vector<Vec3>& path) const;
  std::unique_ptr<PathFinder> TakeFinder(bool& made);
  void GiveBack(std::unique_ptr<PathFinder>& finder);
  void GetUnstuck(ShipCombat& ship, float step);
  bool TrySlide(ShipCombat& ship, Vec3 target, float length);

  ServerContext& server;
  // Finders of searches that ended, kept for their memory.
  std::vector<std::unique_ptr<PathFinder>> spareFinders;
  int64_t searchWork = 0;
};

}  // namespace saltmere
