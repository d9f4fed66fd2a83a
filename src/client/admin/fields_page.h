// The loaded player's numbers. Only the rows that are added to a column are sent.
#pragma once

#include <array>

#include "client/admin/admin_page.h"
#include "client/admin/row_list.h"

namespace saltmere {

class FieldsPage final : public AdminPage {
 public:
  explicit FieldsPage(AdminPanel& panel) : panel(panel), columns{{{panel, 0}, {panel, 1}, {panel, 2}}} {}

  void Draw(const Rect& area) override;
  bool UsesFooter() const override;

 private:
  using Fields = std::array<FieldColumn, FieldColumnCount>;

  void DrawBottomBar(const Rect& bar, const Fields& fields);
  int AdminEditCount() const;
  void ClearAdminEdits();
  void ApplyAdminEdits(const Fields& fields);

  AdminPanel& panel;
  std::array<RowList, FieldColumnCount> columns;
  // The player whom the rows are for.
  int adminEditsFor = 0;
};

}  // namespace saltmere
