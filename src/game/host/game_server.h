// The authoritative server: owns every store and feature, and runs them in their fixed orders.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/ship/server_context.h"
#include "game/social/translator_options.h"

namespace saltmere {

class TimeSource;
struct AccountOptions;
struct AccountServices;
struct ChatServices;
struct ProgressServices;
struct PopulationServices;
struct FleetServices;
struct ShipServices;
struct TowerServices;
struct TradeServices;

struct ServerOptions {
  uint64_t seed = 0;
  // Whether the maps get their population, their towers and their scheduled events.
  bool populate = true;
  TranslatorOptions translator;
};

// The files that the server's saves write, by name within the save folder, as the folder's options take
// them: a start clears away the staged copies of these and of nothing else.
std::vector<std::string> SavedFileNames();

class GameServer {
 public:
  static constexpr int ServerTickRate = 30;
  static constexpr double AutoSaveInterval = 30;

  // Loads everything. Connections come through Context().net.
  GameServer(const TimeSource& time, std::unique_ptr<SaveFolder> saves, MapData maps,
             const ServerOptions& options, const AccountOptions& accountOptions);
  // Without Stop this is a crash: what the finished frames have saved lands, and nothing else.
  ~GameServer();

  void Frame();
  // Saves everything, ends every connection and takes no more. Says whether all of it reached the disk.
  bool Stop();
  // After a stop that did not save everything: tries the files that wait once more, and says whether all
  // of them are on the disk now.
  bool SaveAgain();
  // Stops trying, and logs each account that loses what it has played since its last save, and the files
  // that the next start completes.
  void GiveUp();
  // Logs each account whose last save was refused, as it would have overwritten a file that could not be
  // read; says whether there was any.
  bool NameRefused();

  ServerContext& Context();
  AccountServices& AccountRules();
  ShipServices& ShipRules();
  ChatServices& ChatRules();
  PopulationServices& PopulationRules();
  FleetServices& FleetRules();
  TowerServices& TowerRules();
  TradeServices& TradeRules();
  ProgressServices& ProgressRules();

 private:
  struct Parts;

  void NameLost(const std::set<std::string>& files, std::string_view why);

  std::unique_ptr<Parts> parts;
};

}  // namespace saltmere
