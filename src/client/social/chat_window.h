// The chat window: its frame, which the player moves, sizes, locks, minimises and hides, and its parts.
#pragma once

#include "client/social/chat_input.h"
#include "client/social/chat_language_list.h"
#include "client/social/chat_rows.h"
#include "platform/gui/gui.h"

namespace saltmere {

class ChatWindow {
 public:
  ChatWindow(Session& session, PlayerMenu& menu);

  // In the font window "chat". The window lies under the main windows, and its language list over them.
  void DrawChat();
  void DrawChatLangList();
  void ToggleChatVisible();
  bool Hidden() const { return chatHidden; }
  // In the chat or in the report form; the hot keys are off meanwhile.
  bool ChatTyping() const;

  // Brings the window up and marks the reported line, after adding the report's transcript if need be.
  void ShowReport(const ChatReport& report);

  ChatLog& log;

 private:
  void ListenToServer();
  void LoadChatLayout();
  void SaveChatLayout() const;
  Rect Placement() const;
  // A window that has not been placed by the player keeps clear of the HUD, where the screen allows.
  void FitDefaultPlace();

  // Returns the tooltip's place and text, which is empty for none.
  std::pair<Rect, std::string> DrawHeader(const Rect& window);
  void DrawBody(const Rect& window);
  void DrawGrip(const Rect& window) const;
  void HandleDrags(const Rect& window);
  void ToggleLock();
  void ToggleMinimized();
  void DropFocus();

  Session& session;
  PlayerMenu& menu;
  ChatRows rows;
  ChatInput input;
  ChatLanguageList language;

  // The bottom left corner. Both are kept as they were saved, and fitted to the screen when drawn.
  Vec2 chatPos;
  Vec2 chatSize;
  bool chatLocked = false;
  bool chatHidden = false;
  bool chatMinimized = false;
  // Until the HUD has been drawn once, and only where no place was saved.
  bool fitPending = false;

  Gui::Grab moving;
  Gui::Grab resizing;
  // The pointer's distance from the corner while moving; the top left corner while resizing.
  Vec2 grab;
};

}  // namespace saltmere
