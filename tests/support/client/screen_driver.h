// A player's eyes and hands on a client's screen. Points are pixels from the top left.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/platform.h"
#include "platform/input/input_event.h"

namespace saltmere {

// Every action runs the frames that it takes, and two more: a command that it sent has then been answered,
// and the answer is on the screen. Not finding a label or a field fails the test and lists what is shown.
class ScreenDriver {
 public:
  virtual ~ScreenDriver() = default;

  virtual Platform& GetPlatform() = 0;
  virtual void Step() = 0;
  void Steps(int frames);

  // Whether any text of the last frame contains the piece.
  bool Shows(std::string_view piece);
  // In the order in which they were drawn.
  std::vector<std::string> Texts();
  // The whole screen, one text a line, for a failure's message.
  std::string AllText();
  // The texts that are exactly the label or, when there are none, those that contain it.
  std::vector<ShownText> FindAll(std::string_view label);
  // The middle of the nth of them; a negative n counts from the last drawn, which lies on top.
  Vec2 PlaceOf(std::string_view label, int nth = -1);
  // The middle of the label that is nearest to another: the button of a row in a list.
  Vec2 PlaceNear(std::string_view label, std::string_view neighbour);
  // A text control, by its name or else by the text in it.
  Vec2 PlaceOfField(std::string_view name);

  void Click(std::string_view label, int nth = -1) { ClickAt(PlaceOf(label, nth)); }
  void ClickNear(std::string_view label, std::string_view neighbour) { ClickAt(PlaceNear(label, neighbour)); }
  void ClickAt(Vec2 point, int button = LeftButton);
  void DoubleClickAt(Vec2 point);
  void Hover(Vec2 point);
  void PressAt(Vec2 point, int button = LeftButton);
  void ReleaseAt(Vec2 point, int button = LeftButton);
  void Drag(Vec2 from, Vec2 to, int button = LeftButton);
  // Positive notches turn away from the player, which scrolls a list towards its top.
  void Wheel(Vec2 point, float notches);

  void Press(Key key);
  void PressWith(Key modifier, Key key);
  void Hold(Key key);
  void Release(Key key);
  // Into whatever has the focus, a character at a time.
  void Type(std::string_view text);
  // Clicks the field and replaces what it holds.
  void Fill(std::string_view field, std::string_view text);

  void FingerDown(int finger, Vec2 point);
  void FingerMove(int finger, Vec2 point);
  void FingerUp(int finger, Vec2 point);
  void Tap(Vec2 point);

 protected:
  void Settle() { Steps(2); }

 private:
  void Send(InputEvent event);
  Vec2 Missing(std::string_view what);
};

}  // namespace saltmere
