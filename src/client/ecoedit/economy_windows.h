// The economy editor with its pages, as the game screen owns it.
#pragma once

#include "client/ecoedit/economy_editor.h"

namespace saltmere {

struct EconomyWindows {
  explicit EconomyWindows(AdminPanel& panel) : editor(panel) {}

  EconomyEditor editor;
};

}  // namespace saltmere
