// The colours and small parts that the trading windows share.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "client/ui/ui.h"
#include "game/data/currency.h"

namespace saltmere::TradeLook {

inline constexpr Color TitleColor{1, 0.88f, 0.6f, 1};
inline constexpr Color GoodColor{0.5f, 1, 0.5f, 1};
inline constexpr Color BadColor{1, 0.55f, 0.45f, 1};
inline constexpr Color CaptionColor{1, 1, 1, 0.7f};
inline constexpr Color FaintColor{1, 1, 1, 0.5f};
inline constexpr Color ThinLine{0.9f, 0.7f, 0.32f, 0.4f};
inline constexpr Color LeadingBorder{0.4f, 0.9f, 0.4f, 0.8f};
inline constexpr Color HeaderColor{0.24f, 0.13f, 0.06f, 1};
inline constexpr Color PanelFill{0.09f, 0.08f, 0.08f, 1};
inline constexpr Color BrownFill{0.11f, 0.075f, 0.05f, 1};
inline constexpr Color RowFill{0.16f, 0.11f, 0.07f, 1};

// What a list leaves free at its right for the scroll bar.
inline constexpr float ScrollGutter = 18;
inline constexpr int MaxBid = 999'999'999;

// A shadow, a near-black body and a gold border.
void DrawWindowBody(const Rect& window, float border);

// These answer whether they were clicked.
bool GreenButton(const Rect& r, std::string_view text, bool enabled = true);
bool TabButton(const Rect& r, std::string_view text, bool active);
// A text that lights up under the pointer.
bool LinkButton(const Rect& r, std::string_view text, bool enabled = true);

// From 1 to `max`, and with no more digits than `digits`.
int NumberField(const Rect& r, std::string_view id, int value, int max, int digits);
// A bid's caption, field and currency, in one row.
int BidField(const Rect& row, std::string_view id, int value, Currency currency);

// A pale caption, and its value `indent` further right.
void DrawFact(const Rect& row, float indent, std::string_view caption, std::string_view value,
              Color color = White);
// The icon in a square of the row's height, and the text after it.
void DrawMoney(const Rect& row, Currency currency, std::string_view text, int size, Color color);
// A small picture is shown whole within `small`; a large one fills `large`.
void DrawProductPicture(const Texture* picture, const Rect& small, const Rect& large);
void DrawCentredNote(const Rect& area, std::string_view text);

// Rows that scroll by wheel, bar and finger. Each is drawn in the coordinates of the list's content.
struct RowList {
  std::string_view touchKey;
  float step;
  float height;

  void Draw(const Rect& area, Vec2& scroll, int count,
            const std::function<void(const Rect&, int)>& drawRow) const;
};

}  // namespace saltmere::TradeLook
