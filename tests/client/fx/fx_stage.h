// A scene for effects, on a platform whose sounds are written down.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gui/current.h"
#include "platform/particles/particle_system.h"
#include "support/test_gui.h"
#include "support/test_scene.h"

namespace saltmere {

// Both the fixture and the scene, so a test can call the scene's functions directly and finds its
// own, empty one each time.
struct FxStage : testing::Test, TestScene {
  static constexpr double FrameTime = 0.01;

  struct Sound {
    std::string name;
    float volume;
  };

  FxStage() {
    // The name is copied into a string, because a view need not outlive the call that passes it.
    Gui::GetAudio().played.Connect([this](std::string_view name, float volume) {
      sounds.push_back({std::string(name), volume});
    });
  }

  // Rounded, since dividing decimal fractions can end just below a whole number and cutting it off
  // would lose a frame; 0.08 s makes 8 frames.
  void RunFor(double seconds) { RunFrames(RoundToInt(seconds / FrameTime), FrameTime); }

  // Those of the whole scene whose node has that name; an empty name stands for all.
  std::vector<ParticleSystem*> Systems(std::string_view name = {}) const {
    std::vector<ParticleSystem*> systems = scene.Root().GetAll<ParticleSystem>();
    std::erase_if(systems, [&](auto* system) { return !name.empty() && system->GetNode().name != name; });
    return systems;
  }

  // Returns copies, system by system, which stay valid while further frames run.
  std::vector<Particle> Particles(std::string_view name = {}) const {
    std::vector<Particle> all;
    for (ParticleSystem* system : Systems(name)) {
      all.insert(all.end(), system->Particles().begin(), system->Particles().end());
    }
    return all;
  }

  // Counts systems that still emit or run; one that has been stopped may have living particles
  // yet.
  int Playing() const {
    int count = 0;
    for (const ParticleSystem* system : Systems()) count += system->IsPlaying() ? 1 : 0;
    return count;
  }

  Node& NewShip() {
    Node& ship = scene.Create("Ship");
    ship.Add<MeshRenderer>(MakeSphereMesh(), MakeMaterial(SolidMaterial("Wood")));
    return ship;
  }

  TestGui gui;
  std::vector<Sound> sounds;
};

}  // namespace saltmere
