// One client, as the server sees it. Keep it by Handle, and hang per-connection state on State<T>().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/net/link.h"
#include "platform/net/messages.h"

namespace saltmere {

class NetObject;
class NetServer;

class Connection final : public Object {
 public:
  Connection(int64_t id, std::unique_ptr<Link> link, NetServer& server)
      : id(id), link(std::move(link)), server(server) {}

  // Never used twice.
  int64_t Id() const { return id; }
  const std::string& Address() const { return link->Address(); }
  // Whether this is the local host's own client.
  bool IsLocal() const { return link->IsLocal(); }
  bool IsAdmitted() const { return admitted; }
  // Why the server's admission refused it; it is let in only to be told so.
  const Refusal& Refused() const { return refused; }
  NetObject* Player() const { return player; }

  template <TypedMessage T>
  void Send(const T& message) {
    MessageWriter(outbox, T::MessageType, "mesaj").Write(message);
    Touch();
  }

  // Its peer has passed the version check: its listener keeps it a while longer among the strangers.
  void Vouch() { link->Vouched(); }
  // Lets its commands through.
  void Admit();
  // Its commands are dropped from now on, though it still hears what it is sent.
  void Silence() { silenced = true; }
  // Nothing more that it sent is handled; it ends with this frame, after what it was sent has gone out.
  void Close() {
    closing = true;
    Touch();
  }

 private:
  friend class NetServer;

  // Has the frame's Flush look at it, which otherwise passes over a connection that has nothing to send.
  void Touch();

  int64_t id;
  std::unique_ptr<Link> link;
  NetServer& server;
  MessageQueue inbox;
  Refusal refused;
  bool admitted = false;
  bool silenced = false;
  bool closing = false;
  // By the server's frame time, which a stall does not move on by more than a frame's limit: since when an
  // admitted connection has been silent, and whether the server keeps a deadline for it.
  double heardAt = 0;
  bool silenceWatched = false;
  // Which of the server's lists name it: those that Flush looks at every frame, and this frame's.
  bool steady = false;
  bool touched = false;
  int64_t flushedInFrame = -1;
  // Whether the log has heard of a command that it refused for a list far past its cut.
  bool toldOverlong = false;
  std::optional<double> pingToAnswer;
  // When each paced command last got through, by its slot; made once, at the first.
  std::vector<double> lastPaced;

  NetObject* player = nullptr;
  bool playerIsNew = false;
  // Ordered by id.
  std::vector<NetObject*> observed;

  // All that the server has handed its link; and what of it the peer has not taken, as the link said before
  // the last frame's sends, and those sends.
  size_t bytesSent = 0;
  size_t backlog = 0;
  // Where the bytes of each frame that sent any end in that stream, and when they went, until the peer has
  // taken them all; and the time of the last frame whose bytes it has all taken, or of the last frame that
  // found nothing left to take.
  struct SentMark {
    size_t end;
    double time;
  };
  std::vector<SentMark> sentMarks;
  double readUpTo = 0;
  // The views that it was sent and may not have taken yet, with where in its stream each copy ends: Unsent
  // until its frame goes.
  struct ViewCopy {
    static constexpr size_t Unsent = SIZE_MAX;
    uint32_t call;
    size_t end;
  };
  std::vector<ViewCopy> viewsInFlight;

  // What goes out at the end of the frame, in this order: a call finds its object there and up to date.
  std::string outbox;
  std::string changes;
  std::string calls;
  std::vector<NetId> despawns;
};

}  // namespace saltmere
