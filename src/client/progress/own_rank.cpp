/*
 * Draws the player's own standing from a RankView, and separately the milestones of achievement
 * points. DrawMyRank first deals with a view that has not arrived or holds no rank, and only then
 * passes it on to the tiers, the score and the best rank. Tiers count upwards from 1 to RankCount,
 * and the neighbours on either side are the tiers one below and one above. Many sizes are the
 * smaller of a fixed value and what the column's height allows, so that low columns still fit
 * their rows.
 */
#include "client/progress/own_rank.h"

#include "client/progress/sheet.h"
#include "game/data/ranks.h"
#include "game/progress/rank_view.h"
#include "game/progress/standing.h"
#include "game/ship/ship_combat.h"

namespace saltmere {
namespace {

using namespace Sheet;

// Of a neighbouring tier's icon, beside the player's own.
constexpr float NeighbourScale = 0.62f;

// In the lowest tier there is nothing to name below. A negative lowerTop means there is no best
// score to show, so that line is left out.
std::string TierBelowText(const RankView& view) {
  if (view.myTier <= 1) return "En alt rütbedesin";
  const std::string text = fmt::format("Bir alttaki rütbe\n{}", RankNameOf(view.myTier - 1));
  if (view.lowerTop < 0) return text;
  return text + fmt::format("\nen iyisi şu an {} Rütbe Puanı'na sahip", N0(view.lowerTop));
}

std::string TierAboveText(const RankView& view) {
  if (view.myTier >= RankCount) return "En yüksek rütbedesin!";
  const std::string text = fmt::format("Bir üst rütbe\n{}", RankNameOf(view.myTier + 1));
  if (view.upperNeed < 0) return text + "\nbu rütbede kimse yok, bir üst sıraya çık";
  // Passing a score takes one point more than it, so 1500 asks for 1501. The addition saturates,
  // so the largest value does not overflow.
  return text + fmt::format("\nonu geçmek için {} Rütbe Puanı'na ihtiyacın var",
                            N0(SaturatingAdd(view.upperNeed, 1)));
}

// `side` is -1 for the tier below, on the left, and 1 for the tier above.
void DrawNeighbour(const Rect& column, const Rect& ownIcon, int side, int tier, std::string_view text) {
  // The sign of side mirrors the layout. In a column 400 wide, the left arrow moves by -60 and the
  // left icon by -128, and the right ones by the same amounts the other way.
  const float across = static_cast<float>(side) * column.width;
  UiDraw::Label(ownIcon.Moved(across * 0.15f, 0), side < 0 ? "◀" : "▶", 24, GoldDim, Anchor::MiddleCenter);

  const float size = ownIcon.width * NeighbourScale;
  const Rect icon = Middle(ownIcon, 4, size, size).Moved(across * 0.32f, 0);
  const Texture* picture = RankIcon(tier);
  DrawIcon(icon, picture, 0, 0.85f);
  const float width = column.width * 0.3f;
  // Without a picture the caption moves up to the middle of the player's own icon, larger and in
  // bold, since it then stands alone. With one, it hangs 8 below the picture.
  const Rect caption{icon.Center().x - width / 2, picture ? icon.Bottom() + 8 : ownIcon.Center().y - 10,
                     width, 20};
  UiDraw::LabelWrap(caption, text, picture ? 12 : 14, Parchment, Anchor::UpperCenter, !picture);
}

void DrawTiers(const Rect& column, const RankView& view) {
  UiDraw::Label(Line(column, 14, 24), RankNameOf(view.myTier), 16, Heading, Anchor::MiddleCenter);
  // The 80 is for the name above the icon and the place below it. In a column 200 high the icon is
  // 120, and the line with the place ends at 190.
  const float size = std::min(170.0f, column.height - 80);
  const Rect icon = Middle(column, 42, size, size);
  DrawIcon(icon, RankIcon(view.myTier));
  UiDraw::Label(Line(icon, size + 6, 22),
                fmt::format("Sıralamadaki yerin: {} / {}", N0(view.myPos), N0(view.total)), 14, White,
                Anchor::MiddleCenter);
  // The neighbour's number may be 0 here, or RankCount + 1 in the next call. The text functions
  // test myTier themselves, so no name is asked for beyond the ends.
  DrawNeighbour(column, icon, -1, view.myTier - 1, TierBelowText(view));
  DrawNeighbour(column, icon, 1, view.myTier + 1, TierAboveText(view));
}

void DrawScore(const Rect& column, const RankView& view) {
  DrawColumn(column, "Rütbe Puanı");
  // Five lines share the height: the total, three factors and the formula. A column 140 high gives
  // a pitch of 20, with lines from 34 to 134.
  const float pitch = std::min(22.0f, (column.height - 40) / 5);
  Rect line = Line(column, 34, pitch, 16);
  UiDraw::Label(line, "Toplam puan:", 14, White, Anchor::MiddleLeft);
  UiDraw::Label(line.Moved(120, 0), N0(view.myScore), 16, Heading, Anchor::MiddleLeft);
  // The divisors in these texts are written out by hand, apart from XpPerRankPoint and the two
  // factor functions, so a change to either side has to be made in both.
  for (const std::string& step :
       {fmt::format("A = Tecrübe / 100  =  {}", N0(view.xp / XpPerRankPoint)),
        fmt::format("B = 1 + Başarı Puanı / 20  =  {}", Decimal(BpFactor(view.bp), 2)),
        fmt::format("C = 1 + Elit Puan / 200.000  =  {}", Decimal(EpFactor(view.ep), 2))}) {
    line.y += pitch;
    UiDraw::Label(line, step, 13, Parchment, Anchor::MiddleLeft, Regular);
  }
  // The loop has moved line down to the third factor, so one more pitch puts the formula below it.
  UiDraw::Label(line.Moved(0, pitch), "Rütbe Puanı = A × B × C", 13, Heading, Anchor::MiddleLeft);
}

void DrawBestTier(const Rect& column, const RankView& view) {
  DrawColumn(column, "En Yüksek Rütben");
  // The stored best may lag behind the present tier. With a best of 3 and a present tier of 5, 5
  // is shown.
  const int tier = std::max(view.bestTier, view.myTier);
  const float size = std::min(110.0f, column.height - 46);
  const Rect icon{column.x + 20, column.y + 36, size, size};
  DrawIcon(icon, RankIcon(tier));
  const Rect line{icon.Right() + 20, icon.Center().y - 24, column.width - size - 50, 24};
  UiDraw::Label(line, RankNameOf(tier), 16, Heading, Anchor::MiddleLeft);
  if (view.bestDate.empty()) return;
  UiDraw::Label(line.Moved(0, 24), "Ulaşılan tarih: " + view.bestDate, 12, Parchment, Anchor::MiddleLeft,
                Regular);
}

// Headings and rows are split into the same equal thirds, so they line up as long as both are
// given the same side margins.
void DrawCells(const Rect& row, const std::array<std::string, 3>& cells, Color color, bool bold) {
  const float width = row.width / Count(cells);
  for (int i = 0; i < Count(cells); ++i) {
    UiDraw::Label({row.x + width * i, row.y, width, row.height}, cells[i], 12, color, Anchor::MiddleCenter,
                  bold);
  }
}

}  // namespace

void DrawMyRank(const Rect& area, const RankView* view, const ShipCombat& ship) {
  const Rect upper = Line(area, 0, area.height * 0.6f);
  DrawColumn(upper, "Sen");
  // A null view is still loading, while a tier of 0 or less means unranked. Both must return here,
  // because the code below dereferences the view and asks for its rank.
  if (!view || view->myTier <= 0) {
    const char* unranked = ship.isAdmin ? "ADMIN sıralamaya girmez." : "Henüz sıralamada değilsin.";
    return UiDraw::Label(upper, view ? unranked : "Yükleniyor...", 14, White.WithAlpha(0.6f),
                         Anchor::MiddleCenter);
  }
  DrawTiers(upper, *view);
  Rect lower = Below(area, upper.height + Gap);
  // CutLeft takes the score's 55% off lower, so the best rank must be drawn second, in what
  // remains.
  DrawScore(CutLeft(lower, area.width * 0.55f), *view);
  DrawBestTier(lower, *view);
}

void DrawBpPanel(const Rect& area, int points) {
  // clang-format off
  constexpr const char* HowToEarn =
      "Diğer oyuncuların gemilerini batırarak başarı puanı kazanırsın (her batırma +2). Başarı puanı rütbe puanını artırır; ne kadar çok toplarsan rütben o kadar yükselir.";
  // clang-format on
  const Rect note = Line(area, 0, 60);
  DrawPanel(note);
  UiDraw::LabelWrap(note.Inset(16, 4), HowToEarn, 13, Parchment, Anchor::MiddleCenter, Regular);

  const Rect column = Below(area, note.height + 6);
  DrawColumn(column, fmt::format("Başarı Puanın: {}", N0(points)));
  DrawCells(Line(column, 32, 20, 12), {"Kademe", "Başarı Puanı", "Durum"}, Caption, true);
  // Rows start at 54, under the headings, and shrink below 24 when the column is too low for all
  // the milestones.
  const float pitch = std::min(24.0f, (column.height - 60) / Count(BpMilestones));
  for (int i = 0; i < Count(BpMilestones); ++i) {
    // With 130 points a milestone of 100 gives -30 and is reached; one of 200 gives 70 still to
    // go. Having exactly the milestone's points counts as reached.
    const int missing = BpMilestones[i] - points;
    const bool reached = missing <= 0;
    const Rect row = Line(column, 54 + pitch * i, pitch - 2, 12);
    UiDraw::Rect(row, reached ? GreenBtn.WithAlpha(0.35f) : Black.WithAlpha(0.3f));
    DrawCells(row,
              {fmt::format("{}. kademe", i + 1), N0(BpMilestones[i]),
               reached ? "✓ Ulaşıldı" : fmt::format("{} kaldı", N0(missing))},
              reached ? Good : Parchment, reached);
  }
}

}  // namespace saltmere
