// How a surface looks. A material is a plain value: copy one and change the copy.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/texture.h"

namespace saltmere {

inline constexpr int OpaqueQueue = 2000;
// What is in a later queue is drawn after all that is opaque, and sorted as transparent things are.
inline constexpr int LastOpaqueQueue = 2500;
inline constexpr int TransparentQueue = 3000;

// Texture, vertex colour and `color` are multiplied before anything is clamped.
struct Material {
  std::string name;
  // None is plain white.
  TexturePtr texture;
  Color color = White;
  // Only an opaque one writes depth.
  Blend blend = Blend::Alpha;
  int queue = TransparentQueue;
  bool depthTest = true;

  // The rest counts on meshes alone.
  bool doubleSided = true;
  bool lit = false;
  float smoothness = 0.3f;
  float metallic = 0;
  Color emission = Transparent;
  Vec2 textureScale{1.0f};
  Vec2 textureOffset{0.0f};

  // A shader of one's own, usually {"name", UnlitMeshVertexShader, fragment} (see scene_shaders.h).
  // `setUniforms` runs before each draw; `texture` is on unit 0, and it may bind others.
  const ShaderSource* shader = nullptr;
  std::function<void(Gpu&, Shader&)> setUniforms;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Material material) { return std::make_shared<Material>(std::move(material)); }

// Lit and opaque, with its back faces culled.
inline Material SolidMaterial(std::string name, const Color& color = White) {
  return {.name = std::move(name),
          .color = color,
          .blend = Blend::Opaque,
          .queue = OpaqueQueue,
          .doubleSided = false,
          .lit = true};
}

}  // namespace saltmere
