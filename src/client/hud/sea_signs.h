// What the HUD puts up over the open sea for a while. All is in the general group.
#pragma once

namespace saltmere {

class Session;
struct Camera;

// The ranges beside the scout's two circles.
void DrawRangeCircleLabel(const Session& session, const Camera& camera);
// While the ship is at an edge that leads to another map.
void DrawPortalButton(Session& session);
void DrawAnnouncement(const Session& session);

}  // namespace saltmere
