/*
 * Edits the chat's settings: how many past messages players see, whether the chat is closed, and
 * wiping it. The chat log holds the values in force, while adminChatLimit is a draft that the
 * admin may still be typing. One command carries both the limit and the closed state, so each
 * control sends its own new value together with the other's current one. Choosing the page or
 * receiving the settings resets the draft.
 */
#include "client/admin/chat_page.h"

#include "client/admin/admin_widgets.h"
#include "client/social/chat_log.h"
#include "client/ui/session.h"
#include "game/account/server_config.h"
#include "game/social/protocol.h"

namespace saltmere {
namespace {

constexpr float LabelWidth = 300;
constexpr ButtonLook SevereLook{{0.55f, 0.12f, 0.1f, 1}, RedBtnHi};

// A setting's label and, under its row, its explanation. Gives the place of its button.
Rect DrawSetting(const Rect& row, const char* label, const char* explanation) {
  // The explanation hangs below the row and is not part of its height, so callers have to leave
  // space for it before the next setting.
  AdminLabel({row.x, row.y, LabelWidth, row.height}, label);
  AdminNote({row.x, row.Bottom() + 6}, row.width, explanation, 11, 0.55f);
  return {row.x + LabelWidth, row.y, 200, row.height};
}

}  // namespace

ChatPage::ChatPage(Session& session, const ChatLog& log)
    : session(session), log(log), adminChatLimit(log.ChatHistoryLimit) {
  // The closed flag is ignored because this page reads it from the log whenever it draws. The
  // limit is clamped to the range that the input field accepts.
  session.net.OnCall(TargetChatSettings, [this](int limit, bool) {
    adminChatLimit = Clamp(limit, ServerConfig::MinChatHistory, ServerConfig::MaxChatHistory);
  });
}

// Drops a number that was typed earlier but never applied.
void ChatPage::OnChosen() { adminChatLimit = log.ChatHistoryLimit; }

void ChatPage::Draw(const Rect& area) {
  AdminLabel({area.x, area.y, area.width, 24}, "SOHBET AYARLARI", 16, Gold);
  const Rect bar{area.x, area.y + 34, area.width, 30};
  UiDraw::Panel(bar, Black.WithAlpha(0.3f), 1, GoldDim);
  AdminLabel(bar.Inset(10, 0),
             fmt::format("Şu an: sohbet {}  •  oyuncular son {} mesajı görüyor",
                         log.ChatClosedNow ? "KAPALI" : "AÇIK", log.ChatHistoryLimit),
             13, log.ChatClosedNow ? Color{1, 0.5f, 0.45f, 1} : AdminLiveColor);
  DrawLimit({bar.x, bar.y + 46, bar.width, 28});
  DrawClosing(bar.Moved(0, 114));
  UiDraw::Rect({bar.x, bar.y + 190, bar.width, 1}, GoldDim);
  DrawWiping(bar.Moved(0, 204));
}

void ChatPage::DrawLimit(const Rect& row) {
  constexpr int Least = ServerConfig::MinChatHistory, Most = ServerConfig::MaxChatHistory;
  const float x =
      DrawSetting(
          row, "Oyuncuların göreceği son mesaj sayısı:",
          "Oyuna giren oyuncu bu kadar eski mesajı görür, sohbet penceresi de en fazla bu kadar satır tutar.")
          .x;
  const Rect box{x, row.y, 80, row.height};
  UiDraw::Panel(box, Black.WithAlpha(0.45f), 1, GoldDim);
  adminChatLimit =
      UiDraw::IntField(box.Inset(2), "adm_chat_limit", adminChatLimit, Least, Most, 3, AdminNumStyle);
  AdminHint(box.Moved(88, 0), fmt::format("({}-{})", Least, Most), 11, 0.5f);
  // Applying is possible only while the draft differs from the limit in force.
  if (!AdminButton({x + 180, row.y, 120, row.height}, "Uygula", GreenLook,
                   adminChatLimit != log.ChatHistoryLimit))
    return;
  Gui::ClearFocus();
  // The current closed state goes along unchanged, so that a new limit neither opens nor closes
  // the chat.
  session.Send(CmdAdminChatSettings, adminChatLimit, log.ChatClosedNow);
}

void ChatPage::DrawClosing(const Rect& row) {
  const Rect button = DrawSetting(
      row, "Sohbeti geçici olarak kapat:",
      "Kapalıyken oyuncular genel sohbete ve özel mesaja yazamaz; yöneticiler yazabilir. Sunucu yeniden başlasa da kapalı kalır.");
  const bool closed = log.ChatClosedNow;
  // Sends the limit in force and not the draft, so a number still being typed is not applied by
  // this button.
  if (AdminButton(button, closed ? "Sohbeti Aç" : "Sohbeti Kapat", closed ? GreenLook : SevereLook))
    session.Send(CmdAdminChatSettings, log.ChatHistoryLimit, !closed);
}

void ChatPage::DrawWiping(const Rect& row) {
  const Rect button = DrawSetting(
      row, "Genel sohbeti sil:",
      "Herkesin sohbet penceresindeki eski mesajlar silinir, yeni girenler de görmez. Özel mesaj kayıtları ve şikayetler silinmez.");
  // Nothing on this page brings wiped messages back, so this goes through a two-press button
  // instead of a plain one. The button is a member because it is drawn anew every frame.
  if (wipeButton.Draw(button, "Sohbeti Sil", SevereLook)) session.Send(CmdAdminChatClear);
}

}  // namespace saltmere
