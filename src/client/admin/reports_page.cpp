/*
 * Lists the players' reports in rows whose height depends on their text, with the moderator's
 * buttons at the right. Each Draw first measures all the rows, because the scroll list needs the
 * total height before any row is drawn, and then draws those in view with the same sizes. The
 * reports belong to social.reports; the buttons only send commands or hand a report or its target
 * on to the panel, the player menu or the chat.
 */
#include "client/admin/reports_page.h"

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"
#include "client/social/social_windows.h"
#include "client/ui/session.h"
#include "game/admin/protocol.h"
#include "game/social/protocol.h"

namespace saltmere {
namespace {

constexpr float RowGap = 6;
// What the buttons take from the width of a row's texts.
constexpr float ButtonRoom = 270;
constexpr float DeletedLineHeight = 18;
constexpr TextStyle ReasonStyle = LabelStyle.Size(12);
constexpr TextStyle QuoteStyle = ReasonStyle.Italic().Colored({1, 0.92f, 0.7f, 1});

struct RowSizes {
  float reason;
  float quote;
  float whole;
};

std::string QuoteText(const ChatReport& report) {
  return fmt::format("Şikayet edilen yazı ({}): “{}”", report.quoteTime, report.quote);
}

// The widths and styles must be those that DrawReport uses, or wrapped text would spill out of its
// row.
RowSizes Measure(const ChatReport& report, float textWidth) {
  const bool quoted = !report.quote.empty();
  const float reason = Gui::TextHeight(report.reason, ReasonStyle, textWidth);
  // The quote is drawn inset by 4 at each side and 2 above and below, hence 8 less width and 4
  // more height.
  const float quote = quoted ? Gui::TextHeight(QuoteText(report), QuoteStyle, textWidth - 8) + 4 : 0;
  const float texts = reason + quote + 30 + (report.deletedBy.empty() ? 0 : DeletedLineHeight);
  // The minimum keeps room for the buttons, which start 6 below the row's top: two lines of them
  // end at 62, and the third, for a quote, at 92. A reason of 15 and a quote of 20 need only 65,
  // so the row becomes 96 high.
  return {reason, quote, std::max(quoted ? 96.0f : 64.0f, texts)};
}

void DrawReport(const Rect& row, const ChatReport& report, const RowSizes& sizes) {
  if (report.read) {
    UiDraw::Panel(row, {0.1f, 0.08f, 0.06f, 1}, 1, Gold.WithAlpha(0.3f));
  } else {
    UiDraw::Panel(row, {0.3f, 0.08f, 0.06f, 1}, 1, {1, 0.5f, 0.4f, 0.9f});
  }
  const float width = row.width - ButtonRoom;
  if (!report.deletedBy.empty()) {
    // Drawn before the texts, so that it darkens the panel and not the writing.
    UiDraw::Rect(row, Black.WithAlpha(0.35f));
    AdminLabel({8, row.Bottom() - DeletedLineHeight, width, 16},
               fmt::format("Yardımcı admin {} tarafından silindi (sadece sen görüyorsun)", report.deletedBy),
               11, {1, 0.6f, 0.3f, 1});
  }
  AdminLabel({8, row.y + 4, width, 20},
             fmt::format("{}{} [ID {}]  →  {} [ID {}]   •   {}", report.read ? "" : "● ", report.fromName,
                         report.fromId, report.targetName, report.targetId, report.time),
             12, report.read ? AdminHeadingColor : Color{1, 0.7f, 0.6f, 1});
  const Rect reason{8, row.y + 26, width, sizes.reason};
  Gui::Label(reason, report.reason, ReasonStyle);
  if (report.quote.empty()) return;
  const Rect quote{8, reason.Bottom(), width, sizes.quote};
  UiDraw::Rect(quote, Black.WithAlpha(0.3f));
  Gui::Label(quote.Inset(4, 2), QuoteText(report), QuoteStyle);
}

}  // namespace

void ReportsPage::OnChosen() { panel.session.Send(CmdAdminReports); }

void ReportsPage::Draw(const Rect& area) {
  const std::vector<ChatReport>& reports = social.reports.Reports();
  const float top = AdminColumn(area, fmt::format("Şikayetler  ({} kayıt, {} okunmamış)", Count(reports),
                                                  social.reports.ReportUnread()));
  const float width = area.width - 24;
  std::vector<RowSizes> sizes;
  float height = 0;
  for (const ChatReport& report : reports)
    height += sizes.emplace_back(Measure(report, width - ButtonRoom)).whole + RowGap;

  const ScrollList list("adm_reports", {area.x + 4, top, area.width - 8, area.Bottom() - top - 4},
                        adminReportScroll, {width, height});
  if (reports.empty())
    UiDraw::Label({0, 10, width, 24}, "Şikayet yok", 13, White.WithAlpha(0.5f), Anchor::MiddleCenter);
  float y = 0;
  // Backwards, to put the last report on top; sizes has the same order as reports, so one index
  // serves both.
  for (int i = Count(reports) - 1; i >= 0; --i) {
    const Rect row{0, y, width, sizes[i].whole};
    // Moved on before the visibility check, since a row that is skipped still takes up its room.
    y = row.Bottom() + RowGap;
    if (!Gui::IsVisible(row)) continue;
    DrawReport(row, reports[i], sizes[i]);
    DrawButtons({width - 244, row.y + 6}, reports[i]);
  }
}

void ReportsPage::DrawButtons(Vec2 corner, const ChatReport& report) {
  const Rect left{corner.x, corner.y, 130, 26};
  const Rect right{corner.x + 136, corner.y, 100, 26};
  // Without a positive id there is no player to load, and the click does nothing.
  if (AdminButton(left, "Oyuncuyu Getir", BlueLook) && report.targetId > 0) panel.EditPlayer(report.targetId);
  ModMenuButton(right, social.playerMenu, report.targetName, report.targetId);
  // The flag tells the two actions apart: false marks the report as read, true deletes it.
  if (AdminButton(left.Moved(0, 30), "Okundu", GreenLook, !report.read))
    panel.session.Send(CmdAdminReportAction, report.id, false);
  if (AdminButton(right.Moved(0, 30), "Sil", RedLook))
    panel.session.Send(CmdAdminReportAction, report.id, true);
  if (report.quote.empty()) return;
  if (AdminButton({corner.x, corner.y + 60, 236, 26}, "Sohbette Göster",
                  {{0.35f, 0.25f, 0.05f, 1}, {0.52f, 0.38f, 0.1f, 1}}))
    social.chat.ShowReport(report);
}

}  // namespace saltmere
