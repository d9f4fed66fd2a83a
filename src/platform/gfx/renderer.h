// The components that draw, and what all of them have in common.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/roster.h"
#include "platform/gfx/bounds.h"
#include "platform/gfx/material.h"
#include "platform/scene/node.h"

namespace saltmere {

class QuadBatch;
class RenderQueue;

// Transparent things are drawn by sorting order, then by their material's queue, then from far to near.
class Renderer : public Component {
 public:
  // Apart from its node's being active. Switching it off stops the drawing and nothing else.
  bool enabled = true;
  int sortingOrder = 0;
  // Added to the distance from the camera: lower draws in front.
  float sortingBias = 0;
  // A mesh has one for each part. What lacks its material is not drawn.
  std::vector<MaterialPtr> materials;
  // For this renderer alone, in place of its materials' own.
  std::optional<Color> colorOverride;
  std::optional<Color> emissionOverride;

  // The first, or null.
  MaterialPtr GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
  void SetMaterial(MaterialPtr material);
  Color ColorOf(const Material& material) const { return colorOverride.value_or(material.color); }
  // The same while it is being drawn, faded with its node.
  Color DrawnColor(const Material& material) const { return ColorOf(material) * White.WithAlpha(opacity); }
  bool Faded() const { return opacity < 1; }
  void ClearOverrides() { colorOverride = emissionOverride = std::nullopt; }
  // Whether it was in view in the last frame drawn.
  bool WasVisible() const { return wasVisible; }

  // Empty when there is nothing to draw.
  virtual Bounds WorldBounds() const = 0;
  // Writes the quads that it submitted for the material in that slot.
  virtual void WriteQuads(int /*slot*/, QuadBatch& /*batch*/) const {}

  static Roster<Renderer>& AllIn(const Scene& scene);

 protected:
  Renderer(Node& node, MaterialPtr material) : Component(node), materials{std::move(material)} {}

 private:
  friend class RenderQueue;

  void OnAttach() final;
  // Says what it will draw; unless overridden, quads with its first material.
  virtual void Submit(RenderQueue& queue) const;

  bool wasVisible = false;
  float opacity = 1;
};

}  // namespace saltmere
