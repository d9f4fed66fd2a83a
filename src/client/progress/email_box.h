// The e-mail row of the overview, and the box in which the address is changed.
#pragma once

#include <string>

#include "game/progress/protocol.h"
#include "platform/core/rect.h"

namespace saltmere {

class Session;

class EmailBox {
 public:
  explicit EmailBox(Session& session);

  bool IsOpen() const { return emailStep != EmailStep::Closed; }
  // Closed, it is a row `down` below the column's top; open, it takes the column's whole foot.
  void DrawEmailBox(const Rect& column, float down);

 private:
  void OnResult(EmailStep step, bool ok, const std::string& text);
  void CloseEmailBox();
  void BeginRequest();

  void DrawAddress(const Rect& area);
  void DrawCodeRequest(const Rect& area);
  void DrawCodeEntry(const Rect& area);
  void DrawInfo(const Rect& line) const;

  Session& session;
  EmailStep emailStep = EmailStep::Closed;
  std::string emailCodeText;
  std::string emailNewText;
  std::string emailInfo;
  bool emailInfoOk = false;
  bool emailBusy = false;
};

}  // namespace saltmere
