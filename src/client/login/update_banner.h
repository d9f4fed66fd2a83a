// The banner above the login window that announces a newer build and installs it.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class GameUpdater;

// On a low screen it reaches over the window.
Rect PlaceUpdateBanner(float screenWidth, float windowTop);
// `serverVersion` is the build number that a server last named.
void DrawUpdateBanner(const Rect& r, GameUpdater& updater, int serverVersion);

}  // namespace saltmere
