// A client's side of one connection. It lives as long as that connection, and so does what listens to it.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/signal.h"
#include "platform/net/link.h"
#include "platform/net/net_object.h"
#include "platform/net/net_peer.h"
#include "platform/net/pose_track.h"

namespace saltmere {

class NetClient : public NetPeer {
 public:
  NetClient(const FrameClock& clock, std::unique_ptr<Link> link);
  ~NetClient();

  // First in a frame: handles what has arrived and moves the replicas.
  void Receive();
  // Last in a frame: one write; then what was despawned is freed.
  void Flush();
  // What was sent before still goes out. The replicas stay until the client itself goes.
  void Close();

  Link::Status GetStatus() const { return link->GetStatus(); }
  Link& GetLink() const { return *link; }
  // In seconds.
  double RoundTripTime() const { return roundTrip; }
  // The replica of this client's own object, once it is here.
  NetObject* Player() const { return FindObject(playerId); }

  template <TypedMessage T>
  void Send(const T& message) {
    MessageWriter(outbox, T::MessageType, "mesaj").Write(message);
  }

  // Says whether the command could be written and there is a link to carry it.
  template <class... Args>
  bool Send(const Command<Args...>& command, Argument<Args>... arguments) {
    MessageWriter out(outbox, NetMessage::Command, command.name);
    out.Fixed(command.id);
    out.WriteAll(arguments...);
    return !out.Failed() && GetStatus() == Link::Status::Open;
  }

  template <TypedMessage T>
  void OnMessage(std::function<void(const T&)> handler) {
    messageHandlers[T::MessageType] = [handler = std::move(handler)](WireReader& in) {
      ReadArguments<T>(in, handler);
    };
  }

  // handler(arguments...), for a call to the owner. A call may have several handlers, or none.
  template <class... Args, class Handler>
  void OnCall(const Call<Args...>& call, Handler handler) {
    callHandlers[call.id].push_back(
        [handler](NetObject&, WireReader& in) { ReadArguments<Args...>(in, handler); });
  }

  // handler(T& object, arguments...), for a call on any object of that class.
  template <class T, class... Args, class Handler>
  void OnCallOn(const Call<Args...>& call, Handler handler) {
    callHandlers[call.id].push_back([handler](NetObject& object, WireReader& in) {
      T* typed = dynamic_cast<T*>(&object);
      if (typed) ReadArguments<Args...>(in, [&](Args&... each) { handler(*typed, each...); });
    });
  }

  using Factory = std::function<std::unique_ptr<NetObject>()>;
  void RegisterType(uint8_t type, Factory factory) { factories[type] = std::move(factory); }

  // The link has opened.
  Signal<> connected;
  // The link has closed, or never opened. Raised once, from Receive.
  Signal<> disconnected;
  // With its whole state in place.
  Signal<NetObject&> spawned;
  // While it is still alive.
  Signal<NetObject&> despawning;

 private:
  void ReadMessages();
  void Dispatch(uint16_t type, WireReader& in);
  void ReadSpawn(WireReader& in);
  void ReadUpdate(WireReader& in);
  void ReadCall(WireReader& in);
  void Despawn(NetId id);
  void SetPlayer(NetId id, double serverTime);
  void AdjustClock(double sentAt, double serverTime);
  void MoveReplicas();

  std::unique_ptr<Link> link;
  MessageQueue inbox;
  std::string outbox;
  bool opened = false;
  bool closedHere = false;
  bool ended = false;

  NetId playerId = NetId::None;
  Interval pings;
  double roundTrip = 0;
  double silentSeconds = 0;

  std::unordered_map<NetId, PoseTrack> tracks;
  std::unordered_map<uint8_t, Factory> factories;
  std::unordered_map<uint16_t, std::function<void(WireReader&)>> messageHandlers;
  std::unordered_map<uint32_t, std::vector<std::function<void(NetObject&, WireReader&)>>> callHandlers;
};

}  // namespace saltmere
