// docs/protocol.md lists the built-in products for whoever writes a client without our source. The table is
// made here from the catalogue, so that it cannot drift: when it has, the test prints the one to paste.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "game/data/market_db.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

constexpr std::string_view TableStart =
    "<!-- products: made by tests/game/data/products_document_test.cpp -->\n";
constexpr std::string_view TableEnd = "<!-- end of products -->";

// By the currency's number in the economy document, with the names that players know.
constexpr std::array CurrencyCells{"0 `gold`", "1 `coral` (pearls)", "2 `gems` (coral)", "3 `cookies`"};

std::string ProductTable() {
  std::string table = "| id | name | currency | price | pack |\n| --- | --- | --- | --- | --- |\n";
  for (const MarketDB::Product& product : MarketDB::BuiltIn()) {
    table +=
        fmt::format("| {} | {} | {} | {} | {} |\n", product.id, product.name,
                    CurrencyCells.at(static_cast<size_t>(product.currency)), product.price, product.packSize);
  }
  return table;
}

TEST(ProductsDocument, ListsTheBuiltInCatalogueAsItIs) {
  const std::optional<std::string> shown = ProtocolSection(TableStart, TableEnd);
  ASSERT_TRUE(shown) << "docs/protocol.md has lost the markers around its table of products";
  EXPECT_EQ(*shown, ProductTable()) << "Put this between the markers in docs/protocol.md:\n"
                                    << ProductTable();
}

}  // namespace
}  // namespace saltmere
