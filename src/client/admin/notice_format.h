// The controls for the look of one line of the notice board.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

struct NoticeLine;

// From the top of the area down; gives the y at which they end.
float DrawNoticeFormat(const Rect& area, NoticeLine& line);

}  // namespace saltmere
