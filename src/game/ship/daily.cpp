/*
 * Charges a ship's autopilot time on each tick but looks for a new day only every ten seconds, so
 * for a moment after midnight a ship may still have its old quests.
 */
#include "game/ship/daily.h"

#include "game/data/calendar.h"
#include "game/data/game_data.h"
#include "game/data/quest_db.h"
#include "game/ship/ship_combat.h"
#include "game/ship/ship_events.h"
#include "platform/core/clock.h"

namespace saltmere {
namespace {

constexpr double DailyCheckPeriod = 10;

void ChargeAutopilot(ServerContext& server, ShipCombat& ship) {
  ship.SetApUsed(ship.apUsedExact + server.clock.DeltaTime());
  // The meter counts seconds and the allowance is in minutes: 240 minutes run out at 14400.
  if (ship.apUsedExact < ship.ApDailyMinutes() * 60.0) return;
  ship.controller.ServerStop();
  server.events.stopAutopilot(ship,
                              ship.IsVip() ? "günlük süren doldu" : "günlük süren doldu (VIP ile +4 saat)");
}

void BeginDay(ShipCombat& ship, int day) {
  ship.dailyDay = day;
  ship.SetApUsed(0);
  // Goes backwards, since RemoveAt moves the later entries down. A quest that the data does not
  // know stays.
  for (int i = Count(ship.quests) - 1; i >= 0; --i) {
    const QuestDB::Quest* quest = ship.data.FindQuest(ship.quests[i].id);
    if (quest && quest->daily) ship.quests.RemoveAt(i);
  }
}

}  // namespace

void ServerDailyTick(ServerContext& server, ShipCombat& ship) {
  if (ship.autopilotOn && !ship.IsSunk()) ChargeAutopilot(server, ship);
  if (server.clock.Time() < ship.nextDailyCheck) return;
  ship.nextDailyCheck = server.clock.Time() + DailyCheckPeriod;

  server.events.dailyCheck(ship);
  if (const int today = DayKey(server.clock.UtcNow()); today != ship.dailyDay) BeginDay(ship, today);
}

}  // namespace saltmere
