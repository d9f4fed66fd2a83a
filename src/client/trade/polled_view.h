// What the server last said of one of its stores, asked for again and again while a window shows it.
#pragma once

#include <optional>

#include "client/ui/asking.h"
#include "client/ui/session.h"
#include "platform/core/json.h"
#include "platform/gui/current.h"

namespace saltmere {

template <class View>
class PolledView {
 public:
  PolledView(Session& session, const Command<>& request, const Call<JsonText>& answer)
      : session(session), request(request), pace(3, request.bounds.pace) {
    session.net.OnCall(answer, [this](const JsonText& json) {
      view = ParseJson<View>(json.text);
      receivedAt = Gui::Time();
    });
  }
  PolledView(const PolledView&) = delete;

  // Null until the first answer.
  const View* Get() const { return view ? &*view : nullptr; }
  // What the view's countdowns have run down since.
  double Age() const { return Gui::Time() - receivedAt; }

  void Poll() {
    if (pace.Due(Gui::Time())) session.Send(request);
  }
  // The next poll asks at once.
  void MakeDue() { pace.MakeDue(); }

 private:
  Session& session;
  Command<> request;
  Asking pace;
  std::optional<View> view;
  double receivedAt = 0;
};

}  // namespace saltmere
