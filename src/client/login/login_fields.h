// The text fields of the login forms, typed into directly or through a phone's on-screen keyboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/rect.h"

namespace saltmere {

class LoginUI;

class LoginFields {
 public:
  enum Index { User, Password, Password2, Email, Code, NewPass, NewPass2 };

  static constexpr int CodeLength = 6;
  // Of a title with its box, and the gap below.
  static constexpr float Height = 60;

  explicit LoginFields(LoginUI& login) : login(login) {}

  // `at` gives the left edge, the top and the width. One that is not editable only shows its value.
  void Field(const Rect& at, std::string_view title, Index index, bool editable = true);
  static void Title(const Rect& r, std::string_view title);

  // Once in each GUI pass, before the fields.
  void UpdateMobileKeyboard();
  bool KeyboardOpen() const { return mobileField != NoField; }
  void StopTyping();

 private:
  static constexpr int NoField = -1;

  void TextBox(const Rect& r, Index index);
  void MobileBox(const Rect& r, Index index);
  std::string Shown(Index index) const;

  LoginUI& login;
  int mobileField = NoField;
};

}  // namespace saltmere
