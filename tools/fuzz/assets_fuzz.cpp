// What the program reads from its own folder, and the player's preferences, with bytes changed: a sea map's
// mask, the towers' layout, the hand-set centres of designs.
#include "fuzz/fuzz_input.h"
#include "game/data/design_centers.h"
#include "game/population/tower_layout.h"
#include "game/world/map_data.h"
#include "game/world/path_finder.h"
#include "platform/core/files.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

// The start of an input picks one of four files, the rest of it damages a copy of that file's good
// text, and the result goes to the code that reads such a file and on to some use of what was
// read. Nothing is compared: the point is that no input brings the process down. Shipped keeps the
// good texts, which the edits must leave alone.
enum class Asset { Mask, Towers, Centers, Preferences, Count };

struct Shipped {
  std::string mask = ReadFile(AssetPath("MapMask.bin")).value_or("");
  std::string towers = ReadFile(AssetPath("towers.json")).value_or("");
  std::string centers = ReadFile(AssetPath("design_centers.txt")).value_or("");
  std::string preferences = SomePreferences();

  static std::string SomePreferences() {
    const TempDir dir;
    {
      // The inner block ends this object's life before the file is read back, so anything it
      // writes on its way out is included.
      Preferences prefs(dir.Path("prefs.json"));
      prefs.SetFloat("Saltmere.Sohbet.w", 380.5f);
      prefs.SetInt("Saltmere.Sohbet.kilit", 1);
      prefs.SetString("Saltmere.SohbetDil", "TR");
    }
    return dir.Read("prefs.json");
  }
};

// A binary file keeps its length unless the change is to its head, where the sizes are.
void Overwrite(std::string& bytes, FuzzInput& input) {
  constexpr size_t Head = 16;
  const bool head = input.Byte() < 64;
  // Two bytes of input are scaled to the file's length, so that a change can fall far along a big
  // mask: 32768 in a file of 1000 bytes gives 500.
  const size_t at = head ? input.Below(Head) : bytes.size() * input.Below(65536) / 65536;
  const std::string_view piece = input.Piece();
  // The position is capped because replace throws when it lies past the end, as it could in a file
  // shorter than the head.
  bytes.replace(std::min(at, bytes.size()), head ? piece.size() : std::min(piece.size(), bytes.size() - at),
                piece);
}

void SailOver(const std::string& bytes, FuzzInput& input) {
  const std::shared_ptr<const WaterMask> mask = WaterMask::Parse(bytes);
  // A refused mask is a proper outcome; only an accepted one has a sea to sail.
  if (!mask) return;
  const MapData maps(mask);
  Random random(input.Byte());
  const Vec3 from = maps.RandomSpawnPoint(random, 0);
  const Vec3 to = maps.OpenWaterNear(random, 0, from + Vec3(40, 0, -25), 10);
  std::vector<Vec3> path;
  PathFinder().FindPath(maps.Chart(0), from, to, path);
}

void BuildTowers(const std::string& text) {
  const TowerLayout layout = TowerLayout::Parse(text);
  for (const TowerDB::Entry& entry : layout.Entries()) (void)TowerDB::MuzzlesOf(entry);
  for (int level = 0; level <= 6; ++level) (void)layout.PointsOf(level);
}

void FindCenters(const std::string& text) {
  const DesignCenters centers(text);
  for (int design = -1; design < 64; ++design) (void)centers.TryGet(design);
}

void ReadPreferences(const std::string& text) {
  const TempDir dir;
  dir.Write("prefs.json", text);
  Preferences prefs(dir.Path("prefs.json"));
  (void)prefs.GetFloat("Saltmere.Sohbet.w", 380);
  (void)prefs.GetInt("Saltmere.Sohbet.kilit");
  (void)prefs.GetString("Saltmere.SohbetDil", "TR");
  // Comes after the reads, so that they meet the damaged values.
  prefs.SetInt("Saltmere.Sohbet.gizli", 1);
}

}  // namespace

void Fuzz(FuzzInput input) {
  // Read once for the whole process; each case edits its own copy, so one input's damage never
  // reaches the next.
  static const Shipped shipped;
  switch (static_cast<Asset>(input.Below(static_cast<size_t>(Asset::Count)))) {
    case Asset::Mask: {
      std::string bytes = shipped.mask;
      while (input.HasMore()) Overwrite(bytes, input);
      return SailOver(bytes, input);
    }
    case Asset::Towers: {
      std::string text = shipped.towers;
      while (input.HasMore()) Tamper(text, input);
      return BuildTowers(text);
    }
    case Asset::Centers: {
      std::string text = shipped.centers;
      while (input.HasMore())
        text.replace(text.size() * input.Below(256) / 256, input.Byte() % 8, input.Piece());
      return FindCenters(text);
    }
    case Asset::Preferences:
    // Below gives 0 to 3, so Count itself never comes up and stands here only to complete the
    // switch.
    case Asset::Count: {
      std::string text = shipped.preferences;
      while (input.HasMore()) Tamper(text, input);
      return ReadPreferences(text);
    }
  }
}

}  // namespace saltmere
