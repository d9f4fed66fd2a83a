/*
 * Lays out three columns: the elite level on the left, the points and the next goal on the right,
 * and between them either an invitation button or the list of elite designs. eliteListOpen chooses
 * between the last two. Rows are locked or open by what the ship owns, not by comparing points
 * here. Applying a design goes through ApplyDesignChoice, as in the design panel, and closes that
 * panel's picker as well.
 */
#include "client/progress/elite_tab.h"

#include <algorithm>

#include "client/progress/design_panel.h"
#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/data/ship_design_db.h"
#include "game/progress/standing.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float RowHeight = 80;
constexpr float RowPitch = 84;
constexpr Color ElitePink{1, 0.36f, 0.72f, 1};
constexpr Color InUseGround{0.4f, 0.28f, 0.08f, 1};
constexpr Color OpenGround{0.13f, 0.16f, 0.08f, 1};
constexpr Color LockedGround{0.15f, 0.07f, 0.06f, 1};

// clang-format off
constexpr const char* HowToEarn =
    "Elit puan, yılbaşı / kar / buz gülleleriyle atılan her gülleden gelir.\n\nYılbaşı: 1\nKar: 2\nBuz: 2\nBuz + Buz Kıran: 4\n\nOyuk ve elit gülle elit puan vermez.";
// clang-format on

std::vector<int> EliteDesigns() {
  // Keeps the catalogue's order and takes the designs whose elite value is above 0. The count on
  // the left and the list both use it, so their totals agree.
  std::vector<int> designs;
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    if (ShipDesignDB::Get(design).elite > 0) designs.push_back(design);
  }
  return designs;
}

void DrawLevelColumn(const Rect& column, const ShipCombat& ship) {
  DrawBandedPanel(column, {0.14f, 0.09f, 0.04f, 0.95f}, Gold.WithAlpha(0.06f));
  UiDraw::Label(Line(column, 40, 34), "ELİT", 26, Heading, Anchor::MiddleCenter);
  UiDraw::Label(Line(column, 74, 22), "SEVİYE", 16, White, Anchor::MiddleCenter);
  const std::vector<int> designs = EliteDesigns();
  // Counts owned designs among the elite ones only, so owning 2 of 5 elite designs and any number
  // of others reads 2/5.
  const auto opened = std::ranges::count_if(designs, [&](int design) { return ship.OwnsDesign(design); });
  UiDraw::Label(Line(column, 130, 22), fmt::format("Açılan gemi: {}/{}", opened, designs.size()), 14, Heading,
                Anchor::MiddleCenter);
  UiDraw::LabelWrap(Line(column, 170, 160, 12), HowToEarn, 11, Parchment.WithAlpha(0.8f), Anchor::UpperCenter,
                    Regular);
}

void DrawPointsColumn(const Rect& column, const ShipCombat& ship) {
  DrawColumn(column, "Elit Puan");
  FittedLabel(Line(column, 50, 38, 10), N0(ship.elitePoints), 28, Heading, Anchor::MiddleCenter);
  UiDraw::Label(Line(column, 90, 18), "toplam elit puan", 12, White.WithAlpha(0.6f), Anchor::MiddleCenter,
                Regular);

  // A negative goal.design means that no design is left to open, and must be tested before the
  // name is looked up.
  const EliteGoal goal = NextEliteDesign(ship.elitePoints);
  DrawProgress(Line(column, 130, 22, 20), goal.fraction, ElitePink);
  const std::string next =
      goal.design < 0 ? "Tüm elit gemiler açık!"
                      : fmt::format("Sonraki: {}  ({} EP)", ship.data.DesignName(goal.design), N0(goal.need));
  FittedLabel(Line(column, 158, 20, 10), next, 12, Parchment, Anchor::MiddleCenter, Regular);
  UiDraw::Label(Line(column, 210, 20), fmt::format("Başarı puanı: {}", N0(ship.achievementPoints)), 13,
                {0.45f, 0.9f, 1, 1}, Anchor::MiddleCenter);
}

// Ownership comes first here, so a design that is not owned shows the points it needs beside the
// points the player has, even if it is the one in use.
std::pair<std::string, Color> StatusOf(const ShipCombat& ship, int design) {
  if (!ship.OwnsDesign(design)) {
    return {fmt::format("🔒 Gereken: {} EP  (sende {})", N0(ShipDesignDB::Get(design).elitePoints),
                        N0(ship.elitePoints)),
            Warning};
  }
  if (ship.designId == design) return {"Kullanılıyor", Good};
  return {"Açık", {0.75f, 0.95f, 0.7f, 1}};
}

}  // namespace

// The body is taken by value because both cuts shrink it. They have to come before DrawPanel,
// which then fills only the space left between the two side columns.
void EliteTab::DrawEliteTab(Rect body) {
  DrawLevelColumn(CutLeft(body, 200), session.ship);
  DrawPointsColumn(CutRight(body, 300), session.ship);
  DrawPanel(body);
  DrawFancyTitle(Line(body, 12, 24), "Elit Gemiler", 15);
  if (!eliteListOpen) return DrawInvitation(body);

  // A new tip for each draw starts without a design, so one from an earlier hover does not linger.
  PendingDesignTip tip;
  // The list starts at 44 and ends 56 above the foot, while the button starts 48 above it, which
  // leaves 8 between them.
  DrawList(Line(body, 44, body.height - 100, 10), tip);
  if (RedButton(Middle(body, body.height - 48, 200, 36), "Geri")) CloseList();
  // Drawn after the list and the button, so that neither covers it.
  tip.Draw(session.ship);
}

void EliteTab::DrawInvitation(const Rect& column) {
  const Rect button = Rect::Centered(column.Center(), 280, 50);
  if (BrownButton(button, "Elit Gemiler")) eliteListOpen = true;
  UiDraw::Label(Line(button, button.height + 10, 18), "Elit puan topladıkça yeni gemilerin kilidi açılır.",
                12, White.WithAlpha(0.6f), Anchor::MiddleCenter, Regular);
}

void EliteTab::DrawList(const Rect& area, PendingDesignTip& tip) {
  const std::vector<int> designs = EliteDesigns();
  const List list("elites", area, eliteScroll, RowPitch * Count(designs));
  for (int i = 0; i < Count(designs); ++i) {
    const Rect row = list.Row(RowPitch * i, RowHeight);
    // Rows scrolled out of view are neither drawn nor asked for a tip, yet they still count in the
    // height given to the list.
    if (!Gui::IsVisible(row)) continue;
    DrawDesignRow(row, designs[i]);
    if (WantsTip(row)) tip = {designs[i], list.Outside(row)};
  }
}

void EliteTab::DrawDesignRow(const Rect& row, int design) {
  const ShipCombat& ship = session.ship;
  const bool open = ship.OwnsDesign(design);
  const bool inUse = ship.designId == design;
  // The ground for the design in use wins over the open one, and it alone gets the gold border.
  UiDraw::Panel(row, inUse ? InUseGround : open ? OpenGround : LockedGround, 1, inUse ? Gold : Hairline);
  DrawDesignThumb({row.x + 6, row.y + 4, 72, 72}, design);

  const Rect line{row.x + 88, row.y + 6, row.width - 94, 20};
  UiDraw::Label(line, session.data.DesignName(design), 15, open ? Heading : White.WithAlpha(0.55f),
                Anchor::MiddleLeft);
  FittedLabel(line.Moved(0, 20), Join(ShipDesignDB::BonusLines(design), "  •  "), 11, Parchment,
              Anchor::MiddleLeft, Regular);
  const auto [status, color] = StatusOf(ship, design);
  // The status gives up 106 of the line's width to the button on its right. It ends 112 short of
  // the row's right edge and the button starts 106 short of it, so 6 stay free.
  FittedLabel({line.x, row.y + 48, line.width - 106, 22}, status, 12, color, Anchor::MiddleLeft);

  if (GreenButton({row.Right() - 106, row.Bottom() - 37, 100, 34}, inUse ? "Kullanılıyor" : "Uygula",
                  open && !inUse)) {
    ApplyDesignChoice(session, design);
    // Without this the design panel could come back with its picker still open, holding a pick
    // made before this change.
    designPanel.ClosePicker();
  }
}

}  // namespace saltmere
