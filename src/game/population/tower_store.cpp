/*
 * Tower and island records are kept in one state file and looked up by a linear search. Reading an
 * unknown tower creates its record; reading an unknown island does not.
 */
#include "game/population/tower_store.h"

#include <algorithm>

#include "game/data/calendar.h"
#include "game/data/first_with.h"

namespace saltmere {
namespace {

constexpr StoreFileInfo TowerFile{"towers_state.json", JsonStyle::Compact,
                                  "Saltmere: kule kaydi okunamadi: ", "Saltmere: kule kaydi yazilamadi: "};

}  // namespace

TowerStore::TowerStore(SaveFolder& saves, const FrameClock& clock) : clock(clock), file(saves, TowerFile) {}

// Does not mark the file as changed; callers that write go through Towers::Edit or call Changed.
TowerStore::Rec& TowerStore::Get(const std::string& id) {
  Rec* known = FirstWith(file->towers, &Rec::id, id);
  return known ? *known : file->towers.emplace_back(Rec{.id = id});
}

int TowerStore::IslandOwner(int map) const {
  const IslandRec* island = FirstWith(file->islands, &IslandRec::map, map);
  return island ? island->owner : 0;
}

// The date is renewed even if the owner stays the same. Listeners are called last, so they already
// read the new owner.
void TowerStore::SetIslandOwner(int map, int fleetId) {
  IslandRec* island = FirstWith(file->islands, &IslandRec::map, map);
  if (!island) island = &file->islands.emplace_back();
  *island = {map, fleetId, TimeText(clock.UtcNow())};
  Changed();
  ownerSet();
}

std::string TowerStore::IslandSince(int map) const {
  const IslandRec* island = FirstWith(file->islands, &IslandRec::map, map);
  return island ? island->since : "";
}

std::vector<int> TowerStore::IslandsOf(int fleetId) const {
  std::vector<int> maps;
  for (const IslandRec& island : file->islands) {
    // 0 means nobody, so asking for it gives an empty list, not the unowned islands.
    if (fleetId != 0 && island.owner == fleetId) maps.push_back(island.map);
  }
  std::ranges::sort(maps);
  return maps;
}

void TowerStore::Tick() { file.Tick(clock.Time()); }

void TowerStore::SaveNow() { file.SaveNow(); }

}  // namespace saltmere
