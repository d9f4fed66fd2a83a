/*
 * Edits the size, colour and weight overrides of the working copy, each stored under a
 * "window.part" key. Each draw first brings old keys up to date and loads the overrides into
 * UiFonts, then draws the windows on the left and the parts of the chosen one on the right.
 * Controls read through FontEntry and write through SetFont, which ignores values that haven't
 * changed. The colour picker is a popup drawn apart from the rows and finds its part by key alone.
 */
#include "client/ecoedit/fonts_page.h"

#include <algorithm>

#include "client/admin/color_rows.h"
#include "client/ecoedit/page_widgets.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using LootDB::FontOv;

constexpr Color FontPalette[] = {
    {1, 1, 1},        {0.85f, 0.85f, 0.85f}, {0.6f, 0.6f, 0.6f}, {0.15f, 0.12f, 0.1f},
    {1, 0.85f, 0.3f}, {1, 0.95f, 0.6f},      {1, 0.6f, 0.15f},   {1, 0.3f, 0.25f},
    {1, 0.5f, 0.8f},  {0.8f, 0.5f, 1},       {0.4f, 0.65f, 1},   {0.3f, 0.95f, 0.95f},
    {0.4f, 1, 0.4f},  {0.75f, 1, 0.5f},      {0.6f, 0.4f, 0.2f}, {0.55f, 0.85f, 1},
};
// The 16 colours fill two lines, which is what the picker's height of 100 allows: the second line
// ends at 36 + 30 + 26 = 92.
constexpr int SwatchesPerRow = 8;
// Indexed by the stored weight, so the order is part of the data; 0 is the default.
constexpr const char* WeightNames[] = {"Varsayılan", "İnce", "Kalın"};
constexpr EcoLimit::Bounds Percent{UiFonts::MinPercent, UiFonts::MaxPercent};
constexpr int NormalPercent = 100;
constexpr int PercentStep = 10;

// A part's name stands above its controls, which leaves room for the sample.
constexpr float PartPitch = 62;
// The four size controls take 8 to 240, the colour box 250 to 346 and the weight button 354 to
// 464. Widening one means moving those after it.
constexpr float SizeX = 8;
constexpr float ColorX = 250;
constexpr float WeightX = 354;
constexpr float SampleX = 474;

// The dot also marks the present form of a key: MigrateOldKeys takes a key without one as old.
std::string KeyOf(const UiFonts::WinDef& window, const UiFonts::PartDef& part) {
  return fmt::format("{}.{}", window.key, part.key);
}

// Expects a percent that FontEntry or SetFont has already put in order; a raw 0 would count as a
// change.
bool ChangesSomething(const FontOv& font) {
  return font.percent != NormalPercent || font.color != 0 || font.weight != 0;
}

}  // namespace

// A part without an override gets an entry with just its key, so callers need no special case. A
// percent of 0 or less is read as 100.
FontOv FontsPage::FontEntry(const std::string& key) const {
  FontOv font = OverrideOr(ecoEdit.fonts, &FontOv::key, {.key = key});
  if (font.percent <= 0) font.percent = NormalPercent;
  return font;
}

// DrawPart calls this for each row on every draw, so the early return is what keeps merely showing
// the page from marking it as changed. The bounds are applied before the comparison because a step
// can overshoot: five below the upper limit, "+" adds ten.
void FontsPage::SetFont(FontOv font) {
  Percent.Apply(font.percent);
  const FontOv before = FontEntry(font.key);
  if (font.percent == before.percent && font.color == before.color && font.weight == before.weight) return;
  StoreOverride(ecoEdit.fonts, &FontOv::key, font, ChangesSomething(font));
  editor.ecoDirty = true;
}

int FontsPage::ChangedParts(const UiFonts::WinDef& window) const {
  int changed = 0;
  for (const UiFonts::PartDef& part : window.parts)
    changed += ChangesSomething(FontEntry(KeyOf(window, part)));
  return changed;
}

void FontsPage::MigrateOldKeys() {
  // Also returns for an empty list, as all_of is then true. A single key without a dot sends the
  // whole list through Sanitize.
  if (std::ranges::all_of(ecoEdit.fonts, [](const FontOv& font) { return Contains(font.key, "."); })) return;
  ecoEdit.fonts = UiFonts::Sanitize(ecoEdit.fonts);
  editor.ecoDirty = true;
}

void FontsPage::DrawPage(const Rect& area) {
  MigrateOldKeys();
  // Must follow the migration, so that the fonts in force have the keys the rows look up. An edit
  // made further down shows from the next draw on.
  UiFonts::Load(ecoEdit.fonts, false);
  const float top = AdminColumn(area, "Yazı Boyutları ve Renkleri: her pencerenin her yazısı ayrı");
  const Rect content = area.Inset(12, 0);
  AdminNote(
      {content.x, top}, content.width - 200,
      "Soldan pencereyi seç, sağda o penceredeki her yazının boyutunu (100 = normal, en az 50, en çok 300) ve rengini ayrı ayrı ayarla. Değişikliği hemen görürsün; herkese uygulamak için alttan Kaydet'e bas.",
      11);
  if (editor.RemoveButton({content.Right() - 190, top, 190, 28}, "Tümünü sıfırla", RedLook,
                          !ecoEdit.fonts.empty())) {
    // The picker closes too, since its part has just lost its override.
    ecoEdit.fonts.clear();
    ecoFontColorKey.clear();
  }
  const Rect body = EcoRest(content, top + 40);
  DrawWindowList({body.x, body.y, 250, body.height});
  DrawParts({body.x + 260, body.y, body.width - 260, body.height}, UiFonts::Wins()[ecoFontWin]);
}

void FontsPage::DrawWindowList(const Rect& area) {
  const std::vector<UiFonts::WinDef>& windows = UiFonts::Wins();
  const EcoList list("eco_fontwins", EcoListBox(area), ecoFontWinScroll, {Count(windows), 34});
  for (int i = 0; i < Count(windows); ++i) {
    const int changed = ChangedParts(windows[i]);
    const std::string text =
        changed > 0 ? fmt::format("{} ({})", windows[i].name, changed) : std::string(windows[i].name);
    if (!AdminButton(list.Row(i, Transparent).r.Inset(1), text, i == ecoFontWin ? GreenLook : BrownLook))
      continue;
    // The picker and the scroll offset belong to the parts of the former window.
    ecoFontWin = i;
    ecoFontColorKey.clear();
    ecoFontScroll = {};
  }
}

void FontsPage::DrawParts(const Rect& area, const UiFonts::WinDef& window) {
  AdminLabel({area.x + 4, area.y, area.width, 26}, window.name, 15, Gold);
  if (AdminButton({area.Right() - 210, area.y, 210, 26}, "Bu penceredekileri sıfırla", ResetLook,
                  ChangedParts(window) > 0)) {
    for (const UiFonts::PartDef& part : window.parts)
      SetFont({.key = KeyOf(window, part), .weight = FontEntry(KeyOf(window, part)).weight});
  }
  // The headers lie outside the scrolling list, so they are shifted by hand to stay above their
  // columns.
  EcoHeaders({area.x - ecoFontScroll.x, area.y + 30}, {{"Yazı", SizeX},
                                                       {"Boyut (%)", SizeX + 52},
                                                       {"Renk", ColorX},
                                                       {"Kalınlık", WeightX},
                                                       {"Örnek", SampleX}});

  const EcoList list("eco_fonts", EcoRest(area, area.y + 52, 0), ecoFontScroll,
                     {Count(window.parts), PartPitch, SampleX + 150});
  for (int i = 0; i < Count(window.parts); ++i) {
    const UiFonts::PartDef& part = window.parts[i];
    const FontOv font = FontEntry(KeyOf(window, part));
    const EcoLine row = list.Row(i, ChangesSomething(font) ? EcoChangedRowColor : EcoStripe(i));
    AdminLabel({SizeX, row.r.y + 2, SampleX, 24}, part.name);
    DrawPart({EcoRest(row.r, row.r.y + 26, 2)}, font);
    // The scope lasts to the end of the loop body, so only the sample takes on the part's font.
    // The name and the controls have to be drawn before it.
    const UiFonts::Scope sample(UiFonts::Use(font.key));
    UiFonts::ClearPending();
    row.Label(SampleX, part.sample, 14, {1, 0.95f, 0.85f, 1});
  }
}

// The font is a copy that the controls change in turn; the single SetFont at the end stores the
// outcome.
void FontsPage::DrawPart(const EcoLine& row, FontOv font) {
  if (AdminButton(row.Field(SizeX, 32), "−", BrownLook, font.percent > Percent.least))
    font.percent -= PercentStep;
  editor.EcoInt(row.Field(SizeX + 36, 60), "eco_font_" + font.key, font.percent, Percent);
  if (AdminButton(row.Field(SizeX + 100, 32), "+", BrownLook, font.percent < Percent.most))
    font.percent += PercentStep;
  if (AdminButton(row.Field(SizeX + 136, 96), "Varsayılan", ResetLook, ChangesSomething(font)))
    font = {.key = font.key};
  DrawColorBox(row.Field(ColorX, 96), font);
  // A stored weight outside the names is shown as the default and not used as an index. Clicks go
  // 0, 1, 2 and back to 0.
  const int weight = HasIndex(WeightNames, font.weight) ? font.weight : 0;
  if (AdminButton(row.Field(WeightX, 110), fmt::format("{} ▸", WeightNames[weight]),
                  weight == 0 ? BrownLook : EcoRewardsLook))
    font.weight = CycleIndex(weight, 1, Count(WeightNames));
  SetFont(font);
}

void FontsPage::DrawColorBox(const Rect& r, const FontOv& font) {
  // Read before the click is handled, so that a second click on the same box closes the picker.
  const bool open = ecoFontColorKey == font.key;
  const Rect inside = FieldBox(r).Inset(1);
  if (open) UiDraw::Border(r, 1, Gold);
  if (font.color != 0) {
    UiDraw::Rect(inside, UnpackColor(font.color, White));
  } else {
    UiDraw::Label(inside, "Varsayılan", 11, White.WithAlpha(0.7f), Anchor::MiddleCenter, false);
  }
  if (!Gui::Button(r)) return;
  ecoFontColorKey = open ? "" : font.key;
  // The picker is drawn later and outside the list, where the row's own coordinates no longer
  // apply.
  ecoFontColorAnchor = InWindowUnits(r);
}

void FontsPage::DrawPopups() {
  if (!ecoFontColorKey.empty()) DrawFontColorPicker();
}

void FontsPage::DrawFontColorPicker() {
  Rect r{ecoFontColorAnchor.x, ecoFontColorAnchor.Bottom() + 4, 252, 100};
  // Keeps 4 units free at the right edge, and moves above the box when there is no room below.
  // With a height of 600 and a box at y 540 that is 24 high, the bottom would be at 668, so y
  // becomes 436.
  r.x = std::min(r.x, UiScale::W() - 4 - r.width);
  if (r.Bottom() > UiScale::H() - 4) r.y = ecoFontColorAnchor.y - 4 - r.height;
  EcoPopupFrame(r);

  FontOv font = FontEntry(ecoFontColorKey);
  // Optional because 0 is itself a choice, the default colour.
  std::optional<int> picked;
  if (DefaultColorBox({r.x + 6, r.y + 6, 240, 24}, "Varsayılan renk", font.color == 0)) picked = 0;
  for (int i = 0; i < Count(FontPalette); ++i) {
    const int line = i / SwatchesPerRow;
    const Rect swatch{r.x + 6 + 30 * (i % SwatchesPerRow), r.y + 36 + 30 * line, 26, 26};
    if (ColorSwatch(swatch, FontPalette[i], PackColor(FontPalette[i]) == font.color))
      picked = PackColor(FontPalette[i]);
  }
  font.color = picked.value_or(font.color);
  SetFont(font);
  // The anchor is passed as well, since a press on the box itself is for DrawColorBox to toggle.
  if (picked || PressedOutside(r, ecoFontColorAnchor)) ecoFontColorKey.clear();
}

}  // namespace saltmere
