/*
 * Draws the mojo window afresh on each call, where painting a control and acting on its press are
 * one step. Its two tabs share a frame, a bottom bar and a list of amounts; the tab chosen decides
 * which amount, stock and command the bar works with, while RitualTab and LotteryTab fill the two
 * columns above it. Button presses go out as session commands, and the open flag and the
 * rectangles are kept in session.windows. DrawBody must run before the amount list, because it
 * places the button from which the list hangs.
 */
#include "client/trade/mojo_window.h"

#include "client/trade/trade_look.h"
#include "client/ui/game_settings.h"
#include "client/ui/map_grid.h"
#include "game/trade/protocol.h"

namespace saltmere {
namespace {

using namespace TradeLook;

// One row of the list for each. The list's height follows from their count, so seven rows of 28
// make it 196 high.
constexpr int MojoAmounts[] = {1, 5, 25, 100, 500, 1000, MaxBottlesAtOnce};
constexpr float HeaderHeight = 40;
constexpr float BarHeight = 84;
constexpr float AmountRowHeight = 28;
// Width over height, about 0.558. DrawBody multiplies by it to get a width from a height and
// divides to get back.
constexpr float ArtAspect = 572.0f / 1025;
constexpr float ColumnGap = 12;
constexpr Color PearlColor{0.75f, 0.88f, 1, 1};

void CountLine(const Rect& row, const Texture* icon, std::string_view text, Color color) {
  const float side = row.height - 2;
  DrawIcon({row.x, row.y + 1, side, side}, icon);
  UiDraw::Label(row.Moved(side + 6, 0), text, 15, color, Anchor::MiddleLeft);
}

// Held bottles are used up first and pearls make up the rest: 25 chosen with 10 held reads as 10
// bottles and 15 times MojoPearlPrice. The shortfall is widened to 64 bits before the
// multiplication, so that the product isn't worked out in int.
std::string CostText(int amount, int held) {
  if (held >= amount) return fmt::format("Maliyet: {} şişe", N0(amount));
  return fmt::format("Maliyet: {} şişe + {} inci", N0(held), N0(int64_t{amount - held} * MojoPearlPrice));
}

}  // namespace

void MojoWindow::ToggleMojo() {
  // The list is shut on either toggle, so the window doesn't come up with it still open.
  mojoDropOpen = false;
  if (session.windows.Toggle(WindowCode::Mojo)) lottery.Refresh();
}

void MojoWindow::DrawMojoSlot(const Rect& slot, Vec2 mouse, bool overPopup, std::string& tip,
                              Rect& tipAnchor) {
  if (session.windows.mojoOpen) UiDraw::Rect(slot, {0.5f, 1, 0.5f, 0.2f});
  DrawIcon(slot, UiIcon("mojo_btn"), 3);
  UiDraw::Label(slot.Inset(1), "Mojo", 10, White, Anchor::LowerCenter);
  UiDraw::Label(slot.Inset(3, 1), GameSettings::Num(session.ship.Stock(StockMojo)), 10, GoodColor,
                Anchor::UpperLeft);
  // Under a popup the slot is still painted, but it gives no tip and takes no press.
  if (overPopup) return;
  if (slot.Contains(mouse)) {
    tip = "Mojo Kazanı";
    tipAnchor = slot;
  }
  if (Gui::Button(slot)) ToggleMojo();
}

void MojoWindow::DrawMojoWindow() {
  Windows& windows = session.windows;
  // Reads the list's rectangle from the previous call, as this one's isn't known until DrawBody
  // has placed the button. It therefore has to stand before the next line, which empties that
  // rectangle.
  Gui::EventMask underList(windows.mojoOpen && mojoDropOpen && Gui::Hovered(windows.mojoDropRect));
  // Emptied each time, so that a closed window or list doesn't leave its last rectangle behind for
  // others to test against.
  windows.mojoRect = windows.mojoDropRect = {};
  if (!windows.mojoOpen) return;

  // At most 900 by 520, and smaller on a small screen: a width of 800 gives 760, with 20 left free
  // on each side.
  const float width = std::min(UiScale::W() - 40, 900.0f);
  const float height = std::min(UiScale::H() - MapGrid::TopH() - 40, 520.0f);
  const Rect window = windows.mojoRect = UiDraw::DragWindow(
      "mojo", {(UiScale::W() - width) / 2, MapGrid::TopH() + 20, width, height}, HeaderHeight);
  DrawWindowBody(window, 2);
  const Rect header{window.x + 2, window.y + 2, width - 4, HeaderHeight};
  const Rect band{header.x, header.Bottom(), header.width, 30};
  UiDraw::Rect(band, {0.1f, 0.16f, 0.09f, 1});
  UiDraw::Label(band,
                OnRitual() ? "Kullanışlı ürünleri yağmalamak için Şamanların sihrini kullan"
                           : "Kanlı Mojo at, her gün 00:01'deki büyük çekilişe katıl",
                13, TitleColor, Anchor::MiddleCenter);
  DrawHeader(header);
  DrawBody(Rect{window.x, band.Bottom(), width, window.Bottom() - band.Bottom()}.Inset(10, 8));

  // Lifted before the list is drawn, or its own rows would be masked along with the controls
  // beneath it.
  underList.Lift();
  if (mojoDropOpen) {
    // The list opens upwards and ends 2 above the button.
    const float listHeight = AmountRowHeight * Count(MojoAmounts);
    windows.mojoDropRect = {mojoDropBtn.x, mojoDropBtn.y - listHeight - 2, mojoDropBtn.width, listHeight};
    DrawAmountList(windows.mojoDropRect);
  }
  // Comes last, since the window's own controls must have had their chance at the press first.
  UiDraw::ConsumePress(window);
}

void MojoWindow::DrawHeader(const Rect& header) {
  UiDraw::Header(header, HeaderColor);
  const Rect tab{header.Center().x - 148, header.y + 5, 146, 28};
  DrawTab(tab, "Mojo Kazanı", Tab::Ritual);
  DrawTab(tab.Moved(150, 0), "Şans Kazanı", Tab::Lottery);
  if (CloseButton({header.Right() - 32, header.y + 7, 24, 24}, 14)) session.windows.mojoOpen = false;
}

void MojoWindow::DrawTab(const Rect& r, const char* text, Tab tab) {
  // The button is drawn in either case, but a press on the tab already shown changes nothing and
  // asks for no refresh.
  if (!TabButton(r, text, mojoTab == tab) || mojoTab == tab) return;
  mojoTab = tab;
  // The list belongs to the amount of the tab being left, so it doesn't stay open across the
  // change.
  mojoDropOpen = false;
  lottery.Refresh();
}

void MojoWindow::DrawBody(const Rect& area) {
  const float height = area.height - BarHeight - 6;
  // The picture is as wide as the height allows, up to 190. A height of 342 would give about 191
  // and is cut to 190; one of 300 gives about 167.
  const float artWidth = std::min(190.0f, height * ArtAspect);
  const Rect art =
      Rect::Centered({area.x + artWidth / 2, area.y + height / 2}, artWidth, artWidth / ArtAspect);
  Gui::DrawTexture(art, UiIcon("mojo_window"));

  const Rect bar{art.Right() + 10, area.Bottom() - BarHeight, area.Right() - art.Right() - 10, BarHeight};
  UiDraw::Panel(bar, BrownFill, 1, ThinLine);
  DrawHoldings(bar);
  // Set before the two calls below, which both measure from it, and before DrawMojoWindow places
  // the list.
  mojoDropBtn = {bar.x + 230, bar.y + 12, 170, 30};
  DrawAmountButton();
  DrawActions(bar);

  const Rect middle{bar.x, area.y, (bar.width - ColumnGap) / 2, height};
  const Rect right = middle.Moved(middle.width + ColumnGap, 0);
  OnRitual() ? ritual.DrawMojoTab(middle, right) : lottery.DrawLuckTab(middle, right);
}

void MojoWindow::DrawHoldings(const Rect& bar) const {
  const ShipCombat& ship = session.ship;
  const Rect first{bar.x + 12, bar.y + 10, 200, 30};
  const Rect second = first.Moved(0, 34);
  if (OnRitual()) {
    CountLine(first, UiIcon("mojo_bottle"), N0(ship.Stock(StockMojo)), GoodColor);
    CountLine(second, UiIcon(CurrencyIcon(Currency::Coral)), N0(ship.coral), PearlColor);
  } else {
    CountLine(first, UiIcon("blood_mojo"), N0(ship.Stock(StockBloodMojo)), BadColor);
    // Zero until the server's first answer has come, as MyTickets has no view to read before that.
    UiDraw::Label(second, fmt::format("Bugün attığın: {}", N0(lottery.MyTickets())), 13, White,
                  Anchor::MiddleLeft);
  }
}

void MojoWindow::DrawAmountButton() {
  UiDraw::Button3D(mojoDropBtn, RowFill, Gui::Hovered(mojoDropBtn));
  UiDraw::Label(mojoDropBtn.Inset(12, 0), N0(ChosenAmount()), 14, White, Anchor::MiddleLeft);
  UiDraw::Label(mojoDropBtn.Inset(10, 0), mojoDropOpen ? "▲" : "▼", 12, Gold, Anchor::MiddleRight);
  if (Gui::Button(mojoDropBtn)) mojoDropOpen = !mojoDropOpen;
  if (!OnRitual()) return;
  UiDraw::Label(mojoDropBtn.Moved(0, 34), CostText(mojoAmount, session.ship.Stock(StockMojo)), 11,
                CaptionColor, Anchor::MiddleCenter, false);
}

void MojoWindow::DrawActions(const Rect& bar) {
  // Leaves 12 free on both sides: between this button and the amount button, and between it and
  // the bar's edge.
  const float width = std::min(260.0f, bar.Right() - mojoDropBtn.Right() - 24);
  const Rect start{bar.Right() - 12 - width, bar.y + 10, width, 34};
  if (GreenButton(start, "Ritüeli başlat")) {
    mojoDropOpen = false;
    session.Send(OnRitual() ? CmdMojoRitual : CmdLuckRitual, ChosenAmount());
  }
  if (!LinkButton({start.x, start.Bottom() + 6, width, 26}, OnRitual() ? "Listeyi temizle" : "Yenile"))
    return;
  // For the lottery this only makes the next poll due; the request itself goes out when the view
  // is polled.
  OnRitual() ? ritual.ClearLoot() : lottery.Refresh();
}

void MojoWindow::DrawAmountList(const Rect& list) {
  UiDraw::Panel(list, {0.08f, 0.06f, 0.04f, 1}, 1, Gold);
  Rect row{list.x, list.y, list.width, AmountRowHeight};
  for (const int amount : MojoAmounts) {
    if (Gui::Hovered(row)) UiDraw::Rect(row.Inset(1), Gold.WithAlpha(0.2f));
    UiDraw::Label(row.Inset(12, 0), N0(amount), 14, White, Anchor::MiddleLeft);
    if (amount == ChosenAmount()) UiDraw::Label(row.Inset(10, 0), "✓", 14, GoodColor, Anchor::MiddleRight);
    if (Gui::Button(row)) {
      // Writes through the reference to the amount of the tab shown, so each tab keeps its own
      // choice.
      ChosenAmount() = amount;
      mojoDropOpen = false;
    }
    row.y += AmountRowHeight;
  }
  // Also a press that another control has used.
  if (Gui::Event().rawType == EventType::MouseDown && !Gui::Hovered(list) && !Gui::Hovered(mojoDropBtn)) {
    // The amount button is left out because it toggles the list itself, and closing the list here
    // as well would work against that.
    mojoDropOpen = false;
  }
}

}  // namespace saltmere
