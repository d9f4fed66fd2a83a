// The left of the overview: who the captain is, and the boxes that change their name and address.
#pragma once

#include <string>

#include "client/progress/email_box.h"

namespace saltmere {

class CaptainColumn {
 public:
  explicit CaptainColumn(Session& session) : session(session), email(session) {}

  void Draw(const Rect& column);

 private:
  void DrawRenameButton(const Rect& area);
  void DrawRenameBox(const Rect& area);

  Session& session;
  EmailBox email;
  bool renameOpen = false;
  std::string renameText;
};

}  // namespace saltmere
