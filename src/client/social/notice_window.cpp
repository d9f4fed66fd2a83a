/*
 * Shows the server's notice board in a window that can be dragged and remembers its place. Receive
 * cleans an arriving board, stores it and decides whether the window opens. A draw measures the
 * content, applies a drag, places the window from the result and then draws the frame and the
 * lines. The position is kept as the distance of the window's bottom right corner from its home
 * corner, so it follows changes of the screen size, and the window grows upwards with longer
 * content.
 */
#include "client/social/notice_window.h"

#include "client/social/chat_look.h"
#include "client/social/notice_lines.h"
#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui_layout.h"
#include "game/social/protocol.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"

namespace saltmere {
namespace {

using ChatLook::HeaderHeight;

constexpr const char* RightKey = "Saltmere.Duyuru.r";
constexpr const char* BottomKey = "Saltmere.Duyuru.b";

constexpr float Width = 380;
constexpr float MinHeight = 120;
constexpr float MaxHeight = 420;
constexpr float EmptyContentHeight = 40;
constexpr float HomeMargin = 10;
constexpr float BarRoom = 6;
constexpr float WheelStep = 24;

// Where the window's bottom right corner rests while it has not been dragged.
Vec2 HomeCorner() {
  return {UiScale::W() - MapGrid::RightW() - HomeMargin, UiScale::H() - MapGrid::BottomH() - HomeMargin};
}

}  // namespace

NoticeWindow::NoticeWindow(Session& session)
    : session(session), noticeOffset(Gui::Prefs().GetFloat(RightKey), Gui::Prefs().GetFloat(BottomKey)) {
  session.net.OnCall(TargetNoticeBoardRpc, [this](const JsonText& json) { Receive(json.text); });
}

void NoticeWindow::Receive(const std::string& json) {
  // Unreadable JSON counts as an empty board and replaces the previous one.
  NoticeBoard board = ParseJson<NoticeBoard>(json).value_or(NoticeBoard{});
  board.Sanitize();
  // The first board or a new version opens the window, or closes it if the board is empty. The
  // same version sent again leaves it as the player had it. This must run before the two fields it
  // tests are overwritten.
  if (!noticeGot || board.ver != noticeBoard.ver) noticeOpen = !board.IsEmpty();
  noticeBoard = std::move(board);
  noticeGot = true;
  // The old offset belonged to other text and could lie beyond the end of a shorter board.
  noticeScroll = {};
}

void NoticeWindow::ToggleNotice() {
  noticeOpen = !noticeOpen;
  noticeScroll = {};
}

// Returns the tooltip for the caller to draw, or null when the pointer is elsewhere. The text is
// chosen after the click is handled, so it already fits the new state.
const char* NoticeWindow::DrawNoticeButton(const Rect& button) {
  const bool hover = Gui::Hovered(button);
  const Color body = noticeOpen ? Color{0.18f, 0.42f, 0.75f} : Color{0.12f, 0.24f, 0.45f};
  UiDraw::Button3D(button, body, hover, true, hover ? Gold : Gold.WithAlpha(0.6f));
  UiDraw::Label(button, "i", 22, White, Anchor::MiddleCenter);
  if (Gui::Button(button)) ToggleNotice();
  if (!hover) return nullptr;
  return noticeOpen ? "Duyuruları kapat" : "Duyurular";
}

Rect NoticeWindow::Placement(float contentHeight) const {
  // The upper limit depends on the screen: a height of 500 allows 360, and from 560 on it stays at
  // 420. Content beyond that scrolls.
  const float height =
      Clamp(contentHeight + HeaderHeight + 22, MinHeight, std::min(UiScale::H() - 140, MaxHeight));
  const Vec2 corner = HomeCorner() - noticeOffset;
  // Clamped at draw time without changing the offset, so a window pushed in by a small screen goes
  // back to its place on a larger one.
  const Rect window{Clamp(corner.x - Width, 0, UiScale::W() - Width),
                    Clamp(corner.y - height, MapGrid::BarH, UiScale::H() - height), Width, height};
  // A window the player has moved stays where he put it, even over the HUD; only one at home makes
  // way.
  return noticeOffset == Vec2{} ? ClearOfHud(window) : window;
}

// At home on a narrow screen the window would cover the bars at the bottom right; it stays below the top bar
// and the minimap.
Rect NoticeWindow::ClearOfHud(const Rect& window) const {
  const Rect topBar{0, 0, UiScale::W(), MapGrid::BarH - HomeMargin};
  const Rect minimap = UiScale::ToGeneral(UiLayout::ShapeOfMinimap().frame, UiGroup::Minimap);
  return session.windows.ClearOfHud(window, HomeMargin, MinHeight, {topBar, minimap});
}

void NoticeWindow::DrawNoticeWindow() {
  // Emptied first, so a closed window does not go on claiming its old area.
  session.windows.noticeRect = {};
  if (!noticeOpen) return;

  // Ignores the pointer while it is over a side window, except during a drag, which would
  // otherwise stall on the way across one.
  const Gui::EventMask mask(ChatLook::OverSideWindow(session.windows) && !noticeDrag);
  const float contentHeight =
      noticeBoard.IsEmpty() ? EmptyContentHeight : NoticeContentHeight(noticeBoard, NoticeWidth);
  // The drag needs the old placement to test the press and may change the offset, so the placement
  // is worked out again afterwards and the window does not lag behind the pointer.
  HandleDrag(Placement(contentHeight));
  const Rect window = session.windows.noticeRect = Placement(contentHeight);
  ChatLook::DrawTitledFrame(window, ChatLook::Body, noticeBoard.title, 330);
  const Rect close{window.x + 354, window.y + 3, 22, 20};
  if (CloseButton(close)) return ToggleNotice();

  DrawContent({window.x + 8, window.y + 32, 368, window.height - 38}, contentHeight);
  if (Gui::Hovered(close) && UiDraw::TipsAllowed())
    DrawTipBox(close, "Kapat (üst menüdeki i butonuyla tekrar açılır)");
  // After the window's own controls, which must see the press first.
  UiDraw::ConsumePress(window);
  if (Gui::Event().type == EventType::ScrollWheel && Gui::Hovered(window)) Gui::Event().Use();
}

void NoticeWindow::HandleDrag(const Rect& window) {
  GuiEvent& event = Gui::Event();
  // The grip stops at 352, short of the close button at 354.
  if (Gui::PressedIn({window.x, window.y, 352, HeaderHeight})) {
    noticeDrag.Take();
    // The pointer's distance from the bottom right corner, so that the window does not jump when
    // it is grabbed.
    noticeGrab = Gui::Mouse() - (window.Position() + window.Size());
    event.Use();
  } else if (noticeDrag && event.rawType == EventType::MouseDrag) {
    // With home at (1000, 700) and the corner dragged to (900, 650), the offset is (100, 50).
    // Negative values become 0, so the window cannot go right of or below its home.
    const Vec2 offset = HomeCorner() - (Gui::Mouse() - noticeGrab);
    noticeOffset = {std::max(0.0f, offset.x), std::max(0.0f, offset.y)};
    event.Use();
  } else if (noticeDrag && event.rawType == EventType::MouseUp) {
    // Saved once on release and not at each step of the drag.
    Gui::Prefs().SetFloat(RightKey, noticeOffset.x);
    Gui::Prefs().SetFloat(BottomKey, noticeOffset.y);
    Gui::Prefs().Flush();
  }
}

void NoticeWindow::DrawContent(const Rect& area, float contentHeight) {
  if (noticeBoard.IsEmpty())
    return UiDraw::Label(area, "Şu an duyuru yok.", 13, White.WithAlpha(0.5f), Anchor::UpperCenter, false);

  // Decided by the height at full width. The bar's room is taken from the lines only if they do
  // not fit.
  const bool scrolls = contentHeight > area.height;
  const float width = scrolls ? NoticeWidth - BarRoom : NoticeWidth;
  // Narrower lines wrap more often, and the last of them must still be reached.
  if (scrolls) contentHeight = NoticeContentHeight(noticeBoard, width);
  if (scrolls && Gui::Event().type == EventType::ScrollWheel && Gui::Hovered(area)) {
    noticeScroll.y += Gui::Event().wheel.y * WheelStep;
    // Used up here, so the same turn of the wheel does not act again further on.
    Gui::Event().Use();
  }

  UiDraw::TouchScroll("notice", area, noticeScroll, contentHeight);
  Gui::ScrollView view(area, noticeScroll, {0, 0, NoticeWidth, std::max(contentHeight, area.height)});
  const Rect hovered = DrawNoticeLines(noticeBoard, width, session.windows);
  view.End();
  DrawCopyTip(hovered);
}

}  // namespace saltmere
