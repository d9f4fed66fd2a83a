// Shows and sounds the shots that the server announces: volleys, harpoons, and the towers' guns and blasts.
#pragma once

namespace saltmere {

class Scene;
class Session;

void ListenForShots(Session& session, Scene& scene);

}  // namespace saltmere
