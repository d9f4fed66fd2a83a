// The banner above the login window that announces a newer build and installs it.
#pragma once

namespace saltmere {

class GameUpdater;

// `serverVersion` is the build number that a server last named.
void DrawUpdateBanner(GameUpdater& updater, int serverVersion, float screenWidth, float windowTop);

}  // namespace saltmere
