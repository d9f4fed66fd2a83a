#include "platform/net/wire.h"

#include <gtest/gtest.h>

#include "platform/core/crypto.h"

namespace saltmere {
namespace {

using namespace std::string_literals;

template <class T>
std::string Encode(const T& value) {
  std::string bytes;
  WireWriter(bytes).Write(value);
  return bytes;
}

template <class T>
std::optional<T> Decode(const std::string& bytes, bool allowJsonPieces = true) {
  WireReader in(bytes, allowJsonPieces);
  T value = in.Next<T>();
  return in.Finish() ? std::optional(value) : std::nullopt;
}

TEST(Wire, IntegersTakeTheirShortestForm) {
  const std::pair<int, const char*> forms[] = {{0, "00"},
                                               {-1, "01"},
                                               {120, "f0"},
                                               {-121, "f101"},
                                               {999, "f7de"},
                                               {-1144, "f8ff"},
                                               {1144, "f90000"},
                                               {-33912, "f9ffff"},
                                               {33912, "faf00801"},
                                               {1 << 23, "fb00000001"},
                                               {IntMin, "fbffffffff"}};
  for (const auto& [number, hex] : forms) {
    EXPECT_EQ(ToHex(Encode(number)), hex);
    EXPECT_EQ(Decode<int>(Encode(number)), number);
  }
  for (const int64_t number : {int64_t{1} << 32, LongMax, LongMin})
    EXPECT_EQ(Decode<int64_t>(Encode(number)), number);
}

TEST(Wire, UnsoundBytesFail) {
  EXPECT_FALSE(Decode<int>("\xFC\1\1\1\1\1")) << "too long for an int";
  EXPECT_FALSE(Decode<int>("\xF9\1")) << "cut";
  EXPECT_FALSE(Decode<int>("\1\1")) << "left over";
  EXPECT_FALSE(Decode<std::string>("\3\0\xC3("s)) << "not UTF-8";
  EXPECT_FALSE(Decode<std::vector<int>>("\xFB\xFF\xFF\xFF\xFF\1")) << "more elements than bytes";
}

TEST(Wire, JsonTravelsInPiecesOnlyWhereThatIsAllowed) {
  EXPECT_EQ(Encode(JsonText{"{}"}), Encode("{}"s));
  for (const size_t size : {MaxWireString - 1, MaxWireString, MaxWireString + 1, MaxWireJson}) {
    // At one of these sizes the piece ends inside the last character.
    const JsonText json{std::string(size - 2, 'a') + "ğ"};
    EXPECT_EQ(Decode<JsonText>(Encode(json)), json);
    EXPECT_EQ(Decode<JsonText>(Encode(json), false).has_value(), size < MaxWireString);
  }
}

}  // namespace
}  // namespace saltmere
