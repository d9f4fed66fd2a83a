/*
 * Keeps the client's copies of the server's objects. Receive applies the waiting messages in
 * order, then places each tracked object where it was a moment ago on the server's clock; Flush
 * sends what the outbox has gathered. A spawn starts an object's pose track, updates extend it and
 * a despawn ends it. Pongs keep the clock offset and the round trip, on which the shown time
 * rests.
 */
#include "platform/net/net_client.h"

#include "platform/core/log.h"
#include "platform/net/change_format.h"

namespace saltmere {
namespace {

constexpr size_t MaxServerMessage = 4 * MaxWireJson;
constexpr double PingPeriod = 2;
// A slower answer says more about a stall than about the clocks.
constexpr double SlowestUsefulPong = 1;
constexpr double ClockSmoothing = 0.1;
// Enough to have the next pose in hand when one update comes late.
constexpr double InterpolationDelay = 2.5 / NetPeer::SendRate;

void Place(NetObject& object, Pose pose) {
  object.SetPosition(pose.position);
  object.SetHeading(pose.heading);
}

// Starts from the latest pose, so that a part the update leaves out keeps its last value. A snap
// drops the older poses, or the object would glide across the jump.
void ReadPose(WireReader& in, uint64_t parts, double time, NetObject& object, PoseTrack& track) {
  Pose pose = track.Latest();
  Change::ReadPose(in, parts, pose);
  if (parts & Change::Snapped) {
    track.Reset(pose);
    Place(object, pose);
  }
  track.Add(time, pose);
}

}  // namespace

NetClient::NetClient(const FrameClock& clock, std::unique_ptr<Link> link)
    : NetPeer(clock), link(std::move(link)), pings(PingPeriod) {}

NetClient::~NetClient() = default;

void NetClient::Receive() {
  if (ended) return;
  link->Receive(inbox.Inbox());
  if (GetStatus() == Link::Status::Open && !std::exchange(opened, true)) connected();

  // Added before the messages are read, since any message sets it back to zero: one very long
  // frame does not end a connection whose answers are already waiting.
  if (playerId != NetId::None) silentSeconds += clock.DeltaTime();
  ReadMessages();
  if (silentSeconds > SilenceLimit) Close();
  MoveReplicas();

  ended = GetStatus() == Link::Status::Closed;
  if (ended) disconnected();
}

void NetClient::Flush() {
  if (playerId != NetId::None && pings.Due(clock.Time())) {
    // The writer is a temporary, so its frame is closed at the end of this statement, before the
    // outbox is sent.
    MessageWriter(outbox, NetMessage::Ping, "Ping").Write(clock.Time());
  }
  if (GetStatus() == Link::Status::Open && !outbox.empty()) link->Send(outbox);
  // While the link is still connecting the outbox is kept, and goes out once it opens.
  if (GetStatus() != Link::Status::Connecting) outbox.clear();
  pool.EndFrame();
}

void NetClient::Close() {
  if (GetStatus() == Link::Status::Open && !outbox.empty()) link->Send(std::exchange(outbox, {}));
  link->Close();
  closedHere = true;
}

void NetClient::ReadMessages() {
  uint16_t type = 0;
  std::string_view body;
  while (!closedHere) {
    const auto found = inbox.Next(MaxServerMessage, type, body);
    if (found == MessageQueue::Found::Nothing) return;

    silentSeconds = 0;
    WireReader in(body);
    if (found == MessageQueue::Found::Message) Dispatch(type, in);
    // Next does not step over a bad length and would report it forever; Close ends the loop
    // through closedHere.
    if (found == MessageQueue::Found::BadLength || in.Failed()) {
      Log::Error("Saltmere: sunucudan bozuk mesaj geldi (tur {}), baglanti kesildi.", type);
      Close();
    }
  }
}

void NetClient::Dispatch(uint16_t type, WireReader& in) {
  if (const auto handler = messageHandlers.find(type); handler != messageHandlers.end())
    return handler->second(in);
  switch (NetMessage{type}) {
    case NetMessage::Spawn: return ReadSpawn(in);
    case NetMessage::Update: return ReadUpdate(in);
    case NetMessage::Call: return ReadCall(in);
    case NetMessage::Player:
      return ReadArguments<NetId, double>(in, [this](NetId id, double time) { SetPlayer(id, time); });
    case NetMessage::Pong:
      return ReadArguments<double, double>(in,
                                           [this](double sentAt, double time) { AdjustClock(sentAt, time); });
    case NetMessage::Despawn:
      return ReadArguments<std::vector<NetId>>(in, [this](const std::vector<NetId>& ids) {
        for (const NetId id : ids) Despawn(id);
      });
    default: return in.Fail();
  }
}

void NetClient::ReadSpawn(WireReader& in) {
  const auto id = in.Next<NetId>();
  const auto factory = factories.find(in.Next<uint8_t>());
  if (id == NetId::None || byId.contains(id) || factory == factories.end()) return in.Fail();

  std::unique_ptr<NetObject> made = factory->second();
  NetObject& object = *made;
  in.ReadAll(object.position, object.heading);
  for (SyncBlock* block : object.blocks) block->ReadState(in);
  // Until here the object belongs to this function alone, so a broken spawn leaves nothing behind.
  // The spawned handler runs last, when the object has its state and its track.
  if (!in.Finish()) return;

  pool.Adopt(std::move(made));
  Enlist(object, id);
  tracks[id].Reset({object.position, object.heading});
  spawned(object);
}

void NetClient::ReadUpdate(WireReader& in) {
  const auto time = in.Next<double>();
  while (in.HasMore()) {
    NetObject* object = FindObject(in.Next<NetId>());
    // An unknown object cannot be skipped: the changes carry no length, and only the object's
    // blocks know how to read them.
    if (!object) return in.Fail();

    const uint64_t parts = in.VarUnsigned();
    if (parts & (Change::Moved | Change::Turned | Change::Snapped))
      ReadPose(in, parts, time, *object, tracks[object->id]);
    for (size_t i = 0; i < object->blocks.size(); ++i) {
      if (parts & Change::FieldsOf(i)) object->blocks[i]->ReadFieldChanges(in);
      if (parts & Change::ListsOf(i)) object->blocks[i]->ReadListChanges(in);
    }
  }
}

void NetClient::ReadCall(WireReader& in) {
  // An object that came and went within one frame of the server was never spawned here.
  NetObject* object = FindObject(in.Next<NetId>());
  const auto handlers = callHandlers.find(in.Fixed<uint32_t>());
  if (!object || handlers == callHandlers.end()) return;

  for (size_t i = 0; i < handlers->second.size() && !in.Failed(); ++i) {
    // Each handler reads from its own copy, so that all of them start at the first argument.
    WireReader arguments = in;
    handlers->second[i](*object, arguments);
    if (arguments.Failed()) in.Fail();
  }
}

void NetClient::Despawn(NetId id) {
  NetObject* object = FindObject(id);
  if (!object) return;
  // Runs while the object can still be found by its id; the pool gets it only after both maps have
  // let go of it.
  despawning(*object);
  byId.erase(id);
  tracks.erase(id);
  pool.Destroy(*object);
}

void NetClient::SetPlayer(NetId id, double serverTime) {
  playerId = id;
  if (std::isfinite(serverTime)) clockOffset = serverTime - clock.Time();
}

void NetClient::AdjustClock(double sentAt, double serverTime) {
  const double took = clock.Time() - sentAt;
  // Written this way round so that a NaN is turned away too.
  if (!(took >= 0) || !std::isfinite(took + serverTime)) return;
  roundTrip = roundTrip == 0 ? took : std::lerp(roundTrip, std::min(took, SlowestUsefulPong), ClockSmoothing);
  if (took > SlowestUsefulPong) return;

  // Takes the answer to have travelled for half the round trip. With a server time of 100, 0.2
  // seconds taken and a network time of 100, the error is 0.1 and the offset moves by 0.01; an
  // error above 0.5 is corrected at once.
  const double error = serverTime + took / 2 - NetworkTime();
  clockOffset += std::abs(error) > SlowestUsefulPong / 2 ? error : error * ClockSmoothing;
}

void NetClient::MoveReplicas() {
  // Updates arrive about half a round trip old, so the shown time lies that much further back, by
  // at most 0.5 seconds, to keep poses on both sides of it.
  const double shownTime = NetworkTime() - std::min(roundTrip, SlowestUsefulPong) / 2 - InterpolationDelay;
  // Every track needs its object in byId, as the lookup is dereferenced unchecked.
  for (auto& [id, track] : tracks) Place(*byId[id], track.At(shownTime));
}

}  // namespace saltmere
