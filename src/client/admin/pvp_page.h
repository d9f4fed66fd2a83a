// On which maps players may fight each other.
#pragma once

#include "client/admin/admin_page.h"

namespace saltmere {

class Session;

class PvpPage final : public AdminPage {
 public:
  explicit PvpPage(Session& session) : session(session) {}

  void Draw(const Rect& area) override;

 private:
  void DrawMap(const Rect& row, int map);

  Session& session;
  Vec2 scroll;
};

}  // namespace saltmere
