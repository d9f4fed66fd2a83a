// The three forms of the login window: logging in, registering, and resetting a password.
#pragma once

#include "client/login/login_fields.h"
#include "client/login/login_look.h"

namespace saltmere {

class ServerPicker;

// Lives for one GUI event, and lays its rows out downwards.
class LoginForms {
 public:
  static constexpr float Width = 360;

  LoginForms(LoginUI& login, LoginFields& fields, ServerPicker& picker, Vec2 topLeft);

  // Draws the form of the current mode, and answers where it ends.
  float Draw();

 private:
  void DrawLoginForm();
  void DrawRememberBox();
  void DrawForgotLink();
  void DrawLocalTestButton();

  void DrawRegisterForm();
  void DrawHumanCheck();
  void DrawRegisterRequest();
  void DrawRegisterConfirm();
  std::string_view RegisterHint() const;

  void DrawForgotForm();
  void DrawResetConfirm();

  // The next row, after which the form goes on `step` further down.
  Rect Row(float height, float step);
  void Field(std::string_view title, LoginFields::Index index, bool editable = true);
  void ServerRow();
  void Hint(std::string_view text);
  // Enter presses it too.
  bool MainButton(float step, std::string_view text, std::string_view whileConnecting, bool ready,
                  const LoginLook::ButtonColors& colors);
  bool SideButton(const Rect& r, std::string_view text);
  void BackButton();
  bool NameAndEmailGiven() const;

  LoginUI& login;
  LoginFields& fields;
  ServerPicker& picker;
  const bool idle;
  const bool enter;
  const float x;
  float y;
};

}  // namespace saltmere
