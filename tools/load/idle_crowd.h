// Strangers who finish their TLS handshakes and then say nothing, or only the first 2 bytes of a message, for
// load.cpp's `idle` mode: 2,300 addresses from 127.16.0.1 on, each keeping 10 such connections, opened at the
// pace that the limits of an address allow and opened again when the server drops them.
//
// They need more descriptors than one process may have, so the crowd is kept by processes of its own, each
// holding some of the addresses and saying once a second what it counted.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/record.h"

namespace saltmere {

struct IdleTally {
  // Connections begun, and those that never came about, which is no fault of the server's.
  int64_t opened = 0;
  int64_t failed = 0;
  // Closed by the server before their handshake was over, or given up by us, unanswered.
  int64_t refused = 0;
  int64_t unanswered = 0;
  // Handshakes finished; of those, closed by the server since, and how long they had been held then.
  int64_t finished = 0;
  int64_t dropped = 0;
  double heldSecondsDropped = 0;
  // Now: held after their handshake, and still in it.
  int64_t held = 0;
  int64_t handshaking = 0;

  IdleTally& operator+=(const IdleTally& other);

  RECORD_FIELDS(opened, failed, refused, unanswered, finished, dropped, heldSecondsDropped, held,
                handshaking);
};

class IdleCrowd {
 public:
  static constexpr int Addresses = 2'300;
  static constexpr int PerAddress = 10;
  // 10 open and 30 a minute are an address's limits: one every 2.5 s keeps below both.
  static constexpr auto BetweenOpens = std::chrono::milliseconds(2'500);
  // Longer than the server lets a handshake take.
  static constexpr double HandshakePatience = 15;
  // What the crowd's processes print before each tally.
  static constexpr const char* TallyMark = "idle crowd: ";

  static std::string AddressOf(int index);

  // The part of one process, `count` addresses from `first` on: keeps their connections until its input
  // ends, and prints its tally once a second. Gives the process's exit status.
  static int Keep(int port, int first, int count);
};

}  // namespace saltmere
