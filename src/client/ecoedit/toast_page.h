// The page that sets how toasts look and where they appear. A sample shows while it is drawn.
#pragma once

#include "client/ecoedit/economy_editor.h"
#include "platform/gui/gui.h"

namespace saltmere {

struct EcoLine;

class ToastPage final : public EconomyPage {
 public:
  explicit ToastPage(EconomyEditor& editor) : EconomyPage(editor, AdminMode::Toast) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawSwitch(const EcoLine& line, std::string_view label, bool& value);
  void DrawBackgroundColors(const EcoLine& line);
  void DrawOpacity(const EcoLine& line);
  void DrawMiniScreen(const Rect& box);
  void DrawPositionControls(Vec2 corner);

  LootDB::ToastCfg& toast = ecoEdit.toast;
  Gui::Grab ecoToastDrag;
  Vec2 scroll;
};

}  // namespace saltmere
