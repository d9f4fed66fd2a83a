// The commands and calls of chat, moderation and the notice board.
#pragma once

#include "game/social/chat_records.h"
#include "platform/net/messages.h"

namespace saltmere {

// A typed name: longer than any account's, it is looked for, and echoed back, no longer than this.
inline constexpr int MaxTypedName = 32;
inline constexpr int MaxChatText = MaxChatLength + TrimRoom;
inline constexpr int MaxLanguageCode = 16;
// "dd.MM HH:mm".
inline constexpr int MaxQuoteTime = 16;
// How often a staff page may ask for what it lists; it polls less often than this.
inline constexpr double StaffViewPace = 0.5;

inline constexpr Command<std::string> CmdChatSay{"CmdChatSay", Sender::Owner, {.text = {MaxChatText}}};
// The receiver's name, and the text.
inline constexpr Command<std::string, std::string> CmdChatPrivate{
    "CmdChatPrivate", Sender::Owner, {.text = {MaxTypedName, MaxChatText}}};
inline constexpr Command<std::string> CmdSetChatLang{
    "CmdSetChatLang", Sender::Owner, {.text = {MaxLanguageCode}}};
// The length of the history, and whether the chat is closed.
inline constexpr Command<int, bool> CmdAdminChatSettings{"CmdAdminChatSettings", Sender::Moderator};
inline constexpr Command<> CmdAdminChatClear{"CmdAdminChatClear", Sender::Moderator};

inline constexpr Call<DeliveredLine> TargetChatRpc{"TargetChatRpc", Audience::Owner};
// The line's uid, and its translation.
inline constexpr Call<int, std::string> TargetChatTranslatedRpc{"TargetChatTranslatedRpc", Audience::Owner};
inline constexpr Call<int, bool> TargetChatSettings{"TargetChatSettings", Audience::Owner};
inline constexpr Call<> TargetChatCleared{"TargetChatCleared", Audience::Owner};
// The text, and the seconds for which it stays.
inline constexpr Call<std::string, float> TargetAnnounceRpc{"TargetAnnounceRpc", Audience::Owner};

// The reported player's name and id, the reason, and the quoted line's text and time.
inline constexpr Command<std::string, int, std::string, std::string, std::string> CmdReport{
    "CmdReport", Sender::Owner, {.text = {MaxTypedName, MaxChatText, MaxChatText, MaxQuoteTime}}};
inline constexpr Command<int> CmdChatMute{"CmdChatMute", Sender::Moderator};
// The account, and the hours.
inline constexpr Command<int, int> CmdBan{"CmdBan", Sender::Moderator};
inline constexpr Command<int, int> CmdChatBan{"CmdChatBan", Sender::Moderator};
inline constexpr Command<int> CmdUnban{"CmdUnban", Sender::Moderator};
inline constexpr Command<> CmdAdminReports{"CmdAdminReports", Sender::Moderator, {.pace = StaffViewPace}};
inline constexpr Command<int> CmdAdminPmPartners{"CmdAdminPmPartners", Sender::Moderator};
// The account, and its partner.
inline constexpr Command<int, int> CmdAdminPmConversation{"CmdAdminPmConversation", Sender::Moderator};

// A ChatReport.
inline constexpr Call<JsonText> TargetNewReport{"TargetNewReport", Audience::Owner};
// A ReportsMsg.
inline constexpr Call<JsonText> TargetReports{"TargetReports", Audience::Owner};
// The account's id and name, and a PartnerList.
inline constexpr Call<int, std::string, JsonText> TargetPmPartners{"TargetPmPartners", Audience::Owner};
// The partner, and a Conversation.
inline constexpr Call<int, JsonText> TargetPmConversation{"TargetPmConversation", Audience::Owner};

// Both carry a NoticeBoard.
inline constexpr Command<JsonText> CmdAdminNoticePublish{"CmdAdminNoticePublish", Sender::Moderator};
inline constexpr Call<JsonText> TargetNoticeBoardRpc{"TargetNoticeBoardRpc", Audience::Owner};

}  // namespace saltmere
