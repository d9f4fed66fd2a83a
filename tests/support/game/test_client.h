// A scripted player: a real client's connection and replicas, without a window.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/account/login_client.h"
#include "game/data/game_data.h"
#include "game/ship/ship_combat.h"
#include "platform/net/net_client.h"

namespace saltmere {

class TestWorld;

class TestClient {
 public:
  TestClient(TestWorld& world, std::unique_ptr<Link> link, const std::string& name,
             const std::string& password);

  // Sends the command, and runs the frame in which the server handles it and its answer arrives.
  template <class... Args>
  void Send(const Command<Args...>& command, Argument<Args>... arguments) {
    net.Send(command, arguments...);
    Step();
  }

  // Every arrival of a call from now on, as a list that keeps growing.
  template <class... Args>
  const std::deque<std::tuple<Args...>>& Record(const Call<Args...>& call) {
    const auto arrivals = std::make_shared<std::deque<std::tuple<Args...>>>();
    net.OnCall(call, [arrivals](const Args&... arguments) { arrivals->emplace_back(arguments...); });
    return *arrivals;
  }

  // The ship as this client has been told of it, and as the server has it, for setting a scene.
  const ShipCombat& Ship() const;
  ShipCombat& OnServer() const;
  int Id() const { return login.AccountId; }

  bool InGame() const { return net.Player() && net.GetStatus() == Link::Status::Open; }
  bool Sees(const NetObject& object) const { return net.FindObject(object.Id()) != nullptr; }
  // Closes the connection and runs a frame.
  void Leave();

  // Empty when there has been none.
  std::string LastToast() const { return toasts.empty() ? "" : toasts.back(); }
  bool HasToast(std::string_view text) const;
  // Whether a line of the logbook contains the text.
  bool HasLogLine(std::string_view text) const;

  // With the economy document that the server has sent.
  GameData data;
  FrameClock clock;
  LoginClient login;
  NetClient net;
  std::vector<std::string> toasts;
  // A client that stops reading what arrives still sends.
  bool reading = true;

 private:
  void Step();

  TestWorld& world;
};

}  // namespace saltmere
