/*
 * Keeps all fleets in one saved list and answers who belongs where, what a fleet is called and who
 * may not shoot whom. Two kinds of lookup are derived from the list and never saved: byMember is
 * emptied by Changed and filled again by the next FleetOf, while the name and tag indexes are kept
 * in step by Found and Remove. Code that edits a fleet in place must therefore call Changed
 * afterwards, which also marks the file for saving. Account events come in through the constructor
 * and keep names, ids and memberships in line with the accounts.
 */
#include "game/social/fleet_store.h"

#include <algorithm>

#include "game/data/calendar.h"
#include "game/data/first_with.h"
#include "game/ship/ship_events.h"
#include "game/ship/ships.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/name_identity.h"
#include "platform/core/text.h"

namespace saltmere {

using namespace Fleets;

namespace {

constexpr StoreFileInfo FleetFile{"fleets.json", JsonStyle::Compact,
                                  "Saltmere: filo kaydi okunamadi: ", "Saltmere: filo kaydi yazilamadi: "};

}  // namespace

bool Fleets::Lists(const std::vector<int>& relation, int fleetId) {
  return std::ranges::find(relation, fleetId) != relation.end();
}

bool Fleets::HasApplied(const Fleet& fleet, int playerId) {
  return FirstWith(fleet.apps, &Applicant::id, playerId) != nullptr;
}

// Removes each entry of the player, so even a doubled application is gone after one call.
bool Fleets::TakeApplication(Fleet& fleet, int playerId) {
  return std::erase_if(fleet.apps, [&](const Applicant& app) { return app.id == playerId; }) > 0;
}

Member* Fleets::MemberIn(Fleet* fleet, int playerId) {
  return fleet ? FirstWith(fleet->members, &Member::id, playerId) : nullptr;
}

// A fleet that still has members must not be left without a leader. The first officer in the list
// takes over, else the first member: of a leader, a plain member and an officer, the officer
// inherits when the leader goes. An emptied fleet stays in the store until the caller removes it,
// and the caller also reports the change through Changed.
const Member* Fleets::RemoveMember(Fleet& fleet, int playerId) {
  std::erase_if(fleet.members, [&](const Member& member) { return member.id == playerId; });
  if (fleet.members.empty() || FirstWith(fleet.members, &Member::rank, RankLeader)) return nullptr;

  Member* officer = FirstWith(fleet.members, &Member::rank, RankOfficer);
  Member& heir = officer ? *officer : fleet.members.front();
  heir.rank = RankLeader;
  return &heir;
}

// The indexes are not part of the file, so they are built from the loaded fleets here, in list
// order. That order is what makes the front id of a key the first founded.
FleetStore::FleetStore(ServerContext& server) : server(server), file(server.saves, FleetFile) {
  server.events.accountApplied.Connect([this](ShipCombat& ship) { ShowTag(ship); });
  server.events.accountRenamed.Connect(std::bind_front(&FleetStore::OnRenamed, this));
  server.events.accountRekeyed.Connect(std::bind_front(&FleetStore::OnRekeyed, this));
  server.events.accountDeleted.Connect(std::bind_front(&FleetStore::OnAccountDeleted, this));
  for (const Fleet& fleet : file->fleets) IndexNames(fleet);
}

// Only a file written under older rules of names can give a second fleet a key: neither is lost.
void FleetStore::IndexNames(const Fleet& fleet) {
  const auto add = [&](NameIndex& index, const std::string& text, const char* what) {
    std::vector<int>& ids = index[IdentityKey(text)];
    // The lookup comes before push_back, so that `first` is an earlier fleet and not the one being
    // added.
    if (const Fleet* first = ids.empty() ? nullptr : ById(ids.front())) {
      Log::Warning(
          "Saltmere: iki filonun {} ayni sayiliyor: [{}] {} (ID {}) ve [{}] {} (ID {}); ikisi de kaliyor",
          what, first->tag, first->name, first->id, fleet.tag, fleet.name, fleet.id);
    }
    ids.push_back(fleet.id);
  };
  add(byName, fleet.name, "adi");
  add(byTag, fleet.tag, "kisaltmasi");
  nameSights.Add(fleet.name);
  tagSights.Add(fleet.tag);
}

// Works from the name and tag that the fleet has now, so they must be the same ones that
// IndexNames was given, or the old entries would stay behind.
void FleetStore::UnindexNames(const Fleet& fleet) {
  const auto remove = [&](NameIndex& index, const std::string& text) {
    const auto entry = index.find(IdentityKey(text));
    if (entry == index.end()) return;
    std::erase(entry->second, fleet.id);
    if (entry->second.empty()) index.erase(entry);
  };
  remove(byName, fleet.name);
  remove(byTag, fleet.tag);
  nameSights.Remove(fleet.name);
  tagSights.Remove(fleet.tag);
}

// Fleets under one key are told apart by their composed spelling. If ids 3 and 8 share a key, text
// spelled just like the name of 8 finds 8, and a spelling that fits neither finds 3.
const Fleet* FleetStore::Holder(const NameIndex& index, std::string_view text,
                                std::string Fleet::*field) const {
  const auto entry = index.find(IdentityKey(text));
  if (entry == index.end()) return nullptr;
  const Fleet* first = nullptr;
  const std::string typed = ComposeName(text);
  for (const int id : entry->second) {
    const Fleet* fleet = ById(id);
    if (fleet && ComposeName(fleet->*field) == typed) return fleet;
    if (!first) first = fleet;
  }
  return first;
}

const Fleet* FleetStore::ByName(std::string_view name) const {
  return Holder(byName, Trim(name), &Fleet::name);
}

const Fleet* FleetStore::ByTag(std::string_view tag) const { return Holder(byTag, Trim(tag), &Fleet::tag); }

// Two tests are needed: ByName finds a fleet under the same key, and nameSights catches a name
// that only reads like one in use.
bool FleetStore::NameTaken(std::string_view name) const {
  return ByName(name) || nameSights.ReadsAsHeld(Trim(name));
}

bool FleetStore::TagTaken(std::string_view tag) const {
  return ByTag(tag) || tagSights.ReadsAsHeld(Trim(tag));
}

void FleetStore::Tick() { file.Tick(server.clock.Time()); }

void FleetStore::SaveNow() { file.SaveNow(); }

// byMember holds positions in the list and not ids, so it has to go whenever fleets or members
// move. Nothing is written here; the file is only marked, and Tick, SaveNow or SaveIfDirty does
// the saving.
void FleetStore::Changed() {
  file.MarkDirty();
  byMember.clear();
}

const Fleet* FleetStore::ById(int id) const {
  return id == 0 ? nullptr : FirstWith(file->fleets, &Fleet::id, id);
}

Fleet* FleetStore::ById(int id) { return const_cast<Fleet*>(std::as_const(*this).ById(id)); }

// The first question after a change walks through all members once, and later ones are a single
// lookup. While no fleet has a member the map stays empty and the walk is repeated, which then
// costs little.
const Fleet* FleetStore::FleetOf(int playerId) const {
  if (byMember.empty()) {
    for (size_t place = 0; place < file->fleets.size(); ++place) {
      for (const Member& member : file->fleets[place].members) byMember[member.id] = place;
    }
  }
  const auto found = byMember.find(playerId);
  return found == byMember.end() ? nullptr : &file->fleets[found->second];
}

int FleetStore::FleetIdOf(int playerId) const {
  const Fleet* fleet = FleetOf(playerId);
  return fleet ? fleet->id : 0;
}

std::string FleetStore::TagOf(int playerId) const {
  const Fleet* fleet = FleetOf(playerId);
  return fleet ? fleet->tag : "";
}

int FleetStore::RankOf(int playerId) const {
  const Fleet* fleet = FleetOf(playerId);
  // The member is found because byMember was filled from these same lists. That holds only if
  // Changed was called after the last edit of the members.
  return fleet ? FirstWith(fleet->members, &Member::id, playerId)->rank : -1;
}

// Members of one fleet are spared whatever friendlyFire says; the switch counts for allies alone.
// If fleet 1 lists fleet 2 as an ally and fleet 2 does not list fleet 1, then 1 cannot hit 2, but
// 2 can hit 1.
bool FleetStore::Protected(int attackerId, int victimId) const {
  const Fleet* attackers = FleetOf(attackerId);
  const Fleet* victims = FleetOf(victimId);
  if (!attackers || !victims) return false;
  return attackers == victims || (!attackers->friendlyFire && Lists(attackers->allies, victims->id));
}

Fleet& FleetStore::Found(Fleet fleet) {
  fleet.id = file->nextId++;
  Changed();
  // Must come before the move below, which takes the name and tag out of `fleet`.
  IndexNames(fleet);
  return file->fleets.emplace_back(std::move(fleet));
}

// The names are unindexed first, while the fleet can still be read. The signal comes last, so its
// listeners no longer find the fleet and have only the id to work with.
void FleetStore::Remove(int fleetId) {
  if (const Fleet* fleet = ById(fleetId)) UnindexNames(*fleet);
  std::erase_if(file->fleets, [&](const Fleet& fleet) { return fleet.id == fleetId; });
  Changed();
  fleetGone(fleetId);
}

void FleetStore::DropApplications(int playerId) {
  for (Fleet& fleet : file->fleets) {
    if (TakeApplication(fleet, playerId)) Changed();
  }
}

// Both prices are checked before either is taken, so a refusal leaves the treasury as it was. With
// 500 gold and 20 coral, a price of 300 and 50 is refused and the 500 gold stay. AddLog calls
// Changed for the new balance too.
Refusal FleetStore::Spend(Fleet& fleet, int64_t gold, int64_t coral, const std::string& who,
                          const std::string& what) {
  if (fleet.gold < gold) return fmt::format("Hazinede yeterli altın yok ({} gerekli).", N0(gold));
  if (fleet.coral < coral) return fmt::format("Hazinede yeterli inci yok ({} gerekli).", N0(coral));

  fleet.gold -= gold;
  fleet.coral -= coral;
  AddLog(fleet, LogSpend, who, what);
  return {};
}

void FleetStore::AddLog(Fleet& fleet, int cat, const std::string& who, const std::string& what) {
  fleet.log.push_back({ShortStamp(server.clock.UtcNow()), who, what, cat});
  // Drops the oldest lines from the front, so that the newest MaxLogLines remain.
  if (Count(fleet.log) > MaxLogLines) fleet.log.erase(fleet.log.begin(), fleet.log.end() - MaxLogLines);
  Changed();
}

void FleetStore::IslandLog(int fleetId, const std::string& who, const std::string& what) {
  if (Fleet* fleet = ById(fleetId)) AddLog(*fleet, LogMember, who, what);
}

void FleetStore::Notify(int playerId, const std::string& text) const {
  if (const ShipCombat* ship = server.ships.LiveShip(playerId)) ship->TargetToast(text);
}

void FleetStore::NotifyFleet(int fleetId, const std::string& text) const {
  const Fleet* fleet = ById(fleetId);
  if (!fleet) return;
  for (const Member& member : fleet->members) Notify(member.id, text);
}

// Does nothing for a player without a live ship; the tag is then set by ShowTag when
// accountApplied is raised.
void FleetStore::SyncTag(int playerId) const {
  ShipCombat* ship = server.ships.LiveShip(playerId);
  if (!ship) return;
  ShowTag(*ship);
  ServerSendFleetRel(*ship);
}

void FleetStore::ShowTag(ShipCombat& ship) const {
  ship.fleetId = FleetIdOf(ship.playerId);
  ship.fleetTag = TagOf(ship.playerId);
}

void FleetStore::ServerSendFleetRel(const ShipCombat& ship) const {
  const Fleet* fleet = FleetOf(ship.playerId);
  if (!fleet) return ship.Send(TargetFleetRelRpc, {}, {});
  ship.Send(TargetFleetRelRpc, fleet->allies, fleet->enemies);
}

// `edit` may change the id of an entry, but must not add or remove entries, since the loops are
// still running over them. Calling Changed inside the loop is fine because it only clears
// byMember.
void FleetStore::EditEntries(int playerId, const auto& edit) {
  const auto editIn = [&](auto& entries) {
    for (auto& entry : entries) {
      if (entry.id != playerId) continue;
      edit(entry);
      Changed();
    }
  };
  for (Fleet& fleet : file->fleets) {
    editIn(fleet.members);
    editIn(fleet.apps);
  }
  file.SaveIfDirty();
}

void FleetStore::OnRenamed(int playerId, const std::string& newName) {
  EditEntries(playerId, [&](auto& entry) { entry.name = newName; });
}

// The entries are moved to the new id first, because SyncTag looks up both the ship and its fleet
// by that id.
void FleetStore::OnRekeyed(int oldId, int newId) {
  EditEntries(oldId, [&](auto& entry) { entry.id = newId; });
  SyncTag(newId);
}

void FleetStore::OnAccountDeleted(int playerId) {
  DropApplications(playerId);
  if (Fleet* fleet = FleetOf(playerId)) {
    RemoveMember(*fleet, playerId);
    Changed();
    // The last member takes the fleet along. `fleet` points into the list and must not be used
    // after Remove.
    if (fleet->members.empty()) Remove(fleet->id);
  }
  // The id is free from this frame on, and its next owner must inherit nothing.
  file.SaveIfDirty();
}

}  // namespace saltmere
