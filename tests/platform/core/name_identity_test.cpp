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

// What folding hides, the skeletons of the name as written, in capitals and in small letters meet: a capital
// I for an l or a 1, and the capitals of Cyrillic letters whose small forms read as nothing Latin.
TEST(NameIdentity, WhatReadsAsAHeldNameInAnyOfItsCasesIsHeld) {
  const auto readsAs = [](const char* held, const char* name) {
    SightIndex index;
    index.Add(held);
    return index.ReadsAsHeld(name);
  };
  const std::pair<const char*, const char*> alike[] = {
      {"Ali", "AIi"},   {"Irmak", "lrmak"}, {"Irmak", "1rmak"}, {"Kaptan1000", "KaptanIOOO"},
      {"WIN", "W1N"},   {"Sami", "ЅАМІ"},   {"Ahmet", "АНМЕТ"}, {"Oktay", "ОКТАҮ"},
      {"Sami", "ѕамі"}, {"Sami", "SAMl"},   {"ЅАМІ", "Sami"}};
  for (const auto& [held, name] : alike) EXPECT_TRUE(readsAs(held, name)) << held << " " << name;
  const std::pair<const char*, const char*> apart[] = {
      {"KaptanAi", "KaptanAl"}, {"Ali", "All"}, {"Sami", "Сами"}, {"Işık", "ışıl"}, {"Ahmet", "Ахмет"}};
  for (const auto& [held, name] : apart) EXPECT_FALSE(readsAs(held, name)) << held << " " << name;
}

// Older files may hold two names that read alike: each counts until it goes, and a name being changed is
// not in its own way.
TEST(NameIdentity, ASightIndexCountsItsHolders) {
  SightIndex index;
  index.Add("Sami");
  EXPECT_FALSE(index.ReadsAsHeld("SAMI", "Sami"));
  index.Add("Sаmi");
  EXPECT_TRUE(index.ReadsAsHeld("SAMI", "Sami"));
  index.Remove("Sami");
  EXPECT_TRUE(index.ReadsAsHeld("SAMI"));
  index.Remove("Sаmi");
  EXPECT_FALSE(index.ReadsAsHeld("SAMI"));
}

TEST(NameIdentity, ANameKeepsToOneScriptAsTheHighlyRestrictiveProfileAllows) {
  for (const char* mixed : {"Sаmi", "Ѕami", "Irmаk", "Іrmak", "Sami١", "Kaptan1٠٠٠", "DENІZ", "Ali٣"})
    EXPECT_TRUE(MixesScripts(mixed)) << mixed;
  for (const char* single :
       {"Sami", "Şami", "Ｓａｍｉ", "𝐒ami", "Сами", "Ωμέγα_7", "山田たろう", "Kaptan-1000", "سامي١"})
    EXPECT_FALSE(MixesScripts(single)) << single;
  EXPECT_EQ(ComposeName("S\u0327ami"), "Şami");
}

// Only what Unicode recommends for identifiers, with the digits, the space, '-' and '_', and a letter that
// shows among it.
TEST(NameIdentity, ANewNameHoldsWhatIdentifiersMayAndALetter) {
  using enum NameFault;
  const std::pair<const char*, NameFault> names[] = {{"Ayşe", None},           {"Çağrı", None},
                                                     {"İpek", None},           {"Işık", None},
                                                     {"ışıl", None},           {"Şükrü", None},
                                                     {"Öykü", None},           {"Emre2024", None},
                                                     {"Deniz_7", None},        {"Ali-Can", None},
                                                     {"Сами", None},           {"Deniz Kurtları", None},
                                                     {"ㅤㅤㅤ", Character},    {"ᅟᅟᅟ", Character},
                                                     {"ﾠﾠﾠ", Character},       {"Ali\u3164", Character},
                                                     {"A\u200Dli", Character}, {"Ｓａｍｉ", Character},
                                                     {"𝐒ami", Character},      {"Ali!", Character},
                                                     {"Kaptan😀", Character},  {"2024", NoLetter},
                                                     {"_-_ 7", NoLetter},      {"Sаmi", MixedScripts},
                                                     {"Sami١", MixedScripts},  {"Çağ\u0306rı", Character},
                                                     {"ʻʻʻ", NoLetter}};
  for (const auto& [name, fault] : names) EXPECT_EQ(FaultOf(name), fault) << name;
}

}  // namespace
}  // namespace saltmere
