/*
 * Builds a model's pieces under a new child of the ship and lays a soft dark blot on the sea
 * beside it. The blot's size comes from the longest piece, and its place is set anew in each late
 * update.
 */
#include "client/sea/model_hull.h"

#include "platform/gfx/model.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/gui/current.h"

namespace saltmere {
namespace {

// Less than the pictures do, since models have taller masts.
constexpr float Lean = 0.22f;
// Away from the sun, and a hair above the sea.
constexpr Vec3 ShadowOffset{0.45f, 0.03f, -0.3f};
constexpr Color ShadowColor{0.01f, 0.06f, 0.14f, 0.5f};
// As shares of the model's length.
constexpr Vec2 ShadowSize{0.46f, 1.0f};

struct ShadowPicture {
  static constexpr int Side = 64;

  TexturePtr texture = MakeTexture(Image::Paint(Side, Side, [](int x, int y) {
    const float r = glm::length((Vec2(x, y) + 0.5f) / (Side / 2.0f) - 1.0f);
    // Solid out to half the radius, then fading to nothing at the rim: at r = 0.75 the alpha is
    // one half.
    return White.WithAlpha(SmoothStep(1, 0, InverseLerp(0.5f, 1, r)));
  }));
};

class HullShadow final : public Component {
 public:
  HullShadow(Node& node, float length) : Component(node) {
    const Sprite blot{.texture = Gui::GetResources().Shared<ShadowPicture>().texture,
                      .pixelsPerUnit = ShadowPicture::Side};
    node.Add<SpriteRenderer>(blot).color = ShadowColor;
    node.SetLocalRotation(AngleAxis(90, East));
    node.SetLocalScale({ShadowSize * length, 1});
  }

 private:
  // The offset is added in world space, so the shadow falls to the same side however the ship
  // turns.
  void LateUpdate() override { GetNode().SetPosition(GetNode().Parent()->Position() + ShadowOffset); }
};

float LengthOf(const Model& model) {
  float length = 0;
  for (const Model::Piece& piece : model.pieces) {
    // The longest piece counts, not the sum. With no mesh at all the length is 0, which shrinks
    // the shadow to nothing.
    if (piece.mesh) length = std::max(length, piece.mesh->LocalBounds().Size().z);
  }
  return length;
}

}  // namespace

Node& AddModelHull(Node& ship, std::string name, const Model& model) {
  Node& hull = ship.AddChild(std::move(name));
  hull.SetLean(Lean);
  model.BuildUnder(hull);
  hull.AddChild("Shadow").Add<HullShadow>(LengthOf(model));
  return hull;
}

}  // namespace saltmere
