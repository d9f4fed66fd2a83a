/*
 * Draws the chat's input row and sends what is written in it, to the public chat or to the
 * receiver in pmTo. Draw narrows the row by the receiver's chip, handles the keys and only then
 * draws the field, which returns the new text. The wish for focus is held in chatWantFocus as well
 * as in the Gui, and TakeFocus and DropFocus keep the two together.
 */
#include "client/social/chat_input.h"

#include "client/social/chat_look.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using ChatLook::InputName;

// Its right end lies under the window's grip.
constexpr TextStyle InputStyle = FieldStyle.NoBackground().Align(Anchor::MiddleLeft).Padded(6, 16, 0, 0);

}  // namespace

void ChatInput::TakeFocus() {
  session.windows.chatWantFocus = true;
  Gui::Focus(InputName);
}

void ChatInput::DropFocus() {
  // The flag has to go too, or the next Draw would take the focus back. Another field's focus is
  // left alone.
  session.windows.chatWantFocus = false;
  if (Gui::HasFocus(InputName)) Gui::ClearFocus();
}

void ChatInput::Draw(Rect row, bool chatClosed) {
  const float taken = pmTo.empty() ? 0 : DrawReceiver(row);
  row = {row.x + taken, row.y, row.width - taken, row.height};
  // The Tab key can bring the focus here as well.
  if (session.windows.chatWantFocus || Gui::PressedIn(row) || Gui::HasFocus(InputName)) {
    TakeFocus();
    // The keys come before the field is drawn, so Enter and Escape are used up before it sees
    // them.
    HandleKeys();
  }
  InputContextMenu(session.windows, row, Gui::Mouse(), chatInput, [this](const std::string& text) {
    TakeFocus();
    SetText(CutText(text, MaxChatLength));
  });

  UiDraw::Panel(row, Black.WithAlpha(0.55f), 1, Gold.WithAlpha(session.windows.chatWantFocus ? 0.9f : 0.4f));
  if (chatClosed && chatInput.empty()) {
    const char* notice = session.ship.HasAdminPanel() ? "Sohbet kapalı (yönetici olarak yazabilirsin)"
                                                      : "Sohbet geçici olarak kapalı";
    Gui::Label(row, notice,
               UiFonts::Styled("chat.input", InputStyle.Size(12).Italic()).Colored({1, 0.65f, 0.35f, 0.55f}));
  }
  chatInput =
      Gui::TextField(row, InputName, chatInput, MaxChatLength, UiFonts::Styled("chat.input", InputStyle));
}

float ChatInput::DrawReceiver(const Rect& row) {
  constexpr float CrossWidth = 22;
  const std::string label = "Özel → " + pmTo;
  const Rect chip{row.x, row.y, UiDraw::TextWidth(label, 12) + 8 + CrossWidth, row.height};
  const Rect cross{chip.Right() - CrossWidth, chip.y, CrossWidth, chip.height};

  UiDraw::Rect(chip, ChatLook::Purple);
  UiDraw::Label(chip.Inset(6, 0), label, 12, {0.92f, 0.82f, 1}, Anchor::MiddleLeft);
  UiDraw::Label(cross, "✕", 12, White.WithAlpha(Gui::Hovered(cross) ? 1 : 0.65f), Anchor::MiddleCenter);
  // The width returned below still counts the chip, so the row widens at the next Draw.
  if (Gui::Button(cross)) pmTo.clear();
  return chip.width + 4;
}

void ChatInput::HandleKeys() {
  GuiEvent& event = Gui::Event();
  if (event.type != EventType::KeyDown) return;
  if (event.IsEnter()) {
    SendChat();
  } else if (event.IsKey(Key::Escape)) {
    DropFocus();
  } else if (event.character != U'\n' && event.character != U'\r') {
    // Other keys stay unused for the text field. A line break that arrives only as a character is
    // used up below and sends nothing.
    return;
  }
  event.Use();
}

void ChatInput::SetText(const std::string& text) {
  chatInput = text;
  // A focused editor has to learn of the new text, or TextField could hand the old one back.
  SyncFocusedEditor(chatInput, InputName);
}

void ChatInput::SendChat() {
  // Copied before the field is cleared. A blank line only empties the field, and pmTo stays for
  // the next line.
  const std::string text = Trim(chatInput);
  SetText("");
  if (text.empty()) return;
  if (pmTo.empty()) {
    session.Send(CmdChatSay, text);
  } else {
    session.Send(CmdChatPrivate, pmTo, text);
  }
}

}  // namespace saltmere
