// The size of the admin panel, which its corner changes and the preferences keep.
#pragma once

#include "platform/gui/gui.h"

namespace saltmere {

class Windows;

class AdminSize {
 public:
  static constexpr float AdminMinW = 900;
  static constexpr float AdminMinH = 520;

  AdminSize();

  // Where the window lies until it is dragged.
  Rect BaseRect() const;

  // Before the window's content, and after it.
  void HandleGrip(const Rect& window);
  void DrawGrip(const Rect& window, Windows& windows) const;

 private:
  void Reset();

  // Negative for the default.
  Vec2 adminSize;
  Gui::Grab adminResize;
};

}  // namespace saltmere
