// The particle system's step. The budget is 2 ms for 50,000 live particles.
#include <benchmark/benchmark.h>

#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

// Times the 200 particles of each system, this makes the 50,000 of the budget.
constexpr int Systems = 250;
constexpr int ParticlesEach = 200;
constexpr float FrameSeconds = 1.0f / 60;

// Smoke with everything switched on, emitted fast enough to stay at its cap.
const ParticleSettings Smoke{.prewarm = true,
                             .playOnActivation = true,
                             .lifetime = {1.4f, 2.2f},
                             .speed = {0.4f, 1.3f},
                             .rotation = AnyAngle,
                             .gravity = 0.15f,
                             .maxParticles = ParticlesEach,
                             .rateOverTime = 2 * ParticlesEach,
                             .shape = SphereShape(0.1f),
                             .drag = 0.5f,
                             .noise = {0.9f, 1.5f, 1},
                             .angularSpeed = {-0.6f, 0.6f}};

// The clock is fake, so each step simulates 1/60 s however long the machine takes over it.
void StepParticles(benchmark::State& state) {
  FakeTime time(0);
  FrameClock clock(time);
  Scene scene(clock, 1);
  for (int i = 0; i < Systems; ++i) AddParticles(scene.Create("Fire", Vec3(i, 0, 0)), "Smoke", Smoke, {});
  const auto frame = [&] {
    // Time moves before the frame begins, so that the step has a frame's time to simulate.
    time.Advance(FrameSeconds);
    clock.BeginFrame();
    scene.Simulate();
  };
  // One step goes untimed, to keep what only the first does out of the measure.
  frame();
  for ([[maybe_unused]] auto round : state) frame();
  // Summed once the timing is over. Less than 50,000 means that some systems were below their cap
  // and the time is for a lighter load than the budget's.
  for (const ParticleSystem* system : scene.Root().GetAll<ParticleSystem>()) {
    state.counters["live"] += system->ParticleCount();
  }
}
BENCHMARK(StepParticles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere
