/*
 * Renders small scenes in an offscreen window and compares single pixels and draw counts. A test
 * fills the scene, calls Render, which draws a frame and captures it, and then reads colours at
 * world positions through At. The scene stays between renders, so a test can change one property
 * at a time and render again to see its effect. Sorting, batching, culling, viewports, shaders and
 * draws made ahead of time are covered, and so is a second window that shares the scene.
 */
#include "platform/gfx/scene_renderer.h"

#include "platform/gfx/line_renderer.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/scene_shaders.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/gfx/trail_renderer.h"
#include "platform/gfx/warm_up.h"
#include "platform/gfx/window.h"
#include "support/test_scene.h"

namespace saltmere {
namespace {

constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};
constexpr Color Blue{0, 0, 1};

// Throws on failure, since gtest's fatal assertions work only in functions that return void and
// this one also initialises a member of the fixture.
std::unique_ptr<Window> OpenWindow() {
  std::string failure;
  auto window = Window::Open({.size = {200, 100}, .offscreen = true}, failure);
  if (!window) throw std::runtime_error(failure);
  return window;
}

// The camera looks north at the origin, and a unit is ten pixels.
class RenderTest : public testing::Test, public TestScene {
 protected:
  MeshRenderer& AddQuad(Vec3 position, const MaterialPtr& material) {
    return scene.Create("Quad", position).Add<MeshRenderer>(quad, material);
  }

  // The captured picture stays as it is until the next call, so a change to the scene shows in At
  // only after another Render.
  void Render() {
    window->BeginFrame();
    renderer.Render(scene, camera);
    picture = window->Capture();
  }

  // The window is 200 by 100 pixels with the origin in its middle, so with the fixture's camera
  // the point (2, 0, 0) is read at pixel (120, 50).
  Color At(Vec3 point) const {
    const Vec3 pixel = camera.WorldToScreenPoint(point);
    return picture.At(ToInt(pixel.x), ToInt(pixel.y)).ToColor();
  }

  // Must stay ahead of the renderer and the camera: both are built from the window, and as members
  // are destroyed in reverse order, the renderer goes before the device that it uses.
  std::unique_ptr<Window> window = OpenWindow();
  SceneRenderer renderer{window->GetGpu()};
  Camera camera{.position = {0, 0, -50}, .screenSize = window->Size()};
  MeshPtr quad = MakeQuadMesh();
  Image picture;
};

TEST(Camera, ConvertsBetweenTheSeaAndAFramedView) {
  Camera camera{
      .rotation = EulerRotation(56, 0, 0), .orthographicSize = 18, .viewport = {0.25f, 0.25f, 0.5f, 0.5f}};
  // The camera steps back 150 units along its own view, so the point it aims at lands in the
  // middle of the viewport at depth 150.
  camera.position = Vec3(100, 0, 20) - camera.Forward() * 150.0f;
  EXPECT_THAT(camera.WorldToScreenPoint({100, 0, 20}), IsAt(640, 360, 150));
  // The viewport is 360 pixels high and shows 36 units, ten pixels to each. One unit east adds 10
  // pixels. Ten units north, seen at 56 degrees, add 10 * sin 56 = 8.29 units of height, or 82.9
  // pixels, and 10 * cos 56 = 5.592 of depth.
  EXPECT_THAT(camera.WorldToScreenPoint({101, 0, 30}), IsAt(650, 442.904f, 155.592f));
  EXPECT_THAT(*camera.ScreenPointToSea({650, 442.904f}), IsAt(101, 0, 30));
}

// Each step changes one property and flips which quad is seen, so the steps build on each other
// and cannot be reordered.
TEST_F(RenderTest, TransparentThingsGoByOrderThenQueueThenBiasedDistance) {
  MeshRenderer& far = AddQuad({0, 0, 5}, MakeMaterial({.color = Red}));
  MeshRenderer& near = AddQuad({0, 0, 0}, MakeMaterial({.color = Green}));
  const auto shown = [&] { return Render(), At({}); };
  EXPECT_EQ(shown(), Green);
  // The far quad is 55 from the camera and the near one 50. A bias of -6 makes the far one count
  // as 49, so it is drawn last and covers the other.
  far.sortingBias = -6;
  EXPECT_EQ(shown(), Red);
  near.GetMaterial()->queue = 3001;
  EXPECT_EQ(shown(), Green);
  far.sortingOrder = 1;
  EXPECT_EQ(shown(), Red);
  // An opaque quad leaves its depth behind, so the far quad, though drawn later, fails the depth
  // test until that test is turned off below.
  near.GetMaterial()->blend = Blend::Opaque;
  EXPECT_EQ(shown(), Green);
  far.GetMaterial()->depthTest = false;
  EXPECT_EQ(shown(), Red);
}

TEST_F(RenderTest, AnUnseenSceneChangesNoPixelAndPastItsTimeItsDrawsAreLeftOut) {
  Gpu& gpu = window->GetGpu();
  AddQuad({}, MakeMaterial({.color = Red}));
  window->BeginFrame();
  gpu.Clear(Blue);
  const Image cleared = window->Capture();
  const auto unchanged = [&] {
    const Image now = window->Capture();
    return std::equal(cleared.Data(), cleared.Data() + cleared.Width() * cleared.Height(), now.Data());
  };

  // The draw is still issued and counted while unseen; only its pixels are held back.
  gpu.SetUnseen(true);
  renderer.Render(scene, camera);
  EXPECT_TRUE(unchanged()) << "its clear too";
  EXPECT_EQ(gpu.DrawCalls(), 1);
  // The time limit already lies a millisecond in the past, so the quad's draw is dropped: the
  // count of draws stays at 1 and that of dropped ones rises to 1.
  gpu.SetUnseen(true, std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
  renderer.Render(scene, camera);
  gpu.SetUnseen(false);
  EXPECT_TRUE(unchanged());
  EXPECT_EQ(gpu.DrawCalls(), 1);
  EXPECT_EQ(gpu.DrawsDropped(), 1);

  Render();
  EXPECT_EQ(At({}), Red) << "seen again";
  EXPECT_EQ(gpu.DrawsDropped(), 1);
}

TEST_F(RenderTest, ADrawAheadIsTheCombinationThatTheSceneMeetsAndCoversNoPixel) {
  Gpu& gpu = window->GetGpu();
  AddQuad({}, MakeMaterial({.color = Red}));
  // What the unlit shader makes of a see-through material: the blending is done in it.
  constexpr DrawState SeeThrough{.blend = Blend::Premultiplied, .depthTest = true};
  WarmUp warmUp(&gpu);
  warmUp.AddDraw(UnlitMeshShader, SeeThrough, Mesh::Layout(), SceneRenderer::InstanceVectors, {{}});
  warmUp.AddDraw(UnlitMeshShader, SeeThrough, Mesh::Layout(), SceneRenderer::InstanceVectors,
                 {{.mipmaps = true}});
  window->BeginFrame();
  gpu.Clear(Blue);
  const Image cleared = window->Capture();
  warmUp.Finish(true);
  const Image drawn = window->Capture();
  EXPECT_TRUE(std::equal(cleared.Data(), cleared.Data() + cleared.Width() * cleared.Height(), drawn.Data()));
  EXPECT_EQ(gpu.CombinationsDrawn(), 2) << "a picture's mipmaps make another";

  Render();
  EXPECT_EQ(At({}), Red);
  EXPECT_EQ(gpu.CombinationsDrawn(), 2) << "the quad's draw was one of them";
  // Opaque blending was not among the two states drawn ahead, so this quad brings the third
  // combination.
  scene.Create("Other", {5, 0, 0})
      .Add<MeshRenderer>(quad, MakeMaterial({.color = Green, .blend = Blend::Opaque}));
  Render();
  EXPECT_EQ(gpu.CombinationsDrawn(), 3);
}

TEST_F(RenderTest, BrightColoursAreMultipliedBeforeTheyAreClamped) {
  camera.background = {0, 0, 0.4f};
  AddQuad({}, MakeMaterial(
                  {"Glow", MakeTexture(Image(1, 1, {0.6f, 0.2f, 0, 0.2f})), {4, 4, 4}, Blend::Additive}));
  Render();
  // Red is 0.6 * 4 * 0.2 = 0.48. Clamping 2.4 to 1 before the alpha would give only 0.2. Green is
  // 0.2 * 4 * 0.2 = 0.16, and blue is the background's 0.4, to which the quad adds nothing.
  EXPECT_THAT(Vec3(At({}).r, At({}).g, At({}).b), IsAt(0.48f, 0.16f, 0.4f));
}

TEST_F(RenderTest, CopiesShareOneCallAndKeepTheirOwnOverrides) {
  const MaterialPtr shared = MakeMaterial(SolidMaterial("Iron", Black));
  const MeshPtr ball = MakeSphereMesh();
  for (int x = -8; x <= 8; ++x) scene.Create("Ball", Vec3(x, 0, 0)).Add<MeshRenderer>(ball, shared);
  shared->smoothness = 0;
  // The balls run from x = -8 to 8 in the order of creation, so child 8 is the one at the origin.
  // Its override must neither split the shared call nor reach the neighbour at East.
  scene.Root().Children()[8]->Get<Renderer>()->emissionOverride = Blue;
  // The view reaches 10 units to each side, so a quad at 11 lies outside. Neither it nor the
  // disabled quad below may add to the single draw call.
  const Renderer& unseen = AddQuad({11, 0, 0}, MakeMaterial({}));
  AddQuad({}, MakeMaterial({})).enabled = false;
  Render();
  EXPECT_EQ(window->GetGpu().DrawCalls(), 1);
  EXPECT_EQ(At({}), Blue);
  EXPECT_EQ(At(East), Black);
  EXPECT_FALSE(unseen.WasVisible());
}

TEST_F(RenderTest, BackFacesAreCulledUnlessCullingIsOff) {
  const MaterialPtr oneSided = MakeMaterial({.color = Red, .doubleSided = false});
  AddQuad({-2, 0, 0}, oneSided);
  // Turned to face away from the camera, so its back is what would be seen.
  AddQuad({2, 0, 0}, oneSided).GetNode().LookAlong(-North);
  Render();
  EXPECT_EQ(At({-2, 0, 0}), Red);
  EXPECT_EQ(At({2, 0, 0}), Black);
  renderer.settings.cullOff = true;
  Render();
  EXPECT_EQ(At({2, 0, 0}), Red);
}

TEST_F(RenderTest, ASpriteStandsOnItsPivotAtEveryRenderScaleAndViewport) {
  const Image stripes = Image::Paint(4, 4, [](int, int y) { return y < 2 ? Red : Green; });
  scene.Create("Ship").Add<SpriteRenderer>(Sprite{MakeTexture(stripes), {0, 0}, 1});
  camera.background = Blue;
  // The right half of the window, pixels 100 to 199, puts the origin at x = 150. The point at -7
  // falls on pixel 80, outside the viewport, and has to stay black instead of taking the blue
  // background.
  camera.viewport = {0.5f, 0, 0.5f, 1};
  for (const RenderSettings settings : {RenderSettings{}, {.renderScale = 0.5f}, {.msaaSamples = 4}}) {
    renderer.settings = settings;
    Render();
    EXPECT_EQ(At({2, 0.8f, 0}), Red);
    EXPECT_EQ(At({2, 3.2f, 0}), Green);
    EXPECT_EQ(At({-1, 1, 0}), Blue);
    EXPECT_EQ(At({-7, 1, 0}), Black);
  }
}

TEST_F(RenderTest, LinesCloseAndTrailsFade) {
  const MaterialPtr plain = MakeMaterial({});
  auto& square = scene.Create("Square").Add<LineRenderer>(plain);
  square.points = {{-3, -3, 0}, {-3, 3, 0}, {3, 3, 0}, {3, -3, 0}};
  square.loop = true;
  auto& trail = scene.Create("Harpoon").Add<TrailRenderer>(plain);
  trail.startColor = trail.endColor = Red;
  // A frame runs after each move so that the trail can take up every position on its way past the
  // origin.
  for (int x = -2; x <= 2; ++x) {
    trail.GetNode().SetPosition(Vec3(x, 0, 0));
    RunFrames(1);
  }
  Render();
  // The middle of the side from the last point back to the first, which is there only because the
  // line is a loop.
  EXPECT_EQ(At({0, -3, 0}), White);
  EXPECT_EQ(At({}), Red);
  // The square and the trail use the same material and go out in one call.
  EXPECT_EQ(window->GetGpu().DrawCalls(), 1);
  RunFrames(10);
  Render();
  EXPECT_EQ(At({}), Black);
}

TEST_F(RenderTest, AMaterialMayBringItsOwnShader) {
  // Static because the material keeps its address, and the fixture's scene outlives the body of
  // the test.
  static const ShaderSource Halves{"Halves", UnlitMeshVertexShader, R"(
    uniform vec4 east; in vec3 worldPosition; out vec4 pixel;
    void main() { pixel = worldPosition.x > 0.0 ? east : vec4(1.0); })"};
  AddQuad({}, MakeMaterial({.shader = &Halves,
                            .setUniforms = [](Gpu&, Shader& shader) { shader.Set("east", Green); }}));
  Render();
  EXPECT_EQ(At({0.3f, 0, 0}), Green);
  EXPECT_EQ(At({-0.3f, 0, 0}), White);
}

TEST_F(RenderTest, AnotherWindowComingAndGoingDisturbsNothing) {
  const TexturePtr texture = MakeTexture(Image(1, 1, Red));
  AddQuad({}, MakeMaterial({.texture = texture}));
  Render();
  {
    // The second window draws the same quad and texture with a device of its own and is destroyed
    // at the end of this block. The first must then still draw them, and must also pick up the
    // later edit of the texture.
    const auto other = OpenWindow();
    other->BeginFrame();
    SceneRenderer(other->GetGpu()).Render(scene, camera);
    EXPECT_EQ(other->Capture().At(100, 50).ToColor(), Red);
  }
  Render();
  EXPECT_EQ(At({}), Red);
  texture->Edit().At(0, 0) = Pixel::From(Green);
  Render();
  EXPECT_EQ(At({}), Green);
}

}  // namespace
}  // namespace saltmere
