/*
 * Keeps the server settings in one stored record and mends or limits values as they go in or out.
 * The population table is flat, a row of KindCount cells for each map, and the constructor brings
 * a stored table to that shape before CellOf is used to index it. SetPopulation changes memory
 * alone, while the other setters save at once.
 */
#include "game/account/server_config.h"

#include <algorithm>

#include "game/data/population_kinds.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

constexpr StoreFileInfo SettingsFile{
    "server_settings.json", JsonStyle::Indented,
    "Saltmere: sunucu ayarlari okunamadi: ", "Saltmere: sunucu ayarlari yazilamadi: "};

using PopulationKind::KindCount;

// The length of a row in the files that do not state it.
constexpr int FirstKindCount = 8;
constexpr int PopulationCells = MapData::MapCount * KindCount;

// Widened before the multiplication, so that a huge map number gives a cell out of range instead
// of an int overflow.
int64_t CellOf(int map, int kind) { return int64_t{map} * KindCount + kind; }

}  // namespace

ServerConfig::ServerConfig(SaveFolder& saves) : file(saves, SettingsFile) { MigratePopulation(); }

void ServerConfig::MigratePopulation() {
  // Read before popKinds is overwritten below. With rows of 8, map 2's kind 3 moves from cell 2 *
  // 8 + 3 = 19 to 2 * KindCount + 3.
  const int oldKinds = file->popKinds > 0 ? file->popKinds : FirstKindCount;
  file->popKinds = KindCount;
  if (!file->population || oldKinds == KindCount) return;

  const std::vector<int>& old = *file->population;
  std::vector<int> table(PopulationCells, NoOverride);
  // The division drops an incomplete last row: 20 cells in rows of 8 give 2 maps. Cells without an
  // old value keep NoOverride.
  for (int map = 0; map < std::min(Count(old) / oldKinds, MapData::MapCount); ++map) {
    for (int kind = 0; kind < std::min(oldKinds, KindCount); ++kind) {
      table[CellOf(map, kind)] = old[map * oldKinds + kind];
    }
  }
  file->population = std::move(table);
}

void ServerConfig::SetApBaseMinutes(int minutes, SaveFolder::Outcome outcome) {
  file->apBaseMinutes = Clamp(minutes, 0, MaxApMinutes);
  file.SaveNow(std::move(outcome));
}

int ServerConfig::GetPopulation(int map, int kind) const {
  const int64_t cell = CellOf(map, kind);
  return file->population && HasIndex(*file->population, cell) ? (*file->population)[cell] : NoOverride;
}

void ServerConfig::SetPopulation(int map, int kind, int value) {
  std::vector<int>& table = file->population ? *file->population : file->population.emplace();
  table.resize(PopulationCells, NoOverride);
  if (const int64_t cell = CellOf(map, kind); HasIndex(table, cell)) table[cell] = value;
}

void ServerConfig::SavePopulation(SaveFolder::Outcome outcome) { file.SaveNow(std::move(outcome)); }

std::vector<int> ServerConfig::PvpModes() const {
  std::vector<int> modes = file->pvp.value_or(std::vector<int>());
  modes.resize(MapData::MapCount, NoOverride);
  return modes;
}

void ServerConfig::SetPvpMode(int map, int mode, SaveFolder::Outcome outcome) {
  std::vector<int> modes = PvpModes();
  if (HasIndex(modes, map)) modes[map] = mode;
  file->pvp = std::move(modes);
  file.SaveNow(std::move(outcome));
}

int ServerConfig::ChatHistory() const {
  const int stored = file->chatHistory;
  // Limited on reading, since SetChat stores the number as given: 0 gives 50, 3 gives 5 and 500
  // gives 200.
  return stored <= 0 ? DefaultChatHistory : Clamp(stored, MinChatHistory, MaxChatHistory);
}

void ServerConfig::SetChat(int history, bool closed, SaveFolder::Outcome outcome) {
  file->chatHistory = history;
  file->chatClosed = closed;
  file.SaveNow(std::move(outcome));
}

}  // namespace saltmere
