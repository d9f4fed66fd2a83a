/*
 * Checks the core helpers against fixed results: UTF-8 text, identity folding, number parsing and
 * formatting, saturating arithmetic, dates, colours and hashing. No test keeps state or needs a
 * device, so they can run in any order. The folding tests belong together: one pins which names
 * count as the same and which do not, the other that a folded name survives a second folding. Most
 * cases sit at an edge, such as half a character, the end of a range or a tie in rounding.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include "platform/core/color.h"
#include "platform/core/crypto.h"
#include "platform/core/date.h"
#include "platform/core/format.h"
#include "platform/core/numbers.h"

namespace saltmere {
namespace {

// Lengths are in UTF-16 units: ç and ğ take one each and the lock takes a surrogate pair, so the
// string counts 4. A limit of 3 would fall inside that pair, and the cut falls back to the 2 units
// before it.
TEST(Text, LimitsCountUtf16UnitsAndNeverSplitACharacter) {
  EXPECT_EQ(TextLength("çğ🔒"), 4);
  EXPECT_EQ(CutText("çğ🔒", 3), "çğ");
  EXPECT_EQ(CutText("çğ🔒", 4), "çğ🔒");
  EXPECT_EQ(Trim("\u00a0 iki söz\r\n"), "iki söz");
  // In turn: a lead byte without its tail, an overlong zero, an encoded surrogate and a byte that
  // UTF-8 never uses. The two longer strings put the fault behind more than eight good bytes; in
  // the last, ç also lies across the eighth and ninth bytes, which a check that takes eight bytes
  // at a time has to get right.
  for (const char* bad :
       {"\xC3", "\xC0\x80", "\xED\xA0\x80", "a\xFF", "sekiz bayt sonra\xFF", "yedi ba\xC3\xA7ik\xC3"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  EXPECT_TRUE(IsValidUtf8("yedi ba\xC3\xA7 ve \xF0\x9F\x94\x92 sonra uzun bir d\xC3\xBCz metin"));
}

TEST(Text, CasingIsTurkishOnlyWhenAsked) {
  EXPECT_EQ(ToUpper("ıiç"), "ıIÇ");
  EXPECT_EQ(ToLower("IİÇ"), "iİç");
  EXPECT_EQ(ToUpperTurkish("ıiç"), "IİÇ");
  EXPECT_EQ(ToLowerTurkish("IİÇ"), "ıiç");
}

TEST(Text, NamesThatAReaderTakesForOneFoldAlike) {
  // Covers the long s, full-width letters, the Kelvin sign, all four Turkish i's, ß against SS, a
  // soft hyphen and a combining breve. In the last pair two different invalid bytes fold to the
  // same thing.
  const std::pair<const char*, const char*> alike[] = {
      {"Sami", "ſami"},       {"Sami", "ＳＡＭＩ"},     {"Kemal", "\u212Aemal"}, {"Irmak", "ırmak"},
      {"Irmak", "İRMAK"},     {"İpek", "ipek"},         {"Ilık", "ILIK"},        {"Straße", "STRASSE"},
      {"Sa\u00ADmi", "sami"}, {"Çag\u0306ri", "çağri"}, {"ADMIN", "ADMİN"},      {"x\xFFy", "X\xFEY"}};
  for (const auto& [a, b] : alike) EXPECT_EQ(FoldIdentity(a), FoldIdentity(b)) << a << " " << b;

  // Folding must not strip marks in general: Ş and S are different letters, so these names stay
  // different people.
  const std::pair<const char*, const char*> apart[] = {
      {"Şahin", "Sahin"}, {"Gül", "Gul"}, {"Öykü", "Oyku"}, {"Çağrı", "Cagri"}, {"Sami", "Sam1"}};
  for (const auto& [a, b] : apart) EXPECT_NE(FoldIdentity(a), FoldIdentity(b)) << a << " " << b;
  EXPECT_EQ(FoldIdentity("ADMİN"), "admin");
  EXPECT_EQ(ToLower("ſAMİ"), "ſamİ") << "what is shown keeps the simple casing";
}

// A folded name is stored as a key and folded again when it is typed back, so folding twice must change
// nothing, and an i's dot goes however the marks around it were typed.
TEST(Text, FoldingAFoldedNameChangesNothing) {
  const char* tricky[] = {"",
                          "i\u0307\u0301",
                          "\u0130\u0301",
                          "\u0131\u0301",
                          "I\u0307\u0323",
                          "\u0130\u0323",
                          "i\u0323\u0307",
                          "\u1E9E\u0130\u017F\u212A",
                          "\u1FB3\u0345\u0301",
                          "\u01C5\uFB01\u2460",
                          "C\u0327ag\u0306r\u0131",
                          "e\u0301\u0307\u0131",
                          "Sa\u00ADmi\u200B",
                          "\xFF\xC3",
                          "a\xED\xA0\x80i\u0307"};
  for (const char* text : tricky) {
    const std::string once = FoldIdentity(text);
    EXPECT_EQ(FoldIdentity(once), once) << text;
    EXPECT_TRUE(IsValidUtf8(once)) << text;
  }
  // U+00ED is í and U+1ECB is i with a dot below. The dot above has to go even when it was typed
  // after the dot below, while the other mark stays.
  const std::pair<const char*, const char*> alike[] = {{"\u00ED", "i\u0307\u0301"},
                                                       {"\u00ED", "\u0130\u0301"},
                                                       {"\u00ED", "\u0131\u0301"},
                                                       {"\u1ECB", "\u0130\u0323"},
                                                       {"\u1ECB", "I\u0323\u0307"}};
  for (const auto& [a, b] : alike) EXPECT_EQ(FoldIdentity(a), FoldIdentity(b)) << a << " " << b;
  EXPECT_EQ(FoldIdentity("\u0130\u0301"), "\u00ED");
  EXPECT_NE(FoldIdentity("e\u0307"), FoldIdentity("e")) << "only an i's dot goes";
}

TEST(Text, ParsingRefusesWhatIsNoPlainNumber) {
  EXPECT_EQ(ParseInt(" +12 "), 12);
  EXPECT_EQ(ParseLong("-3000000000"), -3'000'000'000);
  // 3000000000 is well formed but above the int maximum of 2147483647, so it is refused and not
  // cut down to fit.
  for (const char* bad : {"", "3000000000", "1.5", "+-1", "0x10"}) EXPECT_FALSE(ParseInt(bad)) << bad;
  // A decimal comma is refused here although the formatter writes one, so shown numbers do not
  // parse back unchanged. 1e99 is beyond the range of a float.
  for (const char* bad : {"nan", "inf", "0x1p3", "1,5", "1e99"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
}

TEST(Format, NumbersAreTurkish) {
  EXPECT_EQ(N0(999), "999");
  EXPECT_EQ(N0(-100'000), "-100.000");
  EXPECT_EQ(N0(1'000'000), "1.000.000");
  EXPECT_EQ(Fixed(16.35f, 1), "16,4");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(Fixed(-0.01, 1), "0,0");
  EXPECT_EQ(Decimal(100.0, 2), "100");
  EXPECT_EQ(Invariant(Decimal(0.5f, 2)), "0.5");
}

TEST(Numbers, ConversionsAndSumsStopAtTheEnds) {
  // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  EXPECT_EQ(ToInt(4.3e9), IntMax);
  EXPECT_EQ(ToLong(-1e300), LongMin);
  EXPECT_EQ(ToInt(std::nan("")), 0);
  // The true sum, 2147485000, is 1353 above the int maximum.
  EXPECT_EQ(SaturatingAdd(2'147'450'000, 35'000), IntMax);
  EXPECT_EQ(SaturatingAdd(LongMax, 1), LongMax);
  // The bounds are reversed: 5 lies below the lower bound of 10, and that bound wins over the
  // upper one of 0.
  EXPECT_EQ(Clamp(5, 10, 0), 10);
}

TEST(Date, TicksAndCalendarAgree) {
  // Ticks are 100 nanoseconds long and count from the start of year 1, so a second is 10000000 of
  // them.
  EXPECT_EQ(ToTicks({2030, 6, 15, 17, 59, 59}), 640433735990000000);
  EXPECT_EQ(FormatDate(ToTicks({2028, 2, 29, 7, 5, 9}), "dd.MM.yyyy HH:mm:ss"), "29.02.2028 07:05:09");
  // The largest long lies far beyond year 9999, and formatting stops at the last day of that year.
  EXPECT_EQ(FormatDate(LongMax, "yyyy-MM-dd"), "9999-12-31");
  // 1 March 2026 is a Sunday, and the week counts from Sunday as 0.
  EXPECT_EQ(DayOfWeek(ToTicks({2026, 3, 1})), 0);
}

TEST(Color, SurvivesHsvAndPacking) {
  for (const uint32_t rgb : {0x000000, 0xFF8000, 0x12C0AB, 0x8040F0, 0xF01080}) {
    // The way through floating-point HSV has to come back to the exact 24 bits. None of the five
    // colours is white, so getting the second argument back would fail as well.
    EXPECT_EQ(UnpackColor(PackColor(FromHsv(ToHsv(Color::FromRgb(rgb)))), White).ToRgb(), rgb);
  }
}

TEST(Crypto, MatchesKnownValues) {
  // Compares the first 8 of the digest's 32 bytes.
  EXPECT_EQ(ToHex(Sha256("abc")).substr(0, 16), "ba7816bf8f01cfea");
  EXPECT_EQ(ToBase64("deniz"), "ZGVuaXo=");
  EXPECT_EQ(FromBase64("ZGVuaXo="), "deniz");
  EXPECT_FALSE(FromBase64("ZGV*"));
}

}  // namespace
}  // namespace saltmere
