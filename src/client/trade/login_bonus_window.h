// The month's login calendar and the way to the next gift chest. Only the server opens it.
#pragma once

#include <string>

#include "platform/core/rect.h"

namespace saltmere {

class Session;

class LoginBonusWindow {
 public:
  explicit LoginBonusWindow(Session& session);
  LoginBonusWindow(const LoginBonusWindow&) = delete;

  void DrawLoginBonusWindow();

 private:
  void DrawCalendar(const Rect& panel);
  void DrawDay(const Rect& cell, int day);
  void DrawMilestones(const Rect& panel);
  void DrawChest(const Rect& box);

  Session& session;
  int loginClaimsView = 0;
  int loginTotalView = 0;
  bool loginCanClaim = false;
  // Of what is under the pointer; drawn last, over everything.
  std::string tip;
  Rect tipAnchor;
};

}  // namespace saltmere
