// The gallery pictures the real client against a real server, once as a desktop and once as a phone.
// Each area of the game lists its scenes in a file of its own in this folder:
//   const GalleryScene Scenes[] = {{"market", [](TestScreen& screen) { screen.Press(Key::M); }}};
#pragma once

#include <functional>
#include <string>

#include "support/client/test_screen.h"

namespace saltmere {

struct GalleryScene {
  using Script = std::function<void(TestScreen&)>;

  // In place of a player: the scene begins at the login window.
  static constexpr const char* Nobody = "";

  // The script gets a new world with the shipped maps and their population, and a client that has logged in
  // as the player. The picture is of the frame after it.
  GalleryScene(std::string name, Script script, std::string player = "Kaptan", ScreenOptions options = {});

  std::string name;
  Script script;
  std::string player;
  ScreenOptions options;
};

// Scrolls the page under the point towards its end: by the wheel, and on a phone, which has none, by a finger
// that swipes up to there.
void ScrollDown(TestScreen& screen, Vec2 point, float notches);

}  // namespace saltmere
