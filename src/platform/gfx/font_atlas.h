// The one picture that holds every glyph drawn lately.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/texture.h"

namespace saltmere {

// White, with the glyphs in its alpha, and the colour pictographs in their colours. It grows by whole rows,
// so a place once given stays valid.
class FontAtlas {
 public:
  // Its glyphs are read pixel for pixel.
  static constexpr TextureOptions Options{.filter = TextureFilter::Nearest};
  struct Place {
    int x = 0;
    int y = 0;
  };

  FontAtlas();

  // Copies a glyph's coverage in, its first row lowest; none when there is no room left.
  std::optional<Place> Add(const uint8_t* coverage, int width, int height, int pitch);
  // Pixels in straight colour, row after row.
  std::optional<Place> AddColour(const Pixel* pixels, int width, int height);
  void Clear();
  bool NearlyFull() const;

  const Texture& Picture() const { return *texture; }

 private:
  struct Shelf {
    int y;
    int height;
    int usedWidth;
  };

  Shelf* ShelfFor(int width, int height);
  void Grow();

  TexturePtr texture;
  std::vector<Shelf> shelves;
  int usedHeight = 0;
};

}  // namespace saltmere
