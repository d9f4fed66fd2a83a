/*
 * Holds the materials, sizes and templates of the five kinds of ball and builds the scene nodes
 * for one. The whole set is made on the first request and then shared, so BuildBody only adds
 * nodes that point to existing meshes and materials. Anything that changes one of those materials
 * therefore changes every ball that uses it.
 */
#include "client/fx/ball_looks.h"

#include "client/fx/ball_art.h"
#include "client/fx/xmas_glow.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"
#include "platform/scene/scene.h"

namespace saltmere::CannonVolley {
namespace {

constexpr float BallSize = 0.48f;
constexpr float HollowScale = 1.5f;
// 0.48 times 1.5 gives 0.72.
constexpr float HollowSize = BallSize * HollowScale;
constexpr float XmasSize = 0.576f;
constexpr float SnowSize = 0.696f;
constexpr float IceSize = 0.84f;
// About 0.462 across, well within the ice even where its facets dip to 0.84 of the full size.
constexpr float IceCoreSize = IceSize * 0.55f;
// Inside the clear ice, and drawn before it.
constexpr int IceCoreQueue = TransparentQueue - 1;
constexpr float IceCoreBehind = 0.5f;

// The defaults describe a plain white opaque ball, so each material below names only what differs.
struct Surface {
  Color color = White;
  TexturePtr texture;
  float smoothness = 0.5f;
  float metallic = 0;
  Color emission = Black;
  Blend blend = Blend::Opaque;
  int queue = OpaqueQueue;
};

MaterialPtr MakeBallMaterial(std::string name, const Surface& surface) {
  return MakeMaterial({.name = std::move(name),
                       .texture = surface.texture,
                       .color = surface.color,
                       .blend = surface.blend,
                       .queue = surface.queue,
                       .doubleSided = false,
                       .lit = true,
                       .smoothness = surface.smoothness,
                       .metallic = surface.metallic,
                       .emission = surface.emission});
}

TexturePtr BallTexture(Image image) {
  // Repeat lets the picture run on across the seam where its right edge meets its left.
  return MakeTexture(std::move(image), {.mipmaps = true, .wrap = TextureWrap::Repeat});
}

// A picture from the resources comes first. The painter is passed as a function and not as an
// image, so nothing is painted when the picture exists.
TexturePtr PictureOr(std::string_view name, Image (*paint)()) {
  const TexturePtr& picture = Gui::GetResources().Picture(name);
  return picture ? picture : BallTexture(paint());
}

// Members are initialized in the order they are declared, so the sphere and the materials must
// stay above the templates that copy their pointers. Moved below, they would still be unset when
// the templates are filled.
struct BallLooks {
  MeshPtr sphere = MakeSphereMesh();

  MaterialPtr iron = MakeBallMaterial("Ball_Hollow", {.color = {0.08f, 0.08f, 0.08f}, .metallic = 0.6f});
  MaterialPtr gold = MakeBallMaterial("Ball_Elite", {.color = {1, 0.78f, 0.25f}, .metallic = 0.6f});
  MaterialPtr bauble =
      MakeBallMaterial("Ball_Xmas", {.texture = BallTexture(PaintBauble()), .metallic = 0.8f});
  MaterialPtr snow = MakeBallMaterial("Ball_Snow", {.color = {0.96f, 0.97f, 1},
                                                    .texture = PictureOr("FX/snow_ball", PaintSnowBall),
                                                    .smoothness = 0.08f,
                                                    .emission = {0.08f, 0.09f, 0.11f}});
  // See-through, so it goes in the transparent queue, which is drawn after the core's.
  MaterialPtr ice = MakeBallMaterial("Ball_Ice", {.color = {0.66f, 0.83f, 1, 0.85f},
                                                  .texture = PictureOr("FX/ice_ball", PaintIceBall),
                                                  .smoothness = 0.62f,
                                                  .emission = {0.01f, 0.015f, 0.025f},
                                                  .blend = Blend::Premultiplied,
                                                  .queue = TransparentQueue});
  // One queue earlier than the ice, so that the ice blends over a core that is already there.
  MaterialPtr iceCore = MakeBallMaterial("Ball_IceCore", {.color = {0.62f, 0.74f, 0.9f, 0.9f},
                                                          .smoothness = 0.7f,
                                                          .blend = Blend::Premultiplied,
                                                          .queue = IceCoreQueue});

  // In the order of Kind.
  std::array<BallLook, 5> templates{{
      {.name = "VolleyBall_Hollow",
       .ball = {sphere, iron, HollowSize},
       .firework = BallLook::Firework::Gold,
       .trails = TrailsOf(Kind::Hollow)},
      {.name = "VolleyBall_Elite", .ball = {sphere, gold, BallSize}, .trails = TrailsOf(Kind::Elite)},
      {.name = "VolleyBall_Xmas",
       .ball = {sphere, bauble, XmasSize},
       .tumbles = true,
       .firework = BallLook::Firework::Festive,
       .trails = TrailsOf(Kind::Xmas)},
      {.name = "VolleyBall_Snow",
       .ball = {LumpySnowMesh(), snow, SnowSize},
       .tumbles = true,
       .trails = TrailsOf(Kind::Snow)},
      {.name = "VolleyBall_Ice",
       .ball = {CarvedIceMesh(), ice, IceSize},
       .core = {sphere, iceCore, IceCoreSize},
       .tumbles = true,
       .trails = TrailsOf(Kind::Ice)},
  }};
};

MeshRenderer& AddBallPart(Node& body, std::string name, const BallLook::Solid& solid) {
  Node& part = body.AddChild(std::move(name));
  // The meshes are one unit across, so the scale is the diameter itself: 0.84 for the ice ball.
  part.SetLocalScale(solid.size);
  return part.Add<MeshRenderer>(solid.mesh, solid.material);
}

}  // namespace

const BallLook& GetTemplate(Kind kind) {
  // The kind's number is the index, so a new kind needs a template at the same place. A number
  // beyond the array makes at() throw instead of reading past the end.
  return Gui::GetResources().Shared<BallLooks>().templates.at(static_cast<size_t>(kind));
}

Node& BuildBody(Node& root, Kind kind) {
  const BallLook& look = GetTemplate(kind);
  Node& body = root.AddChild("Body");
  // Switched off before the parts are added, so nothing shows until the caller activates the body.
  body.SetActive(false);
  MeshRenderer& ball = AddBallPart(body, "Ball", look.ball);
  // Over the sprites the core and the ice share a queue, so the core must sort as the farther.
  if (look.core.mesh) AddBallPart(body, "Core", look.core).sortingBias = IceCoreBehind;
  // The glow is given the ball's renderer and its diameter, so the ball part must be made first.
  if (kind == Kind::Xmas) body.Add<XmasGlow>(ball, look.ball.size);
  return body;
}

}  // namespace saltmere::CannonVolley
