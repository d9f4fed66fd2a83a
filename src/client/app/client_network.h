// How a client reaches a server. The program and the tests each have their own way.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/link.h"

namespace saltmere {

// A server in the client's own process. Destroying it stops it, and gives up what still waits for the disk.
class LocalHost {
 public:
  // Says whether a signal to quit came within the seconds that it is given.
  using QuitWithin = std::function<bool(double seconds)>;

  virtual ~LocalHost() = default;

  virtual std::unique_ptr<Link> Connect() = 0;
  virtual void Frame() = 0;
  // Saves everything and lets its players go. Says whether everything was saved.
  virtual bool Stop() = 0;
  // After a stop that did not save everything: tries again, and says whether all is saved now.
  virtual bool SaveAgain() = 0;
  // Stops, and where the disk holds that up tries the waiting files again until all is saved, or until a
  // signal to quit gives them up. Gives the process's exit code.
  virtual int StopAndWait(const QuitWithin& quitWithin) = 0;
};

// Each gives nothing when it cannot even begin, and then the reason in words for the player.
class ClientNetwork {
 public:
  virtual ~ClientNetwork() = default;

  virtual std::unique_ptr<Link> Connect(const std::string& address, std::string& failure) = 0;
  virtual std::unique_ptr<LocalHost> StartHost(std::string& failure) = 0;
};

}  // namespace saltmere
