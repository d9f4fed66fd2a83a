// The box that names the selected target, and says whether the ship can fire at it.
#pragma once

namespace saltmere {

class Session;

// In the general group.
void DrawTargetBox(Session& session);

}  // namespace saltmere
