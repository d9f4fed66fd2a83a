// The commands and calls of the admin panel. Those about the chat and the notice board are in game/social.
// An id is an account's unless it says otherwise.
#pragma once

#include "game/account/mailer.h"
#include "game/data/population_kinds.h"
#include "game/social/fleet_protocol.h"
#include "game/social/protocol.h"
#include "platform/net/messages.h"

namespace saltmere {

inline constexpr int MaxEmailText = Mailer::MaxEmailLength + TrimRoom;
inline constexpr int MaxAnnounceText = MaxChatText;
inline constexpr int MaxAnnouncerText = MaxTypedName;
// One count more than the kinds, so that a list too long is still refused as such.
inline constexpr int MaxPopulationList = PopulationKind::KindCount + 1;

// The outcome of a command in words, and whether it succeeded.
inline constexpr Call<std::string, bool> TargetAdminStatus{"TargetAdminStatus", Audience::Owner};

// Players.
inline constexpr Command<> CmdAdminPlayers{"CmdAdminPlayers", Sender::Moderator, {.pace = 1}};
inline constexpr Command<int> CmdAdminLoad{"CmdAdminLoad", Sender::Moderator};
// The edited record, and the record as it was loaded.
inline constexpr Command<JsonText, JsonText> CmdAdminApply{"CmdAdminApply", Sender::Moderator};
inline constexpr Command<int> CmdAdminTeleportTo{"CmdAdminTeleportTo", Sender::Moderator};
inline constexpr Command<int, bool> CmdAdminSetBadge{"CmdAdminSetBadge", Sender::Moderator};
inline constexpr Command<int, bool> CmdAdminSetFullSight{"CmdAdminSetFullSight", Sender::Moderator};
inline constexpr Command<int, bool> CmdAdminSetHidden{"CmdAdminSetHidden", Sender::Moderator};
// The id and the days.
inline constexpr Command<int, int> CmdAdminGiveVip{"CmdAdminGiveVip", Sender::Admin};
// The old id and the new.
inline constexpr Command<int, int> CmdAdminChangeId{"CmdAdminChangeId", Sender::Admin};
inline constexpr Command<int, bool> CmdAdminSetSubAdmin{"CmdAdminSetSubAdmin", Sender::Admin};
inline constexpr Command<int, std::string> CmdAdminSetEmail{
    "CmdAdminSetEmail", Sender::Admin, {.text = {MaxEmailText}}};
inline constexpr Command<int> CmdAdminDeletePlayer{"CmdAdminDeletePlayer", Sender::Admin};
inline constexpr Call<JsonText> TargetAdminPlayersRpc{"TargetAdminPlayersRpc", Audience::Owner};
// The record's public copy, and whether its player is at sea.
inline constexpr Call<JsonText, bool> TargetAdminData{"TargetAdminData", Audience::Owner};
inline constexpr Call<int> TargetAdminPlayerDeletedRpc{"TargetAdminPlayerDeletedRpc", Audience::Owner};

// Announcements, reports and suspects.
// The text, the speaker's name, and the packed colours of name and text.
inline constexpr Command<std::string, std::string, int, int> CmdAdminChatAnnounce{
    "CmdAdminChatAnnounce", Sender::Moderator, {.text = {MaxAnnounceText, MaxAnnouncerText}}};
// The text, and for how many seconds it stays on every screen.
inline constexpr Command<std::string, int> CmdAdminAnnounce{
    "CmdAdminAnnounce", Sender::Moderator, {.text = {MaxAnnounceText}}};
// The report's id, and whether to delete it instead of marking it read.
inline constexpr Command<int, bool> CmdAdminReportAction{"CmdAdminReportAction", Sender::Moderator};
inline constexpr Command<> CmdAdminSuspects{"CmdAdminSuspects", Sender::Moderator, {.pace = StaffViewPace}};
inline constexpr Command<int> CmdAdminSuspectClear{"CmdAdminSuspectClear", Sender::Moderator};
inline constexpr Call<JsonText> TargetSuspects{"TargetSuspects", Audience::Owner};

// The autopilot's allowance, in minutes.
inline constexpr Command<> CmdAdminApInfo{"CmdAdminApInfo", Sender::Moderator};
inline constexpr Command<int> CmdAdminSetApAll{"CmdAdminSetApAll", Sender::Moderator};
inline constexpr Command<int, int> CmdAdminSetApPlayer{"CmdAdminSetApPlayer", Sender::Moderator};
inline constexpr Command<int> CmdAdminResetApUsed{"CmdAdminResetApUsed", Sender::Moderator};
inline constexpr Call<int> TargetAdminApInfo{"TargetAdminApInfo", Audience::Owner};

// The maps. The number is a map's; for the population, any below 0 stands for all.
inline constexpr int AllMaps = -1;
inline constexpr Command<> CmdAdminPopInfo{"CmdAdminPopInfo", Sender::Admin, {.pace = StaffViewPace}};
inline constexpr Command<> CmdAdminPopInfoQuiet{
    "CmdAdminPopInfoQuiet", Sender::Admin, {.pace = StaffViewPace}};
inline constexpr Command<int, std::vector<int>> CmdAdminSetPopulation{
    "CmdAdminSetPopulation", Sender::Admin, {.list = MaxPopulationList}};
inline constexpr Command<int> CmdAdminResetPopulation{"CmdAdminResetPopulation", Sender::Admin};
// The map and its mode.
inline constexpr Command<int, int> CmdAdminSetPvp{"CmdAdminSetPvp", Sender::Admin};
inline constexpr Call<JsonText> TargetAdminPopInfoRpc{"TargetAdminPopInfoRpc", Audience::Owner};
inline constexpr Call<JsonText> TargetAdminPopAliveRpc{"TargetAdminPopAliveRpc", Audience::Owner};

// The lottery and the auctions.
inline constexpr int BlackMarketAuction = 0;
inline constexpr int StallAuctions = 1;
inline constexpr Command<> CmdAdminEventInfo{"CmdAdminEventInfo", Sender::Moderator, {.pace = StaffViewPace}};
inline constexpr Command<> CmdAdminLotteryDraw{"CmdAdminLotteryDraw", Sender::Admin};
// BlackMarketAuction, or any other value for the stalls.
inline constexpr Command<int> CmdAdminEndAuction{"CmdAdminEndAuction", Sender::Moderator};
// The seller.
inline constexpr Command<int> CmdAdminStalls{"CmdAdminStalls", Sender::Moderator, {.pace = StaffViewPace}};
// The stall's id, and the seller whose stalls to list afterwards.
inline constexpr Command<int, int> CmdAdminCloseStall{"CmdAdminCloseStall", Sender::Moderator};
inline constexpr Call<std::string> TargetAdminEventInfo{"TargetAdminEventInfo", Audience::Owner};
inline constexpr Call<JsonText> TargetAdminStallsRpc{"TargetAdminStallsRpc", Audience::Owner};

// Towers. The text is a tower's id.
inline constexpr Command<> CmdAdminTowerInfo{"CmdAdminTowerInfo", Sender::Moderator, {.pace = StaffViewPace}};
// The tower, the map and the fleet.
inline constexpr Command<std::string, int, int> CmdAdminTowerOwner{
    "CmdAdminTowerOwner", Sender::Moderator, {.text = {MaxTowerIdText}}};
inline constexpr Command<std::string, int> CmdAdminTowerLevel{
    "CmdAdminTowerLevel", Sender::Moderator, {.text = {MaxTowerIdText}}};
inline constexpr Command<std::string> CmdAdminTowerRepair{
    "CmdAdminTowerRepair", Sender::Moderator, {.text = {MaxTowerIdText}}};
inline constexpr Command<std::string> CmdAdminTowerTest{
    "CmdAdminTowerTest", Sender::Moderator, {.text = {MaxTowerIdText}}};
inline constexpr Call<JsonText> TargetAdminTowerInfoRpc{"TargetAdminTowerInfoRpc", Audience::Owner};

}  // namespace saltmere
