/*
 * Creates a folder with a fresh GUID in its name under the system's temporary directory, resolves
 * names against it, and removes it with all its content on destruction.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/crypto.h"
#include "platform/core/files.h"

namespace saltmere {

TempDir::TempDir() : path(std::filesystem::temp_directory_path() / ("saltmere-" + NewGuid())) {
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw, which would end the program from within a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string TempDir::Path(std::string_view name) const { return JoinPath(path, name); }
std::string TempDir::Read(std::string_view name) const { return ReadFile(Path(name)).value_or(""); }
bool TempDir::Has(std::string_view name) const { return PathExists(Path(name)); }

void TempDir::Write(std::string_view name, std::string_view content) const {
  std::filesystem::create_directories(FolderOf(Path(name)));
  // The assertion returns from the function on failure, which GoogleTest allows only where the
  // return type is void.
  ASSERT_EQ(WriteFile(Path(name), content), std::nullopt);
}

// A saved file's staged copy is written beside it, and a folder that holds something stays in its way.
void TempDir::BlockSaves(std::string_view name) const { Write(std::string(name) + ".tmp/in-the-way", ""); }
// The blocking folder holds a file, so a plain remove would refuse it.
void TempDir::UnblockSaves(std::string_view name) const { std::filesystem::remove_all(Path(name) + ".tmp"); }

}  // namespace saltmere
