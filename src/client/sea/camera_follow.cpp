/*
 * Holds one focus point on the sea and one zoom size, and turns them into the camera's position,
 * rotation and orthographic size. LateUpdate lets wheel, touch and keys change the two, draws the
 * focus towards the ship while following, and ends in Apply, which clamps both to the map and
 * writes them to the camera. Panning switches following off; CenterOnShip and FollowShip switch it
 * on again.
 */
#include "client/sea/camera_follow.h"

#include "client/ui/key_bindings.h"
#include "client/ui/session.h"
#include "client/ui/touch_input.h"
#include "platform/gui/current.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

constexpr float Distance = 150;
constexpr float FollowRate = 6;
constexpr float DefaultSize = 22;
constexpr float MinSize = 10;
constexpr float LeastWheel = 0.01f;
constexpr float WheelIn = 0.9f;
constexpr float WheelOut = 1.1f;
// In half-heights of the view a second.
constexpr float PanSpeed = 1.6f;

constexpr float LeastDrag = 0.1f;
constexpr float PanMomentumScale = 0.5f;
constexpr float PanFriction = 6;
// A finger that rests this long before it lifts gives no fling.
constexpr double FlingWindow = 0.12;
constexpr float LeastCoastSpeed = 0.5f;
constexpr float ShortestStep = 0.0001f;
constexpr float LongestFrictionStep = 0.05f;

constexpr std::pair<GameAction, Vec3> PanKeys[] = {{GameAction::Up, {0, 0, 1}},
                                                   {GameAction::Down, {0, 0, -1}},
                                                   {GameAction::Left, {-1, 0, 0}},
                                                   {GameAction::Right, {1, 0, 0}}};

// A limit of 0 or less means that the view is wider than the map, which is then centred: half a
// map of 50 less half a view of 60 gives -10, so 0.
float ClampAxis(float value, float limit) { return limit <= 0 ? 0 : Clamp(value, -limit, limit); }

}  // namespace

CameraFollow::CameraFollow(const Session& session, Camera& camera)
    : session(session), cam(camera), size(DefaultSize) {
  CenterOnShip();
}

void CameraFollow::LateUpdate() {
  if (!HasView()) return;
  if (!session.windows.AnyWindowOpen()) Zoom();
  if (TouchInput::Active()) PanByTouch();
  if (!session.windows.IsTyping()) PanByKeys();
  if (following) {
    // The exponential makes the glide independent of the frame rate: at 60 frames a second each
    // covers 9.5% of what is left, as two frames at 120 do together.
    focus = Lerp(focus, session.ship.Position(), 1 - std::exp(-FollowRate * Gui::Clock().DeltaTime()));
  }
  Apply();
}

void CameraFollow::ShowArea(Vec3 point) {
  following = false;
  focus = point;
  Apply();
}

void CameraFollow::CenterOnShip() {
  following = true;
  focus = session.ship.Position();
  Apply();
}

// The tilted view covers more ground in z than its height: size 22 shows about 26.5 units to
// either side.
Vec2 CameraFollow::HalfExtents() const { return {size * cam.Aspect(), size / GroundSin}; }

int CameraFollow::CurrentMap() const { return following ? session.ship.Map() : MapData::MapIndexAt(focus); }

// No more than half of the map's width is ever in view.
float CameraFollow::MaxOrtho() const {
  // The first term fits the map's height into the tilted view. A map of 400 by 300 at aspect 2
  // gives min(124, 50), so 50.
  const MapInfo& map = MapData::Get(CurrentMap());
  return std::min(map.height / 2 * GroundSin, map.width / 4 / cam.Aspect());
}

// The geometric mean of the largest size and MinSize: a largest size of 40 gives 20. On a map
// whose largest size is below MinSize it equals that size, so the range never turns over.
float CameraFollow::MinZoom() const { return std::sqrt(MaxOrtho() * std::min(MinSize, MaxOrtho())); }

float CameraFollow::ZoomT() const {
  constexpr float LeastSpan = 0.001f;
  const float closest = MinZoom();
  // Without a span the logarithm below the fraction would be 0.
  if (MaxOrtho() <= closest + LeastSpan) return 0;
  return Clamp01(std::log(size / closest) / std::log(MaxOrtho() / closest));
}

void CameraFollow::SetZoomT(float t) {
  // The inverse of ZoomT: between 20 and 40, 0.5 gives 28.3.
  size = MinZoom() * std::pow(MaxOrtho() / MinZoom(), Clamp01(t));
  Apply();
}

// A minimised window has none.
bool CameraFollow::HasView() const {
  const Vec2 pixels = cam.viewport.Size() * cam.screenSize;
  return pixels.x >= 1 && pixels.y >= 1;
}

void CameraFollow::Zoom() {
  const float wheel = Gui::GetInput().Wheel();
  if (std::abs(wheel) > LeastWheel) size *= wheel > 0 ? WheelIn : WheelOut;
  size *= TouchInput::Zoom();
}

// A drag moves the focus against the finger, at 2 * size world units to the view's height in
// pixels: size 22 on 880 pixels makes 0.05 a pixel. A resting finger stops the motion, and a
// lifted one lets it coast.
void CameraFollow::PanByTouch() {
  const float dt = std::max(Gui::Clock().DeltaTime(), ShortestStep);
  const Vec2 drag = TouchInput::Pan();
  if (glm::length(drag) > LeastDrag) {
    // The ground stays under the finger, in a framed view too.
    const Vec3 move = Vec3(-drag.x, 0, -drag.y / GroundSin) * (2 * size / cam.PixelRect().height);
    following = false;
    focus += move;
    // Averaging with the earlier speed keeps one uneven frame from deciding the fling.
    panVel = Lerp(panVel, move / dt, 0.5f);
    lastPanTime = Gui::Time();
  } else if (TouchInput::Holding()) {
    panVel = {};
  } else if (!following && panVel != Vec3()) {
    Coast(dt);
  }
  if (TouchInput::Holding() || panVel == Vec3()) coasting = false;
}

void CameraFollow::Coast(float dt) {
  // Checked only as the coast begins: lastPanTime stands still from then on, so a later check
  // would cut each fling short.
  if (!coasting && Gui::Time() - lastPanTime > FlingWindow) panVel = {};
  coasting = true;
  focus += panVel * (PanMomentumScale * dt);
  // The capped step leaves at least 74% of the speed after a long frame.
  panVel *= std::exp(-PanFriction * std::min(dt, LongestFrictionStep));
  if (glm::length(panVel) < LeastCoastSpeed) panVel = {};
}

void CameraFollow::PanByKeys() {
  Vec3 direction{};
  for (const auto& [action, way] : PanKeys) {
    if (KeyBindings::Held(action)) direction += way;
  }
  // Opposite keys cancel out and leave following as it was. Normalizing keeps diagonals from being
  // faster.
  if (direction != Vec3()) {
    following = false;
    focus += Normalized(direction) * (size * PanSpeed * Gui::Clock().DeltaTime());
  }
  if (KeyBindings::Down(GameAction::CenterShip)) CenterOnShip();
}

void CameraFollow::Apply() {
  if (!HasView()) return;
  // The size comes first, because the room left for the focus depends on HalfExtents.
  size = Clamp(size, MinZoom(), MaxOrtho());
  const MapInfo& map = MapData::Get(CurrentMap());
  const Vec2 half = HalfExtents();
  focus = {map.center.x + ClampAxis(focus.x - map.center.x, map.width / 2 - half.x), 0,
           map.center.z + ClampAxis(focus.z - map.center.z, map.height / 2 - half.y)};
  cam.orthographicSize = size;
  cam.rotation = AngleAxis(Pitch, East);
  cam.position = focus - cam.Forward() * Distance;
}

}  // namespace saltmere
