/*
 * Starts a program with its input on a socket and its output in a file in memory, and follows it
 * without blocking. ExitCode is the centre: it collects the ended child once and keeps the result,
 * and signalling, waiting and the destructor all go by what it kept. Output reads the file from
 * its start at each call, so the waiting calls can simply ask again until text or end appears.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "platform/core/text.h"
#include "support/wait.h"

namespace saltmere {
namespace {

constexpr int CouldNotStart = 127;
constexpr int EndedBySignal = 128;

int Checked(int result) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), "starting a child process");
  return result;
}

// The list ends in a null pointer, as exec demands. The pointers hold only as long as the texts
// are neither changed nor moved.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void AddInherited(std::vector<std::string>& environment) {
  for (char** entry = environ; *entry; ++entry) {
    // The name is compared with its equals sign, so that a given PATH=x does not hide an inherited
    // PATHS=y. Given entries win over inherited ones.
    const std::string name = Split(*entry, '=').front() + "=";
    bool given = false;
    for (const std::string& other : environment) given = given || other.starts_with(name);
    if (!given) environment.emplace_back(*entry);
  }
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> environment,
                           int descriptorLimit) {
  // Has to come before the pointers are taken, since adding entries may move the strings.
  AddInherited(environment);
  const std::vector<char*> arguments = PointersTo(command);
  const std::vector<char*> variables = PointersTo(environment);
  // A file, unlike a pipe, never fills up; a socket, unlike a pipe, can be written without SIGPIPE.
  output = Checked(memfd_create("output", MFD_CLOEXEC));
  Checked(fcntl(output, F_SETFL, O_APPEND));
  int ends[2];
  Checked(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends));
  pid = Checked(fork());
  if (pid == 0) {
    // Linux sends this when the thread that forked ends, not just the process, so that thread must
    // outlive the child's use.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    // The copies made by dup2 do not close on exec, unlike their originals, and so survive as 0, 1
    // and 2.
    closefrom(STDERR_FILENO + 1);
    if (descriptorLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(descriptorLimit), static_cast<rlim_t>(descriptorLimit)};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(CouldNotStart);
    }
    execvpe(arguments[0], arguments.data(), variables.data());
    // Not exit, which would run the parent's exit handlers and flush its buffers a second time.
    _exit(CouldNotStart);
  }
  close(ends[1]);
  input = ends[0];
}

ChildProcess::~ChildProcess() {
  SendSignal(SIGKILL);
  // A child already collected must not be waited for again; one just killed is collected here, so
  // that no zombie stays.
  if (!exitCode) waitpid(pid, nullptr, 0);
  close(input);
  close(output);
}

void ChildProcess::Write(std::string_view text) { send(input, text.data(), text.size(), MSG_NOSIGNAL); }

void ChildProcess::CloseInput() { shutdown(input, SHUT_WR); }

void ChildProcess::SendSignal(int signal) {
  // Until it is collected an ended child keeps its pid; afterwards the number may belong to
  // another process, hence the question first.
  if (!ExitCode()) kill(pid, signal);
}

std::string ChildProcess::Output() const {
  std::string text;
  char buffer[16384];
  // pread leaves the file position alone, which the child's output shares.
  for (ssize_t count; (count = pread(output, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0;) {
    text.append(buffer, count);
  }
  return text;
}

std::optional<int> ChildProcess::ExitCode() {
  int status = 0;
  if (!exitCode && waitpid(pid, &status, WNOHANG) == pid) {
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : EndedBySignal + WTERMSIG(status);
  }
  return exitCode;
}

bool ChildProcess::WaitForOutput(std::string_view text, double seconds) {
  WaitUntil([&] { return ExitCode() || Contains(Output(), text); }, seconds);
  // Looked at once more, because the child may print the text and end between two looks.
  return Contains(Output(), text);
}

std::optional<int> ChildProcess::WaitForExit(double seconds) {
  WaitUntil([&] { return ExitCode().has_value(); }, seconds);
  return exitCode;
}

void ChildProcess::Stop(double seconds) {
  SendSignal(SIGTERM);
  if (!WaitForExit(seconds)) SendSignal(SIGKILL);
}

}  // namespace saltmere
