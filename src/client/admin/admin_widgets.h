// The small pieces that the pages of the admin panel and of the economy editor share.
#pragma once

#include <string>
#include <string_view>

#include "client/ui/ui.h"

namespace saltmere {

class PlayerMenu;

inline constexpr int MaxSearchLength = 30;

inline constexpr TextStyle AdminNumStyle =
    FieldStyle.NoBackground().Align(Anchor::MiddleRight).Padded(6, 6, 2, 2);
inline constexpr Color AdminTitleColor{1, 0.85f, 0.4f, 1};
inline constexpr Color AdminHeadingColor{1, 0.85f, 0.5f, 1};
// For what is in force: an open chat, a running announcement.
inline constexpr Color AdminLiveColor{0.6f, 1, 0.6f, 1};
inline constexpr Color AdminRowColor{0.14f, 0.09f, 0.06f, 1};
constexpr Color AdminStripe(int row) { return row % 2 ? Color{0.1f, 0.07f, 0.05f, 1} : AdminRowColor; }

// A button's colour, and its colour under the pointer.
struct ButtonLook {
  Color base;
  Color hover;
};

inline constexpr ButtonLook GreenLook{GreenBtn, GreenBtnHi};
inline constexpr ButtonLook RedLook{RedBtn, RedBtnHi};
inline constexpr ButtonLook BrownLook{{0.3f, 0.22f, 0.12f, 1}, {0.45f, 0.33f, 0.18f, 1}};
// For going back to a default, or to what was loaded.
inline constexpr ButtonLook ResetLook{{0.3f, 0.25f, 0.15f, 1}, {0.45f, 0.38f, 0.2f, 1}};
inline constexpr ButtonLook BlueLook{{0.2f, 0.3f, 0.5f, 1}, {0.3f, 0.42f, 0.7f, 1}};
inline constexpr ButtonLook SwitchedOnLook{{0.15f, 0.45f, 0.2f, 1}, {0.2f, 0.6f, 0.28f, 1}};

// For one of several tabs or choices.
constexpr ButtonLook ChoiceLook(bool chosen) {
  return {chosen ? Color{0.55f, 0.38f, 0.1f, 1} : Color{0.25f, 0.18f, 0.1f, 1}, {0.65f, 0.46f, 0.15f, 1}};
}

inline bool AdminButton(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled = true) {
  return BigButton(r, text, look.base, look.hover, enabled, Gui::Mouse());
}

// Opens the moderation menu on that player, under itself.
void ModMenuButton(const Rect& r, PlayerMenu& menu, const std::string& name, int id);

// A button that acts only when it is pressed again within a few seconds.
class TwoPressButton {
 public:
  bool Draw(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled = true);

 private:
  double armedUntil = 0;
};

// Each is one line, from the left: bold, plain, and plain and faint.
void AdminLabel(const Rect& r, std::string_view text, int size = 13, Color color = White);
void AdminText(const Rect& r, std::string_view text, int size, Color color = White);
void AdminHint(const Rect& r, std::string_view text, int size, float alpha);
// A hint that wraps; gives the y at which it ends.
float AdminNote(Vec2 corner, float width, std::string_view text, int size = 12, float alpha = 0.6f);

// What follows a player's name.
constexpr const char* RoleMark(bool admin, bool subAdmin) {
  return admin ? "  [ADMIN]" : subAdmin ? "  [YARDIMCI ADMİN]" : "";
}

// Hands out places from left to right, and begins a new line when one is full.
class FlowRow {
 public:
  FlowRow(const Rect& firstLine, float gap, float linePitch)
      : line(firstLine), gap(gap), linePitch(linePitch) {}

  Rect Next(float width);
  // Of the line that it has reached.
  float Top() const { return line.y; }

 private:
  Rect line;
  float gap;
  float linePitch;
  float used = 0;
};

// Around the content of a list that opens over the page. A press beside it and its button closes it.
void BeginDropDown(const Rect& box);
bool DropDownStays(const Rect& box, const Rect& button);

// A titled panel; gives the y at which its content begins.
float AdminColumn(const Rect& r, std::string_view title);

// Draws the dark box of a field, and gives the place of its input.
Rect FieldBox(const Rect& r);
// A one-line text in such a box.
std::string BoxedText(const Rect& r, std::string_view name, std::string_view text, int maxLength);
// A number of up to four digits in such a box.
int AdminSmallBox(const Rect& r, std::string_view id, int value, int min, int max);
std::string EcoSearchBox(const Rect& r, std::string_view text);

// Both fold in Turkish. An empty search matches everything.
std::string SearchFold(std::string_view text);
bool AdminMatches(std::string_view label, std::string_view search);

// Where a rectangle of a scroll view lies outside it, for a popup to hang from.
Rect InWindowUnits(const Rect& r);

// A list that scrolls by wheel, bar and finger. While it lives, coordinates are those of its content.
class ScrollList {
 public:
  ScrollList(std::string_view key, const Rect& area, Vec2& scroll, Vec2 contentSize);

  void End() { view.End(); }

 private:
  Gui::ScrollView view;
};

}  // namespace saltmere
