// The network threads of a server. Private to this folder.
//
// Each thread owns a share of the open connections, with their sockets and TLS state: it reads, decrypts
// and cuts what arrives into whole messages, and it encrypts and writes what the frame sent. The main
// thread sees a link for each connection, whose Receive takes what its thread has read since the last
// frame and whose Send only queues. Flush hands the frame's sends and closes to the threads and wakes, once,
// each that has something to do; the locks between them guard swaps and short lists, never the copying of
// bytes, a system or a TLS call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/tls_channel.h"

namespace saltmere {

class LinkThreads {
 public:
  // At least one thread.
  explicit LinkThreads(int count);
  // Writes what was handed over last, then stops the threads. Their links stay, closed to the world.
  ~LinkThreads();
  LinkThreads(const LinkThreads&) = delete;

  // Takes an open channel from the main thread's io_context to the thread with the fewest links.
  std::unique_ptr<TlsLink> Adopt(TlsChannel& channel, std::string address);
  // Hands over what the frame sent and closed, and the new links. Once a frame, after the last Send.
  void Flush();
  // Holds every thread of every server before it takes its mail, or lets them go on: for tests of what
  // piles up while a thread lags behind.
  static void Hold(bool still);

  struct Worker;

 private:
  std::vector<std::shared_ptr<Worker>> workers;
};

}  // namespace saltmere
