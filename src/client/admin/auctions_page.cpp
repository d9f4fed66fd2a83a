/*
 * Ends running auctions ahead of their time and lists the loaded player's stalls, each with a
 * button that closes it. While a player is loaded, drawing the page also asks for that player's
 * stalls again at intervals, and each reply replaces the whole list. The buttons only send
 * commands, so a closed stall stays on view until a later reply leaves it out.
 */
#include "client/admin/auctions_page.h"

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"
#include "game/data/calendar.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

constexpr ButtonLook EndLook{{0.3f, 0.15f, 0.08f, 1}, {0.48f, 0.25f, 0.12f, 1}};

std::string StallText(const GameData& data, const Muzayede::ListingView& stall) {
  // A bid of 0 or less counts as no bid, and then neither currency nor bidder is shown.
  const std::string bid =
      stall.bid <= 0 ? "teklif yok"
                     : fmt::format("{} {} • {}", N0(stall.bid), CurrencyName(stall.currency), stall.bidder);
  return fmt::format("{}  •  {}  •  kalan {}",
                     Muzayede::ItemName(data, stall.kind, stall.index, stall.amount), bid,
                     TimeLeftText(stall.secondsLeft));
}

}  // namespace

AuctionsPage::AuctionsPage(AdminPanel& panel) : panel(panel) {
  // A reply that cannot be parsed empties the list, which then reads as a player without open
  // stalls.
  panel.session.net.OnCall(TargetAdminStallsRpc, [this](const JsonText& json) {
    adminStalls = ParseJson<StallList>(json.text).value_or(StallList{});
  });
}

void AuctionsPage::Draw(const Rect& area) {
  const Rect inner = area.Inset(20, 0);
  const Rect button{inner.x, AdminColumn(area, "Açık Artırmalar  (Karaborsa / Müzayede)") + 6, 260, 38};
  if (AdminButton(button, "Karaborsa: Açık Artırmayı Bitir", EndLook))
    panel.session.Send(CmdAdminEndAuction, BlackMarketAuction);
  if (AdminButton(button.Moved(270, 0), "Müzayede: Açık Artırmayı Bitir", EndLook))
    panel.session.Send(CmdAdminEndAuction, StallAuctions);
  float y = AdminNote(
      {inner.x, button.y + 44}, inner.width,
      "O an en yüksek teklifi veren eşyayı alır, teklifler sıfırlanır. Karaborsa sayacı ve sistemin Korsan Kralı Topu süresi değişmez; satılan oyuncu tezgahları kapanır (satıcıya %90 ödenir).");

  // 0 stands for no loaded player. A positive id therefore proves that panel.loaded holds a value,
  // and the lines below rely on this when they read the username.
  const int sellerId = panel.loaded ? panel.loaded->adminView.id : 0;
  AdminLabel({inner.x, y + 12, inner.width, 22},
             sellerId > 0 ? fmt::format("Seçili oyuncunun müzayede tezgahları ({}, ID {})",
                                        panel.loaded->adminView.username, sellerId)
                          : "Seçili oyuncunun müzayede tezgahları (önce Getir ile oyuncu seç)",
             13, AdminHeadingColor);
  y += 40;
  if (sellerId > 0) y = DrawStalls({inner.x, y, inner.width, 34}, sellerId);
  UiDraw::Rect({inner.x, y + 6, inner.width, 1}, GoldDim);
}

float AuctionsPage::DrawStalls(Rect row, int sellerId) {
  Session& session = panel.session;
  // exchange stores the new id and gives back the old one. Going from player 7 to player 12
  // compares 7 with 12 and makes the request due at once, instead of waiting out the interval
  // begun for player 7.
  if (std::exchange(adminStallsFor, sellerId) != sellerId) pace.MakeDue();
  if (pace.Due(Gui::Time())) session.Send(CmdAdminStalls, sellerId);
  if (adminStalls.items.empty()) {
    AdminHint(row, "Açık tezgahı yok.", 12, 0.55f);
    return row.Bottom();
  }
  for (const Muzayede::ListingView& stall : adminStalls.items) {
    UiDraw::Rect(row, AdminRowColor);
    AdminText(row.Inset(8, 0), StallText(session.data, stall), 12);
    if (AdminButton({row.Right() - 170, row.y + 3, 164, 28}, "Tezgahı Kapat", RedLook))
      session.Send(CmdAdminCloseStall, stall.id, sellerId);
    // The row is a copy, so moving it does not affect the caller. Rows of 34 with gaps of 4 mean
    // that two stalls return a y 76 below the first.
    row.y += row.height + 4;
  }
  return row.y;
}

}  // namespace saltmere
