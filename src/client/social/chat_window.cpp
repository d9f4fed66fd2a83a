/*
 * Runs the chat window: server calls fill the log, the player's drags and buttons change the
 * layout, and DrawChat puts frame, rows and input on the screen. The saved position and size are
 * fitted to the screen by Placement, which all drawing starts from. DrawChat handles drags first
 * and then takes the placement again, so a moved window appears at its new place in the same pass.
 * It also leaves its rectangle and hover state in the session's windows, and DrawChatLangList
 * relies on that rectangle.
 */
#include "client/social/chat_window.h"

#include <algorithm>

#include "client/social/chat_look.h"
#include "client/social/player_menu.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

using ChatLook::HeaderHeight;

constexpr const char* WidthKey = "Saltmere.Sohbet.w";
constexpr const char* HeightKey = "Saltmere.Sohbet.h";
constexpr const char* LeftKey = "Saltmere.Sohbet.x";
constexpr const char* BottomKey = "Saltmere.Sohbet.y";
constexpr const char* LockedKey = "Saltmere.Sohbet.kilit";
constexpr const char* HiddenKey = "Saltmere.Sohbet.gizli";

constexpr float DefaultWidth = 380;
constexpr float DefaultHeight = 250;
constexpr float DefaultMargin = 12;
constexpr float MinWidth = 260;
constexpr float MinHeight = 140;
constexpr float MaxHeight = 700;
constexpr float MinimizedHeight = 28;
constexpr float InputHeight = 28;
constexpr float Inset = 4;
constexpr float GripSize = 20;

// Measured from the right edge, the three buttons cover 103 to 55, 51 to 29 and 26 to 4, so
// widening one means shifting those to its left.
Rect LanguageButton(const Rect& window) { return {window.Right() - 103, window.y + 3, 48, 20}; }
Rect LockButton(const Rect& window) { return {window.Right() - 51, window.y + 3, 22, 20}; }
Rect MinimizeButton(const Rect& window) { return {window.Right() - 26, window.y + 3, 22, 20}; }
// Ends 2 short of the language button, so a press on a button never starts a move: a window 380
// wide has a bar of 275.
Rect DragBar(const Rect& window) {
  return {window.x, window.y, LanguageButton(window).x - 2 - window.x, HeaderHeight};
}
Rect Grip(const Rect& window) {
  return {window.Right() - GripSize, window.Bottom() - GripSize, GripSize, GripSize};
}

// A report without context still gives a transcript, made of the quoted line alone, so ShowReport
// has a line to mark.
std::vector<ChatLine> TranscriptOf(const ChatReport& report) {
  std::vector<ChatLine> lines = report.context;
  if (lines.empty()) {
    lines.push_back({.from = report.targetName,
                     .fromId = report.targetId,
                     .text = report.quote,
                     .time = report.quoteTime,
                     .kind = report.quoteKind});
  }
  // The copies give up their number, so they do not share one with a line that the log has
  // received itself.
  for (ChatLine& line : lines) line.uid = 0;
  const std::string heading = fmt::format("── Şikayet #{}: {} → {} ({}) konuşma kaydı ──", report.id,
                                          report.fromName, report.targetName, report.time);
  lines.insert(lines.begin(), {.text = heading, .time = report.quoteTime, .kind = KindSystem});
  lines.push_back({.text = "── kayıt sonu ──", .kind = KindSystem});
  return lines;
}

}  // namespace

// The header declares log before rows, so the reference is bound by the time rows takes it. Moving
// the declaration below rows would break that. The handlers connected here hold this window's
// address, so it must outlive them.
ChatWindow::ChatWindow(Session& session, PlayerMenu& menu)
    : log(Gui::State<ChatLog>()),
      session(session),
      menu(menu),
      rows(session, log, menu),
      input(session),
      language(session) {
  LoadChatLayout();
  ListenToServer();
  menu.privateChatWanted.Connect([this](const std::string& name) {
    // Both calls flip a state, hence the checks. The name is set after the window is up, and the
    // focus is asked for last.
    if (chatHidden) ToggleChatVisible();
    if (chatMinimized) ToggleMinimized();
    input.pmTo = name;
    input.TakeFocus();
  });
}

void ChatWindow::ListenToServer() {
  session.net.OnCall(TargetChatRpc, [this](const ChatLine& line) {
    log.Add(line);
    rows.ScrollToEnd();
    // Lines count as unread only while the window is minimised; ToggleMinimized and ShowReport set
    // the count back to zero.
    if (chatMinimized) ++log.chatUnread;
  });
  session.net.OnCall(TargetChatTranslatedRpc,
                     [this](int uid, const std::string& text) { log.Translate(uid, text); });
  session.net.OnCall(TargetChatSettings, [this](int limit, bool closed) {
    log.ChatHistoryLimit = limit;
    log.ChatClosedNow = closed;
    // A lower limit takes effect at once, without waiting for the next line.
    log.TrimChatLines();
  });
  session.net.OnCall(TargetChatCleared, [this] {
    log.chatLines.clear();
    rows.ScrollToTop();
  });
}

void ChatWindow::LoadChatLayout() {
  const Preferences& prefs = Gui::Prefs();
  chatSize = {prefs.GetFloat(WidthKey, DefaultWidth), prefs.GetFloat(HeightKey, DefaultHeight)};
  // The second value is the bottom edge, not the top: on a screen 720 high the default is 708.
  chatPos = {prefs.GetFloat(LeftKey, DefaultMargin), prefs.GetFloat(BottomKey, UiScale::H() - DefaultMargin)};
  chatLocked = prefs.GetInt(LockedKey) == 1;
  // A saved bottom edge or height means that there is a layout to respect, so the window is then
  // left where it is.
  fitPending = !prefs.Has(BottomKey) && !prefs.Has(HeightKey);
  // On a phone it lies over the bars and the windows, so it waits until the player asks for it.
  chatHidden = prefs.GetInt(HiddenKey, UiScale::IsMobile()) == 1;
}

// The minimised state is not stored, so the window starts at its full height.
void ChatWindow::SaveChatLayout() const {
  Preferences& prefs = Gui::Prefs();
  prefs.SetFloat(WidthKey, chatSize.x);
  prefs.SetFloat(HeightKey, chatSize.y);
  prefs.SetFloat(LeftKey, chatPos.x);
  prefs.SetFloat(BottomKey, chatPos.y);
  prefs.SetInt(LockedKey, chatLocked);
  prefs.SetInt(HiddenKey, chatHidden);
  prefs.Flush();
}

void ChatWindow::ToggleChatVisible() {
  chatHidden = !chatHidden;
  if (chatHidden) input.DropFocus();
  SaveChatLayout();
}

void ChatWindow::ToggleLock() {
  chatLocked = !chatLocked;
  SaveChatLayout();
  session.ShowToast(chatLocked ? "Sohbet penceresi kilitlendi" : "Sohbet penceresinin kilidi açıldı");
}

void ChatWindow::ToggleMinimized() {
  chatMinimized = !chatMinimized;
  // Cleared in both directions: on opening the lines are seen, and on minimising the count starts
  // afresh.
  log.chatUnread = 0;
  if (chatMinimized) return DropFocus();
  input.TakeFocus();
  rows.ScrollToEnd();
}

// Only its own: another window's field may have taken the focus with the same press.
void ChatWindow::DropFocus() {
  input.DropFocus();
  if (Gui::FocusedName().starts_with("chatline")) Gui::ClearFocus();
}

// The report field counts even while the chat is hidden or minimised, because it is tested apart
// from the window's state.
bool ChatWindow::ChatTyping() const {
  const bool inChat = session.windows.chatWantFocus || Gui::HasFocus(ChatLook::InputName);
  return (inChat && !chatHidden && !chatMinimized) || Gui::HasFocus(ChatLook::ReportInputName);
}

void ChatWindow::ShowReport(const ChatReport& report) {
  if (report.quote.empty()) return;
  if (chatHidden) ToggleChatVisible();
  // Set directly, since ToggleMinimized would also take the focus for the input and scroll to the
  // end.
  chatMinimized = false;
  log.chatUnread = 0;

  const auto isQuoted = [&](const ChatLine& line) {
    return SameLine(line, report.targetName, report.quote, report.quoteTime);
  };
  // The transcript is added only when the quoted line is missing, so showing a report again does
  // not repeat it. Highlight comes afterwards, when the line is sure to have been offered to the
  // log.
  if (std::ranges::none_of(log.chatLines, isQuoted)) {
    for (const ChatLine& line : TranscriptOf(report)) log.Add(line);
  }
  rows.Highlight(report.targetName, report.quote, report.quoteTime);
}

Rect ChatWindow::Placement() const {
  const float width = std::max(chatSize.x, MinWidth);
  // Minimising keeps the bottom edge in place: with the bottom at 708 and a height of 250 the top
  // is at 458, and at 680 once minimised. chatSize is untouched, so opening brings the old height
  // back.
  const float height = chatMinimized ? MinimizedHeight : std::max(chatSize.y, MinHeight);
  const float bottom = Clamp(chatPos.y, MinimizedHeight, UiScale::H());
  return {Clamp(chatPos.x, 0, std::max(0.0f, UiScale::W() - width)),
          Clamp(bottom - height, 0, UiScale::H() - height), width, height};
}

// On a small screen the default window would cover the bars beside the main bar.
void ChatWindow::FitDefaultPlace() {
  // Before the HUD has reported its rectangles there is nothing to keep clear of, so the request
  // stays pending.
  if (!fitPending || session.windows.hudRects.empty()) return;
  fitPending = false;
  const Rect window = session.windows.ClearOfHud(Placement(), DefaultMargin, MinHeight);
  chatPos.y = window.Bottom();
  chatSize.y = window.height;
}

void ChatWindow::DrawChat() {
  Windows& windows = session.windows;
  FitDefaultPlace();
  if (chatHidden) {
    // Without this, code that tests the pointer against these rectangles would still find a hidden
    // window.
    windows.chatRect = windows.chatLangListRect = {};
    windows.chatHover = windows.chatLangOpen = false;
    return menu.CloseIfAboveChat();
  }

  const bool covered = ChatLook::OverSideWindow(windows) || Gui::Hovered(windows.noticeRect) ||
                       windows.OverMainWindow(Gui::Mouse());
  // Under another window the chat gets no events, except during its own drag, which would
  // otherwise stick when the pointer crosses that window.
  const Gui::EventMask mask(covered && !moving && !resizing);
  if (!chatLocked) HandleDrags(Placement());
  const Rect window = windows.chatRect = Placement();
  windows.chatHover = Gui::Hovered(window);
  const bool pointedAt = windows.chatHover && !covered;
  if (ChatLook::AnyPress() && !pointedAt) DropFocus();

  const auto [anchor, tip] = DrawHeader(window);
  // Both tests are needed because the header's button may just have flipped the state, while the
  // height is still the one from before the click.
  if (window.height > MinimizedHeight && !chatMinimized) DrawBody(window);
  // Comes after the header and the body, so that they have had their chance at the press before
  // the rest of the window takes it.
  if (!Gui::Hovered(windows.ctxRect)) UiDraw::ConsumePress(window);
  if (!tip.empty() && pointedAt && !moving && !resizing && UiDraw::TipsAllowed()) DrawTipBox(anchor, tip);
}

void ChatWindow::DrawChatLangList() {
  if (!chatHidden) language.DrawChatLangList(LanguageButton(session.windows.chatRect));
}

void ChatWindow::HandleDrags(const Rect& window) {
  GuiEvent& event = Gui::Event();
  const Vec2 pointer = Gui::Mouse();
  if (Gui::PressedIn(DragBar(window))) {
    moving.Take();
    // With the corner at (12, 708) and the pointer at (100, 470) this is (88, -238); a pointer at
    // (150, 480) then puts the corner at (62, 718).
    grab = pointer - Vec2(window.x, window.Bottom());
  } else if (!chatMinimized && Gui::PressedIn(Grip(window))) {
    resizing.Take();
    grab = window.Position();
  } else if (moving && event.rawType == EventType::MouseDrag) {
    chatPos = pointer - grab;
  } else if (resizing && event.rawType == EventType::MouseDrag) {
    chatSize = {Clamp(pointer.x - grab.x, MinWidth, UiScale::W() - grab.x),
                Clamp(pointer.y - grab.y, MinHeight, MaxHeight)};
    // The top left corner stays fixed, so the stored bottom edge has to follow the height: from a
    // top of 458, a pointer at 758 gives a height of 300 and a bottom of 758.
    chatPos = {grab.x, grab.y + chatSize.y};
  } else if ((moving || resizing) && event.rawType == EventType::MouseUp) {
    // Saved once, when the button is released, and not for every step of the drag.
    SaveChatLayout();
  } else {
    return;
  }
  event.Use();
}

std::pair<Rect, std::string> ChatWindow::DrawHeader(const Rect& window) {
  const std::string title =
      chatMinimized && log.chatUnread > 0 ? fmt::format("Sohbet  ({} yeni)", log.chatUnread) : "Sohbet";
  ChatLook::DrawTitledFrame(window, ChatLook::Body.WithAlpha(chatMinimized ? 0.92f : 0.85f), title,
                            DragBar(window).width - 10);
  language.DrawChatLangButton(LanguageButton(window));

  const Rect lock = LockButton(window);
  HeadBtn(lock, Gui::Mouse());
  DrawIcon(lock.Inset(3, 1), UiIcon(chatLocked ? "lock_closed" : "lock_open"));
  if (Gui::Button(lock)) ToggleLock();

  const Rect minimize = MinimizeButton(window);
  HeadBtn(minimize, Gui::Mouse());
  UiDraw::Rect({minimize.x + 6, minimize.y + 12, 10, 2}, White);
  if (Gui::Button(minimize)) ToggleMinimized();

  if (Gui::Hovered(LanguageButton(window))) return {LanguageButton(window), language.Tip()};
  if (Gui::Hovered(lock))
    return {lock, chatLocked ? "Kilidi aç (taşı / boyutlandır)" : "Kilitle (yerinde sabit kalsın)"};
  if (Gui::Hovered(minimize)) return {minimize, chatMinimized ? "Aç" : "Küçült"};
  if (Gui::Hovered(Grip(window)) && !chatLocked && !chatMinimized)
    return {Grip(window), "Basılı tutup sürükle: boyutlandır"};
  return {};
}

void ChatWindow::DrawBody(const Rect& window) {
  const Rect inner = window.Inset(Inset, 0);
  // The 62 is made of the 28 above, the input's 28 with its inset of 4, and a gap of 2. In a
  // window 250 high the messages end at 216 and the input starts at 218.
  const Rect messages{inner.x, window.y + MinimizedHeight, inner.width, window.height - 62};
  // Only the input lets go here; a row under the pointer may still take the focus with this press.
  if (Gui::Event().type == EventType::MouseDown && Gui::Hovered(messages)) input.DropFocus();

  input.Draw({inner.x, window.Bottom() - Inset - InputHeight, inner.width, InputHeight}, log.ChatClosedNow);
  if (!chatLocked) DrawGrip(window);
  rows.Draw(messages, window.width - 24);
}

// Six dots in a triangle.
void ChatWindow::DrawGrip(const Rect& window) const {
  const Color color = Gold.WithAlpha(resizing || Gui::Hovered(Grip(window)) ? 1 : 0.55f);
  // From the bottom up the rows have three, two and one dots, 4 apart and flush with the right
  // side.
  for (float up = 0; up < 3; ++up) {
    for (float left = 0; left + up < 3; ++left)
      UiDraw::Rect({window.Right() - 9 - 4 * left, window.Bottom() - 9 - 4 * up, 2, 2}, color);
  }
}

}  // namespace saltmere
