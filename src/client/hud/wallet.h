// The player's money at the left of the top bar, and the list of all four currencies that drops from it.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class Session;

class Wallet {
 public:
  static constexpr Rect VipBadge{164, 5, 20, 12};

  explicit Wallet(Session& session) : session(session) {}

  void DrawWallet();

 private:
  void DrawDropDown();

  Session& session;
  bool walletOpen = false;
};

}  // namespace saltmere
