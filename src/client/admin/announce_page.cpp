/*
 * Sends announcements to the players in one of three ways, each on its own tab: a chat line, a
 * text on the screen for a set time, or the notice board. The chat and screen tabs edit the same
 * text, so a draft survives a change between them. The name and colours go out with the chat line
 * alone, and the duration with the screen text alone. The board is left entirely to its own
 * editor.
 */
#include "client/admin/announce_page.h"

#include "client/admin/admin_widgets.h"
#include "client/admin/color_rows.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"
#include "game/data/calendar.h"
#include "game/social/chat_records.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr float RowHeight = 28;
constexpr float LabelWidth = 120;
constexpr int MaxNameLength = 24;
constexpr int MaxMinutes = 1440;
constexpr int PresetMinutes[] = {1, 5, 15, 60};
constexpr const char* TextControl = "adm_ann_text";
constexpr Color DefaultNameColor{1, 0.85f, 0.3f, 1};
constexpr Color DefaultTextColor{1, 0.92f, 0.6f, 1};

struct TabTexts {
  const char* name;
  const char* hint;
};

// The order must match the Tab enum, because DrawTabs turns an index into a Tab and a Tab back
// into an index. A further tab also needs its case in Draw.
constexpr TabTexts Tabs[] = {
    {"Sohbet Duyurusu", "Sadece sohbet penceresine yazılır, ekrana gelmez."},
    {"Ekran Duyurusu", "Herkesin ekranının üstünde, seçtiğin süre boyunca görünür."},
    {"Duyuru Panosu", "Sağ alttaki duyuru penceresi (kalıcı, üst menüdeki i butonu)."},
};

}  // namespace

void AnnouncePage::Draw(const Rect& area) {
  const float top = AdminColumn(area, "Duyuru");
  DrawTabs({area.x + 16, top, area.width - 32, RowHeight});
  const Rect body{area.x + 16, top + 36, area.width - 32, area.Bottom() - top - 36};
  switch (tab) {
    case Tab::Chat: return DrawChatTab(body);
    case Tab::Screen: return DrawScreenTab(body);
    case Tab::Board: return notices.DrawAdminNoticeBoard(body);
  }
}

void AnnouncePage::DrawTabs(const Rect& row) {
  Rect button{row.x, row.y, 170, row.height};
  for (int i = 0; i < Count(Tabs); ++i, button.x += 178) {
    if (AdminButton(button, Tabs[i].name, ChoiceLook(tab == Tab(i)))) tab = Tab(i);
  }
  // The loop has left button.x one step past the last tab, so the hint takes the rest of the row.
  // A click has already changed the tab by now, and the hint follows it in the same frame.
  const float x = button.x + 4;
  UiDraw::LabelWrap({x, row.y, row.Right() - x, row.height}, Tabs[static_cast<int>(tab)].hint, 12,
                    White.WithAlpha(0.6f), Anchor::MiddleLeft, false);
}

void AnnouncePage::DrawChatTab(const Rect& area) {
  const Rect row{area.x, area.y, area.width, RowHeight};
  DrawSpeaker(row);
  adminAnnNameColor = AnnColorRow(row.Moved(0, 34), "İsim rengi", adminAnnNameColor);
  adminAnnTextColor = AnnColorRow(row.Moved(0, 66), "Metin rengi", adminAnnTextColor);
  // Drawn before the text area, so it shows the text as it stood in the previous frame, but the
  // name and colours of this one.
  DrawPreview({area.x, area.y + 100, area.width, 24});
  const float y = DrawText(area.x, area.y + 132, area.width);
  if (!AdminButton({area.x, y, 220, 38}, "Sohbete Gönder", GreenLook, !IsBlank(adminAnnounceText))) return;
  Gui::ClearFocus();
  session.Send(CmdAdminChatAnnounce, adminAnnounceText, adminAnnounceName, adminAnnNameColor,
               adminAnnTextColor);
}

void AnnouncePage::DrawSpeaker(const Rect& row) {
  AdminLabel({row.x, row.y, LabelWidth, row.height}, "Görünecek isim");
  const Rect field{row.x + 124, row.y, 220, row.height};
  // The name is typed in the colour it will have. A packed colour of 0 is what the colour row
  // gives for the default, hence the fallback colour here and in the preview.
  const TextStyle style = FieldStyle.NoBackground()
                              .Size(14)
                              .Align(Anchor::MiddleLeft)
                              .Colored(UnpackColor(adminAnnNameColor, DefaultNameColor));
  adminAnnounceName =
      Gui::TextField(FieldBox(field), "adm_ann_name", adminAnnounceName, MaxNameLength, style);
  AdminHint(field.Moved(field.width + 10, 0), "Boş bırakılırsa \"DUYURU\" yazar.", 11, 0.5f);
}

void AnnouncePage::DrawPreview(const Rect& bar) const {
  UiDraw::Rect(bar, {0.06f, 0.04f, 0.03f, 0.9f});
  AdminHint(bar.Moved(6, 0), "Önizleme:", 11, 0.5f);
  // A blank name is previewed as "DUYURU:", and spaces around any other name are dropped, so "
  // Kaptan " becomes "Kaptan:".
  const std::string name = (IsBlank(adminAnnounceName) ? "DUYURU" : Trim(adminAnnounceName)) + ":";
  Gui::BeginClip(bar);
  AdminLabel(bar.Moved(80, 0), name, 12, UnpackColor(adminAnnNameColor, DefaultNameColor));
  // The text starts 6 past the measured end of the name, which itself starts at 80. Line breaks
  // become spaces to keep it on one line, and the clip cuts off what runs beyond the bar.
  UiDraw::Label(bar.Moved(86 + UiDraw::TextWidth(name, 12), 0),
                adminAnnounceText.empty() ? "..." : Replace(adminAnnounceText, "\n", " "), 12,
                UnpackColor(adminAnnTextColor, DefaultTextColor), Anchor::MiddleLeft, false);
  Gui::EndClip();
}

float AnnouncePage::DrawText(float x, float y, float width) {
  const Rect box{x, y, width, 96};
  adminAnnounceText = Gui::TextArea(FieldBox(box), TextControl, adminAnnounceText, MaxChatLength,
                                    FieldStyle.NoBackground().Size(14).Wrap());
  // The prompt also disappears on focus, so that it does not lie under the caret.
  if (adminAnnounceText.empty() && !Gui::HasFocus(TextControl))
    AdminHint({x + 8, y + 4, width, 20}, "Duyuru metnini yaz...", 13, 0.35f);
  UiDraw::Label({x, box.Bottom() + 2, width, 16},
                fmt::format("{}/{}", TextLength(adminAnnounceText), MaxChatLength), 10, White.WithAlpha(0.5f),
                Anchor::MiddleRight, false);
  // Leaves room for the counter under the box. With the 96 high box, what follows starts 120 below
  // the given y.
  return box.Bottom() + 24;
}

void AnnouncePage::DrawScreenTab(const Rect& area) {
  const float y = DrawText(area.x, area.y + 4, area.width);
  DrawDuration({area.x, y});

  const int seconds = adminAnnounceMin * 60 + adminAnnounceSec;
  const Rect button{area.x, y + 44, 200, 38};
  // Both a duration and some visible text are required. 1 min 30 s is sent as 90 seconds, and 0
  // min 0 s disables the button.
  if (AdminButton(button, "Yayınla", GreenLook, seconds > 0 && !IsBlank(adminAnnounceText))) {
    Gui::ClearFocus();
    session.Send(CmdAdminAnnounce, adminAnnounceText, seconds);
  }
  // Removal uses the same command with an empty text and 0 seconds, a pair that the publish button
  // cannot send.
  if (AdminButton(button.Moved(210, 0), "Duyuruyu Kaldır", RedLook)) session.Send(CmdAdminAnnounce, "", 0);

  // The end time is on the clock of Gui::Time. The remainder is rounded up, so the last 0.2
  // seconds still read as 1 and the line goes away at 0.
  const double left = session.announceUntil - Gui::Time();
  if (session.announceText.empty() || left <= 0) return;
  UiDraw::LabelWrap(
      {area.x, button.y + 46, area.width, 20},
      fmt::format("Şu an yayında (kalan {}): {}", FormatSecs(CeilToInt(left)), session.announceText), 12,
      AdminLiveColor, Anchor::UpperLeft, false);
}

void AnnouncePage::DrawDuration(Vec2 corner) {
  AdminLabel({corner.x, corner.y, LabelWidth, RowHeight}, "Görünme süresi");
  const Rect box{corner.x + 124, corner.y, 64, RowHeight};
  adminAnnounceMin = AdminSmallBox(box, "adm_ann_min", adminAnnounceMin, 0, MaxMinutes);
  AdminLabel(box.Moved(68, 0), "dk");
  adminAnnounceSec =
      UiDraw::IntField(FieldBox(box.Moved(100, 0)), "adm_ann_sec", adminAnnounceSec, 0, 59, 2, AdminNumStyle);
  AdminLabel(box.Moved(168, 0), "sn");

  Rect preset = box.Moved(210, 0);
  for (const int minutes : PresetMinutes) {
    // A preset replaces both fields: after 2 min 30 s, the 5 minute button leaves 5 min 0 s. The
    // boxes were drawn earlier in this frame, so they show it in the next.
    if (AdminButton(preset, FormatDuration(minutes), BrownLook)) {
      Gui::ClearFocus();
      adminAnnounceMin = minutes;
      adminAnnounceSec = 0;
    }
    preset.x += 70;
  }
}

}  // namespace saltmere
