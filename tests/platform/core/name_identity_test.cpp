#include "platform/core/name_identity.h"

#include <gtest/gtest.h>

namespace saltmere {
namespace {

// Every Turkish, width and script form of a name has its key; the letters of Turkish stay apart.
TEST(NameIdentity, LookAlikesHaveOneKeyAndTurkishLettersStayApart) {
  const std::pair<const char*, const char*> alike[] = {{"Sami", "SAMİ"},
                                                       {"Sami", "samı"},
                                                       {"Sami", "Ｓａｍｉ"},
                                                       {"Sami", "𝐒ami"},
                                                       {"Sami", "Sаmi"},
                                                       {"Sami", "Ѕami"},
                                                       {"Irmak", "Irmаk"},
                                                       {"Irmak", "Іrmak"},
                                                       {"Kaptan1000", "KAPTANlOOO"},
                                                       {"Sami1", "Sami١"},
                                                       {"Sami", "Sarni"},
                                                       {"Şami", "S\u0327ami"},
                                                       {"DENIZ", "DENІZ"},
                                                       {"DENIZ", "ＤＥＮＩＺ"},
                                                       {"Deniz Kurtlari", "Deniz Kurtları"},
                                                       {"Deniz Kurtlari", "Deniz\u200BKurtlari"},
                                                       {"Deniz Kurtlari", "Ｄｅｎｉｚ Kurtlari"}};
  for (const auto& [a, b] : alike) EXPECT_EQ(IdentityKey(a), IdentityKey(b)) << a << " " << b;

  const std::pair<const char*, const char*> apart[] = {{"Şami", "Sami"}, {"Gül", "Gul"},
                                                       {"Öykü", "Oyku"}, {"Çağrı", "Cagri"},
                                                       {"Sami", "Сами"}, {"Sami", "Sam1"}};
  for (const auto& [a, b] : apart) EXPECT_NE(IdentityKey(a), IdentityKey(b)) << a << " " << b;
}

// What folding hides, the skeleton of the name's own case meets: a capital I for an l or a 1.
TEST(NameIdentity, ACapitalIThatReadsAsAnLOrAOneMeetsInTheSightKey) {
  const std::pair<const char*, const char*> alike[] = {
      {"Ali", "AIi"}, {"Irmak", "lrmak"}, {"Irmak", "1rmak"}, {"Kaptan1000", "KaptanIOOO"}, {"WIN", "W1N"}};
  for (const auto& [a, b] : alike) EXPECT_EQ(SightKey(a), SightKey(b)) << a << " " << b;
  for (const auto& [a, b] : {std::pair{"KaptanAi", "KaptanAl"}, std::pair{"Ali", "All"}})
    EXPECT_NE(SightKey(a), SightKey(b)) << a << " " << b;
}

TEST(NameIdentity, ANameKeepsToOneScriptAsTheHighlyRestrictiveProfileAllows) {
  for (const char* mixed : {"Sаmi", "Ѕami", "Irmаk", "Іrmak", "Sami١", "Kaptan1٠٠٠", "DENІZ", "Ali٣"})
    EXPECT_TRUE(MixesScripts(mixed)) << mixed;
  for (const char* single :
       {"Sami", "Şami", "Ｓａｍｉ", "𝐒ami", "Сами", "Ωμέγα_7", "山田たろう", "Kaptan-1000", "سامي١"})
    EXPECT_FALSE(MixesScripts(single)) << single;
  EXPECT_EQ(ComposeName("S\u0327ami"), "Şami");
}

}  // namespace
}  // namespace saltmere
