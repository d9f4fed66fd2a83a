/*
 * Joins two ends within one process through a shared pair of strings, with no socket or thread.
 * Nothing locks them, so both ends must be used from one thread or be synchronised by their
 * callers.
 */
#include "platform/net/link.h"

#include <array>

namespace saltmere {
namespace {

struct Pipe {
  // What waits to be received, for each end.
  std::array<std::string, 2> waiting;
  // Shared by both ends: closing or destroying either closes both, yet bytes already waiting can
  // still be received.
  bool closed = false;
};

class MemoryLink final : public Link {
 public:
  MemoryLink(std::shared_ptr<Pipe> pipe, int end, std::string address, bool local)
      : pipe(std::move(pipe)), end(end), address(std::move(address)), local(local) {}
  ~MemoryLink() override { pipe->closed = true; }

  void Receive(std::string& bytes) override {
    bytes += pipe->waiting[end];
    pipe->waiting[end].clear();
  }
  void Send(std::string_view bytes) override {
    // The peer of end 0 is 1 - 0 = 1, so its bytes land in waiting[1], which end 1 empties; after
    // a close they are dropped.
    if (!pipe->closed) pipe->waiting[1 - end] += bytes;
  }
  void Close() override { pipe->closed = true; }

  Status GetStatus() const override { return pipe->closed ? Status::Closed : Status::Open; }
  size_t Backlog() override { return pipe->waiting[1 - end].size(); }
  const std::string& Address() const override { return address; }
  bool IsLocal() const override { return local; }

 private:
  std::shared_ptr<Pipe> pipe;
  int end;
  std::string address;
  bool local;
};

LinkPair MakePair(const std::string& clientAddress, bool local) {
  const auto pipe = std::make_shared<Pipe>();
  // Each end is given its peer's address, so the server's end carries the client's.
  return {std::make_unique<MemoryLink>(pipe, 0, clientAddress, local),
          std::make_unique<MemoryLink>(pipe, 1, "localhost", local)};
}

}  // namespace

LinkPair MakeLocalLink() { return MakePair("localhost", true); }
LinkPair MakeMemoryLink(const std::string& clientAddress) { return MakePair(clientAddress, false); }

}  // namespace saltmere
