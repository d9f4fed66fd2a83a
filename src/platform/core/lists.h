// Lists that grow at their end and must not grow for ever.
#pragma once

#include "platform/core/numbers.h"

namespace saltmere {

// Drops the front of a list that has grown beyond its limit.
void KeepNewest(auto& list, int limit) {
  if (Count(list) > limit) list.erase(list.begin(), list.end() - limit);
}

}  // namespace saltmere
