#include "platform/core/record.h"

#include <algorithm>

namespace saltmere {

std::string_view NextFieldName(std::string_view& names) {
  std::string_view name = names.substr(0, names.find_first_of(", "));
  names.remove_prefix(std::min(names.find_first_not_of(", ", name.size()), names.size()));
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

}  // namespace saltmere
