/*
 * Lets the player choose the language for incoming lines, with a button that toggles a list and
 * rows that call Choose. The choice is a pointer to an entry of the language table; its code is
 * saved in the preferences and sent to the server. Whether the list is open and where it lies are
 * shared through Windows.
 */
#include "client/social/chat_language_list.h"

#include "client/social/chat_look.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/preferences.h"
#include "platform/gfx/device_language.h"

namespace saltmere {
namespace {

using ChatLanguages::Language;

constexpr const char* LanguageKey = "Saltmere.SohbetDil";
constexpr float ListWidth = 170;
constexpr float RowStep = 24;
// The 30 is the 26 above the first row and the margin of 4 below: ten languages would make 270.
constexpr float ListHeight = Count(ChatLanguages::All) * RowStep + 30;
constexpr float Margin = 4;
constexpr Color LightBlue{0.6f, 0.88f, 1};

// An empty code stands for no translation.
bool IsOff(const Language& language) { return *language.code == '\0'; }

const Language* SavedLanguage() {
  const std::string byDefault = ChatLanguages::DefaultCode(DeviceLanguage());
  const Language* saved = ChatLanguages::Find(Gui::Prefs().GetString(LanguageKey, byDefault));
  // A saved code that the table does not know falls back to the default. The result is used
  // without a test, so DefaultCode must give a code that Find knows.
  return saved ? saved : ChatLanguages::Find(byDefault);
}

Rect ListRect(const Rect& button) {
  const float above = button.y - Margin - ListHeight;
  // The list goes above the button if it fits there, else below, and is then clamped to the
  // screen. With a height of 270, a button at y 200 would put the top at -74, so the list goes
  // below.
  const float y = above >= Margin ? above : button.Bottom() + Margin;
  return {Clamp(button.Right() - ListWidth, Margin, UiScale::W() - ListWidth - Margin),
          Clamp(y, Margin, UiScale::H() - ListHeight - Margin), ListWidth, ListHeight};
}

}  // namespace

ChatLanguageList::ChatLanguageList(Session& session) : session(session), chatLangLocal(SavedLanguage()) {}

void ChatLanguageList::DrawChatLangButton(const Rect& button) {
  // exchange returns the old flag, so this command goes out once, at the first draw.
  if (!std::exchange(chatLangSent, true)) session.Send(CmdSetChatLang, chatLangLocal->code);
  HeadBtn(button, Gui::Mouse());
  UiDraw::Label(button, fmt::format("{} ▾", chatLangLocal->shortLabel), 11,
                IsOff(*chatLangLocal) ? White.WithAlpha(0.6f) : LightBlue, Anchor::MiddleCenter);
  if (Gui::Button(button)) session.windows.chatLangOpen = !session.windows.chatLangOpen;
}

std::string ChatLanguageList::Tip() const {
  if (session.windows.chatLangOpen) return "";
  if (IsOff(*chatLangLocal)) return "Otomatik çeviri kapalı";
  return fmt::format("Gelen mesajlar {} diline çevrilir", chatLangLocal->name);
}

void ChatLanguageList::DrawChatLangList(const Rect& button) {
  Windows& windows = session.windows;
  const Rect list = windows.chatLangListRect = windows.chatLangOpen ? ListRect(button) : Rect{};
  if (!windows.chatLangOpen) return;

  PopupGuard::Draw(list);
  ChatLook::DrawFrame(list, ChatLook::MenuBody);
  UiDraw::Label({list.x + 8, list.y + 2, ListWidth - 16, RowStep}, "Mesajları şu dilde göster:", 11,
                ChatLook::TitleText, Anchor::MiddleLeft);
  Rect row{list.x + Margin, list.y + 26, ListWidth - 2 * Margin, 22};
  for (const Language& language : ChatLanguages::All) {
    DrawChoice(row, language);
    row.y += RowStep;
  }
  // A press on the button is left to its own toggle; if it closed the list here as well, that
  // toggle would open it again.
  if (ChatLook::AnyPress() && !Gui::Hovered(list) && !Gui::Hovered(button)) windows.chatLangOpen = false;
  UiDraw::ConsumePress(list);
}

void ChatLanguageList::DrawChoice(const Rect& row, const Language& language) {
  // This compares addresses, so chatLangLocal has to point into ChatLanguages::All and not at a
  // copy.
  const bool current = &language == chatLangLocal;
  if (current) UiDraw::Rect(row, BlueBtn.WithAlpha(0.7f));
  if (Gui::Hovered(row)) UiDraw::Rect(row, ChatLook::HoverBand);
  UiDraw::Label(row.Inset(6, 0), fmt::format("{}{}", current ? "✔ " : "", language.name), 12,
                White.WithAlpha(IsOff(language) ? 0.6f : 1), Anchor::MiddleLeft, current, false);
  if (Gui::Button(row)) Choose(language);
}

void ChatLanguageList::Choose(const Language& language) {
  chatLangLocal = &language;
  Gui::Prefs().SetString(LanguageKey, language.code);
  Gui::Prefs().Flush();
  session.Send(CmdSetChatLang, language.code);
  session.windows.chatLangOpen = false;
  session.ShowToast(IsOff(language)
                        ? "Otomatik çeviri kapatıldı."
                        : fmt::format("Gelen mesajlar artık {} diline çevrilecek.", language.name));
}

}  // namespace saltmere
