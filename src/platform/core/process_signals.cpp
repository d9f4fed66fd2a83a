#include "platform/core/process_signals.h"

#include <fmt/core.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>

#include "platform/core/log.h"

namespace saltmere {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Stopping[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPWR, SIGXCPU};
// Only an operator's word gives up a stop's wait. A terminal that goes hangs up more than once (the shell,
// then the kernel as the session ends), and XCPU comes once a second past the soft limit.
constexpr int GivingUp[] = {SIGTERM, SIGINT, SIGQUIT, SIGPWR};
// Sent by hand, these stop a program that asks for it; a real fault, and abort(), unblock them in the
// thread that they come from, which then ends as it would have.
constexpr int HeldFaults[] = {SIGABRT, SIGBUS, SIGSYS, SIGTRAP};
// Sent by hand as by a real fault, these end the program at once, so that a fault is never hidden.
constexpr int Faults[] = {SIGSEGV, SIGILL, SIGFPE};
// Their default would end the program, or suspend it with all its players.
constexpr int Noted[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGSTKFLT, SIGTSTP};
// A write past a limit on file sizes, to a pipe that nobody reads, or to a terminal from the background
// fails or goes through instead; a handler would only have the kernel send them again.
constexpr int Quiet[] = {SIGPIPE, SIGXFSZ, SIGTTIN, SIGTTOU};

// How many that are ignored a wait takes past its end while more are pending, so that a flood's queue drains
// between frames without holding up the next one.
constexpr int TakenPastTheEnd = 256;

bool IgnoredSinceStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

bool IsIn(const auto& signals, int signal) { return std::ranges::find(signals, signal) != std::end(signals); }

bool IsStopping(int signal) { return IsIn(Stopping, signal) || IsIn(HeldFaults, signal); }

// Those that it stops or reports on, and those that it notes, as this process meets them at first.
sigset_t Answered() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : Stopping) {
    if (!IgnoredSinceStart(signal)) sigaddset(&signals, signal);
  }
  for (const int signal : Noted) sigaddset(&signals, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&signals, signal);
  return signals;
}

void IgnoreQuiet() {
  for (const int signal : Quiet) std::signal(signal, SIG_IGN);
}

// The kernel's first real-time signal. The C library keeps those below SIGRTMIN for its threads' own use,
// and neither blocks them nor lets them be caught: left at their default, one sent by hand would end the
// program with nothing saved. The library asks them only of pthread_cancel, which we never call, and of a
// change of user in a program with threads, which installs its own handler first.
constexpr int KernelRealTimeFirst = 32;

// The kernel's own layout of the call, as on x86-64 and ARM64.
#if !defined(__x86_64__) && !defined(__aarch64__)
#error "the kernel's layout of a signal's action is known here for x86-64 and ARM64 alone"
#endif
struct KernelAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  uint64_t mask;
};

void IgnoreReserved() {
  for (int signal = KernelRealTimeFirst; signal < SIGRTMIN; ++signal) {
    KernelAction current{};
    if (syscall(SYS_rt_sigaction, signal, nullptr, &current, sizeof current.mask) != 0 ||
        current.handler != SIG_DFL)
      continue;
    const KernelAction ignore{.handler = SIG_IGN, .flags = 0, .restorer = nullptr, .mask = 0};
    syscall(SYS_rt_sigaction, signal, &ignore, nullptr, sizeof ignore.mask);
  }
}

// One line a minute for each kind that is ignored at most, whatever a flood sends.
constexpr auto IgnoredLogPeriod = std::chrono::minutes(1);

// A shell starts a script's background commands with INT and QUIT ignored, and they stay so: an operator
// who sends one and sees nothing happen learns why from the start of the log. Under nohup, HUP is ignored
// on purpose. Any other that came ignored, whoever did that, is named apart, with no guess at why.
void TellWhatStartedIgnored() {
  std::string byShell, others;
  bool term = false;
  for (const int signal : Stopping) {
    if (signal == SIGHUP || !IgnoredSinceStart(signal)) continue;
    std::string& names = signal == SIGINT || signal == SIGQUIT ? byShell : others;
    names += (names.empty() ? "" : ", ") + ProcessSignals::Name(signal);
    term = term || signal == SIGTERM;
  }
  const char* stillStops = term ? "" : "; SIGTERM yine durdurur";
  if (!byShell.empty()) {
    Log::Warning(
        "Saltmere: {} yok sayilarak baslatildi (betikte & ile baslatilan bir komuttaki gibi) ve yok "
        "sayilmaya devam ediyor{}",
        byShell, stillStops);
  }
  if (!others.empty())
    Log::Warning("Saltmere: {} yok sayilarak baslatildi ve yok sayilmaya devam ediyor{}", others, stillStops);
}

}  // namespace

ProcessSignals ProcessSignals::Hold(int report, bool faultsStop) {
  IgnoreQuiet();
  IgnoreReserved();
  sigset_t signals = Answered();
  if (faultsStop) {
    for (const int signal : HeldFaults) sigaddset(&signals, signal);
  }
  if (report) sigaddset(&signals, report);
  // A launcher may hand on a mask through exec: the faults that are to end the program as a fault would
  // are let through whatever it was.
  sigset_t faults;
  sigemptyset(&faults);
  for (const int signal : Faults) sigaddset(&faults, signal);
  if (!faultsStop) {
    for (const int signal : HeldFaults) sigaddset(&faults, signal);
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
  // Only once they are held: the log's thread is the first to start.
  TellWhatStartedIgnored();
  return {report, signals};
}

int ProcessSignals::Wait(double seconds) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::max(seconds, 0.0)));
  int signal = 0;
  // Against the one deadline: a flood of queued signals would otherwise keep it taking them for as long as
  // the flood lasts.
  for (int late = 0; signal == 0;) {
    constexpr int64_t Billion = 1'000'000'000;
    const int64_t nanoseconds = std::max<int64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(end - Clock::now()).count(), 0);
    const timespec patience{static_cast<time_t>(nanoseconds / Billion),
                            static_cast<long>(nanoseconds % Billion)};
    const int taken = sigtimedwait(&answered, nullptr, &patience);
    if (taken > 0 && (taken == report || IsStopping(taken))) {
      signal = taken;
    } else if (taken > 0) {
      Ignore(taken, 1);
    } else if (errno != EINTR) {
      break;
    }
    if (Clock::now() >= end && ++late > TakenPastTheEnd) break;
  }
  LogIgnored();
  return signal;
}

void ProcessSignals::Ignore(int signal, int64_t count) {
  Ignored& kind = ignored[signal];
  if (kind.logged) {
    kind.count += count;
    return;
  }
  // The first at once, so that an operator sees a flood begin.
  Log::Warning("Saltmere: {} sinyali yok sayildi", Name(signal));
  kind = {.count = count - 1, .logged = true, .last = Clock::now()};
}

void ProcessSignals::LogIgnored(bool evenWithinTheMinute) {
  const auto now = Clock::now();
  for (int signal = 1; signal < NSIG; ++signal) {
    Ignored& kind = ignored[signal];
    if (kind.count == 0 || (!evenWithinTheMinute && now - kind.last < IgnoredLogPeriod)) continue;
    Log::Warning("Saltmere: {} sinyali yok sayildi, son satirdan beri {} kez", Name(signal), kind.count);
    kind.count = 0;
    kind.last = now;
  }
}

void ProcessSignals::LogLastCounts() { LogIgnored(true); }

bool ProcessSignals::GiveUpWithin(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Each kind once a call, as XCPU comes every second.
  sigset_t told;
  sigemptyset(&told);
  for (auto left = end - std::chrono::steady_clock::now(); left.count() > 0;
       left = end - std::chrono::steady_clock::now()) {
    const int signal = Wait(std::chrono::duration<double>(left).count());
    if (GivesUp(signal)) {
      Log::Warning("Saltmere: {} geldi, bekleyen dosyalardan vazgeciliyor.", Name(signal));
      return true;
    }
    if (signal == 0 || sigismember(&told, signal) == 1) continue;
    sigaddset(&told, signal);
    if (signal == report) {
      Log::Info("Saltmere: {} geldi; durma bekleyen dosyalari beklerken kare raporu verilmez.", Name(signal));
    } else {
      Log::Warning(
          "Saltmere: {} geldi; durma bekleyen dosyalari beklemeyi surduruyor (vazgecmek icin SIGTERM).",
          Name(signal));
    }
  }
  return false;
}

bool ProcessSignals::GivesUp(int signal) { return IsIn(GivingUp, signal); }

std::string ProcessSignals::Name(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX)
    return signal == SIGRTMIN ? "SIGRTMIN" : fmt::format("SIGRTMIN+{}", signal - SIGRTMIN);
  // The library knows it by its older name.
  if (signal == SIGIO) return "SIGIO";
  const char* name = sigabbrev_np(signal);
  return name ? fmt::format("SIG{}", name) : fmt::format("sinyal {}", signal);
}

}  // namespace saltmere
