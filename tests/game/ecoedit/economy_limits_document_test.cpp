// docs/protocol.md gives the limits that a save of the economy document brings its values within. The table
// is made here from the limits that the save itself notes as it applies them, so that it cannot drift: when
// it has, the test prints the one to paste.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/game_data.h"
#include "game/ecoedit/validation.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

constexpr std::string_view TableStart =
    "<!-- economy limits: made by tests/game/ecoedit/economy_limits_document_test.cpp -->\n";
constexpr std::string_view TableEnd = "<!-- end of economy limits -->";

// In the document's own style: 2,000,000,000 and 0.5.
std::string Number(double value) {
  // A fraction goes through float to get its short form: 0.1f widened to a double would print as
  // 0.10000000149011612, but as a float it prints as 0.1.
  if (value != std::floor(value)) return fmt::format("{}", static_cast<float>(value));
  // The sign stays off while the commas go in, or it would count as a digit and -100 would become
  // "-,100".
  std::string digits = fmt::format("{}", static_cast<int64_t>(std::abs(value)));
  // Going from the right keeps the places still to come unshifted: 2000000000 has 10 digits and
  // takes its commas at 7, 4 and 1. Stopping before 0 keeps 100 from starting with a comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return (value < 0 ? "−" : "") + digits;
}

std::string Described(const EconomyMending::Limit& limit) {
  using Limit = EconomyMending::Limit;
  if (limit.kind == Limit::Rule) return limit.rule;
  if (limit.kind == Limit::List) {
    if (limit.least == limit.most) return fmt::format("exactly {} elements, or none", Number(limit.most));
    return fmt::format("at most {} elements; the first are kept", Number(limit.most));
  }
  if (limit.kind == Limit::Text) {
    const std::string span = limit.least > 0
                                 ? fmt::format("{} to {} units", Number(limit.least), Number(limit.most))
                                 : fmt::format("at most {} units", Number(limit.most));
    switch (limit.otherwise) {
      case Limit::Dropped: return span + ", or the record is dropped";
      case Limit::Emptied: return span + ", or emptied";
      case Limit::Renewed: return span + ", or a new one is given";
      default: return span + ", or cut";
    }
  }
  // A bound as high as int64_t goes stands for no upper bound. It must be caught before Number,
  // since INT64_MAX rounds up to 2^63 as a double, and that does not fit the int64_t that Number
  // casts to.
  std::string range = limit.most >= static_cast<double>(INT64_MAX)
                          ? fmt::format("{} or more", Number(limit.least))
                          : fmt::format("{} to {}", Number(limit.least), Number(limit.most));
  if (limit.otherwise == Limit::Zero) range += ", or else 0";
  if (limit.otherwise == Limit::Dropped) range += ", or the element is dropped";
  if (limit.builtIn == Limit::ZeroOrLess)
    range += fmt::format("; 0 or less is written {} and keeps the built-in value", Number(limit.written));
  if (limit.builtIn == Limit::Negative)
    range += fmt::format("; below 0 is written {} and keeps the built-in value", Number(limit.written));
  return range;
}

std::string LimitTable() {
  EconomyMending mending;
  // Only the notes matter here and the returned document is ignored. The table therefore holds
  // just the limits that validation notes for a default document with default game data.
  ValidateEconomy({}, GameData(), &mending);
  std::string table = "| where | limit |\n| --- | --- |\n";
  for (const auto& [path, limit] : mending.limits)
    table += fmt::format("| `{}` | {} |\n", path, Described(limit));
  return table;
}

TEST(EconomyLimitsDocument, GivesTheLimitsThatTheSaveApplies) {
  const std::optional<std::string> shown = ProtocolSection(TableStart, TableEnd);
  // An ASSERT, because the next line dereferences the section.
  ASSERT_TRUE(shown) << "docs/protocol.md has lost the markers around its table of the economy's limits";
  EXPECT_EQ(*shown, LimitTable()) << "Put this between the markers in docs/protocol.md:\n" << LimitTable();
}

}  // namespace
}  // namespace saltmere
