// Work done ahead of a first sight, a few milliseconds a frame, so that the frame that needs it has it ready.
#pragma once

#include <chrono>
#include <deque>
#include <functional>

namespace saltmere {

class Gpu;
class Texture;
struct ShaderSource;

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

  std::deque<Step> steps;
  Gpu* gpu;
};

}  // namespace saltmere
