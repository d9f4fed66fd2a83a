// docs/protocol.md lists the keys of the economy document for whoever writes a client without our source. The
// table is made here from the records' own fields, so that it cannot drift: when it has, the test prints the
// one to paste.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/data/economy_document.h"
#include "platform/core/json.h"
#include "support/protocol_document.h"

namespace saltmere {
namespace {

constexpr std::string_view TableStart =
    "<!-- economy keys: made by tests/game/data/economy_keys_document_test.cpp -->\n";
constexpr std::string_view TableEnd = "<!-- end of economy keys -->";
constexpr std::string_view Top = "the document";

template <class T>
std::string KindOf() {
  if constexpr (IsOptional<T>) {
    return KindOf<typename T::value_type>();
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return sizeof(T) > sizeof(int) ? "long" : "int";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "text";
  } else if constexpr (Record<T>) {
    return "object";
  } else {
    return "list of " + KindOf<typename T::value_type>() + "s";
  }
}

struct Row {
  std::string where;
  std::vector<std::string> keys;
};

template <class T>
void AddRows(const std::string& where, std::vector<Row>& rows);

// An object's keys get a row of their own, under the path that leads to them.
template <class Field>
void AddNested(const std::string& path, std::vector<Row>& rows) {
  if constexpr (IsOptional<Field>) {
    AddNested<typename Field::value_type>(path, rows);
  } else if constexpr (Record<Field>) {
    AddRows<Field>(path, rows);
  } else if constexpr (IsRecordList<Field>) {
    AddRows<typename Field::value_type>(path + "[]", rows);
  }
}

template <class T>
void AddRows(const std::string& where, std::vector<Row>& rows) {
  T sample{};
  Row& row = rows.emplace_back(Row{where, {}});
  ForEachField(sample, [&]<class Field>(std::string_view name, const Field&) {
    row.keys.push_back(fmt::format("`{}` {}", name, KindOf<Field>()));
  });
  ForEachField(sample, [&]<class Field>(std::string_view name, const Field&) {
    AddNested<Field>(where == Top ? std::string(name) : fmt::format("{}.{}", where, name), rows);
  });
}

std::string KeyTable() {
  std::vector<Row> rows;
  AddRows<LootDB::Data>(std::string(Top), rows);
  std::string table = "| where | keys, in the order written |\n| --- | --- |\n";
  for (const Row& row : rows) {
    const std::string where = row.where == Top ? row.where : fmt::format("`{}`", row.where);
    table += fmt::format("| {} | {} |\n", where, fmt::join(row.keys, ", "));
  }
  return table;
}

TEST(EconomyKeysDocument, ListsTheFieldsOfTheDocumentAsTheyAre) {
  const std::optional<std::string> shown = ProtocolSection(TableStart, TableEnd);
  ASSERT_TRUE(shown)
      << "docs/protocol.md has lost the markers around its table of the economy document's keys";
  EXPECT_EQ(*shown, KeyTable()) << "Put this between the markers in docs/protocol.md:\n" << KeyTable();
}

}  // namespace
}  // namespace saltmere
