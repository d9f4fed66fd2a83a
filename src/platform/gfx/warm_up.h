// Work done ahead of a first sight, a few milliseconds a frame, so that the frame that needs it has it ready.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/geometry_buffer.h"
#include "platform/gfx/texture.h"

namespace saltmere {

class Resources;

class WarmUp {
 public:
  using Budget = std::chrono::duration<double, std::milli>;

  // What the main thread does with what a step made on the warm-up's own thread.
  using Adoption = std::function<void()>;

  // Without a device the steps that would give one work are left out.
  explicit WarmUp(Gpu* gpu);
  ~WarmUp();

  // The steps run in the order they were added.
  void Add(std::function<void()> step);
  // Runs `make` on the warm-up's own thread, beginning at once, and its adoption on the main thread in its
  // turn among the steps. `make` may touch nothing that another thread keeps: no device, no resources but
  // their files.
  void AddOffThread(std::function<Adoption()> make);
  // Compiles and links now, for the device's sake alone.
  void AddShader(const ShaderSource& source);
  // Resources::Picture(name), decoded on the warm-up's thread and uploaded in a step of its own.
  void AddPicture(Resources& resources, std::string name);
  // The device gets the picture that `find` names then; a null one is skipped.
  void AddUpload(std::function<const Texture*()> find);
  // Draws with the program in that state, from vertices of that layout and pictures of those kinds on the
  // units from 0 up, a triangle that covers no pixel: a software driver compiles its routines for such a
  // combination at its first draw, which the frame that shows it is then spared.
  void AddDraw(const ShaderSource& source, DrawState state, std::vector<VertexAttribute> layout,
               int instanceVectors, std::vector<TextureOptions> pictures);

  // Runs steps until the budget is spent, and at least one. Without `drawing` the device may belong to
  // another window, so it stops at the first step that needs one; it stops too at a step whose work on the
  // warm-up's thread is not done.
  void Run(Budget budget, bool drawing);
  // Runs every step that may run now; without `drawing`, those that need the device are kept, in order.
  // It waits for the work that the warm-up's thread has begun, and does what it has not begun itself.
  void Finish(bool drawing);
  bool Done() const { return steps.empty(); }

 private:
  struct Job;
  class Worker;
  struct Step {
    std::function<void()> run;
    bool onDevice = false;
    // Made on the worker; the step adopts it.
    std::shared_ptr<Job> job;
  };

  // Whether the step may run now; it waits for its job only when `wait`.
  bool Ready(Step& step, bool wait);
  void RunStep(const Step& step);

  // A small picture of those options, made once.
  const Texture& Sample(const TextureOptions& options);

  std::deque<Step> steps;
  std::vector<TexturePtr> samples;
  Gpu* gpu;
  // Made with the first step off the main thread.
  std::unique_ptr<Worker> worker;
};

}  // namespace saltmere
