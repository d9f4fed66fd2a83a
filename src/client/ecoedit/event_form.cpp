/*
 * Lays out the form for one event and edits that record in place. DrawEventForm makes an EventForm
 * for a single pass, whose sections run from top to bottom. They share line, the current row: each
 * section draws on it and moves it down, so the order of the calls is the layout. Draw returns the
 * position just below the last row, which tells the caller where the form ends.
 */
#include "client/ecoedit/event_form.h"

#include <algorithm>
#include <utility>

#include "client/admin/color_rows.h"
#include "client/ecoedit/page_widgets.h"
#include "game/data/game_data.h"
#include "game/data/monster_db.h"
#include "game/data/npc_kinds.h"
#include "game/data/ship_design_db.h"
#include "game/world/map_data.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using LootDB::EventNpc;

constexpr const char* EvModeNames[] = {"Sadece elle", "Belirli aralıklarla", "Günün belirli saatlerinde"};
constexpr const char* EvSizeNames[] = {"Küçük", "Normal", "Büyük"};
// Diameters of the preview dot, indexed like EvSizeNames; the two arrays must keep the same
// length.
constexpr float DotPreview[] = {6, 9, 12};

constexpr Color LabelColor{1, 0.9f, 0.7f, 1};
constexpr ButtonLook ChosenMapLook{{0.15f, 0.45f, 0.2f, 1}, {0.2f, 0.6f, 0.28f, 1}};
constexpr ButtonLook OtherMapLook{{0.22f, 0.16f, 0.1f, 1}, {0.35f, 0.26f, 0.14f, 1}};
constexpr float ValueX = 190;
constexpr float WideField = 300;
constexpr float FieldHeight = 26;
constexpr float RowPitch = 36;
constexpr int HourMinutes = 60;
constexpr int DayMinutes = 24 * HourMinutes;

// Draws one event once. `line` is the row in hand.
class EventForm {
 public:
  EventForm(EconomyEditor& editor, EventNpc& event, const EcoLine& first)
      : editor(editor), data(editor.data), event(event), line(first) {}

  float Draw() {
    DrawSubject();
    Divider();
    DrawSchedule();
    DrawMaps();
    DrawNumbers();
    Divider();
    DrawSwitches();
    // Tested after the switches, so turning gifts on or off shows or hides these rows in the same
    // draw.
    if (event.gifts) DrawGifts();
    DrawDot();
    return line.r.Bottom() + 8;
  }

 private:
  void Advance(float dy = RowPitch) { line = line.Below(dy); }
  void Caption(std::string_view label) { line.Label(0, label, 14, LabelColor); }
  Rect Field(float x, float width) const { return line.Field(x, width, FieldHeight); }

  void Divider() {
    EcoDivider({0, line.r.y + 4}, line.r.width);
    Advance(12);
  }

  // Ends the row. A hint that has too little room beside the field goes under it.
  void EndRow(float hintX = 0, std::string_view hint = {}) {
    // Only half the text's width is counted. In a row 600 wide, a hint at 500 with a text 160 wide
    // gives 580, which is over 570, so it gets a row of its own and the whole takes 52 instead of
    // 36.
    if (hintX + UiDraw::TextWidth(hint, 11, false) / 2 > line.r.width - 30) {
      Advance(24);
      line.Hint(ValueX, hint);
      return Advance(28);
    }
    if (!hint.empty()) line.Hint(hintX, hint);
    Advance();
  }

  int Cycler(std::string_view label, std::string_view text) {
    Caption(label);
    return editor.EcoCycler(Field(ValueX, WideField), text);
  }

  // The event's id is part of the field's id, so the same field of two events is never taken for
  // one.
  bool Number(float x, float width, const char* idPrefix, int& value, EcoLimit::Bounds<int> bounds) {
    return editor.EcoInt(Field(x, width), idPrefix + event.id, value, bounds);
  }

  // The place of the next box of a row that wraps; `x` is moved past it.
  Rect Flow(float& x, float width, float height, float gap) {
    // The first box of a row never wraps, however narrow the row, as a new row would give it no
    // more room. With boxes of 96 and a gap of 4 in a row 600 wide, they stand at 190, 290, 390
    // and 490; the next would end at 686 and wraps.
    if (x > ValueX && x + width > line.r.width) {
      x = ValueX;
      Advance(height + gap);
    }
    // The exchange gives the old x to this box and leaves x at the start of the next.
    return line.Field(std::exchange(x, x + width + gap), width, height);
  }

  void DrawSubject() {
    if (event.IsMonster()) {
      if (const int step = Cycler("Canavar", data.MonsterName(event.kind)))
        event.kind = CycleIndex(event.kind, step, MonsterDB::Count);
      EndRow();
    } else if (event.design < 0) {
      if (const int step = Cycler("NPC", data.NpcName(event.kind)))
        event.kind = CycleIndex(event.kind, step, NpcKindCount);
      EndRow();
    } else {
      if (const int step = Cycler("Gemi tasarımı", data.DesignName(event.design)))
        event.design = CycleThrough(EventDesigns(), event.design, step);
      EndRow(500, "değerleri Rackham'dan başlar; can / vuruş Hasar Ayarları'ndan");
    }
    Caption("Görünen ad");
    editor.EcoText(Field(ValueX, WideField), "ev_name_" + event.id, event.name, EcoLimit::MaxNameLength);
    EndRow(500, "boş = NPC'nin kendi adı");
  }

  void DrawSchedule() {
    // A stored mode outside the names is shown as the nearest one and is rewritten only by a
    // click. The section below follows this local value, so a newly chosen mode shows its rows on
    // the next draw.
    const int mode = Clamp(event.mode, 0, Count(EvModeNames) - 1);
    if (const int step = Cycler("Belirme şekli", EvModeNames[mode]))
      event.mode = CycleIndex(mode, step, Count(EvModeNames));
    EndRow();
    if (mode == EventNpc::ModeTimes) return DrawTimes();
    if (mode == EventNpc::ModeInterval) return DrawInterval();
    line.Hint(ValueX, "Kendiliğinden doğmaz; \"Şimdi Doğur\" ile çağırırsın.", 12, 0.6f);
    Advance(30);
  }

  void DrawInterval() {
    // The interval is stored in minutes and split for the two fields: 90 becomes 1 hour and 30
    // minutes.
    auto [hours, minutes] = std::div(event.intervalMin, HourMinutes);
    Caption("Sıklık");
    bool changed = Number(ValueX, 70, "ev_ih_", hours, {0, EcoLimit::IntervalMinutes.most / HourMinutes});
    line.Label(266, "saat");
    changed |= Number(310, 70, "ev_im_", minutes, {0, HourMinutes - 1});
    line.Label(386, "dakika");
    // Both fields may be 0, but an edited interval is stored as at least one minute.
    if (changed) event.intervalMin = std::max(1, hours * HourMinutes + minutes);
    EndRow(452, "her bu kadar sürede bir doğar");
  }

  void DrawTimes() {
    Caption("Saatler (Türkiye)");
    float x = ValueX;
    int removed = -1;
    for (int i = 0; i < Count(event.times); ++i) {
      const EcoLine box{Flow(x, 164, 28, 8)};
      DrawTime(box, i);
      if (editor.RemoveButton(box.Field(116, 46), "X", RedLook)) removed = i;
    }
    // Erased after the loop, because removing a time inside it would shift the indices of the
    // boxes still to be drawn.
    if (removed >= 0) event.times.erase(event.times.begin() + removed);
    // A new time is one hour after the last in the list, wrapped at midnight: 23:30 is 1410, and
    // 1470 % 1440 = 30 gives 00:30.
    if (editor.EditButton(Flow(x, 124, 28, 8), "+ Saat Ekle", GreenLook,
                          Count(event.times) < EcoLimit::MaxEventTimes))
      event.times.push_back(event.times.empty() ? FirstEventTime
                                                : (event.times.back() + HourMinutes) % DayMinutes);
    EndRow();
  }

  void DrawTime(const EcoLine& box, int index) {
    auto [hour, minute] = std::div(event.times[index], HourMinutes);
    UiDraw::Rect(box.r, {0.12f, 0.09f, 0.06f, 1});
    editor.EcoInt(box.Field(2, 46), fmt::format("ev_th_{}_{}", event.id, index), hour, {0, 23});
    box.Label(53, ":");
    editor.EcoInt(box.Field(62, 46), fmt::format("ev_tm_{}_{}", event.id, index), minute,
                  {0, HourMinutes - 1});
    // Written back on every draw. Without an edit the two parts add up to the same number again,
    // and EcoInt marks the copy only when a part changes.
    event.times[index] = hour * HourMinutes + minute;
  }

  // Carries a choice held in mapMode over to maps and spread. Explicit maps win; otherwise mode 2
  // becomes its single map, held within the valid range, and any other nonzero mode becomes an
  // empty list, meaning all maps, with spread 1. The exchange resets mapMode, so later draws
  // change nothing.
  void ConvertOldMapChoice() {
    constexpr int OneMapMode = 2;
    const int mode = std::exchange(event.mapMode, 0);
    if (mode == 0 || !event.maps.empty()) return;
    if (mode == OneMapMode) return event.maps.push_back(Clamp(event.map, 0, MapData::MapCount - 1));
    event.spread = 1;
  }

  void DrawMaps() {
    // Must run before maps and spread are read below, or the buttons would show the unconverted
    // choice.
    ConvertOldMapChoice();
    Caption("Haritalar");
    float x = ValueX;
    for (int map = 0; map < MapData::MapCount; ++map) {
      const bool chosen = std::ranges::count(event.maps, map) > 0;
      if (!editor.EditButton(Flow(x, 96, FieldHeight, 4), MapData::Get(map).name,
                             chosen ? ChosenMapLook : OtherMapLook))
        continue;
      // A click toggles: erase removes the map and reports how many it removed, and 0 means it was
      // not chosen, so it is added. Sorting keeps the list in map order whatever the order of
      // clicks.
      if (std::erase(event.maps, map) == 0) event.maps.push_back(map);
      std::ranges::sort(event.maps);
    }
    Advance(28);
    line.Hint(
        ValueX,
        event.maps.empty() ? "Hiçbiri seçili değil = tüm haritalar" : "Seçili: " + ChosenMapNames(event), 11,
        0.55f);
    Advance(30);
    if (Cycler("Nerede doğsun",
               event.spread == 1 ? "Seçilenlerin hepsinde" : "Seçilenlerden rastgele birinde"))
      event.spread = event.spread < 1;
    EndRow(500, event.spread == 0 ? "Şimdi Doğur: bulunduğun harita seçiliyse orada" : "");
  }

  void DrawNumbers() {
    Caption("Can");
    Number(ValueX, 140, "ev_hp_", event.hp, EcoLimit::Amount);
    // A ship design takes its default health from KindRackham, as StatOf does on the damage page.
    const int ownHp = NpcDefaultsOf(event.design < 0 ? event.kind : KindRackham).hp;
    EndRow(340, event.IsMonster() ? "0 = canavarın kendi canı (haritanın katına göre)"
                                  : fmt::format("0 = NPC'nin kendi canı ({})", N0(ownHp)));

    Caption("Boyut (%)");
    // A stored scale below 1 is shown as the default, but the record changes only when the field
    // is edited.
    int scale = event.scale < 1 ? EventNpc{}.scale : event.scale;
    if (Number(ValueX, 80, "ev_scale_", scale, EcoLimit::ScalePercent)) event.scale = scale;
    EndRow(280, "100 = normal boy, 150 = 1,5 kat (resim, halka ve can çubuğu birlikte; 20-500)");

    Caption(event.spread == 1 ? "Adet (her haritada)" : "Adet (her belirişte)");
    Number(ValueX, 80, "ev_cnt_", event.count, EcoLimit::EventCount);
    EndRow();

    Caption("Kalma süresi (dk)");
    Number(ValueX, 80, "ev_life_", event.lifetimeMin, EcoLimit::LifetimeMinutes);
    EndRow(280, "0 = öldürülene kadar kalır; dolunca sessizce kaybolur");
  }

  void EvToggle(std::string_view label, bool& value) {
    const Rect box = line.Field(0, 22, 22);
    UiDraw::Panel(box, {0.03f, 0.03f, 0.03f, 1}, 1,
                  Gui::Hovered(line.r) ? Color{1, 0.9f, 0.5f, 1} : White.WithAlpha(0.45f));
    if (value) UiDraw::Label(box, "✔", 15, {0.45f, 1, 0.45f, 1}, Anchor::MiddleCenter);
    line.Label(30, label);
    // The whole row is the switch, not just the box. It bypasses the editor's fields, so it has to
    // mark the copy as changed itself.
    if (Gui::Button(line.r)) {
      value = !value;
      editor.ecoDirty = true;
    }
    Advance(32);
  }

  void DrawSwitches() {
    EvToggle("Canlısı varken yenisi gelmesin (süre hepsi ölünce başlar)", event.waitKill);
    EvToggle("Doğunca herkese duyuru yap (\"... görüldü!\")", event.announce);
    EvToggle("Görüş alanından bağımsız hep görünsün (etkinlik NPC'si gibi)", event.alwaysVisible);
    EvToggle("Ölünce etrafa hediye paketi saçsın (Kardan Adam gibi; ödülleri \"Paket Ödülleri\")",
             event.gifts);
  }

  void DrawGifts() {
    line.Label(30, "Paket sayısı");
    Number(ValueX, 60, "ev_gmin_", event.giftMin, EcoLimit::Gifts);
    line.Label(260, "-");
    // The upper number is shown as no less than the lower: a minimum of 5 with a stored maximum of
    // 3 shows 5. It is stored only when this field is edited.
    int most = std::max(event.giftMin, event.giftMax);
    if (Number(276, 60, "ev_gmax_", most, EcoLimit::Gifts)) event.giftMax = most;
    EndRow(346, "5 dk denizde kalır");

    line.Label(30, "Saçılma menzili");
    float scatter = event.giftScatter > 0 ? event.giftScatter : EventNpc{}.giftScatter;
    if (editor.EcoFloat(Field(ValueX, 60), "ev_gsc_" + event.id, scatter, EcoLimit::GiftScatter))
      event.giftScatter = scatter;
    EndRow(260, "birim: paketler öldüğü yerin en çok bu kadar uzağına düşer (2-60, varsayılan 15)");
  }

  void DrawDot() {
    Caption("Mini harita noktası");
    Advance(28);
    const int color = AnnColorRow(line.Field(0, line.r.width, 28), "Renk", event.dotColor);
    // Stores the returned colour and compares it with the one before. The |= keeps a mark set by
    // earlier edits when the colour is unchanged.
    editor.ecoDirty |= std::exchange(event.dotColor, color) != color;
    Advance(26);
    line.Hint(0, "Varsayılan = normal NPC noktası (turuncu, küçük)");
    // Colour 0 stands for the default dot, which has no size to choose.
    if (color == 0) return;

    Advance(28);
    line.Label(0, "Boyut");
    // The stored size counts from 1 and the arrays from 0: size 2 is index 1. A stored 0 would
    // give -1 and is held at the first entry; the step below adds the 1 back.
    const int size = Clamp(event.dotSize - 1, 0, Count(EvSizeNames) - 1);
    if (const int step = editor.EcoCycler(Field(124, 180), EvSizeNames[size]))
      event.dotSize = CycleIndex(size, step, Count(EvSizeNames)) + 1;
    const Rect sea = line.Field(312, 28, 28);
    const float diameter = DotPreview[size];
    UiDraw::Rect(sea, {0.05f, 0.13f, 0.18f, 1});
    Gui::DrawShape(Rect::Centered(sea.Center(), diameter, diameter), UnpackColor(color, White),
                   {.radius = diameter / 2});
  }

  EconomyEditor& editor;
  const GameData& data;
  EventNpc& event;
  EcoLine line;
};

}  // namespace

// Lists in ascending order the designs for which IsSprite holds, so the numbers can have gaps.
std::vector<int> EventDesigns() {
  std::vector<int> designs;
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    if (ShipDesignDB::IsSprite(design)) designs.push_back(design);
  }
  return designs;
}

std::string ChosenMapNames(const EventNpc& event) {
  std::vector<std::string> names;
  for (const int map : event.maps) names.push_back(MapData::Get(map).name);
  return Join(names, ", ");
}

float DrawEventForm(EconomyEditor& editor, EventNpc& event, const EcoLine& first) {
  return EventForm(editor, event, first).Draw();
}

}  // namespace saltmere
