#include "platform/gfx/window.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace saltmere {

void PrintTo(const ScreenRect& rect, std::ostream* out) {
  *out << rect.size.width << " x " << rect.size.height << " at " << rect.x << ", " << rect.y;
}

namespace {

constexpr Resolution Wanted{1600, 900};

TEST(FitWindow, OpensAsLargeAsTheUsableAreaAllowsInItsMiddle) {
  const struct {
    ScreenRect usable;
    WindowFrame frame;
    ScreenRect opened;
  } cases[] = {
      {{0, 0, {1920, 1080}}, {}, {160, 90, {1600, 900}}},
      {{0, 0, {1600, 900}}, {}, {0, 0, {1600, 900}}},
      {{0, 0, {1280, 720}}, {}, {0, 0, {1280, 720}}},
      {{0, 0, {1366, 768}}, {}, {0, 0, {1365, 768}}},
      // A square screen leaves room above and below, a panel at the top leaves room at the sides.
      {{0, 0, {1280, 1024}}, {}, {0, 152, {1280, 720}}},
      {{0, 27, {1366, 741}}, {}, {24, 27, {1317, 741}}},
      // A second display beside the first.
      {{1920, 0, {2560, 1440}}, {}, {2400, 270, {1600, 900}}},
      // The title bar and the borders fit as well.
      {{0, 0, {1280, 720}}, {30, 2, 2, 2}, {28, 30, {1223, 688}}},
      {{0, 0, {1920, 1080}}, {30, 2, 2, 2}, {160, 104, {1600, 900}}},
  };
  for (const auto& [usable, frame, opened] : cases) {
    EXPECT_EQ(FitWindow(usable, Wanted, frame), opened) << testing::PrintToString(usable);
  }
}

TEST(FitWindow, StaysInsideEveryScreenWithItsShape) {
  for (int width = 320; width <= 2000; width += 7) {
    for (int height = 240; height <= 1200; height += 11) {
      const ScreenRect usable{5, 40, {width, height}};
      const WindowFrame frame{28, 3, 4, 3};
      const ScreenRect fitted = FitWindow(usable, Wanted, frame);
      const auto [x, y, size] = fitted;
      const std::string screen = std::to_string(width) + " x " + std::to_string(height);
      ASSERT_GE(x - frame.left, usable.x) << screen;
      ASSERT_GE(y - frame.top, usable.y) << screen;
      ASSERT_LE(x + size.width + frame.right, usable.x + width) << screen;
      ASSERT_LE(y + size.height + frame.bottom, usable.y + height) << screen;
      ASSERT_LE(size.width, Wanted.width) << screen;
      // Of the same shape to within the pixel that rounding down takes, and touching one pair of edges.
      ASSERT_LE(std::abs(size.width * Wanted.height - size.height * Wanted.width), Wanted.width) << screen;
      ASSERT_TRUE(size == Wanted || size.width + frame.left + frame.right == width ||
                  size.height + frame.top + frame.bottom == height)
          << screen;
    }
  }
}

}  // namespace
}  // namespace saltmere
