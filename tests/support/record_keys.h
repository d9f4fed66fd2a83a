// The keys of a JSON record and of the records within it, as docs/protocol.md tabulates them, made from the
// record's own list of fields so that the tables cannot drift from the code.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/json.h"

namespace saltmere {

// How a value of the type is written: an int is a 32-bit integer, a long a 64-bit one, a number a
// floating-point one.
template <class T>
std::string JsonKindOf() {
  if constexpr (IsOptional<T>) {
    return JsonKindOf<typename T::value_type>();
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
    return "list of " + JsonKindOf<typename T::value_type>() + "s";
  }
}

namespace record_keys {

struct Row {
  std::string where;
  std::vector<std::string> keys;
};

template <class T>
void AddRows(const std::string& where, bool top, std::vector<Row>& rows);

// A record within gets a row of its own, under the path that leads to it.
template <class Field>
void AddNested(const std::string& path, std::vector<Row>& rows) {
  if constexpr (IsOptional<Field>) {
    AddNested<typename Field::value_type>(path, rows);
  } else if constexpr (Record<Field>) {
    AddRows<Field>(path, false, rows);
  } else if constexpr (IsRecordList<Field>) {
    AddRows<typename Field::value_type>(path + "[]", false, rows);
  }
}

template <class T>
void AddRows(const std::string& where, bool top, std::vector<Row>& rows) {
  T sample{};
  const size_t at = rows.size();
  rows.push_back(Row{where, {}});
  ForEachField(sample, [&]<class Field>(std::string_view name, const Field&) {
    rows[at].keys.push_back(fmt::format("`{}` {}", name, JsonKindOf<Field>()));
  });
  ForEachField(sample, [&]<class Field>(std::string_view name, const Field&) {
    AddNested<Field>(top ? std::string(name) : fmt::format("{}.{}", where, name), rows);
  });
}

}  // namespace record_keys

// The record's own keys on a row named `top`, as written; then a row for each record within, under its path
// in backquotes, `[]` standing for each element of a list.
template <class T>
std::string KeyTable(std::string_view top) {
  std::vector<record_keys::Row> rows;
  record_keys::AddRows<T>(std::string(top), true, rows);
  std::string table = "| where | keys, in the order written |\n| --- | --- |\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string where = i == 0 ? rows[i].where : fmt::format("`{}`", rows[i].where);
    table += fmt::format("| {} | {} |\n", where, fmt::join(rows[i].keys, ", "));
  }
  return table;
}

}  // namespace saltmere
