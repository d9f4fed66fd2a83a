/*
 * Shows the ranking in three pages: the list with its category filter, the player's own place, and
 * the achievement points. Drawing the tab is what sends requests, on whichever page is open, and
 * the answers arrive through a handler that replaces the stored view. Until a view has come, the
 * list shows a loading text and the own place page gets a null pointer. Choosing another category
 * drops the view and makes a new request due.
 */
#include "client/progress/ranking_tab.h"

#include "client/progress/own_rank.h"
#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/data/ranks.h"
#include "game/progress/protocol.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr std::array PageNames{"Sıralama Listesi", "Sıralamadaki Yerin", "Başarı Puanı"};
constexpr float RowPitch = 26;
constexpr float RowHeight = 24;
constexpr float CategoryPitch = 30;
constexpr Color OwnRow{1, 0.88f, 0.5f, 1};

// The table of one view, drawn from the top down.
class RankTable {
 public:
  // The row is a cursor: it starts as the head's rectangle, and DrawHead turns it into the first
  // row. DrawHead must therefore run before any rows, and DrawTip after all of them.
  RankTable(const Rect& head, bool withTiers) : row(head), withTiers(withTiers) {}

  void DrawHead() {
    UiDraw::Rect(row, Black.WithAlpha(0.5f));
    DrawTexts("Sıra", "Adı", "Miktar", Caption, true);
    if (withTiers) UiDraw::Label(TierCell(), "Rütbe", 13, Caption, Anchor::MiddleCenter);
    row = Line(row, row.height + 2, RowHeight);
  }

  void DrawRows(const std::vector<RankRow>& players) {
    for (const RankRow& player : players) {
      // The stripe follows the player's place, not the position in the table, so place 57 is dark
      // wherever it is drawn.
      const Color stripe = player.pos % 2 == 1 ? Black.WithAlpha(0.3f) : White.WithAlpha(0.04f);
      UiDraw::Rect(row, player.me ? Gold.WithAlpha(0.28f) : stripe);
      DrawTexts(N0(player.pos), player.name, N0(player.value), player.me ? OwnRow : Parchment, player.me);
      if (withTiers) DrawTier(player.tier);
      row.y += RowPitch;
    }
  }

  void DrawSeparator() {
    UiDraw::Rect(Line(row, 1, 1), GoldDim);
    row.y += 6;
  }

  void DrawTip() const {
    // The tip waits until the rows are done, or later rows would paint over it. Tier 0 stands for
    // no icon under the pointer.
    if (hoveredTier > 0) DrawTipBox(hoveredIcon, RankNameOf(hoveredTier));
  }

 private:
  Rect TierCell() const { return Rect::Centered({row.x + 76, row.Center().y}, RowHeight - 4, RowHeight - 4); }

  void DrawTexts(std::string_view place, std::string_view name, std::string_view value, Color color,
                 bool bold) const {
    UiDraw::Label(row.Moved(10, 0), place, 13, color, Anchor::MiddleLeft, bold);
    // The tier icon covers 66 to 86 from the row's left edge, so names move from 60 to 104 to
    // clear it.
    UiDraw::Label(row.Moved(withTiers ? 104 : 60, 0), name, 13, color, Anchor::MiddleLeft, bold);
    UiDraw::Label({row.Right() - 170, row.y, 160, row.height}, value, 13, color, Anchor::MiddleRight, bold);
  }

  void DrawTier(int tier) {
    DrawIcon(TierCell(), RankIcon(tier));
    if (!WantsTip(TierCell())) return;
    hoveredTier = tier;
    hoveredIcon = TierCell();
  }

  Rect row;
  bool withTiers;
  int hoveredTier = 0;
  Rect hoveredIcon;
};

}  // namespace

RankingTab::RankingTab(Session& session) : session(session) {
  // The handler keeps a pointer to this tab, so the tab must stay at the same address for as long
  // as calls can arrive. Text that fails to parse leaves the last view in place.
  session.net.OnCall(TargetRankingData, [this](const JsonText& json) {
    if (auto view = ParseJson<RankView>(json.text)) rankView = std::move(view);
  });
}

void RankingTab::DrawRankingTab(const Rect& body) {
  if (nextRankReq.Due(Gui::Time())) session.Send(CmdRankingRequest, rankCat);
  for (int page = 0; page < Count(PageNames); ++page) {
    // Tabs 170 wide stand 174 apart, at -174, 0 and 174 from the centre.
    const Rect tab = Middle(body, 0, 170, 26).Moved(174.0f * (page - 1), 0);
    if (Tab(tab, PageNames[page], page == rankSubTab)) rankSubTab = page;
  }

  Rect area = Below(body, 34);
  if (rankSubTab == OwnPlacePage) return DrawMyRank(area, rankView ? &*rankView : nullptr, session.ship);
  if (rankSubTab == AchievementsPage) return DrawBpPanel(area, session.ship.achievementPoints);
  DrawFilter(CutLeft(area, 200));
  DrawRankList(area);
}

void RankingTab::DrawFilter(const Rect& column) {
  DrawColumn(column, "Filtre");
  Rect button = Line(column, 36, 26, 10);
  for (int category = 0; category < Count(RankCategories); ++category) {
    const bool current = category == rankCat;
    // Tab has to stand left of the && because it also draws the button; the other way round, the
    // current category would vanish. Clicking the current one again must not drop its view.
    if (Tab(button, fmt::format("{}{}", current ? "✓ " : "", RankCategories[category]), current) &&
        !current) {
      rankCat = category;
      // The request goes out on the next draw, as the check for it sits at the top of
      // DrawRankingTab.
      nextRankReq.MakeDue();
      rankView.reset();
    }
    button.y += CategoryPitch;
  }
  if (column.Bottom() - button.y <= 30) return;
  UiDraw::LabelWrap(button.Moved(0, 2),
                    "Rütbe, rütbe puanı sıralamasına göre verilir. Liste 30 saniyede bir güncellenir.", 11,
                    Caption, Anchor::UpperLeft, Regular);
}

void RankingTab::DrawRankList(const Rect& column) const {
  DrawColumn(column, "Sıralama");
  // The tier column follows the category of the view that came, not the one chosen in the filter.
  // It is also shown while nothing has come yet.
  RankTable table(Line(column, 36, 22, 10), !rankView || rankView->cat == RankScoreCategory);
  table.DrawHead();
  if (!rankView || rankView->top.empty()) {
    return UiDraw::Label(column, rankView ? "Henüz sıralamada oyuncu yok." : "Yükleniyor...", 14,
                         White.WithAlpha(0.6f), Anchor::MiddleCenter);
  }
  table.DrawRows(rankView->top);
  if (!rankView->near.empty()) table.DrawSeparator();
  table.DrawRows(rankView->near);
  table.DrawTip();
}

}  // namespace saltmere
