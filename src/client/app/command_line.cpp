/*
 * Turns the program's arguments into the fields of CommandLine, and holds the usage text. Parse
 * first walks the arguments, setting switches and storing values as text, and then converts the
 * three numbers and checks their ranges. The first problem ends it with a refusal, and fields set
 * before that keep what they were given.
 */
#include "client/app/command_line.h"

#include <map>

#include "platform/core/text.h"
#include "platform/net/link.h"
#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

constexpr int HighestPort = 65535;
// 64 GiB, more than a server would have.
constexpr int MaxUnsentMiB = 65536;
static_assert(DefaultMaxUnsentMiB == 256, "the usage names the default");

}  // namespace

const char* CommandLine::Usage() {
  return R"(usage: saltmere [FLAGS]

  -server            run the headless server instead of the client
  -dev               development mode: offers a local host, bound to loopback
  -phone             the touch profile, on a desktop
  -saveDir DIR       the server's files (default: Saves in the user's data folder)
  -port N            the port to listen on or to connect to (default 7450)
  -bind ADDRESS      the address that the server listens on (default: all)
  -netThreads N      the server's network threads, 0 for none (default: one for each spare core, up to 4)
  -maxUnsentMiB N    what all connections together may hold unsent, in MiB (default 256); past it the one
                     whose peer has gone longest without reading is dropped first
  -address HOST      the server to connect to, in place of the shipped one
  -fingerprint HEX   its key's fingerprint, in place of the shipped one
  -help              this text

The server takes the first administrator's password from SALTMERE_ADMIN_PASSWORD.
)";
}

Refusal CommandLine::Parse(const std::vector<std::string>& arguments) {
  std::string portText;
  std::string threadsText;
  std::string unsentText;
  const std::map<std::string_view, bool*> switches{
      {"-server", &server}, {"-dev", &dev}, {"-phone", &phone}, {"-help", &help}};
  // Numbers wait as text, so that a refusal can quote them and a repeated flag counts only with
  // its last value: -port x -port 80 gives 80.
  const std::map<std::string_view, std::string*> values{
      {"-saveDir", &saveDir},        {"-port", &portText},           {"-bind", &bind},
      {"-netThreads", &threadsText}, {"-maxUnsentMiB", &unsentText}, {"-address", &address},
      {"-fingerprint", &fingerprint}};
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (switches.contains(flag)) {
      *switches.at(flag) = true;
      continue;
    }
    if (!values.contains(flag)) return "unknown flag " + flag;
    // Moves on to the value and tests for the end before reading it. The value is taken whatever
    // it looks like, so -saveDir -dev names a folder "-dev".
    if (++i == arguments.size() || IsBlank(arguments[i])) return flag + " needs a value";
    *values.at(flag) = arguments[i];
  }
  // Blank values were refused above, so empty text means that the flag was not given, and the
  // optional stays empty.
  if (!threadsText.empty()) {
    netThreads = ParseInt(threadsText);
    if (!netThreads || *netThreads < 0 || *netThreads > MaxNetThreads)
      return threadsText + " is not a number of threads from 0 to " + std::to_string(MaxNetThreads);
  }
  if (!unsentText.empty()) {
    maxUnsentMiB = ParseInt(unsentText);
    if (!maxUnsentMiB || *maxUnsentMiB < 1 || *maxUnsentMiB > MaxUnsentMiB)
      return unsentText + " is not a number of MiB from 1 to " + std::to_string(MaxUnsentMiB);
  }
  // Returns early when no port was given, so a check of any other flag has to come before this
  // line.
  if (portText.empty()) return {};
  port = ParseInt(portText);
  // Zero is accepted here, unlike in the check of the unsent limit.
  if (!port || *port < 0 || *port > HighestPort) return portText + " is not a port";
  return {};
}

}  // namespace saltmere
