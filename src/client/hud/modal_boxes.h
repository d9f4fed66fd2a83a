// The boxes that lie over every window: the sunk ship's, and the countdowns to quitting and to a teleport.
#pragma once

namespace saltmere {

class Quitting;
class Session;

// In general units and the font window "other".
void DrawSunkWindow(Session& session);
void DrawQuitCountdown(Session& session, Quitting& quitting);
// It stands under the quit box while there is one.
void DrawTeleportCountdown(Session& session, const Quitting& quitting);

}  // namespace saltmere
