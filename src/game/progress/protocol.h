// The commands and calls of quests, the ranking, the spy and the ship window.
#pragma once

#include "game/account/mailer.h"
#include "game/social/protocol.h"
#include "platform/net/messages.h"

namespace saltmere {

// Longer than any name that can be taken, so that one too long is still refused as such.
inline constexpr int MaxNewNameText = MaxTypedName;
// A mailed code is a few digits.
inline constexpr int MaxEmailCodeText = 16;
inline constexpr int MaxNewEmailText = Mailer::MaxEmailLength + TrimRoom;

// The quest's id.
inline constexpr Command<int> CmdAcceptQuest{"CmdAcceptQuest", Sender::Owner};
inline constexpr Command<int> CmdAbandonQuest{"CmdAbandonQuest", Sender::Owner};
inline constexpr Command<int> CmdClaimQuest{"CmdClaimQuest", Sender::Owner};

// The category. Unpaced, as the ranking has always been: every asker shares one order of each category.
inline constexpr Command<int> CmdRankingRequest{"CmdRankingRequest", Sender::Owner};
// A RankView.
inline constexpr Call<JsonText> TargetRankingData{"TargetRankingData", Audience::Owner};

// The account's id.
inline constexpr Command<int> CmdSpyLookup{"CmdSpyLookup", Sender::Owner};
// Whether the player is at sea, their name, their map, their coordinate, and a note.
inline constexpr Call<bool, std::string, std::string, std::string, std::string> TargetSpyResultRpc{
    "TargetSpyResultRpc", Audience::Owner};

// The kind, how many, and whether onto the ship.
inline constexpr Command<int, int, bool> CmdTransferCannons{"CmdTransferCannons", Sender::Owner};
inline constexpr Command<int, int, bool> CmdTransferSails{"CmdTransferSails", Sender::Owner};
inline constexpr Command<int, int, bool> CmdTransferCrew{"CmdTransferCrew", Sender::Owner};
inline constexpr Command<int> CmdSetDesign{"CmdSetDesign", Sender::Owner};

inline constexpr Command<std::string> CmdChangeUsername{
    "CmdChangeUsername", Sender::Owner, {.text = {MaxNewNameText}}};
// The old name and the new.
inline constexpr Call<std::string, std::string> TargetRenamedRpc{"TargetRenamedRpc", Audience::Owner};

// What the e-mail box shows.
enum class EmailStep : int { Closed, AskForCode, EnterCode };

inline constexpr Command<> CmdEmailChangeCode{"CmdEmailChangeCode", Sender::Owner};
// The code and the new address.
inline constexpr Command<std::string, std::string> CmdEmailChangeConfirm{
    "CmdEmailChangeConfirm", Sender::Owner, {.text = {MaxEmailCodeText, MaxNewEmailText}}};
// The step to show next, whether the text tells of a success, and the text.
inline constexpr Call<EmailStep, bool, std::string> TargetEmailResultRpc{"TargetEmailResultRpc",
                                                                         Audience::Owner};

}  // namespace saltmere
