// The keys that command the ship and open and close the windows. The camera reads its own.
#pragma once

namespace saltmere {

struct Hud;

// Each frame.
void HandleKeys(Hud& hud);

}  // namespace saltmere
