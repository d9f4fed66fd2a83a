// The short notices that rise from one point of the screen and fade, above all else.
#pragma once

namespace saltmere {

class Session;

// A GUI handler of its own. It removes the toasts that have run out.
void DrawToasts(Session& session);

}  // namespace saltmere
