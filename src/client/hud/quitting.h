// Leaving the game: the server allows it out of battle, and then the client counts down by itself.
#pragma once

#include <optional>

#include "platform/core/signal.h"

namespace saltmere {

class Session;

class Quitting {
 public:
  explicit Quitting(Session& session);
  Quitting(const Quitting&) = delete;

  // Each frame: a click or a tap on the sea cancels the countdown, and its end quits.
  void Update();

  // The exit button.
  void RequestOrCancel();
  void CancelQuit();

  bool CountingDown() const { return quitAt.has_value(); }
  float QuitDelay() const;
  // In seconds, while it counts down.
  double Remaining() const;

  // The player leaves of their own will; whoever owns the connection closes it.
  Signal<> quit;

 private:
  void StartQuitCountdown();
  void CheckQuitCancel();
  void QuitGame();

  Session& session;
  std::optional<double> quitAt;
};

}  // namespace saltmere
