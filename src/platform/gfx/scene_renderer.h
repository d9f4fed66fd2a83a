// Draws a scene as a camera sees it.
#pragma once

#include "platform/gfx/camera.h"
#include "platform/gfx/quad_batch.h"
#include "platform/gfx/render_queue.h"
#include "platform/gfx/render_target.h"

namespace saltmere {

struct RenderSettings {
  // The scene's resolution as a share of the screen's, kept within 0.1..2.
  float renderScale = 1;
  int msaaSamples = 1;
  // Draws the back faces of every material.
  bool cullOff = false;
  // Of particles smaller than this many pixels, fewer are drawn at this size, to cover as much.
  float smallestParticle = 0;
};

// In linear light. The sun stands at the camera's upper left, as it does in the pictures.
struct Lighting {
  Vec3 toSun{-0.58f, 0.78f, 0.22f};
  Vec3 sun{1.05f, 0.92f, 0.7f};
  // Keeps the faces that are turned to the player out of the dark.
  Vec3 toFill{-0.25f, 0.45f, -0.85f};
  Vec3 fill{0.4f, 0.33f, 0.26f};
  Vec3 sky{0.3f, 0.36f, 0.48f};
  Vec3 sea{0.14f, 0.19f, 0.22f};
};

class SceneRenderer {
 public:
  // Starts with the settings that suit the device.
  explicit SceneRenderer(Gpu& gpu);

  RenderSettings settings;
  Lighting lighting;

  // Fills the camera's viewport, and leaves the whole screen as the viewport again.
  void Render(const Scene& scene, const Camera& camera);

  // The vec4s of a mesh's instance: its model matrix and its two colours.
  static constexpr int InstanceVectors = 6;

 private:
  struct Instance {
    Mat4 model;
    Color color;
    Color emission;
  };
  static_assert(sizeof(Instance) == InstanceVectors * sizeof(Color));

  // One draw call: a run of quads, or of instances of the item's mesh.
  struct Call {
    const DrawItem* item;
    int first;
    int count;
  };

  void BuildCalls();
  DrawState StateOf(const DrawItem& item) const;
  bool CanShareCall(const DrawItem& a, const DrawItem& b) const;
  void Draw(const Call& call, const Mat4& viewProjection);
  void SetLight(Shader& shader, const Material& material) const;

  Gpu& gpu;
  RenderQueue queue;
  QuadBatch quads;
  std::vector<Instance> instances;
  std::vector<Call> calls;
  RenderTarget target;
};

}  // namespace saltmere
