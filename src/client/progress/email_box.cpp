/*
 * Runs the change of an e-mail address as a small state machine over emailStep: closed, asking for
 * a code, then entering the code and the new address. The buttons send commands, but apart from
 * opening and cancelling, the step changes only when the server's answer reaches OnResult.
 * emailBusy blocks a second request until that answer comes or the box is closed.
 */
#include "client/progress/email_box.h"

#include "client/progress/sheet.h"
#include "client/ui/session.h"
#include "game/account/mailer.h"
#include "game/progress/email_change.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace Sheet;

constexpr float BoxTop = 272;
constexpr float TextMargin = 6;
constexpr float ControlMargin = 12;
constexpr float ButtonHeight = 28;
constexpr Color Prompt{1, 0.85f, 0.5f, 1};

}  // namespace

EmailBox::EmailBox(Session& session) : session(session) {
  // The handler holds `this`, so the box must stay at the same address for as long as the
  // session's net may call it.
  session.net.OnCall(TargetEmailResultRpc,
                     [this](EmailStep step, bool ok, const std::string& text) { OnResult(step, ok, text); });
}

void EmailBox::OnResult(EmailStep step, bool ok, const std::string& text) {
  emailBusy = false;
  if (step == EmailStep::Closed) return CloseEmailBox();
  // An answer that arrives after the player has cancelled must not open the box again. Its text is
  // still stored, but the next opening clears it.
  if (IsOpen()) emailStep = step;
  emailInfo = text;
  emailInfoOk = ok;
}

// The typed texts stay as they are here; DrawAddress clears them when the box is opened again.
void EmailBox::CloseEmailBox() {
  emailStep = EmailStep::Closed;
  emailBusy = false;
  session.windows.RequestBlur();
}

// Comes before each Send, so that the message of the previous try does not stand beside the new
// one.
void EmailBox::BeginRequest() {
  emailBusy = true;
  emailInfo.clear();
}

void EmailBox::DrawEmailBox(const Rect& column, float down) {
  if (!IsOpen()) return DrawAddress(Below(column, down));
  UiDraw::Rect(Below(column, BoxTop - 4).Inset(4, 0), {0.14f, 0.1f, 0.07f, 1});
  if (emailStep == EmailStep::AskForCode) return DrawCodeRequest(Below(column, BoxTop));
  DrawCodeEntry(Below(column, BoxTop));
}

void EmailBox::DrawAddress(const Rect& area) {
  const std::string& address = session.ship.emailMasked;
  // Without a registered address there is nowhere to send the code, so the button that opens the
  // box is not offered.
  if (address.empty()) {
    UiDraw::LabelWrap(Line(area, 0, 16, TextMargin), "E-posta ekli değil. Eklemek için yöneticiye başvur.",
                      10, {1, 0.75f, 0.5f, 1}, Anchor::UpperCenter, Regular);
    return;
  }
  FittedLabel(Line(area, 0, 16), "E-posta: " + address, 11, White.WithAlpha(0.7f), Anchor::MiddleCenter,
              Regular);
  if (!BlueButton(Line(area, 18, ButtonHeight, ControlMargin), "E-postayı değiştir")) return;
  emailStep = EmailStep::AskForCode;
  emailInfo.clear();
  emailCodeText.clear();
  emailNewText.clear();
}

void EmailBox::DrawCodeRequest(const Rect& area) {
  UiDraw::LabelWrap(
      Line(area, 0, 16, TextMargin),
      fmt::format("Güvenlik için kayıtlı adresine ({}) onay kodu gönderilecek.", session.ship.emailMasked),
      11, Prompt, Anchor::UpperCenter, Regular);
  if (GreenButton(Line(area, 46, ButtonHeight, ControlMargin), emailBusy ? "Gönderiliyor..." : "Kod Gönder",
                  !emailBusy)) {
    BeginRequest();
    session.Send(CmdEmailChangeCode);
  }
  // Cancelling stays possible while a request is under way.
  if (RedButton(Line(area, 80, ButtonHeight, ControlMargin), "İptal")) CloseEmailBox();
  DrawInfo(Line(area, 114, 16, TextMargin));
}

void EmailBox::DrawCodeEntry(const Rect& area) {
  UiDraw::Label(Line(area, 0, 16), "Onay kodu (eski adrese gelen)", 11, Prompt, Anchor::MiddleCenter,
                Regular);
  emailCodeText =
      TextField(Line(area, 16, 26, ControlMargin), "email_code", emailCodeText, EmailChange::CodeLength);
  UiDraw::Label(Line(area, 48, 16), "Yeni e-posta adresi", 11, Prompt, Anchor::MiddleCenter, Regular);
  emailNewText =
      TextField(Line(area, 64, 26, ControlMargin), "email_new", emailNewText, Mailer::MaxEmailLength);

  // Only the copies are trimmed, for the check and for sending. Writing them back to the fields
  // would remove a space while the player is still typing.
  const std::string code = Trim(emailCodeText);
  const std::string address = Trim(emailNewText);
  // The code must have exactly CodeLength characters once trimmed, and the address must pass the
  // mailer's own check.
  const bool complete = TextLength(code) == EmailChange::CodeLength && Mailer::ValidEmail(address);
  const auto [confirm, cancel] = Halves(Line(area, 96, ButtonHeight, ControlMargin), 6);
  if (GreenButton(confirm, "Değiştir", complete && !emailBusy)) {
    BeginRequest();
    Gui::ClearFocus();
    session.Send(CmdEmailChangeConfirm, code, address);
  }
  if (RedButton(cancel, "İptal")) CloseEmailBox();
  DrawInfo(Line(area, 130, 16, TextMargin));
}

void EmailBox::DrawInfo(const Rect& line) const {
  const Color color = emailInfoOk ? Color{0.6f, 1, 0.6f, 1} : Color{1, 0.6f, 0.45f, 1};
  UiDraw::LabelWrap(line, emailInfo, 10, color, Anchor::UpperCenter, Regular);
}

}  // namespace saltmere
