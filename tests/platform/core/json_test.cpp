/*
 * Checks that records survive the trip to JSON text and back, and how reading treats absent, null,
 * oversized and malformed input.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

namespace saltmere {
namespace {

struct Crate {
  int count = 7;
  bool operator==(const Crate&) const = default;
  RECORD_FIELDS(count);
};

struct Hold {
  std::string name = "ambar";
  int64_t ticks = 0;
  float weight = 0;
  // Its key is written as "delete", without the underscore.
  bool delete_ = false;
  std::optional<std::vector<int>> stock;
  std::vector<Crate> crates;
  bool operator==(const Hold&) const = default;
  RECORD_FIELDS(name, ticks, weight, delete_, stock, crates);
};

TEST(Json, WritesKeysInOrderAndReadsThemBackExactly) {
  // The ticks lie far above 2^53, so a detour through a double would lose the final 1.
  const Hold hold{"\"İnci\"\n", 640433735990000001, 0.1f, true, std::vector<int>{}, {{1}, {2}}};
  EXPECT_EQ(ToJson(hold), R"({"name":"\"İnci\"\n","ticks":640433735990000001,"weight":0.1,"delete":true,)"
                          R"("stock":[],"crates":[{"count":1},{"count":2}]})");
  EXPECT_EQ(ParseJson<Hold>(ToJson(hold, JsonStyle::Indented)), hold);
  EXPECT_EQ(ToJson(std::string("a\\b\x01\tc\r")), R"("a\\b\u0001\tc\r")");
  EXPECT_EQ(ToJson(Crate{}, JsonStyle::Indented), "{\n    \"count\": 7\n}");
}

TEST(Json, MissingKeysKeepDefaultsAndAbsentDiffersFromEmpty) {
  const Hold read = *ParseJson<Hold>(R"({"other":1,"name":null,"crates":[null,{},{"count":1e30}]})");
  // The null crate is dropped, the empty one keeps its default 7, and 1e30 is clamped to IntMax.
  EXPECT_EQ(read, (Hold{.crates = {{7}, {IntMax}}}));
  EXPECT_EQ(ToJson(read).find("stock"), std::string::npos);
}

TEST(Json, WhatItWritesIsAlwaysReadable) {
  const auto read = ParseJson<Hold>(ToJson(Hold{.name = "a\xFF\x01", .weight = std::nanf("")}));
  // The stray byte comes back as U+FFFD, and the NaN as the default weight 0.
  EXPECT_EQ(read, (Hold{.name = "a\uFFFD\x01"}));
}

TEST(Json, ABadTextChangesNothing) {
  const std::string deep(100'000, '[');
  for (const std::string text :
       {"", "null", "[]", "{\"ticks\":1,}", R"({"ticks":1,"name":5})", deep.c_str()}) {
    // Some texts hold a good ticks before the fault, so 9 survives only if nothing is stored until
    // the whole text is accepted.
    Hold hold{.ticks = 9};
    EXPECT_TRUE(FromJson(text, hold));
    EXPECT_EQ(hold.ticks, 9);
  }
}

}  // namespace
}  // namespace saltmere
