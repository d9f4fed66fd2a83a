#include "platform/net/wire.h"

#include <algorithm>
#include <bit>

#include "platform/core/text.h"

namespace saltmere {
namespace {

static_assert(std::endian::native == std::endian::little);

// The first byte of a variable-length number tells its form.
constexpr uint64_t MaxOneByte = 240;
constexpr uint64_t FirstTwoByteMark = 241;
constexpr uint64_t ThreeByteMark = 249;
constexpr uint64_t FirstThreeByteValue = 2288;
// Any higher mark is followed by this much less than itself in plain bytes.
constexpr uint64_t PlainMarkBase = 247;

}  // namespace

void WireWriter::VarUnsigned(uint64_t value) {
  if (value <= MaxOneByte) {
    Fixed<uint8_t>(value);
  } else if (value < FirstThreeByteValue) {
    Fixed<uint8_t>(FirstTwoByteMark + ((value - MaxOneByte) >> 8));
    Fixed<uint8_t>(value - MaxOneByte);
  } else if (value - FirstThreeByteValue <= 0xFFFF) {
    Fixed<uint8_t>(ThreeByteMark);
    Fixed<uint8_t>((value - FirstThreeByteValue) >> 8);
    Fixed<uint8_t>(value - FirstThreeByteValue);
  } else {
    const size_t count = (std::bit_width(value) + 7) / 8;
    Fixed<uint8_t>(PlainMarkBase + count);
    bytes.append(reinterpret_cast<const char*>(&value), count);
  }
}

void WireWriter::String(std::string_view text) {
  if (text.size() > MaxWireString || !IsValidUtf8(text)) {
    failed = true;
    text = {};
  }
  Fixed<uint16_t>(text.size() + 1);
  bytes += text;
}

void WireWriter::Write(const JsonText& json) {
  std::string_view rest = json.text;
  if (rest.size() > MaxWireJson || !IsValidUtf8(rest)) {
    failed = true;
    rest = {};
  }
  // One allocation for a long text, not one for each time that its pieces double the buffer.
  bytes.reserve(bytes.size() + rest.size() + (rest.size() / MaxWireString + 1) * sizeof(uint16_t));
  // A full piece announces another, so a text that fills its last piece ends with an empty one.
  for (bool more = true; more;) {
    const std::string_view piece = rest.substr(0, MaxWireString);
    Fixed<uint16_t>(piece.size() + 1);
    bytes += piece;
    rest.remove_prefix(piece.size());
    more = piece.size() == MaxWireString;
  }
}

std::string_view WireReader::Take(size_t count) {
  failed |= count > bytes.size();
  if (failed) return {};
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

uint64_t WireReader::VarUnsigned(size_t maxBytes) {
  const uint64_t mark = Fixed<uint8_t>();
  if (mark <= MaxOneByte) return mark;
  if (mark < ThreeByteMark) return MaxOneByte + ((mark - FirstTwoByteMark) << 8) + Fixed<uint8_t>();
  if (mark == ThreeByteMark) {
    const uint64_t high = Fixed<uint8_t>();
    return FirstThreeByteValue + (high << 8) + Fixed<uint8_t>();
  }
  failed |= mark - PlainMarkBase > maxBytes;
  uint64_t value = 0;
  if (const std::string_view raw = Take(mark - PlainMarkBase); !failed)
    std::memcpy(&value, raw.data(), raw.size());
  return value;
}

int64_t WireReader::VarSigned(size_t maxBytes) {
  const uint64_t zigzag = VarUnsigned(maxBytes);
  return static_cast<int64_t>(zigzag >> 1 ^ (0 - (zigzag & 1)));
}

size_t WireReader::ElementCount() {
  const uint64_t count = std::max<uint64_t>(VarUnsigned(sizeof(uint32_t)), 1) - 1;
  failed |= count > bytes.size();
  return failed ? 0 : count;
}

std::optional<std::string_view> WireReader::Piece() {
  const size_t prefix = Fixed<uint16_t>();
  if (prefix == 0) return std::nullopt;
  return Take(prefix - 1);
}

void WireReader::Cut(const WireCut& to) {
  cut = to;
  textLimits = static_cast<int>(std::ranges::find(cut.text, 0) - cut.text.begin());
}

int WireReader::NextTextLimit() {
  if (textLimits == 0) return 0;
  return cut.text[std::min(textsRead++, textLimits - 1)];
}

bool WireReader::Overlong(size_t count) {
  if (cut.list <= 0 || count <= WireCut::ListRoom * static_cast<size_t>(cut.list)) return false;
  refused = failed = true;
  return true;
}

// A string past the cut still moves the limits on, as a read one would.
void WireReader::SkipText() {
  if (textLimits > 0 && textsRead < textLimits) ++textsRead;
  Piece();
}

// The same for many strings in a row, in one pass over their lengths.
void WireReader::SkipTexts(size_t count) {
  if (textLimits > 0) textsRead = static_cast<int>(std::min<size_t>(textsRead + count, textLimits));
  size_t at = 0;
  for (; count > 0; --count) {
    if (bytes.size() - at < sizeof(uint16_t)) return Fail();
    uint16_t prefix = 0;
    std::memcpy(&prefix, bytes.data() + at, sizeof prefix);
    at += sizeof prefix;
    if (prefix == 0) continue;
    if (bytes.size() - at < prefix - 1u) return Fail();
    at += prefix - 1u;
  }
  bytes.remove_prefix(at);
}

// And for many variable-length numbers, in one pass over their first bytes.
void WireReader::SkipNumbers(size_t count, size_t maxBytes) {
  size_t at = 0;
  for (; count > 0; --count) {
    if (at >= bytes.size()) return Fail();
    const uint64_t mark = static_cast<uint8_t>(bytes[at]);
    size_t size = 1;
    if (mark > MaxOneByte)
      size = mark < ThreeByteMark ? 2 : mark == ThreeByteMark ? 3 : 1 + (mark - PlainMarkBase);
    if (size - 1 > maxBytes || size > bytes.size() - at) return Fail();
    at += size;
  }
  bytes.remove_prefix(at);
}

void WireReader::Skip(const JsonText&) {
  size_t size = 0;
  for (bool more = true; more && !failed;) {
    const size_t piece = Piece().value_or("").size();
    size += piece;
    more = piece == MaxWireString;
    failed |= (more && !allowJsonPieces) || size > MaxWireJson;
  }
}

void WireReader::Read(std::optional<std::string>& text) {
  const int limit = NextTextLimit();
  const std::optional<std::string_view> piece = Piece();
  if (piece) work += piece->size();
  failed |= piece && !IsValidUtf8(*piece);
  if (failed || !piece) {
    text.reset();
  } else {
    // Only the part that the rule can use is stored.
    text = limit > 0 ? CutText(*piece, limit) : std::string(*piece);
  }
}

void WireReader::Read(std::string& text) { text = Next<std::optional<std::string>>().value_or(""); }

void WireReader::Read(JsonText& json) {
  json.text.clear();
  for (bool more = true; more && !failed;) {
    const std::string_view piece = Piece().value_or("");
    json.text += piece;
    more = piece.size() == MaxWireString;
    failed |= (more && !allowJsonPieces) || json.text.size() > MaxWireJson;
  }
  // A piece may end inside a character, so only the whole can be judged.
  work += json.text.size();
  failed |= !IsValidUtf8(json.text);
}

}  // namespace saltmere
