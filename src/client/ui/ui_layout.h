// Where the player has moved the parts of the HUD, and the mode in which they are moved.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/rect.h"

namespace saltmere {

class Texture;

namespace UiLayout {

// What to add to the part's default rectangle; call it whenever the part draws, in its own scale group.
// A key that is no movable part is only kept on the screen.
Vec2 Place(std::string_view key, const Rect& base);
inline Rect Placed(std::string_view key, const Rect& base) {
  const Vec2 offset = Place(key, base);
  return base.Moved(offset.x, offset.y);
}

bool Editing();
// While editing, the whole screen belongs to the editor.
inline bool IsOver(Vec2 /*point*/) { return Editing(); }
void Begin();
void Save();
void Cancel();
// Stored at once, unless the player is editing.
void ResetAll();

// Every frame, in place of the game's own keys.
void UpdateKeys();
// In general units: first and last in the GUI pass.
void HandleInput();
void DrawOverlay();

// The minimap is no rectangle, and says here what it is, in its own group's units.
struct MinimapShape {
  Rect frame;
  std::function<bool(Vec2)> contains;
  std::shared_ptr<Texture> fill;
  std::shared_ptr<Texture> outline;
};
MinimapShape& ShapeOfMinimap();

}  // namespace UiLayout
}  // namespace saltmere
