/*
 * Puts fleets straight into the server's store, but asks for a fleet's view over the player's own
 * connection, as a client does.
 */
#include "support/game/fleet_scene.h"

namespace saltmere {

int MakeFleet(TestWorld& world, const std::string& tag, const std::string& name,
              const std::vector<std::string>& players) {
  Fleets::Fleet draft;
  draft.tag = tag;
  draft.name = name;
  draft.created = "01.03.2026";
  for (const std::string& player : players)
    draft.members.push_back({world.Account(player).id, player, Fleets::RankMember, draft.created});
  // Needs at least one player, as front() of an empty list is undefined.
  draft.members.front().rank = Fleets::RankLeader;

  FleetStore& store = world.Server().FleetRules().store;
  const Fleets::Fleet& fleet = store.Found(std::move(draft));
  for (const Fleets::Member& member : fleet.members) store.SyncTag(member.id);
  return fleet.id;
}

Fleets::Fleet& FleetById(TestWorld& world, int id) { return *world.Server().FleetRules().store.ById(id); }

Fleets::View AskFleetView(TestClient& player) {
  // Comes before Send, which already runs the frame that brings the answer; a later Record would
  // miss it.
  const auto& views = player.Record(TargetFleetViewRpc);
  player.Send(CmdFleetRequest);
  return ParseJson<Fleets::View>(std::get<0>(views.at(0)).text).value();
}

}  // namespace saltmere
