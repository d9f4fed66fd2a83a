// The operator's console: command files dropped into "control/in", their results in "control/out.log",
// and the server's state in "control/status.json".
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "game/host/status_file.h"
#include "platform/core/clock.h"
#include "platform/core/save_folder.h"

namespace saltmere {

struct ChatServices;

// Within the save folder. What is in it is the operator's, and the saves never stage anything there.
inline constexpr const char* ControlFolder = "control";

class ServerControl {
 public:
  ServerControl(ServerContext& server, ChatServices& chat);
  ~ServerControl() { WriteResults(); }

  void Tick();

 private:
  struct Cmd {
    std::string cmd;
    int id = 0;
    int hours = 0;
    int seconds = 0;
    std::string text;

    RECORD_FIELDS(cmd, id, hours, seconds, text);
  };

  // It is told only when what the command saved is on the disk.
  struct Result {
    std::string text;
    int savesPending = 0;
  };

  void ProcessCommands();
  // Tells how many bytes it read.
  std::string RunFile(const std::string& path, int64_t& bytes);
  // Writes those that are ready, in order; false when the log takes no more.
  bool WriteResults();
  // Holds back the result of the command that is running.
  SaveFolder::Outcome AwaitSave();

  std::string Run(const Cmd& command);
  std::string Ban(const Cmd& command);
  std::string Unban(const Cmd& command);
  std::string Kick(const Cmd& command);
  std::string Save();
  std::string AnnounceInChat(const Cmd& command);
  std::string AnnounceOnScreen(const Cmd& command);
  std::string SetChatClosed(bool closed);

  ServerContext& server;
  ChatServices& chat;
  const std::string root;
  Interval commandPasses{2};
  // The last pass stopped at its cap, before the end of the folder.
  bool filesLeft = false;
  // The folder of orders is a link, and the log has said so.
  bool linkedInboxTold = false;
  std::deque<std::shared_ptr<Result>> results;
  StatusFile status;
};

}  // namespace saltmere
