// Another program, run for as long as a test needs it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saltmere {

// No call but those named Wait ever waits, so a test can keep its own server running meanwhile.
class ChildProcess {
 public:
  static constexpr double DefaultPatience = 20;

  // The program is looked for on the PATH. `environment` adds entries of the form NAME=value to ours. A
  // `descriptorLimit` above 0 is its limit of open descriptors, soft and hard, where ours would be inherited.
  explicit ChildProcess(std::vector<std::string> command, std::vector<std::string> environment = {},
                        int descriptorLimit = 0);
  ChildProcess(const ChildProcess&) = delete;
  // Kills it if it still runs.
  ~ChildProcess();

  int Pid() const { return pid; }

  void Write(std::string_view input);
  void CloseInput();
  void SendSignal(int signal);

  // Its standard output and standard error so far, mixed.
  std::string Output() const;
  // None while it runs; 128 plus the signal when one ended it.
  std::optional<int> ExitCode();

  // False when it ends, or the time is up, without having printed the text.
  bool WaitForOutput(std::string_view text, double seconds = DefaultPatience);
  std::optional<int> WaitForExit(double seconds = DefaultPatience);
  // Asks it to end, so that it can clean up after itself, and kills it only when it does not in time.
  void Stop(double seconds = DefaultPatience);

 private:
  int pid = -1;
  int input = -1;
  int output = -1;
  std::optional<int> exitCode;
};

}  // namespace saltmere
