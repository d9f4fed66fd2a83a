// The desktop's own box for a message, which needs no window of the game.
#pragma once

#include <string>

namespace saltmere {

// Waits until it is closed. Shows nothing where there is no display.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace saltmere
