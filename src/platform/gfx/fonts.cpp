/*
 * Turns text into glyphs through fontconfig and FreeType, and glyphs into pictures in the atlas.
 * Family only hands out an index for a name; the first Shape in a style finds and opens the font
 * files, as a chain of faces that is searched in order for each new character. Shape keeps its
 * results by text, and Rasterise keeps its own by face, glyph, size and phase. BeginFrame is where
 * shapes and pictures are dropped, so results hold within a frame.
 */
#include "platform/gfx/fonts.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include <algorithm>
#include <array>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* GameFamily = "Liberation Sans";
struct Fallback {
  const char* family;
  // Colour pictographs come as pictures of one size, not as outlines.
  bool outlines = true;
};
// Players write in every script and with pictographs; the last family has the Chinese and Japanese
// characters.
constexpr std::array FallbackFamilies{Fallback{GameFamily}, Fallback{"DejaVu Sans"}, Fallback{"Symbola"},
                                      Fallback{"Noto Color Emoji", false}, Fallback{"Droid Sans Fallback"}};
// The pictographs beyond the first plane come in colour where a family of colour pictures has them, whatever
// an earlier family offers; the symbols of the first plane keep the text's colour, as the interface draws
// them.
constexpr char32_t FirstPictograph = 0x1F000;
constexpr char32_t LastPictograph = 0x1FAFF;
// FontFamily is one byte wide, so 256 families use up its values.
constexpr size_t MaxFamilies = 256;
// Checked only in BeginFrame, so one frame may go past it.
constexpr size_t MaxShapesPerStyle = 8192;
constexpr int SizeStepsPerPixel = 4;
constexpr int MaxPixelSize = 600;
// FreeType gives sizes and outline positions in 64ths of a pixel.
constexpr int FixedPixel = 64;
constexpr float BlanksPerTab = 4;
// Light text on a dark ground looks thinner than it is; this gives its edges their weight back.
constexpr float CoverageGamma = 0.8f;

// Being transparent, it lets a string_view be looked up among string keys without building a
// string first.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct FontFile {
  std::string path;
  int index = 0;
  bool operator==(const FontFile&) const = default;
};

// Fontconfig answers with the nearest font it has, so an absent family still gives a file, perhaps
// one that another family gives too. The path stays empty when nothing matches, and Open then
// returns face 0. The path is copied before the pattern that owns its characters is destroyed.
FontFile MatchFont(const std::string& family, FontStyle style, bool outlines = true) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(wanted, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted, FC_SLANT, IsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (outlines) FcPatternAddBool(wanted, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);

  FontFile file;
  FcResult result{};
  if (FcPattern* found = FcFontMatch(nullptr, wanted, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
      file.path = reinterpret_cast<char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &file.index);
    FcPatternDestroy(found);
  }
  FcPatternDestroy(wanted);
  return file;
}

bool IsInvisible(char32_t character) {
  const bool joinerOrMark = character >= 0x200B && character <= 0x200F;
  const bool variationSelector = character >= 0xFE00 && character <= 0xFE0F;
  return IsControl(character) || joinerOrMark || variationSelector;
}

float InEms(FT_Face face, FT_Pos length) {
  return static_cast<float>(length) / static_cast<float>(face->units_per_EM);
}

// A face of colour pictures at fixed sizes, such as pictographs come in, is drawn from its largest size.
bool IsColourPictures(FT_Face face) {
  return !FT_IS_SCALABLE(face) && FT_HAS_COLOR(face) && FT_HAS_FIXED_SIZES(face);
}

// In pixels.
float SelectLargestSize(FT_Face face) {
  // Needs a face with at least one fixed size. The chosen size stays selected in the face, and
  // RenderPicture relies on that. A result of 0 makes Open refuse the face.
  int largest = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    if (face->available_sizes[i].y_ppem > face->available_sizes[largest].y_ppem) largest = i;
  }
  if (FT_Select_Size(face, largest) != 0) return 0;
  return static_cast<float>(face->available_sizes[largest].y_ppem) / FixedPixel;
}

struct ColourGlyph {
  std::vector<Pixel> pixels;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// From premultiplied blue, green, red and alpha, each pixel the mean of those that it covers; the atlas keeps
// colours straight.
ColourGlyph ScaleColourGlyph(const FT_GlyphSlot slot, float scale) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int fromWidth = static_cast<int>(bitmap.width);
  const int fromHeight = static_cast<int>(bitmap.rows);
  ColourGlyph glyph{.width = std::max(1, RoundToInt(static_cast<float>(fromWidth) * scale)),
                    .height = std::max(1, RoundToInt(static_cast<float>(fromHeight) * scale)),
                    .left = RoundToInt(static_cast<float>(slot->bitmap_left) * scale),
                    .top = RoundToInt(static_cast<float>(slot->bitmap_top) * scale)};
  glyph.pixels.resize(static_cast<size_t>(glyph.width) * glyph.height);
  // The source pixels that one target pixel covers, along one axis. From 10 down to 4, target 1
  // covers 2 up to 5. When enlarging from 2 to 4, target 0 would cover 0 up to 0; the maximum
  // makes that one pixel, so the count below is never zero.
  const auto span = [](int to, int toCount, int fromCount) {
    const int begin = to * fromCount / toCount;
    return std::pair(begin, std::max(begin + 1, (to + 1) * fromCount / toCount));
  };
  for (int y = 0; y < glyph.height; ++y) {
    const auto [rowBegin, rowEnd] = span(y, glyph.height, fromHeight);
    for (int x = 0; x < glyph.width; ++x) {
      const auto [columnBegin, columnEnd] = span(x, glyph.width, fromWidth);
      std::array<int, 4> sum{};
      for (int row = rowBegin; row < rowEnd; ++row) {
        const uint8_t* from = bitmap.buffer + row * bitmap.pitch + columnBegin * 4;
        for (int column = columnBegin; column < columnEnd; ++column, from += 4) {
          for (int channel = 0; channel < 4; ++channel) sum[channel] += from[channel];
        }
      }
      const int count = (rowEnd - rowBegin) * (columnEnd - columnBegin);
      // Dividing by the summed alpha undoes the premultiplication and takes the mean in one step:
      // a single pixel of 64 with alpha 128 gives 64 * 255 / 128 = 127. Where nothing is covered
      // the colour is 0, which also avoids dividing by zero.
      const auto straight = [&](int channel) {
        return static_cast<uint8_t>(sum[3] > 0 ? std::min(255, sum[channel] * 255 / sum[3]) : 0);
      };
      glyph.pixels[static_cast<size_t>(y) * glyph.width + x] = {straight(2), straight(1), straight(0),
                                                                static_cast<uint8_t>(sum[3] / count)};
    }
  }
  return glyph;
}

// Changes the levels in place through a table that is built once: 0 and 255 stay as they are, and
// 64 becomes 84. It must run once for each rendering, before the atlas copies the pixels. The span
// takes in the padding at the row ends and needs a pitch that is not negative.
void ApplyGamma(FT_Bitmap& bitmap) {
  static const auto curve = [] {
    std::array<uint8_t, 256> levels{};
    for (int i = 0; i < Count(levels); ++i) {
      levels[i] =
          static_cast<uint8_t>(RoundToInt(255 * std::pow(static_cast<float>(i) / 255, CoverageGamma)));
    }
    return levels;
  }();
  for (uint8_t& level : std::span(bitmap.buffer, size_t{bitmap.rows} * bitmap.pitch)) level = curve[level];
}

}  // namespace

// Faces are shared by all families and styles and are named by their index in the list, which is
// what a GlyphId carries. Faces are only added, so an index stays good for the life of the
// library.
struct Fonts::Library {
  struct Face {
    FontFile file;
    FT_Face outlines = nullptr;
    int sizeSteps = 0;
    // The size of its pictures in pixels, for a face of colour pictures; else 0.
    float picturePixels = 0;
  };
  struct Character {
    GlyphId glyph;
    float advance = 0;
  };
  // A family in one style.
  struct Typeface {
    // Indices of faces in the order in which they are searched. Empty means that the typeface has
    // not been looked up yet.
    std::vector<uint16_t> chain;
    std::unordered_map<char32_t, Character> characters;
    std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>> shapes;
  };
  struct Family {
    std::string name;
    std::array<Typeface, 4> styles;
  };

  // Face 0 stands for no face: its glyphs draw nothing.
  uint16_t Open(const FontFile& file) {
    // Several families can lead to the same file, which is then opened only once.
    const auto known =
        std::find_if(faces.begin(), faces.end(), [&](auto& face) { return face.file == file; });
    if (known != faces.end()) return static_cast<uint16_t>(known - faces.begin());

    FT_Face outlines = nullptr;
    if (FT_New_Face(freeType, file.path.c_str(), file.index, &outlines) != 0) return 0;
    const float picturePixels = IsColourPictures(outlines) ? SelectLargestSize(outlines) : 0;
    // Pictures at fixed sizes are taken only in colour; any other face without outlines is closed
    // again.
    if (!FT_IS_SCALABLE(outlines) && picturePixels <= 0) {
      FT_Done_Face(outlines);
      return 0;
    }
    faces.push_back({file, outlines, 0, picturePixels});
    return static_cast<uint16_t>(faces.size() - 1);
  }

  // Builds the chain on first use: the family itself, then the fallbacks. Faces that failed to
  // open are taken out. If none is left, face 0 goes in, so that the chain is not empty, the
  // failure is not logged again at each call, and Search and Shape can rely on a first face.
  Typeface& TypefaceOf(FontFamily id, FontStyle style) {
    Family& family = families[static_cast<size_t>(id)];
    Typeface& typeface = family.styles[static_cast<size_t>(style)];
    if (!typeface.chain.empty()) return typeface;

    typeface.chain.push_back(Open(MatchFont(family.name, style)));
    for (const Fallback& fallback : FallbackFamilies)
      typeface.chain.push_back(Open(MatchFont(fallback.family, style, fallback.outlines)));
    std::erase(typeface.chain, 0);
    if (typeface.chain.empty()) {
      Log::Error("Saltmere: yazi tipi bulunamadi: {}", family.name);
      typeface.chain.push_back(0);
    }
    return typeface;
  }

  // Returns the advance in ems, so that one entry serves every size. On failure the character gets
  // face 0 and no width, and so draws nothing.
  Character Describe(GlyphId glyph) const {
    const Face& face = faces[glyph.face];
    FT_Fixed advance = 0;
    if (face.picturePixels > 0) {
      // In pixels with sixteen bits of fraction, at the size of its pictures.
      if (FT_Get_Advance(face.outlines, glyph.index, FT_LOAD_COLOR, &advance) != 0) return {};
      return {glyph, static_cast<float>(advance) / 65536 / face.picturePixels};
    }
    // Without scaling FreeType gives the advance in font units, whatever size Render has last set
    // on this face.
    if (!face.outlines || FT_Get_Advance(face.outlines, glyph.index, FT_LOAD_NO_SCALE, &advance) != 0)
      return {};
    return {glyph, InEms(face.outlines, advance)};
  }

  // Pictographs are searched for twice, first among the faces of colour pictures and then in the
  // whole chain; other characters skip the first pass. A tab has no glyph of its own, only the
  // width of its blanks.
  Character Search(const Typeface& typeface, char32_t character) const {
    if (character == U'\t') return {{}, Search(typeface, U' ').advance * BlanksPerTab};
    if (IsInvisible(character)) return {};
    const bool pictograph = character >= FirstPictograph && character <= LastPictograph;
    for (const bool inColour : {true, false}) {
      if (inColour && !pictograph) continue;
      for (const uint16_t face : typeface.chain) {
        if (inColour && faces[face].picturePixels <= 0) continue;
        const FT_UInt index = FT_Get_Char_Index(faces[face].outlines, character);
        if (index != 0) return Describe({face, static_cast<uint16_t>(index)});
      }
    }
    // No face has the character, so the first one shows its glyph 0, which stands for a missing
    // character.
    return Describe({typeface.chain.front(), 0});
  }

  // A pair has kerning only within one face, since indices and units mean nothing in another. If
  // FreeType finds none, the vector stays zero.
  float Kerning(GlyphId left, GlyphId right) const {
    FT_Face outlines = faces[left.face].outlines;
    if (!outlines || left.face != right.face || !FT_IS_SCALABLE(outlines)) return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(outlines, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
    return InEms(outlines, kerning.x);
  }

  ShapedText Shape(Typeface& typeface, std::string_view text) const {
    ShapedText shaped{.ascent = 1, .lineHeight = 1};
    if (FT_Face first = faces[typeface.chain.front()].outlines) {
      // The descender is negative, so this is what the line height has beyond the glyphs' own
      // extent. Half of it goes above the text: with 1000 units an em, an ascender of 900, a
      // descender of -200 and a height of 1200, the gap is 100 and the ascent 0.95. Only the first
      // face counts, so a fallback glyph does not change the line height.
      const int gap = first->height - (first->ascender - first->descender);
      shaped.ascent = InEms(first, first->ascender + gap / 2);
      shaped.lineHeight = InEms(first, first->height);
    }
    GlyphId previous;
    for (const char32_t character : DecodeUtf8(text)) {
      // Characters are remembered for each typeface, so the chain is searched once for each
      // character and not once for each text.
      const auto [known, isNew] = typeface.characters.try_emplace(character);
      if (isNew) known->second = Search(typeface, character);
      const auto [glyph, advance] = known->second;
      // Figures and blanks keep their width, so that a changing number does not shiver.
      const bool kerned =
          IsLetter(character) && !shaped.glyphs.empty() && IsLetter(shaped.glyphs.back().character);
      // Added before the glyph's place is stored, so that the glyph itself moves and not only
      // those after it.
      if (kerned) shaped.width += Kerning(previous, glyph);
      shaped.glyphs.push_back({character, glyph, shaped.width});
      shaped.width += advance;
      previous = glyph;
    }
    return shaped;
  }

  // A colour picture at the size of the face's pictures, or null.
  FT_GlyphSlot RenderPicture(GlyphId glyph) {
    const Face& face = faces[glyph.face];
    if (FT_Load_Glyph(face.outlines, glyph.index, FT_LOAD_COLOR) != 0) return nullptr;
    FT_GlyphSlot slot = face.outlines->glyph;
    const bool drawn = slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA && slot->bitmap.width > 0;
    return drawn && slot->bitmap.rows > 0 ? slot : nullptr;
  }

  // Hinting is vertical only: it sharpens the text without changing its width.
  FT_GlyphSlot Render(GlyphId glyph, int sizeSteps, int phase) {
    Face& face = faces[glyph.face];
    if (!face.outlines) return nullptr;
    // The size is a state of the FreeType face, so it is set only when it differs from the last
    // one. A face starts at 0 steps and Rasterise asks for at least 1, so the first call sets it.
    if (std::exchange(face.sizeSteps, sizeSteps) != sizeSteps) {
      // With the resolution left at 0 FreeType assumes 72 dots an inch, so a point is a pixel: 49
      // steps give 49 * 64 / 4 = 784, or 12.25 pixels.
      FT_Set_Char_Size(face.outlines, 0, sizeSteps * FixedPixel / SizeStepsPerPixel, 0, 0);
    }
    const FT_Int32 flags = FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face.outlines, glyph.index, flags) != 0) return nullptr;
    FT_GlyphSlot slot = face.outlines->glyph;
    // Must come before the rendering, which turns the outline into pixels. Phase 1 of 3 moves it
    // by 64 / 3 = 21 units, about a third of a pixel.
    FT_Outline_Translate(&slot->outline, phase * FixedPixel / Phases, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    return slot->bitmap.width > 0 && slot->bitmap.rows > 0 ? slot : nullptr;
  }

  FT_Library freeType = nullptr;
  // One empty face to begin with, the face 0 that Open returns on failure.
  std::vector<Face> faces{1};
  // A deque, because adding a family must not move the others: references to their typefaces and
  // shapes may still be in use.
  std::deque<Family> families;
  std::unordered_map<uint64_t, GlyphImage> images;
};

Fonts::Fonts() : library(std::make_unique<Library>()) {
  FT_Init_FreeType(&library->freeType);
  // The first family gets index 0, which is FontFamily::Game.
  Family(GameFamily);
}

// This closes the faces that were opened with the library as well.
Fonts::~Fonts() { FT_Done_FreeType(library->freeType); }

// The same name gives the same index. Once all indices are taken, a new name falls back to the
// game's family.
FontFamily Fonts::Family(std::string_view name) {
  auto& families = library->families;
  const auto known = std::find_if(families.begin(), families.end(), [&](auto& f) { return f.name == name; });
  if (known != families.end()) return static_cast<FontFamily>(known - families.begin());
  if (families.size() == MaxFamilies) return FontFamily::Game;
  families.push_back({std::string(name)});
  return static_cast<FontFamily>(families.size() - 1);
}

const ShapedText& Fonts::Shape(std::string_view text, FontFamily family, FontStyle style) {
  Library::Typeface& typeface = library->TypefaceOf(family, style);
  if (const auto known = typeface.shapes.find(text); known != typeface.shapes.end()) return known->second;
  return typeface.shapes.emplace(text, library->Shape(typeface, text)).first->second;
}

GlyphImage Fonts::Rasterise(GlyphId glyph, float pixelSize, int phase) {
  const int sizeSteps = Clamp(RoundToInt(pixelSize * SizeStepsPerPixel), 1, MaxPixelSize * SizeStepsPerPixel);
  const float picturePixels = library->faces[glyph.face].picturePixels;
  // A picture is not shifted within a pixel.
  if (picturePixels > 0) phase = 0;
  // Face, glyph and size with phase each have their own bits. The size is clamped to 1 to 2400
  // steps, so the last part is positive and small: 49 steps in phase 1 give 49 * 3 + 1 = 148. A
  // negative number would spread its sign over the upper bits.
  const uint64_t key =
      uint64_t{glyph.face} << 48 | uint64_t{glyph.index} << 32 | (sizeSteps * Phases + phase);
  // The entry is made before the rendering, so a glyph without pixels, such as a blank, is
  // remembered as an empty image and not rendered again.
  const auto [known, isNew] = library->images.try_emplace(key);
  if (!isNew) return known->second;
  ++glyphsRasterised;
  if (picturePixels > 0) {
    // The scale leads from the size of the face's pictures to the size asked for: 27.25 pixels
    // from pictures of 109 is 0.25.
    return known->second =
               RasterisePicture(glyph, static_cast<float>(sizeSteps) / SizeStepsPerPixel / picturePixels);
  }

  FT_GlyphSlot slot = library->Render(glyph, sizeSteps, phase);
  if (!slot) return {};
  ApplyGamma(slot->bitmap);
  const auto width = static_cast<int16_t>(slot->bitmap.width);
  const auto height = static_cast<int16_t>(slot->bitmap.rows);
  const auto place = atlas.Add(slot->bitmap.buffer, width, height, slot->bitmap.pitch);
  if (!place) return {};
  // FreeType measures the top row upwards from the baseline; the sign is turned so that the offset
  // counts downwards.
  return known->second = {
             static_cast<int16_t>(place->x),          static_cast<int16_t>(place->y),         width, height,
             static_cast<int16_t>(slot->bitmap_left), static_cast<int16_t>(-slot->bitmap_top)};
}

GlyphImage Fonts::RasterisePicture(GlyphId glyph, float scale) {
  FT_GlyphSlot slot = library->RenderPicture(glyph);
  if (!slot) return {};
  const ColourGlyph scaled = ScaleColourGlyph(slot, scale);
  const auto place = atlas.AddColour(scaled.pixels.data(), scaled.width, scaled.height);
  if (!place) return {};
  return {static_cast<int16_t>(place->x),
          static_cast<int16_t>(place->y),
          static_cast<int16_t>(scaled.width),
          static_cast<int16_t>(scaled.height),
          static_cast<int16_t>(scaled.left),
          static_cast<int16_t>(-scaled.top),
          true};
}

// Call it before the frame's first Shape or Rasterise, since it can end the life of earlier
// results.
void Fonts::BeginFrame() {
  if (atlas.NearlyFull()) {
    // These two go together: the images hold places in the atlas, and after clearing it those
    // places are given to other glyphs.
    atlas.Clear();
    library->images.clear();
  }
  for (Library::Family& family : library->families) {
    for (Library::Typeface& typeface : family.styles) {
      if (typeface.shapes.size() > MaxShapesPerStyle) typeface.shapes.clear();
    }
  }
}

}  // namespace saltmere
