// A picture in memory, with straight alpha. Row 0 is at the bottom.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/refusal.h"

namespace saltmere {

struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  // Clamps each component to 0..1.
  static constexpr Pixel From(const Color& color) {
    const auto byte = [](float value) {
      return static_cast<uint8_t>(value > 0 ? Clamp01(value) * 255 + 0.5f : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Pixel&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, const Color& fill = Transparent)
      : width(width), height(height), pixels(static_cast<size_t>(width) * height, Pixel::From(fill)) {}

  // With colorAt(x, y) as each pixel's colour.
  template <class ColorAt>
  static Image Paint(int width, int height, ColorAt colorAt) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) image.At(x, y) = Pixel::From(colorAt(x, y));
    }
    return image;
  }
  // From the bytes of a PNG or JPEG file.
  static std::optional<Image> Decode(std::string_view bytes);
  [[nodiscard]] Refusal SavePng(const std::string& path) const;

  int Width() const { return width; }
  int Height() const { return height; }
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Pixel* Data() { return pixels.data(); }
  const Pixel* Data() const { return pixels.data(); }

  void FlipVertically();
  // Gives unseen pixels the colour of the seen ones near them, so that filtering leaves no dark fringe.
  void BleedEdges();

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace saltmere
