/*
 * Draws tooltips for market products, ship designs, cannons, sails and crew. The product, design,
 * cannon and sail functions gather a picture, a title, coloured lines and a story into an ItemTip,
 * whose Draw sizes the box to fit them. The crew tooltip has no picture and lays out its own box.
 * Both ways share PlaceBeside for the position and StoryHeight for the wrapped text, so a box's
 * height must be known before it can be placed. Nothing is kept between calls.
 */
#include "client/trade/item_tooltips.h"

#include "client/ui/ui.h"
#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/game_data.h"
#include "game/data/market_db.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/ship/notices.h"
#include "game/ship/ship_combat.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using MarketDB::Kind;

constexpr float AnchorGap = 8;
constexpr float ScreenMargin = 4;
constexpr float Margin = 10;
constexpr float LineHeight = 18;
constexpr float TitleHeight = 24;
constexpr Color Faint{1, 1, 1, 0.7f};
constexpr Color EffectColor{1, 0.85f, 0.4f};
constexpr Color SpecialColor{1, 0.6f, 0.25f};
constexpr Color OwnedColor{0.5f, 1, 0.5f};
constexpr Color DividerColor{1, 1, 1, 0.2f};
constexpr TextStyle StoryStyle = LabelStyle.Size(11).Colored({0.8f, 0.8f, 0.8f});

// Right of the anchor if there is room, else left of it.
Rect PlaceBeside(const Rect& anchor, float width, float height) {
  // The largest x at which the box still fits. On a screen 1280 wide, a box of 420 gives 856. An
  // anchor from 1000 to 1050 asks for 1058, which is too far, so the box goes left to 1000 - 8 -
  // 420 = 572. The clamps below then keep it on the screen when neither side has room.
  const float lastX = UiScale::W() - width - ScreenMargin;
  const float right = anchor.Right() + AnchorGap;
  const float x = right <= lastX ? right : anchor.x - AnchorGap - width;
  return {Clamp(x, ScreenMargin, lastX), Clamp(anchor.y, ScreenMargin, UiScale::H() - height - ScreenMargin),
          width, height};
}

// Measures with the same style and inner width that the story is later drawn with. If one changes
// without the other, the text wraps differently from what the box was sized for.
float StoryHeight(std::string_view story, float boxWidth) {
  return Gui::TextHeight(story, UiFonts::Styled(StoryStyle), boxWidth - 2 * Margin);
}

// A picture, a title and lines beside it, and a story under them.
struct ItemTip {
  struct Line {
    std::string text;
    Color color = White;
    int size = 11;
    // Shown after the text, in bold.
    std::string value = {};
  };

  // The given size is a minimum for the height, while the width is fixed. The box may therefore be
  // taller than its caller asked.
  void Draw(const Rect& anchor) const {
    // Measured from the top of the box: the taller of the picture and the text column decides.
    // With a picture of 110 and a gap of 10, four lines take 24 + 72 = 96 and the divider stays at
    // 130. Six lines take 132 and push it to 152.
    const float divider =
        Margin + std::max(pictureSize, TitleHeight + LineHeight * Count(lines)) + dividerGap;
    // Many effects or an enlarged font make the box grow, instead of pushing the story out of it.
    const float needed = divider + 4 + StoryHeight(story, size.x) + 6;
    const Rect box = PlaceBeside(anchor, size.x, std::max(size.y, needed));
    UiDraw::Panel(box, {0.03f, 0.03f, 0.04f, 0.97f}, 1, White.WithAlpha(0.35f));
    const Rect frame{box.x + Margin, box.y + Margin, pictureSize, pictureSize};
    DrawIcon(frame, picture);
    UiDraw::Border(frame, 1, White.WithAlpha(0.15f));
    DrawLines({frame.Right() + 12, frame.y, box.Right() - frame.Right() - 12 - Margin, LineHeight});

    UiDraw::Rect({frame.x, box.y + divider, box.width - 2 * Margin, 1}, DividerColor);
    // The 10 taken off is the 4 above the story and the 6 below it, as in the height needed above,
    // so the story gets at least its measured height.
    Gui::Label({frame.x, box.y + divider + 4, box.width - 2 * Margin, box.height - divider - 10}, story,
               UiFonts::Styled(StoryStyle));
  }

  void DrawLines(Rect row) const {
    UiDraw::LabelP("desc_title", row, title, 14, White, Anchor::MiddleLeft);
    row.y += TitleHeight;
    for (const Line& line : lines) {
      // The text is bold only when no value follows; otherwise it is plain and the value stands
      // out.
      UiDraw::Label(row, line.text, FitFont(line.text, row.width, line.size), line.color, Anchor::MiddleLeft,
                    line.value.empty());
      // The width is measured in plain weight, to match the text just drawn, and the value starts
      // 6 beyond it.
      UiDraw::Label(row.Moved(UiDraw::TextWidth(line.text, line.size, false) + 6, 0), line.value, line.size,
                    White, Anchor::MiddleLeft);
      row.y += LineHeight;
    }
  }

  Vec2 size;
  const Texture* picture = nullptr;
  float pictureSize = 110;
  float dividerGap = 10;
  std::string title;
  std::vector<Line> lines = {};
  std::string story;
};

std::string PackText(const ShipCombat& ship, const MarketDB::Product& product) {
  switch (product.kind) {
    case Kind::GoldExchange: return fmt::format("1 paket = {} altın", N0(product.packSize));
    // A design has no pack size to show; the line tells whether the player owns it.
    case Kind::Design: return ship.OwnsDesign(product.item) ? "Bu tasarıma sahipsin" : "Bir kez alınır";
    default: return fmt::format("1 paket = {} adet", N0(product.packSize));
  }
}

std::string DesignStatus(const ShipCombat& ship, int design) {
  const ShipDesignDB::Design& entry = ShipDesignDB::Get(design);
  // Ownership is tested first, so the ways to get a design are named only to a player who lacks
  // it. Among those, the elite test comes before the lottery and chest designs, and the market is
  // the answer when none of them fits.
  if (ship.OwnsDesign(design)) {
    return ship.designId == design ? "Kullanılıyor" : entry.elite > 0 ? "Kilidi açık" : "Sahipsin";
  }
  if (entry.elite > 0) return fmt::format("Kilitli: {} elit puan gerekli", N0(entry.elitePoints));
  if (design == ShipDesignDB::LotteryDesign) return "Şans Kazanı çekilişinde kazanılır";
  if (design == ShipDesignDB::ChestDesign) return "Hazine sandıklarından çıkar (%1)";
  return "Sahip değilsin (Market > Gemi Tasarımları)";
}

}  // namespace

void DrawProductTooltip(const ShipCombat& ship, const Rect& anchor, const MarketDB::Product& product) {
  // The product's own story wins; StoryOf is asked only when that is empty.
  ItemTip tip{.size = {420, 230},
              .picture = LotIcon(product.icon),
              .title = product.name,
              .story = product.story.empty() ? MarketDB::StoryOf(product) : product.story};
  if (product.kind == Kind::Stock) {
    tip.lines.push_back({.text = "Stok:", .color = Faint, .value = N0(ship.Stock(product.item))});
  }
  tip.lines.push_back({"Etkiler", Faint});
  // Bullets and line breaks both separate effects. "• A • B" becomes three parts, of which the
  // blank first one is dropped, leaving A and B.
  for (const std::string& effect : Split(Replace(product.info, "•", "\n"), '\n')) {
    if (!IsBlank(effect)) tip.lines.push_back({Trim(effect), EffectColor});
  }
  tip.lines.push_back({PackText(ship, product), White.WithAlpha(0.55f)});
  tip.Draw(anchor);
}

void DrawDesignTooltip(const ShipCombat& ship, const Rect& anchor, int design) {
  // An unknown design is shown as the starter one, unlike unknown sails and crew members, which
  // draw nothing.
  if (!ShipDesignDB::IsValid(design)) design = ShipDesignDB::StarterDesign;
  std::vector<std::string> bonuses = ShipDesignDB::BonusLines(design);
  if (bonuses.empty()) bonuses.push_back("Temel gemi: ek özellik yok");

  // The height grows by one line for each bonus. It is counted here, before the loop below moves
  // the texts out.
  ItemTip tip{.size = {440, 170 + LineHeight * Count(bonuses)},
              .picture = DesignThumb(design),
              .dividerGap = 5,
              .title = ship.data.DesignName(design),
              .lines = {{DesignStatus(ship, design), ship.OwnsDesign(design) ? OwnedColor : SpecialColor},
                        {"Olası etkiler", Faint}},
              .story = ShipDesignDB::Get(design).story};
  for (std::string& bonus : bonuses) tip.lines.push_back({std::move(bonus), EffectColor});
  tip.Draw(anchor);
}

void DrawCannonTooltip(const ShipCombat& ship, const Rect& anchor, int cannon, int count) {
  const CannonDB::Cannon& entry = ship.data.Cannon(cannon);
  ItemTip tip{.size = {420, 250},
              .picture = CannonIcon(cannon),
              .title = ship.data.CannonFullName(cannon),
              .lines = {{.text = "Miktar:", .color = Faint, .value = N0(count)},
                        {"Olası etkiler", Faint},
                        {fmt::format("+%{}  Gülle hasarı", Fixed(entry.damageBonus * 100, 0)), EffectColor},
                        {fmt::format("%{}  İsabet olasılığı", Fixed(entry.hitChance * 100, 0)), EffectColor},
                        {fmt::format("{}  Menzil", Decimal(entry.range, 1)), EffectColor},
                        {fmt::format("{} sn  Doldurma süresi", Fixed(entry.reload, 2)), EffectColor}},
              .story = entry.story};
  // The list holds the specials of different cannons, so those of others are skipped. Each match
  // adds a line, and Draw makes the box taller if needed.
  for (const CannonDB::Special& special : ship.data.Specials()) {
    if (special.cannon != cannon) continue;
    tip.lines.push_back(
        {fmt::format("Ekstra bonus: {}%{} (sadece {})", special.bonus >= 0 ? "+" : "-",
                     Decimal(std::abs(special.bonus) * 100, 1), ship.data.AmmoName(special.ammo)),
         SpecialColor});
  }
  tip.Draw(anchor);
}

void DrawSailTooltip(const ShipCombat& ship, const Rect& anchor, int sail, int count) {
  // Must come before the lookup, since the number is used directly as an index.
  if (!SailDB::IsValid(sail)) return;
  const SailDB::Sail& entry = SailDB::All()[sail];
  const ItemTip tip{.size = {400, 190},
                    .picture = SailIcon(sail),
                    .pictureSize = 100,
                    .dividerGap = 4,
                    .title = ship.data.SailName(sail),
                    .lines = {{fmt::format("Miktar: {}", count), Faint},
                              {"+" + SpeedText(entry.speed) + "  Gemi hızı", EffectColor, 12}},
                    .story = entry.story};
  tip.Draw(anchor);
}

void DrawCrewTooltip(const ShipCombat& ship, const Rect& anchor, int member, int count) {
  if (!CrewDB::IsValid(member)) return;
  constexpr float Width = 300;
  const CrewDB::Member& entry = CrewDB::All()[member];
  const float storyHeight = StoryHeight(entry.story, Width);
  // The story starts 84 below the top of the box, so adding 96 to its height leaves 12 under it.
  const Rect box = PlaceBeside(anchor, Width, storyHeight + 96);
  // The shadow, drawn first so that the panel covers all but its shifted edge.
  UiDraw::Rect(box.Moved(3, 3), Black.WithAlpha(0.5f));
  UiDraw::Panel(box, {0.06f, 0.05f, 0.04f, 0.97f}, 1, Gold);

  const Rect row{box.x + Margin, box.y + 8, Width - 2 * Margin, 20};
  UiDraw::Label(row, ship.data.CrewName(member), 15, {1, 0.88f, 0.6f}, Anchor::MiddleLeft);
  UiDraw::Label(row.Moved(0, 24), fmt::format("Adet: {}", count), 12, Faint, Anchor::MiddleLeft);
  UiDraw::Label(row.Moved(0, 44), fmt::format("Görüş alanı +{}", Fixed(entry.sight, 0)), 12, EffectColor,
                Anchor::MiddleLeft);
  UiDraw::Rect({row.x, box.y + 78, row.width, 1}, DividerColor);
  Gui::Label({row.x, box.y + 84, row.width, storyHeight}, entry.story, UiFonts::Styled(StoryStyle));
}

}  // namespace saltmere
