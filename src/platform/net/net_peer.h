// What the server and a client have in common: the networked objects they know, and the shared clock.
#pragma once

#include <unordered_map>

#include "platform/core/clock.h"
#include "platform/core/object_pool.h"
#include "platform/core/roster.h"
#include "platform/net/wire.h"

namespace saltmere {

class NetObject;

class NetPeer {
 public:
  // State is sent this many times a second.
  static constexpr int SendRate = 30;
  // A link that is silent for this many seconds is dead.
  static constexpr double SilenceLimit = 30;

  NetPeer(const NetPeer&) = delete;

  // Null for an id that is unknown here, or an object of another class.
  template <class T>
  T* Find(NetId id) const {
    return dynamic_cast<T*>(FindObject(id));
  }
  NetObject* FindObject(NetId id) const;
  const Roster<NetObject>& Objects() const { return objects; }

  // The server's Time, as well as this side knows it.
  double NetworkTime() const { return clock.Time() + clockOffset; }
  const FrameClock& Clock() const { return clock; }

 protected:
  explicit NetPeer(const FrameClock& clock) : clock(clock) {}
  ~NetPeer() = default;

  void Enlist(NetObject& object, NetId id);

  const FrameClock& clock;
  double clockOffset = 0;
  std::unordered_map<NetId, NetObject*> byId;
  Roster<NetObject> objects;
  ObjectPool pool;
};

}  // namespace saltmere
