// The server's objects, who observes them, and what each observer is sent.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

bool ById(const NetObject* a, const NetObject* b) { return a->Id() < b->Id(); }

// State is sent even when a text in it had to be left empty: without it no later change could be read.
void WarnIfIncomplete(const WireWriter& out, const NetObject& object) {
  if (!out.Failed()) return;
  Log::Error("Saltmere: nesne {} icindeki bir metin gonderilemedi.", static_cast<uint32_t>(object.Id()));
}

}  // namespace

void NetServer::Register(NetObject& object) {
  do {
    ++lastObjectId;
  } while (lastObjectId == 0 || byId.contains(NetId{lastObjectId}));
  Enlist(object, NetId{lastObjectId});
  object.server = this;
}

void NetServer::Destroy(NetObject& object) {
  if (!object.Alive()) return;
  while (!object.observers.empty()) {
    Connection& connection = *object.observers.back().connection;
    std::erase(connection.observed, &object);
    RemoveObserver(object, connection);
  }
  if (object.owner) DetachPlayer(*object.owner);
  byId.erase(object.id);
  pool.Destroy(object);
}

void NetServer::SetPlayer(Connection& connection, NetObject& object) {
  DetachPlayer(connection);
  if (object.owner) DetachPlayer(*object.owner);
  connection.player = &object;
  connection.playerIsNew = true;
  MakeSteady(connection);
  object.owner = &connection;
  MessageWriter(connection.outbox, NetMessage::Player, "Player").WriteAll(object.id, NetworkTime());
  Observe(connection, object);
}

void NetServer::DetachPlayer(Connection& connection) {
  if (NetObject* player = std::exchange(connection.player, nullptr)) player->owner = nullptr;
}

bool NetServer::Sees(const Connection& connection, const NetObject& object) const {
  return connection.player && (!shouldObserve || shouldObserve(object, connection));
}

void NetServer::WelcomePlayer(Connection& connection) {
  for (NetObject& object : objects) {
    if (Sees(connection, object)) Observe(connection, object);
  }
}

// Put off until it matters, so that whoever spawns an object can first place it, or hide it.
void NetServer::ChooseObservers(NetObject& object) {
  if (std::exchange(object.observersChosen, true)) return;
  // Only one with a player sees anything, and every such one is steady: strangers are not walked.
  for (Connection& connection : steady) {
    if (Sees(connection, object)) Observe(connection, object);
  }
}

void NetServer::Observe(Connection& connection, NetObject& object) {
  auto& observed = connection.observed;
  const auto place = std::lower_bound(observed.begin(), observed.end(), &object, ById);
  if (place != observed.end() && *place == &object) return;
  observed.insert(place, &object);
  AddObserver(object, connection);
}

void NetServer::SetObserved(Connection& connection, std::vector<NetObject*>& wanted) {
  if (connection.player) wanted.push_back(connection.player);
  std::sort(wanted.begin(), wanted.end(), ById);
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

  auto had = connection.observed.begin();
  const auto end = connection.observed.end();
  for (NetObject* object : wanted) {
    while (had != end && ById(*had, object)) RemoveObserver(**had++, connection);
    if (had != end && *had == object) {
      ++had;
    } else {
      AddObserver(*object, connection);
    }
  }
  while (had != end) RemoveObserver(**had++, connection);
  connection.observed = wanted;
}

void NetServer::SetObserving(Connection& connection, NetObject& object, bool observe) {
  if (observe) return Observe(connection, object);
  if (&object == connection.player) return;
  auto& observed = connection.observed;
  const auto place = std::lower_bound(observed.begin(), observed.end(), &object, ById);
  if (place == observed.end() || *place != &object) return;
  observed.erase(place);
  RemoveObserver(object, connection);
}

void NetServer::AddObserver(NetObject& object, Connection& connection) {
  // An observer hears of its objects in every frame.
  MakeSteady(connection);
  // An object that returns before its despawn has gone out never left.
  const bool stayed = std::erase(connection.despawns, object.id) > 0;
  object.observers.push_back({&connection, !stayed});
  object.hasFreshObserver |= !stayed;
}

void NetServer::RemoveObserver(NetObject& object, Connection& connection) {
  auto& observers = object.observers;
  const auto found = std::find_if(observers.rbegin(), observers.rend(),
                                  [&](const auto& observer) { return observer.connection == &connection; });
  if (!found->fresh) connection.despawns.push_back(object.id);
  *found = observers.back();
  observers.pop_back();
}

void NetServer::Deliver(NetObject& object, Audience audience, const std::string& message,
                        std::optional<uint32_t> view) {
  if (audience == Audience::Owner) {
    object.owner->calls += message;
    if (view) object.owner->viewsInFlight.push_back({*view, Connection::ViewCopy::Unsent});
    return;
  }
  ChooseObservers(object);
  for (const auto& observer : object.observers) observer.connection->calls += message;
}

// An object's change and its whole state are each encoded once for its owner and once for everyone else,
// however many observe it; the two differ only in the lists that are the owner's alone.
void NetServer::Replicate(NetObject& object) {
  ChooseObservers(object);
  SendChange(object);
  if (std::exchange(object.hasFreshObserver, false)) SendSpawn(object);
}

void NetServer::SendChange(NetObject& object) {
  const auto [ownerParts, parts, ownerDiffers] = object.Changes();
  if (!ownerParts) return;
  scratch.clear();
  ownerScratch.clear();
  for (const auto& observer : object.observers) {
    const bool owner = observer.connection == object.owner;
    if (observer.fresh || !(owner ? ownerParts : parts)) continue;
    const bool ownerCopy = owner && ownerDiffers;
    std::string& change = ownerCopy ? ownerScratch : scratch;
    if (change.empty()) {
      WireWriter out(change);
      object.WriteChange(out, ownerCopy ? ownerParts : parts,
                         ownerCopy ? ListReaders::Owner : ListReaders::Observers);
      WarnIfIncomplete(out, object);
    }
    observer.connection->changes += change;
  }
  object.ForgetSentChanges();
}

void NetServer::SendSpawn(NetObject& object) {
  const bool ownerDiffers = object.HasOwnerLists();
  scratch.clear();
  ownerScratch.clear();
  for (auto& observer : object.observers) {
    if (!std::exchange(observer.fresh, false)) continue;
    const bool ownerCopy = ownerDiffers && observer.connection == object.owner;
    std::string& state = ownerCopy ? ownerScratch : scratch;
    if (state.empty()) {
      WireWriter out(state);
      object.WriteSpawn(out, ownerCopy ? ListReaders::Owner : ListReaders::Observers);
      WarnIfIncomplete(out, object);
    }
    MessageWriter(observer.connection->outbox, NetMessage::Spawn, "Spawn").Raw(state);
  }
}

}  // namespace saltmere
