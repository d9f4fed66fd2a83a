/*
 * Collects the scenes that the other files declare and writes each chosen one to a PNG, as a
 * desktop and as a phone. Scenes enter a shared map from their constructors, before main runs, and
 * PictureAll then walks that map. Every picture gets a world and a client of its own, so scenes
 * can't leave fleets or ships behind for one another. The program's exit code tells whether all of
 * it worked.
 */
#include "gallery/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "client/ui/ui_scale.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

constexpr int Swipes = 6;
constexpr int SwipeSteps = 10;
constexpr float SwipeLength = 240;

// The map is built on first use, because the scenes in other files register during static
// initialization, whose order between files is not fixed.
std::multimap<std::string, const GalleryScene*>& AllScenes() {
  static std::multimap<std::string, const GalleryScene*> scenes;
  return scenes;
}

// An empty Refusal means success. The try covers the whole function, so an exception from building
// the world, logging in or the script becomes the text of the failure, and the run goes on with
// the next picture.
Refusal Picture(const GalleryScene& scene, bool phone, const std::string& path) try {
  TestWorld world({.shippedMaps = true, .populate = true});
  ScreenOptions options = scene.options;
  options.phone = phone;
  options.pictures = true;
  TestScreen screen(world, options);
  if (!scene.player.empty()) screen.LogIn(scene.player);
  scene.script(screen);
  return screen.Screenshot().SavePng(path);
} catch (const std::exception& error) {
  return error.what();
}

// Says whether every picture was made, and every script found what it looked for.
bool PictureAll(const std::vector<std::string>& prefixes) {
  const std::string folder = JoinPath(FolderOf(FolderOf(ProgramPath())), "gallery");
  (void)CreateFolders(folder);
  int tried = 0, made = 0;
  for (const auto& [name, scene] : AllScenes()) {
    const auto begins = [&name = name](const std::string& prefix) { return name.starts_with(prefix); };
    // Without prefixes every scene is made. The prefix fx-volley picks six scenes, hence twelve
    // pictures.
    if (!prefixes.empty() && std::none_of(prefixes.begin(), prefixes.end(), begins)) continue;
    for (const bool phone : {false, true}) {
      const std::string path = JoinPath(folder, name + (phone ? "-phone.png" : ".png"));
      const Refusal failure = Picture(*scene, phone, path);
      fmt::print("{}{}\n", path, failure ? " FAILED: " + *failure : "");
      ++tried;
      made += !failure;
    }
  }
  if (tried == 0) {
    fmt::print("No scene has such a name. There are:\n");
    for (const auto& [name, scene] : AllScenes()) fmt::print("  {}\n", name);
  }
  // A gtest check can fail without throwing, so the counts alone would miss it. A run that matched
  // no scene counts as failed.
  return tried > 0 && made == tried && !testing::Test::HasFailure();
}

}  // namespace

void ScrollDown(TestScreen& screen, Vec2 point, float notches) {
  screen.Wheel(point, notches);
  screen.GetPlatform();
  if (!UiScale::IsMobile()) return;
  // A swipe starts 240 below the point and ends on it, in ten moves of 24. Six of them cover 1440,
  // whatever notches says, and the run at the end lets the page come to rest.
  const Vec2 from = point + Vec2(0, SwipeLength);
  for (int swipe = 0; swipe < Swipes; ++swipe) {
    screen.FingerDown(0, from);
    for (int step = 1; step <= SwipeSteps; ++step)
      screen.FingerMove(0, from - Vec2(0, SwipeLength * step / SwipeSteps));
    screen.FingerUp(0, point);
  }
  screen.world.Run(2s);
}

GalleryScene::GalleryScene(std::string name, Script script, std::string player, ScreenOptions options)
    : name(std::move(name)), script(std::move(script)), player(std::move(player)), options(options) {
  // The map keeps this pointer, so a scene must stay where it was constructed, as the static
  // arrays ensure. The parameter called name has been moved from by now, hence this->name.
  AllScenes().emplace(this->name, this);
}

}  // namespace saltmere

int main(int count, char** arguments) {
  return saltmere::PictureAll({arguments + 1, arguments + count}) ? 0 : 1;
}
