// The byte forms of everything that crosses the network; docs/protocol.md describes them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/record.h"
#include "platform/core/vector.h"

namespace saltmere {

inline constexpr size_t MaxWireString = 65'534;
inline constexpr size_t MaxWireJson = 4 << 20;

// A JSON argument. Unlike a string it may be long, and then travels in pieces.
struct JsonText {
  std::string text;
  bool operator==(const JsonText&) const = default;
};

// How much of what arrives a reader keeps. The rest of a string is still checked, but not stored; the
// elements of a list past its cut are only stepped over. 0 keeps all.
struct WireCut {
  static constexpr int MaxTexts = 4;
  // A list that counts more than this many times its cut is not stepped over: stepping over it would cost
  // what the cut saves, and no sound sender has so much for a rule that uses so little. The reader refuses
  // the rest of the message unread.
  static constexpr size_t ListRoom = 4;
  // In UTF-16 units, for the strings in the order read; the last one given holds for the rest.
  std::array<int, MaxTexts> text{};
  // Elements, for every list.
  int list = 0;
};

// Names a networked object; 0 is none.
enum class NetId : uint32_t { None = 0 };

// Appends to a buffer. A value that has no byte form marks the writer as failed.
class WireWriter {
 public:
  explicit WireWriter(std::string& bytes) : bytes(bytes) {}

  // Little-endian, as every machine that we run on is.
  template <class Number>
  void Fixed(Number value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void VarUnsigned(uint64_t value);
  void Raw(std::string_view more) { bytes += more; }

  void Write(bool value) { Fixed<uint8_t>(value); }
  void Write(uint8_t value) { Fixed(value); }
  void Write(int value) { Write(int64_t{value}); }
  void Write(int64_t value) {
    VarUnsigned(static_cast<uint64_t>(value) << 1 ^ static_cast<uint64_t>(value >> 63));
  }
  void Write(float value) { Fixed(value); }
  void Write(double value) { Fixed(value); }
  void Write(NetId id) { VarUnsigned(static_cast<uint32_t>(id)); }
  void Write(Vec3 value) { WriteAll(value.x, value.y, value.z); }
  void Write(const Color& value) { WriteAll(value.r, value.g, value.b, value.a); }
  void Write(const std::string& text) { String(text); }
  void Write(const std::optional<std::string>& text) { text ? String(*text) : Fixed<uint16_t>(0); }
  void Write(const JsonText& json);
  void Write(const char*) = delete;

  template <class Enum>
    requires std::is_enum_v<Enum>
  void Write(Enum value) {
    Write(static_cast<std::underlying_type_t<Enum>>(value));
  }

  template <class T>
  void Write(const std::vector<T>& list) {
    VarUnsigned(list.size() + 1);
    for (const T& element : list) Write(element);
  }

  template <Record T>
  void Write(const T& record) {
    record.VisitFields([this](std::string_view, const auto&... fields) { WriteAll(fields...); });
  }

  void WriteAll(const auto&... values) { (Write(values), ...); }

  bool Failed() const { return failed; }

 private:
  void String(std::string_view text);

  std::string& bytes;
  bool failed = false;
};

// Reads bytes that nobody vouches for. After the first fault it has failed for good, and gives zeros.
class WireReader {
 public:
  explicit WireReader(std::string_view bytes, bool allowJsonPieces = true)
      : bytes(bytes), allowJsonPieces(allowJsonPieces) {}

  template <class Number>
  Number Fixed() {
    Number value{};
    if (const std::string_view raw = Take(sizeof value); !failed)
      std::memcpy(&value, raw.data(), sizeof value);
    return value;
  }
  uint64_t VarUnsigned(size_t maxBytes = sizeof(uint64_t));
  // A number of elements, each of which takes at least a byte of what remains. An absent list has none.
  size_t ElementCount();

  void Read(bool& value) { value = Fixed<uint8_t>() != 0; }
  void Read(uint8_t& value) { value = Fixed<uint8_t>(); }
  void Read(int& value) { value = static_cast<int>(VarSigned(sizeof value)); }
  void Read(int64_t& value) { value = VarSigned(sizeof value); }
  void Read(float& value) { value = Fixed<float>(); }
  void Read(double& value) { value = Fixed<double>(); }
  void Read(NetId& id) { id = static_cast<NetId>(VarUnsigned(sizeof id)); }
  void Read(Vec3& value) { ReadAll(value.x, value.y, value.z); }
  void Read(Color& value) { ReadAll(value.r, value.g, value.b, value.a); }
  // An absent string reads as empty.
  void Read(std::string& text);
  void Read(std::optional<std::string>& text);
  void Read(JsonText& json);

  template <class Enum>
    requires std::is_enum_v<Enum>
  void Read(Enum& value) {
    value = static_cast<Enum>(Next<std::underlying_type_t<Enum>>());
  }

  // The elements past the cut are stepped over: their lengths are still read, so that a count beyond the
  // bytes or a cut body fails as before, but nothing of them is stored or checked.
  template <class T>
  void Read(std::vector<T>& list) {
    list.clear();
    const size_t kept = cut.list > 0 ? static_cast<size_t>(cut.list) : SIZE_MAX;
    size_t left = ElementCount();
    if (Overlong(left)) return;
    for (; left > 0 && !failed && list.size() < kept; --left, ++work) list.push_back(Next<T>());
    if (left > 0 && !failed) SkipElements(T{}, left);
  }

  template <Record T>
  void Read(T& record) {
    record.VisitFields([this](std::string_view, auto&... fields) { ReadAll(fields...); });
  }

  void ReadAll(auto&... values) { (Read(values), ...); }

  template <class T>
  T Next() {
    T value{};
    Read(value);
    return value;
  }

  // Applies to what is read from now on.
  void Cut(const WireCut& to);

  // Steps over a value of the sample's type without storing it.
  void Skip(bool) { Take(1); }
  void Skip(uint8_t) { Take(1); }
  void Skip(int) { VarUnsigned(sizeof(int)); }
  void Skip(int64_t) { VarUnsigned(sizeof(int64_t)); }
  void Skip(float) { Take(sizeof(float)); }
  void Skip(double) { Take(sizeof(double)); }
  void Skip(NetId) { VarUnsigned(sizeof(NetId)); }
  void Skip(const Vec3&) { Take(3 * sizeof(float)); }
  void Skip(const Color&) { Take(4 * sizeof(float)); }
  void Skip(const std::string&) { SkipText(); }
  void Skip(const std::optional<std::string>&) { SkipText(); }
  void Skip(const JsonText&);

  template <class Enum>
    requires std::is_enum_v<Enum>
  void Skip(Enum) {
    Skip(std::underlying_type_t<Enum>{});
  }

  template <class T>
  void Skip(const std::vector<T>&) {
    if (const size_t count = ElementCount(); count > 0 && !failed && !Overlong(count))
      SkipElements(T{}, count);
  }

  template <Record T>
  void Skip(const T& sample) {
    sample.VisitFields([this](std::string_view, const auto&... fields) { SkipAll(fields...); });
  }

  void SkipAll(const auto&... samples) { (Skip(samples), ...); }

  // Bytes of text checked as UTF-8 and elements of lists stored, since the reader began.
  size_t Work() const { return work; }

  void Fail() { failed = true; }
  // Also when the reader refused the message.
  bool Failed() const { return failed; }
  // A list far longer than its cut: the message is not broken as far as it was read, but it is not used.
  bool Refused() const { return refused; }
  bool HasMore() const { return !failed && !bytes.empty(); }
  // Whether all was sound and nothing is left over; fails otherwise.
  bool Finish() { return !(failed |= !bytes.empty()); }

 private:
  std::string_view Take(size_t count);
  std::optional<std::string_view> Piece();
  int64_t VarSigned(size_t maxBytes);
  int NextTextLimit();
  // Refuses the message for a list of that many elements.
  bool Overlong(size_t count);
  void SkipText();
  void SkipTexts(size_t count);
  void SkipNumbers(size_t count, size_t maxBytes);

  template <class T>
  void SkipElements(const T& sample, size_t count) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, uint8_t> || std::is_floating_point_v<T> ||
                  std::is_same_v<T, Vec3>) {
      Take(count * sizeof(T));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
      SkipTexts(count);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, NetId>) {
      SkipNumbers(count, sizeof(T));
    } else {
      for (; count > 0 && !failed; --count) Skip(sample);
    }
  }

  std::string_view bytes;
  bool allowJsonPieces;
  bool failed = false;
  bool refused = false;
  WireCut cut;
  // How many of the cut's text limits are given.
  int textLimits = 0;
  int textsRead = 0;
  size_t work = 0;
};

}  // namespace saltmere
