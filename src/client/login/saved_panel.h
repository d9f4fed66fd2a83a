// The panel left of the login window, where one click logs in with a remembered account.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class LoginUI;
struct SavedAccount;

class SavedPanel {
 public:
  static constexpr float Width = 222;

  explicit SavedPanel(LoginUI& login) : login(login) {}

  void DrawSavedPanel(const Rect& window);

 private:
  void DrawList(const Rect& area);
  // Whether its delete box was clicked.
  bool DrawEntry(const Rect& row, const SavedAccount& account);

  LoginUI& login;
  Vec2 savedScroll;
};

}  // namespace saltmere
