#include "platform/core/record.h"

#include <algorithm>

namespace saltmere {
namespace {

bool IsSeparator(char letter) { return letter == ',' || letter == ' '; }

}  // namespace

// Runs for every field of every record written, so it looks at each letter once.
std::string_view NextFieldName(std::string_view& names) {
  const size_t end = std::ranges::find_if(names, IsSeparator) - names.begin();
  std::string_view name = names.substr(0, end);
  size_t next = end;
  while (next < names.size() && IsSeparator(names[next])) ++next;
  names.remove_prefix(next);
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

}  // namespace saltmere
