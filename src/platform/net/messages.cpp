/*
 * Frames each message as a four-byte length, a two-byte type and a body, and cuts a byte stream
 * back into such messages. The queue keeps an unfinished frame until the rest of it has arrived.
 */
#include "platform/net/messages.h"

#include "platform/core/log.h"

namespace saltmere {

using Length = uint32_t;

MessageWriter::MessageWriter(std::string& buffer, uint16_t type, const char* name)
    : WireWriter(buffer), buffer(buffer), start(buffer.size()), name(name) {
  // Holds the place of the length, which is known only when the destructor runs.
  Fixed<Length>(0);
  Fixed(type);
}

MessageWriter::~MessageWriter() {
  if (Failed()) {
    buffer.resize(start);
    Log::Error("Saltmere: {} gonderilemedi: metin cok uzun ya da bozuk.", name);
    return;
  }
  // Counts the type and the body but not itself: a body of 3 bytes gives 5, and Next then moves on
  // by 9.
  const auto length = static_cast<Length>(buffer.size() - start - sizeof(Length));
  std::memcpy(&buffer[start], &length, sizeof length);
}

std::string& MessageQueue::Inbox() {
  bytes.erase(0, consumed);
  consumed = 0;
  return bytes;
}

MessageQueue::Found MessageQueue::Next(size_t maxLength, uint16_t& type, std::string_view& body) {
  const std::string_view waiting = std::string_view(bytes).substr(consumed);
  if (waiting.size() < sizeof(Length)) return Found::Nothing;

  WireReader header(waiting);
  const size_t length = header.Fixed<Length>();
  if (length < sizeof type || length > maxLength) return Found::BadLength;
  if (waiting.size() < sizeof(Length) + length) return Found::Nothing;

  type = header.Fixed<uint16_t>();
  body = waiting.substr(sizeof(Length) + sizeof type, length - sizeof type);
  consumed += sizeof(Length) + length;
  return Found::Message;
}

}  // namespace saltmere
