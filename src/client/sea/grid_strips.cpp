/*
 * Draws the grid's rulers along the edges of the sea view: column numbers above, row names on the
 * left, and plain bands on the other two sides. DrawGridStrips gathers the map, the focus, the
 * area and the ship's cell into a Strips, which projects each cell's edges through the camera so
 * that the labels keep in line with the sea.
 */
#include "client/sea/grid_strips.h"

#include "client/sea/camera_follow.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

using MapGrid::StripLeft;
using MapGrid::StripTop;

constexpr Color StripBg{0, 0.04f, 0.1f, 0.38f};
constexpr Color Tick{1, 1, 1, 0.35f};
constexpr Color Text{1, 1, 1, 0.85f};
constexpr Color Here{1, 0.82f, 0.3f, 1};
constexpr Color HereUnderlay{1, 0.8f, 0.3f, 0.18f};
constexpr float LeastLabelWidth = 14;
constexpr float LeastLabelHeight = 12;

void DrawStripCell(const Rect& r, const std::string& label, bool here, bool labelFits) {
  // A cell too small for its label still shows by its underlay that the ship is there.
  if (here) UiDraw::Rect(r, HereUnderlay);
  if (labelFits) UiDraw::Label(r, label, 11, here ? Here : Text, Anchor::MiddleCenter);
}

struct Strips {
  float ColumnEdge(int column) const {
    // The last column ends at the map's edge, even if a whole cell would reach beyond it.
    const float x = std::min(map.MinX() + MapData::GridCell * column, map.MaxX());
    return UiScale::WorldToGui(camera, {x, 0, focus.z}).x;
  }

  float RowEdge(int row) const {
    // Rows count down from the map's largest z, so z falls as the row number grows.
    const float z = std::max(map.MaxZ() - MapData::GridCell * row, map.MinZ());
    return UiScale::H() - UiScale::WorldToGui(camera, {focus.x, 0, z}).y;
  }

  void DrawColumns() const {
    for (int column = 0; column < MapData::GridCols(map); ++column) {
      const float left = std::max(ColumnEdge(column), area.x);
      // Only the part inside the area counts: a column from -50 to 30 in an area that begins at 0
      // is 30 wide, with its label in the middle of that. Columns out of view come out negative
      // and are skipped.
      const float width = std::min(ColumnEdge(column + 1), area.Right()) - left;
      if (width < 0) continue;
      if (column > 0) UiDraw::Rect({left, area.y + 3, 1, StripTop - 6}, Tick);
      DrawStripCell({left, area.y, width, StripTop}, std::to_string(column + 1), column == shipCell.column,
                    width >= LeastLabelWidth);
    }
  }

  void DrawRows() const {
    for (int row = 0; row < MapData::GridRows(map); ++row) {
      const float edge = RowEdge(row);
      // Rows begin below the top strip, so that the two rulers do not overlap.
      const float top = std::max(edge, area.y + StripTop);
      const float height = std::min(RowEdge(row + 1), area.Bottom()) - top;
      if (height < 0) continue;
      // A row cut off at the top gets no tick, as its real edge is out of view.
      if (row > 0 && edge >= top) UiDraw::Rect({area.x + 3, top, StripLeft - 6, 1}, Tick);
      DrawStripCell({area.x, top, StripLeft, height}, MapData::RowName(row), row == shipCell.row,
                    height >= LeastLabelHeight);
    }
  }

  void Draw() const {
    // The four bands meet without overlapping; being translucent, they would look darker where
    // they did. Each ruler's cells are painted after its band, to lie on top.
    UiDraw::Rect({area.Right() - StripLeft, area.y + StripTop, StripLeft, area.height - 2 * StripTop},
                 StripBg);
    UiDraw::Rect({area.x + StripLeft, area.Bottom() - StripTop, area.width - StripLeft, StripTop}, StripBg);
    UiDraw::Rect({area.x, area.y, area.width, StripTop}, StripBg);
    DrawColumns();
    UiDraw::Rect({area.x, area.y + StripTop, StripLeft, area.height - StripTop}, StripBg);
    DrawRows();
  }

  // These are filled by position in DrawGridStrips, so their order matters. The references need
  // only last for that one call.
  const Camera& camera;
  const MapInfo& map;
  Vec3 focus;
  Rect area;
  MapCell shipCell;
};

}  // namespace

void DrawGridStrips(const Session& session, const Camera& camera, const CameraFollow& follow) {
  if (!Gui::IsRepaint() || !MapGrid::Visible()) return;
  UiScale::Begin();
  const UiFonts::Scope font(UiFonts::Use("coords"));
  const int map = follow.CurrentMap();
  // While the view is on another map than the ship, -1 matches no column or row, and nothing is
  // highlighted.
  const MapCell shipCell =
      session.ship.Map() == map ? MapData::GridCellAt(session.ship.Position()) : MapCell{-1, -1};
  Strips{camera, MapData::Get(map), follow.Focus(), MapGrid::Area(session.windows.framedView), shipCell}
      .Draw();
}

}  // namespace saltmere
