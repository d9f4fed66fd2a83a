/*
 * Takes registration, password reset and sign-in through the login server and a mail relay, and
 * compares the answers word for word with what the player should read. A first request has a code
 * mailed, the helpers pick it out of the newest mail, and a second request confirms with it.
 * Simulated time passes only in the frames that ask for it, so waits, expiry and daily limits are
 * checked to the second. Starting again in the middle of a test shows what was really saved.
 */
#include "account_fixture.h"
#include "platform/core/format.h"
#include "support/mail_relay.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* Email = "kaptan@example.com";
// Accepted as proof of work for the name Kaptan: in the refusals below it fails with another name,
// and also when it is used a second time.
constexpr const char* Token = "106513272:538937";
constexpr const char* AskFirst = "Önce kod iste.";
constexpr const char* PasswordChanged = "Şifren değiştirildi. Yeni şifrenle giriş yapabilirsin.";

class AccountOperationsTest : public LoginFixture {
 protected:
  AccountOperationsTest() {
    // The options must be complete before Start, which builds the services from them. The settings
    // file is different: tests rewrite it later, and the running mailer takes up the change.
    dir.Write(Mailer::FileName, relay.SettingsJson());
    options.mailCaFile = relay.CaFile();
    options.login.localTest = true;
    Start();
  }

  // The host's own client needs no proof of work, and its address has no limits.
  std::string RegisterCode(const std::string& name, const std::string& email) {
    return CodeFor({OpRegisterCode, name, "1234", email}, Local);
  }
  std::string ResetCode() { return CodeFor({OpResetCode, "Kaptan", "", Email}, Home); }

  std::string CodeFor(const AccountOpRequest& request, const std::string& address) {
    const Visitor& visitor = Ask(request, address);
    EXPECT_TRUE(visitor.login.OpResultOk) << visitor.Answer();
    // After a refusal the newest mail would be an older one or none at all, so an empty code is
    // returned instead.
    return visitor.login.OpResultOk ? relay.Mails().back().Code() : "";
  }

  std::string Reset(const std::string& code, const std::string& password = "yeni-sifre") {
    return Ask({OpResetConfirm, "Kaptan", password, "", code}).Answer();
  }

  MailRelay relay;
};

TEST_F(AccountOperationsTest, APlayerRegistersAndLaterResetsThePassword) {
  EXPECT_EQ(Ask({OpRegisterCode, "Kaptan", "eski-sifre", Email, Token}).Answer(),
            "Doğrulama kodu kaptan@example.com adresine gönderildi. "
            "Gelen 6 haneli kodu aşağıya gir (spam klasörüne de bak).");
  const RelayedMail mail = relay.Mails().at(0);
  EXPECT_EQ(mail.to, Email);
  // Mail headers are plain ASCII, so the subject travels as an encoded word.
  EXPECT_THAT(mail.raw, HasSubstr("Subject: =?UTF-8?B?U2FsdCBNZXJlIGRvxJ9ydWxhbWEga29kdQ==?="));

  EXPECT_EQ(Ask({OpRegisterConfirm, "Kaptan", "eski-sifre", Email, "yanlis"}).Answer(),
            "Kod yanlış (4 deneme hakkın kaldı).");
  // Stray spaces around the name and the code, and capitals in the address, must not spoil the
  // confirmation. The wrong code before it used up one of five tries and left this one valid.
  Visitor& kaptan =
      Ask({OpRegisterConfirm, " Kaptan", "eski-sifre", "KAPTAN@example.com", mail.Code() + " "});
  EXPECT_EQ(kaptan.Answer(), "Hesabın oluşturuldu! ID: 1");
  EXPECT_TRUE(log.Has("Saltmere: giris Kaptan (ID 1) [yeni hesap]"));
  // Confirming a registration also signs the player in, so the connection has to outlast the
  // answer.
  Frame(2);
  EXPECT_TRUE(kaptan.Open());
  kaptan.net.Close();

  const std::string code = ResetCode();
  // A password that is too short is refused before the code is spent, so the same code works next.
  // After that success it is gone.
  EXPECT_EQ(Reset(code, "abc"), "Yeni şifre en az 4 karakter olmalı.");
  EXPECT_EQ(Reset(code), PasswordChanged);
  EXPECT_EQ(Reset(code), AskFirst);
  EXPECT_TRUE(log.Has("Saltmere: sifre sifirlandi Kaptan (ID 1)"));

  Start();
  EXPECT_EQ(LogIn("Kaptan", "eski-sifre").Answer(), "Şifre yanlış.");
  EXPECT_EQ(LogIn("Kaptan", "yeni-sifre").Answer(), "Hoş geldin, Kaptan");
}

TEST_F(AccountOperationsTest, RefusedRequestsSendNoMail) {
  // Ali holds the address that Kaptan asks with below, which is what leads to the refusal for an
  // address already in use.
  accounts->store.Create("Ali", "1234", Email);
  const char* notHuman = "'Ben bir insanım' doğrulaması geçersiz. Kutuyu tekrar işaretle.";
  // The order matters, as the cases share one server. The request refused for its address has
  // already spent the token, so the same request sent again fails on its proof of work. The
  // address with line breaks must not pass as one, because in SMTP a line break ends a command.
  // The capital and the dotless spellings of Ali all count as the same name.
  const std::tuple<AccountOpRequest, const char*, const char*> cases[] = {
      {{5}, Home, "Geçersiz istek."},
      {{OpRegisterCode, "Kaptan", "123", Email, Token}, Home, "Şifre en az 4 karakter olmalı."},
      {{OpRegisterCode, "Kaptan", "1234", "a@b.co>\r\nDATA\r\nx.co"},
       Home,
       "Geçerli bir e-posta adresi gir."},
      {{OpRegisterCode, "Tayfa", "1234", Email, Token}, Home, notHuman},
      {{OpRegisterCode, "Kaptan", "1234", Email, Token},
       Home,
       "Bu e-posta adresiyle zaten bir hesap var. Şifreni unuttuysan 'Şifremi unuttum'a bas."},
      {{OpRegisterCode, "Kaptan", "1234", Email, Token}, Home, notHuman},
      {{OpRegisterCode, "ALI", "1234", "b@example.com"},
       Local,
       "Bu kullanıcı adı alınmış. Başka bir ad seç."},
      {{OpRegisterCode, "alı", "1234", "b@example.com"},
       Local,
       "Bu kullanıcı adı alınmış. Başka bir ad seç."},
      {{OpRegisterConfirm, "Kaptan", "1234", Email, "123456"}, Home, AskFirst},
      {{OpResetCode, "Veli", "", Email}, Home, "Böyle bir hesap yok."},
      {{OpResetCode, "ADMIN"}, Home, "Bu hesapta kayıtlı e-posta yok. Yöneticiye başvur."},
      {{OpResetCode, "Ali", "", "b@example.com"}, Home, "Kullanıcı adı ve e-posta eşleşmiyor."},
      {{OpResetConfirm, "Veli", "1234"}, Home, "Böyle bir hesap yok."}};
  for (const auto& [request, address, refusal] : cases) {
    const LoginClient& login = Ask(request, address).login;
    EXPECT_EQ(login.OpResultMessage, refusal);
    EXPECT_EQ(login.OpResultKind, request.op);
    EXPECT_FALSE(login.OpResultOk);
  }

  // The settings are emptied while the server runs, and both kinds of request must notice it
  // without a restart.
  dir.Write(Mailer::FileName, "{}");
  for (const int op : {OpRegisterCode, OpResetCode}) {
    const AccountOpRequest request = op == OpResetCode ? AccountOpRequest{op, "Ali", "", Email}
                                                       : AccountOpRequest{op, "Veli", "1234", "b@c.co"};
    EXPECT_EQ(Ask(request, Local).Answer(), "Sunucuda e-posta ayarı yapılmamış. Yöneticiye haber ver.");
  }
  // Covers the whole test: none of the requests above may have sent anything.
  EXPECT_THAT(relay.Mails(), IsEmpty());
}

// A look-alike from another script or in another form is the name it copies; a name in one other script
// alone is a name of its own; a letter sent as its base and mark is the letter, and is stored so.
TEST_F(AccountOperationsTest, ANameIsRegisteredOnceInAllItsFormsAndInOneScript) {
  for (const char* name : {"Sami", "Irmak", "Kaptan1000", "Şami"}) accounts->store.Create(name, "1234", "");
  const char* mixed = "Kullanıcı adında farklı alfabelerin harf ve rakamları karıştırılamaz.";
  const char* taken = "Bu kullanıcı adı alınmış. Başka bir ad seç.";
  const char* notAName = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.";
  // The mixed names have a Cyrillic letter or Arabic digits among Latin ones. "lrmak" begins with
  // a small L and "KaptanIOOO" has letters in place of 1000, so both read as names already taken.
  // "Сами" is Cyrillic throughout and gets its code.
  const std::pair<const char*, const char*> names[] = {
      {"Sаmi", mixed},        {"Ѕami", mixed},       {"Irmаk", mixed},      {"Іrmak", mixed},
      {"Sami١", mixed},       {"Kaptan1٠٠٠", mixed}, {"SAMİ", taken},       {"samı", taken},
      {"Ｓａｍｉ", notAName}, {"𝐒ami", notAName},    {"S\u0327ami", taken}, {"Сами", "Doğrulama kodu"},
      {"lrmak", taken},       {"KaptanIOOO", taken}};
  int mail = 0;
  for (const auto& [name, answer] : names) {
    // Each request has an address of its own, so that a refusal can only be about the name.
    const std::string email = fmt::format("k{}@example.com", ++mail);
    EXPECT_THAT(Ask({OpRegisterCode, name, "1234", email}, Local).Answer(), StartsWith(answer)) << name;
  }

  const std::string code = RegisterCode("S\u0327ahin", Email);
  EXPECT_EQ(Ask({OpRegisterConfirm, "S\u0327ahin", "1234", Email, code}, Local).Answer(),
            "Hesabın oluşturuldu! ID: 5");
  // Four accounts were created above, so this is number 5. The base letter and its mark were
  // joined into one letter before the name was stored.
  EXPECT_EQ(accounts->store.GetById(5)->username, "Şahin");
  Start();
  EXPECT_EQ(LogIn("S\u0327ami", "1234").Answer(), "Hoş geldin, Şami");
  // Signing in, a look-alike is the name it copies, as any other form of it is.
  EXPECT_EQ(LogIn("Sаmi", "1234").Answer(), "Hoş geldin, Sami");
}

// Saved before look-alikes met, or before a name that reads as another in capitals was refused, every name
// still signs in, each by its own spelling.
TEST_F(AccountOperationsTest, NamesSavedBeforeTheRulesEachSignIn) {
  // The store is filled directly, past the checks that a registration goes through. An exact
  // spelling is tried before a look-alike: "Sаmi" with its Cyrillic letter opens its own account
  // here, while in the test above, where nobody has that spelling, it opens Sami.
  accounts->store.Create("Sami", "1234", "");
  accounts->store.Create("Sаmi", "abcd", "");
  accounts->store.Create("ЅАМІ", "efgh", "");
  accounts->store.Create("ㅤㅤㅤ", "ijkl", "");
  Start();
  EXPECT_EQ(LogIn("Sаmi", "abcd").Answer(), "Hoş geldin, Sаmi");
  EXPECT_EQ(LogIn("Sami", "1234").Answer(), "Hoş geldin, Sami");
  EXPECT_EQ(LogIn("ЅАМІ", "efgh").Answer(), "Hoş geldin, ЅАМІ");
  EXPECT_EQ(LogIn("ㅤㅤㅤ", "ijkl").Answer(), "Hoş geldin, ㅤㅤㅤ");
}

TEST_F(AccountOperationsTest, ACodeLastsFiveTriesOrTenMinutes) {
  accounts->store.Create("Kaptan", "1234", Email);
  std::string code = ResetCode();
  // An empty code counts as a wrong one. Four tries leave 4, 3, 2 and 1, and the fifth ends the
  // code, so that even the right one is refused afterwards.
  for (int left = 4; left > 0; --left)
    EXPECT_EQ(Reset(""), fmt::format("Kod yanlış ({} deneme hakkın kaldı).", left));
  EXPECT_EQ(Reset(""), "Çok fazla yanlış kod. Yeni kod iste.");
  EXPECT_EQ(Reset(code), AskFirst);

  // A code lost to wrong tries can be replaced at once, without time passing.
  code = ResetCode();
  Frame(601);
  EXPECT_EQ(Reset(code), "Kodun süresi doldu. Yeni kod iste.");
  code = ResetCode();
  // Exactly 600 seconds are still within the ten minutes; 601, as above, are not.
  Frame(600);
  EXPECT_EQ(Reset(code), PasswordChanged);
}

TEST_F(AccountOperationsTest, AResetCodeDoesNotOpenTheNextAccountWithThatIdAndName) {
  accounts->store.Create("Kaptan", "1234", Email);
  const std::string code = ResetCode();
  ASSERT_EQ(accounts->store.Delete(1), std::nullopt);
  // The new owner has the old name but another address. A code asked for before the deletion must
  // not reach this account, so the server answers as if none had been requested.
  accounts->store.Create("Kaptan", "1234", "baskasi@example.com");
  EXPECT_EQ(Reset(code), AskFirst);
}

TEST_F(AccountOperationsTest, ARegistrationCodeReservesNothingAndServesOneName) {
  const std::string first = RegisterCode("Kaptan", Email);
  // Two codes for one name can stand side by side, since asking for one does not reserve the name.
  const std::string second = RegisterCode("Kaptan", "tayfa@example.com");
  EXPECT_EQ(Ask({OpRegisterConfirm, "Tayfa", "1234", Email, first}).Answer(),
            "Kod bu kullanıcı adı için değil.");
  // The refusal for the wrong name did not spend the code, so it still serves the name it was sent
  // for. Once that account exists, the second code is of no use.
  EXPECT_EQ(Ask({OpRegisterConfirm, "Kaptan", "1234", Email, first}).login.AccountId, 1);
  EXPECT_EQ(Ask({OpRegisterConfirm, "Kaptan", "1234", "tayfa@example.com", second}).Answer(),
            "Bu kullanıcı adı alınmış. Başka bir ad seç.");
}

// The code is for the name as names are told apart: any spelling of it may confirm, and another name may not.
TEST_F(AccountOperationsTest, ARegistrationCodeServesItsNameHoweverItsLettersAreWritten) {
  const std::string code = RegisterCode("Ali", Email);
  EXPECT_EQ(Ask({OpRegisterConfirm, "Alim", "1234", Email, code}).Answer(),
            "Kod bu kullanıcı adı için değil.");
  EXPECT_EQ(Ask({OpRegisterConfirm, " ALİ", "1234", Email, code}).login.AccountId, 1);
  // The account keeps the spelling given at the confirmation, without its leading space, and not
  // the one the code was requested with.
  EXPECT_EQ(accounts->store.GetByName("ali")->username, "ALİ");
}

TEST_F(AccountOperationsTest, CodesAreRationedAndAFailedMailCounts) {
  accounts->store.Create("Kaptan", "1234", Email);
  const AccountOpRequest request{OpResetCode, "Kaptan", "", Email};
  // The relay refuses this password, so the mail fails, but the request still starts the wait and
  // counts toward the limit.
  dir.Write(Mailer::FileName, relay.SettingsJson("yanlis"));
  EXPECT_EQ(Ask(request).Answer(), "E-posta gönderilemedi, biraz sonra tekrar dene.");
  dir.Write(Mailer::FileName, relay.SettingsJson());

  for (int i = 0; i < 5; ++i) {
    // Half a second short of the minute, the remaining time is rounded up to 1. The early request
    // itself is not counted, or the limit would be reached before the fifth round.
    Frame(59.5);
    EXPECT_EQ(Ask(request).Answer(), "Yeni kod için 1 sn bekle.");
    Frame(0.5);
    ResetCode();
  }
  Frame(60);
  // The failed mail and the five sent make six, so the seventh is refused although its minute has
  // passed. The count belongs to the address, and another one is served at once.
  EXPECT_EQ(Ask(request).Answer(), "Çok fazla kod istedin. Biraz sonra tekrar dene.");
  EXPECT_TRUE(Ask(request, "10.0.0.2").login.OpResultOk);
}

TEST_F(AccountOperationsTest, AnAddressOpensThreeAccountsADay) {
  const auto open = [&](const std::string& name) {
    const std::string email = name + "@example.com";
    // The code is fetched as the local host, which has no limits, and only the confirmation comes
    // from the address whose accounts are counted.
    return Ask({OpRegisterConfirm, name, "1234", email, RegisterCode(name, email)}).Answer();
  };
  for (const char* name : {"Bir", "Iki", "Uch"}) EXPECT_THAT(open(name), StartsWith("Hesabın oluşturuldu!"));
  // Exactly 24 hours later the first three still count; one second more and they do not. The
  // refused "Dort" used up no number, so "Bes" is the fourth account.
  Frame(24 * 3600);
  EXPECT_EQ(open("Dort"), "Bu bağlantıdan bugün çok fazla hesap açıldı. Yarın tekrar dene.");
  Frame(1);
  EXPECT_EQ(open("Bes"), "Hesabın oluşturuldu! ID: 4");
}

// A home line is given a /64: its addresses ask for codes and open accounts as one.
TEST_F(AccountOperationsTest, CodesAndAccountsCountByTheLine) {
  // The first argument fills the fourth group and so completes the 64 bits that name a line; the
  // second only picks a host on it.
  const auto from = [](int line, int host) { return fmt::format("2001:db8:8:{:x}::{:x}", line, host); };
  accounts->store.Create("Kaptan", "1234", Email);
  const AccountOpRequest request{OpResetCode, "Kaptan", "", Email};
  // Six hosts of one line use up the six codes between them, so a seventh host is refused there
  // while a host on the next line is not.
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(Ask(request, from(1, i + 1)).login.OpResultOk);
    Frame(60);
  }
  EXPECT_EQ(Ask(request, from(1, 0xbeef)).Answer(), "Çok fazla kod istedin. Biraz sonra tekrar dene.");
  EXPECT_TRUE(Ask(request, from(2, 1)).login.OpResultOk);

  const auto open = [&](const std::string& name, const std::string& address) {
    const std::string email = name + "@example.com";
    return Ask({OpRegisterConfirm, name, "1234", email, RegisterCode(name, email)}, address).Answer();
  };
  // The first letter of the name serves as the host number, so the three accounts come from three
  // hosts of one line.
  for (const char* name : {"Bir", "Iki", "Uch"})
    EXPECT_THAT(open(name, from(3, name[0])), StartsWith("Hesabın oluşturuldu!"));
  EXPECT_EQ(open("Dort", from(3, 0xbeef)), "Bu bağlantıdan bugün çok fazla hesap açıldı. Yarın tekrar dene.");
  EXPECT_THAT(open("Bes", from(4, 1)), StartsWith("Hesabın oluşturuldu!"));
}

TEST_F(AccountOperationsTest, OneWhoLeavesWhileTheMailGoesCanStillUseTheCode) {
  accounts->store.Create("Kaptan", "1234", Email);
  Visitor& hasty = Connect();
  // The messages are sent by hand, so that the connection can close before any answer comes. The
  // build number goes first, then the request.
  hasty.net.Send(VersionCheck{Build});
  hasty.net.Send(AccountOpRequest{OpResetCode, "Kaptan", "", Email});
  hasty.net.Close();
  Settle();
  // The code belongs to the account and not to the connection that asked for it, so a later
  // visitor can use it.
  EXPECT_EQ(Reset(relay.Mails().at(0).Code()), PasswordChanged);
}

TEST_F(AccountOperationsTest, WhatCouldNotBeSavedIsNotAnsweredAsDone) {
  const std::string code = RegisterCode("Kaptan", Email);
  dir.BlockSaves("accounts/1.json");
  // The account exists in memory though its file cannot be written: the answer has to say so, yet
  // a reset code can already be requested for it.
  EXPECT_THAT(Ask({OpRegisterConfirm, "Kaptan", "1234", Email, code}).Answer(),
              HasSubstr("henüz kaydedemedi"));
  EXPECT_THAT(Reset(ResetCode()), HasSubstr("henüz kaydedemedi"));

  dir.UnblockSaves("accounts/1.json");
  // Start writes the pending saves before it loads again, so the account and the new password must
  // both have reached the disk.
  Start();
  EXPECT_EQ(LogIn("Kaptan", "yeni-sifre").Answer(), "Hoş geldin, Kaptan");
}

}  // namespace
}  // namespace saltmere
