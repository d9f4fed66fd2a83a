/*
 * Shows a ship as a flat picture on a child node, chosen in each frame by the ship's heading and
 * health. Attach creates the child or reuses it, and Detach only deactivates it, so the two can
 * alternate freely.
 */
#include "client/fx/ship_sprite.h"

#include <utility>

#include "client/fx/sprite_sheet.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

constexpr const char* ChildName = "ShipSprite";
constexpr const char* DirNames[] = {"ne", "se", "sw", "nw"};
constexpr float DamagedBelow = 0.3f;
constexpr float LengthWithoutPicture = 6;
constexpr float SunkAlpha = 0.25f;
constexpr float SunkFadeRate = 0.5f;

struct ShipPictures : SpriteSheet {
  explicit ShipPictures(Resources& resources) : SpriteSheet(resources, "Ships/") {}
};

Sprite Load(const std::string& name) { return Gui::GetResources().Shared<ShipPictures>().Load(name); }

}  // namespace

ShipSprite& ShipSprite::Attach(Node& ship, std::string key, std::function<float()> hpFrac) {
  Node* child = ship.Find(ChildName);
  ShipSprite& sprite = child ? *child->Get<ShipSprite>() : ship.AddChild(ChildName).Add<ShipSprite>();
  // An empty key hides the sprite.
  sprite.GetNode().SetActive(!key.empty());
  sprite.key = std::move(key);
  sprite.hpFrac = std::move(hpFrac);
  // No state is -1, so the next frame loads a picture even if heading and damage are the same
  // under a new key.
  sprite.shown = -1;
  return sprite;
}

void ShipSprite::Detach(Node& ship) {
  if (Node* child = ship.Find(ChildName)) child->SetActive(false);
}

float ShipSprite::WorldLength(const std::string& key) {
  const Sprite sprite = Load(key + "_ne");
  return sprite ? sprite.texture->Size().x * WorldPerPixel * KeyScale(key) : LengthWithoutPicture;
}

float ShipSprite::KeyScale(std::string_view key) {
  if (key == "snowman") return 0.34f;
  return key == "frost_bite" || key == "ghost_rider" ? 0.75f : 1;
}

int ShipSprite::Quadrant(Vec3 forward) {
  // A heading straight along an axis comes out of the rotation a hair to either side of it.
  constexpr float Zero = -1e-4f;
  // The results index DirNames: forward (0.7, 0, -0.7) gives 1, "se".
  if (forward.x >= Zero) return forward.z >= Zero ? 0 : 1;
  return forward.z >= Zero ? 3 : 2;
}

void ShipSprite::LateUpdate() {
  Node& node = GetNode();
  const Node& ship = *node.Parent();
  const float health = hpFrac ? hpFrac() : 1;
  ShowPicture(Quadrant(ship.Forward()), health < DamagedBelow);
  LayFlat(node, eventScale * KeyScale(key) * WorldPerPixel * sr.sprite.pixelsPerUnit);
  node.SetPosition(ship.Position() + Up * Height);
  // A sunk ship fades from 1 to 0.25 in 1.5 seconds; any health restores it at once.
  sr.color.a = health > 0 ? 1 : MoveTowards(sr.color.a, SunkAlpha, SunkFadeRate * DeltaTime());
}

void ShipSprite::ShowPicture(int direction, bool damaged) {
  // States 0 to 3 are intact and 4 to 7 damaged: damaged "sw" is 6.
  const int state = direction + (damaged ? Count(DirNames) : 0);
  // The state is recorded before loading, so a missing picture is not looked for again in every
  // frame.
  if (std::exchange(shown, state) == state) return;
  const std::string name = key + "_" + DirNames[direction];
  Sprite picture = damaged ? Load(name + "_x") : Sprite();
  // Without a damaged picture the intact one serves; if that is missing too, the previous sprite
  // stays.
  if (!picture) picture = Load(name);
  if (picture) sr.sprite = std::move(picture);
}

}  // namespace saltmere
