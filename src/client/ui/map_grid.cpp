/*
 * Keeps the flag for being in a game and finds the coordinate strips, which run along the inside
 * of the framed view or, without one, of the screen below the top bar.
 */
#include "client/ui/map_grid.h"

#include "client/ui/game_settings.h"
#include "client/ui/ui_scale.h"
#include "platform/gui/current.h"

namespace saltmere::MapGrid {
namespace {

struct Presence {
  bool inGame = false;
};

}  // namespace

bool InGame() { return Gui::State<Presence>().inGame; }
void SetInGame(bool inGame) { Gui::State<Presence>().inGame = inGame; }
bool Visible() { return InGame() && GameSettings::ShowCoords(); }

Rect Area(const std::optional<Rect>& framedView) {
  const Vec2 screen = Gui::ScreenSize() / UiScale::SOf(UiGroup::General);
  return framedView.value_or(Rect{0, BarH, screen.x, screen.y - BarH});
}

bool OverStrip(Vec2 point, const std::optional<Rect>& framedView) {
  const Rect area = Area(framedView);
  const Rect sea = area.Inset(StripLeft, StripTop);
  // The inner border counts as strip: without a framed view, x = 26 is on the left strip and x =
  // 27 is not.
  const bool atEdge =
      point.x <= sea.x || point.x >= sea.Right() || point.y <= sea.y || point.y >= sea.Bottom();
  return Visible() && area.Contains(point) && atEdge;
}

}  // namespace saltmere::MapGrid
