// Every fleet, with its members, treasury and log, kept in "fleets.json".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/ship/server_context.h"
#include "game/social/fleet_records.h"
#include "platform/core/name_identity.h"
#include "platform/core/signal.h"
#include "platform/core/store_file.h"

namespace saltmere {

class ShipCombat;

// A fleet that it hands out lasts until the next one is founded or ends: keep ids, not pointers.
class FleetStore {
 public:
  using Fleet = Fleets::Fleet;

  explicit FleetStore(ServerContext& server);

  void Tick();
  void SaveNow();
  // After every change to a fleet.
  void Changed();

  std::span<const Fleet> AllFleets() const { return file->fleets; }
  std::span<Fleet> AllFleets() { return file->fleets; }
  const Fleet* ById(int id) const;
  Fleet* ById(int id);
  // By the IdentityKey of the name or tag. An older file may give two fleets one key: both stay, and the
  // one spelled exactly so is found, else the first founded.
  const Fleet* ByName(std::string_view name) const;
  const Fleet* ByTag(std::string_view tag) const;
  // Found by the key or reading as another fleet's: what a new fleet may not take.
  bool NameTaken(std::string_view name) const;
  bool TagTaken(std::string_view tag) const;

  // For a player in no fleet: null, 0, empty and -1.
  const Fleet* FleetOf(int playerId) const;
  Fleet* FleetOf(int playerId) { return const_cast<Fleet*>(std::as_const(*this).FleetOf(playerId)); }
  int FleetIdOf(int playerId) const;
  std::string TagOf(int playerId) const;
  int RankOf(int playerId) const;

  // Only the attacker's fleet has a say in this.
  bool Protected(int attackerId, int victimId) const;

  // Gives it the next id.
  Fleet& Found(Fleet fleet);
  // With its treasury.
  void Remove(int fleetId);
  void DropApplications(int playerId);

  // The caller saves the store in the frame in which it saves what was bought.
  Refusal Spend(Fleet& fleet, int64_t gold, int64_t coral, const std::string& who, const std::string& what);
  void AddLog(Fleet& fleet, int cat, const std::string& who, const std::string& what);
  void IslandLog(int fleetId, const std::string& who, const std::string& what);

  // Toasts, for those who are at sea.
  void Notify(int playerId, const std::string& text) const;
  void NotifyFleet(int fleetId, const std::string& text) const;

  // After a player has joined or left a fleet.
  void SyncTag(int playerId) const;
  void ServerSendFleetRel(const ShipCombat& ship) const;

  // With the id of a fleet that has just been removed.
  Signal<int> fleetGone;

 private:
  struct State {
    // Only grows, so that no id is used twice.
    int nextId = 1;
    std::vector<Fleet> fleets;

    RECORD_FIELDS(nextId, fleets);
  };

  // From the key of a name or of a tag to the ids of its fleets, in the order of founding.
  using NameIndex = std::unordered_map<std::string, std::vector<int>>;
  void IndexNames(const Fleet& fleet);
  void UnindexNames(const Fleet& fleet);
  const Fleet* Holder(const NameIndex& index, std::string_view text, std::string Fleet::*field) const;

  void ShowTag(ShipCombat& ship) const;
  // Calls edit(entry) for the player's member and applicant entries, and saves when there are any.
  void EditEntries(int playerId, const auto& edit);
  void OnRenamed(int playerId, const std::string& newName);
  void OnRekeyed(int oldId, int newId);
  void OnAccountDeleted(int playerId);

  ServerContext& server;
  StoreFile<State> file;
  // Each player's place in the list of fleets; made again after a change, since every shot asks it.
  mutable std::unordered_map<int, size_t> byMember;
  NameIndex byName;
  NameIndex byTag;
  SightIndex nameSights;
  SightIndex tagSights;
};

namespace Fleets {

bool Lists(const std::vector<int>& relation, int fleetId);
bool HasApplied(const Fleet& fleet, int playerId);
// Says whether there was one to remove.
bool TakeApplication(Fleet& fleet, int playerId);
// Null when there is no such member, or no fleet.
Member* MemberIn(Fleet* fleet, int playerId);
// Returns the member who has become the leader in the place of the one removed, if any.
const Member* RemoveMember(Fleet& fleet, int playerId);

}  // namespace Fleets
}  // namespace saltmere
