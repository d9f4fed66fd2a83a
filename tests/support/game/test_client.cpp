/*
 * Joins a login, the replicas and a network client into a player without a window, and keeps the
 * toasts and the economy document that the server sends. The world flushes this client's
 * connection in each of its frames, and reads from it while reading is true, so a test sees
 * changes after a step.
 */
#include "support/game/test_client.h"

#include <algorithm>
#include <stdexcept>

#include "game/data/economy_document.h"
#include "game/population/replicas.h"
#include "game/ship/player_target.h"
#include "platform/core/text.h"
#include "support/game/test_world.h"

namespace saltmere {

TestClient::TestClient(TestWorld& world, std::unique_ptr<Link> link, const std::string& name,
                       const std::string& password)
    : clock(world.time), net(clock, std::move(link)), world(world) {
  login.ClientUsername = name;
  login.ClientPassword = password;
  login.Attach(net);
  RegisterReplicas(net, data);
  net.OnCall(TargetToastRpc, [this](const std::string& text) { toasts.push_back(text); });
  net.OnCall(TargetEconomyRpc,
             [this](const JsonText& json) { data.Apply(LootDB::DocumentFromJson(json.text).value()); });
}

const ShipCombat& TestClient::Ship() const {
  if (!net.Player()) throw std::logic_error(login.ClientUsername + " has no ship: " + login.LastError);
  return static_cast<PlayerTarget*>(net.Player())->combat;
}

ShipCombat& TestClient::OnServer() const {
  auto* player = world.Context().net.Find<PlayerTarget>(Ship().Id());
  if (!player) throw std::logic_error(login.ClientUsername + "'s ship has left the sea");
  return player->combat;
}

void TestClient::Leave() {
  net.Close();
  // Lets the server run a frame after the connection has closed.
  Step();
}

// The whole toast has to match, while HasLogLine is content with a part of a line.
bool TestClient::HasToast(std::string_view text) const { return std::ranges::count(toasts, text) > 0; }

bool TestClient::HasLogLine(std::string_view text) const {
  return std::ranges::any_of(*Ship().logbook, [&](const std::string& line) { return Contains(line, text); });
}

void TestClient::Step() { world.Step(); }

}  // namespace saltmere
