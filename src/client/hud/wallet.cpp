#include "client/hud/wallet.h"

#include "client/ui/session.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr Rect WalletRect{6, 3, 180, 36};
constexpr Rect AmountsRect{6, 3, 158, 36};
constexpr Rect ToggleRect{166, 23, 18, 14};
constexpr float RowHeight = 46;
constexpr Rect DropRect{6, 45, 250, RowHeight* CurrencyCount + 10};
constexpr Color PaleGold{1, 0.85f, 0.4f, 1};

struct Purse {
  const char* name;
  Currency currency;
  Color color;
};

constexpr Purse Purses[] = {{"Altın", Currency::Gold, {1, 0.82f, 0.2f, 1}},
                            {"İnci", Currency::Coral, {0.95f, 0.88f, 0.95f, 1}},
                            {"Mercan", Currency::Gem, {0.55f, 0.85f, 1, 1}},
                            {"Kurabiye Adam", Currency::Cookie, {0.95f, 0.65f, 0.35f, 1}}};

void WalletLine(const Rect& row, const Purse& purse, const ShipCombat& ship) {
  DrawIcon({row.x, row.Center().y - 7.5f, 15, 15}, UiIcon(CurrencyIcon(purse.currency)));
  UiDraw::LabelP("money", {row.x + 20, row.y, row.width - 20, row.height}, N0(ship.Balance(purse.currency)),
                 13, purse.color, Anchor::MiddleLeft);
}

void DrawDropRow(float y, const Purse& purse, const ShipCombat& ship) {
  DrawIcon({16, y + 4, 34, 34}, UiIcon(CurrencyIcon(purse.currency)));
  UiDraw::Label({60, y + 3, 184, 18}, purse.name, 14, White, Anchor::MiddleLeft);
  UiDraw::Label({60, y + 21, 184, 18}, N0(ship.Balance(purse.currency)), 13, purse.color, Anchor::MiddleLeft);
}

}  // namespace

void Wallet::DrawWallet() {
  UiDraw::Panel(WalletRect, {0.04f, 0.02f, 0.02f, 0.92f}, 1, GoldDim);
  WalletLine({12, 5, 150, 16}, Purses[0], session.ship);
  WalletLine({12, 21, 150, 16}, Purses[1], session.ship);
  if (session.ship.IsVip()) {
    UiDraw::Rect(VipBadge, {0.35f, 0.12f, 0.5f, 1});
    UiDraw::Label(VipBadge, "VIP", 8, PaleGold, Anchor::MiddleCenter);
  }

  UiDraw::Rect(ToggleRect,
               Gui::Hovered(ToggleRect) ? Color{0.45f, 0.3f, 0.12f, 1} : Color{0.2f, 0.12f, 0.05f, 1});
  UiDraw::Label(ToggleRect, walletOpen ? "▲" : "▼", 9, PaleGold, Anchor::MiddleCenter);
  if (Gui::Button(ToggleRect) || Gui::Button(AmountsRect)) walletOpen = !walletOpen;
  DrawDropDown();
}

void Wallet::DrawDropDown() {
  // A press that a window or a button has taken closes it too.
  const bool pressed = Gui::Event().rawType == EventType::MouseDown;
  if (pressed && !Gui::Hovered(DropRect) && !Gui::Hovered(WalletRect)) walletOpen = false;
  session.windows.walletDropRect = walletOpen ? DropRect : Rect{};
  if (!walletOpen) return;

  PopupGuard::Draw(DropRect);
  UiDraw::Rect(DropRect.Moved(4, 4), Black.WithAlpha(0.4f));
  UiDraw::Panel(DropRect, {0.06f, 0.05f, 0.04f, 0.94f}, 1, GoldDim);
  for (int i = 0; i < Count(Purses); ++i) {
    const float y = DropRect.y + 5 + RowHeight * i;
    if (i > 0) UiDraw::Rect({14, y - 2, 234, 1}, White.WithAlpha(0.08f));
    DrawDropRow(y, Purses[i], session.ship);
  }
  UiDraw::ConsumePress(DropRect);
}

}  // namespace saltmere
