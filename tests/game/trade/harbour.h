// A world for the trading tests, with short ways to what they set up and look at.
#pragma once

#include <gmock/gmock.h>

#include "game/account/account_store.h"
#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/ship/ship_events.h"
#include "game/trade/protocol.h"
#include "game/trade/trade_services.h"
#include "support/game/test_world.h"

namespace saltmere {

struct Harbour : testing::Test {
  static constexpr int StartGold = 1'000'000;
  static constexpr int StartPearls = 10'000;

  TradeServices& Trade() { return world.Server().TradeRules(); }

  void EditEconomy(const std::function<void(LootDB::Data&)>& edit) {
    LootDB::Data document = world.Context().data.Current();
    edit(document);
    world.Context().economy.Replace(document);
  }

  // Waits out the pause between two commands first, and returns the toast that answers it.
  template <class... Args>
  std::string Ask(TestClient& client, const Command<Args...>& command, Argument<Args>... arguments) {
    world.Skip(2s);
    client.toasts.clear();
    client.Send(command, arguments...);
    return client.LastToast();
  }

  template <class T>
  T File(const char* name) const {
    return ParseJson<T>(world.dir.Read(name)).value();
  }

  // Stops the server, so that it finds the file at its next start.
  void RestartWith(const char* name, const std::string& content) {
    world.Server().Stop();
    world.dir.Write(name, content);
    world.CrashAndRestart();
  }

  TestWorld world{{.utc = {2026, 3, 1, 10}}};
};

}  // namespace saltmere
