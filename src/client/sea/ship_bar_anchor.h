// How large the bars and names on the sea are drawn at the present zoom.
#pragma once

namespace saltmere {

class CameraFollow;
class FrameView;

namespace ShipBarAnchor {

inline constexpr float Boost = 1.25f;

float ZoomScale(const CameraFollow& camera, const FrameView& frame);
// The font size of a name at that zoom scale.
int NameFont(float scale, int baseSize);
// Keeps the names of NPC ships and monsters readable from afar.
float ZoomOutNameBoost(const CameraFollow& camera);

}  // namespace ShipBarAnchor
}  // namespace saltmere
