/*
 * Enters each renderer, once attached, in a roster held as state of its scene's root, which
 * RenderQueue::Gather walks through.
 */
#include "platform/gfx/renderer.h"

#include "platform/gfx/render_queue.h"
#include "platform/scene/scene.h"

namespace saltmere {

void Renderer::SetMaterial(MaterialPtr material) {
  // An empty vector has no front to assign to.
  if (materials.empty()) materials.emplace_back();
  materials.front() = std::move(material);
}

Roster<Renderer>& Renderer::AllIn(const Scene& scene) { return scene.Root().State<Roster<Renderer>>(); }

void Renderer::OnAttach() { AllIn(GetScene()).Add(*this); }

void Renderer::Submit(RenderQueue& queue) const { queue.AddQuads(*this, 0); }

}  // namespace saltmere
