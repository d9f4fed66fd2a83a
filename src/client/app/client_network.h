// How a client reaches a server. The program and the tests each have their own way.
#pragma once

#include <memory>
#include <string>

#include "platform/net/link.h"

namespace saltmere {

// A server in the client's own process. Destroying it saves and stops it.
class LocalHost {
 public:
  virtual ~LocalHost() = default;

  virtual std::unique_ptr<Link> Connect() = 0;
  virtual void Frame() = 0;
};

// Each gives nothing when it cannot even begin, and then the reason in words for the player.
class ClientNetwork {
 public:
  virtual ~ClientNetwork() = default;

  virtual std::unique_ptr<Link> Connect(const std::string& address, std::string& failure) = 0;
  virtual std::unique_ptr<LocalHost> StartHost(std::string& failure) = 0;
};

}  // namespace saltmere
