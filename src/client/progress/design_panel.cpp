/*
 * Draws a panel with two states, told apart by designPicking: the design in use, or a list to pick
 * from. A click on a row only changes designPick, and ApplyDesignChoice is reached through the
 * green button alone, for an owned design that is not in use yet. Both buttons under the list end
 * in ClosePicker. A hovered thumbnail or row fills in the caller's tip, which is left for the
 * caller to draw over the rest.
 */
#include "client/progress/design_panel.h"

#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/data/ship_design_db.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float RowHeight = 78;
constexpr float RowPitch = 82;
constexpr float ButtonRoom = 52;
constexpr float ButtonHeight = 38;

// auctionDesigns is a bit set with one bit per design number. The shift binds tighter than the &,
// so a value of binary 100 gives true for design 2 and false for design 1.
bool OnStall(const ShipCombat& ship, int design) { return ship.auctionDesigns >> design & 1; }

// The first match wins, so a design that is on the stall is announced as such even if it is also
// event-only or comes from chests.
const char* HowToGet(const ShipCombat& ship, int design) {
  if (OnStall(ship, design)) return "🔒 Müzayede tezgahında";
  if (ShipDesignDB::Get(design).eventOnly) return "🔒 Siyah İnci etkinliğinde kazanılır";
  if (design == ShipDesignDB::ChestDesign) return "🔒 Hazine sandıklarından çıkar (%1)";
  if (design == ShipDesignDB::LotteryDesign) return "🔒 Mojo > Şans Kazanı çekilişinde kazanılır";
  return "🔒 Sahip değilsin • Market > Gemi Tasarımları";
}

// Use is tested before ownership, so the design in use never shows a locked text. The pair carries
// a bare pointer, so the text has to outlive the call, as a literal does.
std::pair<const char*, Color> StatusOf(const ShipCombat& ship, int design) {
  if (design == DesignInUse(ship)) return {"Kullanılıyor", Good};
  if (ship.OwnsDesign(design)) return {ShipDesignDB::Get(design).desc, White.WithAlpha(0.65f)};
  return {HowToGet(ship, design), Warning};
}

}  // namespace

// A designId outside the catalogue is brought to its nearest end, -1 to 0 for instance, so the
// result can be passed to ShipDesignDB::Get.
int DesignInUse(const ShipCombat& ship) { return Clamp(*ship.designId, 0, ShipDesignDB::Count - 1); }

void DesignPanel::Draw(const Rect& panel, PendingDesignTip& tip) {
  DrawPanel(panel);
  DrawFancyTitle(Line(panel, 12, 24), "Tasarım", 15);
  if (!designPicking) return DrawDesignInUse(panel, tip);
  DrawPicker(Line(panel, 44, panel.height - 44 - 54, 10), tip);
  DrawPickerButtons(panel);
}

void DesignPanel::DrawDesignInUse(const Rect& panel, PendingDesignTip& tip) {
  const int design = DesignInUse(session.ship);
  // The 170 keeps room for the title, the two texts and the button. In a panel 360 high the side
  // is 190, the description ends at 306 and the button starts at 308.
  const float side = std::min(240.0f, panel.height - 170);
  const Rect thumb = Middle(panel, 50, side, side);
  DrawDesignThumb(thumb, design);
  if (WantsTip(thumb)) tip = {design, thumb};

  UiDraw::Label(Line(panel, 58 + side, 24), session.data.DesignName(design), 17, White, Anchor::MiddleCenter);
  UiDraw::LabelWrap(Line(panel, 84 + side, 32, 20), ShipDesignDB::Get(design).desc, 12, White.WithAlpha(0.7f),
                    Anchor::UpperCenter, Regular);
  if (GreenButton(Middle(panel, panel.height - ButtonRoom, 260, ButtonHeight), "Tasarımı değiştir")) {
    // Starting from the design in use keeps the apply button disabled until another row is picked.
    designPick = design;
    designPicking = true;
  }
}

void DesignPanel::DrawPicker(const Rect& box, PendingDesignTip& tip) {
  UiDraw::Panel(box, Black.WithAlpha(0.4f), 1, Hairline);
  const std::vector<int> designs = ShipDesignDB::Normals();
  const List list("designs", box.Inset(3), designScroll, RowPitch * Count(designs));
  for (int i = 0; i < Count(designs); ++i) {
    const Rect row = list.Row(RowPitch * i, RowHeight);
    if (!Gui::IsVisible(row)) continue;
    DrawPickerRow(row, designs[i]);
    if (WantsTip(row)) tip = {designs[i], list.Outside(row)};
  }
}

void DesignPanel::DrawPickerRow(const Rect& row, int design) {
  const bool inUse = design == DesignInUse(session.ship);
  DrawRow(row, design == designPick);
  UiDraw::Label({row.x + 4, row.y, 28, row.height}, inUse ? "★" : "☆", 20,
                inUse ? Heading : White.WithAlpha(0.4f), Anchor::MiddleCenter, Regular);
  DrawDesignThumb({row.x + 34, row.y + 3, 72, 72}, design);

  const Rect line{row.x + 116, row.y + 12, row.width - 124, 22};
  UiDraw::Label(line, session.data.DesignName(design), 15, design == designPick ? Heading : White,
                Anchor::MiddleLeft);
  const auto [status, color] = StatusOf(session.ship, design);
  UiDraw::LabelWrap(line.Moved(0, 26), status, 12, color, Anchor::UpperLeft, Regular);
  if (Gui::Button(row)) designPick = design;
}

void DesignPanel::DrawPickerButtons(const Rect& panel) {
  const ShipCombat& ship = session.ship;
  const float width = std::min(200.0f, (panel.width - 3 * Gap) / 2);
  const Rect button = Middle(panel, panel.height - ButtonRoom + 4, width, ButtonHeight);
  const float aside = (width + Gap) / 2;
  if (RedButton(button.Moved(-aside, 0), "İptal et")) ClosePicker();

  const bool owned = ship.OwnsDesign(designPick);
  const char* label = owned ? "Uygula" : OnStall(ship, designPick) ? "Müzayede tezgahında" : "Sahip değilsin";
  if (GreenButton(button.Moved(aside, 0), label, owned && designPick != DesignInUse(ship))) {
    ApplyDesignChoice(session, designPick);
    ClosePicker();
  }
}

}  // namespace saltmere
