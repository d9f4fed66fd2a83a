// The system's typefaces: shapes texts once, and rasterises their glyphs at the size at which they are shown.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/font_atlas.h"
#include "platform/gfx/font_shaping.h"
#include "platform/gfx/font_style.h"

namespace saltmere {

// A glyph's pixels in the atlas, and where they go from the pen's place on the baseline.
struct GlyphImage {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t left = 0;
  int16_t top = 0;
  // In its own colours, which the text's colour does not tint.
  bool colour = false;
};

// Needs no window. A character that a family lacks comes from the first fallback family that has it.
class Fonts {
 public:
  // Glyphs are rasterised for this many positions within a pixel, which keeps small text evenly spaced.
  static constexpr int Phases = 3;

  Fonts();
  ~Fonts();

  // The installed family of that name, or what the system offers in its place.
  FontFamily Family(std::string_view name);

  // What these two return lasts until BeginFrame.
  const ShapedText& Shape(std::string_view text, FontFamily family, FontStyle style);
  GlyphImage Rasterise(GlyphId glyph, float pixelSize, int phase);

  // Forgets shapes and glyphs when too many have piled up.
  void BeginFrame();

  const Texture& Atlas() const { return atlas.Picture(); }
  // Since these fonts were made, all glyphs put in the atlas, again after it was cleared too.
  int GlyphsRasterised() const { return glyphsRasterised; }

 private:
  struct Library;

  GlyphImage RasterisePicture(GlyphId glyph, float scale);

  std::unique_ptr<Library> library;
  FontAtlas atlas;
  int glyphsRasterised = 0;
};

}  // namespace saltmere
