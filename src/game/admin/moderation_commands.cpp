/*
 * Sends staff announcements to the chat or to the screens, and shows and clears the bot watch's
 * suspects. Typed text is cleaned before it is judged or passed on. Reports go straight from their
 * command to the chat's Moderation object, so no method here handles them.
 */
#include "game/admin/moderation_commands.h"

#include "game/account/bot_watch.h"
#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/data/calendar.h"
#include "game/ship/ship_commands.h"
#include "game/social/chat_services.h"
#include "platform/core/format.h"

namespace saltmere {

ModerationCommands::ModerationCommands(ServerContext& server, ChatServices& chat)
    : server(server), chat(chat) {
  OnCommand(server, CmdAdminChatAnnounce, this, &ModerationCommands::AnnounceInChat);
  OnCommand(server, CmdAdminAnnounce, this, &ModerationCommands::AnnounceOnScreen);
  // Bound to chat.moderation and not to this object, so it is the former that must live as long as
  // the handler.
  OnCommand(server, CmdAdminReportAction, &chat.moderation, &Moderation::HandleReport);
  OnCommand(server, CmdAdminSuspects, this, &ModerationCommands::SendSuspects);
  OnCommand(server, CmdAdminSuspectClear, this, &ModerationCommands::ClearSuspect);
}

void ModerationCommands::AnnounceInChat(ShipCombat& admin, const std::string& typed, const std::string& name,
                                        int nameColor, int textColor) {
  const std::string text = CleanChat(typed);
  // Tested after the cleaning, which may leave nothing of what was typed. Such a message is
  // dropped without a reply.
  if (text.empty()) return;
  chat.lines.PostAnnouncement(text, admin.State<ChatState>().chatLang, name, nameColor, textColor);
  Confirm(admin, "Sohbet duyurusu gönderildi.");
}

void ModerationCommands::AnnounceOnScreen(ShipCombat& admin, const std::string& typed, int seconds) {
  const std::string text = CleanChat(typed);
  // Text is required only for something to be shown. With 0 seconds or fewer the announcement is
  // taken down and the text does not matter: an empty text for 10 seconds ends here, for 0 seconds
  // it goes on.
  if (seconds > 0 && text.empty()) return;
  chat.announcement.Announce(text, seconds);
  Confirm(admin,
          seconds > 0 ? fmt::format("Duyuru yayınlandı ({}).", FormatSecs(seconds)) : "Duyuru kaldırıldı.");
}

void ModerationCommands::SendSuspects(ShipCombat& admin) const {
  admin.Send(TargetSuspects, {server.botWatch.ListJson()});
}

void ModerationCommands::ClearSuspect(ShipCombat& admin, int id) {
  // 0 and any negative id clear the whole list, so an unset id must not be sent to mean nobody.
  id > 0 ? server.botWatch.Clear(id) : server.botWatch.ClearAll();
  SendSuspects(admin);
}

}  // namespace saltmere
