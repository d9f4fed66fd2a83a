// Brings the player's ship to where a scene of the sea is set.
#pragma once

#include "platform/core/vector.h"

namespace saltmere {

class TestScreen;

void SailTo(TestScreen& screen, Vec3 point);
// Far from land, with no NPC ship or monster in view. Gives the place.
Vec3 OpenSea(TestScreen& screen);

}  // namespace saltmere
