// One column of the field editor: the rows that were added to it, with the values typed into them.
#pragma once

#include <string>
#include <vector>

#include "client/admin/account_fields.h"
#include "platform/core/rect.h"

namespace saltmere {

class AdminPanel;

class RowList {
 public:
  RowList(AdminPanel& panel, int column) : panel(panel), column(column) {}

  void DrawAdminRowList(const Rect& area, const FieldColumn& fields);
  // After all the columns, since it lies over them.
  void DrawAdminRowPicker(const FieldColumn& fields);

  int EditCount() const { return static_cast<int>(adminEdits.size()); }
  void WriteEdits(const FieldColumn& fields) const;
  void Clear();

 private:
  struct AdminEdit {
    std::string id;
    // One for each value of its field.
    std::vector<int> values;
  };

  // The shares of a row's width.
  struct Shares {
    float label;
    float current;
  };

  void DrawRows(const Rect& view, const FieldColumn& fields, Shares shares);
  // True when its X is clicked.
  bool DrawRow(const Rect& row, const AdminField& field, AdminEdit& edit, Shares shares);
  std::vector<const AdminField*> Candidates(const FieldColumn& fields) const;
  void DrawCandidates(const Rect& view, const std::vector<const AdminField*>& candidates);

  AdminPanel& panel;
  int column;
  std::vector<AdminEdit> adminEdits;
  Vec2 adminEditScroll;
  bool picking = false;
  Rect adminPickAnchor;
  Vec2 adminPickScroll;
};

}  // namespace saltmere
