/*
 * Lays out and draws the chat log as a scrolled list of rows with a time, a fleet tag, a name and
 * the text. A draw first settles the columns, measures the lines whose stored look number differs
 * from the log's, adds up the heights and applies waiting scroll requests; only then does it draw
 * the rows that are in view or hold the keyboard focus. Measurements are kept in the lines
 * themselves, so a new width or font only has to raise one number. From a row, a click on the name
 * leads to the player menu and a right press to the copy menu.
 */
#include "client/social/chat_rows.h"

#include "client/social/chat_look.h"
#include "client/social/player_menu.h"
#include "client/ui/session.h"
#include "platform/gui/text_editor.h"
#include "platform/input/input_event.h"

namespace saltmere {
namespace {

constexpr float TimeColumn = 36;
constexpr size_t TimeLength = std::string_view("HH:mm").size();
constexpr float ColumnGap = 4;
constexpr float MinTextWidth = 40;
constexpr float MinLineHeight = 16;
constexpr float RowGap = 2;
constexpr float StarWidth = 8;
constexpr double HighlightSeconds = 8;
// The share of the view that lies above a line that has been scrolled to.
constexpr float HighlightPlace = 0.4f;

constexpr Color AnnouncerColor{1, 0.85f, 0.3f};

bool HasSender(const ChatLine& line) { return line.kind != KindSystem && line.kind != KindAnnounce; }
// Measure and DrawSender both go through here, so the width that was reserved fits what is drawn.
// A tag on a system line or an announcement is ignored.
std::string TagPart(const ChatLine& line) {
  return HasSender(line) && !line.tag.empty() ? "[" + line.tag + "]" : "";
}

// The order decides: an announcement keeps its colour even under the pointer, and the hover colour
// wins over the player's own green.
Color NameColor(const ChatLine& line, bool own, bool hovered) {
  if (line.kind == KindAnnounce) return UnpackColor(line.nameColor, AnnouncerColor);
  if (hovered) return White;
  if (own) return {0.6f, 1, 0.6f};
  return line.kind == KindPrivate ? Color{0.85f, 0.55f, 1} : Color{0.55f, 0.85f, 1};
}

Color TextColor(const ChatLine& line) {
  // Indexed by the line's kind. The kind is checked against the table first, and one without an
  // entry falls back to white.
  static constexpr Color ByKind[] = {White, {0.92f, 0.82f, 1}, {1, 0.65f, 0.35f}, {1, 0.92f, 0.6f}};
  const Color usual = UiFonts::Tint("chat.msg", HasIndex(ByKind, line.kind) ? ByKind[line.kind] : White);
  return line.kind == KindAnnounce ? UnpackColor(line.textColor, usual) : usual;
}

}  // namespace

// With a width of 356, a time column of 36, a tag of 30 and a name of 50, the text starts at 116
// and is 240 wide, or 232 when a translated line needs room for its star. A very long name leaves
// the text MinTextWidth, even if it then runs past the row.
Rect ChatRows::Columns::TextOf(const ShownLine& line, const Rect& row) const {
  const float left = timeWidth + line.measure.tagWidth + line.measure.nameWidth;
  const float star = line.orig.empty() ? 0 : StarWidth;
  return {left, row.y, std::max(MinTextWidth, width - left - star), row.height};
}

void ChatRows::Highlight(std::string from, std::string text, std::string time) {
  chatHiFrom = std::move(from);
  chatHiText = std::move(text);
  chatHiTime = std::move(time);
  chatHiUntil = Gui::Time() + HighlightSeconds;
  chatScrollToHi = true;
  chatStick = false;
}

// An empty chatHiText means that nothing is marked; FollowRequests ends the mark by clearing it.
bool ChatRows::IsHighlighted(const ShownLine& line) const {
  return !chatHiText.empty() && SameLine(line, chatHiFrom, chatHiText, chatHiTime);
}

ChatRows::Columns ChatRows::ColumnsFor(float width) {
  Columns columns{.name = UiFonts::Styled("chat.name", LabelStyle.Size(12).Bold().NoWrap().Padded(0)),
                  .message = ChatLook::MessageStyle(),
                  .timeWidth = TimeColumn * std::max(1.0f, UiFonts::Of("chat.time")),
                  .width = width};
  // The sample has a capital and a letter with both a breve and a descender, so the height holds
  // for names with either.
  columns.nameHeight = Gui::TextSize("Ağ", columns.name).y;

  const auto number = [](auto value) { return static_cast<float>(value); };
  const std::array look{width,
                        columns.timeWidth,
                        Gui::Scale(),
                        number(columns.name.fontSize),
                        number(columns.name.fontStyle),
                        number(columns.message.fontSize),
                        number(columns.message.fontStyle)};
  // The new values are stored and the old ones compared in one step, so the number rises once for
  // each change. Anything else that comes to affect a row's size must join this array, or rows
  // keep stale heights. The array starts as zeros, which makes the first draw count as a change.
  if (std::exchange(measuredFor, look) != look) ++log.look;
  return columns;
}

void ChatRows::Measure(ShownLine& line, const Columns& columns) const {
  const std::string tag = TagPart(line);
  line.measure.look = log.look;
  line.measure.tagWidth = tag.empty() ? 0 : Gui::TextWidth(tag, columns.name) + ColumnGap;
  line.measure.nameWidth = Gui::TextWidth(NamePart(line), columns.name) + ColumnGap;
  // TextOf reads the tag and name widths from the line, so both must be set before this call.
  const float textHeight = Gui::TextHeight(line.text, columns.message, columns.TextOf(line, {}).width);
  line.measure.height = std::max(textHeight, std::max(columns.nameHeight + 2, MinLineHeight)) + RowGap;
}

// The scroll view brings the position back within its range.
void ChatRows::FollowRequests(float viewHeight, float contentHeight) {
  if (Gui::Time() >= chatHiUntil) chatHiText.clear();
  if (!Gui::IsRepaint()) return;
  // With 900 of content in a view of 300 the position becomes 600; content shorter than the view
  // gives 0. Both requests stay set until a repaint, and the marked line is handled second, so it
  // wins over the end.
  if (std::exchange(chatStick, false)) chatScroll.y = std::max(0.0f, contentHeight - viewHeight);
  if (!std::exchange(chatScrollToHi, false)) return;

  float y = 0;
  for (const ShownLine& line : log.chatLines) {
    // A line that starts at 500 in a view of 200 puts the position at 420. If several lines match,
    // the last one decides; if none does, the position stays.
    if (IsHighlighted(line)) chatScroll.y = y - HighlightPlace * viewHeight;
    y += line.measure.height;
  }
}

void ChatRows::Draw(const Rect& area, float contentWidth) {
  const Columns columns = ColumnsFor(contentWidth);
  float contentHeight = 0;
  for (ShownLine& line : log.chatLines) {
    // All lines are measured, also those out of view, because the scroll range and the requests
    // below need the full height.
    if (line.measure.look != log.look) Measure(line, columns);
    contentHeight += line.measure.height;
  }
  FollowRequests(area.height, contentHeight);
  // Read before the scroll view opens, since the tooltip and the copy menu are placed outside it.
  pointer = Gui::Mouse();
  tip.clear();

  UiDraw::TouchScroll("chat", area, chatScroll, contentHeight);
  Gui::ScrollView view(area, chatScroll, {0, 0, contentWidth, contentHeight});
  Rect row{0, 0, contentWidth, 0};
  for (int i = 0; i < Count(log.chatLines); ++i) {
    row = {0, row.Bottom(), contentWidth, log.chatLines[i].measure.height};
    const std::string control = "chatline" + std::to_string(i);
    // The row with the focus is drawn even when scrolled away, so that its text control goes on
    // taking part in events.
    if (Gui::IsVisible(row) || Gui::HasFocus(control)) DrawRow(log.chatLines[i], control, row, columns);
  }
  view.End();

  if (!tip.empty() && UiDraw::TipsAllowed() && !PopupGuard::Over(pointer) && !session.windows.clip.clipOpen)
    DrawTipBox({pointer.x, pointer.y - 6, 0, 0}, tip);
}

void ChatRows::DrawRow(const ShownLine& line, const std::string& control, const Rect& row,
                       const Columns& columns) {
  if (IsHighlighted(line)) UiDraw::Rect(row, Gold.WithAlpha(Lerp(0.1f, 0.6f, Gui::Pulse(6))));
  // Keeps the last five characters, so "12.03 18:45" shows as "18:45"; a shorter time is shown
  // whole.
  const std::string time = line.time.substr(line.time.size() - std::min(line.time.size(), TimeLength));
  UiDraw::LabelP("time", {2, row.y, columns.timeWidth, columns.nameHeight}, time, 9, White.WithAlpha(0.4f),
                 Anchor::MiddleLeft, false, false);
  DrawSender(line, row, columns);
  // Comes before the text control, and OpenCopyMenu uses the event up, so the right press does not
  // reach the selection that may be copied.
  if (Gui::PressedIn(row, RightButton)) OpenCopyMenu(line, control);

  const Rect text = columns.TextOf(line, row);
  Gui::SelectableText(text, control, line.text, columns.message.Colored(TextColor(line)));
  // The text control has had its turn at the key; using it here keeps the rest of the interface
  // from acting on it too.
  if (Gui::HasFocus(control) && Gui::Event().type == EventType::KeyDown) Gui::Event().Use();
  if (line.orig.empty()) return;
  UiDraw::Label({row.Right() - StarWidth, row.y, StarWidth, columns.nameHeight}, "*", 12,
                {0.55f, 0.85f, 1, 0.8f}, Anchor::MiddleRight, true, false);
  if (Gui::Hovered(text)) tip = "Çevrildi. Aslı: " + line.orig;
}

void ChatRows::DrawSender(const ShownLine& line, const Rect& row, const Columns& columns) {
  const Rect tag{columns.timeWidth, row.y, line.measure.tagWidth, columns.nameHeight};
  const Rect name{tag.Right(), row.y, line.measure.nameWidth, columns.nameHeight};
  if (!tag.Empty())
    Gui::Label(tag, TagPart(line), columns.name.Colored(session.fleets.FleetColorFor(line.tagFleet)));

  const Color color = NameColor(line, line.from == *session.ship.playerName, Gui::Hovered(name));
  Gui::Label(name, NamePart(line), columns.name.Colored(UiFonts::Tint("chat.name", color)));
  if (HasSender(line) && Gui::Button(name)) OpenPlayerMenu(line);
}

void ChatRows::OpenPlayerMenu(const ShownLine& line) {
  const std::string& own = session.ship.playerName;
  // The server finds a quote by what was written, not by its translation.
  const std::string& written = line.orig.empty() ? line.text : line.orig;
  // On the player's own line the menu is for the one it was sent to, and carries no quote. A line
  // without an addressee has an empty name there, so no menu opens.
  const ChatTarget other = line.from == own ? ChatTarget{line.to, line.toId}
                                            : ChatTarget{line.from, line.fromId, written, line.time};
  if (other.name.empty() || other.name == own) return;
  menu.Open(other);
}

void ChatRows::OpenCopyMenu(const ShownLine& line, const std::string& control) {
  std::vector<ClipItem> items;
  const auto offer = [&](const char* label, const std::string& text) {
    // The action runs on a later click, when the line may have left the log, so it holds its own
    // copy of the text.
    items.push_back({label, [text, &windows = session.windows] { CopyText(text, &windows); }});
  };
  // The focused editor may belong to another row or field, so it is asked for only when this row
  // has the focus.
  const TextEditor* editor = Gui::HasFocus(control) ? Gui::FocusedEditor() : nullptr;
  if (line.orig.empty() && editor && editor->HasSelection())
    offer("Seçileni kopyala", editor->SelectedText());
  offer("Yazıyı kopyala", line.text);
  if (!line.orig.empty()) offer("Aslını kopyala", line.orig);
  offer("Ad ve yazıyı kopyala", line.kind == KindSystem ? line.text : NamePart(line) + " " + line.text);

  session.windows.clip.OpenClip(pointer, std::move(items));
  Gui::Event().Use();
}

}  // namespace saltmere
