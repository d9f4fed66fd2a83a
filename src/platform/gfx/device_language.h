// The language that the player has set the device to.
#pragma once

#include <string>

namespace saltmere {

// As "tr"; empty when the system does not say.
std::string DeviceLanguage();

}  // namespace saltmere
