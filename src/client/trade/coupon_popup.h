// The box in which a coupon's code is typed. It stands in place of the market window.
#pragma once

#include <string>

#include "platform/core/rect.h"

namespace saltmere {

class Session;

class CouponPopup {
 public:
  explicit CouponPopup(Session& session);
  CouponPopup(const CouponPopup&) = delete;

  void DrawCouponTab(const Rect& tab);
  // Returns where it lies.
  Rect DrawCouponPopup();

 private:
  void DrawInput(const Rect& box);
  void Paste(const std::string& text);

  Session& session;
  std::string couponInput;
  bool couponFocusPending = false;
  // While the server's answer is on its way.
  bool couponBusy = false;
  bool couponOk = false;
  std::string couponMsg;
};

}  // namespace saltmere
