#include "platform/gfx/warm_up.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/scene_shaders.h"

namespace saltmere {
namespace {

// Steps that say who ran, and one that takes a while.
struct Steps {
  explicit Steps(WarmUp& warmUp) : warmUp(warmUp) {}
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

}  // namespace
}  // namespace saltmere
