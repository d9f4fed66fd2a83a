// The GUI's own state, shared by the files of this folder and by no others.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/font_shaping.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/event.h"
#include "platform/gui/shown_text.h"
#include "platform/gui/text_editor.h"

namespace saltmere {

struct GuiContext {
  // In screen pixels.
  struct Clip {
    Edges area;
    Vec2 origin;
  };

  // A button is known by where it is. When its window moves during the press, the nearest button of the
  // same size is taken for it.
  struct HeldButton {
    Rect place;
    std::optional<Rect> nearest;
  };

  struct Focus {
    std::string name;
    // Its control has been drawn, or it has been given, since the last repaint ended.
    bool kept = false;
    bool hasEditor = false;
    bool selectAll = false;
    TextEditor editor;
    Vec2 textScroll;
    double lastActivity = 0;
    std::string composition;
    bool keyboardOffered = false;
    // What the on-screen keyboard held when it was last looked at, while it is open for this control.
    std::optional<std::string> keyboardText;
  };

  void BeginHandler(Vec2 screenSize);
  void EndEvent();
  void DropFocus();
  void Add(GuiQuad quad);
  Vec2 ToScreen(Vec2 point) const { return clip.origin + point * scale; }

  bool inPass = false;
  GuiEvent event{EventType::Ignore, EventType::Ignore};
  Vec2 pointer;
  // Where the button that is still held went down.
  std::optional<Vec2> pressedAt;
  std::bitset<3> heldButtons;
  int64_t releases = 0;

  float scale = 1;
  Color tint = White;
  Clip clip;
  std::vector<Clip> outerClips;

  int hotControl = 0;
  HeldButton heldButton;
  float barGrip = 0;
  bool changed = false;
  Focus focus;
  // The on-screen keyboard's Done reaches the handlers as this key, in the next frame.
  Key keyboardClosingKey = Key::None;
  // The text fields of the last repaint, for the Tab key.
  std::vector<std::string> fieldOrder;

  std::vector<GuiQuad> quads;
  std::vector<TextLine> lines;
  bool recordTexts = false;
  std::vector<ShownText> shownTexts;
  // Where the buttons of the repaint could be pressed, in screen pixels, with the texts.
  std::vector<Rect> shownButtons;
};

GuiContext& CurrentGui();

}  // namespace saltmere
