// What the server's calls about hits, repairs, loot and journeys put on the screen.
#pragma once

namespace saltmere {

class CameraFollow;
class FloatingText;
class Session;

void ListenForSeaNotices(Session& session, FloatingText& texts, CameraFollow& camera);

}  // namespace saltmere
