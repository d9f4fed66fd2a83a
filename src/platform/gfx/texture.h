// A picture to draw with. It needs no window until it is first drawn. v = 0 is its bottom row.
#pragma once

#include <memory>

#include "platform/gfx/gpu.h"
#include "platform/gfx/image.h"

namespace saltmere {

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Linear, Nearest };

struct TextureOptions {
  bool mipmaps = false;
  TextureWrap wrap = TextureWrap::Clamp;
  TextureFilter filter = TextureFilter::Linear;
};

class Texture {
 public:
  explicit Texture(Image image, TextureOptions options = {}) : image(std::move(image)), options(options) {}

  int Width() const { return image.Width(); }
  int Height() const { return image.Height(); }
  Vec2 Size() const { return Vec2(Width(), Height()); }
  const Image& Pixels() const { return image; }
  const TextureOptions& Options() const { return options; }

  // The rows from firstRow on may be changed until the next draw, which sends them to the device again.
  Image& EditRows(int firstRow, int rowCount);
  Image& Edit() { return EditRows(0, Height()); }
  void SetWrap(TextureWrap wrap);

 private:
  friend class Gpu;

  // Says whether the device got the picture for the first time.
  bool Bind(Gpu& gpu) const;
  void SendOptions() const;

  Image image;
  TextureOptions options;
  // What the device has of it.
  mutable GpuObject object;
  mutable int staleFrom = IntMax;
  mutable int staleTo = 0;
  mutable bool optionsStale = false;
};

using TexturePtr = std::shared_ptr<Texture>;

inline TexturePtr MakeTexture(Image image, TextureOptions options = {}) {
  return std::make_shared<Texture>(std::move(image), options);
}

}  // namespace saltmere
