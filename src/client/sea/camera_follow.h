// Steers the camera: it follows the player's ship, zooms and pans, and never shows ground beyond the map.
#pragma once

#include "platform/gfx/camera.h"

namespace saltmere {

class Session;

class CameraFollow {
 public:
  // Degrees down; GroundSin is its sine.
  static constexpr float Pitch = 56;

  // Begins on the player's ship, as close as it can.
  CameraFollow(const Session& session, Camera& camera);

  void LateUpdate();

  // Leaves the ship to look at that point, on whichever map.
  void ShowArea(Vec3 point);
  // Glides back to the ship, and jumps back.
  void FollowShip() { following = true; }
  void CenterOnShip();
  bool IsFollowing() const { return following; }

  // The middle of the view on the sea, and half of the ground that it shows, in x and z.
  Vec3 Focus() const { return focus; }
  Vec2 HalfExtents() const;
  int CurrentMap() const;

  // Half the view's height, in world units.
  float Size() const { return size; }
  float MaxOrtho() const;
  // From 0, the closest, to 1, on a logarithmic scale.
  float ZoomT() const;
  void SetZoomT(float t);

 private:
  float MinZoom() const;
  bool HasView() const;
  void Zoom();
  void PanByTouch();
  void Coast(float dt);
  void PanByKeys();
  void Apply();

  const Session& session;
  Camera& cam;
  Vec3 focus{};
  float size;
  bool following = true;
  Vec3 panVel{};
  double lastPanTime = 0;
  bool coasting = false;
};

}  // namespace saltmere
