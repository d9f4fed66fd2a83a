// A folder that lasts as long as a test.
#pragma once

#include <string>
#include <string_view>

namespace saltmere {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  ~TempDir();

  const std::string& Path() const { return path; }
  std::string Path(std::string_view name) const;

  // Empty when the file is missing.
  std::string Read(std::string_view name) const;
  // Creates the folders on the way.
  void Write(std::string_view name, std::string_view content) const;
  bool Has(std::string_view name) const;

  // Makes every save of the file fail, even for root, and lets them through again.
  void BlockSaves(std::string_view name) const;
  void UnblockSaves(std::string_view name) const;

 private:
  std::string path;
};

}  // namespace saltmere
