/*
 * Builds the list of menu entries afresh every frame, sizes the menu by their number and runs the
 * chosen entry's action once all rows are drawn. The actions raise a signal, open the report form,
 * unfold a list of ban lengths or send the server a command with the target's id. The commands
 * read the target when they run, so Open has to set it before the menu is drawn.
 */
#include "client/social/player_menu.h"

#include "client/social/chat_look.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"

namespace saltmere {
namespace {

struct BanLength {
  const char* name;
  int hours;
};

// A row is made of each of these under an open fold. The month counts as 30 days: 30 * 24 = 720.
constexpr BanLength BanLengths[] = {
    {"1 saat", 1}, {"6 saat", 6}, {"1 gün", 24}, {"1 hafta", 168}, {"1 ay", 720}};

constexpr float Width = 210;
constexpr float RowStep = 26;
constexpr float Margin = 4;
constexpr Color SevereText{1, 0.6f, 0.5f};

}  // namespace

// Without a point of its own the menu goes above the chat, and both folds start closed for the new
// player.
void PlayerMenu::Open(ChatTarget player) {
  target = std::move(player);
  ctxOpen = true;
  ctxPos.reset();
  ctxBanOpen = ctxChatBanOpen = false;
}

void PlayerMenu::OpenModMenu(std::string name, int id, Vec2 point) {
  Open({std::move(name), id});
  // Only after Open, which resets the position.
  ctxPos = point;
}

// The moderation commands go by id, so a target with id 0 gets none of them, whoever is looking.
bool PlayerMenu::CanModerate() const { return session.ship.HasAdminPanel() && target.id > 0; }

std::vector<PlayerMenu::Entry> PlayerMenu::Entries() {
  std::vector<Entry> entries{{"Özel Mesaj", [this] { privateChatWanted(target.name); }},
                             {"Şikayet Et", [this] { reportForm.Open(target); }}};
  if (CanModerate()) AddModeration(entries);
  entries.push_back({"İptal", [] {}});
  return entries;
}

void PlayerMenu::AddModeration(std::vector<Entry>& entries) {
  // The command is captured by reference and must outlive the entries, while the further arguments
  // are copied. The target's id is read only at the click.
  const auto sending = [this](const auto& command, auto... more) {
    return [this, &command, more...] { session.Send(command, target.id, more...); };
  };
  const auto addFold = [&](const char* label, bool& open, const Command<int, int>& command,
                           const char* ending) {
    // The click only flips the member. The lengths appear when the next frame builds the list
    // again, which is why the menu has to stay open.
    entries.push_back({.label = label, .act = [&open] { open = !open; }, .severe = true, .keepsOpen = true});
    if (!open) return;
    for (const auto& [name, hours] : BanLengths)
      entries.push_back(
          {.label = fmt::format("     {}{}", name, ending), .act = sending(command, hours), .severe = true});
  };

  entries.push_back({.label = "Sohbetten At (Kick)", .act = sending(CmdChatMute), .severe = true});
  addFold(ctxBanOpen ? "Banla ▼" : "Banla ▶", ctxBanOpen, CmdBan, "");
  addFold(ctxChatBanOpen ? "Sohbet Yasağı ▼" : "Sohbet Yasağı ▶", ctxChatBanOpen, CmdChatBan, " ");
  entries.push_back({"Banı / Yasağı Kaldır", sending(CmdUnban)});
  entries.push_back({"Özel Mesajları", sending(CmdAdminPmPartners)});
}

Rect PlayerMenu::Placement(int entryCount) const {
  // The rows start 28 below the top. A moderator's eight entries with both folds closed give 8 *
  // 26 + 34 = 242.
  const float height = static_cast<float>(entryCount) * RowStep + 34;
  const Rect& chat = session.windows.chatRect;
  const Vec2 corner = ctxPos.value_or(Vec2(chat.x, chat.y - Margin - height));
  return {Clamp(corner.x, Margin, UiScale::W() - Width - Margin),
          Clamp(corner.y, Margin, UiScale::H() - height - Margin), Width, height};
}

void PlayerMenu::DrawChatContext() {
  session.windows.ctxRect = {};
  if (!ctxOpen) return;

  const std::vector<Entry> entries = Entries();
  const Rect menu = session.windows.ctxRect = Placement(Count(entries));
  PopupGuard::Draw(menu);
  ChatLook::DrawFrame(menu, ChatLook::MenuBody);
  DrawHeader(menu);

  // Points into this frame's own list, which a flipped fold does not change.
  const Entry* chosen = nullptr;
  Rect row{menu.x + Margin, menu.y + 28, Width - 2 * Margin, 24};
  for (const Entry& entry : entries) {
    if (Gui::Hovered(row)) UiDraw::Rect(row, ChatLook::HoverBand);
    UiDraw::Label(row.Inset(6, 0), entry.label, 13, entry.severe ? SevereText : White, Anchor::MiddleLeft,
                  false);
    if (Gui::Button(row)) chosen = &entry;
    row.y += RowStep;
  }

  if (chosen) {
    // Set before the action runs, so that an action which opens the menu again is not undone.
    ctxOpen = chosen->keepsOpen;
    chosen->act();
  }
  if (ChatLook::AnyPress() && !Gui::Hovered(menu)) ctxOpen = false;
  UiDraw::ConsumePress(menu);
}

void PlayerMenu::DrawHeader(const Rect& menu) {
  const std::string title = CanModerate() ? fmt::format("{}  [ID {}]", target.name, target.id) : target.name;
  const Rect place{menu.x + 10, menu.y, Width - 36, RowStep};
  UiDraw::Header({menu.x + 1, menu.y + 1, Width - 2, RowStep - 1}, ChatLook::TitleBar);
  UiDraw::Label(place, title, FitFont(title, place.width, 13), Gold, Anchor::MiddleLeft);
  if (CloseButton({menu.Right() - 24, menu.y + 3, 20, 20})) ctxOpen = false;
}

}  // namespace saltmere
