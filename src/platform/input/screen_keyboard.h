// The on-screen keyboard of a phone. While it shows, typing goes into its own text.
#pragma once

#include <string>

namespace saltmere {

struct InputEvent;

class ScreenKeyboard {
 public:
  enum class Kind { Text, NumberPad, Email };
  // Visible, or how it was closed.
  enum class Status { Visible, Done, Canceled };

  explicit ScreenKeyboard(bool supported) : supported(supported) {}

  bool Supported() const { return supported; }
  // Does nothing where it is not supported. A limit of 0 is none.
  void Open(std::string text, Kind kind = Kind::Text, bool secure = false, int maxLength = 0);
  void Close() { Finish(Status::Canceled); }

  bool Visible() const { return status == Status::Visible; }
  Status GetStatus() const { return status; }
  bool Secure() const { return secure; }
  // Stays readable after it has closed.
  const std::string& Text() const { return text; }
  void SetText(std::string replacement) { text = std::move(replacement); }

  // Whether the event was typing meant for this keyboard.
  bool Take(const InputEvent& event);

 private:
  void Type(std::string_view typed);
  void Finish(Status outcome);

  bool supported;
  Status status = Status::Canceled;
  Kind kind = Kind::Text;
  bool secure = false;
  int maxLength = 0;
  std::string text;
};

}  // namespace saltmere
