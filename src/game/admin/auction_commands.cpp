/*
 * Shows and draws the lottery, settles either auction at once, and lists or closes one seller's
 * stalls. The trade services do the work and report a count or a refusal; the code here turns that
 * into words for the admin. No save is started here: a success is confirmed through AfterSaves, a
 * failure at once.
 */
#include "game/admin/auction_commands.h"

#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/admin/stall_list.h"
#include "game/ship/ship_commands.h"
#include "game/trade/trade_services.h"
#include "platform/core/format.h"

namespace saltmere {

AuctionCommands::AuctionCommands(ServerContext& server, TradeServices& trade) : server(server), trade(trade) {
  OnCommand(server, CmdAdminEventInfo, this, &AuctionCommands::SendLotteryStatus);
  OnCommand(server, CmdAdminLotteryDraw, this, &AuctionCommands::DrawLottery);
  OnCommand(server, CmdAdminEndAuction, this, &AuctionCommands::EndAuction);
  OnCommand(server, CmdAdminStalls, this, &AuctionCommands::SendStalls);
  OnCommand(server, CmdAdminCloseStall, this, &AuctionCommands::CloseStall);
}

void AuctionCommands::SendLotteryStatus(ShipCombat& admin) const {
  admin.Send(TargetAdminEventInfo, trade.lottery.AdminStatus());
}

void AuctionCommands::DrawLottery(ShipCombat& admin) {
  // A count of 0 tests as false, so a draw without a winner is answered at once and marked as
  // failed, with no save to wait for.
  if (const int winners = trade.lottery.DrawNow()) {
    server.saves.AfterSaves(ConfirmOnceSaved(
        admin, fmt::format("✔ Çekiliş yapıldı: {} kazanan. Sonuçlar Mojo > Şans Kazanı'nda.", winners)));
  } else {
    Refuse(admin, "Çekiliş yapıldı ama bugün bilet yoktu.");
  }
  SendLotteryStatus(admin);
}

void AuctionCommands::EndAuction(ShipCombat& admin, int which) {
  const char* name = which == BlackMarketAuction ? "Karaborsa" : "Müzayede";
  const int sold = which == BlackMarketAuction ? trade.auction.ResolveNow() : trade.muzayede.ResolveNow();
  if (sold == 0) return Refuse(admin, fmt::format("{}: teklif verilmiş eşya yoktu.", name));
  server.saves.AfterSaves(ConfirmOnceSaved(
      admin,
      fmt::format("✔ {} açık artırması bitirildi: {} eşya en yüksek teklifi verene gitti.", name, sold)));
}

void AuctionCommands::SendStalls(ShipCombat& admin, int sellerId) const {
  admin.Send(TargetAdminStallsRpc, {ToJson(StallList{trade.muzayede.ListingsOf(sellerId)})});
}

void AuctionCommands::CloseStall(ShipCombat& admin, int listingId, int sellerId) {
  // The Refusal tests true when it holds a reason, so the first branch is the failure.
  if (const Refusal refusal = trade.muzayede.AdminClose(listingId)) {
    Refuse(admin, *refusal);
  } else {
    server.saves.AfterSaves(
        ConfirmOnceSaved(admin, "✔ Tezgah kapatıldı: eşya satıcıya döndü, teklif iade edildi."));
  }
  // Sent after a refusal too, so the panel gets a current list either way. sellerId only chooses
  // that list; the closing goes by listingId alone.
  SendStalls(admin, sellerId);
}

}  // namespace saltmere
