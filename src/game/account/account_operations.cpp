/*
 * Checks requests from players who are not logged in and carries them out. Serve cleans the fields
 * and lets Dispatch pick a handler, which returns either a refusal for Serve to answer or an empty
 * one, after handing the answer on to a mail or save callback. The two requests of a pair share
 * nothing but an entry in pendingCodes, under a key that both build alike. Each handler makes its
 * checks before its first change, so a refused request issues no code, spends none and changes no
 * account.
 */
#include "game/account/account_operations.h"

#include "game/account/account_store.h"
#include "game/account/login_limits.h"
#include "game/account/mailer.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* NameTaken = "Bu kullanıcı adı alınmış. Başka bir ad seç.";
constexpr const char* NoSuchAccount = "Böyle bir hesap yok.";
constexpr const char* NoMailSettings = "Sunucuda e-posta ayarı yapılmamış. Yöneticiye haber ver.";
// The change holds in memory, and its save is tried again.
constexpr const char* NotSavedYet =
    "Sunucu değişikliği henüz kaydedemedi. Biraz sonra yeni bilgilerinle giriş yapmayı dene.";

// The prefix keeps these apart from the reset codes, which live in the same pendingCodes. Lower
// case gives an address one key however its capitals are typed, just as GetByEmail ignores case.
std::string RegisterKey(std::string_view email) { return "reg:" + ToLower(email); }

// Ids are used again and addresses change: a code holds only while the account has the address that got it.
std::string ResetKey(const PlayerAccount& account) {
  // For account 7 this gives "rst:7:" followed by its address in lower case.
  return fmt::format("rst:{}:{}", account.id, ToLower(account.email));
}

}  // namespace

void AccountOperations::Serve(AccountOpRequest request, const Requester& from) {
  // Blanks around a field would otherwise give the two requests of a pair different keys. The
  // password is left as typed, so blanks at its ends count.
  for (std::string* field : {&request.username, &request.email, &request.code}) *field = Trim(*field);
  // An empty refusal means the handler has already arranged the answer; a second one here would
  // break the rule of exactly one call.
  if (auto refusal = Dispatch(request, from)) from.answer(false, *refusal);
}

Refusal AccountOperations::Dispatch(const AccountOpRequest& request, const Requester& from) {
  switch (request.op) {
    case OpRegisterCode: return RegisterCode(request, from);
    case OpRegisterConfirm: return RegisterConfirm(request, from);
    case OpResetCode: return ResetCode(request, from);
    case OpResetConfirm: return ResetConfirm(request, from);
    default: return "Geçersiz istek.";
  }
}

Refusal AccountOperations::RegisterCode(const AccountOpRequest& request, const Requester& from) {
  const std::string key = RegisterKey(request.email);
  if (auto refusal = limits.CodeMailBlocked(from.address)) return refusal;
  if (auto refusal = AccountStore::ValidateLogin(request.username, request.password)) return refusal;
  if (!Mailer::ValidEmail(request.email)) return "Geçerli bir e-posta adresi gir.";
  // In this request the code field carries the proof for the human check; RegisterConfirm reads
  // the mailed code from the same field.
  if (!from.localTest && !humanCheck.Verify(request.username, request.email, request.code)) {
    return "'Ben bir insanım' doğrulaması geçersiz. Kutuyu tekrar işaretle.";
  }
  if (accounts.IsNameTaken(request.username)) return NameTaken;
  if (accounts.GetByEmail(request.email)) {
    return "Bu e-posta adresiyle zaten bir hesap var. Şifreni unuttuysan 'Şifremi unuttum'a bas.";
  }
  if (!mailer.Configured()) return NoMailSettings;
  if (auto refusal = pendingCodes.CheckResend(key)) return refusal;

  // Issue runs while the arguments are built, so the code is on record before the mail is handed
  // over.
  SendCodeMail(
      from, request.email, "Salt Mere doğrulama kodu",
      fmt::format(
          "Merhaba {},\n\nSalt Mere hesabını oluşturmak için doğrulama kodun:\n\n    {}\n\n"
          "Bu kod 10 dakika geçerlidir. Bu isteği sen yapmadıysan bu e-postayı yok sayabilirsin.\n\nSalt Mere",
          request.username, pendingCodes.Issue(key, request.username)),
      fmt::format(
          "Doğrulama kodu {} adresine gönderildi. Gelen 6 haneli kodu aşağıya gir (spam klasörüne de bak).",
          request.email));
  return {};
}

Refusal AccountOperations::RegisterConfirm(const AccountOpRequest& request, const Requester& from) {
  const std::string key = RegisterKey(request.email);
  if (auto refusal = limits.NewAccountBlocked(from.address)) return refusal;
  if (auto refusal = pendingCodes.CheckCode(key, request.code, request.username)) return refusal;
  if (auto refusal = AccountStore::ValidateLogin(request.username, request.password)) return refusal;
  // Asked again, because the name or the address may have been taken while the player waited for
  // the mail.
  if (accounts.IsNameTaken(request.username)) return NameTaken;
  if (accounts.GetByEmail(request.email)) return "Bu e-posta adresiyle zaten bir hesap var.";

  // Spent only after the last check, so a password that is too short does not use up the code.
  pendingCodes.Spend(key);
  limits.AccountCreated(from.address);
  // The save may end after this call has returned, so the callback owns copies of the requester
  // and the name. It looks the account up again instead of keeping a reference, since the account
  // may be deleted in the meantime. It also uses this object, which must outlive the save.
  accounts.Create(request.username, request.password, request.email,
                  [this, from, name = request.username](const Refusal& failure) {
                    PlayerAccount* created = accounts.GetByName(name);
                    if (failure || !created) return from.answer(false, failure ? NotSavedYet : NoSuchAccount);
                    from.logIn(*created);
                  });
  return {};
}

Refusal AccountOperations::ResetCode(const AccountOpRequest& request, const Requester& from) {
  // Registration and reset mails count against the same limit, since SendCodeMail records both.
  if (auto refusal = limits.CodeMailBlocked(from.address)) return refusal;
  const PlayerAccount* account = accounts.GetByName(request.username);
  if (!account) return NoSuchAccount;
  if (account->email.empty()) return "Bu hesapta kayıtlı e-posta yok. Yöneticiye başvur.";
  if (!EqualsIgnoreCase(account->email, request.email)) return "Kullanıcı adı ve e-posta eşleşmiyor.";
  if (!mailer.Configured()) return NoMailSettings;
  if (auto refusal = pendingCodes.CheckResend(ResetKey(*account))) return refusal;

  // The mail goes to the address as the account holds it, which may differ in capitals from the
  // typed one.
  SendCodeMail(
      from, account->email, "Salt Mere şifre sıfırlama kodu",
      fmt::format(
          "Merhaba {},\n\nŞifreni sıfırlamak için kodun:\n\n    {}\n\n"
          "Bu kod 10 dakika geçerlidir. Bu isteği sen yapmadıysan bu e-postayı yok sayabilirsin, şifren değişmez.\n\nSalt Mere",
          account->username, pendingCodes.Issue(ResetKey(*account), request.username)),
      fmt::format("Şifre sıfırlama kodu {} adresine gönderildi. Kodu ve yeni şifreni aşağıya gir.",
                  account->email));
  return {};
}

Refusal AccountOperations::ResetConfirm(const AccountOpRequest& request, const Requester& from) {
  PlayerAccount* account = accounts.GetByName(request.username);
  if (!account) return NoSuchAccount;
  // The request's e-mail is not read here: the key comes from the account's present address.
  if (auto refusal = pendingCodes.CheckCode(ResetKey(*account), request.code, request.username))
    return refusal;
  if (!AccountStore::PasswordLongEnough(request.password)) return "Yeni şifre en az 4 karakter olmalı.";

  pendingCodes.Spend(ResetKey(*account));
  // Unlike registration, this logs nobody in. Only the answer function is needed later, so it
  // alone is copied.
  accounts.SetPassword(*account, request.password, [answer = from.answer](const Refusal& failure) {
    answer(!failure, failure ? NotSavedYet : "Şifren değiştirildi. Yeni şifrenle giriş yapabilirsin.");
  });
  Log::Info("Saltmere: sifre sifirlandi {} (ID {})", account->username, account->id);
  return {};
}

// A mail that fails has still started the wait for the next code, and counts towards the hourly limit.
void AccountOperations::SendCodeMail(const Requester& from, std::string to, std::string subject,
                                     std::string body, std::string okText) {
  limits.CodeMailed(from.address);
  mailer.Send(std::move(to), std::move(subject), std::move(body),
              [answer = from.answer, okText = std::move(okText)](const Refusal& failure) {
                answer(!failure, failure ? "E-posta gönderilemedi, biraz sonra tekrar dene." : okText);
              });
}

}  // namespace saltmere
