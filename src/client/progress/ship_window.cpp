/*
 * Draws the ship window and sends its body to the page of the chosen tab. The crew view is the
 * same window on a tab without a button, so both share one open flag, one rectangle and one frame.
 * The toggles set the flag and the tab; DrawShipWindow reads them anew on each call, and the tab
 * buttons change the tab before the summary and the page are drawn.
 */
#include "client/progress/ship_window.h"

#include "client/progress/sheet.h"
#include "client/progress/storage_tab.h"
#include "client/ui/session.h"

namespace saltmere {
namespace {

using namespace Sheet;

// In the order of the buttons, which is not that of the enum. Crew is left out because
// ToggleCrewWindow is the way to it.
constexpr std::pair<ShipTab, const char*> Tabs[] = {{ShipTab::Ranking, "Sıralama"},
                                                    {ShipTab::Elite, "Elit Seviye"},
                                                    {ShipTab::Overview, "Genel Görünüm"},
                                                    {ShipTab::Customize, "Gemi Özelleştirme"},
                                                    {ShipTab::Storage, "Depo"}};

// clang-format off
std::string CrewSummary(const ShipCombat& ship) {
  return fmt::format(
      "Gemideki mürettebat: {}/{}     Görüş alanı: {}     Mercan: {}     Yeni üyeleri Market > Mürettebat'tan alabilirsin.",
      ship.EquippedCrewCount(), CrewSlots, Fixed(ship.SightRange(), 0), N0(ship.gems));
}

std::string ShipSummary(const ShipCombat& ship) {
  // Arguments match the placeholders by position alone. İnci is fed from `coral` and Mercan from
  // `gems`, as Mercan is in CrewSummary.
  return fmt::format(
      "Toplar: {}/{}     Yelken: {}/{}     EP: {}     BP: {}     Oyuk Gülle: {}     Elit Gülle: {}     Yılbaşı: {}     Altın: {}     İnci: {}     Mercan: {}",
      ship.EquippedCannonCount(), ship.CannonCapacity(), ship.EquippedSailCount(), ship.SailSlots(),
      N0(ship.elitePoints), N0(ship.achievementPoints), N0(ship.Stock(HollowCannon)), N0(ship.Stock(EliteCannon)),
      N0(ship.Stock(XmasCannon)), N0(ship.gold), N0(ship.coral), N0(ship.gems));
}
// clang-format on

}  // namespace

void ShipWindow::ToggleShipWindow() {
  Gui::ClearFocus();
  // Past this line the window starts afresh on the overview, with nothing left unfolded from last
  // time.
  if (!session.windows.Toggle(WindowCode::Ship)) return;
  shipTab = ShipTab::Overview;
  designs.ClosePicker();
  elite.CloseList();
}

// `shipTab` keeps its value when the window closes, so the tab alone does not tell.
bool ShipWindow::ShowsCrew() const { return session.windows.shipWindowOpen && shipTab == ShipTab::Crew; }

void ShipWindow::ToggleCrewWindow() {
  // Closes the window just when the crew is in view; an open window on another tab changes to the
  // crew instead.
  if (ShowsCrew()) {
    session.windows.shipWindowOpen = false;
    return;
  }
  session.windows.Open(WindowCode::Ship);
  shipTab = ShipTab::Crew;
  customize.SetMode(FittingKind::Crew);
}

void ShipWindow::DrawShipWindow() {
  Windows& windows = session.windows;
  // Cleared first, so that a closed window leaves no rectangle behind.
  windows.shipWindowRect = {};
  if (!windows.shipWindowOpen) return;

  // 1100 by 560 at most, less on a small screen: a UI of 1000 by 600 gives 970 by 520.
  const Rect window = windows.shipWindowRect =
      PlaceWindow("ship", std::min(UiScale::W() - 30, 1100.0f), std::min(UiScale::H() - 80, 560.0f));
  const Rect header = DrawFrame(window);
  DrawTabs(header);
  if (CloseClicked(header)) windows.shipWindowOpen = false;

  const ShipCombat& ship = session.ship;
  DrawPage(DrawInfoBar(window, header, shipTab == ShipTab::Crew ? CrewSummary(ship) : ShipSummary(ship)));
  KeepPresses(window);
}

void ShipWindow::DrawTabs(const Rect& header) {
  if (shipTab == ShipTab::Crew) return UiDraw::Label(header, "MÜRETTEBAT", 16, Heading, Anchor::MiddleCenter);
  constexpr float Pitch = 144;
  // Five buttons 144 apart: the first is moved 288 to the left of the centre, the last ends up 288
  // to the right.
  Rect button = Middle(header, 5, 140, 24).Moved(-Pitch * (Count(Tabs) - 1) / 2, 0);
  for (const auto& [tab, name] : Tabs) {
    if (Tab(button, name, tab == shipTab)) shipTab = tab;
    button.x += Pitch;
  }
}

void ShipWindow::DrawPage(const Rect& body) {
  switch (shipTab) {
    case ShipTab::Overview: return DrawShipOverview(body);
    case ShipTab::Elite: return elite.DrawEliteTab(body);
    case ShipTab::Storage: return DrawStorageTab(body, session.ship);
    case ShipTab::Ranking: return ranking.DrawRankingTab(body);
    case ShipTab::Customize:
      // Customize and Crew share one page. Leaving its crew mode leads to the cannons, while
      // another mode chosen earlier is kept.
      if (customize.CrewMode()) customize.SetMode(FittingKind::Cannons);
      [[fallthrough]];
    case ShipTab::Crew: return customize.DrawShipCustomize(body);
  }
}

void ShipWindow::DrawShipOverview(Rect body) {
  // Handed to the designs but drawn last, so that the tip lies over the columns.
  PendingDesignTip pendingDesignTip;
  captain.Draw(CutLeft(body, 200));
  // Both side columns are cut before the designs get what remains: a body 1080 wide loses 210 and
  // 310 and leaves 560.
  const Rect statsColumn = CutRight(body, 300);
  designs.Draw(body, pendingDesignTip);
  stats.DrawStatsPanel(statsColumn, "Bilgi", session.ship);
  pendingDesignTip.Draw(session.ship);
}

}  // namespace saltmere
