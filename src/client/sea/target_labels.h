// The health bars and names of NPC ships, monsters and towers. Those of players are the HUD's.
#pragma once

#include <functional>

#include "platform/core/rect.h"

namespace saltmere {

class CameraFollow;
class FrameView;
class Session;
class Targetable;
struct Camera;

class TargetLabels {
 public:
  TargetLabels(const Session& session, const Camera& camera, const CameraFollow& follow,
               const FrameView& frame)
      : session(session), camera(camera), follow(follow), frame(frame) {}

  // SeaViews calls it, under the whole interface.
  void DrawAll() const;
  // A label comes and goes with its target at the edge of the player's sight.
  float SightLabelAlpha(const Targetable& target) const;

  // Whether a map covers that point, in general units; no label is drawn there.
  std::function<bool(Vec2)> coversGui;

 private:
  void DrawLabel(const Targetable& target) const;
  // Returns where the line under the name begins.
  float DrawBarAndName(const Targetable& target, const Rect& bar, float scale) const;

  const Session& session;
  const Camera& camera;
  const CameraFollow& follow;
  const FrameView& frame;
};

}  // namespace saltmere
