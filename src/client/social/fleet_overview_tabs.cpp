// The tabs that present a fleet: its details, its log and its description.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/social/fleet_protocol.h"

namespace saltmere {

using namespace FleetLook;

namespace {

// Draws a fleet's details, its filtered log and its description, which officers can edit. The log
// is first turned into two parallel lists, lines and row heights, which the scrolling list then
// draws by index. The description is edited in a copy, fleetDescEdit: while fleetDescDirty is set,
// FollowView leaves that copy alone, and saving or cancelling clears the flag.
constexpr const char* NoDescription = "Henüz açıklama yazılmamış.";
constexpr float DetailsHeight = 190;
constexpr float LogRowHeight = 22;
constexpr int LogTextSize = 11;

struct LogCells {
  Rect time;
  Rect who;
  Rect what;
};

constexpr float TimeWidth = 92;

// The time and the member stand on the row's first line; what was done may take more lines.
LogCells CellsOf(const Rect& row, float whoWidth) {
  // For a row 500 wide at x 0 and a whoWidth of 130, the last cell starts at 92 + 130 = 222 and is
  // 278 wide.
  const float whatX = row.x + TimeWidth + whoWidth;
  return {{row.x + 6, row.y, TimeWidth - 6, LogRowHeight},
          {row.x + TimeWidth, row.y, whoWidth - 4, LogRowHeight},
          {whatX, row.y, row.Right() - whatX, row.height}};
}

// The lines about towers and islands are long: they wrap at the size of the others, and their rows grow.
float RowHeightOf(const Fleets::LogLine& line, float whatWidth) {
  constexpr float Unbroken = 1e6f;
  const TextStyle style = UiFonts::Styled(LabelStyle.Size(LogTextSize).Bold(false));
  // Only what wrapping adds counts: if one line measures 14 and the wrapped text 42, the row grows
  // by 28 to 50. The style must match the one DrawLogLine draws with, or the text would not fit
  // its row.
  const float extra =
      Gui::TextHeight(line.what, style, whatWidth) - Gui::TextHeight(line.what, style, Unbroken);
  return LogRowHeight + std::max(0.0f, extra);
}

bool Passes(const Fleets::LogLine& line, const FleetLogFilter& filter) {
  if (line.cat == Fleets::LogDonate) return filter.fleetLogDonate;
  if (line.cat == Fleets::LogSpend) return filter.fleetLogSpend;
  // A line of any other category stays hidden, whatever the filter says.
  return line.cat == Fleets::LogMember && filter.fleetLogMember;
}

void DrawLogLine(const LogCells& cells, const Fleets::LogLine& line) {
  const Color color = line.cat == Fleets::LogDonate  ? PaleGreen
                      : line.cat == Fleets::LogSpend ? Color{1, 0.75f, 0.45f, 1}
                                                     : White;
  Text(cells.time, line.time, 10, Faint(0.55f));
  Text(cells.who, line.who, LogTextSize, PaleGold);
  UiDraw::LabelWrap(cells.what, line.what, LogTextSize, color, Anchor::MiddleLeft, false);
}

void DrawDetails(const Rect& r, const Fleets::View& view) {
  FleetPanel(r, "Ayrıntılar");
  const Rect row{r.x + 14, r.y + 36, r.width - 28, 24};
  BoldText(row, fmt::format("[{}] {}", view.tag, view.name), 16, Amber);
  const std::pair<const char*, std::string> facts[] = {
      {"Kuruluş", view.created},
      {"Üyeler", fmt::format("{} / {}", Count(view.members), Fleets::MaxMembers)},
      {"Amiral", view.leader},
      {"Rütben", RankTitle(view.myRank)},
  };
  // The facts start 72 below the panel's top, and the fourth ends at 72 + 4 * 24 = 168, inside
  // DetailsHeight. A fifth would end at 192 and stick out.
  for (int i = 0; i < Count(facts); ++i)
    Fact(row.Moved(0, 36 + i * row.height), 120, facts[i].first, facts[i].second);
}

void DrawDescription(const Rect& r, const std::string& text, int size) {
  Paragraph(r, text.empty() ? NoDescription : text, size, Faint(text.empty() ? 0.45f : 1));
}

}  // namespace

void DrawFleetLog(FleetDesk& desk, const Rect& r, const FleetLogFilter& filter) {
  // A log 400 wide gives the names 112; from about 464 on they stay at 130 and the text gets the
  // rest.
  const float whoWidth = std::min(0.28f * r.width, 130.0f);
  const Rect head{r.x, r.y, r.width, LogRowHeight};
  const LogCells titles = CellsOf(head, whoWidth);
  UiDraw::Rect(head, Strip);
  BoldText(titles.time, "Tarih", 11, HeadText);
  BoldText(titles.who, "Üye", 11, HeadText);
  BoldText(titles.what, "İşlem", 11, HeadText);

  const Rect list = Below(r, head.height + 2);
  // The scroll bar's room is taken off before measuring, since text wraps sooner in a narrower row
  // and would need more height.
  const float whatWidth = CellsOf({0, 0, list.width - ScrollBarRoom, 0}, whoWidth).what.width;
  std::vector<const Fleets::LogLine*> lines;
  std::vector<float> heights;
  // Walks the log backwards, so its last entry comes first. Line and height are pushed together
  // because one index serves both lists.
  for (auto line = desk.fleetView.log.rbegin(); line != desk.fleetView.log.rend(); ++line) {
    if (!Passes(*line, filter)) continue;
    lines.push_back(&*line);
    heights.push_back(RowHeightOf(*line, whatWidth));
  }
  if (lines.empty()) return Notice(list, "Kayıt yok.", 12, 0.45f);
  List(list, "fleet_log", desk.fleetLogScroll, heights, [&](int i, const Rect& row) {
    if (i % 2 == 0) UiDraw::Rect(row, Faint(0.03f));
    DrawLogLine(CellsOf(row, whoWidth), *lines[i]);
  });
}

void FleetOverviewTab::DrawFleetOverview(const Rect& content) {
  const auto [left, right] = SplitColumns(content, 0.48f);
  DrawDetails({left.x, left.y, left.width, DetailsHeight}, desk.fleetView);
  const Rect about = Below(left, DetailsHeight + Gap);
  FleetPanel(about, "Açıklama");
  DrawDescription(Below(about, 22).Inset(12, 10), desk.fleetView.desc, 12);

  FleetPanel(right, "Seyir Defteri");
  const float x = right.x + 10, y = right.y + 30;
  // The boxes are read before the log is drawn, so a change filters it in the same pass.
  filter.fleetLogDonate = FleetCheck({x, y, 100, 22}, "Bağışlar", filter.fleetLogDonate);
  filter.fleetLogSpend = FleetCheck({x + 104, y, 110, 22}, "Harcamalar", filter.fleetLogSpend);
  filter.fleetLogMember = FleetCheck({x + 218, y, 140, 22}, "Üye işlemleri", filter.fleetLogMember);
  DrawFleetLog(desk, {right.x + 4, right.y + 58, right.width - 8, right.height - 62}, filter);
}

void FleetDescTab::FollowView() {
  if (!fleetDescDirty) fleetDescEdit = desk.fleetView.desc;
}

void FleetDescTab::DrawFleetDesc(const Rect& content) {
  FleetPanel(content, "Açıklama");
  const Rect inside = Below(content, 22).Inset(12);
  if (!desk.FleetIsOfficer()) {
    UiDraw::Rect(inside, Black.WithAlpha(0.3f));
    return DrawDescription(inside.Inset(Gap), desk.fleetView.desc, 13);
  }

  const Rect cancel{inside.Right() - 126, inside.Bottom() - 40, 126, 40};
  const Rect save = cancel.Moved(-cancel.width - Gap, 0);
  const Rect field{inside.x, inside.y, inside.width, inside.height - cancel.height - 12};
  const std::string edited = FleetText(field, "fleet_desc", fleetDescEdit, Fleets::MaxDescLength, true);
  // The exchange stores the new text and returns the old one to compare. Typing the original text
  // again does not lower the flag.
  if (std::exchange(fleetDescEdit, edited) != edited) fleetDescDirty = true;
  UiDraw::LabelWrap({inside.x, save.y, save.x - inside.x - Gap, save.height},
                    "Açıklamayı Amiral ve Subaylar yazıp değiştirebilir. Tüm üyeler görür.", 11, Faint(0.55f),
                    Anchor::MiddleLeft, false);

  // Both buttons are called before either result is tested, so a click on one does not keep the
  // other from being drawn.
  const bool saved = Button(save, "Kaydet", Green, fleetDescDirty);
  const bool cancelled = Button(cancel, "Vazgeç", Red, fleetDescDirty);
  if (!saved && !cancelled) return;
  Gui::ClearFocus();
  // Must come before FollowView, which copies nothing while the flag is set; cancelling would
  // otherwise keep the edited text.
  fleetDescDirty = false;
  if (saved) desk.session.Send(CmdFleetSetDesc, fleetDescEdit);
  if (cancelled) FollowView();
}

}  // namespace saltmere
