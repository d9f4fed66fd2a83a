#include "platform/gfx/warm_up.h"

#include <algorithm>
#include <array>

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

void WarmUp::AddDraw(const ShaderSource& source, DrawState state, std::vector<VertexAttribute> layout,
                     int instanceVectors, std::vector<TextureOptions> pictures) {
  if (!gpu) return;
  steps.push_back(
      {[this, &source, state, layout = std::move(layout), instanceVectors, pictures = std::move(pictures)] {
         int stride = 0;
         for (const auto [components, bytes] : layout) stride += components * (bytes ? 1 : 4);
         const std::vector<std::byte> vertices(3 * static_cast<size_t>(stride));
         constexpr std::array<uint32_t, 3> Indices{0, 1, 2};
         GeometryBuffer buffer(layout, GeometryBuffer::Usage::Stream);
         buffer.Upload(*gpu, vertices, stride, Indices);
         gpu->Use(source);
         gpu->SetState(state);
         for (int unit = 0; unit < Count(pictures); ++unit) gpu->Bind(&Sample(pictures[unit]), unit);
         if (!instanceVectors) return buffer.Draw(*gpu, 0, Count(Indices));
         const std::vector<std::byte> instance(instanceVectors * sizeof(float[4]));
         buffer.DrawInstances(*gpu, 0, Count(Indices), instance, Count(instance));
       },
       true});
}

const Texture& WarmUp::Sample(const TextureOptions& options) {
  const auto same = [&](const TexturePtr& texture) {
    const TextureOptions& had = texture->Options();
    return had.mipmaps == options.mipmaps && had.wrap == options.wrap && had.filter == options.filter;
  };
  const auto found = std::ranges::find_if(samples, same);
  return found != samples.end() ? **found : *samples.emplace_back(MakeTexture(Image(4, 4), options));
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
