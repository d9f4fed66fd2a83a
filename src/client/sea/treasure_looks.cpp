/*
 * Builds and animates the pictures of treasure: still ones, gifts that fly in and bob, and
 * sparkles of three glowing balls. Sprites are made one unit wide, so a node's scale is the width
 * of what it shows, and stars added as children scale with their picture. Constructors load the
 * sprites and add the child nodes; each LateUpdate then moves, sizes and tints them by the clock,
 * not by counting frames. A random phase keeps neighbours from moving in step.
 */
#include "client/sea/treasure_looks.h"

#include "client/fx/sprite_sheet.h"
#include "game/population/treasure.h"
#include "platform/core/format.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

// Its glitter and the layers of a sparkle come next, and all stay under the ships.
constexpr int TreasureOrder = 0;
// A treasure floats a little above the sea, and its picture lies lower.
constexpr float StillDrop = 0.08f;
constexpr float GiftDrop = 0.06f;
constexpr float MostPhase = 10;

constexpr int MostGiftFrames = 32;
// A gift's width in the world follows the pixels of its frame: 70 pixels make 3 units.
constexpr float GiftWorldPerPx = 0.042857144f;
constexpr float GiftFlightHeight = 11;
constexpr float GiftLaunchSize = 0.4f;
constexpr float GiftBobSpeed = 1.8f;
constexpr float GiftBobReach = 0.14f;
constexpr float GiftSquash = 0.05f;
// The stars of a wider picture are no larger than on one of this many pixels.
constexpr float GiftGlitterPixels = 60;
constexpr Glitter GiftGlitter{.picture = "Gifts/gift_glitter",
                              .count = 3,
                              .firstDelay = {0.1f, 1.2f},
                              .pause = {0.7f, 1.8f},
                              .from = {-0.22f, -0.15f},
                              .to = {0.22f, 0.25f},
                              .width = {0.14f, 0.336f},
                              .turn = 60};

// The height of the one picture that stands in for the balls when their halo is missing.
constexpr float PlainSparkleSize = 2.6f;
constexpr float SparkleScale = 3.5f * PlainSparkleSize;
constexpr float SparkleBoost = 2.6f;
constexpr float BallWidth = SparkleBoost * 0.05f * SparkleScale;
constexpr float TriangleRadius = SparkleBoost * 0.029333f * SparkleScale;
// With these numbers BallWidth is 1.183 and TriangleRadius about 0.694, so the first term gives
// 1.656 and the second 1.587, and the larger wins.
constexpr float GlowWidth = std::max(1.4f * BallWidth, 0.275f * (7.1586657f - 2 * TriangleRadius));
constexpr float CoreWidth = 0.2f * BallWidth;
constexpr float GlowSpeed = 1.458f;
constexpr float ThirdOfTurn = 2 * Pi / 3;
constexpr Color GoldBall{1, 0.66f, 0.12f, 1};
constexpr Color CoreColor{1, 0.92f, 0.55f, 0.45f};
constexpr Color CoreGlowColor{1, 0.78f, 0.2f, 1};

Sprite OneUnitWide(const TexturePtr& texture) {
  return {.texture = texture, .pixelsPerUnit = texture ? texture->Size().x : 1};
}

Sprite OneUnitWide(std::string_view picture) { return OneUnitWide(Gui::GetResources().Picture(picture)); }

struct BallPicture {
  static constexpr int Side = 64;

  TexturePtr texture = MakeTexture(Image::Paint(Side, Side, [](int x, int y) {
    // The distance is 0 in the middle and 1 at the edge. In the corners it passes 1, and Clamp01
    // below keeps pow from getting a negative base there. Halfway out the alpha is 0.5^2.6, about
    // 0.16.
    const float r = glm::length((Vec2(x, y) + 0.5f) / (Side / 2.0f) - 1.0f);
    return (White * Lerp(0.78f, 1, 1 - 1.15f * r)).WithAlpha(std::pow(Clamp01(1 - r), 2.6f));
  }));
};

class Star final : public Component {
 public:
  Star(Node& node, const Glitter& glitter, float scale)
      : Component(node),
        glitter(glitter),
        scale(scale),
        sr(node.Add<SpriteRenderer>(OneUnitWide(glitter.picture), TreasureOrder + 1)),
        next(Time() + Within(glitter.firstDelay.x, glitter.firstDelay.y)) {
    sr.enabled = false;
  }

 private:
  float Within(float low, float high) const { return GetScene().GetRandom().Range(low, high); }

  void LateUpdate() override {
    constexpr float AbovePicture = -0.01f;
    Node& node = GetNode();
    if (Time() >= next) {
      start = Time();
      // The pause counts from the start of a flash, not from its end, so it has to be longer than
      // the duration, or a lit star would jump to a new place. For gifts the least pause of 0.7
      // seconds leaves 0.1 dark after a flash of 0.6.
      next = start + Within(glitter.pause.x, glitter.pause.y);
      const Vec2 place(Within(glitter.from.x, glitter.to.x), Within(glitter.from.y, glitter.to.y));
      node.SetLocalPosition({place * scale, AbovePicture});
    }
    const auto t = static_cast<float>(Time() - start) / glitter.duration;
    sr.enabled = t < 1;
    if (!sr.enabled) return;
    // The sine is 0 at both ends and 1 halfway, so the star swells and brightens together and then
    // fades back.
    sr.color.a = std::sin(Pi * t);
    node.SetLocalScale(Lerp(glitter.width.x, glitter.width.y, sr.color.a) * scale);
    node.SetLocalRotation(AngleAxis(t * glitter.turn, North));
  }

  // Kept by reference: the glitter must outlive its stars, as a constant at namespace scope does.
  const Glitter& glitter;
  float scale;
  SpriteRenderer& sr;
  // Ten seconds back, so that t is past 1 and the star stays dark until its first delay is over.
  double start = -10;
  double next;
};

void AddStars(Node& picture, const Glitter& glitter, float scale = 1) {
  for (int i = 0; i < glitter.count; ++i) picture.AddChild("Star").Add<Star>(glitter, scale);
}

}  // namespace

void AddStillLook(Node& visual, const char* picture, float width, const Glitter* glitter) {
  visual.Add<SpriteRenderer>(OneUnitWide(picture), TreasureOrder);
  visual.SetLocalPosition(-Up * StillDrop);
  LayFlat(visual, width);
  if (glitter) AddStars(visual, *glitter);
}

GiftLook::GiftLook(Node& node, const Treasure& treasure)
    : Component(node),
      gift(treasure),
      sr(node.Add<SpriteRenderer>(Sprite(), TreasureOrder)),
      phase(GetScene().GetRandom().Range(0.0f, MostPhase)) {
  // Hidden until LateUpdate first places it; without frames it stays so.
  node.opacity = 0;
  // Frames are numbered from 0, and the first missing number ends the series.
  while (Count(frames) < MostGiftFrames) {
    Sprite frame = OneUnitWide(fmt::format("Gifts/gift_{}_f{}", *treasure.giftKind, frames.size()));
    if (!frame) break;
    frames.push_back(std::move(frame));
  }
  // A first frame 120 pixels wide gives a scale of 0.5, which halves the places of the stars as
  // well as their widths.
  if (!frames.empty())
    AddStars(node, GiftGlitter, std::min(1.0f, GiftGlitterPixels / frames[0].pixelsPerUnit));
}

void GiftLook::LateUpdate() {
  const auto flown = static_cast<float>(gift->NetworkTime() - gift->giftBorn) / Treasure::GiftFlyTime;
  // While the network time is short of giftBorn the gift is left as it was, at first hidden.
  if (flown < 0 || frames.empty()) return;
  const double frameTime = gift->giftKind == 0 ? 0.4 : 0.1;
  sr.sprite = frames[ToLong((Time() + phase) / frameTime) % Count(frames)];

  // It leaves and lands quickly, and hangs at the top of its arc.
  const float way = Clamp01(Clamp01(flown) + std::sin(2 * Pi * Clamp01(flown)) / (4 * Pi));
  // The sideways part shrinks to nothing at the landing, while the height follows half a sine. A
  // quarter through the flight time, way is about 0.33 and the height about 9.5. After the flight
  // way stays 1, and only the bob is left.
  const Vec3 flight =
      Flat(*gift->giftFrom - gift->Position()) * (1 - way) + Up * (GiftFlightHeight * std::sin(Pi * way));
  const auto bob = static_cast<float>(std::sin(GiftBobSpeed * Time() + phase));

  Node& node = GetNode();
  node.opacity = 1;
  node.SetPosition(gift->Position() + flight + Vec3(0, -GiftDrop, GiftBobReach * bob));
  LayFlat(node, sr.sprite.pixelsPerUnit * GiftWorldPerPx * Lerp(GiftLaunchSize, 1, 2 * way));
  // LayFlat has just set the scale anew, so the squash does not pile up from frame to frame. It is
  // 5% when bob is -1 and none when bob is 1.
  node.SetLocalScale(node.LocalScale() * Vec3(1, 1 - GiftSquash * (0.5f - 0.5f * bob), 1));
}

SparkleLook::SparkleLook(Node& node) : Component(node), phase(GetScene().GetRandom().Range(0.0f, MostPhase)) {
  constexpr float Saturation = 0.8f;
  Random& random = GetScene().GetRandom();
  // Without the halo a still picture stands in, and balls stays empty, so LateUpdate has nothing
  // to do.
  if (!Gui::Picture("FX/soft_dot")) {
    AddStillLook(node, "FX/treasure", PlainSparkleSize, nullptr);
    return;
  }
  LayFlat(node, WorldScale);
  AddBall(GoldBall);
  AddBall(FromHsv({random.Range(0.3f, 0.6f), Saturation, 1}));
  AddBall(FromHsv({random.Range(0.65f, 0.9f), Saturation, 1}));
}

void SparkleLook::AddBall(Color color) {
  // The number of balls already added sets the angle: 90, 210 and then 330 degrees.
  const float angle = Pi / 2 + ThirdOfTurn * Count(balls);
  const Vec3 place = Vec3(std::cos(angle), std::sin(angle), 0) * TriangleRadius;
  const Sprite halo = OneUnitWide("FX/soft_dot");
  const Sprite ball = OneUnitWide(Gui::GetResources().Shared<BallPicture>().texture);
  // The order begins anew for each ball, so equal layers of the three share one, and the wide halo
  // of one ball does not cover its neighbours.
  int order = TreasureOrder;
  const auto layer = [&](const Sprite& sprite, float width, Color tint) -> SpriteRenderer& {
    auto& added = GetNode().AddChild("Ball", place).Add<SpriteRenderer>(sprite, order++);
    added.GetNode().SetLocalScale(width);
    added.color = tint;
    return added;
  };
  SpriteRenderer& glow = layer(halo, GlowWidth, color);
  layer(ball, BallWidth, color);
  balls.push_back({glow, layer(halo, BallWidth, CoreGlowColor)});
  layer(ball, CoreWidth, CoreColor);
}

void SparkleLook::LateUpdate() {
  for (int i = 0; i < Count(balls); ++i) {
    const auto& [glow, coreGlow] = balls[i];
    // The index shifts each ball by a third of the cycle, which lasts about 4.3 seconds.
    const auto pulse = static_cast<float>(0.5 + 0.5 * std::sin(GlowSpeed * Time() + phase + ThirdOfTurn * i));
    const float width = Lerp(0.94f, 1.02f, pulse) * GlowWidth;
    glow.GetNode().SetLocalScale(width);
    glow.color.a = Lerp(0.1f, 0.25f, pulse);
    coreGlow.GetNode().SetLocalScale(Lerp(0.9f, 1.05f, pulse) * std::min(0.75f * BallWidth, 0.6f * width));
    coreGlow.color.a = Lerp(0.55f, 0.85f, pulse);
  }
}

}  // namespace saltmere
