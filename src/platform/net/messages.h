// How messages are framed, and the rows by which a feature declares its commands and calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/net/wire.h"

namespace saltmere {

// The layer's own messages. Lower numbers belong to the game: each is a record with a MessageType.
enum class NetMessage : uint16_t { Ping = 7, Pong, Command, Player, Spawn, Update, Call, Despawn };

template <class T>
concept TypedMessage = Record<T> && (T::MessageType < static_cast<uint16_t>(NetMessage::Ping));

// Who may send a command; each rank may do what those before it may.
enum class Sender : uint8_t { Owner, Moderator, Admin };

// Who receives a call on an object.
enum class Audience : uint8_t { Owner, Observers };

// FNV-1a.
constexpr uint32_t IdOfName(std::string_view name) {
  uint32_t hash = 2166136261;
  for (const char letter : name) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619;
  return hash;
}

// What one command may cost, so that no argument buys a slow frame. A longer string or list is cut to what
// the rule can use while it is read; a command that comes sooner than `pace` seconds after the last one of
// its kind that the same connection got through is dropped. 0 leaves the wire's own limit, and no pace.
struct CommandBounds {
  // In UTF-16 units, for the string arguments in order; the last one given holds for those after it and for
  // the strings inside lists and records.
  std::array<int, WireCut::MaxTexts> text{};
  // Elements, for every list, also inside a record.
  int list = 0;
  double pace = 0;

  WireCut Cut() const { return {text, list}; }
};

// What a client that asks again as soon as a pace allows leaves for the way to the server and its frames.
inline constexpr double PaceRoom = 0.2;

// Room, past a rule's own limit, for the white space that the rule trims off before it counts.
inline constexpr int TrimRoom = 16;

// From a client, for its own player:
//   inline constexpr Command<int, std::string> CmdBid{"CmdBid", Sender::Owner, {.text = {MaxNote}}};
template <class... Args>
struct Command {
  const char* name;
  Sender sender;
  CommandBounds bounds = {};
  uint32_t id = IdOfName(name);
};

// What a call's next copy does to the last. A view is a large answer that its owner asks for again and
// again, each copy standing for all before it: while the last copy has not been taken from the link, none
// goes, and the owner's next request after that is answered.
enum class Copies : uint8_t { Add, Replace };

// From the server, on an object: inline constexpr Call<int> RpcHealed{"RpcHealed", Audience::Observers};
// A view, always for the owner: Call<JsonText> TargetStoreView{"TargetStoreView", Audience::Owner,
// Copies::Replace}.
template <class... Args>
struct Call {
  const char* name;
  Audience audience;
  Copies copies = Copies::Add;
  uint32_t id = IdOfName(name);

  bool IsView() const { return copies == Copies::Replace; }
};

// An argument whose type its row decides, so that "text" passes for a std::string.
template <class T>
using Argument = const std::type_identity_t<T>&;

// Hands the rest of a message to the handler, but only when all of it is sound.
template <class... Args, class Handler>
void ReadArguments(WireReader& in, Handler&& handler) {
  std::tuple<Args...> arguments;
  std::apply([&](Args&... each) { in.ReadAll(each...); }, arguments);
  if (in.Finish()) std::apply(handler, arguments);
}

// Appends one framed message; the frame is closed when the writer goes.
class MessageWriter : public WireWriter {
 public:
  // A message that cannot be written is taken back, and logged under its name.
  MessageWriter(std::string& buffer, uint16_t type, const char* name);
  MessageWriter(std::string& buffer, NetMessage type, const char* name)
      : MessageWriter(buffer, static_cast<uint16_t>(type), name) {}
  MessageWriter(const MessageWriter&) = delete;
  ~MessageWriter();

 private:
  std::string& buffer;
  size_t start;
  const char* name;
};

// Cuts the bytes that arrive into messages.
class MessageQueue {
 public:
  enum class Found { Nothing, Message, BadLength };

  // Where a link appends what it has received. Ends the life of the bodies handed out before.
  std::string& Inbox();
  Found Next(size_t maxLength, uint16_t& type, std::string_view& body);

 private:
  std::string bytes;
  size_t consumed = 0;
};

}  // namespace saltmere
