// The few server-wide settings that administrators change while it runs: "server_settings.json".
#pragma once

#include <optional>
#include <vector>

#include "platform/core/store_file.h"

namespace saltmere {

class ServerConfig {
 public:
  static constexpr int MaxApMinutes = 1440;
  static constexpr int DefaultChatHistory = 50;
  static constexpr int MinChatHistory = 5;
  static constexpr int MaxChatHistory = 200;
  // In place of a population count or a PvP mode: the map's own holds.
  static constexpr int NoOverride = -1;

  explicit ServerConfig(SaveFolder& saves);

  // The daily autopilot allowance of the accounts that have none of their own.
  int ApBaseMinutes() const { return file->apBaseMinutes; }
  void SetApBaseMinutes(int minutes, SaveFolder::Outcome outcome = {});

  int GetPopulation(int map, int kind) const;
  // Changes the memory alone; SavePopulation follows a batch of these.
  void SetPopulation(int map, int kind, int value);
  void SavePopulation(SaveFolder::Outcome outcome = {});

  // For each map: NoOverride, 0 for off or 1 for on.
  std::vector<int> PvpModes() const;
  void SetPvpMode(int map, int mode, SaveFolder::Outcome outcome = {});

  // How many lines of the public chat a joining player is sent.
  int ChatHistory() const;
  bool ChatClosed() const { return file->chatClosed; }
  void SetChat(int history, bool closed, SaveFolder::Outcome outcome = {});

 private:
  struct Data {
    int apBaseMinutes = 120;
    // One row of popKinds cells for each map.
    std::optional<std::vector<int>> population;
    int popKinds = 0;
    std::optional<std::vector<int>> pvp;
    int chatHistory = DefaultChatHistory;
    bool chatClosed = false;

    RECORD_FIELDS(apBaseMinutes, population, popKinds, pvp, chatHistory, chatClosed);
  };

  void MigratePopulation();

  StoreFile<Data> file;
};

}  // namespace saltmere
