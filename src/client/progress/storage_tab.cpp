/*
 * Lays out the stored items as a grid of cells and draws a larger box for the one under the
 * pointer. It keeps no state: the layout follows from the body's width, and the counts are read
 * from the ship on each call.
 */
#include "client/progress/storage_tab.h"

#include "client/progress/sheet.h"
#include "game/ship/ship_combat.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float CellWidth = 272;
// Tall enough for the longest description, which a phone, with no pointer to hover, shows nowhere else.
constexpr float CellHeight = 172;
// 12 less than the cell's height, the same gap that a 260 wide cell leaves in CellWidth.
constexpr float CellInside = 160;
constexpr Color Divider = White.WithAlpha(0.2f);
constexpr TextStyle StorageDesc = LabelStyle.Size(11).Padded(0).Colored({0.8f, 0.8f, 0.82f, 1});

void DrawCell(const Rect& cell, const StorageItem& item, int count) {
  DrawIconBox({cell.x, cell.y + 4, 60, 60}, LotIcon(item.icon), 3);
  const Rect text{cell.x + 70, cell.y + 2, StorageDescSize.x, 20};
  UiDraw::Label(text, item.name, 13, White, Anchor::MiddleLeft);
  UiDraw::Rect(Line(text, 21, 1), Divider);
  UiDraw::Label(text.Moved(0, 24), fmt::format("Adet: {}", N0(count)), 12, Heading, Anchor::MiddleLeft);

  // Cut between two lines rather than through one.
  const TextStyle style = UiFonts::Styled(StorageDesc.Clip());
  const float lineHeight = Gui::TextSize("A", style).y;
  Gui::Label(Line(text, 46, std::floor(StorageDescSize.y / lineHeight) * lineHeight), item.desc, style);
}

void DrawDetails(const Rect& cell, const StorageItem& item, int count) {
  // 528 is the box and 8 to the screen's edge, 206 its height and a gap of 6 above the cell. For a
  // cell near the top, the box stops at 8 and lies over it.
  const Rect box{std::min(cell.x, UiScale::W() - 528), std::max(8.0f, cell.y - 206), 520, 200};
  UiDraw::Panel(box, Black.WithAlpha(0.95f), 1, White);
  DrawIcon({box.x + 14, box.y + 14, 170, 120}, LotIcon(item.icon));

  const Rect text{box.x + 200, box.y + 16, 306, 22};
  UiDraw::Label(text, item.name, 15, White, Anchor::MiddleLeft);
  UiDraw::Label(text.Moved(0, 32), "Miktar:", 13, Caption, Anchor::MiddleLeft, Regular);
  UiDraw::Label(text.Moved(0, 32), N0(count), 13, Heading, Anchor::MiddleRight);
  UiDraw::Rect(Line(text, 60, 1), Divider);
  // Unlike in the cell, the style does not clip.
  Gui::Label(Line(box, 142, 52, 14), item.desc, UiFonts::Styled(StorageDesc.Size(12)));
}

}  // namespace

void DrawStorageTab(const Rect& body, const ShipCombat& ship) {
  const Rect header = Line(body, 0, 30);
  UiDraw::Header(header, BarRed);
  UiDraw::Label(header, "Depolanmış eşyalar burada bulunur.", 14, Parchment, Anchor::MiddleCenter);
  const Rect panel = Below(body, 36);
  DrawPanel(panel);
  UiDraw::Label(Line(panel, 4, 20, 10), "Genel Görünüm", 12, White.WithAlpha(0.7f), Anchor::MiddleLeft,
                Regular);

  const std::span<const StorageItem> items = StorageItems();
  // 1092 wide gives 1088 / 272 = 4 columns. At least one is kept, as cellOf divides by this
  // number.
  const int columns = std::max(1, ToInt((panel.width - 4) / CellWidth));
  // Shared by drawing and hovering, so both use the same rectangle. With 4 columns, item 5 is in
  // row 1, column 1.
  const auto cellOf = [&](int i) {
    const int row = i / columns;
    return Rect{panel.x + 10 + CellWidth * (i % columns), panel.y + 28 + CellHeight * row, 260, CellInside};
  };
  for (int i = 0; i < Count(items); ++i) DrawCell(cellOf(i), items[i], ship.Stock(items[i].stock));
  // A second pass, so that the details lie over all the cells, including those after the hovered
  // one.
  for (int i = 0; i < Count(items); ++i) {
    if (WantsTip(cellOf(i))) DrawDetails(cellOf(i), items[i], ship.Stock(items[i].stock));
  }
}

}  // namespace saltmere
