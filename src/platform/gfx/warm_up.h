// Work done ahead of a first sight, a few milliseconds a frame, so that the frame that needs it has it ready.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "platform/gfx/geometry_buffer.h"
#include "platform/gfx/texture.h"

namespace saltmere {

class WarmUp {
 public:
  using Budget = std::chrono::duration<double, std::milli>;

  // Without a device the steps that would give one work are left out.
  explicit WarmUp(Gpu* gpu) : gpu(gpu) {}

  // The steps run in the order they were added.
  void Add(std::function<void()> step);
  // Compiles and links now, for the device's sake alone.
  void AddShader(const ShaderSource& source);
  // The device gets the picture that `find` names then; a null one is skipped.
  void AddUpload(std::function<const Texture*()> find);
  // Draws with the program in that state, from vertices of that layout and pictures of those kinds on the
  // units from 0 up, a triangle that covers no pixel: a software driver compiles its routines for such a
  // combination at its first draw, which the frame that shows it is then spared.
  void AddDraw(const ShaderSource& source, DrawState state, std::vector<VertexAttribute> layout,
               int instanceVectors, std::vector<TextureOptions> pictures);

  // Runs steps until the budget is spent, and at least one. Without `drawing` the device may belong to
  // another window, so it stops at the first step that needs one.
  void Run(Budget budget, bool drawing);
  // Runs every step that may run now; without `drawing`, those that need the device are kept, in order.
  void Finish(bool drawing);
  bool Done() const { return steps.empty(); }

 private:
  struct Step {
    std::function<void()> run;
    bool onDevice = false;
  };

  // A small picture of those options, made once.
  const Texture& Sample(const TextureOptions& options);

  std::deque<Step> steps;
  std::vector<TexturePtr> samples;
  Gpu* gpu;
};

}  // namespace saltmere
