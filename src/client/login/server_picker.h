// The server row of the login forms, and the list that drops from it.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class ServerList;

class ServerPicker {
 public:
  // With the gap below.
  static constexpr float RowHeight = 36;

  explicit ServerPicker(ServerList& servers) : servers(servers) {}

  // `at` gives the left edge, the top and the width.
  void DrawServerRow(const Rect& at, bool enabled);
  // After everything that it may cover.
  void DrawServerPopup();

  bool Covers(Vec2 point) const { return serverDropOpen && serverPopupRect.Contains(point); }
  void Close() { serverDropOpen = false; }

 private:
  void DrawChoice(const Rect& row, int index);

  ServerList& servers;
  bool serverDropOpen = false;
  Rect serverBtnRect;
  Rect serverPopupRect;
};

}  // namespace saltmere
