// Starts a real server: on the machine's clock, with the shipped maps, listening on a port.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/host/frame_times.h"
#include "platform/core/clock.h"
#include "platform/net/link.h"

namespace saltmere {

class GameServer;

struct HostSettings {
  static constexpr int DefaultPort = 7450;

  // The save folder: `saveDir`, or without one "Saves" in the user's data folder.
  std::string Dir() const;

  std::string saveDir;
  // Empty is every address.
  std::string bind;
  int port = DefaultPort;
  // Lets the in-process client in without a password.
  bool localTest = false;
  // The threads that read and write the connections; 0 leaves that to the frame. Empty is one for each
  // spare core, up to four.
  std::optional<int> netThreads;
  // What all connections together may hold unsent, in MiB; empty is the network's default.
  std::optional<int> maxUnsentMiB;
};

class HostedServer {
 public:
  // Says whether a signal to quit came within the seconds that it is given.
  using QuitWithin = std::function<bool(double seconds)>;

  // Null, with the reason, when the save folder or the port cannot be had.
  static std::unique_ptr<HostedServer> Start(const HostSettings& settings, std::string& failure);
  // A client's own host, for a developer's test: on loopback and without passwords. Its refusal says that
  // the local host could not start.
  static std::unique_ptr<HostedServer> StartLocally(HostSettings settings, std::string& failure);
  // Stops it, and gives up what still waits for the disk then.
  ~HostedServer();

  // Runs a frame if one is due, and gives the seconds until the next.
  double Advance();
  // Saves everything and lets every player go. Says whether everything was saved.
  bool Stop();
  // After a stop that did not save everything: says whether all is saved now.
  bool SaveAgain();
  // Logs the accounts whose play is lost with what never reached the disk.
  void GiveUp();
  // Stops, and where the disk holds that up tries the waiting files again until all is saved, or until a
  // signal to quit gives them up. Gives the process's exit code.
  int StopAndWait(const QuitWithin& quitWithin);

  // The client's end of a new in-process connection.
  std::unique_ptr<Link> ConnectLocally();

  // Logs how long the frames since the last report took.
  void ReportFrameTimes();

  GameServer& Server() { return *server; }
  int Port() const { return port; }
  const std::string& Fingerprint() const { return fingerprint; }

 private:
  HostedServer() = default;

  SystemTime time;
  std::unique_ptr<GameServer> server;
  int port = 0;
  std::string fingerprint;
  FrameTimes frameTimes;
  double nextFrame = 0;
  bool stopped = false;
  bool saved = false;
  bool givenUp = false;
};

// Where the machine has no name that other machines may know it by, the operator puts one in its place.
inline constexpr std::string_view UnknownAddress = "SUNUCU_ADRESI";

// The address that a server's first lines tell players to join: the bound one or, where it listens on every
// address, localhost for a developer and the machine's full name, or UnknownAddress, for the rest.
std::string AddressToJoin(const std::string& bind, bool developer);

// The whole life of a headless server, until a signal stops it: TERM, INT, HUP and the others that
// ProcessSignals names; SIGUSR1 has it report its frame times, and the rest are logged and ignored. A stop
// that the disk holds up waits for it until everything is saved, or a second stopping signal gives up what
// waits. Gives the process's exit code.
int RunHeadless(const HostSettings& settings);

}  // namespace saltmere
