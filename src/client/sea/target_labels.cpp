/*
 * Draws a bar, a name and sometimes a hit point reading under each target that is not a player's
 * ship. DrawAll picks the targets, and DrawLabel drops those that are faded out, off the frame or
 * under a map before it draws anything. Sizes come from ShipBarAnchor and opacity from the same
 * sight rules as the fog, so labels shrink and vanish together with what they name.
 */
#include "client/sea/target_labels.h"

#include "client/sea/frame_view.h"
#include "client/sea/replica_view.h"
#include "client/sea/ship_bar_anchor.h"
#include "client/sea/sight.h"
#include "client/sea/sight_fog.h"
#include "client/sea/sight_hide.h"
#include "client/ui/game_settings.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr Vec2 BarSize{80, 6};
constexpr int FontSize = 12;
constexpr float LineHeight = 1.45f;
constexpr float LineGap = 2;
constexpr float NameMargin = 80;
constexpr float ReadingMargin = 60;
constexpr float ReadingHeight = 18;
constexpr Color ReadingColor{0.6f, 0.9f, 1, 1};
constexpr float LeastOpacity = 0.01f;
// The share of the sight range at which a label begins to sink into the fog.
constexpr float FadeFrom = 0.9f;

// Whatever is neither tower nor monster counts as an NPC ship.
const char* NamePart(const Targetable& target) {
  return target.Is(ObjectType::Tower) ? "tower" : target.Is(ObjectType::Monster) ? "monster" : "npc";
}

}  // namespace

void TargetLabels::DrawAll() const {
  const UiFonts::Scope font(UiFonts::Use("names"));
  for (const Targetable& target : session.targets) {
    // Dead targets lose their label, except towers, which keep theirs while down.
    if (!target.AsShip() && (!target.VisiblyDead() || target.Is(ObjectType::Tower))) DrawLabel(target);
  }
}

float TargetLabels::SightLabelAlpha(const Targetable& target) const {
  if (target.AsShip() || target.IsEventTarget()) return 1;
  const ReplicaView* view = ReplicaView::Of(target);
  const SightHide* sightHide = view ? view->GetNode().Get<SightHide>() : nullptr;
  // A node with a SightHide lends the label its own fade, so both appear together; otherwise the
  // label is simply on or off.
  const float alpha = sightHide ? sightHide->Alpha() : InLocalSight(session, target) ? 1 : 0;
  if (alpha <= 0 || !SightFog::Active(session)) return alpha;
  const float sight = session.ship.SightRange();
  // With a sight of 100 the label is whole up to 90, half faded at 95 and gone at 100.
  return SmoothStep(alpha, 0, InverseLerp(FadeFrom * sight, sight, session.ship.FlatDist(target)));
}

void TargetLabels::DrawLabel(const Targetable& target) const {
  const float opacity = SightLabelAlpha(target);
  if (opacity <= LeastOpacity) return;
  const Vec3 anchor = UiScale::WorldToGui(camera, target.BarAnchor());
  // The height is turned over because the anchor counts upwards and the rectangles count
  // downwards.
  const Vec2 point(anchor.x, UiScale::Snap(UiScale::H() - anchor.y));
  // A negative z means that the anchor lies behind the camera.
  if (anchor.z < 0 || frame.OutsideGui(point) || (coversGui && coversGui(point))) return;

  // The tint holds for everything drawn below and ends with this function.
  const Gui::ScopedTint tint(Gui::Tint() * White.WithAlpha(opacity));
  const float scale = ShipBarAnchor::ZoomScale(follow, frame);
  const Vec2 size = BarSize * scale;
  const Rect bar{UiScale::Snap(point.x - size.x / 2), point.y, size.x, size.y};
  const float nextLine = DrawBarAndName(target, bar, scale);
  if (!RevealedByLocalScout(session, target)) return;
  // The negative inset widens the line by 60 on each side, so the numbers may be wider than the
  // bar.
  UiDraw::LabelP("hp", Rect{bar.x, nextLine, bar.width, ReadingHeight}.Inset(-ReadingMargin, 0),
                 GameSettings::Num(target.hp) + " / " + GameSettings::Num(target.maxHp), FontSize,
                 ReadingColor, Anchor::UpperCenter);
}

float TargetLabels::DrawBarAndName(const Targetable& target, const Rect& bar, float scale) const {
  const float ratio = target.ShownRatio();
  if (GameSettings::ShowHpBars()) UiDraw::HpPill(bar, ratio, HealthColor(ratio));

  const float boost = target.Is(ObjectType::Tower) ? 1 : ShipBarAnchor::ZoomOutNameBoost(follow);
  // At a camera size of 22 and a label scale of 1, the scale is 1.25: 12 becomes 15, and the boost
  // of 1.4 makes it 21 for a ship with a plain name scale.
  const int size = RoundToInt(ShipBarAnchor::NameFont(scale, FontSize) * target.NameFontScale() * boost);
  const Rect line = Rect{bar.x, bar.Bottom() + LineGap, bar.width, size * LineHeight}.Inset(-NameMargin, 0);
  if (GameSettings::ShowNames()) {
    UiDraw::LabelP(NamePart(target), line, target.ShownName(), size, target.NameColor(), Anchor::UpperCenter);
  }
  // The line counts even when names are switched off, so the reading below keeps its place.
  return line.Bottom();
}

}  // namespace saltmere
