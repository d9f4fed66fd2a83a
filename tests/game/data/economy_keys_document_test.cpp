// docs/protocol.md lists the keys of the economy document for whoever writes a client without our source. The
// table is made here from the records' own fields, so that it cannot drift: when it has, the test prints the
// one to paste.
#include <gtest/gtest.h>

#include <string_view>

#include "game/data/economy_document.h"
#include "support/protocol_document.h"
#include "support/record_keys.h"

namespace saltmere {
namespace {

constexpr std::string_view TableStart =
    "<!-- economy keys: made by tests/game/data/economy_keys_document_test.cpp -->\n";
constexpr std::string_view TableEnd = "<!-- end of economy keys -->";
constexpr std::string_view Top = "the document";

TEST(EconomyKeysDocument, ListsTheFieldsOfTheDocumentAsTheyAre) {
  const std::optional<std::string> shown = ProtocolSection(TableStart, TableEnd);
  ASSERT_TRUE(shown)
      << "docs/protocol.md has lost the markers around its table of the economy document's keys";
  const std::string made = KeyTable<LootDB::Data>(Top);
  EXPECT_EQ(*shown, made) << "Put this between the markers in docs/protocol.md:\n" << made;
}

}  // namespace
}  // namespace saltmere
