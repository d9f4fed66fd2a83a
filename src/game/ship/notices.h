// Texts about a ship and its player that the server and the windows both put together.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/date.h"

namespace saltmere {

class MapData;

std::string LogbookLine(Ticks utcNow, std::string_view text);

// When a VIP's time ends; empty once it has.
std::string VipText(Ticks vipUntil, Ticks utcNow);

// "ka***@example.com".
std::string MaskEmail(std::string_view email);

// Players read a speed in hundredths of a unit a second.
std::string SpeedText(float speed);

// "4:05".
std::string MinSec(float seconds);

// "2-1, 3-1, 4-1".
std::string PvpMapList(const MapData& maps);

}  // namespace saltmere
