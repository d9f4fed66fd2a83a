/*
 * Gathers what differs between cannons, sails and crew, so that the pages can draw and move the
 * three families with the same code. The Looks table holds the command, the icon function and the
 * texts of a family, and LookOf picks its row. Row texts, level badges and tooltips branch on the
 * family instead, as they read different databases. The stepper at the end is independent of the
 * families and keeps no state.
 */
#include "client/progress/fitting_look.h"

#include "client/progress/sheet.h"
#include "client/trade/item_tooltips.h"
#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/game_data.h"
#include "game/data/sail_db.h"
#include "game/progress/protocol.h"
#include "game/ship/notices.h"

namespace saltmere {
namespace {

using namespace Sheet;

// By FittingKind.
constexpr FittingLook Looks[] = {
    {.transfer = CmdTransferCannons,
     .icon = CannonIcon,
     .storeName = "Depo",
     .storeHint = "Satın aldığın toplar. Tıkla ya da sürükleyip Gemide'ye bırak.",
     .storeEmpty = "Depo boş.\nMarket > Toplar'dan top al.",
     .shipHint = "Gemine yüklü toplar. Sürükleyip Depo'ya bırakabilirsin.",
     .shipEmpty = "Gemide top yok.",
     .fullNote = "Gemi dolu ({} top)",
     .toStoreButton = "←  Depoya Aktar",
     .toStoreTarget = "Depoya"},
    {.transfer = CmdTransferSails,
     .icon = SailIcon,
     .storeName = "Depo",
     .storeHint = "Satın aldığın yelkenler. Tıkla ya da sürükleyip Gemide'ye bırak.",
     .storeEmpty = "Depo boş.\nMarket > Yelkenler'den yelken al.",
     .shipHint = "Takılı yelkenler ({}/{} slot). Sürükleyip Depo'ya bırakabilirsin.",
     .shipEmpty = "Gemide yelken yok.",
     .fullNote = "Yelken slotları dolu ({})",
     .toStoreButton = "←  Depoya Aktar",
     .toStoreTarget = "Depoya"},
    {.transfer = CmdTransferCrew,
     .icon = CrewIcon,
     .storeName = "Kamara",
     .storeHint = "Satın aldığın mürettebat burada dinlenir. Tıkla ya da sürükleyip Gemide'ye bırak.",
     .storeEmpty = "Kamara boş.\nMarket > Mürettebat'tan üye al.",
     .shipHint = "Görevdeki mürettebat ({}/{}). Sürükleyip Kamara'ya bırakabilirsin.",
     .shipEmpty = "Gemide mürettebat yok.",
     .fullNote = "Mürettebat yeri dolu ({})",
     .toStoreButton = "←  Kamaraya Aktar",
     .toStoreTarget = "Kamaraya"},
};

// The name, and the line under it.
std::pair<std::string, std::string> RowTexts(const GameData& data, FittingKind family, int kind, int count) {
  // Sails and crew return early, and whatever is left is read as a cannon. The kind is used
  // directly as an index into the sail or crew table, so it must be a valid one there.
  if (family == FittingKind::Sails) {
    return {data.SailName(kind), fmt::format("Hız +{}   x {}", SpeedText(SailDB::All()[kind].speed), count)};
  }
  if (family == FittingKind::Crew) {
    return {data.CrewName(kind), fmt::format("Görüş +{}   x {}", Fixed(CrewDB::All()[kind].sight, 0), count)};
  }
  const CannonDB::Cannon& cannon = data.Cannon(kind);
  // A cannon without a level shows its count alone, such as "x 3", and LevelBadge leaves its icon
  // bare by the same test.
  if (cannon.level <= 0) return {cannon.name, fmt::format("x {}", count)};
  return {cannon.name, fmt::format("Seviye {}   x {}", CannonDB::LevelText(cannon.level), count)};
}

void LevelBadge(const Rect& r, int level) {
  if (level <= 0) return;
  UiDraw::Rect(r, Black.WithAlpha(0.75f));
  UiDraw::Label(r, CannonDB::LevelText(level), 10, Heading, Anchor::MiddleCenter);
}

}  // namespace

// The enumerator's value is the index, so the rows of Looks must stand in the order of
// FittingKind, and a new family needs a row of its own.
const FittingLook& LookOf(FittingKind family) { return Looks[static_cast<int>(family)]; }

bool CannonRow(const Rect& row, const GameData& data, FittingKind family, int kind, int count,
               bool selected) {
  DrawRow(row, selected);
  DrawFittingIcon({row.x + 6, row.y + 6, 48, 48}, data, family, kind, {22, 14});
  const auto [name, details] = RowTexts(data, family, kind, count);
  const Rect line{row.x + 60, row.y + 8, row.width - 64, 20};
  FittedLabel(line, name, 13, White, Anchor::MiddleLeft);
  FittedLabel(line.Moved(0, 22), details, 13, Heading, Anchor::MiddleLeft);
  return Gui::Button(row);
}

void DrawFittingIcon(const Rect& box, const GameData& data, FittingKind family, int kind, Vec2 badgeSize) {
  DrawIconBox(box, LookOf(family).icon(kind), box.width * 0.04f);
  // A negative kind stops here, before it can be looked up as a cannon.
  if (family != FittingKind::Cannons || kind < 0) return;
  LevelBadge({box.x + 1, box.y + 1, badgeSize.x, badgeSize.y}, data.Cannon(kind).level);
}

void DrawFittingTooltip(const ShipCombat& ship, const Rect& anchor, FittingKind family, int kind, int count) {
  // The scope needs a name: a temporary would end with this statement, before the tooltip is
  // drawn.
  const UiFonts::Scope font(UiFonts::Use("tooltip"));
  switch (family) {
    case FittingKind::Cannons: return DrawCannonTooltip(ship, anchor, kind, count);
    case FittingKind::Sails: return DrawSailTooltip(ship, anchor, kind, count);
    case FittingKind::Crew: return DrawCrewTooltip(ship, anchor, kind, count);
  }
}

// The caller stores the result and passes it in again at the next draw. A max below 1 would cross
// the bounds of the final clamp, so callers must give at least 1.
int QuantityStepper(const Rect& row, std::string_view id, int quantity, int max, int fontSize) {
  constexpr int MaxDigits = 3;
  const float side = row.height;
  // Taken before the field is drawn, so the field already shows the lower number. At 1 it falls to
  // 0 and is raised to 1 again in the next line.
  if (SmallButton({row.x, row.y, side, side}, "−", Gui::Mouse())) --quantity;
  quantity = NumberField(row.Inset(side + 4, 0), id, std::max(1, quantity), max, MaxDigits, fontSize);
  // Taken after the field, so the higher number appears at the next draw. With a max of 5, a click
  // at 5 gives 6 and the clamp returns 5.
  if (SmallButton({row.Right() - side, row.y, side, side}, "+", Gui::Mouse())) ++quantity;
  return Clamp(quantity, 1, max);
}

}  // namespace saltmere
