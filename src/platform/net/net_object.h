// An object that lives on the server and has a replica, of the same class, on each client that observes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/object.h"
#include "platform/net/messages.h"
#include "platform/net/synced.h"

namespace saltmere {

class Connection;
class NetPeer;
class NetServer;

class NetObject : public Object, public SyncBlock {
 public:
  NetId Id() const { return id; }
  // Tells a client which class to make.
  uint8_t Type() const { return type; }

  // On a client the pose trails the server's a little, and moves smoothly.
  Vec3 Position() const { return position; }
  float Heading() const { return heading; }
  void SetPosition(Vec3 next);
  void SetHeading(float degrees);
  // Clients jump to the new pose instead of gliding there.
  void Teleport(Vec3 to, float degrees);

  // On the server: the connection whose player this is, if any.
  Connection* Owner() const { return owner; }
  // The rank with which its owner's commands are judged.
  virtual Sender Rights() const { return Sender::Owner; }

  // On the server. A call for an owner that the object does not have goes nowhere, nor does a view while
  // the owner has not taken the last copy of it.
  template <class... Args>
  void Send(const Call<Args...>& call, Argument<Args>... arguments) {
    if (call.audience == Audience::Owner && !owner) return;
    if (call.IsView() && !TakesView(call.id)) return;
    std::string bytes;
    {
      MessageWriter out(bytes, NetMessage::Call, call.name);
      out.Write(id);
      out.Fixed(call.id);
      out.WriteAll(arguments...);
    }
    Deliver(call.audience, bytes, call.IsView() ? std::optional(call.id) : std::nullopt);
  }
  // Whether a copy of the view would go to the owner now, so that one that would not need not be made.
  template <class... Args>
  bool TakesView(const Call<Args...>& view) const {
    return owner && TakesView(view.id);
  }

  // These three work from the moment the object is spawned, so not yet in its constructor.
  const NetPeer& Peer() const { return *peer; }
  double NetworkTime() const;
  Ticks UtcNow() const;

  // The object with this id on this side, or null.
  NetObject* Lookup(NetId other) const;

 protected:
  explicit NetObject(uint8_t type) : type(type), blocks{this} { ReportChangesTo(changedBlocks, 0); }

 private:
  friend class NetClient;
  friend class NetComponent;
  friend class NetPeer;
  friend class NetServer;

  struct Observer {
    Connection* connection;
    // It has yet to be sent the whole state.
    bool fresh;
  };

  bool TakesView(uint32_t call) const;
  void Deliver(Audience audience, const std::string& message, std::optional<uint32_t> view);
  void WriteSpawn(WireWriter& out, ListReaders reader) const;
  bool HasOwnerLists() const;
  // The parts that changed, as the owner reads them and as everyone else does.
  struct ChangedParts {
    uint64_t owner = 0;
    uint64_t others = 0;
    bool ownerListsChanged = false;
  };
  ChangedParts Changes() const;
  void ForgetSentChanges();
  void WriteChange(WireWriter& out, uint64_t parts, ListReaders reader) const;

  NetId id = NetId::None;
  uint8_t type;
  Vec3 position;
  float heading = 0;
  std::vector<SyncBlock*> blocks;
  // A bit for each block that has changed since its changes were last sent.
  uint64_t changedBlocks = 0;
  NetPeer* peer = nullptr;

  // Only on the server.
  NetServer* server = nullptr;
  Connection* owner = nullptr;
  std::vector<Observer> observers;
  uint64_t poseParts = 0;
  bool observersChosen = false;
  bool hasFreshObserver = false;
};

// A part of an object with replicated state of its own. It is a member of that object, and stands for it.
class NetComponent : public SyncBlock {
 public:
  NetObject& Whole() const { return object; }

  Life GetLife() const { return object.GetLife(); }
  bool Alive() const { return object.Alive(); }
  NetId Id() const { return object.Id(); }
  Vec3 Position() const { return object.Position(); }
  float Heading() const { return object.Heading(); }
  Connection* Owner() const { return object.Owner(); }
  double NetworkTime() const { return object.NetworkTime(); }
  Ticks UtcNow() const { return object.UtcNow(); }

  template <class T>
  T& State() {
    return object.State<T>();
  }
  template <class T>
  T* FindState() const {
    return object.FindState<T>();
  }

  template <class... Args>
  void Send(const Call<Args...>& call, Argument<Args>... arguments) const {
    object.Send(call, arguments...);
  }
  template <class... Args>
  bool TakesView(const Call<Args...>& view) const {
    return object.TakesView(view);
  }

 protected:
  explicit NetComponent(NetObject& object) : object(object) {
    object.blocks.push_back(this);
    ReportChangesTo(object.changedBlocks, object.blocks.size() - 1);
  }
  ~NetComponent() = default;

 private:
  NetObject& object;
};

// A replicated reference. One whose object is gone, or not observed here, is set but missing.
template <class T>
class SyncedRef final : public SyncField {
 public:
  explicit SyncedRef(NetComponent* component) : SyncField(component), holder(component->Whole()) {}

  // What it found last is kept while that object lives, so that asking every frame costs no search.
  T* Get() const {
    if (found.id == id && found.life.Alive()) return found.object;
    T* object = dynamic_cast<T*>(holder.Lookup(id));
    found = {object, object ? object->GetLife() : Life(), object ? id : NetId::None};
    return object;
  }
  NetId Id() const { return id; }
  bool IsSet() const { return id != NetId::None; }
  bool Is(const T& object) const { return id == object.Id(); }

  SyncedRef& operator=(const T* object) { return Set(object ? object->Id() : NetId::None); }
  SyncedRef& operator=(const SyncedRef& other) { return Set(other.id); }

  void Write(WireWriter& out) const override { out.Write(id); }
  void Read(WireReader& in) override { in.Read(id); }

 private:
  SyncedRef& Set(NetId next) {
    if (std::exchange(id, next) != next) MarkDirty();
    return *this;
  }

  struct Found {
    T* object = nullptr;
    Life life;
    NetId id = NetId::None;
  };

  const NetObject& holder;
  NetId id = NetId::None;
  mutable Found found;
};

}  // namespace saltmere
