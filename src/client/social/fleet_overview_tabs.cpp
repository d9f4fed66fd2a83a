// The tabs that present a fleet: its details, its log and its description.
#include "client/social/fleet_tabs.h"
#include "client/social/fleet_widgets.h"
#include "client/ui/session.h"
#include "game/social/fleet_protocol.h"

namespace saltmere {

using namespace FleetLook;

namespace {

constexpr const char* NoDescription = "Henüz açıklama yazılmamış.";
constexpr float DetailsHeight = 190;
constexpr float LogRowHeight = 22;

struct LogCells {
  Rect time;
  Rect who;
  Rect what;
};

LogCells CellsOf(const Rect& row, float whoWidth) {
  constexpr float TimeWidth = 92;
  const float whatX = row.x + TimeWidth + whoWidth;
  return {{row.x + 6, row.y, TimeWidth - 6, row.height},
          {row.x + TimeWidth, row.y, whoWidth - 4, row.height},
          {whatX, row.y, row.Right() - whatX, row.height}};
}

bool Passes(const Fleets::LogLine& line, const FleetLogFilter& filter) {
  if (line.cat == Fleets::LogDonate) return filter.fleetLogDonate;
  if (line.cat == Fleets::LogSpend) return filter.fleetLogSpend;
  return line.cat == Fleets::LogMember && filter.fleetLogMember;
}

void DrawLogLine(const LogCells& cells, const Fleets::LogLine& line) {
  const Color color = line.cat == Fleets::LogDonate  ? PaleGreen
                      : line.cat == Fleets::LogSpend ? Color{1, 0.75f, 0.45f, 1}
                                                     : White;
  Text(cells.time, line.time, 10, Faint(0.55f));
  Text(cells.who, line.who, 11, PaleGold);
  if (UiDraw::TextWidth(line.what, 11, false) <= cells.what.width)
    return Text(cells.what, line.what, 11, color);
  // The lines about towers and islands take two small rows.
  UiDraw::LabelWrap(cells.what.Inset(0, -2), line.what, 9, color, Anchor::MiddleLeft, false);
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
  for (int i = 0; i < Count(facts); ++i)
    Fact(row.Moved(0, 36 + i * row.height), 120, facts[i].first, facts[i].second);
}

void DrawDescription(const Rect& r, const std::string& text, int size) {
  Paragraph(r, text.empty() ? NoDescription : text, size, Faint(text.empty() ? 0.45f : 1));
}

}  // namespace

void DrawFleetLog(FleetDesk& desk, const Rect& r, const FleetLogFilter& filter) {
  const float whoWidth = std::min(0.28f * r.width, 130.0f);
  const Rect head{r.x, r.y, r.width, LogRowHeight};
  const LogCells titles = CellsOf(head, whoWidth);
  UiDraw::Rect(head, Strip);
  BoldText(titles.time, "Tarih", 11, HeadText);
  BoldText(titles.who, "Üye", 11, HeadText);
  BoldText(titles.what, "İşlem", 11, HeadText);

  std::vector<const Fleets::LogLine*> lines;
  for (auto line = desk.fleetView.log.rbegin(); line != desk.fleetView.log.rend(); ++line) {
    if (Passes(*line, filter)) lines.push_back(&*line);
  }
  const Rect list = Below(r, head.height + 2);
  if (lines.empty()) return Notice(list, "Kayıt yok.", 12, 0.45f);
  List(list, {"fleet_log", LogRowHeight, LogRowHeight}, desk.fleetLogScroll, Count(lines),
       [&](int i, const Rect& row) {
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
  if (std::exchange(fleetDescEdit, edited) != edited) fleetDescDirty = true;
  UiDraw::LabelWrap({inside.x, save.y, save.x - inside.x - Gap, save.height},
                    "Açıklamayı Amiral ve Subaylar yazıp değiştirebilir. Tüm üyeler görür.", 11, Faint(0.55f),
                    Anchor::MiddleLeft, false);

  const bool saved = Button(save, "Kaydet", Green, fleetDescDirty);
  const bool cancelled = Button(cancel, "Vazgeç", Red, fleetDescDirty);
  if (!saved && !cancelled) return;
  Gui::ClearFocus();
  fleetDescDirty = false;
  if (saved) desk.session.Send(CmdFleetSetDesc, fleetDescEdit);
  if (cancelled) FollowView();
}

}  // namespace saltmere
