// The page that gives the game's things other names.
#pragma once

#include "client/ecoedit/economy_editor.h"
#include "game/data/game_names.h"

namespace saltmere {

struct EcoLine;

class NamesPage final : public EconomyPage {
 public:
  explicit NamesPage(EconomyEditor& editor) : EconomyPage(editor, AdminMode::Names) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawCategories(Vec2 corner);
  void DrawNames(const Rect& area);
  void DrawName(const EcoLine& row, const GameNames::Entry& entry);
  // Empty when the thing has its built-in name.
  std::string NewName(const std::string& key) const;
  int CountChanged(int category) const;

  int ecoNameCat = 0;
  std::string ecoNameSearch;
  Vec2 ecoNameScroll;
};

}  // namespace saltmere
