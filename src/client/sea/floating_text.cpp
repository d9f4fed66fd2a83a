/*
 * Keeps a list of texts, each tied to a point in the world. Spawn fixes a text's start and its
 * place in the stack; Draw drops the expired ones and projects the others anew, so that they stay
 * with the sea as the camera moves.
 */
#include "client/sea/floating_text.h"

#include "client/ui/game_settings.h"
#include "client/ui/ui.h"

namespace saltmere {
namespace {

constexpr float StackGap = 22;
constexpr double StackTime = 0.6;
constexpr float StackDistance = 2;
constexpr float Rise = 50;
constexpr int FontSize = 22;
constexpr Vec2 TextBox{200, 30};
constexpr float IconGap = 3;

}  // namespace

const Texture* FloatingText::PowderIcon() { return Gui::Picture("UI/item_powder"); }
const Texture* FloatingText::ArmorIcon() { return Gui::Picture("UI/item_armor"); }

void FloatingText::Spawn(Vec3 point, std::string text, Color color, float delay, const Texture* left,
                         const Texture* right) {
  // Asked only here, so texts already in the list still run their course.
  if (!GameSettings::FloatingTexts()) return;
  const double start = Gui::Time() + (delay > 0 ? delay : 0);
  float lift = 0;
  for (const Item& other : items) {
    // Only texts close in both time and place are stacked, each above the highest of them: the
    // third at one spot is lifted by 44.
    if (std::abs(other.start - start) < StackTime && glm::distance(other.pos, point) < StackDistance) {
      lift = std::max(lift, other.lift + StackGap);
    }
  }
  items.push_back({point, std::move(text), color, start, left, right, lift});
}

void FloatingText::Draw(const Camera& camera) {
  const UiFonts::Scope font(UiFonts::Use("floating"));
  // A delayed text has a negative age until it starts, so it stays in the list unseen.
  std::erase_if(items, [](const Item& item) { return Gui::Time() - item.start > Duration; });
  for (const Item& item : items) {
    const Vec3 anchor = UiScale::WorldToGui(camera, item.pos);
    if (Gui::Time() >= item.start && anchor.z >= 0) DrawItem(item, {anchor.x, UiScale::H() - anchor.y});
  }
}

void FloatingText::DrawItem(const Item& item, Vec2 anchor) {
  const auto t = static_cast<float>((Gui::Time() - item.start) / Duration);
  // Fades slowly at first: halfway through, the alpha is still 0.75.
  const float alpha = 1 - t * t;
  const Vec2 center = anchor - Vec2(0, Rise * t + item.lift);
  UiDraw::Label(Rect::Centered(center, TextBox.x, TextBox.y), item.text, FontSize,
                item.color.WithAlpha(alpha), Anchor::MiddleCenter);
  if (!item.left && !item.right) return;

  const int size = UiFonts::Sz(FontSize);
  const auto side = static_cast<float>(size);
  // From the middle of the text to the middle of an icon: a width of 60 with an icon of 22 makes
  // 41, and the gap 44.
  const Vec2 toIcon((Gui::TextWidth(item.text, LabelStyle.Bold().Size(size)) + side) / 2 + IconGap, 0);
  DrawIcon(Rect::Centered(center - toIcon, side, side), item.left, 0, alpha);
  DrawIcon(Rect::Centered(center + toIcon, side, side), item.right, 0, alpha);
}

}  // namespace saltmere
