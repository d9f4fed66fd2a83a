// Takes players' orders to sail, plans their routes and moves their ships. The server alone does this.
#pragma once

#include <memory>
#include <vector>

#include "game/ship/server_context.h"
#include "platform/core/object.h"
#include "platform/core/refusal.h"
#include "platform/core/vector.h"

namespace saltmere {

class PathFinder;
class ShipCombat;

class Movement {
 public:
  // What one ship's path searches may cost, in units of PathFinder's work (a millisecond does about
  // 10,000 here). A ship begins at most one search a frame, and the last order replaces one that waits; a
  // search that needs more than its frame's share or the ship's allowance goes on in later frames, to the
  // path that it would have found at once. A new search begins with what the allowance holds, up to its
  // share, so that a near order is planned in the frame that it comes. One that goes on waits until the
  // allowance holds a whole share: a turn of a search costs most at its start, while its memory is out of
  // the cache, and a ship whose allowance is spent so takes a few large turns in place of many small ones.
  // A ship that searches all the time costs a frame at most about 0.25 ms, and 0.05 ms on average once its
  // allowance is spent; the farthest order of a shipped map is planned within five seconds, and within
  // seven once the allowance is spent.
  static constexpr int64_t FirstSearchWork = 2'500;
  static constexpr int64_t SearchWorkPerFrame = 2'500;
  static constexpr int64_t SearchWorkPerSecond = 15'000;
  static constexpr int64_t SearchWorkSaved = 30'000;
  // What the searches of all ships may cost in one frame together. New searches are served first, then
  // those that go on, in turns: a ship that got nothing is first in the next frame. New searches may take
  // only part of it, so that those under way go on however many begin.
  static constexpr int64_t SearchWorkPerServerFrame = 40'000;
  static constexpr int64_t NewSearchWorkPerServerFrame = 30'000;
  // Of the searches under way, a frame gives turns to at least this many, and to a third of them when that
  // is more (among them those that wait for their allowance): unless the frame's limit is spent first, each
  // has a turn at least every third frame, 25,000 units a second. That is more than an allowance refills,
  // and enough that the farthest order of a shipped map, with a full allowance, is planned as soon as with
  // a turn in every frame; but ships that come to search all at once spend what they saved over seconds,
  // not in their first few frames.
  static constexpr int LeastTurnsPerServerFrame = 4;
  static constexpr int TurnEveryFrames = 3;

  explicit Movement(ServerContext& server);
  ~Movement();

  // For an order given by hand: takes the helm from the autopilot and cancels a teleport, or says why not.
  [[nodiscard]] Refusal TakeHelm(ShipCombat& ship);
  // A point on land, or without a way to it, leaves the ship where it is.
  void ServerMoveTo(ShipCombat& ship, Vec3 target);

  // Once a frame, before the ships sail: begins the searches of orders that waited for one to end, and
  // goes on with those under way.
  void GoOnSearching();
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
  // Gives the ship's search its share of the frame, if it has none yet and the frame has work left.
  void GoOnPlanning(ShipCombat& ship);
  int64_t FrameWorkLeft(bool beginning);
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
  // The ships that plan, in their turns; and those of them to be served last in the next frame.
  std::vector<Handle<ShipCombat>> planners;
  std::vector<Handle<ShipCombat>> servedPlanners;
  int64_t searchWork = 0;
  int64_t workFrame = -1;
  int64_t workOfFrame = 0;
  int64_t newWorkOfFrame = 0;
  // Of the searches under way in this frame.
  int turnsLeft = 0;
};

}  // namespace saltmere
