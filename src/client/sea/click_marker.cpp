/*
 * Keeps one flat sprite that stays inactive until Show places and colours it; Update then shrinks
 * it to its normal size, fades it and switches it off again.
 */
#include "client/sea/click_marker.h"

#include "game/world/map_data.h"

namespace saltmere {
namespace {

constexpr float PopTime = 0.12f;
constexpr float LifeTime = 0.7f;
constexpr float PopScale = 1.6f;
constexpr float Height = 0.12f;
constexpr int MarkerOrder = 200;

Sprite Diamond() {
  constexpr int Side = 32;
  constexpr float BorderAlpha = 110.0f / 255;
  const auto colorAt = [](int x, int y) {
    return White.WithAlpha(std::min(x, y) == 0 || std::max(x, y) == Side - 1 ? BorderAlpha : 1);
  };
  // As many pixels to a unit as the side has make the sprite one unit wide, so that Update can
  // scale it straight to LatticeSide.
  return {.texture = MakeTexture(Image::Paint(Side, Side, colorAt)), .pixelsPerUnit = Side};
}

}  // namespace

ClickMarker::ClickMarker(Node& node) : Component(node), sr(node.Add<SpriteRenderer>(Diamond(), MarkerOrder)) {
  // The 90 degrees lay the square flat, and the 45 turn it into a diamond.
  node.SetLocalRotation(EulerRotation(90, 45, 0));
  node.SetActive(false);
}

void ClickMarker::Show(Vec3 point, bool valid) {
  GetNode().SetLocalPosition(Flat(valid ? MapData::SnapToLattice(point) : point) + Up * Height);
  GetNode().SetActive(true);
  baseColor = valid ? ValidColor : InvalidColor;
  shownAt = Time();
  // Sets scale and colour at once, so that nothing of the last click shows.
  Update();
}

void ClickMarker::Update() {
  const auto age = static_cast<float>(Time() - shownAt);
  if (age >= LifeTime) return GetNode().SetActive(false);
  const float unpopped = 1 - Clamp01(age / PopTime);
  // Halfway through the pop, 0.5 squared gives a scale of 1.15 lattice sides.
  GetNode().SetLocalScale(Lerp(1, PopScale, unpopped * unpopped) * MapData::LatticeSide);
  sr.color = baseColor.WithAlpha(baseColor.a * (1 - InverseLerp(PopTime, LifeTime, age)));
}

}  // namespace saltmere
