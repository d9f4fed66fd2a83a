// The page that sets the size, colour and weight of each text of each window. The working copy's are in force
// on this client while it is shown.
#pragma once

#include "client/ecoedit/economy_editor.h"
#include "game/data/font_parts.h"

namespace saltmere {

struct EcoLine;

class FontsPage final : public EconomyPage {
 public:
  explicit FontsPage(EconomyEditor& editor) : EconomyPage(editor, AdminMode::Fonts) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawPopups() override;
  void MigrateOldKeys();
  void DrawWindowList(const Rect& area);
  void DrawParts(const Rect& area, const UiFonts::WinDef& window);
  void DrawPart(const EcoLine& row, LootDB::FontOv font);
  void DrawColorBox(const Rect& r, const LootDB::FontOv& font);
  void DrawFontColorPicker();

  // An override that changes nothing stands for a part without one.
  LootDB::FontOv FontEntry(const std::string& key) const;
  void SetFont(LootDB::FontOv font);
  int ChangedParts(const UiFonts::WinDef& window) const;

  int ecoFontWin = 0;
  Vec2 ecoFontWinScroll;
  Vec2 ecoFontScroll;
  // Of the part whose colour is being chosen.
  std::string ecoFontColorKey;
  Rect ecoFontColorAnchor;
};

}  // namespace saltmere
