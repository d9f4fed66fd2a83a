/*
 * Turns the stored fleets into the records that the fleet window shows, without changing anything.
 * ViewFor describes the player's own fleet, or the open applications of a player who has none, and
 * Search gives the rows that fit a query. Both share Row, so relations and search results have the
 * same form.
 */
#include "game/social/fleet_views.h"

#include <algorithm>

#include "game/data/first_with.h"
#include "game/ship/ships.h"
#include "game/social/fleet_islands.h"
#include "game/social/fleet_store.h"
#include "game/world/map_data.h"
#include "platform/core/text.h"

namespace saltmere::Fleets {
namespace {

std::string LeaderName(const Fleet& fleet) {
  const Member* leader = FirstWith(fleet.members, &Member::rank, RankLeader);
  return leader ? leader->name : "";
}

SearchRow Row(const Fleet& fleet, bool applied) {
  return {fleet.id, fleet.name, fleet.tag, LeaderName(fleet), Count(fleet.members), applied};
}

// An id whose fleet no longer exists gives no row, so the result can be shorter than `ids`.
std::vector<SearchRow> RelationRows(const FleetStore& store, const std::vector<int>& ids) {
  std::vector<SearchRow> rows;
  for (const int id : ids) {
    if (const Fleet* fleet = store.ById(id)) rows.push_back(Row(*fleet, false));
  }
  return rows;
}

// Without a live ship the level and tier stay 0 and the map empty. A hidden ship is shown as
// offline, and its map is left out as well.
MemberView ViewOf(const Member& member, const ShipCombat* ship) {
  MemberView view{member.id, member.name, member.rank, member.joined, false, 0, 0, ""};
  if (!ship) return view;
  view.online = !ship->hidden;
  view.level = ship->pirateLevel;
  view.tier = ship->rankTier;
  if (view.online) view.map = MapData::Get(ship->Map()).name;
  return view;
}

std::vector<MemberView> MemberViews(const Fleet& fleet, const Ships& ships) {
  std::vector<MemberView> views;
  for (const Member& member : fleet.members) views.push_back(ViewOf(member, ships.LiveShip(member.id)));
  std::ranges::sort(views, [](const MemberView& a, const MemberView& b) {
    // Higher ranks come first, and equal ranks are ordered by name without regard to case.
    return a.rank != b.rank ? a.rank > b.rank : ToUpper(a.name) < ToUpper(b.name);
  });
  return views;
}

// The queries are in upper case. Without a tag to look for, the name is looked for among the tags too.
bool Matches(const Fleet& fleet, const std::string& name, const std::string& tag) {
  // With the name query SEA and no tag, a fleet tagged SEA is found whatever its name. Once a tag
  // is given, the tag must contain it and the name itself must contain SEA.
  const std::string ownTag = ToUpper(fleet.tag);
  return Contains(ownTag, tag) &&
         (Contains(ToUpper(fleet.name), name) || (tag.empty() && Contains(ownTag, name)));
}

}  // namespace

View ViewFor(const FleetStore& store, const Ships& ships, const FleetIslands& islands, int playerId) {
  View view;
  const Fleet* fleet = store.FleetOf(playerId);
  // Applications are stored with the fleets applied to, so all fleets have to be searched for the
  // player.
  if (!fleet) {
    for (const Fleet& other : store.AllFleets()) {
      if (HasApplied(other, playerId)) view.myApps.push_back(other.id);
    }
    return view;
  }

  view.inFleet = true;
  view.id = fleet->id;
  view.name = fleet->name;
  view.tag = fleet->tag;
  view.desc = fleet->desc;
  view.created = fleet->created;
  view.leader = LeaderName(*fleet);
  view.gold = fleet->gold;
  view.coral = fleet->coral;
  view.myRank = store.RankOf(playerId);
  view.members = MemberViews(*fleet, ships);
  // Only officers and above are sent the applicants; for other members the list stays empty.
  if (view.myRank >= RankOfficer) view.apps = fleet->apps;
  view.log = fleet->log;
  view.allies = RelationRows(store, fleet->allies);
  view.enemies = RelationRows(store, fleet->enemies);
  view.friendlyFire = fleet->friendlyFire;
  view.islands = islands.IslandsView(fleet->id);
  return view;
}

SearchResult Search(const FleetStore& store, int playerId, const std::string& name, const std::string& tag) {
  const std::string nameQuery = ToUpper(Trim(name));
  const std::string tagQuery = ToUpper(Trim(tag));
  SearchResult result;
  for (const Fleet& fleet : store.AllFleets()) {
    if (Matches(fleet, nameQuery, tagQuery)) result.rows.push_back(Row(fleet, HasApplied(fleet, playerId)));
    // Stops at the limit before the sort below, so the sort orders only the rows already gathered.
    // A larger fleet further down the list is not reached.
    if (Count(result.rows) == MaxSearchRows) break;
  }
  // Being stable, the sort leaves fleets of equal size in the order of the store.
  std::ranges::stable_sort(result.rows, std::greater(), &SearchRow::members);
  return result;
}

}  // namespace saltmere::Fleets
