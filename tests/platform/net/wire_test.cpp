/*
 * Writes values with WireWriter, reads them back with WireReader, and checks both the exact bytes
 * and what a reader refuses. Encode and Decode serve the tests of single values; the tests of cut
 * lists drive a reader by hand, giving Cut before the reads that it limits. A read hands back a
 * value even when the bytes are unsound, so Finish, asked last, is what tells whether the message
 * was sound and used up.
 */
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
  // A number n is folded to 2n, or to -2n - 1 below zero, so that small negatives stay short too.
  // Up to 240 the result is the byte itself: 120 gives 240, f0. Up to 2287 it takes two bytes: 999
  // gives 1998, less 240 is 1758, or 6 * 256 + 222, hence f1 + 6 and de. Then f9 leads two bytes
  // of what exceeds 2288, and fa and fb lead three and four bytes of the number itself, lowest
  // first.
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
  // Five bytes follow the FC, and an int has room for four.
  EXPECT_FALSE(Decode<int>("\xFC\1\1\1\1\1")) << "too long for an int";
  EXPECT_FALSE(Decode<int>("\xF9\1")) << "cut";
  EXPECT_FALSE(Decode<int>("\1\1")) << "left over";
  // The suffix s keeps the zero byte, at which a plain literal would end. C3 opens a character of
  // two bytes, and the bracket after it cannot be the second.
  EXPECT_FALSE(Decode<std::string>("\3\0\xC3("s)) << "not UTF-8";
  EXPECT_FALSE(Decode<std::vector<int>>("\xFB\xFF\xFF\xFF\xFF\1")) << "more elements than bytes";
}

TEST(Wire, JsonTravelsInPiecesOnlyWhereThatIsAllowed) {
  EXPECT_EQ(Encode(JsonText{"{}"}), Encode("{}"s));
  for (const size_t size : {MaxWireString - 1, MaxWireString, MaxWireString + 1, MaxWireJson}) {
    // At one of these sizes the piece ends inside the last character.
    const JsonText json{std::string(size - 2, 'a') + "ğ"};
    EXPECT_EQ(Decode<JsonText>(Encode(json)), json);
    // Below MaxWireString the text goes as one plain string, which both readers take; from that
    // size on it goes in pieces, which this reader is told to refuse.
    EXPECT_EQ(Decode<JsonText>(Encode(json), false).has_value(), size < MaxWireString);
  }
}

struct Stop {
  std::string name;
  std::vector<int> marks;
  double wait = 0;

  // The order here is the order on the wire: the element written by hand further down relies on
  // the name coming before the marks.
  RECORD_FIELDS(name, marks, wait);
};

TEST(Wire, ACutListStepsOverWhatItDoesNotKeep) {
  const std::vector<std::string> names(4 * 80, "Korsan Reis Barbaros");
  const std::vector<Stop> stops(4 * 80, Stop{"Liman", {1, 2, 3}, 0.5});
  std::string bytes;
  WireWriter(bytes).WriteAll(names, stops, "son"s);

  WireReader in(bytes);
  // The one text limit holds for all the strings that follow, so the 80th name is cut to eight
  // characters like the first.
  in.Cut({.text = {8}, .list = 80});
  const auto readNames = in.Next<std::vector<std::string>>();
  const auto readStops = in.Next<std::vector<Stop>>();
  // The last string comes out right only if the 240 dropped elements of both lists were passed to
  // the exact byte.
  EXPECT_EQ(in.Next<std::string>(), "son");
  ASSERT_TRUE(in.Finish());
  ASSERT_EQ(readNames.size(), 80u);
  EXPECT_EQ(readNames.back(), "Korsan R");
  ASSERT_EQ(readStops.size(), 80u);
  EXPECT_EQ(readStops.back().marks, (std::vector<int>{1, 2, 3}));
  // What was kept, and nothing of the 480 elements thrown away.
  EXPECT_LT(in.Work(), 3'000u);

  // One byte short, the message ends within the last string, which is not read here; the other two
  // lengths end inside the lists.
  for (const size_t cut : {size_t{1}, bytes.size() / 2, bytes.size() - 3}) {
    WireReader shorter(std::string_view(bytes).substr(0, bytes.size() - cut));
    shorter.Cut({.list = 80});
    std::vector<std::string> someNames;
    std::vector<Stop> someStops;
    shorter.ReadAll(someNames, someStops);
    EXPECT_FALSE(shorter.Finish()) << "cut " << cut << " bytes short";
  }
  // Far past the cut, a list is not stepped over: the message is refused unread, as it is for such a list
  // in an element that is kept or in one that is stepped over.
  const auto refused = [](size_t names, const std::vector<Stop>& someStops) {
    std::string bytes;
    WireWriter(bytes).WriteAll(std::vector<std::string>(names, "Korsan"), someStops, "son"s);
    WireReader in(bytes);
    in.Cut({.list = 80});
    in.Next<std::vector<std::string>>();
    in.Next<std::vector<Stop>>();
    in.Next<std::string>();
    if (in.Refused()) {
      EXPECT_LT(in.Work(), 1'000u) << "nothing is read past the long list";
    }
    return in.Refused() && !in.Finish();
  };
  // Four times the cut, 320, is the longest list that is stepped over, so 321 is the first length
  // refused. The 81 stops below put such a list just past the cut, in an element that is not kept.
  const Stop longStop{"Liman", std::vector<int>(4 * 80 + 1, 7), 0};
  std::vector<Stop> lastIsLong(81, Stop{});
  lastIsLong.back() = longStop;
  EXPECT_TRUE(refused(4 * 80 + 1, {}));
  EXPECT_TRUE(refused(130'000, {}));
  EXPECT_TRUE(refused(1, {longStop}));
  EXPECT_TRUE(refused(1, lastIsLong));
  EXPECT_FALSE(refused(4 * 80, std::vector<Stop>(4 * 80, Stop{"Liman", std::vector<int>(4 * 80, 7), 0})));

  std::string tooMany;
  WireWriter out(tooMany);
  // Written by hand, since the writer would not give a false count: 80 whole stops that are kept,
  // then one with an empty name and a count of 2^30 marks that have no bytes behind them.
  out.VarUnsigned(82);
  for (int i = 0; i < 80; ++i) out.Write(Stop{});
  out.Write(""s);
  out.VarUnsigned(uint64_t{1} << 30);
  WireReader overCount(tooMany);
  overCount.Cut({.list = 80});
  overCount.Next<std::vector<Stop>>();
  EXPECT_FALSE(overCount.Finish()) << "a stepped-over element counts more marks than there are bytes";
}

// The five numbers past the cut take one, two, three, four and five bytes, so a wrong step over
// any of these forms would spoil the reads that follow.
TEST(Wire, NumbersPastTheCutAreSteppedOverInEachForm) {
  std::string bytes;
  WireWriter(bytes).WriteAll(std::vector<int>{1, 2, 120, -121, 1144, 33912, IntMin},
                             std::vector<int64_t>{LongMin}, 7);
  WireReader in(bytes);
  in.Cut({.list = 2});
  EXPECT_EQ(in.Next<std::vector<int>>(), (std::vector<int>{1, 2}));
  EXPECT_EQ(in.Next<std::vector<int64_t>>(), std::vector<int64_t>{LongMin});
  EXPECT_EQ(in.Next<int>(), 7);
  EXPECT_TRUE(in.Finish());

  const std::string longNumber = "\x04\x01\x02\xc3\xbc\x01\x01\x01\x01\x01"s;
  WireReader tooLong(longNumber);
  tooLong.Cut({.list = 2});
  tooLong.Next<std::vector<int>>();
  EXPECT_FALSE(tooLong.Finish()) << "a number too long for an int, past the cut";
}

// Each string uses up one limit in the order of the message, even a string that is thrown away: 5
// goes to the first, 2 and 3 to the dropped ones, and 4 is left for the last, which becomes
// "sonu".
TEST(Wire, StringsOfSteppedOverElementsMoveTheLimitsOn) {
  std::string bytes;
  WireWriter(bytes).WriteAll(std::vector<std::string>{"birinci", "ikinci", "ucuncu"}, "sonuncu"s);
  WireReader in(bytes);
  in.Cut({.text = {5, 2, 3, 4}, .list = 1});
  EXPECT_EQ(in.Next<std::vector<std::string>>(), std::vector<std::string>{"birin"});
  EXPECT_EQ(in.Next<std::string>(), "sonu");
  EXPECT_TRUE(in.Finish());
}

}  // namespace
}  // namespace saltmere
