// The program's flags, as its command line gives them.
#include "client/app/command_line.h"

#include <gmock/gmock.h>

namespace saltmere {
namespace {

TEST(CommandLineTest, TakesTheNetworkThreadsFromNoneToTheMost) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<int> threads;
  } sound[] = {
      {{"-server", "-netThreads", "3"}, 3},
      {{"-netThreads", "0", "-server"}, 0},
      {{"-netThreads", "64"}, 64},
      {{"-server"}, std::nullopt},
  };
  // An explicit 0 must stay distinct from a flag that was not given, which leaves the optional
  // empty.
  for (const auto& [arguments, threads] : sound) {
    CommandLine flags;
    EXPECT_EQ(flags.Parse(arguments), std::nullopt) << arguments.back();
    EXPECT_EQ(flags.netThreads, threads) << arguments.back();
  }
  // One step beyond either end is refused, and so is a number with anything after it: "2x" must
  // not be read as 2.
  for (const char* bad : {"-1", "65", "iki", "2x"}) {
    CommandLine flags;
    EXPECT_EQ(flags.Parse({"-server", "-netThreads", bad}),
              std::string(bad) + " is not a number of threads from 0 to 64");
  }
  CommandLine flags;
  EXPECT_EQ(flags.Parse({"-netThreads"}), "-netThreads needs a value");
}

TEST(CommandLineTest, TakesTheBoundOnUnsentBytesInMiB) {
  CommandLine flags;
  EXPECT_EQ(flags.Parse({"-server"}), std::nullopt);
  EXPECT_EQ(flags.maxUnsentMiB, std::nullopt);
  // The same object is parsed twice, first without the flag, to show that the bound is empty until
  // it is given.
  EXPECT_EQ(flags.Parse({"-server", "-maxUnsentMiB", "64"}), std::nullopt);
  EXPECT_EQ(flags.maxUnsentMiB, 64);
  // Unlike the threads, the bound starts at 1, so 0 is refused here; 65537 is the first value
  // above the range.
  for (const char* bad : {"0", "-5", "65537", "yüz"}) {
    CommandLine refused;
    EXPECT_EQ(refused.Parse({"-server", "-maxUnsentMiB", bad}),
              std::string(bad) + " is not a number of MiB from 1 to 65536");
  }
  EXPECT_THAT(CommandLine::Usage(), testing::HasSubstr("-maxUnsentMiB N"));
}

}  // namespace
}  // namespace saltmere
