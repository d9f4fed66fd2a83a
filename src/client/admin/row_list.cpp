/*
 * Edits chosen fields of an account: a row is added for each field to be changed, and WriteEdits
 * later puts the typed values through the fields' setters. An edit knows its field only by id, so
 * the fields may be built anew between draws. DrawAdminRowList must run before DrawAdminRowPicker
 * in a frame, because it drops edits whose field is gone and sets the anchor at which the picker
 * opens. A field is either in adminEdits or among the candidates, so it cannot be added twice.
 */
#include "client/admin/row_list.h"

#include <algorithm>

#include "client/admin/admin_panel.h"
#include "client/admin/admin_widgets.h"

namespace saltmere {
namespace {

constexpr float RowPitch = 30;
constexpr float CaptionPitch = 22;
constexpr float CandidatePitch = 26;
constexpr Color HeadColor{1, 0.85f, 0.45f, 1};

// Long names and numbers shrink before they run into their neighbour.
void DrawCell(const Rect& r, const std::string& text, Color color) {
  Gui::BeginClip(r);
  AdminText(r, text, FitFont(text, r.width, 11), color);
  Gui::EndClip();
}

// Above its button, unless that is too near the top.
Rect PlacePicker(const Rect& anchor, int candidates) {
  // Five candidates give 5 * 26 + 44 = 174; from 13 on the height stops at 360 and the list
  // scrolls. With a height of 174, an anchor at y 600 puts the picker at 422, while one at 200
  // would give 22, so it goes below the button.
  const float height = std::min(360.0f, candidates * CandidatePitch + 44);
  const float above = anchor.y - height - 4;
  return {anchor.x, above < 40 ? anchor.Bottom() + 4 : above, std::max(260.0f, anchor.width), height};
}

}  // namespace

void RowList::Clear() {
  adminEdits.clear();
  picking = false;
}

void RowList::WriteEdits(const FieldColumn& fields) const {
  for (const AdminEdit& edit : adminEdits) {
    // An edit whose field is not in this column is passed over.
    const AdminField* field = fields.Find(edit.id);
    for (int i = 0; field && i < Count(edit.values); ++i) field->values[i].set(edit.values[i]);
  }
}

void RowList::DrawAdminRowList(const Rect& area, const FieldColumn& fields) {
  // DrawRows dereferences what Find gives for each edit, so edits without a field must go first.
  std::erase_if(adminEdits, [&](const AdminEdit& edit) { return !fields.Find(edit.id); });
  // The first field decides for the whole column, which must therefore have at least one field.
  const bool pairs = fields.fields.front().values.size() > 1;
  // Pairs leave 0.44 of the width for their two boxes, single values 0.34 for one.
  const Shares shares = pairs ? Shares{0.34f, 0.22f} : Shares{0.42f, 0.24f};
  const Rect heads{area.x + 2, AdminColumn(area, fields.title), area.width - 4, 18};
  // The same 16 that DrawRows takes off, so that the heads stand above their cells.
  const float rowWidth = heads.width - 16;
  AdminLabel(heads.Moved(6, 0), "Alan", 11, HeadColor);
  AdminLabel(heads.Moved(rowWidth * shares.label, 0), "Şu an", 11, HeadColor);
  const float inputX = rowWidth * (shares.label + shares.current);
  DrawCell({heads.x + inputX, heads.y, heads.width - inputX, heads.height},
           pairs ? "Yeni (Gemide | Depo)" : "Yeni değer", HeadColor);

  adminPickAnchor = {area.x + 8, area.Bottom() - 38, area.width - 16, 28};
  // Built upwards from the button: two captions start 48 above it. The rows get what remains
  // between heads and captions, but at least 20.
  Rect caption{area.x + 8, adminPickAnchor.y - Count(fields.captions) * CaptionPitch - 4, area.width - 16,
               20};
  DrawRows({heads.x, heads.y + 20, heads.width, std::max(20.0f, caption.y - heads.y - 22)}, fields, shares);
  for (const std::string& text : fields.captions) {
    DrawCell(caption, text, AdminHeadingColor);
    caption.y += CaptionPitch;
  }
  if (!AdminButton(adminPickAnchor, "+ Satır Ekle", GreenLook, adminEdits.size() < fields.fields.size()))
    return;
  picking = !picking;
  adminPickScroll = {};
  Gui::ClearFocus();
}

void RowList::DrawRows(const Rect& view, const FieldColumn& fields, Shares shares) {
  const float width = view.width - 16;
  const ScrollList list(fmt::format("adm_edit{}", column), view, adminEditScroll,
                        {width, EditCount() * RowPitch + 4});
  if (adminEdits.empty()) {
    UiDraw::LabelWrap(
        {8, 8, width - 16, 40},
        "Değiştirmek istediğin alanı aşağıdaki \"+ Satır Ekle\" ile ekle. Sadece eklenen satırlar kaydedilir.",
        11, White.WithAlpha(0.45f), Anchor::UpperCenter, false);
  }
  // Removed after the loop, since erasing inside it would shift the edits that are still to be
  // drawn.
  int removed = -1;
  for (int i = 0; i < EditCount(); ++i) {
    const Rect row{0, i * RowPitch, width, RowPitch - 2};
    UiDraw::Rect(row, i % 2 ? Color{0.15f, 0.1f, 0.06f, 0.7f} : Color{0.2f, 0.14f, 0.08f, 0.7f});
    if (DrawRow(row, *fields.Find(adminEdits[i].id), adminEdits[i], shares)) removed = i;
  }
  if (removed < 0) return;
  adminEdits.erase(adminEdits.begin() + removed);
  Gui::ClearFocus();
}

bool RowList::DrawRow(const Rect& row, const AdminField& field, AdminEdit& edit, Shares shares) {
  const Rect current{row.width * shares.label, row.y, row.width * shares.current, row.height};
  const bool pair = field.values.size() > 1;
  DrawCell({6, row.y, current.x - 8, row.height}, field.label, White);
  DrawCell(current, N0(field.values[0].get()) + (pair ? " | " + N0(field.values[1].get()) : ""),
           {0.75f, 0.85f, 1, 0.85f});

  const float room = row.width - current.Right();
  // The X and its gaps take 30, and a pair has 4 more between its boxes. In a row 400 wide a pair
  // starts at 224 and has 176 left, so each box is 71 wide, and the second ends at 370, just
  // before the X at 374.
  Rect box{current.Right(), row.y + 3, pair ? (room - 34) / 2 : room - 30, 22};
  for (int i = 0; i < Count(edit.values); ++i, box.x += box.width + 4) {
    // Column, field and half of the pair make the name unique, so that no two boxes share one.
    const std::string control = fmt::format("adm_e{}_{}{}", column, edit.id, !pair ? "" : i == 0 ? "s" : "d");
    edit.values[i] = panel.AdminBox(box, control, edit.values[i], field.min, field.max);
  }
  return AdminButton({row.width - 26, box.y, 24, box.height}, "X", RedLook);
}

std::vector<const AdminField*> RowList::Candidates(const FieldColumn& fields) const {
  std::vector<const AdminField*> candidates;
  for (const AdminField& field : fields.fields) {
    // The panel's search narrows the choice too, so an empty picker need not mean that every field
    // was added.
    if (!std::ranges::count(adminEdits, field.id, &AdminEdit::id) &&
        AdminMatches(field.label, panel.adminSearch))
      candidates.push_back(&field);
  }
  return candidates;
}

void RowList::DrawAdminRowPicker(const FieldColumn& fields) {
  if (!picking) return;
  const std::vector<const AdminField*> candidates = Candidates(fields);
  const Rect r = PlacePicker(adminPickAnchor, Count(candidates));
  BeginDropDown(r);
  AdminLabel({r.x + 8, r.y + 6, r.width - 50, 24},
             candidates.empty() ? "Eklenecek alan yok" : "Eklenecek alanı seç", 12, HeadColor);
  if (AdminButton({r.Right() - 34, r.y + 6, 28, 22}, "X", RedLook)) picking = false;
  DrawCandidates({r.x + 6, r.y + 34, r.width - 12, r.height - 40}, candidates);
  if (!DropDownStays(r, adminPickAnchor)) picking = false;
}

void RowList::DrawCandidates(const Rect& view, const std::vector<const AdminField*>& candidates) {
  const ScrollList list("adm_pick", view, adminPickScroll,
                        {view.width - 18, Count(candidates) * CandidatePitch});
  for (int i = 0; i < Count(candidates); ++i) {
    const Rect row{0, i * CandidatePitch, view.width - 20, CandidatePitch - 2};
    const Color stripe = i % 2 ? Color{0.11f, 0.08f, 0.06f, 1} : Color{0.14f, 0.1f, 0.07f, 1};
    UiDraw::Rect(row, Gui::Hovered(row) ? Color{0.35f, 0.26f, 0.12f, 1} : stripe);
    AdminText(row.Moved(6, 0), candidates[i]->label, 12);
    if (!Gui::Button(row)) continue;
    // The new row starts with the field's present values, so a row left untouched writes back what
    // was there when it was added.
    AdminEdit& edit = adminEdits.emplace_back(candidates[i]->id);
    for (const AdminField::Value& value : candidates[i]->values) edit.values.push_back(value.get());
    // The picker stays open for further fields until the last candidate is taken. The candidates
    // were gathered before the loop, so adding an edit does not disturb it.
    if (candidates.size() == 1) picking = false;
  }
}

}  // namespace saltmere
