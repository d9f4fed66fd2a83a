// Loaded into a server before its C library, this kills the server with SIGKILL as soon as a commit file
// stands, as a crash at that instant would: once the rename that puts commit.pending in place has been made,
// and, given SALTMERE_RENAMES_AFTER_COMMIT=N, only once N more renames have been made after it.
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace {

using Rename = int (*)(const char*, const char*);

// -1 until a commit stands, then the renames made since.
std::atomic<int> sinceCommit = -1;

int RenamesAfterCommit() {
  const char* text = std::getenv("SALTMERE_RENAMES_AFTER_COMMIT");
  return text ? std::atoi(text) : 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  static const int after = RenamesAfterCommit();
  const int renamed = next(from, to);
  if (renamed != 0) return renamed;
  if (sinceCommit >= 0) {
    ++sinceCommit;
  } else if (std::string_view(to).ends_with("/commit.pending")) {
    sinceCommit = 0;
  }
  if (sinceCommit == after) raise(SIGKILL);
  return renamed;
}
