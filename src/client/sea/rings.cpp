/*
 * Keeps two spinning ring pictures and two line circles, made once and then moved, coloured and
 * hidden. Update sets them from the session: one ring marks a living target in sight, the other
 * shows the health of the player's ship by its colour, and the circles show the reach of cannon
 * and harpoon while scouting. Each ring keeps its angle between calls, so that a change of speed
 * does not make it jump.
 */
#include "client/sea/rings.h"

#include "client/fx/fx_materials.h"
#include "client/sea/sight.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

// Over the treasure, under the ships.
constexpr int RingOrder = 4;
// The picture is four units across.
constexpr float RingPixelsPerUnit = 64;
constexpr float RingFlattening = 0.7f;

constexpr float TargetRingHeight = 0.06f;
constexpr Color TargetColor{1, 0.15f, 0.1f, 0.95f};
constexpr float SelectedSpin = 15;
constexpr float FiringSpin = 60;
constexpr float FiringPulseSpeed = 10;

constexpr float HpRingHeight = 0.05f;
constexpr float HpRingSize = 2.25f;
constexpr float HpRingSpin = 8;
constexpr Color Wrecked{1, 0.12f, 0.08f, 0.85f};
constexpr Color HalfHealth{1, 0.85f, 0.1f, 0.85f};
constexpr Color FullHealth{0.2f, 0.95f, 0.3f, 0.85f};
constexpr float AlarmBelow = 0.3f;
constexpr float AlarmPulseSpeed = 8;

constexpr int CircleSegments = 128;
constexpr float CircleWidth = 0.18f;
constexpr float CircleHeight = 0.1f;
constexpr float LeastCircleRadius = 0.1f;
constexpr Color CircleColor{0.9f, 0.96f, 1, 1};

// The glow of the effects without their soft dot, so that a line shines evenly along its width.
struct CircleLine {
  MaterialPtr material = [] {
    MaterialPtr line = CreateMaterial(true);
    line->name = "ScoutCircle";
    line->texture = nullptr;
    return line;
  }();
};

// Its node's scale is its radius.
LineRenderer& MakeCircle(Scene& scene, std::string name) {
  Node& node = scene.Create(std::move(name));
  node.SetLocalRotation(AngleAxis(90, East));
  auto& line = node.Add<LineRenderer>(Gui::GetResources().Shared<CircleLine>().material);
  for (int i = 0; i < CircleSegments; ++i) {
    // The points lie on a circle of radius 1, 2.8125 degrees apart. The last one stops a step
    // short of the first, and the loop closes the gap.
    const float angle = 2 * Pi * i / CircleSegments;
    line.points.emplace_back(std::cos(angle), std::sin(angle), 0);
  }
  line.loop = true;
  line.width = CircleWidth;
  line.alignment = LineRenderer::Alignment::OwnPlane;
  // Hidden until SetCircle gives it a radius.
  line.enabled = false;
  return line;
}

}  // namespace

// Two nodes, because the flattening must stay outside the spin: the root is placed and scaled, and
// its child turns.
Rings::Ring::Ring(Scene& scene, const std::string& name)
    : sr(scene.Create(name + "Root").AddChild(name).Add<SpriteRenderer>(Sprite(), RingOrder)) {
  sr.sprite = {.texture = Gui::GetResources().Picture("FX/selection_ring"),
               .pixelsPerUnit = RingPixelsPerUnit};
}

void Rings::Ring::Place(Vec3 center, float size, float degreesPerSecond) {
  Node& node = sr.GetNode();
  node.Parent()->SetLocalPosition(center);
  // A size of 10 gives a ring 10 wide and 7 deep. On the spinning node itself the short side would
  // turn with the picture.
  node.Parent()->SetLocalScale({size, 1, RingFlattening * size});
  // Wrapped at 360, so that the angle stays small and exact however long the ring spins. At 15
  // degrees a second a round takes 24 s.
  spin = Repeat(spin + degreesPerSecond * Gui::Clock().DeltaTime(), 360);
  node.SetLocalRotation(EulerRotation(90, spin, 0));
}

Rings::Rings(const Session& session, Scene& scene)
    : session(session),
      targetRing(scene, "TargetRing"),
      hpRing(scene, "HpRing"),
      rangeCircles{&MakeCircle(scene, "ScoutCannonRange"), &MakeCircle(scene, "ScoutHarpoonRange")} {}

void Rings::Update() {
  UpdateRing();
  UpdateHpRing();
  UpdateRangeCircle();
}

void Rings::UpdateRing() {
  const ShipCombat& ship = session.ship;
  const Targetable* target = ship.TargetObj();
  // The target may be null, so that test stands first; the lines below the return rely on it.
  targetRing.sr.enabled = target && !target->VisiblyDead() && InLocalSight(session, *target);
  if (!targetRing.sr.enabled) return;

  // Being told to attack is not enough: the target must also be in range and accept the loaded
  // ammo.
  const bool firing = ship.AttackingSelected() && ship.InRange(*target) && target->AcceptsAmmo(ship.ammo);
  targetRing.Place(target->GroundPoint() + Up * TargetRingHeight, target->RingSize() * WorldScale,
                   firing ? FiringSpin : SelectedSpin);
  // The full colour is set every frame, so the alpha of the last pulse does not linger once the
  // firing stops.
  targetRing.sr.color = TargetColor;
  if (firing) targetRing.sr.color.a = Lerp(0.5f, 1, Gui::Pulse(FiringPulseSpeed));
}

void Rings::UpdateHpRing() {
  const float health = session.ship.HpFraction();
  hpRing.Place(session.ship.Position() + Up * HpRingHeight, HpRingSize, HpRingSpin);
  // Two blends that meet at HalfHealth: 0.75 is midway from yellow to green, 0.25 midway from red
  // to yellow, and both sides give plain yellow at 0.5.
  hpRing.sr.color =
      health > 0.5f ? Lerp(HalfHealth, FullHealth, 2 * health - 1) : Lerp(Wrecked, HalfHealth, 2 * health);
  if (health < AlarmBelow) hpRing.sr.color.a = Lerp(0.4f, 1, Gui::Pulse(AlarmPulseSpeed));
}

void Rings::UpdateRangeCircle() {
  const ShipCombat& ship = session.ship;
  const bool shown = ship.ScoutActive() && !ship.IsSunk();
  // A radius of 0 is below LeastCircleRadius, which is how a circle is hidden.
  SetCircle(0, shown ? ship.CannonRangeEff() : 0);
  SetCircle(1, shown ? ship.HarpoonRangeEff() : 0);
}

void Rings::SetCircle(int index, float radius) {
  LineRenderer& circle = *rangeCircles[index];
  circle.enabled = radius > LeastCircleRadius;
  if (!circle.enabled) return;
  circle.GetNode().SetLocalPosition(session.ship.Position() + Up * CircleHeight);
  circle.GetNode().SetLocalScale(radius);
  // The alpha swings between 0.5 and 0.8. Adding the index sets the second circle one radian
  // ahead, so the two do not pulse together.
  const auto alpha = static_cast<float>(0.65 + 0.15 * std::sin(2 * Gui::Time() + index));
  circle.startColor = circle.endColor = CircleColor.WithAlpha(alpha);
}

}  // namespace saltmere
