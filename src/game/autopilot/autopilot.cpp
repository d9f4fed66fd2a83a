/*
 * Starts, ends and paces a ship's autopilot run. The start command checks the day's allowance,
 * stores the sanitized settings in the ship's AutopilotRun and sets the flag, status and end time
 * on the ship. From then on ServerAutopilotTick, once its think time has come, either ends a run
 * whose time is up or lets a fresh Helmsman decide one step. StopAutopilot serves the stop
 * command, the stopAutopilot event and the timed end alike.
 */
#include "game/autopilot/autopilot.h"

#include "game/autopilot/allowance.h"
#include "game/autopilot/helmsman.h"
#include "game/autopilot/protocol.h"
#include "game/data/calendar.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "platform/net/net_peer.h"

namespace saltmere {
namespace {

Refusal CheckAllowance(const ShipCombat& ship) {
  if (ApRemainingSeconds(ship) > 1) return {};
  if (ship.IsVip()) return "Bugünkü Yardımcı Kaptan süren doldu (00:00'da yenilenir).";
  return fmt::format("Bugünkü {} Yardımcı Kaptan süren doldu (VIP: +4 saat, 00:00'da yenilenir).",
                     FormatAllowance(ship.apBaseMinutes));
}

Refusal StartAutopilot(ShipCombat& ship, const AutopilotSettings& settings) {
  if (auto refusal = CheckAllowance(ship)) return refusal;

  AutopilotRun& run = ship.State<AutopilotRun>();
  run.ap = Sanitize(settings, ship.data);
  run.apRetreating = false;
  // Ammunition backoffs and kill counts of an earlier run are dropped, so that the kill limits
  // start again from zero.
  run.apNoAmmoUntil = {};
  run.apKills.clear();

  const int minutes = run.ap.runMinutes;
  ship.autopilotOn = true;
  ship.autopilotStatus = ApSearchingStatus;
  // An end of 0 means that the run has no time limit. With 90 minutes the end is 5400 seconds from
  // now in network time, the clock that the tick compares it with.
  ship.autopilotEnd = minutes > 0 ? ship.NetworkTime() + minutes * 60 : 0;
  ship.TargetToast(minutes > 0 ? fmt::format("Yardımcı Kaptan dümende! ({})", FormatDuration(minutes))
                               : "Yardımcı Kaptan dümende!");
  return {};
}

void EndRun(ShipCombat& ship, const AutopilotSettings& ap) {
  ship.controller.ServerStop();
  StopAutopilot(ship, "süre doldu");
  if (ap.endAction == AutopilotSettings::EndQuit) ship.Send(TargetQuitGameRpc);
}

}  // namespace

void StopAutopilot(ShipCombat& ship, const std::string& reason) {
  if (!ship.autopilotOn) return;
  ship.autopilotOn = false;
  ship.attacking = false;
  ship.autopilotStatus = "";
  ship.autopilotEnd = 0;
  ship.TargetToast(fmt::format("Yardımcı Kaptan durdu ({})", reason));
}

Autopilot::Autopilot(ShipServices& rules, PopulationServices& sea) : rules(rules), sea(sea) {
  ServerContext& server = rules.server;
  OnCommand(server, CmdStartAutopilot, StartAutopilot);
  OnCommand(server, CmdStopAutopilot, [](ShipCombat& ship) { StopAutopilot(ship, "durduruldu"); });
  server.events.stopAutopilot.Connect(StopAutopilot);
  server.events.killedTarget.Connect(ApCountKill);
}

void Autopilot::ServerAutopilotTick(ShipCombat& ship) {
  if (!ship.autopilotOn || ship.IsSunk()) return;
  AutopilotRun& run = ship.State<AutopilotRun>();
  const double now = rules.server.clock.Time();
  if (now < run.apNextThink) return;
  // A thought that a long frame made late keeps its time, so that the ships do not all come to think in the
  // same few frames; one that is late by less than a frame, as most are, counts from now.
  const double kept = run.apNextThink + ThinkPeriod;
  const bool late = now - run.apNextThink > 1.0 / NetPeer::SendRate;
  // If the thought was due at 10.0 and a late frame runs it at 10.3, the next stays at 10.4; at
  // 10.5 that moment is past, so the next is at 10.9.
  run.apNextThink = late && kept > now ? kept : now + ThinkPeriod;

  if (ship.autopilotEnd > 0 && ship.NetworkTime() >= ship.autopilotEnd) return EndRun(ship, run.ap);
  Helmsman(rules, sea, ship).Think();
}

}  // namespace saltmere
