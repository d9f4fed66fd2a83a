// Turns a click or a tap on the sea into an order: to fetch a treasure, to select a target, or to sail.
#pragma once

#include <functional>

#include "platform/core/object.h"
#include "platform/gfx/camera.h"

namespace saltmere {

class ClickMarker;
class Scene;
class Session;
class Targetable;
class Treasure;

class SeaInput {
 public:
  SeaInput(Session& session, Scene& scene, const Camera& camera);
  SeaInput(const SeaInput&) = delete;
  ~SeaInput();

  // It reads the input's state and the last GUI pass's rectangles, whatever the GUI consumes.
  void HandleInput();
  // A point on land only shows the red marker.
  void MoveTo(Vec3 point);
  // To be called again when the player changes the option.
  void SendZigzagSetting();

  // Whether a map lies under that point, in general units with y from the bottom of the screen.
  std::function<bool(Vec2)> isOverMap;

 private:
  bool OverUi(Vec2 screenPoint) const;
  void Click(Vec2 screenPoint, bool maySelect);
  bool TryGoToChest(const Ray& ray);
  bool TrySelectTarget(const Ray& ray);
  Targetable* PickTarget(const Ray& ray) const;

  Session& session;
  const Camera& camera;
  ClickMarker& marker;
  Handle<Targetable> lastClickTarget;
  double lastClickTime = 0;
};

// Whether the pointer's ray meets the sea on that treasure, or near enough.
bool HitByRay(const Treasure& treasure, const Ray& ray);

}  // namespace saltmere
