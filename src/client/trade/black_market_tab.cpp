/*
 * Draws the black market: a picture on the left, then a heading with the countdown and a scrolling
 * list of lots to bid on. The lots come from a view that is polled as the tab is drawn, and a note
 * stands in for the list until the first one arrives. A bid is sent with its slot and lot, while
 * the amounts being typed are kept here from frame to frame.
 */
#include "client/trade/black_market_tab.h"

#include "client/trade/trade_look.h"
#include "game/trade/protocol.h"

namespace saltmere {
namespace {

using namespace TradeLook;

constexpr RowList LotList{"auction", 110, 104};
constexpr float HeadingHeight = 80;
constexpr float InfoShare = 0.62f;
constexpr float IconSide = 68;
constexpr float LineStep = 22;

}  // namespace

BlackMarketTab::BlackMarketTab(Session& session)
    : session(session), auctionView(session, CmdAuctionRequest, TargetAuctionDataRpc) {}

void BlackMarketTab::DrawBlackMarket(const Rect& area) {
  auctionView.Poll();
  // An area 800 wide gives the picture 208; at 1000 the share would be 260, so the cap of 230
  // holds and the panel gets 762.
  const Rect art{area.x, area.y, std::min(0.26f * area.width, 230.0f), area.height};
  Gui::DrawTexture(art, UiIcon("karaborsa"), Gui::ScaleMode::Crop);
  UiDraw::Border(art, 1, GoldDim);

  const Rect panel{art.Right() + 8, area.y, area.Right() - art.Right() - 8, area.height};
  UiDraw::Panel(panel, BrownFill, 1, ThinLine);
  DrawHeading(panel);

  const Rect list =
      Rect{panel.x, panel.y + HeadingHeight, panel.width, panel.height - HeadingHeight}.Inset(6);
  const AuctionView* view = auctionView.Get();
  if (!view) return DrawCentredNote(list, "Yükleniyor...");
  LotList.Draw(list, auctionScroll, Count(view->lots),
               [&](const Rect& row, int slot) { DrawAuctionRow(row, slot, view->lots[slot]); });
}

void BlackMarketTab::DrawHeading(const Rect& panel) const {
  const AuctionView* view = auctionView.Get();
  // The server's figure was true when the view came, so its age is taken off to keep the clock
  // running between polls. With 125 seconds left and an age of 5 it shows 2 dk 00 sn. It stops at
  // 0, and shows 0 before there is a view.
  const int left = view ? std::max(0, ToInt(view->secondsLeft - auctionView.Age())) : 0;
  const Rect line{panel.x + 12, panel.y + 8, panel.width - 24, 22};
  UiDraw::Label(line, fmt::format("Karaborsanın kapanmasına kalan:  {} dk {:02} sn", left / 60, left % 60),
                15, TitleColor, Anchor::MiddleLeft);
  UiDraw::Label(line.Moved(0, 25),
                "Beğendiğin eşyalara teklif ver. Süre bitince en yüksek teklifi veren ganimeti kazanır!", 12,
                White, Anchor::MiddleLeft, false);
  UiDraw::Label(line.Moved(0, 44),
                "Her teklif ayrı sayılır, parası geri verilmez. Teklif miktarları gizlidir.", 12,
                CaptionColor, Anchor::MiddleLeft, false);
  UiDraw::Rect({line.x, panel.y + HeadingHeight - 1, line.width, 1}, ThinLine);
}

void BlackMarketTab::DrawAuctionRow(const Rect& row, int slot, const AuctionView::LotView& lot) {
  const AuctionDB::Lot* item = AuctionDB::Get(lot.lot);
  // A lot that the database does not know leaves its row blank, with no way to bid on it.
  if (!item) return;
  UiDraw::Panel(row, RowFill, 1, lot.leading ? LeadingBorder : ThinLine);
  const Rect icon{row.x + 12, row.Center().y - IconSide / 2, IconSide, IconSide};
  DrawIcon(icon, LotIcon(item->icon));

  // In a row 700 wide the split is at 434 and the text runs from 92 to 426, which leaves 8 before
  // the dividing line.
  const float split = row.x + InfoShare * row.width;
  const Rect line{icon.Right() + 12, icon.y, split - icon.Right() - 20, LineStep};
  const std::string leader = lot.leader.empty() ? "-" : lot.leader + (lot.leading ? " (sen)" : "");
  UiDraw::Label(line, item->name, 15, TitleColor, Anchor::MiddleLeft);
  DrawFact(line.Moved(0, LineStep + 2), 140, "Tutar", AuctionDB::AmountText(*item));
  DrawFact(line.Moved(0, 2 * LineStep + 2), 140, "En yüksek teklifi veren:", leader,
           lot.leading ? GoodColor : White);

  UiDraw::Rect({split, row.y + 8, 1, row.height - 16}, ThinLine);
  DrawBidding({split + 10, row.y + 5, row.Right() - split - 18, row.height - 10}, slot, lot, item->currency);
}

void BlackMarketTab::DrawBidding(const Rect& area, int slot, const AuctionView::LotView& lot,
                                 Currency currency) {
  const Rect line{area.x, area.y, area.width, 18};
  DrawFact(line, 112, "Para birimi:", CurrencyName(currency), CurrencyColor(currency));
  DrawFact(line.Moved(0, 19), 112, "En yüksek teklifin:", lot.mine > 0 ? N0(lot.mine) : "-");

  // Puts in 1 only when the slot and lot are new, otherwise finds what was typed before. The
  // reference leads into the map, so the field's result is stored at once.
  int& amount = auctionBidInput.try_emplace({slot, lot.lot}, 1).first->second;
  // Slot and lot in the field's name keep the rows' inputs apart.
  amount = BidField({area.x, area.y + 41, area.width, 22}, fmt::format("auction_bid_{}_{}", slot, lot.lot),
                    amount, currency);
  if (!GreenButton({area.Center().x - 70, area.Bottom() - 25, 140, 24}, "Teklif ver")) return;
  // The amount falls back to 1 as it is sent, so a second click does not repeat a large bid; each
  // bid is paid for separately.
  session.Send(CmdAuctionBid, slot, lot.lot, std::exchange(amount, 1));
}

}  // namespace saltmere
