/*
 * Changes an account's e-mail address in two steps. RequestCode stores a fresh code in the ship's
 * EmailState and mails it to the current address; Confirm checks the typed code and only then
 * hands the new address to ChangeAddress. The mailer reports back later, through OnCodeMailed, so
 * the state may have moved on by then. Each answer names the step that the player's box shows
 * next.
 */
#include "game/progress/email_change.h"

#include <optional>

#include "game/account/account_store.h"
#include "game/account/mailer.h"
#include "game/account/pending_codes.h"
#include "game/progress/protocol.h"
#include "game/ship/notices.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* NoAddress = "Hesabında e-posta yok. Yöneticiye başvur.";
constexpr const char* Changed = "E-posta adresin değiştirildi.";

struct EmailState {
  // Empty when none is pending.
  std::string emailCode;
  // Outlasts a code that wrong entries have burnt, or guessing could go on without a pause.
  std::optional<double> emailCodeSent;
  // In the server clock's seconds, like `emailCodeSent`.
  double emailCodeExpire = 0;
  int emailCodeTries = 0;

  // Whole seconds, rounded up: with a code sent at 100, the wait at 130.5 is 30. It turns negative
  // once the pause is over, so callers test for more than zero.
  int ResendWait(double now) const {
    return emailCodeSent ? CeilToInt(*emailCodeSent + EmailChange::EmailCodeResend - now) : 0;
  }
};

void Refuse(const ShipCombat& ship, EmailStep step, const std::string& text) {
  ship.Send(TargetEmailResultRpc, step, false, text);
}

void CountWrongCode(ShipCombat& ship, EmailState& state) {
  // The count goes up first, so the first wrong code leaves 4 tries and the fifth leaves none.
  const int triesLeft = EmailChange::EmailCodeMaxTries - ++state.emailCodeTries;
  if (triesLeft > 0)
    return Refuse(ship, EmailStep::EnterCode, fmt::format("Kod yanlış. Kalan deneme: {}", triesLeft));
  // Only the code goes. `emailCodeSent` stays, so RequestCode still makes the player wait out the
  // rest of the pause.
  state.emailCode.clear();
  Refuse(ship, EmailStep::AskForCode, "Çok fazla yanlış deneme. Yeni kod iste.");
}

void OnCodeMailed(ShipCombat& ship, const std::string& code, const std::string& address, bool failed) {
  // Success leaves the state alone, as RequestCode filled it before mailing. A failure resets all
  // of it, the pause included, so the player can ask again at once.
  if (!failed) {
    return ship.Send(TargetEmailResultRpc, EmailStep::EnterCode, true,
                     fmt::format("Kod {} adresine gönderildi (spam klasörüne de bak).", MaskEmail(address)));
  }
  // A slow failure must not take a newer code with it.
  if (EmailState& state = ship.State<EmailState>(); state.emailCode == code) state = {};
  Refuse(ship, EmailStep::AskForCode, "Kod gönderilemedi, biraz sonra tekrar dene.");
}

}  // namespace

EmailChange::EmailChange(ServerContext& server, Mailer& mailer) : server(server), mailer(mailer) {
  // Both handlers keep `this`, so this object has to last as long as the commands are served.
  OnCommand(server, CmdEmailChangeCode, this, &EmailChange::RequestCode);
  OnCommand(server, CmdEmailChangeConfirm, this, &EmailChange::Confirm);
}

void EmailChange::RequestCode(ShipCombat& ship) {
  if (ship.account->email.empty()) return Refuse(ship, EmailStep::Closed, NoAddress);
  EmailState& state = ship.State<EmailState>();
  const double now = server.clock.Time();
  if (const int wait = state.ResendWait(now); wait > 0) {
    // Within the pause but without a code: wrong entries have used it up, and there is nothing to
    // enter.
    if (state.emailCode.empty()) {
      return Refuse(ship, EmailStep::AskForCode, fmt::format("Yeni kod için {} sn bekle.", wait));
    }
    // A code lives 600 seconds and the pause is 60, so the one already mailed can still be
    // entered.
    return ship.Send(TargetEmailResultRpc, EmailStep::EnterCode, true,
                     fmt::format("Kod zaten gönderildi. Yeni kod için {} sn bekle.", wait));
  }
  if (!mailer.Configured()) {
    return Refuse(ship, EmailStep::AskForCode, "E-posta gönderimi şu an çalışmıyor. Yöneticiye başvur.");
  }

  // Replaces the whole state, which also sets the wrong tries back to 0. It must come before the
  // mailing, since OnCodeMailed compares its code with this one.
  state = {.emailCode = NewCode(), .emailCodeSent = now, .emailCodeExpire = now + EmailCodeLifetime};
  MailCode(ship, state.emailCode);
}

// `code` refers into the ship's state, which can be reset before the mailer answers, so the
// callback keeps its own copies of code and address. It holds the ship by handle and does nothing
// if the ship is gone.
void EmailChange::MailCode(ShipCombat& ship, const std::string& code) {
  const std::string address = ship.account->email;
  // clang-format off
  const std::string body = fmt::format(
      "Merhaba {},\n\nHesabının e-posta adresini değiştirmek için onay kodun: {}\n\nKod 10 dakika geçerlidir. Bu isteği sen yapmadıysan kodu kimseyle paylaşma ve şifreni değiştir.\n\nSalt Mere",
      ship.account->username, code);
  // clang-format on
  mailer.Send(address, "Salt Mere e-posta değiştirme kodu", body,
              [asker = Handle(ship), code, address](const Refusal& failure) {
                if (asker) OnCodeMailed(*asker, code, address, failure.has_value());
              });
}

void EmailChange::Confirm(ShipCombat& ship, const std::string& code, const std::string& newEmail) {
  if (ship.account->email.empty()) return Refuse(ship, EmailStep::Closed, NoAddress);
  EmailState& state = ship.State<EmailState>();
  // The empty code has to be caught here, or an empty entry would match it below.
  if (state.emailCode.empty() || server.clock.Time() > state.emailCodeExpire) {
    state.emailCode.clear();
    return Refuse(ship, EmailStep::AskForCode, "Kodun süresi doldu. Yeni kod iste.");
  }
  if (Trim(code) != state.emailCode) return CountWrongCode(ship, state);
  const std::string address = Trim(newEmail);
  // A refused address costs no try and keeps the code, so the player can correct it and send
  // again.
  if (auto refusal = CheckAddress(ship, address)) return Refuse(ship, EmailStep::EnterCode, *refusal);

  // Spends the code before the change, so that it works once.
  state = {};
  ChangeAddress(ship, address);
}

// An empty Refusal means that the address may be used.
Refusal EmailChange::CheckAddress(const ShipCombat& ship, const std::string& address) const {
  if (!Mailer::ValidEmail(address)) return "Geçerli bir e-posta adresi gir.";
  if (EqualsIgnoreCase(address, ship.account->email)) return "Bu zaten kayıtlı adresin.";
  const PlayerAccount* holder = server.accounts.GetByEmail(address);
  if (holder && holder != ship.account) return "Bu e-posta başka bir hesapta kayıtlı.";
  return {};
}

void EmailChange::ChangeAddress(ShipCombat& ship, const std::string& address) {
  // The old address is kept for the notice below, which warns its holder and shows the new one
  // only in masked form.
  const std::string oldAddress = std::exchange(ship.account->email, address);
  ship.emailMasked = MaskEmail(address);
  ship.ServerLog("E-posta adresi değiştirildi");
  server.ships.CaptureAndSave(ship);

  // clang-format off
  const std::string body = fmt::format(
      "Merhaba {},\n\nHesabının e-posta adresi {} olarak değiştirildi. Bunu sen yapmadıysan hemen yöneticiye başvur.\n\nSalt Mere",
      ship.account->username, ship.emailMasked);
  // clang-format on
  mailer.Send(oldAddress, "Salt Mere e-posta adresin değişti", body);
  ship.Send(TargetEmailResultRpc, EmailStep::Closed, true, Changed);
  ship.TargetToast(Changed);
}

}  // namespace saltmere
