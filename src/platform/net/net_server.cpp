// Connections and what they send. Objects and their observers are in net_server_replication.cpp.
#include "platform/net/net_server.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "platform/core/log.h"

namespace saltmere {
namespace {

constexpr size_t MaxStrangerMessage = 4 << 10;
constexpr size_t MaxPlayerMessage = 4 * MaxWireString + MaxStrangerMessage;
constexpr size_t MaxModeratorMessage = 2 * MaxWireJson + MaxStrangerMessage;
constexpr size_t MaxBacklog = 3 * MaxWireJson;
// A second of frames; beyond it the newest mark stands for the frames since, which is never less stale.
constexpr size_t MaxSentMarks = 32;
constexpr double Infinity = std::numeric_limits<double>::infinity();

bool IsModerator(const Connection& connection) {
  return connection.Player() && connection.Player()->Rights() >= Sender::Moderator;
}

size_t MaxMessageOf(const Connection& connection) {
  if (!connection.IsAdmitted()) return MaxStrangerMessage;
  return IsModerator(connection) ? MaxModeratorMessage : MaxPlayerMessage;
}

}  // namespace

NetServer::NetServer(const FrameClock& clock) : NetPeer(clock) {}

NetServer::~NetServer() {
  // The links go before the listener that carries them.
  for (Connection& connection : connections) pool.Destroy(connection);
  pool.EndFrame();
}

void NetServer::Listen(std::unique_ptr<Listener> from) {
  listener = std::move(from);
  if (listener) listener->SetAdmission(admission);
}

void NetServer::SetAdmission(AdmissionGate gate) {
  admission = std::move(gate);
  if (listener) listener->SetAdmission(admission);
}

Connection* NetServer::Accept(std::unique_ptr<Link> link) {
  if (!admission || link->IsLocal()) return &Add(std::move(link), {});
  const AddressKeys keys = KeysOf(link->Address());
  const OpenFrom open = ConnectionsFrom(keys);
  Admission verdict = admission(link->Address(), keys, {open.line + 1, open.wide + 1});
  if (verdict.kind == Admission::Close) return nullptr;
  return &Add(std::move(link), std::move(verdict.reason));
}

OpenFrom NetServer::ConnectionsFrom(const AddressKeys& keys) const {
  OpenFrom open;
  for (const Connection& connection : connections) {
    const AddressKeys theirs = KeysOf(connection.Address());
    open.line += !keys.line.empty() && theirs.line == keys.line ? 1 : 0;
    open.wide += !keys.wide.empty() && theirs.wide == keys.wide ? 1 : 0;
  }
  return open;
}

Connection& NetServer::Add(std::unique_ptr<Link> link, Refusal refused) {
  Connection& connection = pool.Create<Connection>(++lastConnectionId, std::move(link), *this);
  connection.refused = std::move(refused);
  connection.readUpTo = clock.Time();
  // A link on a network thread frames what arrives, and needs the limit before it reads anything.
  connection.link->LimitMessages(MaxMessageOf(connection));
  connections.Add(connection);
  if (connection.link->TellsNews()) {
    byLink.emplace(connection.link.get(), connection);
  } else {
    polled.Add(connection);
  }
  connected(connection);
  return connection;
}

void Connection::Admit() {
  if (std::exchange(admitted, true)) return;
  server.NoteAdmitted(*this);
}

void Connection::Touch() { server.Touch(*this); }

void NetServer::NoteAdmitted(Connection& connection) {
  connection.link->Admitted();
  connection.link->LimitMessages(MaxMessageOf(connection));
  connection.heardAt = frameTime;
  WatchSilence(connection);
  MakeSteady(connection);
}

void NetServer::Touch(Connection& connection) {
  if (std::exchange(connection.touched, true)) return;
  touched.emplace_back(connection);
}

void NetServer::MakeSteady(Connection& connection) {
  if (!std::exchange(connection.steady, true)) steady.Add(connection);
}

void NetServer::WatchSilence(Connection& connection) {
  if (std::exchange(connection.silenceWatched, true)) return;
  silenceDeadlines.emplace(connection.heardAt + SilenceLimit, connection);
}

// Only those whose time has come: one that spoke since is watched again from when it last did.
void NetServer::DropSilent() {
  std::vector<Handle<Connection>> due;
  while (!silenceDeadlines.empty() && silenceDeadlines.begin()->first < frameTime) {
    due.push_back(silenceDeadlines.begin()->second);
    silenceDeadlines.erase(silenceDeadlines.begin());
  }
  for (const Handle<Connection>& handle : due) {
    if (!handle) continue;
    handle->silenceWatched = false;
    if (frameTime - handle->heardAt > SilenceLimit) {
      Drop(*handle, "yanit vermiyor");
    } else {
      WatchSilence(*handle);
    }
  }
}

void NetServer::AddCommand(uint32_t id, CommandInfo command) {
  const char* name = command.name;
  if (command.bounds.pace > 0) command.paceSlot = pacedCommands++;
  if (commands.emplace(id, std::move(command)).second) return;
  Log::Error("Saltmere: {} komutunun numarasi zaten kullaniliyor.", name);
  Log::Flush();
  std::abort();
}

void NetServer::Receive() {
  // Counted in frame time, so that a stall of the server does not look like everyone's silence.
  frameTime += clock.DeltaTime();
  visits = {};
  if (listener) {
    listener->Poll();
    while (auto link = listener->Accept()) {
      Refusal refused = link->Refused();
      Add(std::move(link), std::move(refused));
    }
    ReadNews();
  }
  for (Connection& connection : polled) {
    ReceiveFrom(connection);
    if (connection.link->GetStatus() == Link::Status::Closed) Remove(connection);
  }
  DropSilent();
}

// A link that has said nothing since the last frame and has not closed costs nothing here.
void NetServer::ReadNews() {
  news.clear();
  listener->TakeNews(news);
  for (Link* link : news) {
    const auto found = byLink.find(link);
    if (found == byLink.end() || !found->second) continue;
    Connection& connection = *found->second;
    ReceiveFrom(connection);
    if (connection.link->GetStatus() == Link::Status::Closed) Remove(connection);
  }
}

void NetServer::ReceiveFrom(Connection& connection) {
  ++visits.read;
  connection.link->Receive(connection.inbox.Inbox());

  uint16_t type = 0;
  std::string_view body;
  while (!connection.closing) {
    const auto found = connection.inbox.Next(MaxMessageOf(connection), type, body);
    if (found == MessageQueue::Found::Nothing) break;
    if (found == MessageQueue::Found::BadLength) return Drop(connection, "gecersiz mesaj boyu");

    connection.heardAt = frameTime;
    WireReader in(body, IsModerator(connection));
    Dispatch(connection, type, in);
    if (in.Failed() && !in.Refused()) Drop(connection, "bozuk mesaj");
  }
}

void NetServer::Dispatch(Connection& connection, uint16_t type, WireReader& in) {
  if (const auto handler = messageHandlers.find(type); handler != messageHandlers.end()) {
    handler->second(connection, in);
  } else if (connection.admitted && NetMessage{type} == NetMessage::Command) {
    RunCommand(connection, in);
  } else if (connection.admitted && NetMessage{type} == NetMessage::Ping) {
    ReadArguments<double>(in, [&](double clientTime) { connection.pingToAnswer = clientTime; });
  } else {
    in.Fail();
  }
}

void NetServer::RunCommand(Connection& connection, WireReader& in) {
  if (commandGate && !commandGate(connection)) return;
  const auto found = commands.find(in.Fixed<uint32_t>());
  if (found == commands.end()) return in.Fail();
  if (!connection.player || connection.silenced) return;

  const CommandInfo& command = found->second;
  if (connection.player->Rights() < command.sender) return commandRefused(*connection.player, found->first);
  if (!KeepsPace(connection, command)) return;
  command.run(*connection.player, in);
  if (in.Refused() && !std::exchange(connection.toldOverlong, true)) {
    SecurityLog(connection,
                fmt::format("{} komutunda kuralin kullandigindan cok uzun bir liste gonderdi, komut okunmadi",
                            command.name));
  }
}

// A command too soon after the last of its kind is dropped unread, as one without the rank for it is.
bool NetServer::KeepsPace(Connection& connection, const CommandInfo& command) {
  if (command.paceSlot < 0) return true;
  if (Count(connection.lastPaced) < pacedCommands) connection.lastPaced.resize(pacedCommands, -Infinity);
  double& last = connection.lastPaced[command.paceSlot];
  if (clock.Time() - last < command.bounds.pace) return false;
  last = clock.Time();
  return true;
}

void NetServer::Drop(Connection& connection, std::string_view reason) {
  if (!connection.closing) SecurityLog(connection, fmt::format("{}, baglanti kesildi", reason));
  connection.Close();
}

void NetServer::SecurityLog(const Connection& connection, std::string_view text) {
  if (securityLog) return securityLog(connection.Address(), text);
  Log::Warning("Saltmere GUVENLIK: {} {}", connection.Address(), text);
}

// How far the peer has read, by the frames whose bytes it has all taken: a peer that takes a byte now and
// then of a view that it never reads, as a full socket's kernel may, does not pass for one that reads. What
// it took is what it was handed less its backlog, which may look larger for a moment while a network thread
// moves it along, never smaller, so a frame is thought taken late, never early.
void NetServer::NoteReading(Connection& connection) {
  const size_t backlog = connection.backlog;
  std::vector<Connection::SentMark>& marks = connection.sentMarks;
  if (backlog == 0) {
    marks.clear();
    connection.readUpTo = clock.Time();
    return;
  }
  const size_t taken = connection.bytesSent - std::min(backlog, connection.bytesSent);
  const auto unread = std::ranges::find_if(marks, [&](const auto& mark) { return mark.end > taken; });
  if (unread != marks.begin()) connection.readUpTo = std::prev(unread)->time;
  marks.erase(marks.begin(), unread);
}

void NetServer::MarkSent(Connection& connection) {
  const Connection::SentMark mark{connection.bytesSent, clock.Time()};
  std::vector<Connection::SentMark>& marks = connection.sentMarks;
  if (marks.size() < MaxSentMarks) {
    marks.push_back(mark);
  } else {
    marks.back() = mark;
  }
}

// Whose peer has gone longest without reading first, and of those as long the one that holds the most, until
// the rest fit: a hoarder's backlog stands still while a reader's fresh view may be the largest of all. Only
// past the bound, which a frame seldom is.
void NetServer::DropLongestUnread(size_t unsent) {
  struct Candidate {
    double readUpTo;
    size_t backlog;
    Connection* connection;
  };
  std::vector<Candidate> stalest;
  // Every connection with a backlog is flushed in each frame.
  for (Connection* flushed : flushing) {
    Connection& connection = *flushed;
    const size_t backlog = connection.backlog;
    if (!connection.closing && backlog > 0) stalest.push_back({connection.readUpTo, backlog, &connection});
  }
  std::ranges::sort(stalest, [](const Candidate& a, const Candidate& b) {
    return std::tuple(a.readUpTo, b.backlog, a.connection->Id()) <
           std::tuple(b.readUpTo, a.backlog, b.connection->Id());
  });
  for (const Candidate& candidate : stalest) {
    if (unsent <= maxUnsent) return;
    Drop(*candidate.connection, "gonderilenleri okumuyor");
    unsent -= std::min(unsent, candidate.backlog);
  }
}

// A link's backlog is what its peer has not taken, the kernel's send queue too, counted after encryption,
// whose records make it a little more than what it was handed: so what lies before it is taken, and a copy is
// thought taken a little late, never early. It is asked afresh, for a view is asked for seldom and may have
// been read since the frame's sends.
bool NetServer::TakesView(Connection& connection, uint32_t call) {
  std::vector<Connection::ViewCopy>& copies = connection.viewsInFlight;
  if (copies.empty()) return true;
  const size_t taken = connection.bytesSent - std::min(connection.link->Backlog(), connection.bytesSent);
  std::erase_if(copies, [&](const Connection::ViewCopy& copy) { return copy.end <= taken; });
  return std::ranges::none_of(copies, [&](const Connection::ViewCopy& copy) { return copy.call == call; });
}

void NetServer::Remove(Connection& connection) {
  connection.link->Close();
  byLink.erase(connection.link.get());
  disconnected(connection);
  if (connection.player) Destroy(*connection.player);
  for (NetObject* object : connection.observed) RemoveObserver(*object, connection);
  pool.Destroy(connection);
}

// Those that have something to send, or unsent, or that closed, and the players; not a stranger who waits.
void NetServer::ChooseToFlush() {
  flushing.clear();
  const int64_t frame = ++flushes;
  const auto add = [&](Connection& connection) {
    if (std::exchange(connection.flushedInFrame, frame) != frame) flushing.push_back(&connection);
  };
  for (Connection& connection : steady) add(connection);
  for (const Handle<Connection>& handle : touched) {
    if (!handle) continue;
    handle->touched = false;
    add(*handle);
  }
  touched.clear();
  for (const Handle<Connection>& handle : unread) {
    if (handle) add(*handle);
  }
  unread.clear();
  // In the order in which they came, as the roster has them, for those of one age that the bound drops.
  std::ranges::sort(flushing, [](const Connection* a, const Connection* b) { return a->Id() < b->Id(); });
}

void NetServer::Flush() {
  for (Connection& connection : steady) {
    if (std::exchange(connection.playerIsNew, false)) WelcomePlayer(connection);
  }
  for (NetObject& object : objects) Replicate(object);
  ChooseToFlush();
  for (Connection* flushed : flushing) {
    Connection& connection = *flushed;
    // Once a frame, for the ask may be a system call; before the frame's own bytes, which no peer could have
    // read yet, and which then count as all unread.
    connection.backlog = connection.link->Backlog();
    NoteReading(connection);
    // Before its answer leaves, so that what the peer sends after it is measured by the new rank.
    connection.link->LimitMessages(MaxMessageOf(connection));
    const size_t sentBefore = connection.bytesSent;
    SendFrame(connection);
    connection.backlog += connection.bytesSent - sentBefore;
    if (connection.bytesSent > sentBefore) MarkSent(connection);
  }
  visits.flushed = Count(flushing);
  size_t unsent = 0;
  for (Connection* connection : flushing) {
    if (connection->backlog > MaxBacklog) Drop(*connection, "gonderilenleri okumuyor");
    if (!connection->closing) unsent += connection->backlog;
  }
  if (unsent > maxUnsent) DropLongestUnread(unsent);
  for (Connection* connection : flushing) {
    if (connection->closing) {
      Remove(*connection);
    } else if (connection->backlog > 0) {
      unread.emplace_back(*connection);
    }
  }
  pool.EndFrame();
  if (listener) listener->Flush();
}

void NetServer::SendFrame(Connection& connection) {
  std::string& out = connection.outbox;
  if (!connection.changes.empty()) {
    MessageWriter update(out, NetMessage::Update, "Update");
    update.Write(NetworkTime());
    update.Raw(connection.changes);
  }
  // Links take what they are sent as one stream, so large calls, such as a store's view, go from where they
  // were written rather than through the outbox too.
  const auto send = [&](const std::string& bytes) {
    connection.link->Send(bytes);
    connection.bytesSent += bytes.size();
  };
  constexpr size_t KeptCapacity = 8 << 10;
  if (connection.calls.size() > KeptCapacity) {
    if (!out.empty()) send(out);
    out.clear();
    send(connection.calls);
  } else {
    out += connection.calls;
  }
  if (!connection.despawns.empty())
    MessageWriter(out, NetMessage::Despawn, "Despawn").Write(connection.despawns);
  if (const auto ping = std::exchange(connection.pingToAnswer, std::nullopt)) {
    MessageWriter(out, NetMessage::Pong, "Pong").WriteAll(*ping, NetworkTime());
  }
  if (!out.empty()) send(out);
  for (Connection::ViewCopy& copy : connection.viewsInFlight) {
    if (copy.end == Connection::ViewCopy::Unsent) copy.end = connection.bytesSent;
  }

  // The large buffers of a login are given back; those of an ordinary frame are used again.
  for (std::string* buffer : {&out, &connection.changes, &connection.calls}) {
    buffer->clear();
    if (buffer->capacity() > KeptCapacity) buffer->shrink_to_fit();
  }
  connection.despawns.clear();
}

void NetServer::CloseAll() {
  for (Connection& connection : connections) connection.Close();
  Flush();
  // After the links that it carries, which Flush has freed.
  listener.reset();
}

}  // namespace saltmere
