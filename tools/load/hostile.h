// Beside the players, for load.cpp's `hostile` mode: strangers who never finish their handshake, and a player
// who stops reading.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "load/common.h"

namespace saltmere {

constexpr int LoiteringStrangers = 500;

// Strangers who open a connection, begin a TLS record and never finish it, each from an address of its own.
class Loiterers {
 public:
  Loiterers(int port, int count) {
    constexpr std::string_view RecordStart = "\x16\x03\x01\x02\x00";
    for (int i = 0; i < count; ++i) {
      const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
      if (Bind(socket, fmt::format("127.2.{}.{}", i / 250, i % 250 + 1), 0) &&
          Connect(socket, "127.0.0.1", port) && send(socket, RecordStart.data(), RecordStart.size(), 0) > 0) {
        sockets.push_back(socket);
      } else {
        close(socket);
      }
    }
  }
  Loiterers(const Loiterers&) = delete;
  ~Loiterers() {
    for (const int socket : sockets) close(socket);
  }

  // Those that the server has not closed yet.
  int Open() const {
    int open = 0;
    for (const int socket : sockets) {
      char byte = 0;
      open += recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }
    return open;
  }
  int Count() const { return static_cast<int>(sockets.size()); }

 private:
  static sockaddr_in Address(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
  }
  static bool Bind(int socket, const std::string& host, int port) {
    const sockaddr_in address = Address(host, port);
    return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  static bool Connect(int socket, const std::string& host, int port) {
    const sockaddr_in address = Address(host, port);
    return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  std::vector<int> sockets;
};

// A player who comes to sea and then reads nothing more, while the server goes on sending.
class Staller {
 public:
  Staller(const RealServer& server, const GameData& data, int seat)
      : player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat) {
    WaitUntil(
        [&] {
          player.Frame();
          return player.Ship() != nullptr || player.Gone();
        },
        LoginPatience);
  }

  // Reads again, to learn whether the server has given up on it.
  bool Dropped() {
    for (int frame = 0; frame < NetPeer::SendRate && !player.Gone(); ++frame) {
      player.Frame();
      SleepFor(FrameSeconds);
    }
    return player.Gone();
  }

 private:
  RemotePlayer player;
};

}  // namespace saltmere
