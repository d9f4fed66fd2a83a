// The framed map at the top right, with its dots and its three buttons. It draws the world map too.
#pragma once

#include <string>

#include "platform/core/rect.h"
#include "platform/gui/gui.h"

namespace saltmere {

class CameraFollow;
class Session;

class Minimap {
 public:
  Minimap(Session& session, CameraFollow& camera);
  Minimap(const Minimap&) = delete;
  ~Minimap();

  int GuiDepth() const;
  void OnGui();

  static bool ShowChests();
  static void SetShowChests(bool on);

  // In the minimap's own units, and empty while it is not shown: the part that counts, and the whole frame.
  Rect ScreenRect() const { return screenRect; }
  Rect FrameRect() const { return frameRect; }
  bool ContainsGui(Vec2 point) const;

  // Whether a label on the sea must give way at that point, in general units.
  bool CoversGui(Vec2 point) const;
  // Whether a click belongs to either map; in general units, with y from the bottom of the screen.
  bool IsOver(Vec2 pointFromBottom) const;

 private:
  void LoadShape();
  bool CoversMinimap(Vec2 point) const;
  bool Blocked() const;
  void Place();
  Rect Piece(const Rect& art) const;
  void DrawMinimap(bool blocked);
  void DrawLabels() const;
  void DrawButtons(bool blocked);
  void DrawTip() const;
  void HandleMapPointer(const Rect& map, bool blocked);

  Session& session;
  CameraFollow& camera;
  Rect screenRect;
  Rect frameRect;
  // A byte for each pixel, from the top row; not zero where the frame covers it. Empty without a mask.
  std::string shapeMask;
  int shapeW = 0;
  int shapeH = 0;
  Gui::Grab dragging;
};

}  // namespace saltmere
