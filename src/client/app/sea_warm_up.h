// What the first frame at sea draws, readied while the login window waits for the player.
#pragma once

namespace saltmere {

class Resources;
class WarmUp;

// The map is a guess at where the voyage begins, since its ground's pictures are the largest of all.
void PlanSeaWarmUp(WarmUp& warmUp, Resources& resources, int map);

}  // namespace saltmere
