/*
 * Lets an admin compose the notice board in a draft, adminNotice, and send it to the server as
 * JSON. DrawAdminNoticeBoard makes the draft when there is none, then draws the title, the lines,
 * the format panel with its preview, and the buttons. adminNoticeSel ties these together: the list
 * sets it, and the format panel and AddLine work on the line it names. It must be a valid index
 * while there are lines, and is 0 when there are none.
 */
#include "client/admin/notice_editor.h"

#include "client/admin/admin_widgets.h"
#include "client/admin/notice_format.h"
#include "client/social/notice_lines.h"
#include "client/ui/session.h"
#include "game/social/protocol.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr Color TitleColor{1, 0.85f, 0.45f, 1};
constexpr float RowGap = 4;
// What a row's number and buttons take from the width of its text.
constexpr float RowFurniture = 98;

void DrawBox(const Rect& r) { UiDraw::Panel(r, Black.WithAlpha(0.3f), 1, GoldDim); }

float RowHeight(const NoticeLine& line, float rowWidth) {
  // An empty line is measured as one letter, so that it keeps the height of its own font size.
  const float text =
      Gui::TextHeight(line.text.empty() ? "X" : line.text, NoticeStyle(line), rowWidth - RowFurniture);
  // The 12 matches DrawLineText, which takes 4 from the row for its box and insets the text by 4
  // at top and bottom. Text 40 high makes a row of 52, a box of 48 and again 40 for the text.
  return std::max(30.0f, text + 12);
}

void DrawLineText(const Rect& row, const std::string& control, NoticeLine& line) {
  const Rect box{24, row.y + 2, row.width - 90, row.height - 4};
  UiDraw::Rect(box, {0.02f, 0.02f, 0.03f, 0.9f});
  line.text = Gui::TextArea(box.Inset(4), control, line.text, NoticeBoard::MaxLineLen, NoticeStyle(line));
  if (line.text.empty() && !Gui::HasFocus(control))
    AdminHint(box.Inset(4), "Yazı yaz... (boş satır = boşluk)", 12, 0.3f);
  if (line.copy) DrawCopyIcon({box.Right() - 20, box.y + 4, 18, 18}, false);
}

}  // namespace

void NoticeEditor::DrawAdminNoticeBoard(const Rect& area) {
  // The draft is copied once and then left alone, so a board published meanwhile does not
  // overwrite what is being typed. One blank line is added to an empty board to give the admin a
  // place to write.
  if (!adminNotice) {
    adminNotice = published;
    if (adminNotice->lines.empty()) adminNotice->lines.emplace_back();
    adminNoticeSel = 0;
  }
  DrawTitle({area.x, area.y, area.width, 28});
  const Rect list{area.x, area.y + 36, std::floor((area.width - 16) * 0.52f), area.height - 94};
  DrawLines(list);
  DrawFormatPanel({list.Right() + 16, list.y, area.width - list.width - 16, list.height});
  // The buttons come last because one of them drops the draft, which the parts above read without
  // a check.
  DrawButtons({area.x, area.Bottom() - 50, area.width, 38});
}

void NoticeEditor::DrawTitle(const Rect& row) {
  AdminLabel({row.x, row.y, 110, row.height}, "Pencere başlığı");
  const Rect field{row.x + 114, row.y, 260, row.height};
  adminNotice->title =
      Gui::TextField(FieldBox(field), "adm_ntitle", adminNotice->title, NoticeBoard::MaxTitleLen,
                     FieldStyle.NoBackground().Size(14).Align(Anchor::MiddleLeft).Colored(TitleColor));
  const Rect state = field.Moved(field.width + 14, 0);
  if (published.IsEmpty()) return AdminHint(state, "Panoda şu an duyuru yok.", 12, 0.5f);
  const std::string by = published.by.empty() ? "" : " (" + published.by + ")";
  AdminLabel(state, "Yayında: " + published.updated + by, 12, AdminLiveColor);
}

void NoticeEditor::DrawLines(const Rect& box) {
  DrawBox(box);
  const std::vector<NoticeLine>& lines = adminNotice->lines;
  const float width = box.width - 22;
  // The 40 is room for the add button below the rows. The sum must use the same heights and gaps
  // as the loop that draws, or the end of the list could not be scrolled to.
  float height = 40;
  for (const NoticeLine& line : lines) height += RowHeight(line, width) + RowGap;

  const ScrollList list("adm_notice", box.Inset(4), adminNoticeScroll, {width, height});
  // A click is only noted in the loop and carried out after it. Removing or swapping lines at once
  // would change the vector while its rows are still being drawn by index.
  std::pair clicked{RowAction::None, 0};
  float y = 0;
  for (int i = 0; i < Count(lines); ++i) {
    const Rect row{0, y, width, RowHeight(lines[i], width)};
    if (const RowAction action = DrawLine(row, i); action != RowAction::None) clicked = {action, i};
    y = row.Bottom() + RowGap;
  }
  if (AdminButton({0, y + 2, 160, 30}, "+ Satır Ekle", GreenLook, Count(lines) < NoticeBoard::MaxLines))
    AddLine();
  AdminHint({170, y + 2, 120, 30}, fmt::format("{}/{} satır", Count(lines), NoticeBoard::MaxLines), 11,
            0.45f);
  if (clicked.first != RowAction::None) Apply(clicked.first, clicked.second);
}

NoticeEditor::RowAction NoticeEditor::DrawLine(const Rect& row, int index) {
  // The control is named by position and not by line, which is why methods that move lines also
  // clear the focus.
  const std::string control = fmt::format("adm_notice_line{}", index);
  // A press anywhere in the row selects it, its buttons included, and so does typing in it.
  if (Gui::PressedIn(row) || Gui::HasFocus(control)) adminNoticeSel = index;
  if (index == adminNoticeSel) {
    UiDraw::Panel(row, {0.45f, 0.32f, 0.1f, 0.45f}, 1, AdminTitleColor.WithAlpha(0.9f));
  } else {
    UiDraw::Rect(row, White.WithAlpha(index % 2 ? 0.02f : 0.04f));
  }
  UiDraw::Label({0, row.y + 2, 22, 26}, std::to_string(index + 1), 11, White.WithAlpha(0.5f),
                Anchor::MiddleCenter);
  DrawLineText(row, control, adminNotice->lines[index]);

  RowAction action = RowAction::None;
  const Rect up{row.width - 64, row.y + 4, 20, 22};
  // Up is off for the first line and Down for the last, so Apply can step by one without checking
  // the range.
  if (AdminButton(up, "▲", BrownLook, index > 0)) action = RowAction::Up;
  if (AdminButton(up.Moved(21, 0), "▼", BrownLook, index + 1 < Count(adminNotice->lines)))
    action = RowAction::Down;
  if (AdminButton(up.Moved(42, 0), "X", RedLook)) action = RowAction::Remove;
  return action;
}

// It looks like the selected line, and follows it.
void NoticeEditor::AddLine() {
  std::vector<NoticeLine>& lines = adminNotice->lines;
  NoticeLine line = lines.empty() ? NoticeLine{} : lines[adminNoticeSel++];
  line.text.clear();
  line.copy = false;
  lines.insert(lines.begin() + adminNoticeSel, line);
  // The focused text box would otherwise pull the selection back to its own row at the next draw.
  Gui::ClearFocus();
}

void NoticeEditor::Apply(RowAction action, int index) {
  std::vector<NoticeLine>& lines = adminNotice->lines;
  if (action == RowAction::Remove) {
    lines.erase(lines.begin() + index);
    // Removing the last of three lines leaves two, so a selection of 2 becomes 1. When no lines
    // are left, the inner max keeps it at 0 and not -1.
    adminNoticeSel = std::min(adminNoticeSel, std::max(0, Count(lines) - 1));
  } else {
    adminNoticeSel = index + (action == RowAction::Up ? -1 : 1);
    std::swap(lines[index], lines[adminNoticeSel]);
  }
  Gui::ClearFocus();
}

void NoticeEditor::DrawFormatPanel(const Rect& panel) {
  DrawBox(panel);
  const Rect inner = panel.Inset(10, 8);
  float y = inner.y;
  if (!adminNotice->lines.empty()) {
    AdminLabel({inner.x, y, inner.width, 20}, fmt::format("{}. satırın biçimi", adminNoticeSel + 1), 13,
               TitleColor);
    // The controls edit the draft's line in place and give the y where they end, so the preview
    // takes whatever height is left.
    y = DrawNoticeFormat(inner.Moved(0, 24), adminNotice->lines[adminNoticeSel]);
  }
  DrawPreview({inner.x, y, inner.width, inner.Bottom() - y});
}

void NoticeEditor::DrawPreview(const Rect& area) {
  const Rect box{area.x, area.y + 22, area.width, area.height - 22};
  const Rect header{box.x, box.y, box.width, 24};
  if (box.height < header.height) return;
  AdminHint({area.x, area.y, area.width, 20}, "Önizleme (oyuncuların göreceği)", 12, 0.6f);
  UiDraw::Rect(box, {0.06f, 0.04f, 0.03f, 0.85f});
  UiDraw::Rect(header, {0.3f, 0.07f, 0.05f, 0.97f});
  AdminLabel(header.Inset(8, 0), IsBlank(adminNotice->title) ? NoticeBoard::DefaultTitle : adminNotice->title,
             13, TitleColor);

  // Lines wrap at NoticeWidth, or earlier where the panel is narrower than that.
  const float width = std::min(box.width - 22, NoticeWidth);
  const Rect view{box.x + 8, header.Bottom() + 4, box.width - 12,
                  std::max(0.0f, box.height - header.height - 8)};
  ScrollList list("adm_notice_preview", view, adminNoticePrevScroll,
                  {width, NoticeContentHeight(*adminNotice, width)});
  const Rect hovered = DrawNoticeLines(*adminNotice, width, session.windows);
  // The list is ended by hand, so that the tip is drawn after it and outside its scroll view.
  list.End();
  DrawCopyTip(hovered);
}

void NoticeEditor::DrawButtons(const Rect& row) {
  if (AdminButton({row.x, row.y, 200, row.height}, "Yayınla", GreenLook, !adminNotice->IsEmpty())) {
    Gui::ClearFocus();
    session.Send(CmdAdminNoticePublish, {ToJson(*adminNotice)});
  }
  const Rect restore{row.x + 210, row.y, 220, row.height};
  const Rect remove = restore.Moved(230, 0);
  // Taking the board down goes through the publish command too, with a board that has a title and
  // no lines. The draft itself is untouched and can be published again.
  if (removeButton.Draw(remove, "Panoyu Kaldır", RedLook, !published.IsEmpty()))
    session.Send(CmdAdminNoticePublish, {ToJson(NoticeBoard{.title = adminNotice->title})});
  // Drawn after the remove button, though it stands to its left: that button reads the draft's
  // title, and nothing may read the draft once it is reset. The next draw makes a new one from the
  // published board.
  if (AdminButton(restore, "Yayındakini Geri Getir", {{0.15f, 0.3f, 0.55f, 1}, BlueBtnHi})) {
    Gui::ClearFocus();
    adminNotice.reset();
  }
  // The narrowest window has no room for it.
  if (const float room = row.Right() - remove.Right() - 10; room > 150) {
    AdminNote({remove.Right() + 10, row.y}, room,
              "Yayınlanınca oyundaki herkesin ekranının sağ altında açılır; sunucu yeniden başlasa da kalır.",
              11, 0.5f);
  }
}

}  // namespace saltmere
