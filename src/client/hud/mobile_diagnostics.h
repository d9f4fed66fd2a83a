// For a tester with a drawing problem: options from a file, and six reports of the device and scene in the
// log.
#pragma once

#include <string>

namespace saltmere {

struct RenderSettings;
struct SeaViews;

class MobileDiagnostics {
 public:
  // The sea must have a renderer. The options are read from "gfxtest.txt" in the folder.
  MobileDiagnostics(SeaViews& sea, const std::string& folder);

  void Update();

  static void ApplyTestFile(const std::string& folder, RenderSettings& settings);

 private:
  std::string Dump() const;

  SeaViews& sea;
  double nextDump;
  int dumps = 0;
};

}  // namespace saltmere
