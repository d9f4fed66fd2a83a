/*
 * Turns a press on the screen into an order for the server. A press over the GUI or a map is
 * dropped; otherwise Click tries a treasure, then a target, then the water under the pointer, and
 * stops at the first that takes it. Targets are picked by how near the pointer's ray passes to
 * their centre, and ships also by the drawn pixels of their picture. The object lends TouchInput
 * its test for the GUI for as long as it lives.
 */
#include "client/sea/sea_input.h"

#include "client/fx/ship_sprite.h"
#include "client/sea/click_marker.h"
#include "client/sea/replica_view.h"
#include "client/sea/sight.h"
#include "client/sea/treasure_view.h"
#include "client/ui/game_settings.h"
#include "client/ui/touch_input.h"
#include "client/ui/ui_scale.h"
#include "game/population/npc_ship.h"
#include "game/population/protocol.h"
#include "game/population/treasure.h"
#include "platform/gui/current.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr double DoubleClickTime = 0.4;
// A picture's pixel counts as drawn from this alpha on: its faint soft edge does not.
constexpr uint8_t DrawnAlpha = 32;
constexpr float LeastSlope = 0.0001f;

// Where the ray meets the picture's plane, as fractions of the picture from its bottom left.
std::optional<Vec2> PlaceOnPicture(const SpriteRenderer& picture, const Ray& ray) {
  const Node& node = picture.GetNode();
  const Vec3 origin = node.ToLocal(ray.origin);
  // The difference of two points taken to local space, so the node's position drops out while its
  // turn and scale stay in.
  const Vec3 direction = node.ToLocal(ray.origin + ray.direction) - origin;
  // A ray along the plane never meets it, and the division below would blow up.
  if (std::abs(direction.z) < LeastSlope) return std::nullopt;
  const float along = -origin.z / direction.z;
  if (along < 0) return std::nullopt;
  Vec2 local(origin + direction * along);
  if (picture.flipX) local.x = -local.x;
  // From units about the pivot to shares of the picture: 1 unit right of a pivot at 0.5, on a
  // picture 4 wide, is 0.75.
  return local / picture.sprite.Size() + picture.sprite.pivot;
}

bool HitsDrawnPixel(const SpriteRenderer& picture, const Ray& ray) {
  if (!picture.sprite || !picture.enabled || !picture.Active()) return false;
  const auto fraction = PlaceOnPicture(picture, ray);
  // The far edges are excluded, so that neighbouring pictures would not share them and 1 never
  // becomes a pixel index.
  if (!fraction || fraction->x < 0 || fraction->y < 0 || fraction->x >= 1 || fraction->y >= 1) return false;
  const Sprite& sprite = picture.sprite;
  const Image& pixels = sprite.texture->Pixels();
  // A sprite may show just a part of its texture: halfway up an area that starts at 0.4 and is 0.6
  // high is 0.7 of the texture.
  const Vec2 uv = sprite.area.Position() + *fraction * sprite.area.Size();
  const int x = Clamp(FloorToInt(uv.x * pixels.Width()), 0, pixels.Width() - 1);
  const int y = Clamp(FloorToInt(uv.y * pixels.Height()), 0, pixels.Height() - 1);
  return pixels.At(x, y).a >= DrawnAlpha;
}

// Tall sails reach far beyond the point that shots aim at, so a ship is picked anywhere on its picture.
bool OnShipPicture(const Targetable& target, const Ray& ray) {
  if (!target.AsShip() && !dynamic_cast<const NpcShip*>(&target)) return false;
  const ReplicaView* view = ReplicaView::Of(target);
  if (!view) return false;
  for (const SpriteRenderer* picture : view->GetNode().GetAll<SpriteRenderer>()) {
    // Other sprites under the ship's node are passed over by their sorting order.
    if (picture->sortingOrder == ShipSprite::SortingOrder && HitsDrawnPixel(*picture, ray)) return true;
  }
  return false;
}

}  // namespace

SeaInput::SeaInput(Session& session, Scene& scene, const Camera& camera)
    : session(session), camera(camera), marker(scene.Create("ClickMarker").Add<ClickMarker>()) {
  TouchInput::SetOverUi([this](Vec2 point) { return OverUi(point); });
  SendZigzagSetting();
}

// The function given to TouchInput holds this object, so it must be taken back before the object
// goes.
SeaInput::~SeaInput() { TouchInput::SetOverUi(nullptr); }

void SeaInput::HandleInput() {
  const Input& input = Gui::GetInput();
  if (TouchInput::Active()) {
    if (const auto tap = TouchInput::Tap()) Click(*tap, true);
  } else if (input.ButtonDown(LeftButton) || input.ButtonDown(RightButton)) {
    // The right button never selects, so it can sail to a spot that a target covers. If both go
    // down in one frame, the right one counts.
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
  // The map's test is optional: until it is set, the windows alone decide.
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
  // The first treasure in the list that is hit gets the order, not the nearest.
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

  // Both clicks must land on the same target within 0.4 s. The first has already selected it, so
  // the second adds the attack.
  const bool second = GameSettings::DoubleClickAttack() && lastClickTarget.Is(*target) &&
                      Gui::Time() - lastClickTime < DoubleClickTime;
  if (second) session.Send(CmdSetAttacking, true);
  // Forgetting the target after a pair makes the next click start afresh: of three quick clicks
  // the second attacks and the third just selects.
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
    // For a direction of length 1, the cross product's length is the distance from the centre to
    // the ray.
    const float distance = glm::length(glm::cross(ray.direction, target.Center() - ray.origin));
    if (distance >= least) continue;
    // The costlier look at the pixels is left for targets that would be the nearest but lie
    // outside their click radius. A hit on the picture still competes by the distance to the
    // centre.
    if (distance >= target.clickRadius * WorldScale && !OnShipPicture(target, ray)) continue;
    nearest = &target;
    least = distance;
  }
  return nearest;
}

bool HitByRay(const Treasure& treasure, const Ray& ray) {
  constexpr float GiftSize = 1.0666667f;
  constexpr float Slack = 1.2f;
  // A ray almost level with the sea is dropped before the division by its slope.
  if (std::abs(ray.direction.y) < LeastSlope) return false;
  const float along = (treasure.Position().y - ray.origin.y) / ray.direction.y;
  const Vec3 miss = glm::abs(ray.origin + ray.direction * along - treasure.Position());
  const float reach = (treasure.IsGift() ? GiftSize : TreasureView::ChestSize) / 2 * WorldScale;
  // A half size of 2 reaches 3.2 across. In depth the half is first divided by GroundSin, then
  // gets the same slack. A negative way along the ray means the spot lies behind the pointer.
  return along >= 0 && miss.x <= reach + Slack && miss.z <= reach / GroundSin + Slack;
}

}  // namespace saltmere
