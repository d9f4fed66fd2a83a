/*
 * Makes event targets appear by timer, by time of day or on demand, and keeps track of those still
 * alive. Each event id has a state with its living targets, its next due time and the last time
 * slot it used. Get reaches that state, notices a changed schedule and drops the dead. Tick saves,
 * removes the expired and then runs the schedules, and Fire does the spawning for all three ways.
 * Timers and lifetimes go through the save file as time left, and the constructor brings them
 * back.
 */
#include "game/population/event_npc_store.h"

#include <algorithm>

#include "game/data/calendar.h"
#include "game/data/economy_rules.h"
#include "game/data/game_data.h"
#include "game/population/target_spawner.h"
#include "game/ship/ships.h"
#include "game/world/map_data.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

// For each map, so an event that spreads over three maps may bring 60.
constexpr int MaxPerAppearance = 20;
constexpr int MinutesPerDay = 1440;
// A time of day is still honoured this many minutes late, as after a restart.
constexpr int GraceMinutes = 2;
// More than the minutes of a day, so day times this plus minute is unique, and dividing by it
// gives the day back.
constexpr int64_t SlotsPerDay = 10'000;
// Negative because 0 seconds left is a real value: a timer that is due now.
constexpr double TimerStopped = -1;

struct SavedEv {
  std::string id;
  double nextLeft = TimerStopped;
  int64_t lastSlot = 0;

  RECORD_FIELDS(id, nextLeft, lastSlot);
};

struct SavedLive {
  std::string ev;
  int map = 0;
  float x = 0;
  float z = 0;
  int hp = 0;
  // 0 stays until it is killed.
  double lifeLeft = 0;

  RECORD_FIELDS(ev, map, x, z, hp, lifeLeft);
};

struct SaveFile {
  std::vector<SavedEv> events;
  std::vector<SavedLive> live;

  RECORD_FIELDS(events, live);
};

bool IsMap(int map) { return map >= 0 && map < MapData::MapCount; }

int SecondOfDay(Ticks utc) { return static_cast<int>((utc - GameDayStart(utc)) / TicksPerSecond); }

// Gives the maps for one appearance: all of them for an event that spreads, else the preferred one
// if the event allows it, else one at random. Unknown and repeated entries are dropped, so {3, 3,
// -1} becomes {3} and no map is filled twice or favoured. An empty list stands for every map.
std::vector<int> ChooseMaps(const LootDB::EventNpc& event, int preferred, Random& random) {
  std::vector<int> maps;
  for (const int map : event.maps) {
    if (IsMap(map) && std::ranges::count(maps, map) == 0) maps.push_back(map);
  }
  if (maps.empty()) {
    for (int map = 0; map < MapData::MapCount; ++map) maps.push_back(map);
  }
  if (event.spread == 1) return maps;
  return {std::ranges::count(maps, preferred) > 0 ? preferred : maps[random.Range(0, Count(maps))]};
}

std::string PlaceText(const std::vector<int>& maps) {
  if (maps.size() == 1) return MapData::Get(maps[0]).name + "'de";
  if (Count(maps) == MapData::MapCount) return "tüm haritalarda";
  std::vector<std::string> names;
  for (const int map : maps) names.push_back(MapData::Get(map).name);
  return Join(names, ", ") + " haritalarında";
}

// Rounds down to the unit shown: 3599 seconds give 59 minutes, 3725 give 1 hour 2 minutes.
std::string FormatLeft(double seconds) {
  const int64_t whole = ToLong(seconds);
  if (whole < 60) return fmt::format("{} sn", whole);
  if (whole < 3600) return fmt::format("{} dk", whole / 60);
  return fmt::format("{} sa {} dk", whole / 3600, whole % 3600 / 60);
}

// A time in the current minute counts as tomorrow's. At 10:00:30, with times 600 and 615, the
// waits are 1440 and 15 minutes, so 615 is next, in 15 * 60 - 30 = 870 seconds.
std::string NextTimeStatus(const std::vector<int>& times, int secondOfDay) {
  if (times.empty()) return "  •  Saat eklenmemiş";
  const auto minutesUntil = [minute = secondOfDay / 60](int64_t time) {
    return time - minute + (time <= minute ? MinutesPerDay : 0);
  };
  const int next = std::ranges::min(times, {}, minutesUntil);
  return fmt::format("  •  Sonraki: {:02}:{:02} ({} sonra)", next / 60, next % 60,
                     FormatLeft(static_cast<double>(minutesUntil(next) * 60 - secondOfDay % 60)));
}

}  // namespace

void EventNpcStore::State::ForgetDead() {
  std::erase_if(alive, [](const Living& living) { return !living.target || living.target->IsDead(); });
}

EventNpcStore::EventNpcStore(ServerContext& server, TargetSpawner& spawner, bool scheduled)
    : server(server), spawner(spawner), scheduled(scheduled) {
  Restore();
}

// Seconds since the Unix epoch, for due times and lifetimes. The pacing in Tick uses clock.Time()
// instead, and the two must not be mixed.
double EventNpcStore::Now() const {
  return static_cast<double>(server.clock.UtcNow() - UnixEpochTicks) / TicksPerSecond;
}

// A change of schedule starts the timer anew.
EventNpcStore::State& EventNpcStore::Get(const Event& event) {
  State& state = states[event.id];
  const Signature sig{event.enabled, event.mode, event.intervalMin};
  if (std::exchange(state.sig, sig) != sig) state.nextAt = 0;
  state.ForgetDead();
  return state;
}

// Without the schedule, targets are still saved and still expire, and FireNow still works.
void EventNpcStore::Tick() {
  if (!tickPace.Due(server.clock.Time())) return;
  if (!states.empty() && savePace.Due(server.clock.Time())) SaveNow();
  RemoveExpired();
  if (!scheduled) return;

  for (const Event& event : server.data.Current().eventNpcs) {
    if (event.id.empty()) continue;
    State& state = Get(event);
    if (!event.enabled || event.mode == Event::ModeManual) continue;
    event.mode == Event::ModeInterval ? RunInterval(event, state) : RunTimes(event, state);
  }
}

// Also for an event that has since been deleted. Nobody is paid.
void EventNpcStore::RemoveExpired() {
  for (auto& [id, state] : states) {
    state.ForgetDead();
    for (const Living& living : state.alive) {
      if (living.despawnAt > 0 && living.despawnAt <= Now()) server.net.Destroy(*living.target);
    }
  }
}

// While a waitKill event has living targets, each pass pushes nextAt a full interval ahead, so the
// countdown starts when the last one dies. A timer at 0 likewise starts with a full wait and not
// with an appearance. Intervals below a minute count as one.
void EventNpcStore::RunInterval(const Event& event, State& state) {
  const bool running = state.nextAt > 0 && !(event.waitKill && !state.alive.empty());
  if (running && Now() < state.nextAt) return;
  if (running) Fire(event, state, AnyMap);
  state.nextAt = Now() + std::max(event.intervalMin, 1) * 60.0;
}

void EventNpcStore::RunTimes(const Event& event, State& state) {
  const int64_t today = DayKey(server.clock.UtcNow());
  const int minute = SecondOfDay(server.clock.UtcNow()) / 60;
  for (const int time : event.times) {
    if (time > minute || time < minute - GraceMinutes) continue;
    // Two times may be due together, and the earlier must not come round again after the later.
    const int64_t slot = today * SlotsPerDay + time;
    // With times 600 and 601 both due at minute 601, each fires once and lastSlot ends at 601's
    // slot. On the next pass 600 is still within the grace, and this comparison keeps it from
    // firing again. The day is compared too, so a lastSlot from another day blocks nothing but its
    // own slot.
    if (slot == state.lastSlot || (slot < state.lastSlot && state.lastSlot / SlotsPerDay == today)) continue;
    // Marked as used even when living targets prevent the appearance, which is then skipped and
    // not put off.
    state.lastSlot = slot;
    if (!event.waitKill || state.alive.empty()) Fire(event, state, AnyMap);
  }
}

// Asks neither whether the event is enabled nor its mode nor waitKill. Returns how many targets
// appeared, 0 for an unknown id.
int EventNpcStore::FireNow(std::string_view id, int adminMap) {
  const Event* event = LootDB::FindEvent(server.data, id);
  return event ? Fire(*event, Get(*event), adminMap) : 0;
}

int EventNpcStore::Fire(const Event& event, State& state, int preferredMap) {
  const std::vector<int> maps = ChooseMaps(event, preferredMap, server.random);
  // One moment for the whole appearance; 0 means that the targets stay until they are killed.
  const double despawnAt = event.lifetimeMin > 0 ? Now() + event.lifetimeMin * 60.0 : 0;
  const int before = Count(state.alive);
  for (const int map : maps) {
    for (int i = 0; i < Clamp(event.count, 1, MaxPerAppearance); ++i) {
      if (Targetable* target = spawner.SpawnEventTarget(event, map))
        state.alive.push_back({target, despawnAt});
    }
  }

  // Taken from the list's growth, since a spawn may fail and earlier targets may still be alive.
  const int spawned = Count(state.alive) - before;
  if (spawned > 0 && event.announce) {
    const std::string text =
        fmt::format("{} {} görüldü!", LootDB::EventName(server.data, &event), PlaceText(maps));
    server.ships.Announce(text);
    Log::Info("Saltmere: etkinlik {}", text);
  }
  return spawned;
}

std::string EventNpcStore::Status(const Event& event) {
  const State& state = Get(event);
  return fmt::format("Denizde: {}", state.alive.size()) + ScheduleStatus(event, state);
}

std::string EventNpcStore::ScheduleStatus(const Event& event, const State& state) const {
  if (!event.enabled) return "  •  Kapalı";
  if (event.mode == Event::ModeManual) return "  •  Sadece elle doğar";
  if (event.mode != Event::ModeInterval)
    return NextTimeStatus(event.times, SecondOfDay(server.clock.UtcNow()));
  if (event.waitKill && !state.alive.empty()) return "  •  Hepsi ölünce süre başlar";
  if (state.nextAt <= 0) return "  •  Zamanlayıcı başlıyor";

  const Ticks due = SaturatingAdd(UnixEpochTicks + GameUtcOffset, ToLong(state.nextAt * TicksPerSecond));
  return fmt::format("  •  Sonraki: {} ({} sonra)", FormatDate(due, "HH:mm"),
                     FormatLeft(std::max(0.0, state.nextAt - Now())));
}

// The file holds the time that is left, so nothing runs on while the server is down.
void EventNpcStore::SaveNow() {
  SaveFile file;
  for (const Event& event : server.data.Current().eventNpcs) {
    // Looked up with find, because Get would create a state for an event that has none. States of
    // deleted events are not written.
    const auto found = states.find(event.id);
    if (event.id.empty() || found == states.end()) continue;
    State& state = found->second;
    state.ForgetDead();
    file.events.push_back(
        {event.id, state.nextAt > 0 ? std::max(0.0, state.nextAt - Now()) : TimerStopped, state.lastSlot});
    for (const auto& [target, despawnAt] : state.alive) {
      const Vec3 at = target->Position();
      // Kept at 1 second or more, because a target already overdue would otherwise be written as 0
      // and live on until killed.
      const double lifeLeft = despawnAt > 0 ? std::max(1.0, despawnAt - Now()) : 0;
      file.live.push_back({event.id, MapData::MapIndexAt(at), at.x, at.z, target->hp, lifeLeft});
    }
  }
  server.saves.Save(FileName, file, JsonStyle::Compact,
                    LogFailure("Saltmere: etkinlik durumu kaydedilemedi: "));
}

void EventNpcStore::Restore() {
  SaveFile file;
  // A failed load is logged and does not stop the server from starting.
  if (auto failure = server.saves.Load(FileName, file)) {
    Log::Warning("Saltmere: etkinlik durumu okunamadi: {}", *failure);
  }
  for (const SavedEv& saved : file.events) {
    const Event* event = LootDB::FindEvent(server.data, saved.id);
    if (!event) continue;
    // Get must come before the two assignments: on a new state it records the schedule's signature
    // and may clear nextAt. Done here, a later Get finds the same signature and leaves the
    // restored timer alone.
    State& state = Get(*event);
    state.nextAt = saved.nextLeft >= 0 ? Now() + saved.nextLeft : 0;
    // Stored as it is and not as time left, so a restart within the grace does not repeat an
    // appearance.
    state.lastSlot = saved.lastSlot;
  }

  int restored = 0;
  for (const SavedLive& saved : file.live) {
    const Event* event = LootDB::FindEvent(server.data, saved.ev);
    // The map was worked out from a position when saved, so it may be no valid index, and Chart is
    // asked for it below.
    if (!event || !IsMap(saved.map)) continue;
    const Vec3 at{saved.x, 0, saved.z};
    // Where the saved place is not water on the present chart, an empty place leaves the choice to
    // the spawner.
    const bool stillWater = server.maps.Chart(saved.map).WaterIn(at);
    Targetable* target =
        spawner.SpawnEventTarget(*event, saved.map, stillWater ? at : TargetSpawner::Place());
    if (!target) continue;
    // Capped because the event's maximum may have been lowered since the save. A saved 0 leaves
    // the hp that the target spawned with.
    if (saved.hp > 0) target->hp = std::min(saved.hp, *target->maxHp);
    Get(*event).alive.push_back({target, saved.lifeLeft > 0 ? Now() + saved.lifeLeft : 0});
    ++restored;
  }
  if (restored > 0) Log::Info("Saltmere: {} etkinlik hedefi kaldigi canla geri getirildi.", restored);
}

}  // namespace saltmere
