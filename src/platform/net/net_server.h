// The server's side of the network: connections, the objects it replicates to them, and their commands.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/roster.h"
#include "platform/core/signal.h"
#include "platform/net/connection.h"
#include "platform/net/net_object.h"
#include "platform/net/net_peer.h"

namespace saltmere {

class NetServer : public NetPeer {
 public:
  explicit NetServer(const FrameClock& clock);
  ~NetServer();

  void Listen(std::unique_ptr<Listener> from);
  // Decides what becomes of each new connection but the local one, before any TLS work: the listener's at
  // its accept, and those given to Accept here.
  void SetAdmission(AdmissionGate gate);
  // Null when the admission closes it at once.
  Connection* Accept(std::unique_ptr<Link> link);
  const Roster<Connection>& Connections() const { return connections; }

  // First in a frame: takes in new connections and handles what has arrived.
  void Receive();
  // Last in a frame: one write to each connection; then what was destroyed is freed.
  void Flush();
  // Ends every connection, as if each had left, and takes no more.
  void CloseAll();

  // Past this many unsent bytes in all, the link whose peer has gone longest without reading is dropped
  // first, of those as long the one that holds the most, then the next, until the rest are within it. How
  // long counts from the last frame all of whose bytes the peer has taken, so none is dropped while one that
  // has gone longer without reading holds bytes.
  void LimitUnsent(size_t bytes) { maxUnsent = bytes; }
  size_t UnsentLimit() const { return maxUnsent; }

  // How many connections the last frame read and flushed: those with news, those whose link cannot tell
  // it, those with something to send or unsent, and the players.
  struct Visits {
    int read = 0;
    int flushed = 0;
  };
  Visits LastVisits() const { return visits; }

  // A typed message is handled whether or not its connection is admitted.
  template <TypedMessage T>
  void OnMessage(std::function<void(Connection&, const T&)> handler) {
    messageHandlers[T::MessageType] = [handler = std::move(handler)](Connection& from, WireReader& in) {
      ReadArguments<T>(in, [&](const T& message) { handler(from, message); });
    };
  }

  // handler(NetObject& player, arguments...) runs only for a sender of the rank that the row names, at the
  // row's pace, on arguments cut to the row's bounds.
  template <class... Args, class Handler>
  void OnCommand(const Command<Args...>& command, Handler handler) {
    const WireCut cut = command.bounds.Cut();
    AddCommand(command.id, {command.name, command.sender, command.bounds,
                            [handler, cut](NetObject& player, WireReader& in) {
                              in.Cut(cut);
                              ReadArguments<Args...>(in, [&](Args&... each) { handler(player, each...); });
                            }});
  }

  // The object goes out at the end of the frame, with the state that it has then.
  template <class T, class... Args>
  T& Spawn(Args&&... arguments) {
    T& object = pool.Create<T>(std::forward<Args>(arguments)...);
    Register(object);
    return object;
  }
  void Destroy(NetObject& object);

  void SetPlayer(Connection& connection, NetObject& object);
  // The player object stays in the world without an owner; otherwise it ends with its connection.
  void DetachPlayer(Connection& connection);
  // Replaces what a connection observes, apart from its own player. Leaves the list in another order.
  void SetObserved(Connection& connection, std::vector<NetObject*>& wanted);
  // Starts or ends the observation of one object, and leaves the rest as it is. A player never stops
  // observing itself.
  void SetObserving(Connection& connection, NetObject& object, bool observe);

  struct CommandInfo {
    const char* name;
    Sender sender;
    CommandBounds bounds;
    std::function<void(NetObject&, WireReader&)> run;
    // Where a connection keeps the time of the last one that it got through; -1 for a command without pace.
    int paceSlot = -1;
  };
  const std::unordered_map<uint32_t, CommandInfo>& Commands() const { return commands; }

  // Asked when an object or a player is new; without it everyone observes everything.
  std::function<bool(const NetObject&, const Connection&)> shouldObserve;
  // Asked before each command; false drops it.
  std::function<bool(Connection&)> commandGate;
  // Takes the security lines on an address, `text` being what follows it, so that they may be paced with the
  // others; without one, each is written.
  using SecurityLine = std::function<void(const std::string& address, std::string_view text)>;
  void SetSecurityLog(SecurityLine log) { securityLog = std::move(log); }
  // A security line on the connection's address, by that route.
  void SecurityLog(const Connection& connection, std::string_view text);

  // Before any of its messages.
  Signal<Connection&> connected;
  // While it still has its player.
  Signal<Connection&> disconnected;
  // A player sent the command with this id without the rank for it.
  Signal<NetObject&, uint32_t> commandRefused;

 private:
  friend class NetObject;
  friend class Connection;

  Connection& Add(std::unique_ptr<Link> link, Refusal refused);
  // Of the address's line and of its /48.
  OpenFrom ConnectionsFrom(const AddressKeys& keys) const;
  void AddCommand(uint32_t id, CommandInfo command);
  void ReceiveFrom(Connection& connection);
  void Dispatch(Connection& connection, uint16_t type, WireReader& in);
  void RunCommand(Connection& connection, WireReader& in);
  bool KeepsPace(Connection& connection, const CommandInfo& command);
  void Drop(Connection& connection, std::string_view reason);
  void NoteReading(Connection& connection);
  void MarkSent(Connection& connection);
  void DropLongestUnread(size_t unsent);
  void Remove(Connection& connection);
  void ReadNews();
  void NoteAdmitted(Connection& connection);
  void Touch(Connection& connection);
  void MakeSteady(Connection& connection);
  void WatchSilence(Connection& connection);
  void DropSilent();
  void ChooseToFlush();
  bool TakesView(Connection& connection, uint32_t call);

  void Register(NetObject& object);
  void Deliver(NetObject& object, Audience audience, const std::string& message,
               std::optional<uint32_t> view);
  bool Sees(const Connection& connection, const NetObject& object) const;
  void ChooseObservers(NetObject& object);
  void Observe(Connection& connection, NetObject& object);
  void AddObserver(NetObject& object, Connection& connection);
  void RemoveObserver(NetObject& object, Connection& connection);
  void WelcomePlayer(Connection& connection);
  void Replicate(NetObject& object);
  void SendChange(NetObject& object);
  void SendSpawn(NetObject& object);
  void SendFrame(Connection& connection);

  std::unique_ptr<Listener> listener;
  AdmissionGate admission;
  SecurityLine securityLog;
  Roster<Connection> connections;
  int64_t lastConnectionId = 0;
  uint32_t lastObjectId = 0;
  std::unordered_map<uint16_t, std::function<void(Connection&, WireReader&)>> messageHandlers;
  std::unordered_map<uint32_t, CommandInfo> commands;
  int pacedCommands = 0;
  size_t maxUnsent = DefaultMaxUnsentMiB * MiB;
  std::string scratch;
  std::string ownerScratch;

  // Those that Flush looks at every frame: admitted or with a player.
  Roster<Connection> steady;
  // Those whose link cannot say when it has news, read every frame.
  Roster<Connection> polled;
  std::unordered_map<const Link*, Handle<Connection>> byLink;
  std::vector<Link*> news;
  // Since the last Flush: what was sent to or closed; and after it, those with bytes their peer has not
  // taken.
  std::vector<Handle<Connection>> touched;
  std::vector<Handle<Connection>> unread;
  std::vector<Connection*> flushing;
  int64_t flushes = 0;
  // The sum of the frames' times, each cut as the frame clock cuts it after a stall; and the admitted
  // connections by when they would have been silent too long, each once, checked again when that comes.
  double frameTime = 0;
  std::multimap<double, Handle<Connection>> silenceDeadlines;
  Visits visits;
};

}  // namespace saltmere
