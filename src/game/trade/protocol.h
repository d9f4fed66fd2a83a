// The commands and calls of the market, the auctions, the cauldrons and the login bonus.
#pragma once

#include "game/trade/shopping.h"
#include "platform/net/messages.h"

namespace saltmere {

// One more than a cart may hold, so that a cart too full is still refused as such.
inline constexpr int MaxCartList = MaxCartItems + 1;
// Longer than any coupon's code.
inline constexpr int MaxCouponText = 48;
// A window that shows a store asks for it every few seconds; an answer holds every stall, lot or ticket.
inline constexpr double StoreViewPace = 1;

// The products' ids, and how many packs of each.
inline constexpr Command<std::vector<int>, std::vector<int>> CmdBuy{
    "CmdBuy", Sender::Owner, {.list = MaxCartList}};
inline constexpr Command<std::string> CmdRedeemCoupon{
    "CmdRedeemCoupon", Sender::Owner, {.text = {MaxCouponText}}};
inline constexpr Command<> CmdAuctionRequest{"CmdAuctionRequest", Sender::Owner, {.pace = StoreViewPace}};
// The slot, the lot that the player saw in it, and the amount.
inline constexpr Command<int, int, int> CmdAuctionBid{"CmdAuctionBid", Sender::Owner};
// Answered with the frame in which it arrives, unless that frame's answers already hold about a megabyte;
// then in the next frames, in the order asked: with 3,000 stalls one answer a frame, so that ten who ask at
// once wait up to a third of a second.
inline constexpr Command<> CmdMuzayedeRequest{"CmdMuzayedeRequest", Sender::Owner, {.pace = StoreViewPace}};
// The design and the minimum bid.
inline constexpr Command<int, int> CmdMuzayedeList{"CmdMuzayedeList", Sender::Owner};
// The kind of cannon, how many, and the minimum bid.
inline constexpr Command<int, int, int> CmdMuzayedeListCannon{"CmdMuzayedeListCannon", Sender::Owner};
// The stall's id and the amount.
inline constexpr Command<int, int> CmdMuzayedeBid{"CmdMuzayedeBid", Sender::Owner};
// Both with the number of bottles.
inline constexpr Command<int> CmdMojoRitual{"CmdMojoRitual", Sender::Owner};
inline constexpr Command<int> CmdLuckRitual{"CmdLuckRitual", Sender::Owner};
inline constexpr Command<> CmdLotteryRequest{"CmdLotteryRequest", Sender::Owner, {.pace = StoreViewPace}};
inline constexpr Command<> CmdClaimLoginBonus{"CmdClaimLoginBonus", Sender::Owner};

// The gold, pearls and coral that were paid.
inline constexpr Call<int, int, int> TargetBoughtRpc{"TargetBoughtRpc", Audience::Owner};
// Whether it was redeemed, and the text to show.
inline constexpr Call<bool, std::string> TargetCouponResultRpc{"TargetCouponResultRpc", Audience::Owner};
// An AuctionView, a Muzayede::View and a LotteryView.
inline constexpr Call<JsonText> TargetAuctionDataRpc{"TargetAuctionDataRpc", Audience::Owner,
                                                     Copies::Replace};
inline constexpr Call<JsonText> TargetMuzayedeDataRpc{"TargetMuzayedeDataRpc", Audience::Owner,
                                                      Copies::Replace};
inline constexpr Call<JsonText> TargetLotteryDataRpc{"TargetLotteryDataRpc", Audience::Owner,
                                                     Copies::Replace};
// The loot type, id and amount of each thing that the ritual gave.
inline constexpr Call<std::vector<int>, std::vector<int>, std::vector<int>> TargetMojoResultRpc{
    "TargetMojoResultRpc", Audience::Owner};
// The claims of this month, the claims ever, and whether one is open.
inline constexpr Call<int, int, bool> TargetLoginBonusRpc{"TargetLoginBonusRpc", Audience::Owner};
inline constexpr Call<> TargetLoginBonusClosedRpc{"TargetLoginBonusClosedRpc", Audience::Owner};

}  // namespace saltmere
