/*
 * Writes a pivot list with good and bad lines into a temporary folder and checks which of them the
 * sprite sheet accepts. A name without a usable line gets the centre of the picture.
 */
#include "client/fx/sprite_sheet.h"

#include <gtest/gtest.h>

#include "platform/gfx/resources.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

constexpr Vec2 Centre{0.5f};

TEST(SpriteSheet, TakesOnlyWellFormedPivotLinesAndTheLastOneOfAName) {
  const TempDir dir;
  // Refused are a comma as decimal point, a missing second number and nan. Accepted are Windows
  // line ends, leading spaces, a plus sign, exponents and spare words at the end. For npc_4_ne the
  // later line wins.
  dir.Write("Ships/pivots.txt",
            "npc_3_ne 0.5 0.42\r\n"
            "npc_3_se  0.1 0.2\n"
            "npc_3_sw 0,3 0.2\n"
            "npc_3_nw 0.25\n"
            "  elite_1_ne -2.5e-1 +1 0.3 spare\n"
            "npc_4_ne 0.1 0.1\n"
            "npc_4_ne 0.7 0.6\n"
            "npc_4_se nan 0.5\n");
  Resources resources(dir.Path());
  const SpriteSheet sheet(resources, "Ships/");
  const std::pair<const char*, Vec2> pivots[] = {
      {"npc_3_ne", {0.5f, 0.42f}}, {"npc_3_se", Centre},       {"npc_3_sw", Centre}, {"npc_3_nw", Centre},
      {"elite_1_ne", {-0.25f, 1}}, {"npc_4_ne", {0.7f, 0.6f}}, {"npc_4_se", Centre}, {"npc_9_ne", Centre}};
  for (const auto& [name, pivot] : pivots) EXPECT_EQ(sheet.PivotOf(name), pivot) << name;
  // The optional third number of a line is the bottom.
  EXPECT_FLOAT_EQ(sheet.BottomOf("elite_1_ne"), 0.3f);

  // This folder has no list, which is no error, and names from the other folder do not carry over.
  const SpriteSheet unlisted(resources, "Monsters/");
  EXPECT_EQ(unlisted.PivotOf("npc_3_ne"), Centre);
}

}  // namespace
}  // namespace saltmere
