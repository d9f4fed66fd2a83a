// Thirty ships firing, at 1280 x 720. The budget is 150 draw calls, 4 ms of our own work and 30 frames a
// second in software. The last frame is left in gallery/bench-scene.png beside the build's folder.
#include <benchmark/benchmark.h>

#include "platform/core/files.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/gfx/window.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

// Times a battle of thirty ships in two ways. Battle sets out the sea and the ships, and its Step
// moves a fake clock on by a thirtieth of a second, fires a volley every few frames and runs the
// scene's phases. A fired Ball steers its own flight, then leaves a burst and goes. BattleOwnWork
// gathers the scene and writes its quads, while BattleFrame draws it in an offscreen window. Both
// call WarmUp before the timed loop.
constexpr int Ships = 30;
constexpr int FramesPerSecond = 30;
// Must be at least Ships, because Step divides it by Ships and takes a remainder by the result: 90
// / 30 is a volley every 3 frames.
constexpr int ReloadFrames = 3 * FramesPerSecond;
constexpr int BallsPerVolley = 7;
constexpr int BallOrder = 20;
constexpr float FlightTime = 1.5f;
constexpr const char* Models[] = {"Design1", "Design3", "Design21", "NpcKorsanGemisi", "NpcSiyahInci"};

const ParticleSettings Smoke{.playOnActivation = true,
                             .lifetime = {1.4f, 2.2f},
                             .size = {0.525f, 0.825f},
                             .rotation = AnyAngle,
                             .color = Color{0.4f, 0.4f, 0.42f, 0.45f},
                             .rateOverDistance = 4,
                             .noise = {0.35f, 0.8f, 0.5f},
                             .colorOverLife = {.alphas = {{0, 0}, {0.12f, 1}, {0.55f, 0.45f}, {1, 0}}},
                             .sizeOverLife = EasedCurve({{0, 0.6f}, {1, 2.6f}})};

// Borrows Smoke's colours over life, so it has to stand below Smoke: globals of one file are set
// up in order.
const ParticleSettings Ash{.playOnActivation = true,
                           .lifetime = {1.2f, 2.4f},
                           .speed = {0.4f, 1.3f},
                           .size = {0.04f, 0.1f},
                           .color = Color{0.2f, 0.2f, 0.2f},
                           .gravity = 0.15f,
                           .rateOverDistance = 5,
                           .shape = SphereShape(0.1f),
                           .noise = {0.9f, 1.5f, 1},
                           .colorOverLife = Smoke.colorOverLife};

const ParticleSettings Firework{.looping = false,
                                .playOnActivation = true,
                                .lifetime = {0.5f, 0.9f},
                                .speed = {3, 5.5f},
                                .size = {0.12f, 0.24f},
                                .color = Color{3.2f, 2, 0.4f},
                                .gravity = 0.5f,
                                .bursts = {{0, 28}},
                                .shape = SphereShape(0.1f),
                                .trails = {0.25f, LinearCurve({{0, 0.6f}, {1, 0}})}};

class Ball final : public Component {
 public:
  // The flight starts wherever the node is now, so place the node before adding the Ball.
  Ball(Node& node, Vec3 to, ParticleLook fire)
      : Component(node), from(node.Position()), to(to), fire(std::move(fire)) {}

 private:
  void Update() override {
    // A share of the way, not seconds: a step adds 1/30 / 1.5, or 1/45, and the clamp keeps the
    // ball from passing its goal.
    flown = Clamp01(flown + DeltaTime() / FlightTime);
    GetNode().SetPosition(Lerp(from, to, flown) + Up * (9 * std::sin(Pi * flown)));
    if (flown < 1) return;
    // Only the ball is hidden, as its node must live on to carry the burst and the smoke still in
    // the air.
    GetNode().Get<MeshRenderer>()->enabled = false;
    AddParticles(GetNode(), "Burst", Firework, fire);
    GetNode().DestroyAfter(5.2);
    // Without this, flown would stay at 1 and each later Update would add another burst.
    Remove();
  }

  Vec3 from;
  Vec3 to;
  ParticleLook fire;
  float flown = 0;
};

class Battle {
 public:
  Battle() {
    camera.position = camera.Forward() * -150.0f;
    Node& sea = scene.Create("Sea");
    sea.SetRotation(EulerRotation(90, 0, 0));
    sea.SetLocalScale(400);
    sea.Add<MeshRenderer>(MakeQuadMesh(), MakeMaterial(SolidMaterial("Sea", {0.08f, 0.3f, 0.42f})));
    for (int i = 0; i < Ships; ++i) AddShip(i);
  }

  void Step() {
    // The clock reads this time, so it has to move before BeginFrame.
    time.Advance(1.0 / FramesPerSecond);
    clock.BeginFrame();
    if (clock.FrameCount() % (ReloadFrames / Ships) == 0) FireVolley();
    scene.Update();
    scene.Simulate();
    scene.LateUpdate();
    scene.EndFrame();
  }

  FakeTime time{0};
  FrameClock clock{time};
  Scene scene{clock, 1};
  Camera camera{.rotation = EulerRotation(56, 0, 0), .orthographicSize = 40};

 private:
  // Six to a row, 20 apart, with the rows 17 apart: ship 8 is in column 2 of row 1, at x -10 and z
  // -21.
  static Vec3 Berth(int ship) { return Vec3(ship % 6 * 20 - 50, 0, ship / 6 * 17 - 38); }

  // Even ships are models and odd ones flat pictures, fifteen of each. The even indexes still
  // reach all five models, as 0, 2, 4, 6 and 8 leave 0, 2, 4, 1 and 3.
  void AddShip(int index) {
    Node& ship = scene.Create("Ship", Berth(index));
    if (index % 2 == 0) {
      ship.SetRotation(EulerRotation(0, 45.0f * index / 2 + 45, 0));
      ship.SetLean(0.34f);
      resources.FindModel(std::string("Models/") + Models[index % Count(Models)])->BuildUnder(ship);
      return;
    }
    ship.SetLocalPosition(Berth(index) + Up * 0.06f);
    ship.SetRotation(EulerRotation(90, 0, 0));
    ship.SetLocalScale({6, 7.2f, 1});
    ship.Add<SpriteRenderer>(Sprite{resources.Picture("Ships/npc_" + std::to_string(index / 2 + 1) + "_ne")},
                             5);
  }

  void FireVolley() {
    Random& random = scene.GetRandom();
    const Vec3 from = Berth(random.Range(0, Ships));
    const Vec3 to = from + DirectionOf(random.Range(0.0f, 360.0f)) * 22.0f;
    for (int i = 0; i < BallsPerVolley; ++i) {
      Node& ball = scene.Create("Ball", from + Flat(random.InsideUnitSphere()) * 3.0f + Up);
      ball.Add<MeshRenderer>(sphere, iron);
      ball.Add<Ball>(to + Flat(random.InsideUnitSphere()), fire);
      AddParticles(ball, "Smoke", Smoke, smoke);
      AddParticles(ball, "Ash", Ash, smoke);
    }
  }

  // Stays above smoke and fire, whose initialisers load pictures through it.
  Resources resources;
  MeshPtr sphere = MakeSphereMesh();
  MaterialPtr iron = MakeMaterial(SolidMaterial("Iron", {0.1f, 0.1f, 0.1f}));
  ParticleLook smoke{MakeMaterial({.texture = resources.Picture("FX/soft_smoke")}), 3, BallOrder};
  ParticleLook fire{MakeMaterial({.texture = resources.Picture("FX/soft_dot"), .blend = Blend::Additive}), -6,
                    BallOrder};
};

void WarmUp(Battle& battle) {
  // 270 steps are 9 seconds, longer than a ball's 1.5 of flight and 5.2 of afterlife together, so
  // nodes are going as fast as they come when timing starts.
  for (int i = 0; i < 3 * ReloadFrames; ++i) battle.Step();
}

// All but the device's part.
void BattleOwnWork(benchmark::State& state) {
  Battle battle;
  RenderQueue queue;
  QuadBatch quads;
  WarmUp(battle);
  for ([[maybe_unused]] auto round : state) {
    battle.Step();
    queue.Gather(battle.scene, battle.camera);
    quads.Begin({battle.camera.Right(), battle.camera.Upward(), battle.camera.Forward()});
    for (const DrawItem& item : queue.Items()) item.renderer->WriteQuads(item.slot, quads);
  }
  state.counters["quads"] = quads.QuadCount();
}
BENCHMARK(BattleOwnWork)->Unit(benchmark::kMillisecond);

void BattleFrame(benchmark::State& state) {
  std::string failure;
  const auto window = Window::Open({.offscreen = true}, failure);
  if (!window) return state.SkipWithError(failure.c_str());
  Battle battle;
  SceneRenderer renderer(window->GetGpu());
  WarmUp(battle);
  const auto draw = [&] {
    window->BeginFrame();
    renderer.Render(battle.scene, battle.camera);
  };
  // Each round presents the frame drawn before it and ends with a new one drawn, so the last is
  // still there for the screenshot.
  draw();
  for ([[maybe_unused]] auto round : state) {
    window->Present();
    battle.Step();
    draw();
  }
  state.counters["calls"] = window->GetGpu().DrawCalls();
  const std::string picture = JoinPath(FolderOf(FolderOf(ProgramPath())), "gallery/bench-scene.png");
  if (auto refusal = window->SaveScreenshot(picture)) state.SkipWithError(refusal->c_str());
}
// A fixed count makes the picture that of step 330, however fast the machine is.
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace saltmere
