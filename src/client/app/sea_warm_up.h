// What the first frame at sea draws, readied while the login window waits for the player.
#pragma once

#include <optional>

namespace saltmere {

class Resources;
class WarmUp;

// The map is the one where the last voyage ended, most likely where the next begins: its ground's pictures
// are the largest of all.
void PlanSeaWarmUp(WarmUp& warmUp, Resources& resources, std::optional<int> lastMap);

}  // namespace saltmere
