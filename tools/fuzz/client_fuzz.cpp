// The client's reader, given what a real server sent with bytes changed, and then bytes of any kind.
#include "fuzz/fuzz_input.h"
#include "game/population/replicas.h"

namespace saltmere {
namespace {

// All that a player receives in its first seconds, message by message.
struct Recording {
  // Sits between the client and the server: Ali's bytes pass through the tap to a real server
  // link, and the answers go both to Ali and into the queue, which afterwards cuts them into
  // messages. If Ali never got into the game the recording would lack what follows a login, so
  // that throws.
  Recording() {
    TestWorld world({.populate = true});
    world.Account("Ali");
    const std::unique_ptr<Link> toServer = world.OpenLink();
    LinkPair tap = MakeLocalLink();
    TestClient ali(world, std::move(tap.clientEnd), "Ali", TestWorld::Password);
    MessageQueue queue;
    for (int frame = 0; frame < 60; ++frame) {
      std::string up, down;
      ali.net.Receive();
      ali.net.Flush();
      tap.serverEnd->Receive(up);
      toServer->Send(up);
      world.Step();
      toServer->Receive(down);
      tap.serverEnd->Send(down);
      queue.Inbox() += down;
    }
    uint16_t type = 0;
    std::string_view body;
    while (queue.Next(IntMax, type, body) == MessageQueue::Found::Message) messages.emplace_back(type, body);
    if (!ali.InGame()) throw std::logic_error("the recorded player never joined");
  }

  std::vector<std::pair<uint16_t, std::string>> messages;
};

}  // namespace

void Fuzz(FuzzInput input) {
  static const Recording recording;
  static GameData data;
  auto messages = recording.messages;
  for (int edits = input.Below(8); edits > 0; --edits) {
    std::string& body = messages[input.Below(messages.size())].second;
    // The + 1 lets bytes be added at the very end, and keeps an empty body from a remainder by
    // zero.
    const size_t at = input.Below(body.size() + 1);
    const size_t replaced = input.Below(8);
    body.replace(at, replaced, input.Take(input.Below(8)));
  }
  std::string bytes;
  for (const auto& [type, body] : messages) {
    // Each body is framed anew after its edits, so that the frame fits the changed length and the
    // damage gets as far as the message's own reader.
    MessageWriter out(bytes, type, "fuzz");
    for (const char byte : body) out.Fixed(byte);
  }
  while (input.HasMore()) bytes += input.Piece();

  const LogCapture quiet;
  FakeTime time(0);
  FrameClock clock(time);
  LinkPair link = MakeLocalLink();
  NetClient client(clock, std::move(link.clientEnd));
  RegisterReplicas(client, data);
  link.serverEnd->Send(bytes);
  for (int frame = 0; frame < 3; ++frame) {
    time.Advance(0.1);
    clock.BeginFrame();
    client.Receive();
    client.Flush();
  }
}

}  // namespace saltmere
