// Brings out the economy's event targets on their schedules. The timers and the surviving targets outlast a
// restart in "event_state.json".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/ship/server_context.h"
#include "platform/core/clock.h"
#include "platform/core/object.h"

namespace saltmere {

class Targetable;
class TargetSpawner;

namespace LootDB {
struct EventNpc;
}

class EventNpcStore {
 public:
  static constexpr const char* FileName = "event_state.json";
  static constexpr int AnyMap = -1;

  // Brings back the targets of the file. Without `scheduled`, events appear only when they are fired.
  EventNpcStore(ServerContext& server, TargetSpawner& spawner, bool scheduled);

  void Tick();
  void SaveNow();

  // Prefers that map where the event allows it. Returns how many appeared.
  int FireNow(std::string_view id, int adminMap);
  // One line for the editor.
  std::string Status(const LootDB::EventNpc& event);

 private:
  using Event = LootDB::EventNpc;

  // Times are seconds of the wall clock, since 1970; 0 is none.
  struct Living {
    Handle<Targetable> target;
    double despawnAt;
  };
  struct Signature {
    bool enabled = false;
    int mode = 0;
    int intervalMin = 0;

    bool operator==(const Signature&) const = default;
  };
  struct State {
    void ForgetDead();

    // The schedule for which the timer runs.
    Signature sig;
    double nextAt = 0;
    // The last time of day that was handled, as the digits yyyymmdd and four for the minute.
    int64_t lastSlot = 0;
    std::vector<Living> alive;
  };

  double Now() const;
  State& Get(const Event& event);
  void Restore();
  void RemoveExpired();
  void RunInterval(const Event& event, State& state);
  void RunTimes(const Event& event, State& state);
  int Fire(const Event& event, State& state, int preferredMap);
  std::string ScheduleStatus(const Event& event, const State& state) const;

  ServerContext& server;
  TargetSpawner& spawner;
  bool scheduled;
  std::map<std::string, State> states;
  Interval tickPace{1};
  Interval savePace{5};
};

}  // namespace saltmere
