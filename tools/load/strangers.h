// Strangers who knock on a server's door as fast as they can, for load.cpp's `strangers` mode.
//
// From 127.0.0.2 and on, never from a player's address: dialers who make full TLS handshakes, each closed as
// soon as it is open, and a keeper of connections that begin a TLS record and never finish it, each opened
// again as soon as the server closes it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/format.h"
#include "platform/net/tls_link.h"

namespace saltmere {

class Strangers {
 public:
  static constexpr int HalfOpen = 2'500;
  static constexpr int Dialers = 2;
  static constexpr int DialsAtOnce = 16;
  static constexpr const char* Server = "127.0.0.1";

  struct Tally {
    // Full handshakes begun, ended open, and ended before that by the server.
    int64_t dialled = 0;
    int64_t handshakes = 0;
    int64_t refused = 0;
    // Unfinished records begun, and closed by the server: reset at once, or after a wait.
    int64_t knocks = 0;
    int64_t reset = 0;
    int64_t closed = 0;
  };

  Strangers(int port, std::string fingerprint) : port(port), fingerprint(std::move(fingerprint)) {
    for (int i = 0; i < Dialers; ++i) {
      threads.emplace_back([this, i](const std::stop_token& stop) { Dial(stop, i); });
    }
    threads.emplace_back([this](const std::stop_token& stop) { Keep(stop); });
  }
  Strangers(const Strangers&) = delete;

  // From this many addresses from now on; none stops them.
  void ComeFrom(int count) { addresses = count; }

  Tally Counted() const { return {dialled, handshakes, refused, knocks, reset, closed}; }

 private:
  static std::string AddressOf(int64_t turn, int count) {
    return fmt::format("127.0.0.{}", 2 + turn % std::max(count, 1));
  }

  void Dial(const std::stop_token& stop, int thread) {
    std::vector<std::unique_ptr<TlsLink>> links(DialsAtOnce);
    std::string bytes;
    for (int64_t turn = thread; !stop.stop_requested();) {
      const int count = addresses;
      if (count == 0) {
        for (auto& link : links) link.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      for (auto& link : links) {
        if (link) {
          link->Receive(bytes);
          bytes.clear();
          if (link->GetStatus() == Link::Status::Connecting) continue;
          ++(link->GetStatus() == Link::Status::Open ? handshakes : refused);
        }
        link = ConnectTls(Server, port, fingerprint, {.sourceAddress = AddressOf(turn, count)});
        turn += Dialers;
        ++dialled;
      }
    }
  }

  struct Knock {
    int descriptor = -1;
    bool connected = false;
  };

  void Keep(const std::stop_token& stop) {
    std::vector<Knock> knocking(HalfOpen);
    std::vector<pollfd> waits(HalfOpen);
    for (int64_t turn = 0; !stop.stop_requested();) {
      const int count = addresses;
      for (size_t i = 0; i < knocking.size(); ++i) {
        if (knocking[i].descriptor < 0 && count > 0) knocking[i] = Open(AddressOf(turn++, count));
        waits[i] = {knocking[i].descriptor, static_cast<short>(knocking[i].connected ? POLLIN : POLLOUT), 0};
      }
      if (count == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      poll(waits.data(), waits.size(), 10);
      for (size_t i = 0; i < knocking.size(); ++i) {
        if (waits[i].revents != 0) Answer(knocking[i], waits[i].revents);
      }
    }
    for (const Knock& knock : knocking) {
      if (knock.descriptor >= 0) close(knock.descriptor);
    }
  }

  Knock Open(const std::string& from) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (descriptor < 0) return {};
    // The port is chosen with the server's address, so that every source address has all of them.
    const int yes = 1;
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {inet_addr(from.c_str())}};
    bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    address = {.sin_family = AF_INET,
               .sin_port = htons(static_cast<uint16_t>(port)),
               .sin_addr = {inet_addr(Server)}};
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
      close(descriptor);
      return {};
    }
    ++knocks;
    return {descriptor, false};
  }

  void Answer(Knock& knock, short events) {
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(knock.descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
    if (!knock.connected && error == 0 && (events & POLLOUT)) {
      constexpr std::string_view RecordStart = "\x16\x03\x01\x02\x00";
      knock.connected = send(knock.descriptor, RecordStart.data(), RecordStart.size(), MSG_NOSIGNAL) > 0;
      if (knock.connected) return;
    }
    char byte = 0;
    const ssize_t read = error == 0 ? recv(knock.descriptor, &byte, 1, MSG_DONTWAIT) : -1;
    ++(error == ECONNRESET || (read < 0 && errno == ECONNRESET) ? reset : closed);
    close(knock.descriptor);
    knock = {};
  }

  int port;
  std::string fingerprint;
  std::atomic<int> addresses = 0;
  std::atomic<int64_t> dialled = 0;
  std::atomic<int64_t> handshakes = 0;
  std::atomic<int64_t> refused = 0;
  std::atomic<int64_t> knocks = 0;
  std::atomic<int64_t> reset = 0;
  std::atomic<int64_t> closed = 0;
  // Last, so that they stop before what they count goes.
  std::vector<std::jthread> threads;
};

}  // namespace saltmere
