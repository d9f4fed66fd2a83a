// The icons of the items that are at work, with their times and stocks, and of the candles that burn near.
#pragma once

namespace saltmere {

class Session;

// In the general group.
void DrawBuffIcons(Session& session);

}  // namespace saltmere
