/*
 * Packs glyph pictures into shelves, rows of one height that fill from the left and are stacked
 * from row 0 on. Both adders ask ShelfFor for room, which may open a shelf and double the
 * texture's height, then take the free end of the shelf and write their pixels into the rows that
 * they name to EditRows. Clear forgets the shelves but leaves the texture at the height it has
 * reached.
 */
#include "platform/gfx/font_atlas.h"

#include <algorithm>

namespace saltmere {
namespace {

constexpr int Width = 2048;
constexpr int FirstHeight = 128;
constexpr int MaxHeight = 2048;

}  // namespace

FontAtlas::FontAtlas() : texture(MakeTexture(Image(Width, FirstHeight), Options)) {}

std::optional<FontAtlas::Place> FontAtlas::Add(const uint8_t* coverage, int width, int height, int pitch) {
  Shelf* shelf = ShelfFor(width, height);
  if (!shelf) return std::nullopt;

  const Place place{shelf->usedWidth, shelf->y};
  shelf->usedWidth += width;
  Image& image = texture->EditRows(place.y, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.At(place.x + x, place.y + y) = {255, 255, 255, coverage[y * pitch + x]};
  }
  return place;
}

std::optional<FontAtlas::Place> FontAtlas::AddColour(const Pixel* pixels, int width, int height) {
  Shelf* shelf = ShelfFor(width, height);
  if (!shelf) return std::nullopt;

  const Place place{shelf->usedWidth, shelf->y};
  shelf->usedWidth += width;
  Image& image = texture->EditRows(place.y, height);
  for (int y = 0; y < height; ++y) std::copy_n(pixels + y * width, width, &image.At(place.x, place.y + y));
  return place;
}

void FontAtlas::Clear() {
  shelves.clear();
  usedHeight = 0;
}

bool FontAtlas::NearlyFull() const { return usedHeight > MaxHeight * 3 / 4; }

FontAtlas::Shelf* FontAtlas::ShelfFor(int width, int height) {
  // Glyphs of nearly the same height share a shelf.
  const int step = height <= 32 ? 8 : 32;
  // Rounds up to a whole step: a height of 13 gives a shelf of 16, and 33 gives one of 64.
  const int shelfHeight = (height + step - 1) / step * step;
  for (Shelf& shelf : shelves) {
    if (shelf.height == shelfHeight && shelf.usedWidth + width <= Width) return &shelf;
  }
  if (width > Width || usedHeight + shelfHeight > MaxHeight) return nullptr;

  shelves.push_back({usedHeight, shelfHeight, 0});
  usedHeight += shelfHeight;
  while (texture->Height() < usedHeight) Grow();
  return &shelves.back();
}

void FontAtlas::Grow() {
  Image larger(Width, texture->Height() * 2);
  // The width never changes, so the old rows copy over as one run and keep their coordinates.
  std::copy_n(texture->Pixels().Data(), Width * texture->Height(), larger.Data());
  texture = MakeTexture(std::move(larger), Options);
}

}  // namespace saltmere
