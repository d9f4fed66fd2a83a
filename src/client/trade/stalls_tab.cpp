/*
 * Draws the market window's tab of stalls anew each frame: the heading, the panel for a new stall
 * when it is open, and the scrolling rows. The data comes from muzView, which DrawMuzayede polls
 * first and which may hold nothing yet. Amounts being typed live in muzBidInput between frames,
 * one for each stall id. A bid leaves as a command, and no method here changes the listing.
 */
#include "client/trade/stalls_tab.h"

#include "client/trade/trade_look.h"
#include "game/data/calendar.h"
#include "game/trade/protocol.h"

namespace saltmere {
namespace {

using namespace Muzayede;
using namespace TradeLook;

// Rows start every 102 units and are 96 high, which leaves a gap of 6.
constexpr RowList StallRows{"muzayede", 102, 96};
constexpr float HeadingHeight = 70;
constexpr float InfoShare = 0.6f;
constexpr float IconSide = 72;
constexpr float LineStep = 20;
constexpr float ValueIndent = 104;
constexpr const char* You = " (sen)";

// A bid of 0 or less counts as none. A minimum below 2 is not mentioned, since the bid field
// starts at 1 anyway.
std::string TopBidText(const ListingView& stall) {
  const char* currency = CurrencyName(stall.currency);
  if (stall.bid > 0)
    return fmt::format("{} {} • {}{}", N0(stall.bid), currency, stall.bidder, stall.leading ? You : "");
  if (stall.minBid >= 2)
    return fmt::format("Henüz teklif yok • Alt teklif {} {}", N0(stall.minBid), currency);
  return "Henüz teklif yok";
}

// The rate is written out in the text while the amount comes from SellerShare, so a new rate must
// change both, and the heading too.
std::string OwnStallText(const ListingView& stall) {
  if (stall.bid <= 0) return "Senin tezgahın\nTeklif gelmezse eşya sana geri döner";
  return fmt::format("Senin tezgahın\nSüre bitince {} {} alacaksın (%10 kesinti)", N0(SellerShare(stall.bid)),
                     CurrencyName(stall.currency));
}

}  // namespace

StallsTab::StallsTab(Session& session)
    : session(session), muzView(session, CmdMuzayedeRequest, TargetMuzayedeDataRpc), newStall(session) {}

void StallsTab::DrawMuzayede(const Rect& area) {
  muzView.Poll();
  UiDraw::Panel(area, BrownFill, 1, ThinLine);
  DrawHeading(area);

  const View* view = muzView.Get();
  Rect list = Rect{area.x, area.y + HeadingHeight, area.width, area.height - HeadingHeight}.Inset(6);
  // The panel takes its height and a gap of 6 from the top of the list, so the rows shrink instead
  // of lying beneath it.
  if (muzListOpen) {
    const Rect panel{list.x, list.y, list.width, newStall.Height()};
    if (newStall.DrawMuzStallPanel(panel, view ? view->myStalls : 0)) muzListOpen = false;
    list.y += panel.height + 6;
    list.height -= panel.height + 6;
  }
  // Tested only after the panel, which can so be used while the list still loads. The row function
  // below needs a view.
  if (!view) return DrawCentredNote(list, "Yükleniyor...");
  StallRows.Draw(list, muzScroll, Count(view->items),
                 [&](const Rect& row, int i) { DrawMuzRow(row, view->items[i]); });
}

void StallsTab::DrawHeading(const Rect& area) {
  const Rect line{area.x + 12, area.y + 6, area.width - 24, 22};
  UiDraw::Label(line, "MÜZAYEDE", 16, Gold, Anchor::MiddleLeft);
  UiDraw::Label(
      line.Moved(0, 21),
      "Korsan Kralı Topu her gün 12:00'de yenilenir. Oyuncu tezgahları 24 saat sürer, mercan ile teklif verilir.",
      11, White, Anchor::MiddleLeft, false);
  UiDraw::Label(
      line.Moved(0, 38),
      fmt::format("Tezgah bedeli {} inci • Satıştan %10 kesinti • Geçilen teklifin parası iade edilir.",
                  N0(StallFee)),
      11, CaptionColor, Anchor::MiddleLeft, false);
  // The heading is drawn before the panel, so a press opens or shuts it within the same frame.
  if (GreenButton({area.Right() - 200, area.y + 14, 186, 34}, muzListOpen ? "Tezgahı Kapat" : "Tezgah Aç")) {
    muzListOpen = !muzListOpen;
  }
  UiDraw::Rect({area.x + 6, area.y + HeadingHeight, area.width - 12, 1}, GoldDim);
}

void StallsTab::DrawMuzRow(const Rect& row, const ListingView& stall) {
  // The player's leading bid decides the border before the system's gold does; the fill still
  // tells a system stall.
  UiDraw::Panel(row, stall.system ? Color{0.23f, 0.16f, 0.06f, 1} : RowFill, 1,
                stall.leading  ? LeadingBorder
                : stall.system ? Gold
                               : ThinLine);
  const Rect icon{row.x + 12, row.Center().y - IconSide / 2, IconSide, IconSide};
  DrawIcon(icon, MuzIcon(stall.kind, stall.index));

  // In a row 600 wide the split lies at 360. The icon ends at 84, so the text runs from 96 for 256
  // units and stops 8 short of the split.
  const float split = row.x + InfoShare * row.width;
  const Rect line{icon.Right() + 12, row.y + 8, split - icon.Right() - 20, LineStep};
  UiDraw::Label(line, ItemName(session.data, stall.kind, stall.index, stall.amount), 15, TitleColor,
                Anchor::MiddleLeft);
  DrawFact(line.Moved(0, LineStep + 2), ValueIndent, "Satıcı:", stall.seller + (stall.mine ? You : ""),
           stall.system ? Gold : White);
  // The seconds date from when the view came, so its age is taken off to keep the time running
  // down between two answers.
  DrawFact(line.Moved(0, 2 * LineStep + 2), ValueIndent,
           "Kalan süre:", TimeLeftText(stall.secondsLeft - muzView.Age()));
  DrawFact(line.Moved(0, 3 * LineStep + 2), ValueIndent, "En yüksek teklif:", TopBidText(stall),
           stall.leading ? GoodColor : CurrencyColor(stall.currency));

  UiDraw::Rect({split, row.y + 8, 1, row.height - 16}, ThinLine);
  const Rect side{split + 14, row.y + 8, row.Right() - split - 24, row.height - 16};
  if (!stall.mine) return DrawBidding(side, stall);
  UiDraw::LabelWrap(side, OwnStallText(stall), 12, TitleColor, Anchor::MiddleCenter);
}

void StallsTab::DrawBidding(const Rect& area, const ListingView& stall) {
  // A new stall's entry starts at 0, and so begins at the least bid.
  const int64_t least = MinNextBid(stall.bid, stall.minBid);
  int& amount = muzBidInput[stall.id];
  const bool raised = amount < least;
  // The cap lets a 64-bit minimum fit an int. With a minimum of 1,500,000,000 the amount becomes
  // 1,000,000,000, still too low, so the button stays off.
  if (raised) amount = NarrowToInt(std::min<int64_t>(least, MaxBid + 1));
  // The id holds the stall's own id and not its row, so the field keeps to its stall when the rows
  // move.
  amount =
      BidField({area.x, area.y, area.width, 24}, fmt::format("muz_bid_{}", stall.id), amount, stall.currency);
  UiDraw::Label({area.x, area.y + 28, area.width, 18},
                fmt::format("En az: {} {}", N0(least), CurrencyName(stall.currency)), 11, CaptionColor,
                Anchor::MiddleLeft, false);

  // A press ends the typing and so lifts a low amount to the minimum; that press must not bid it as well.
  const Gui::EventMask tooLow(raised);
  const bool owned = stall.kind == KindDesign && session.ship.OwnsDesign(stall.index);
  if (GreenButton({area.x + 70, area.Bottom() - 26, 140, 26}, owned ? "Zaten sahipsin" : "Teklif ver",
                  !owned && amount >= least)) {
    // Sends the amount and leaves 0 behind, which the next frame lifts to the minimum of that
    // time.
    session.Send(CmdMuzayedeBid, stall.id, std::exchange(amount, 0));
  }
}

}  // namespace saltmere
