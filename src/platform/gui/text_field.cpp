// The text controls. The caller owns the text; the editor of the focused one follows it.
#include <algorithm>
#include <utility>

#include "platform/core/text.h"
#include "platform/gui/context.h"
#include "platform/gui/gui.h"
#include "platform/gui/text_block.h"
#include "platform/input/input.h"

namespace saltmere::Gui {
namespace {

enum class FieldKind { Line, Password, Area, ReadOnly };

constexpr char32_t PasswordMask = U'•';
constexpr Color SelectionColor{0.3f, 0.55f, 0.95f, 0.5f};
constexpr double BlinkPeriod = 1;
constexpr double BlinkShown = 0.55;
constexpr float CursorWidth = 1.2f;

// Made anew for each call. What has to last between events (cursor, scroll, blink time, keyboard
// text) is in gui.focus, so only the field with the focus has such state.
class TextControl {
 public:
  // A field without a name gets one from an id made with its rectangle. Editable kinds have
  // wrapping set by their kind, whatever the look says; read-only text keeps the look's own.
  TextControl(FieldKind kind, const Rect& r, std::string_view name, int maxLength, const TextStyle& look)
      : kind(kind),
        r(r),
        name(name.empty() ? "#" + std::to_string(ControlId("field", r)) : std::string(name)),
        maxLength(maxLength),
        style(kind == FieldKind::ReadOnly ? look : look.Wrap(kind == FieldKind::Area)) {}

  std::string Run(std::string_view text) {
    const bool pressed = PressedIn(r);
    if (pressed) Focus(name);
    // Noted before the focus is checked, so that fields without it are listed too and
    // FocusNeighbour can find them.
    if (IsRepaint() && Editable()) gui.fieldOrder.push_back(name);
    if (!KeepFocus(name)) {
      Draw(text, false);
      return std::string(text);
    }

    // The caller's text goes in first, then the keyboard's, then pointer and keys act on the
    // result; a key handled earlier would be overwritten by the caller's text.
    Adopt(text);
    if (pressed || !focus.keyboardOffered) OfferKeyboard();
    FollowKeyboard();
    HandlePointer(pressed);
    if (Event().type == EventType::KeyDown && HandleKey(Event())) {
      focus.lastActivity = Time();
      Event().Use();
    }
    // The caller has to keep this result: Adopt puts the text passed to the next call over
    // whatever the editor holds.
    std::string edited = editor.Text();
    gui.changed |= edited != text;
    Draw(edited, true);
    if (Event().IsKey(Key::Tab) && Editable()) FocusNeighbour();
    return edited;
  }

 private:
  bool Editable() const { return kind != FieldKind::ReadOnly; }

  // One mask for each character, not each byte, so a position in the masked text is the same
  // position in the editor.
  std::string Shown(std::string_view text) const {
    if (kind != FieldKind::Password) return std::string(text);
    return EncodeUtf8(std::u32string(DecodeUtf8(text).size(), PasswordMask));
  }

  // Shifted by the scroll, so its points are where the text appears and can be compared with the
  // mouse.
  TextBlock LayOut(std::string_view shown) const {
    TextBlock block(r, shown, style);
    block.Shift(-focus.textScroll);
    return block;
  }

  void Adopt(std::string_view text) {
    editor.SetText(text);
    // Only the first call after gaining the focus gets past this; later ones leave cursor and
    // selection as SetText clamped them.
    if (std::exchange(focus.hasEditor, true)) return;
    editor.MoveToEnd();
    if (focus.selectAll) editor.SelectAll();
  }

  void OfferKeyboard() {
    // Set for read-only text as well, or Run would come back here at every event. A press offers
    // the keyboard again.
    focus.keyboardOffered = true;
    if (Editable()) OpenKeyboard(editor.Text(), false, maxLength, kind == FieldKind::Password);
  }

  // What was typed there comes here, and what the caller changed goes there.
  void FollowKeyboard() {
    if (!focus.keyboardText) return;
    // keyboardText is what both sides last agreed on. If it is "ab" and the keyboard has "abc",
    // the editor takes "abc", even over a change by the caller; if the keyboard still has "ab",
    // the editor's text goes to it.
    if (keyboard.Text() != *focus.keyboardText) {
      editor.SetText(keyboard.Text());
      editor.MoveToEnd();
    }
    focus.keyboardText = editor.Text();
    keyboard.SetText(*focus.keyboardText);
    // Tested last, so what was typed just before the keyboard closed has already been taken over.
    if (keyboard.Visible()) return;
    focus.keyboardText.reset();
    if (keyboard.GetStatus() == ScreenKeyboard::Status::Done) gui.keyboardClosingKey = Key::Enter;
  }

  void HandlePointer(bool pressed) {
    GuiEvent& event = Event();
    // Being hot brings later drags here even when the pointer has left the rectangle.
    if (pressed) SetHotControl(ControlId(name));
    if (HotControl() != ControlId(name) || !event.IsPointer() || event.type == EventType::ScrollWheel) return;

    const int position = LayOut(Shown(editor.Text())).PositionAt(Mouse());
    if (event.type == EventType::MouseDrag || (pressed && event.clickCount <= 1)) {
      // A double click on a password falls through to selecting everything, since a selected word
      // would show where words end. So do three clicks or more.
      editor.MoveTo(position, !pressed || event.shift);
    } else if (pressed && event.clickCount == 2 && kind != FieldKind::Password) {
      editor.SelectWordAt(position);
    } else if (pressed) {
      editor.SelectAll();
    }
    focus.lastActivity = Time();
    event.Use();
  }

  // True if the key was used; Run then restarts the blinking and consumes the event. A copy
  // without a selection leaves it unused.
  bool HandleKey(const GuiEvent& event) {
    if (const std::optional<int> target = CursorTarget(event)) {
      editor.MoveTo(*target, event.shift);
    } else if (event.IsShortcut(Key::A)) {
      editor.SelectAll();
    } else if (event.IsShortcut(Key::C) || event.IsShortcut(Key::Insert)) {
      return Copy();
    } else {
      return Editable() && Edit(event);
    }
    return true;
  }

  bool Edit(const GuiEvent& event) {
    if (event.IsShortcut(Key::V) || (event.shift && event.key == Key::Insert)) {
      // Type turns a lone "\r" into a space, so without this each pasted line of an area would end
      // in one.
      Type(Replace(GetInput().Clipboard(), "\r\n", "\n"));
    } else if (event.IsShortcut(Key::X) || (event.shift && event.key == Key::Delete)) {
      // A password is not copied and so not cut either. Shift+Delete must be tested before the
      // plain Delete below.
      if (Copy()) editor.DeleteTo(editor.Cursor());
    } else if (event.key == Key::Backspace || event.key == Key::Delete) {
      // With a selection the step is ignored and the selection deleted.
      editor.DeleteTo(Step(event.key == Key::Delete, event.control));
    } else if (event.IsEnter() && kind == FieldKind::Area) {
      Type("\n");
    } else if (event.character != 0 && !event.control && !event.command) {
      Type(EncodeUtf8({&event.character, 1}));
    } else {
      return false;
    }
    return true;
  }

  void Type(std::string_view text) {
    std::u32string typed = DecodeUtf8(text);
    for (char32_t& character : typed) {
      if (IsControl(character) && (character != U'\n' || kind != FieldKind::Area)) character = U' ';
    }
    // Inserting nothing would still delete the selection, for instance when pasting from an empty
    // clipboard.
    if (!typed.empty()) editor.Insert(EncodeUtf8(typed), maxLength);
  }

  bool Copy() const {
    if (!editor.HasSelection() || kind == FieldKind::Password) return false;
    GetInput().SetClipboard(editor.SelectedText());
    return true;
  }

  // May give -1 or one past the end; MoveTo clamps it.
  int Step(bool forward, bool byWord) const {
    const int cursor = editor.Cursor();
    if (!byWord) return forward ? cursor + 1 : cursor - 1;
    return forward ? editor.WordEndAfter(cursor) : editor.WordStartBefore(cursor);
  }

  std::optional<int> CursorTarget(const GuiEvent& event) const {
    // Left and Right without Shift go to an edge of the selection rather than a step on: with 2 to
    // 5 selected, Left gives 2 and Right gives 5.
    const bool collapses = editor.HasSelection() && !event.shift;
    switch (event.key) {
      case Key::LeftArrow: return collapses ? editor.SelectionBegin() : Step(false, event.control);
      case Key::RightArrow: return collapses ? editor.SelectionEnd() : Step(true, event.control);
      // A million line heights sideways lies beyond the end of a real line, so the nearest
      // position is the line's first or last.
      case Key::Home: return event.control ? 0 : PositionNearCursor({-1e6f, 0});
      case Key::End: return event.control ? editor.Length() : PositionNearCursor({1e6f, 0});
      case Key::UpArrow: return PositionNearCursor({0, -1});
      case Key::DownArrow: return PositionNearCursor({0, 1});
      default: return std::nullopt;
    }
  }

  // The offset is in lines.
  int PositionNearCursor(Vec2 offset) const {
    const TextBlock block = LayOut(Shown(editor.Text()));
    // Half a line is added to aim at the middle of a line: at a height of 16, Down looks 24 below
    // the cursor's top, midway through the next line. No column is remembered between presses.
    return block.PositionAt(block.PointOf(editor.Cursor()) + (offset + Vec2(0, 0.5f)) * block.LineHeight());
  }

  void FocusNeighbour() {
    const std::vector<std::string>& order = gui.fieldOrder;
    const auto own = std::find(order.begin(), order.end(), name);
    if (own == order.end()) return;
    // Adding the count keeps the index from going negative: of 3 fields, Shift+Tab in the first
    // gives (0 + 3 - 1) % 3 = 2, and Tab in the last gives 6 % 3 = 0.
    Focus(order[(own - order.begin() + Count(order) + (Event().shift ? -1 : 1)) % Count(order)]);
    focus.selectAll = true;
    Event().Use();
  }

  void Draw(std::string_view text, bool focused) {
    if (!IsRepaint() || !IsVisible(r)) return;
    if (style.background) DrawFieldBackground(r, focused);
    const std::string shown = Shown(text);
    RecordText(r, shown, style.color, name);

    const bool clipped = Editable() || style.clip;
    // A box made tighter than its letters still shows them whole, unless it has many lines to scroll.
    const float spill = style.wordWrap ? 0 : static_cast<float>(style.fontSize) / 2;
    // The clip reaches 1 unit left and 2 right of the padded box, which leaves room for the cursor
    // behind the last letter.
    if (clipped)
      BeginClip({r.x + style.padding.left - 1, r.y - spill,
                 r.width - style.padding.left - style.padding.right + 3, r.height + 2 * spill});
    if (focused) {
      DrawEdited();
    } else {
      TextBlock(r, shown, style).Draw();
    }
    if (clipped) EndClip();
  }

  void DrawEdited() {
    // What an input method is composing stands, underlined, where it will go.
    TextEditor preview = editor;
    // Composed into a copy, so unfinished text never reaches the caller. An empty composition is
    // skipped because inserting it would hide the selection.
    if (Editable() && !focus.composition.empty()) preview.Insert(focus.composition, 0);
    const int composed = Editable() ? Count(DecodeUtf8(focus.composition)) : 0;

    TextBlock block(r, Shown(preview.Text()), style);
    // Needs the block before it is shifted, as the scroll is worked out from unscrolled positions.
    if (Editable()) ScrollToCursor(block, preview.Cursor());
    block.Shift(-focus.textScroll);
    Mark(block, preview.SelectionBegin(), preview.SelectionEnd(), block.LineHeight(), SelectionColor);
    // Insert leaves the cursor behind the composed text, so that text is the last `composed`
    // characters before it.
    Mark(block, preview.Cursor() - composed, preview.Cursor(), 1, style.color);
    block.Draw();

    // Counted from the last activity, so the cursor shows at once after a key or click and stays
    // on during steady typing.
    if (!Editable() || std::fmod(Time() - focus.lastActivity, BlinkPeriod) >= BlinkShown) return;
    const Vec2 top = block.PointOf(preview.Cursor());
    Fill({top.x, top.y, CursorWidth, block.LineHeight()}, style.color * Tint());
  }

  void ScrollToCursor(const TextBlock& block, int cursor) {
    const Rect& inner = block.Inner();
    const Rect bounds = block.Bounds();
    const Vec2 top = block.PointOf(cursor);
    const auto follow = [](float scroll, float shown, float text, float textLength, float length, float at,
                           float atLength) {
      // Text that fits is not scrolled. Otherwise the first clamp leaves no gap at either end, and
      // the second brings the cursor into view: for 250 units of text from 0 in a box of 100, the
      // range is 0 to 150, and a cursor at 180 moves a scroll of 0 to 80.
      if (textLength <= length) return 0.0f;
      scroll = Clamp(scroll, text - shown, text + textLength - shown - length);
      return Clamp(scroll, at + atLength - shown - length, at - shown);
    };
    Vec2& scroll = focus.textScroll;
    scroll.x = follow(scroll.x, inner.x, bounds.x, bounds.width, inner.width, top.x, 0);
    if (!style.wordWrap) return;
    scroll.y = follow(scroll.y, inner.y, bounds.y, bounds.height, inner.height, top.y, block.LineHeight());
  }

  // Fills a band of this height at the foot of the characters.
  static void Mark(const TextBlock& block, int begin, int end, float height, Color color) {
    for (int line = block.LineOf(begin); begin < end && line <= block.LineOf(end); ++line) {
      const Vec2 from = block.PointOf(line, std::max(begin, block.Line(line).begin));
      const Vec2 to = block.PointOf(line, std::min(end, block.Line(line).end));
      Fill({from.x, from.y + block.LineHeight() - height, to.x - from.x, height}, color * Tint());
    }
  }

  FieldKind kind;
  Rect r;
  std::string name;
  int maxLength;
  TextStyle style;
  // These references are initialised in the order they are declared, each from the one before, so
  // they must not be reordered.
  GuiContext& gui = CurrentGui();
  GuiContext::Focus& focus = gui.focus;
  TextEditor& editor = focus.editor;
  ScreenKeyboard& keyboard = GetInput().Keyboard();
};

}  // namespace

std::string TextField(const Rect& r, std::string_view name, std::string_view text, int maxLength,
                      const TextStyle& style) {
  return TextControl(FieldKind::Line, r, name, maxLength, style).Run(text);
}

std::string PasswordField(const Rect& r, std::string_view name, std::string_view text, int maxLength,
                          const TextStyle& style) {
  return TextControl(FieldKind::Password, r, name, maxLength, style).Run(text);
}

std::string TextArea(const Rect& r, std::string_view name, std::string_view text, int maxLength,
                     const TextStyle& style) {
  return TextControl(FieldKind::Area, r, name, maxLength, style).Run(text);
}

void SelectableText(const Rect& r, std::string_view name, std::string_view text, const TextStyle& style) {
  TextControl(FieldKind::ReadOnly, r, name, 0, style).Run(text);
}

}  // namespace saltmere::Gui
