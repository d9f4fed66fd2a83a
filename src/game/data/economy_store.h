// The server's side of the economy document: its file, its counters, and the copies that players get.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/game_data.h"
#include "platform/core/save_folder.h"

namespace saltmere {

class EconomyStore {
 public:
  static constexpr const char* FileName = "economy.json";

  // Loads the file and applies it. The first start adds the built-in events.
  EconomyStore(SaveFolder& saves, GameData& data);

  // Applies and saves a document that has been validated. It stays in force even if the save fails.
  void Replace(LootDB::Data document, SaveFolder::Outcome outcome = {});
  void ServerSave(SaveFolder::Outcome outcome = {});

  // These two save in the same frame; an unknown coupon or rule changes nothing.
  void CountCouponUse(std::string_view code);
  void SetAdmiralProgress(int rule, int progress);

  // The whole document, for the ADMIN alone.
  const std::string& ToJson() const;
  // For everyone else: without the coupons and their tables.
  const std::string& ToClientJson() const;

 private:
  void ServerLoad();
  LootDB::Data ReadDocument();
  void Apply(LootDB::Data document);
  void ForgetCopies();

  SaveFolder& saves;
  GameData& data;
  Subscription onApplied;
  mutable std::optional<std::string> fullCopy;
  mutable std::optional<std::string> playersCopy;
};

}  // namespace saltmere
