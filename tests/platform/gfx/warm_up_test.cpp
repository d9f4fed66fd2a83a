/*
 * Drives a WarmUp without a graphics device and records the order in which its steps run. Plain
 * steps run on the calling thread within a time budget. Jobs off the thread have two halves: the
 * worker makes something, and the function it returns adopts the result on the main thread, in the
 * job's place in the order. HeldJob stops its first half until told to go on, which lets a test
 * fix what the worker is doing when Run, Finish or the destructor is called.
 */
#include "platform/gfx/warm_up.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/gfx/scene_shaders.h"

namespace saltmere {
namespace {

using namespace std::chrono_literals;

// Steps that say who ran, and one that takes a while.
struct Steps {
  explicit Steps(WarmUp& warmUp) : warmUp(warmUp) {}
  // The step keeps a pointer to this object, so a Steps must outlive its steps and must not move.
  void Add(char name) {
    warmUp.Add([this, name] { ran += name; });
  }
  WarmUp& warmUp;
  std::string ran;
};

TEST(WarmUp, RunsInOrderWithinItsBudgetAndFinishesTheRestAtOnce) {
  WarmUp warmUp(nullptr);
  Steps steps(warmUp);
  for (const char name : std::string("abcde")) steps.Add(name);

  warmUp.Run(WarmUp::Budget(0), true);
  // A budget of zero still runs one step, otherwise a slow machine would never get to the end.
  EXPECT_EQ(steps.ran, "a") << "a frame with no time to spare still moves on by one";
  warmUp.Run(WarmUp::Budget(1000), true);
  EXPECT_EQ(steps.ran, "abcde");
  EXPECT_TRUE(warmUp.Done());
  warmUp.Run(WarmUp::Budget(1000), true);
  warmUp.Finish(true);
  EXPECT_EQ(steps.ran, "abcde") << "nothing runs twice";
}

TEST(WarmUp, WithoutADeviceItsStepsAreLeftOut) {
  WarmUp warmUp(nullptr);
  Steps steps(warmUp);
  steps.Add('a');
  // Without a device the shader and the upload are skipped, so no u is recorded, but they still
  // count as done and do not hold up b.
  warmUp.AddShader(QuadShader);
  warmUp.AddUpload([&] {
    steps.ran += 'u';
    return nullptr;
  });
  steps.Add('b');
  warmUp.Finish(false);
  EXPECT_EQ(steps.ran, "ab");
  EXPECT_TRUE(warmUp.Done());
}

// A job for the warm-up's thread that makes its letter once it is let go, and hands it to the main thread.
class HeldJob {
 public:
  // The job captures this and ran by address, so both must live until it has run or been dropped.
  // The worker notes its thread before it signals that it has begun, then blocks until LetGo.
  HeldJob(WarmUp& warmUp, std::string& ran, char name) {
    warmUp.AddOffThread([this, &ran, name]() -> WarmUp::Adoption {
      madeOn = std::this_thread::get_id();
      begun.set_value();
      letGo.get_future().wait();
      return [this, &ran, name] {
        adoptedOn = std::this_thread::get_id();
        ran += name;
      };
    });
  }
  // Both promises work once: a second call of this or of LetGo on the same job would throw.
  void WaitTillBegun() { begun.get_future().wait(); }
  void LetGo() { letGo.set_value(); }
  // From another thread, a little later.
  std::jthread LetGoSoon() {
    return std::jthread([this] {
      std::this_thread::sleep_for(20ms);
      LetGo();
    });
  }

  std::thread::id madeOn;
  std::thread::id adoptedOn;

 private:
  std::promise<void> begun;
  std::promise<void> letGo;
};

TEST(WarmUp, WorkOffTheMainThreadIsAdoptedThereInItsTurnAndNoFrameWaitsForIt) {
  WarmUp warmUp(nullptr);
  Steps steps(warmUp);
  steps.Add('a');
  HeldJob held(warmUp, steps.ran, 'b');
  steps.Add('c');

  warmUp.Run(WarmUp::Budget(1000), true);
  // c does not depend on the held job but still waits, because order is kept across both kinds of
  // step.
  EXPECT_EQ(steps.ran, "a") << "the frame goes on while the job is not done, and what follows waits";
  held.LetGo();
  // Until it is done, or long past any busy machine's moment.
  for (int frame = 0; frame < 20'000 && !warmUp.Done(); ++frame) {
    std::this_thread::sleep_for(1ms);
    warmUp.Run(WarmUp::Budget(1000), true);
  }
  EXPECT_EQ(steps.ran, "abc");
  EXPECT_NE(held.madeOn, std::this_thread::get_id());
  EXPECT_EQ(held.adoptedOn, std::this_thread::get_id());
}

TEST(WarmUp, FinishingWaitsForTheJobInHandAndDoesThoseNotBegunItself) {
  WarmUp warmUp(nullptr);
  Steps steps(warmUp);
  HeldJob first(warmUp, steps.ran, 'a');
  HeldJob second(warmUp, steps.ran, 'b');
  steps.Add('c');
  first.WaitTillBegun();
  // Let go in advance: Finish runs this job on the calling thread, where its wait would otherwise
  // never end.
  second.LetGo();
  {
    // The release comes about 20 ms later from another thread, so Finish meets a job that is still
    // running and has to wait for it.
    const std::jthread letGo = first.LetGoSoon();
    warmUp.Finish(false);
  }
  EXPECT_EQ(steps.ran, "abc");
  EXPECT_TRUE(warmUp.Done());
  EXPECT_NE(first.madeOn, std::this_thread::get_id());
  EXPECT_EQ(second.madeOn, std::this_thread::get_id()) << "taken back from the worker's queue";
}

TEST(WarmUp, ALeftWarmUpDropsWhatItsThreadHasNotBegun) {
  std::string ran;
  auto warmUp = std::make_unique<WarmUp>(nullptr);
  HeldJob held(*warmUp, ran, 'a');
  // Atomic because the worker thread would be the one to write it.
  std::atomic<bool> laterRan = false;
  warmUp->AddOffThread([&]() -> WarmUp::Adoption {
    laterRan = true;
    return {};
  });
  held.WaitTillBegun();
  {
    const std::jthread letGo = held.LetGoSoon();
    // The destructor is called while the first job is still blocked, and has to wait for it, since
    // the job uses objects of this test. The second job is never begun.
    warmUp.reset();
  }
  EXPECT_FALSE(laterRan);
  EXPECT_EQ(ran, "") << "nothing is adopted";
}

}  // namespace
}  // namespace saltmere
