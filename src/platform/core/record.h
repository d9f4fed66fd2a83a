// A record names its fields once; JSON and the wire both read and write it from that list.
#pragma once

#include <string_view>

// Inside a struct, after its fields: RECORD_FIELDS(id, progress, state);
// The names are the JSON keys, in order. A key that is a C++ keyword is spelled with a trailing underscore.
#define RECORD_FIELDS(...)                                                   \
  void VisitFields(auto&& visit) { visit(#__VA_ARGS__, __VA_ARGS__); }       \
  void VisitFields(auto&& visit) const { visit(#__VA_ARGS__, __VA_ARGS__); } \
  static constexpr bool IsRecord = true

namespace saltmere {

template <class T>
concept Record = T::IsRecord;

// Takes the first name off a list that RECORD_FIELDS made.
std::string_view NextFieldName(std::string_view& names);

// Calls visit(name, field) for each field, in order.
template <class T, class Visit>
void ForEachField(T& record, Visit&& visit) {
  record.VisitFields(
      [&](std::string_view names, auto&... fields) { (visit(NextFieldName(names), fields), ...); });
}

}  // namespace saltmere
