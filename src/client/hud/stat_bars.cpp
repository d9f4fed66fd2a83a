/*
 * Draws each bar from the ship's current figures by passing HudBar a label, a filled share and a
 * colour. The three point bars measure progress towards the next goal and stand full, with the
 * total alone, once no goal is left. They also add a tooltip through OfferTip, which the hit point
 * bar does not.
 */
#include "client/hud/stat_bars.h"

#include "client/ui/game_settings.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"
#include "game/progress/standing.h"

namespace saltmere {
namespace {

using GameSettings::Num;

constexpr Color HpLow{0.85f, 0.15f, 0.1f, 1};
constexpr Color HpFull{0.2f, 0.7f, 0.25f, 1};
constexpr Color ElitePink{1, 0.36f, 0.72f, 1};
constexpr Color AchievementTeal{0.15f, 0.82f, 0.85f, 1};
constexpr Color XpBlue{0.08f, 0.32f, 1, 1};

// Subtracts as integers, so that large totals keep their precision until the division. A span of
// zero counts as 1, and the result stays within 0 and 1: 150 between 100 and 300 gives 0.25.
float Share(int64_t value, int64_t from, int64_t to) {
  return Clamp01(static_cast<float>(value - from) / std::max<int64_t>(1, to - from));
}

// The bar's rectangle is in HUD units and is converted before the session stores it with the text.
void OfferTip(Session& session, const Rect& r, std::string text) {
  if (Gui::Hovered(r) && UiDraw::TipsAllowed())
    session.windows.SetHudTip(std::move(text), UiScale::ToGeneral(r, UiGroup::Hud));
}

}  // namespace

void DrawHpBar(const Session& session, const Rect& r) {
  const ShipCombat& ship = session.ship;
  // Sets the colour as well as the length, so the bar turns from green to red as it empties.
  const float ratio = Share(ship.hp, 0, ship.maxHp);
  HudBar(fmt::format("HP: {} / {}", N0(ship.hp), N0(ship.maxHp)), r, ratio, Lerp(HpLow, HpFull, ratio));
}

void DrawEliteBar(Session& session, const Rect& r) {
  const int64_t points = session.ship.elitePoints;
  const EliteGoal goal = NextEliteDesign(points);
  // A negative design means that no further one is left to reach.
  if (goal.design < 0) {
    HudBar("EP: " + Num(points), r, 1, ElitePink);
    return OfferTip(session, r, "Elit puan: tüm elit gemiler açık");
  }
  HudBar(fmt::format("EP: {} / {}", Num(points), Num(goal.need)), r, goal.fraction, ElitePink);
  OfferTip(session, r, "Elit puan  •  sonraki: " + session.data.DesignName(goal.design));
}

void DrawAchievementBar(Session& session, const Rect& r) {
  const int points = session.ship.achievementPoints;
  const auto [from, to] = BpRange(points);
  // The bar covers only the current span while the label gives the whole total: 150 in a span from
  // 100 to 300 reads 150 / 300 but fills a quarter.
  if (from < to) {
    HudBar(fmt::format("BP: {} / {}", N0(points), N0(to)), r, Share(points, from, to), AchievementTeal);
  } else {
    HudBar(fmt::format("BP: {}", N0(points)), r, 1, AchievementTeal);
  }
  OfferTip(session, r, fmt::format("Başarı puanı: her batırdığın oyuncu +{}", PvpAchievement));
}

void DrawXpBar(Session& session, const Rect& r) {
  const ShipCombat& ship = session.ship;
  const int64_t xp = ship.xp;
  // Clamped because it indexes LevelExamXp. The top level returns early, so level + 1 never passes
  // MaxPirateLevel.
  const int level = Clamp(*ship.pirateLevel, 1, MaxPirateLevel);
  if (level == MaxPirateLevel) {
    HudBar("TP: " + Num(xp), r, 1, XpBlue);
    return OfferTip(session, r,
                    fmt::format("Korsanlık Level {} (en üst) • Rütbe: {}", level, RankName(ship)));
  }
  const int64_t next = LevelExamXp[level + 1];
  // It pulses while the exam is open.
  const float brightness = xp >= next ? 0.5f + 0.5f * Gui::Pulse(5) : 1;
  // Alpha is set again after the multiplication, so the pulse dims the colour without making the
  // bar transparent.
  HudBar(fmt::format("TP: {} / {}", Num(xp), Num(next)), r, Share(xp, LevelExamXp[level], next),
         (XpBlue * brightness).WithAlpha(1));
  OfferTip(session, r,
           fmt::format("Tecrübe • Level {} sınavı: {} TP • Rütbe: {}", level + 1, N0(next), RankName(ship)));
}

}  // namespace saltmere
