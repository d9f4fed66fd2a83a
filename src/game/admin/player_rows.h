// Every account, as the admin panel's list is sent it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

namespace saltmere {

struct PlayerRow {
  int id = 0;
  std::string name;
  bool online = false;
  bool admin = false;
  bool sub = false;

  RECORD_FIELDS(id, name, online, admin, sub);
};

struct PlayerRowList {
  // In the order of their ids.
  std::vector<PlayerRow> items;

  RECORD_FIELDS(items);
};

}  // namespace saltmere
