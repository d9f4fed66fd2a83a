// The panels, fields, buttons and lists that the fleet window's tabs share.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "client/ui/ui.h"

namespace saltmere {

// Returns the edited text.
std::string FleetText(const Rect& r, std::string_view name, std::string_view value, int maxLength,
                      bool multiLine = false);
// An empty title leaves out its strip.
void FleetPanel(const Rect& r, std::string_view title);
bool FleetTabButton(const Rect& r, std::string_view text, bool on);
// Returns the new state.
bool FleetCheck(const Rect& r, std::string_view text, bool on);

namespace FleetLook {

inline constexpr float Gap = 8;
inline constexpr float HeadHeight = 26;
// A list's rows are this much narrower than the list.
inline constexpr float ScrollBarRoom = 16;

inline constexpr Color HeaderRed{0.35f, 0.07f, 0.05f, 1};
inline constexpr Color Strip{0.12f, 0.08f, 0.06f, 1};
inline constexpr Color ThinFrame = Gold.WithAlpha(0.35f);
inline constexpr Color FieldBox{0.02f, 0.02f, 0.03f, 1};
inline constexpr Color TitleText{1, 0.88f, 0.6f, 1};
inline constexpr Color HeadText{1, 0.85f, 0.55f, 1};
inline constexpr Color Amber{1, 0.85f, 0.4f, 1};
inline constexpr Color PaleGold{1, 0.88f, 0.55f, 1};
inline constexpr Color Chosen{1, 0.9f, 0.6f, 1};
inline constexpr Color PaleGreen{0.6f, 1, 0.6f, 1};
inline constexpr Color Highlight{0.9f, 0.7f, 0.3f, 1};

constexpr Color Faint(float alpha) { return White.WithAlpha(alpha); }

struct ButtonColors {
  Color base;
  Color hover;
};

inline constexpr ButtonColors Green{GreenBtn, GreenBtnHi};
inline constexpr ButtonColors Red{RedBtn, RedBtnHi};
inline constexpr ButtonColors Blue{BlueBtn, BlueBtnHi};
inline constexpr ButtonColors Grey{{0.3f, 0.3f, 0.3f, 1}, {0.45f, 0.45f, 0.45f, 1}};

bool Button(const Rect& r, std::string_view text, const ButtonColors& colors, bool enabled = true);

// One line from the left, made smaller where it would not fit.
void Text(const Rect& r, std::string_view text, int size, Color color = White);
void BoldText(const Rect& r, std::string_view text, int size, Color color = White);
// Wrapped, from the top left and around the middle.
void Paragraph(const Rect& r, std::string_view text, int size, Color color = White);
void Notice(const Rect& r, std::string_view text, int size, float alpha);

// A faint label and its value in bold.
void Fact(const Rect& row, float labelWidth, std::string_view label, std::string_view value,
          Color color = White);

const char* RankTitle(int rank);
Color RankColor(int rank);

// What is left of the rectangle under its top `height` units.
constexpr Rect Below(const Rect& r, float height) { return {r.x, r.y + height, r.width, r.height - height}; }
// The left `share` of the width and the rest, with a gap between them.
std::array<Rect, 2> SplitColumns(const Rect& r, float share);

struct Column {
  const char* title;
  float share;
};

// Draws the table's panel and its heading; returns the room for its rows.
Rect TableFrame(const Rect& r, std::span<const Column> columns);
Rect Cell(const Rect& row, std::span<const Column> columns, int column);

struct Rows {
  // Empty for a list that a finger does not drag.
  std::string_view touchKey;
  float pitch;
  float height;
};

// Calls drawRow(index, rectangle) for the rows in view, in the coordinates of the list's content.
void List(const Rect& area, const Rows& rows, Vec2& scroll, int count,
          const std::function<void(int, const Rect&)>& drawRow);
// The same with rows of their own heights, one right below the other.
void List(const Rect& area, std::string_view touchKey, Vec2& scroll, std::span<const float> heights,
          const std::function<void(int, const Rect&)>& drawRow);
void Band(const Rect& row, int index);

}  // namespace FleetLook
}  // namespace saltmere
