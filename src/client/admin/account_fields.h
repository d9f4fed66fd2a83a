// The values of an account that the field editor offers, in its three columns.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace saltmere {

class Session;
struct PlayerAccount;

struct AdminField {
  struct Value {
    std::function<int()> get;
    std::function<void(int)> set;
  };

  std::string label;
  std::string id;
  int min = 0;
  int max = 0;
  // One, or two for what is kept both aboard and in the depot.
  std::vector<Value> values;
};

struct FieldColumn {
  const char* title;
  std::vector<AdminField> fields;
  // Read-outs that cannot be edited.
  std::vector<std::string> captions;

  // Null when there is none.
  const AdminField* Find(const std::string& id) const;
};

inline constexpr int FieldColumnCount = 3;

// The fields read and write that record, which has been normalised for editing.
FieldColumn FieldsOf(int column, PlayerAccount& account, const Session& session);

}  // namespace saltmere
