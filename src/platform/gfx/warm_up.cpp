#include "platform/gfx/warm_up.h"

#include "platform/gfx/gpu.h"

namespace saltmere {

void WarmUp::Add(std::function<void()> step) { steps.push_back({std::move(step)}); }

void WarmUp::AddShader(const ShaderSource& source) {
  if (gpu) steps.push_back({[gpu = gpu, &source] { gpu->Prepare(source); }, true});
}

void WarmUp::AddUpload(std::function<const Texture*()> find) {
  if (!gpu) return;
  steps.push_back({[gpu = gpu, find = std::move(find)] {
                     if (const Texture* texture = find()) gpu->Prepare(*texture);
                   },
                   true});
}

void WarmUp::Run(Budget budget, bool drawing) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  do {
    if (steps.empty() || (steps.front().onDevice && !drawing)) return;
    const Step step = std::move(steps.front());
    steps.pop_front();
    step.run();
  } while (Clock::now() - began < budget);
}

void WarmUp::Finish(bool drawing) {
  std::deque<Step> kept;
  while (!steps.empty()) {
    Step step = std::move(steps.front());
    steps.pop_front();
    if (step.onDevice && !drawing) {
      kept.push_back(std::move(step));
    } else {
      step.run();
    }
  }
  steps = std::move(kept);
}

}  // namespace saltmere
