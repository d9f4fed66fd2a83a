// docs/protocol.md lists the built-in products for whoever writes a client without our source. The table is
// made here from the catalogue, so that it cannot drift: when it has, the test prints the one to paste. What
// the table says a design gives is then bought, and looked for where a client sees it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "game/data/market_db.h"
#include "game/trade/protocol.h"
#include "support/game/test_world.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

constexpr std::string_view TableStart =
    "<!-- products: made by tests/game/data/products_document_test.cpp -->\n";
constexpr std::string_view TableEnd = "<!-- end of products -->";

// By the currency's number in the economy document, with the names that players know.
constexpr std::array CurrencyCells{"0 `gold`", "1 `coral` (pearls)", "2 `gems` (coral)", "3 `cookies`"};

// Where a pack's contents show on the player's ship; a design is its bit of `ownedDesigns`.
std::string Gives(const MarketDB::Product& product) {
  using enum MarketDB::Kind;
  switch (product.kind) {
    case Stock: return fmt::format("`stock` slot {}", product.item);
    case Cannon: return fmt::format("cannon {} in `cannonDepot`", product.item);
    case Sail: return fmt::format("sail {} in `sailDepot`", product.item);
    case GoldExchange: return "`gold`";
    case Vip: return "days of VIP, to `vipUntil`";
    case Design: return fmt::format("design {}: bit {} of `ownedDesigns`", product.item, product.item);
    case Crew: return fmt::format("crew member {} in `crewDepot`", product.item);
  }
  return "";
}

std::string ProductTable() {
  std::string table =
      "| id | name | currency | price | pack | gives |\n| --- | --- | --- | --- | --- | --- |\n";
  for (const MarketDB::Product& product : MarketDB::BuiltIn()) {
    table += fmt::format("| {} | {} | {} | {} | {} | {} |\n", product.id, product.name,
                         CurrencyCells.at(static_cast<size_t>(product.currency)), product.price,
                         product.packSize, Gives(product));
  }
  return table;
}

TEST(ProductsDocument, ListsTheBuiltInCatalogueAsItIs) {
  const std::optional<std::string> shown = ProtocolSection(TableStart, TableEnd);
  ASSERT_TRUE(shown) << "docs/protocol.md has lost the markers around its table of products";
  EXPECT_EQ(*shown, ProductTable()) << "Put this between the markers in docs/protocol.md:\n"
                                    << ProductTable();
}

// Each design product, bought in turn, adds its one bit to the `ownedDesigns` that the buyer's client is
// told.
TEST(ProductsDocument, ADesignSetsTheBitThatTheTableGives) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  int designs = 0;
  for (const MarketDB::Product& product : MarketDB::BuiltIn()) {
    if (product.kind != MarketDB::Kind::Design) continue;
    SCOPED_TRACE(product.name);
    ++designs;
    ali.OnServer().coral = product.price;
    const int before = *ali.Ship().ownedDesigns;
    world.Run(1s);
    ali.Send(CmdBuy, {product.id}, {1});
    EXPECT_EQ(*ali.Ship().ownedDesigns ^ before, 1 << product.item);
  }
  EXPECT_GT(designs, 0);
}

}  // namespace
}  // namespace saltmere
