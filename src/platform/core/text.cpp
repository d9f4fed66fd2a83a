#include "platform/core/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace saltmere {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr char32_t CombiningDotAbove = 0x0307;
// The combining class of the marks that sit above a letter, as U+0307 does.
constexpr int MarksAbove = 230;

thread_local uint64_t foldedBytes = 0;

struct Decoded {
  char32_t character;
  size_t bytes;
  bool valid;
};

Decoded DecodeAt(std::string_view text, size_t offset) {
  utf8proc_int32_t character = 0;
  const auto bytes = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                      static_cast<utf8proc_ssize_t>(text.size() - offset), &character);
  if (bytes <= 0) return {ReplacementCharacter, 1, false};
  return {static_cast<char32_t>(character), static_cast<size_t>(bytes), true};
}

int Utf16Units(char32_t character) { return character > 0xFFFF ? 2 : 1; }

utf8proc_category_t CategoryOf(char32_t character) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(character));
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
  std::u32string characters = DecodeUtf8(text);
  for (char32_t& character : characters) character = map(character);
  return EncodeUtf8(characters);
}

char32_t Lower(char32_t c) {
  return c == U'İ' ? c : static_cast<char32_t>(utf8proc_tolower(static_cast<int>(c)));
}

char32_t Upper(char32_t c) {
  return c == U'ı' || c == U'ß' ? c : static_cast<char32_t>(utf8proc_toupper(static_cast<int>(c)));
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  std::string digits = Trim(text);
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
  Number value{};
  const char* end = digits.data() + digits.size();
  const auto result = std::from_chars(digits.data(), end, value);
  if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  // Most of a long text is plain bytes, so those are stepped over eight at a time.
  constexpr uint64_t HighBits = 0x8080'8080'8080'8080;
  for (size_t offset = 0; offset < text.size();) {
    uint64_t eight = HighBits;
    if (text.size() - offset >= sizeof eight) std::memcpy(&eight, text.data() + offset, sizeof eight);
    if ((eight & HighBits) == 0) {
      offset += sizeof eight;
      continue;
    }
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++offset;
      continue;
    }
    const Decoded next = DecodeAt(text, offset);
    if (!next.valid) return false;
    offset += next.bytes;
  }
  return true;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) {
    const Decoded next = DecodeAt(text, offset);
    characters += next.character;
    offset += next.bytes;
  }
  return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text;
  text.reserve(characters.size());
  for (const char32_t character : characters) {
    utf8proc_uint8_t bytes[4];
    const auto count = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
    text.append(bytes, bytes + count);
  }
  return text;
}

int TextLength(std::string_view text) {
  int length = 0;
  for (const char32_t character : DecodeUtf8(text)) length += Utf16Units(character);
  return length;
}

std::string CutText(std::string_view text, int maxLength) {
  size_t offset = 0;
  for (int length = 0; offset < text.size();) {
    const Decoded next = DecodeAt(text, offset);
    length += Utf16Units(next.character);
    if (length > maxLength) break;
    offset += next.bytes;
  }
  return std::string(text.substr(0, offset));
}

bool IsWhiteSpace(char32_t character) {
  if ((character >= U'\t' && character <= U'\r') || character == 0x85) return true;
  const auto category = CategoryOf(character);
  return category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP;
}

bool IsControl(char32_t character) { return CategoryOf(character) == UTF8PROC_CATEGORY_CC; }

bool IsLetter(char32_t character) {
  const auto category = CategoryOf(character);
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsLetterOrDigit(char32_t character) {
  return IsLetter(character) || CategoryOf(character) == UTF8PROC_CATEGORY_ND;
}

std::string Trim(std::string_view text) {
  size_t begin = text.size();
  size_t end = 0;
  for (size_t offset = 0; offset < text.size();) {
    const Decoded next = DecodeAt(text, offset);
    if (!IsWhiteSpace(next.character)) {
      begin = std::min(begin, offset);
      end = offset + next.bytes;
    }
    offset += next.bytes;
  }
  return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string ToLower(std::string_view text) { return MapCharacters(text, Lower); }
std::string ToUpper(std::string_view text) { return MapCharacters(text, Upper); }

std::string ToLowerTurkish(std::string_view text) {
  return MapCharacters(text, [](char32_t c) { return c == U'I' ? U'ı' : c == U'İ' ? U'i' : Lower(c); });
}

std::string ToUpperTurkish(std::string_view text) {
  return MapCharacters(text, [](char32_t c) { return c == U'i' ? U'İ' : c == U'ı' ? U'I' : Upper(c); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return a == b || ToUpper(a) == ToUpper(b); }

// Compatibility forms and full case folding, decomposed, then i, ı, I and İ become one letter: "Irmak"
// and "ırmak" are the same word to a Turkish reader and look alike to any other, so neither may pass
// for the other. Folding gives İ as i with a combining dot, which goes with it, as does a dot typed
// after an i over other marks below it. Composing comes last, so that a folded text folds to itself.
std::string FoldIdentity(std::string_view text) {
  foldedBytes += text.size();
  const std::string valid = IsValidUtf8(text) ? std::string(text) : EncodeUtf8(DecodeUtf8(text));
  const auto map = [](std::string_view from, int options) {
    utf8proc_uint8_t* mapped = nullptr;
    const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(from.data()),
                                     static_cast<utf8proc_ssize_t>(from.size()), &mapped,
                                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | options));
    std::string result =
        length < 0 ? std::string(from) : std::string(reinterpret_cast<const char*>(mapped), length);
    std::free(mapped);
    return result;
  };
  const std::u32string characters =
      DecodeUtf8(map(valid, UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE | UTF8PROC_CASEFOLD | UTF8PROC_IGNORE));

  std::u32string folded;
  folded.reserve(characters.size());
  bool afterI = false;
  for (const char32_t character : characters) {
    if (character == CombiningDotAbove && afterI) continue;
    const char32_t letter = character == U'ı' ? U'i' : character;
    const auto combining = utf8proc_get_property(static_cast<utf8proc_int32_t>(letter))->combining_class;
    if (letter == U'i' || combining == 0 || combining == MarksAbove) afterI = letter == U'i';
    folded += letter;
  }
  return map(EncodeUtf8(folded), UTF8PROC_COMPOSE);
}

uint64_t FoldedBytes() { return foldedBytes; }

bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t at = 0; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
    pieces.emplace_back(text.substr(0, at));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text.append(i ? separator : "").append(pieces[i]);
  return text;
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseLong(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

namespace {

// Marks beyond these in a row on one letter only stack upwards out of the line.
constexpr int MostMarksOnALetter = 4;

bool IsVariationSelector(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Of the invisible formatting characters, those that writing needs: the joiners that build emoji and
// shape Persian and Indic words, and the tags of subdivision flags. The left-to-right, right-to-left and
// Arabic letter marks stay too: each stands for a strong letter where it is and opens nothing that
// reaches beyond it, so a line cannot turn the rest of the window around with them, and those who mix
// scripts need them to put a number or a name on the right side.
bool IsNeededFormat(char32_t c) {
  return c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x061C ||
         (c >= 0xE0020 && c <= 0xE007F);
}

bool IsInvisibleControl(char32_t c) {
  switch (CategoryOf(c)) {
    case UTF8PROC_CATEGORY_CC:  // C0, DEL and C1
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return true;
    case UTF8PROC_CATEGORY_CF:  // the embeddings, overrides and isolates, U+200B and U+FEFF among them
      return !IsNeededFormat(c);
    default: return false;
  }
}

bool IsCombiningMark(char32_t c) {
  const auto category = CategoryOf(c);
  return (category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME) && !IsVariationSelector(c);
}

}  // namespace

std::string DropInvisibleControls(std::string_view text) {
  std::u32string kept;
  kept.reserve(text.size());
  int marksInARow = 0;
  for (const char32_t character : DecodeUtf8(text)) {
    if (IsInvisibleControl(character)) continue;
    if (IsCombiningMark(character)) {
      if (++marksInARow > MostMarksOnALetter) continue;
    } else if (!IsVariationSelector(character) && !IsNeededFormat(character)) {
      // Only a letter that shows begins a new stack: a joiner or a mark of direction between marks does not.
      marksInARow = 0;
    }
    kept += character;
  }
  return EncodeUtf8(kept);
}

}  // namespace saltmere
