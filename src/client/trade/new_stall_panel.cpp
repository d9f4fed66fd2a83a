/*
 * Lists the goods that the player can put on a stall, draws a row for each and sends the listing
 * command when a row's button is pressed. The goods are gathered anew from the ship on each call,
 * while the typed amounts and lowest bids stay in a map between calls. Height counts the same
 * goods as the drawing, so the caller can size the panel before it is drawn.
 */
#include "client/trade/new_stall_panel.h"

#include "client/trade/trade_look.h"
#include "client/ui/session.h"
#include "game/trade/muzayede.h"
#include "game/trade/protocol.h"

namespace saltmere {
namespace {

using namespace Muzayede;
using namespace TradeLook;

constexpr float TitleHeight = 30;
// Leaves a gap of 4 between rows of 48.
constexpr float RowStep = 52;
constexpr float RowHeight = 48;

}  // namespace

// Any kind other than KindDesign is taken to be a cannon.
const Texture* MuzIcon(int kind, int index) {
  return kind == KindDesign ? DesignThumb(index) : CannonIcon(index);
}

std::vector<NewStallPanel::Goods> NewStallPanel::Sellable() const {
  std::vector<Goods> goods;
  for (const int design : TradeableDesigns) {
    if (session.ship.OwnsDesign(design)) goods.push_back({KindDesign, design, 0});
  }
  for (const int cannon : TradeableCannons) {
    // A cannon with none in the depot gets no row, so a cannon row can rely on having at least 1
    // as the upper end of its range.
    if (const int have = session.ship.DepotCannon(cannon); have > 0)
      goods.push_back({KindCannon, cannon, have});
  }
  return goods;
}

// Room for one row is kept even with nothing to sell, for the note shown instead. Three goods give
// 30 + 156 + 4 = 190, none gives 86.
float NewStallPanel::Height() const { return TitleHeight + RowStep * std::max(1, Count(Sellable())) + 4; }

bool NewStallPanel::DrawMuzStallPanel(const Rect& panel, int myStalls) {
  UiDraw::Panel(panel, {0.07f, 0.1f, 0.06f, 1}, 1, GoldDim);
  UiDraw::Label(
      {panel.x + 10, panel.y, panel.width - 20, TitleHeight},
      fmt::format("Tezgaha koyabileceğin eşyalar (tezgah bedeli {} inci, teklifler mercan ile, 24 saat):",
                  N0(StallFee)),
      12, TitleColor, Anchor::MiddleLeft);

  Rect row{panel.x + 6, panel.y + TitleHeight, panel.width - 12, RowHeight};
  const std::vector<Goods> sellable = Sellable();
  if (sellable.empty()) {
    UiDraw::LabelWrap(
        row.Inset(4, 0),
        "Müzayedeye koyabileceğin bir eşyan yok. (Şans Kazanı'ndan kazanılan Uçan Hollandalı tasarımı, depodaki Buz Kıran ve Korsan Kralı Topu)",
        12, CaptionColor, Anchor::MiddleLeft, false);
  }
  // What the texts call "inci" is held in ship.coral. Both conditions concern the player and not
  // the goods, so one answer serves all rows.
  const bool can = session.ship.coral >= StallFee && myStalls < MaxStallsPerPlayer;
  bool asked = false;
  for (const Goods& goods : sellable) {
    // The call stands on the right of |=, so the remaining rows are still drawn after one has
    // asked for a stall.
    asked |= DrawMuzStallRow(row, goods, can);
    row.y += RowStep;
  }
  return asked;
}

bool NewStallPanel::DrawMuzStallRow(const Rect& row, const Goods& goods, bool can) {
  // The distance runs from the row's right edge to the control's left edge. The label at 390 with
  // a width of 120 thus ends at 270, 6 short of the field at 264.
  const auto fromRight = [&](float distance, float width, float height = 24) {
    return Rect{row.Right() - distance, row.Center().y - height / 2, width, height};
  };
  // The first drawing of a row creates its entry with both values at 1. They are references into
  // the map, so what the fields return is kept for the next call.
  auto& [amount, minBid] = typed[{goods.kind, goods.index}];
  const bool cannons = goods.kind == KindCannon;
  UiDraw::Rect(row, White.WithAlpha(0.05f));
  DrawIcon({row.x + 4, row.y + 3, 56, 42}, MuzIcon(goods.kind, goods.index));
  const Rect name{row.x + 68, row.y + (cannons ? 5 : 14), 220, 20};
  UiDraw::Label(name, ItemName(session.data, goods.kind, goods.index, 1), 13, White, Anchor::MiddleLeft);

  if (cannons) {
    UiDraw::Label(name.Moved(0, 19), fmt::format("Depoda: {}", N0(goods.have)), 11, CaptionColor,
                  Anchor::MiddleLeft, false);
    UiDraw::Label(fromRight(510, 44), "Adet:", 12, CaptionColor, Anchor::MiddleRight, false);
    // The depot may have shrunk since the amount was typed: 40 typed with 25 left becomes 25.
    amount = NumberField(fromRight(460, 66), fmt::format("muz_amt_{}", goods.index),
                         Clamp(amount, 1, goods.have), goods.have, 6);
  }
  UiDraw::Label(fromRight(390, 120), "Alt teklif (mercan):", 12, CaptionColor, Anchor::MiddleRight, false);
  // Kind and index are folded into one number, which keeps a design and a cannon of the same index
  // apart while indexes stay below 100.
  minBid = NumberField(fromRight(264, 100), fmt::format("muz_min_{}", goods.index + 100 * goods.kind), minBid,
                       MaxBid, 9);
  DrawIcon(fromRight(160, 22, 22), UiIcon(CurrencyIcon(Currency::Gem)));

  if (!GreenButton(fromRight(124, 116, 30), "Tezgaha koy", can)) return false;
  // A design goes without an amount. The answer of Send is passed up, so the caller learns of a
  // stall only if the command was sent on.
  return cannons ? session.Send(CmdMuzayedeListCannon, goods.index, amount, minBid)
                 : session.Send(CmdMuzayedeList, goods.index, minBid);
}

}  // namespace saltmere
