/*
 * Keeps a queue of steps for the main thread, and a worker thread that makes ahead what some of
 * them need. A step and the worker share a job: the worker fills it, and the main thread adopts
 * the result when the step's turn comes. Run goes through the front of the queue within a budget
 * and stops at a step that is not ready, which keeps the order; Finish waits for jobs or makes
 * them itself.
 */
#include "platform/gfx/warm_up.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/gfx/gpu.h"
#include "platform/gfx/resources.h"

namespace saltmere {

// What the worker makes. `made` is written by the thread that runs it, before `done` under the lock; `taken`
// is the main thread's own.
struct WarmUp::Job {
  std::function<Adoption()> make;
  Adoption made;
  // Set under the lock by the thread that claims the job, so that `make` runs once.
  bool begun = false;
  bool done = false;
  // Lets Ready look at a job without the lock: it is set after the job came out of `done` under
  // it, so `made` is complete by then.
  bool taken = false;
};

// One thread that runs the jobs in the order they came, and queues those done for the main thread, which
// takes them once a frame; a job that the worker has not begun, the main thread may take over.
class WarmUp::Worker {
 public:
  Worker() : thread([this] { Work(); }) {}
  ~Worker() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
      // Jobs not begun are dropped, but one under way runs to its end before the join returns.
      waiting.clear();
    }
    changed.notify_all();
    thread.join();
  }

  void Give(std::shared_ptr<Job> job) {
    {
      const std::lock_guard lock(mutex);
      waiting.push_back(std::move(job));
    }
    changed.notify_all();
  }

  void TakeDone() {
    std::vector<std::shared_ptr<Job>> taken;
    {
      const std::lock_guard lock(mutex);
      taken.swap(done);
    }
    for (const std::shared_ptr<Job>& job : taken) job->taken = true;
  }

  // What the worker has not begun is left to the main thread.
  void TakeBack() {
    const std::lock_guard lock(mutex);
    // The steps still hold these jobs, unbegun, so Await finds them and runs them itself.
    waiting.clear();
  }

  // Runs the job here unless the worker has begun it, and else waits for it.
  void Await(const std::shared_ptr<Job>& job) {
    std::unique_lock lock(mutex);
    if (!job->begun) {
      job->begun = true;
      std::erase(waiting, job);
      // The lock is let go while making, since the worker needs it to hand over a job of its own.
      lock.unlock();
      Adoption made = job->make();
      lock.lock();
      job->made = std::move(made);
      job->done = true;
      return;
    }
    // The condition is looked at before sleeping, so a job that was done earlier returns at once.
    changed.wait(lock, [&] { return job->done; });
  }

 private:
  void Work() {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return stopping || !waiting.empty(); });
      if (stopping) return;
      const std::shared_ptr<Job> job = std::move(waiting.front());
      waiting.pop_front();
      job->begun = true;
      lock.unlock();
      Adoption made = job->make();
      lock.lock();
      job->made = std::move(made);
      job->done = true;
      done.push_back(job);
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Job>> waiting;
  std::vector<std::shared_ptr<Job>> done;
  bool stopping = false;
  // Declared last, so that the mutex, the condition and the queues exist before Work starts to use
  // them.
  std::thread thread;
};

WarmUp::WarmUp(Gpu* gpu) : gpu(gpu) {}

// Defined here, where Worker is a complete type, as the unique_ptr needs to delete it.
WarmUp::~WarmUp() = default;

void WarmUp::Add(std::function<void()> step) { steps.push_back({std::move(step)}); }

void WarmUp::AddOffThread(std::function<Adoption()> make) {
  if (!worker) worker = std::make_unique<Worker>();
  auto job = std::make_shared<Job>(Job{std::move(make)});
  worker->Give(job);
  steps.push_back({.job = std::move(job)});
}

void WarmUp::AddShader(const ShaderSource& source) {
  // The source is held by reference, so it must outlive the step.
  if (gpu) steps.push_back({[gpu = gpu, &source] { gpu->Prepare(source); }, true});
}

void WarmUp::AddPicture(Resources& resources, std::string name) {
  AddOffThread([&resources, name]() -> Adoption {
    // The decoding happens while this capture is made, on the thread that runs the job; only
    // KeepPicture waits for the main thread. The shared pointer lets std::function copy the
    // adoption without copying the decoded picture.
    return [&resources, decoding = std::make_shared<Resources::Decoding>(resources.DecodePicture(name))] {
      resources.KeepPicture(std::move(*decoding));
    };
  });
  // Queued behind the adoption, so the picture has been kept by the time it is looked up.
  AddUpload([&resources, name] { return resources.Picture(name).get(); });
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
         // Three floats and four bytes make 3 * 4 + 4 = 16 bytes a vertex, and 48 for the
         // triangle. Its vertices are all alike, so it has no area.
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
  // The vector holds pointers, so a reference given out stays good when it grows.
  return found != samples.end() ? **found : *samples.emplace_back(MakeTexture(Image(4, 4), options));
}

bool WarmUp::Ready(Step& step, bool wait) {
  if (!step.job || step.job->taken) return true;
  if (wait) worker->Await(step.job);
  return wait;
}

void WarmUp::RunStep(const Step& step) {
  if (!step.job) return step.run();
  // A job may come back without an adoption, and then there is nothing left to do.
  if (step.job->made) step.job->made();
}

// A step whose job is not done yet ends the frame's turn, without waiting for it.
void WarmUp::Run(Budget budget, bool drawing) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  if (worker) worker->TakeDone();
  do {
    if (steps.empty() || (steps.front().onDevice && !drawing) || !Ready(steps.front(), false)) return;
    // Taken off the queue before it runs, so that a step may add others. The budget is looked at
    // only between steps: with 2 ms and steps of 1.5 ms, two run and take 3 ms.
    const Step step = std::move(steps.front());
    steps.pop_front();
    RunStep(step);
  } while (Clock::now() - began < budget);
}

void WarmUp::Finish(bool drawing) {
  // Keeps the worker from beginning more jobs, so that at most the one under way has to be waited
  // for.
  if (worker) worker->TakeBack();
  std::deque<Step> kept;
  while (!steps.empty()) {
    Step step = std::move(steps.front());
    steps.pop_front();
    if (step.onDevice && !drawing) {
      kept.push_back(std::move(step));
    } else {
      Ready(step, true);
      RunStep(step);
    }
  }
  steps = std::move(kept);
}

}  // namespace saltmere
