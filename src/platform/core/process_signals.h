// How the program meets the signals that an operator, a terminal or the system may send: each either stops
// it, with all that a stop saves, or is logged and ignored, so that none of them ends it there and then.
#pragma once

#include <signal.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace saltmere {

// One for the process. Those that stop it: TERM, INT, HUP (a terminal or session that ends), QUIT, PWR and
// XCPU (a soft limit on processor time), and where the program asks for it ABRT, BUS, SYS and TRAP
// when they are sent to it. Only TERM, INT, QUIT and PWR give up a stop that waits for the disk. Those that
// are logged and ignored: USR2, ALRM, VTALRM, PROF, IO,
// STKFLT, TSTP and the real-time ones, each kind as it first comes and then at most once a minute with a
// count, so that a flood of them neither fills the log nor holds up the frame. PIPE, XFSZ, TTIN and TTOU
// are ignored without a word: they come from the program's own writes and reads, which then fail instead;
// so are WINCH, URG, CONT and CHLD, whose default is to ignore them, and 32 and 33, which the C library
// keeps below SIGRTMIN for itself. A stopping signal that the process was started with ignored, as under
// nohup, stays ignored, and the log says so as it starts for any but HUP.
class ProcessSignals {
 public:
  // Blocks the signals in the calling thread and every thread that it starts from now on, so that only
  // Wait receives them and a flood of them interrupts no thread; call it before any thread starts.
  // `report`, if given, is a signal that asks for a report instead of a stop. Unless `faultsStop`, ABRT,
  // BUS, SYS and TRAP are left to end the program as a real fault would, even when it was started with
  // them blocked.
  static ProcessSignals Hold(int report = 0, bool faultsStop = true);
  ProcessSignals(const ProcessSignals&) = delete;

  // The first signal within the seconds that asks for something, a stop or the report, or 0 when none
  // came. However many others come, it returns by then, once it has taken at most a few hundred more that
  // were pending, so that a flood's queue drains. Those that are ignored are logged as above.
  int Wait(double seconds);
  // Whether a signal that gives up a stop's wait for the disk came within the seconds; it is logged, and so
  // is any other that asks for something.
  bool GiveUpWithin(double seconds);
  // Logs the counts that no line has given yet, as the program ends: they would be lost with it.
  void LogLastCounts();

  // Whether a second signal during a stop that waits for the disk gives up what waits: only one that an
  // operator sends does. A terminal that goes may hang up twice, and XCPU comes once a second past the soft
  // limit.
  static bool GivesUp(int signal);
  // As the operator writes it: "SIGHUP", "SIGRTMIN+2".
  static std::string Name(int signal);

 private:
  ProcessSignals(int report, const sigset_t& answered) : report(report), answered(answered) {}

  void Ignore(int signal, int64_t count);
  // The counts of the kinds whose minute has passed, or of all.
  void LogIgnored(bool evenWithinTheMinute = false);

  // Of a kind that is ignored: how many came since its last line, and when that was.
  struct Ignored {
    int64_t count = 0;
    bool logged = false;
    std::chrono::steady_clock::time_point last;
  };

  const int report;
  const sigset_t answered;
  std::array<Ignored, NSIG> ignored{};
};

}  // namespace saltmere
