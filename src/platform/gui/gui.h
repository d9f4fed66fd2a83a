// The immediate-mode GUI: the event in hand, drawing, and controls, all on the current Platform.
//
// Coordinates are units of the current scale, from the top left of the screen or of a scroll view's content.
// Drawing acts only on a repaint; measuring works at any time.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/rect.h"
#include "platform/gui/current.h"
#include "platform/gui/event.h"
#include "platform/gui/text_style.h"

namespace saltmere::Gui {

// The event

// Whether a handler is running. Outside one the event is an ignored one.
bool InPass();
GuiEvent& Event();
inline bool IsRepaint() { return Event().type == EventType::Repaint; }

// Where a scroll view hides the pointer's place it reads as far away, so hidden rows are never hit.
Vec2 Mouse();
inline bool Hovered(const Rect& r) { return r.Contains(Mouse()); }
// Does not use the event.
inline bool PressedIn(const Rect& r, int button = 0) { return Event().IsPress(button) && Hovered(r); }

// While it lives, and if the condition holds, controls do not see a pointer event.
class EventMask {
 public:
  explicit EventMask(bool condition);
  EventMask(const EventMask&) = delete;
  EventMask& operator=(const EventMask&) = delete;
  ~EventMask() { Lift(); }

  // Gives the event back early.
  void Lift();

 private:
  EventType hidden = EventType::Ignore;
};

// The flag of a drag. It drops by itself once the next release has been through every handler, so a drag
// ends even when its owner has been closed or masked meanwhile.
class Grab {
 public:
  void Take();
  void Drop() { releasesBefore = -1; }
  explicit operator bool() const;

 private:
  int64_t releasesBefore = -1;
};

// Scale, tint and clip: each handler starts with 1, white and the whole screen

// Pixels per unit.
float Scale();
void SetScale(float scale);
// The rectangle in screen pixels.
Rect ToScreen(const Rect& r);

// Multiplies texts and plain pictures, but not what is drawn with a colour of its own.
Color Tint();
void SetTint(Color tint);

class ScopedTint {
 public:
  explicit ScopedTint(Color tint) : before(Tint()) { SetTint(tint); }
  ScopedTint(const ScopedTint&) = delete;
  ScopedTint& operator=(const ScopedTint&) = delete;
  ~ScopedTint() { SetTint(before); }

 private:
  Color before;
};

// Cuts drawing and presses off at the rectangle. `origin` is where the point (0, 0) lies from then on; the
// default keeps the coordinates as they are.
void BeginClip(const Rect& r, Vec2 origin = {});
void EndClip();
// Whether the clip lets any of the rectangle show; a long list can skip the rows for which it does not.
bool IsVisible(const Rect& r);

// Drawing

// A plain fill lies on whole pixels and is never thinner than one.
void Fill(const Rect& r, Color color);
// `top` fades out downwards over a fill of `bottom`.
void FillGradient(const Rect& r, Color top, Color bottom);

// Antialiased. A border width of 0 fills the rectangle; any other draws an outline inside it.
struct Shape {
  float radius = 0;
  float borderWidth = 0;
};
void DrawShape(const Rect& r, Color color, Shape shape);

enum class ScaleMode { Stretch, Fit, Crop };

// A missing texture draws nothing. The forms without a colour take the tint.
void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode = ScaleMode::Stretch);
void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode, Color color, Shape shape = {});
// `part` is in texture coordinates: 0 to 1, from the bottom left, and beyond that for a repeating texture.
void DrawTexturePart(const Rect& r, const Texture* texture, const Rect& part);
void DrawTexturePart(const Rect& r, const Texture* texture, const Rect& part, Color color, Shape shape = {});

// Text

// Draws the style's background too, if it has one.
void Label(const Rect& r, std::string_view text, const TextStyle& style, bool focused = false);
// With the padding, and without wrapping.
Vec2 TextSize(std::string_view text, const TextStyle& style);
inline float TextWidth(std::string_view text, const TextStyle& style) { return TextSize(text, style).x; }
// With the padding, in a rectangle of that width.
float TextHeight(std::string_view text, const TextStyle& style, float width);
FontFamily SystemFont(std::string_view name);

// Controls

// Never 0, and the same for the same name or rectangle whatever else is drawn.
int ControlId(std::string_view name);
int ControlId(std::string_view name, const Rect& r);

// The control that holds the pointer, or 0. Every release frees it; freeing it early cancels a button.
int HotControl();
void SetHotControl(int id);

// Whether a control has changed its value since the handler began or the flag was cleared.
bool Changed();
void SetChanged(bool changed = true);

// Invisible. True when the left button, pressed inside, is released inside; the first one drawn wins.
bool Button(const Rect& r);

// The keyboard focus goes by name, and is lost when a repaint passes without the control that has it.
bool AnyFocus();
const std::string& FocusedName();
bool HasFocus(std::string_view name);
void Focus(std::string_view name);
void ClearFocus();
// For a control that reads keys itself: says that it is still there, and answers whether it has the focus.
bool KeepFocus(std::string_view name);
// Opens the on-screen keyboard for the focused control, and closes it when the focus goes. False on a
// desktop.
bool OpenKeyboard(std::string text, bool numberPad, int maxLength, bool secure = false);

// These return the edited text; a maxLength of 0 is no limit. Each needs a name of its own, or an empty one
// if it never moves. A one-line field leaves Enter and Escape to its caller, and Tab goes to the next field.
std::string TextField(const Rect& r, std::string_view name, std::string_view text, int maxLength,
                      const TextStyle& style = FieldStyle);
std::string PasswordField(const Rect& r, std::string_view name, std::string_view text, int maxLength,
                          const TextStyle& style = FieldStyle);
std::string TextArea(const Rect& r, std::string_view name, std::string_view text, int maxLength,
                     const TextStyle& style = FieldStyle);
// Can be selected and copied, but not changed.
void SelectableText(const Rect& r, std::string_view name, std::string_view text, const TextStyle& style);

// The text, cursor and selection of the focused text control (platform/gui/text_editor.h), or null.
TextEditor* FocusedEditor();

enum class ScrollBars { Automatic, None };

// While it lives, coordinates are those of `content`, of which `view` shows the part at `position`.
// A bar covers the view's last ScrollView::BarWidth units when the content does not fit.
class ScrollView {
 public:
  static constexpr float BarWidth = 10;

  ScrollView(const Rect& view, Vec2& position, const Rect& content, ScrollBars bars = ScrollBars::Automatic);
  ScrollView(const ScrollView&) = delete;
  ScrollView& operator=(const ScrollView&) = delete;
  ~ScrollView() { End(); }

  // Leaves the view early.
  void End();

 private:
  struct Bar;

  bool HasBar(int axis) const { return bars == ScrollBars::Automatic && range[axis] > 0; }
  Bar BarOf(int axis) const;
  void DragBar(int axis);
  void DrawBar(int axis) const;
  void TurnWheel();

  Rect view;
  Vec2& position;
  Vec2 range;
  ScrollBars bars;
  bool open = true;
};

}  // namespace saltmere::Gui
