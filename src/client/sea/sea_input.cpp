#include "client/sea/sea_input.h"

#include "client/sea/click_marker.h"
#include "client/sea/sight.h"
#include "client/sea/treasure_view.h"
#include "client/ui/game_settings.h"
#include "client/ui/touch_input.h"
#include "client/ui/ui_scale.h"
#include "game/population/protocol.h"
#include "game/population/treasure.h"
#include "platform/gui/current.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr double DoubleClickTime = 0.4;

}  // namespace

SeaInput::SeaInput(Session& session, Scene& scene, const Camera& camera)
    : session(session), camera(camera), marker(scene.Create("ClickMarker").Add<ClickMarker>()) {
  TouchInput::SetOverUi([this](Vec2 point) { return OverUi(point); });
  SendZigzagSetting();
}

SeaInput::~SeaInput() { TouchInput::SetOverUi(nullptr); }

void SeaInput::HandleInput() {
  const Input& input = Gui::GetInput();
  if (TouchInput::Active()) {
    if (const auto tap = TouchInput::Tap()) Click(*tap, true);
  } else if (input.ButtonDown(LeftButton) || input.ButtonDown(RightButton)) {
    Click(input.MousePosition(), !input.ButtonDown(RightButton));
  }
}

void SeaInput::MoveTo(Vec3 point) {
  const bool valid = session.maps.IsWater(Flat(point));
  marker.Show(point, valid);
  if (valid) session.Send(CmdMoveTo, Flat(point));
}

void SeaInput::SendZigzagSetting() { session.Send(CmdSetZigzag, GameSettings::ZigzagMove()); }

bool SeaInput::OverUi(Vec2 screenPoint) const {
  const Vec2 point = screenPoint / UiScale::SOf(UiGroup::General);
  return session.windows.IsOverUI(point) || (isOverMap && isOverMap(point));
}

void SeaInput::Click(Vec2 screenPoint, bool maySelect) {
  if (OverUi(screenPoint)) return;
  session.windows.RequestBlur();
  const Ray ray = camera.ScreenPointToRay(screenPoint);
  if (TryGoToChest(ray) || (maySelect && TrySelectTarget(ray))) return;
  if (const auto point = camera.ScreenPointToSea(screenPoint)) MoveTo(*point);
}

bool SeaInput::TryGoToChest(const Ray& ray) {
  for (const Treasure& treasure : session.treasures) {
    if (!treasure.IsClickPickup() || !session.ship.InSight(treasure.Position())) continue;
    if (!HitByRay(treasure, ray)) continue;
    marker.Show(treasure.Position(), true);
    session.Send(CmdGoToChest, treasure.Id());
    return true;
  }
  return false;
}

bool SeaInput::TrySelectTarget(const Ray& ray) {
  Targetable* target = PickTarget(ray);
  if (!target) return false;
  session.Send(CmdSelectTarget, target->Id());

  const bool second = GameSettings::DoubleClickAttack() && lastClickTarget.Is(*target) &&
                      Gui::Time() - lastClickTime < DoubleClickTime;
  if (second) session.Send(CmdSetAttacking, true);
  lastClickTarget = second ? nullptr : target;
  lastClickTime = Gui::Time();
  return true;
}

Targetable* SeaInput::PickTarget(const Ray& ray) const {
  Targetable* nearest = nullptr;
  float least = std::numeric_limits<float>::max();
  for (Targetable& target : session.targets) {
    if (target.IsDead() || target.AsShip() == &session.ship) continue;
    if (IsHiddenTarget(target, session.ship) || !InLocalSight(session, target)) continue;
    const float distance = glm::length(glm::cross(ray.direction, target.Center() - ray.origin));
    if (distance >= least || distance >= target.clickRadius * WorldScale) continue;
    nearest = &target;
    least = distance;
  }
  return nearest;
}

bool HitByRay(const Treasure& treasure, const Ray& ray) {
  constexpr float LeastSlope = 0.0001f;
  constexpr float GiftSize = 1.0666667f;
  constexpr float Slack = 1.2f;
  if (std::abs(ray.direction.y) < LeastSlope) return false;
  const float along = (treasure.Position().y - ray.origin.y) / ray.direction.y;
  const Vec3 miss = glm::abs(ray.origin + ray.direction * along - treasure.Position());
  const float reach = (treasure.IsGift() ? GiftSize : TreasureView::ChestSize) / 2 * WorldScale;
  return along >= 0 && miss.x <= reach + Slack && miss.z <= reach / GroundSin + Slack;
}

}  // namespace saltmere
