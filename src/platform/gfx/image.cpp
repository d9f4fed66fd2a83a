/*
 * Decodes picture bytes into an Image and writes an Image out as PNG. Picture files begin with the
 * top row and an Image with the bottom one, so both ways go through FlipVertically. BleedEdges
 * changes only the hidden colour of pixels whose alpha is 0.
 */
#include "platform/gfx/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/core/files.h"

namespace saltmere {
namespace {

constexpr int Channels = 4;
// In pixels: enough for the mipmap levels at which pictures are shown.
constexpr int BleedReach = 8;

}  // namespace

std::optional<Image> Image::Decode(std::string_view bytes) {
  int width = 0;
  int height = 0;
  // Asking for four channels makes the result match Pixel byte for byte, as the memcpy below
  // needs; a file without alpha comes out fully opaque.
  stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), Count(bytes),
                                           &width, &height, nullptr, Channels);
  if (!decoded) return std::nullopt;
  Image image(width, height);
  std::memcpy(static_cast<void*>(image.Data()), decoded, image.pixels.size() * sizeof(Pixel));
  stbi_image_free(decoded);
  image.FlipVertically();
  return image;
}

Refusal Image::SavePng(const std::string& path) const {
  // Encoding goes to memory first, so a picture that cannot be encoded leaves a file already at
  // the path untouched.
  Image topDown = *this;
  topDown.FlipVertically();
  std::string bytes;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &bytes, width, height, Channels, topDown.Data(), width * Channels)) {
    return "the picture cannot be encoded";
  }
  if (auto failure = CreateFolders(FolderOf(path))) return failure;
  return WriteFile(path, bytes);
}

void Image::FlipVertically() {
  // With an odd height the middle row stays: of 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
}

void Image::BleedEdges() {
  // One sweep up and one down carry each colour to the unseen pixels nearest to it.
  std::vector<uint8_t> distance(pixels.size());
  // Seen pixels start at 0, unseen ones one step beyond the reach.
  for (size_t i = 0; i < pixels.size(); ++i) distance[i] = pixels[i].a > 0 ? 0 : BleedReach + 1;
  const auto spread = [&](size_t from, size_t to) {
    // A pixel 8 steps away passes nothing on, as 8 + 1 is not below the starting 9.
    if (distance[from] + 1 >= distance[to]) return;
    distance[to] = distance[from] + 1;
    pixels[to] = {pixels[from].r, pixels[from].g, pixels[from].b, 0};
  };
  const size_t row = width;
  for (size_t i = 1; i < pixels.size(); ++i) {
    spread(i - 1, i);
    if (i >= row) spread(i - row, i);
  }
  for (size_t i = pixels.size(); i-- > 1;) {
    spread(i, i - 1);
    if (i >= row) spread(i, i - row);
  }
}

}  // namespace saltmere
