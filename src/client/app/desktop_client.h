// The client as the program runs it: in a real window, with the shipped settings, over TLS.
#pragma once

#include <functional>

#include "client/app/client_network.h"

namespace saltmere {

struct CommandLine;

// What the program knows of the server that it can also be.
struct OwnServer {
  int defaultPort = 0;
  std::function<std::unique_ptr<LocalHost>(std::string& failure)> start;
  std::function<std::string()> fingerprint;
};

// The whole life of a client. Gives the process's exit code.
int RunClient(const CommandLine& flags, const OwnServer& ownServer);

}  // namespace saltmere
