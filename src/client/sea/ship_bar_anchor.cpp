/*
 * Turns the camera's size into factors for bars and names: bars grow as the camera comes closer,
 * and a separate boost enlarges names as it draws back.
 */
#include "client/sea/ship_bar_anchor.h"

#include "client/sea/camera_follow.h"
#include "client/sea/frame_view.h"

namespace saltmere::ShipBarAnchor {
namespace {

// The view's half-height at which labels have their plain size.
constexpr float PlainSize = 22;
constexpr float LeastScale = 0.9f;
constexpr float MostScale = 1.6f;

float Closeness(float scale) { return InverseLerp(1, MostScale, scale); }

}  // namespace

float ZoomScale(const CameraFollow& camera, const FrameView& frame) {
  float scale = Clamp(std::sqrt(PlainSize / camera.Size()), LeastScale, MostScale);
  // At a camera size of 11 the root gives 1.41, closeness is 0.69, and the scale becomes about
  // 1.61.
  scale *= 1 + 0.2f * Closeness(scale);
  // The half unit keeps the range below from being empty; at the widest zoom the factor is 0.7.
  if (camera.MaxOrtho() > PlainSize + 0.5f) {
    scale *= 1 - 0.3f * InverseLerp(PlainSize, camera.MaxOrtho(), camera.Size());
  }
  return scale * Boost * frame.LabelScale();
}

int NameFont(float scale, int baseSize) {
  // Boost is divided out so that it does not count as closeness.
  return RoundToInt(static_cast<float>(baseSize) * scale * (1 + 0.35f * Closeness(scale / Boost)));
}

float ZoomOutNameBoost(const CameraFollow& camera) {
  return 1 + 0.4f * InverseLerp(PlainSize / 2, PlainSize, camera.Size());
}

}  // namespace saltmere::ShipBarAnchor
