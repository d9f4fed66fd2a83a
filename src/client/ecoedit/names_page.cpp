/*
 * Lists the built-in names of one category beside boxes for new ones. A new name is an override in
 * ecoEdit.names under the entry's key, and a blank one is not kept, so blank means the built-in
 * name throughout. NewName is the one way to read an override; the category counts, the search,
 * the row colours and the boxes all depend on it.
 */
#include "client/ecoedit/names_page.h"

#include "client/ecoedit/page_widgets.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using LootDB::NameOv;

constexpr float NewNameX = 330;

}  // namespace

// Without a stored override the result comes from a record holding just the key, so its name is
// empty.
std::string NamesPage::NewName(const std::string& key) const {
  return OverrideOr(ecoEdit.names, &NameOv::key, {.key = key}).name;
}

int NamesPage::CountChanged(int category) const {
  int changed = 0;
  for (const GameNames::Entry& entry : GameNames::Entries(category)) changed += !IsBlank(NewName(entry.key));
  return changed;
}

void NamesPage::DrawPage(const Rect& area) {
  const float top = AdminColumn(area, "İsimler: oyundaki her şeyin adı");
  const Rect content = area.Inset(12, 0);
  DrawCategories({content.x, top});
  const EcoLine search{{content.x, top + 36, content.width, 26}};
  EcoSearchRow(search.Cell(0, 280), ecoNameSearch);
  search.Hint(
      292,
      "Yeni adı yaz, sonra Kaydet. Boş kutu = koddaki ad. Ad her yerde değişir: market, listeler, gemi/canavar altındaki ad, görevler. Görevler ve Yardımcı Kaptan listeleri bozulmaz.",
      11, 0.55f);
  EcoHeaders({content.x, top + 72}, {{"Koddaki ad", 8}, {"Yeni ad", NewNameX}});
  DrawNames(EcoRest(content, top + 94));
}

void NamesPage::DrawCategories(Vec2 corner) {
  for (int i = 0; i < Count(GameNames::Categories); ++i) {
    const std::string title = GameNames::Categories[i];
    const int changed = CountChanged(i);
    // Width is estimated from the length of the title without the count: 10 letters give 8.5 * 10
    // + 26 = 111, while 5 would give 68.5 and get the minimum of 90.
    const Rect r{corner.x, corner.y, std::max(90.0f, 8.5f * TextLength(title) + 26), 28};
    corner.x = r.Right() + 6;
    if (!AdminButton(r, changed > 0 ? fmt::format("{} ({})", title, changed) : title,
                     i == ecoNameCat ? GreenLook : BrownLook))
      continue;
    ecoNameCat = i;
    // Scroll and focus belong to the rows of the category being left, so both are reset.
    ecoNameScroll = {};
    Gui::ClearFocus();
  }
}

void NamesPage::DrawNames(const Rect& area) {
  std::vector<GameNames::Entry> entries = GameNames::Entries(ecoNameCat);
  // An entry stays if either its built-in or its new name matches, so a renamed thing is found by
  // both.
  std::erase_if(entries, [&](const GameNames::Entry& entry) {
    return !AdminMatches(entry.def, ecoNameSearch) && !AdminMatches(NewName(entry.key), ecoNameSearch);
  });
  const EcoList list("eco_names", area, ecoNameScroll, {.rows = Count(entries), .minWidth = 794});
  list.NoteIfEmpty("Eşleşen ad yok.");
  for (int i = 0; i < Count(entries); ++i) {
    const EcoLine row = list.Row(i, IsBlank(NewName(entries[i].key)) ? EcoStripe(i) : EcoChangedRowColor);
    // Every row gets its fill, but the controls are drawn only for rows in view, with 4 to spare
    // above and below.
    if (Gui::IsVisible(row.r.Inset(0, -4))) DrawName(row, entries[i]);
  }
}

void NamesPage::DrawName(const EcoLine& row, const GameNames::Entry& entry) {
  const std::string id = "econame_" + entry.key;
  const Rect box = row.Field(NewNameX, 300);
  std::string name = NewName(entry.key);
  row.Label(8, entry.def);
  if (editor.EcoText(box, id, name, GameNames::MaxLen))
    StoreOverride(ecoEdit.names, &NameOv::key, {entry.key, name}, !IsBlank(name));
  // The hint needs a truly empty box, whereas a name of spaces alone shows no hint yet still
  // counts as blank below.
  if (name.empty() && !Gui::HasFocus(id)) AdminHint(box.Inset(6, 0), entry.def, 12, 0.3f);
  if (IsBlank(name)) return;
  UiDraw::Border(box, 1, Gold);
  if (editor.RemoveButton(row.Field(640, 150), "Koddaki ada dön", ResetLook))
    EraseWith(ecoEdit.names, &NameOv::key, entry.key);
}

}  // namespace saltmere
