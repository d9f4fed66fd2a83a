// Loaded into a server before its C library, this kills the server with SIGKILL as a crash would, at an
// instant of one commit: the commit whose file names each of SALTMERE_KILL_ON_COMMIT_OF (names within the
// save folder, apart by spaces). It dies as soon as that commit file stands, once the rename that puts
// commit.pending in place has been made, or, given SALTMERE_KILL_AFTER_MOVE_TO=SUFFIX, only once a rename to
// a path that ends so has been made after it. Renames of other files, by any thread, and other commits count
// for nothing.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Rename = int (*)(const char*, const char*);

std::atomic<bool> standing = false;

std::string_view Setting(const char* name) {
  const char* text = std::getenv(name);
  return text ? text : "";
}

// Whether the commit file at the path names each of the names, each as a JSON string.
bool NamesAll(const char* path, std::string_view names) {
  std::string commit;
  const int file = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (file < 0) return false;
  char buffer[4096];
  for (ssize_t count; (count = read(file, buffer, sizeof buffer)) > 0;) commit.append(buffer, count);
  close(file);
  while (!names.empty()) {
    const size_t space = names.find(' ');
    const std::string_view name = names.substr(0, space);
    if (!name.empty() && commit.find('"' + std::string(name) + '"') == std::string::npos) return false;
    names = space == std::string_view::npos ? std::string_view() : names.substr(space + 1);
  }
  return true;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  static const std::string_view names = Setting("SALTMERE_KILL_ON_COMMIT_OF");
  static const std::string_view moved = Setting("SALTMERE_KILL_AFTER_MOVE_TO");
  const int renamed = next(from, to);
  if (renamed != 0) return renamed;
  const std::string_view target(to);
  if (!standing && target.ends_with("/commit.pending") && NamesAll(to, names)) {
    standing = true;
    if (moved.empty()) raise(SIGKILL);
  } else if (standing && !moved.empty() && target.ends_with(moved)) {
    raise(SIGKILL);
  }
  return renamed;
}
