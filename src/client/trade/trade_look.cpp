/*
 * Draws the parts that the trading windows have in common and reports what the player did with
 * them in the same call. No state is kept here: a field takes the current value and returns the
 * new one, and a list moves the scroll position that the caller passes by reference. The caller
 * must therefore store both between frames.
 */
#include "client/trade/trade_look.h"

#include "platform/gfx/texture.h"

namespace saltmere::TradeLook {

void DrawWindowBody(const Rect& window, float border) {
  // Painted first, so the body covers all but a strip of 6 at the right and bottom.
  UiDraw::Rect(window.Moved(6, 6), Black.WithAlpha(0.5f));
  UiDraw::Panel(window, {0.05f, 0.05f, 0.06f, 0.98f}, border, Gold);
}

bool GreenButton(const Rect& r, std::string_view text, bool enabled) {
  return BigButton(r, text, GreenBtn, GreenBtnHi, enabled, Gui::Mouse());
}

// The active tab answers clicks too, so a caller must bear a click on the tab already shown.
bool TabButton(const Rect& r, std::string_view text, bool active) {
  const bool hovered = Gui::Hovered(r);
  UiDraw::Button3D(r, active ? Color{0.2f, 0.11f, 0.04f, 1} : Color{0.34f, 0.22f, 0.12f, 1}, hovered, true,
                   active ? UiDraw::DefaultRim : White.WithAlpha(0.2f));
  UiFonts::ClearPending();
  UiDraw::LabelP("tabs", r, text, 14, active || hovered ? White : CaptionColor, Anchor::MiddleCenter);
  return Gui::Button(r);
}

bool LinkButton(const Rect& r, std::string_view text, bool enabled) {
  UiDraw::Label(r, text, 12, enabled && Gui::Hovered(r) ? White : Gold, Anchor::MiddleCenter);
  // A disabled link stays gold and does not light up, and its rectangle takes no press.
  return enabled && Gui::Button(r);
}

int NumberField(const Rect& r, std::string_view id, int value, int max, int digits) {
  return UiDraw::IntField(r, id, value, 1, max, digits,
                          UiFonts::Styled(FieldStyle.Size(13).Bold().Align(Anchor::MiddleCenter)));
}

int BidField(const Rect& row, std::string_view id, int value, Currency currency) {
  constexpr float CaptionWidth = 70;
  UiDraw::Label(row, "Teklif ver:", 12, CaptionColor, Anchor::MiddleLeft, false);
  // Room is kept for the caption, the square icon and a gap of 4. A row of 200 by 24 gives a field
  // of 102; wide rows stop at 130.
  const Rect field{row.x + CaptionWidth, row.y, std::min(130.0f, row.width - CaptionWidth - row.height - 4),
                   row.height};
  DrawIcon({field.Right() + 4, row.y, row.height, row.height}, UiIcon(CurrencyIcon(currency)), 1);
  // Nine digits are just enough for MaxBid.
  return NumberField(field, id, value, MaxBid, 9);
}

void DrawFact(const Rect& row, float indent, std::string_view caption, std::string_view value, Color color) {
  UiDraw::Label(row, caption, 12, CaptionColor, Anchor::MiddleLeft, false);
  // A caption wider than the indent pushes its value along: at 110 wide with an indent of 104, the
  // value starts at 116. The font is then fitted to what remains of the row.
  indent = std::max(indent, UiDraw::TextWidth(caption, 12, false) + 6);
  UiDraw::Label(row.Moved(indent, 0), value, FitFont(value, row.width - indent, 12), color,
                Anchor::MiddleLeft);
}

void DrawMoney(const Rect& row, Currency currency, std::string_view text, int size, Color color) {
  DrawIcon({row.x, row.y, row.height, row.height}, UiIcon(CurrencyIcon(currency)));
  UiDraw::Label(row.Moved(row.height + 4, 0), text, size, color, Anchor::MiddleLeft);
}

void DrawProductPicture(const Texture* picture, const Rect& small, const Rect& large) {
  constexpr int LargeWidth = 128;
  // A missing picture takes the small path, where drawing null shows nothing.
  if (picture && picture->Width() >= LargeWidth)
    return Gui::DrawTexture(large, picture, Gui::ScaleMode::Crop);
  DrawIcon(small, picture);
}

void DrawCentredNote(const Rect& area, std::string_view text) {
  UiDraw::Label(area, text, 14, CaptionColor, Anchor::MiddleCenter);
}

void RowList::Draw(const Rect& area, Vec2& scroll, int count,
                   const std::function<void(const Rect&, int)>& drawRow) const {
  // Five rows with a step of 102 need 510 units. In an area 400 high they scroll; in one 600 high
  // the content is 600 and stays put.
  const Rect content{0, 0, area.width - ScrollGutter, std::max(area.height, step * count)};
  UiDraw::TouchScroll(touchKey, area, scroll, content.height);
  const Gui::ScrollView view(area, scroll, content);
  for (int i = 0; i < count; ++i) {
    const Rect row{0, step * i, content.width, height};
    // Rows out of sight are skipped, so `drawRow` must not do work that every row needs each
    // frame.
    if (Gui::IsVisible(row)) drawRow(row, i);
  }
}

}  // namespace saltmere::TradeLook
