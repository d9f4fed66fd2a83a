// The ADMIN and one player at sea, with what the ADMIN's panel has been told.
#pragma once

#include <gmock/gmock.h>

#include "game/admin/protocol.h"
#include "platform/core/json.h"
#include "support/game/test_world.h"

namespace saltmere {

struct AdminDesk : testing::Test {
  explicit AdminDesk(WorldOptions options = {}) : world(std::move(options)) {}

  // Gives the status that answers the command, with "! " before a refusal; empty when none does.
  template <class... Args>
  std::string Ask(TestClient& asker, const Command<Args...>& command, Argument<Args>... arguments) {
    const auto& statuses = asker.Record(TargetAdminStatus);
    asker.Send(command, arguments...);
    world.Run(0.1s);
    if (statuses.empty()) return "";
    const auto& [text, ok] = statuses.back();
    return ok ? text : "! " + text;
  }

  PlayerAccount Shown() const {
    return ParseJson<PlayerAccount>(std::get<JsonText>(records.back()).text).value();
  }

  TestWorld world;
  TestClient& admin = world.JoinAdmin();
  TestClient& ali = world.Join("ali");
  const std::deque<std::tuple<JsonText, bool>>& records = admin.Record(TargetAdminData);
};

}  // namespace saltmere
