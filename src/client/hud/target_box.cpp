/*
 * Shows the selected target's name, firing state and hit points in a small panel. DrawTargetBox
 * clears the shared rectangle, leaves if there is no living target, and otherwise puts the name
 * and the answer of StateOf on one line with the health bar below.
 */
#include "client/hud/target_box.h"

#include "client/ui/map_grid.h"
#include "client/ui/session.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr Color Hindered{1, 0.55f, 0.4f};
constexpr Color NpcName{1, 0.55f, 0.45f};

struct FireState {
  std::string text;
  Color color;
};

// The first hindrance found wins: an attack on something else, then the wrong ammunition, then the
// range. Past the first test, a non-null attacked is this very target.
FireState StateOf(const ShipCombat& ship, const Targetable& target) {
  const Targetable* attacked = ship.attacking ? ship.AttackObj() : nullptr;
  if (attacked && attacked != &target) return {"Saldırı: " + attacked->ShownName(), {1, 0.75f, 0.35f}};
  // If the loaded kind is refused, a trial with HollowCannon decides which kind the player is told
  // to choose.
  if (!target.AcceptsAmmo(ship.ammo))
    return {target.AcceptsAmmo(HollowCannon) ? "Gülle seçin" : "Zıpkın seçin", Hindered};
  if (!ship.InRange(target)) return {"Menzil dışı", Hindered};
  return attacked ? FireState{"Ateş ediliyor", {1, 0.85f, 0.35f}} : FireState{"Menzilde", {0.55f, 1, 0.55f}};
}

void DrawHealth(const Rect& track, const Targetable& target) {
  // The cast avoids integer division, and the floor of 1 a division by zero. With 500 of 2000, a
  // track 260 wide is filled for 65.
  const float ratio = static_cast<float>(target.hp) / std::max(1, *target.maxHp);
  UiDraw::Rect(track, Black.WithAlpha(0.7f));
  UiDraw::Rect({track.x, track.y, track.width * ratio, track.height}, {0.2f, 0.75f, 0.25f, 1});
  UiDraw::LabelP("hp", track, fmt::format("{} / {}", N0(target.hp), N0(target.maxHp)), 10, White,
                 Anchor::MiddleCenter);
}

}  // namespace

void DrawTargetBox(Session& session) {
  const Targetable* target = session.ship.TargetObj();
  // A reference into the shared windows: without a target the empty rectangle stays there, and no
  // old area remains.
  Rect& box = session.windows.targetBoxRect = {};
  if (!target || target->IsDead()) return;
  box = {MapGrid::LeftW() + 12, MapGrid::TopH() + 100, 280, 56};

  // Held to the end of the function, so it also covers the figures in DrawHealth.
  const UiFonts::Scope font(UiFonts::Use("target"));
  const Rect line{box.x + 10, box.y + 6, box.width - 20, 18};
  const FireState state = StateOf(session.ship, *target);
  UiDraw::Panel(box, {0.08f, 0.06f, 0.04f, 0.85f}, 1, GoldDim);
  UiDraw::LabelP("name", line, target->ShownName(), 15, target->Is(ObjectType::NpcShip) ? NpcName : White,
                 Anchor::UpperLeft);
  UiDraw::LabelP("state", line.Moved(0, 1), state.text, 12, state.color, Anchor::UpperRight);
  DrawHealth({line.x, box.y + 32, line.width, 14}, *target);
}

}  // namespace saltmere
