/*
 * Sorts a frame's handlers by depth, one way for input and the other for drawing. Input starts at
 * the lowest depth and the repaint ends there, so what is drawn on top is offered a press first.
 * Translate keeps the pointer and the held buttons in the shared GuiContext up to date, and Send
 * runs the handlers between BeginHandler and EndEvent. The repaint comes after the input, and so
 * draws the state that the input led to.
 */
#include "platform/gui/dispatch.h"

#include <algorithm>
#include <utility>

#include "platform/core/text.h"
#include "platform/gui/context.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

using InputType = InputEvent::Type;

// Lives for one call and sorts its own list of handlers. What must last from frame to frame, such
// as a press or the focus, is in the GuiContext.
class Dispatcher {
 public:
  Dispatcher(GuiContext& gui, const Input& input, std::vector<GuiHandler> handlers)
      : gui(gui), input(input), handlers(std::move(handlers)) {}

  void SendInput() {
    SortHandlers(std::less());
    // The exchange clears the key, so it is sent once, ahead of the frame's own input.
    if (const Key key = std::exchange(gui.keyboardClosingKey, Key::None); key != Key::None) {
      Send({.type = EventType::KeyDown, .key = key}, {});
    }
    const std::vector<InputEvent>& events = input.Events();
    for (size_t i = 0; i < events.size(); ++i) {
      // A fast mouse reports many moves in one frame, and each would run the whole interface.
      const auto isMove = [&](size_t at) {
        return at < events.size() && events[at].type == InputType::PointerMove;
      };
      // Only the last of a run of moves is sent. Of move, move, press, move, the first is dropped,
      // and the press still falls between the other two.
      if (!isMove(i) || !isMove(i + 1)) Translate(events[i]);
    }
  }

  void SendRepaint() {
    SortHandlers(std::greater());
    gui.pointer = input.PointerPosition();
    gui.quads.clear();
    gui.shownTexts.clear();
    gui.shownButtons.clear();
    gui.fieldOrder.clear();
    Send({.type = EventType::Repaint}, input.Modifiers());
  }

 private:
  void SortHandlers(auto before) {
    // Stable, so handlers of equal depth keep the caller's order in both sorts.
    std::stable_sort(handlers.begin(), handlers.end(),
                     [&](const GuiHandler& a, const GuiHandler& b) { return before(a.depth, b.depth); });
  }

  void Translate(const InputEvent& raw) {
    // Set before anything is sent, so handlers see the pointer where it was at this event, not
    // where the frame left it.
    gui.pointer = raw.position;
    switch (raw.type) {
      case InputType::PointerDown:
        gui.pressedAt = raw.position;
        gui.heldButtons.set(raw.button);
        return SendPointer(EventType::MouseDown, raw.button, raw);
      case InputType::PointerUp:
        gui.heldButtons.reset(raw.button);
        return SendPointer(EventType::MouseUp, raw.button, raw);
      case InputType::PointerMove: return SendDrag(raw);
      case InputType::Wheel:
        return Send({.type = EventType::ScrollWheel, .wheel = {raw.wheel.x, -raw.wheel.y}}, raw.modifiers);
      case InputType::KeyDown:
        return Send({.type = EventType::KeyDown, .key = raw.key, .repeat = raw.repeat}, raw.modifiers);
      case InputType::Text: return SendText(raw);
      case InputType::Composition: gui.focus.composition = raw.text; return;
      default: return;
    }
  }

  void SendPointer(EventType type, int button, const InputEvent& raw) {
    Send({.type = type, .button = button, .clickCount = raw.clickCount}, raw.modifiers);
  }

  void SendDrag(const InputEvent& raw) {
    // A move gives one drag at most, for the first held button in this order. With none held it
    // only moves the pointer.
    for (const int button : {LeftButton, RightButton, MiddleButton}) {
      if (gui.heldButtons[button]) return SendPointer(EventType::MouseDrag, button, raw);
    }
  }

  void SendText(const InputEvent& raw) {
    // Text that arrives takes the place of the composition that was shown until now.
    gui.focus.composition.clear();
    for (const char32_t character : DecodeUtf8(raw.text)) {
      Send({.type = EventType::KeyDown, .character = character}, raw.modifiers);
    }
  }

  void Send(GuiEvent event, KeyModifiers modifiers) {
    // Kept apart from the type, which a handler may change to Used: EndEvent still has to
    // recognise a release or a repaint.
    event.rawType = event.type;
    // Some systems report the AltGr key, which types @ on a Turkish keyboard, as Ctrl and Alt.
    event.control = modifiers.control && !modifiers.alt;
    event.command = modifiers.command;
    event.shift = modifiers.shift;
    gui.event = event;
    // A used event does not stop the loop; the remaining handlers run and see it as Used.
    for (const GuiHandler& handler : handlers) {
      gui.BeginHandler(input.ScreenSize());
      handler.run();
    }
    gui.EndEvent();
  }

  GuiContext& gui;
  const Input& input;
  std::vector<GuiHandler> handlers;
};

}  // namespace

void DispatchFrame(GuiContext& gui, const Input& input, std::vector<GuiHandler> handlers) {
  Dispatcher dispatcher(gui, input, std::move(handlers));
  dispatcher.SendInput();
  dispatcher.SendRepaint();
}

void DispatchRepaint(GuiContext& gui, const Input& input, std::vector<GuiHandler> handlers) {
  Dispatcher(gui, input, std::move(handlers)).SendRepaint();
}

}  // namespace saltmere
