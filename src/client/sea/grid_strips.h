// The strips along the edges of the sea that number the map's columns and letter its rows.
#pragma once

namespace saltmere {

class CameraFollow;
class Session;
struct Camera;

// Over the sea's labels, under the rest of the interface.
inline constexpr int GridStripsDepth = 50;

void DrawGridStrips(const Session& session, const Camera& camera, const CameraFollow& follow);

}  // namespace saltmere
