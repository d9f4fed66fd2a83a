/*
 * Keeps the id lookup and the roster in step: Enlist enters an object in both, as a plain pointer.
 */
#include "platform/net/net_peer.h"

#include "platform/net/net_object.h"

namespace saltmere {

NetObject* NetPeer::FindObject(NetId id) const {
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

void NetPeer::Enlist(NetObject& object, NetId id) {
  object.peer = this;
  object.id = id;
  byId[id] = &object;
  objects.Add(object);
}

}  // namespace saltmere
