#include "client/login/login_forms.h"

#include "client/login/login_ui.h"
#include "client/login/server_picker.h"
#include "game/account/account_store.h"
#include "game/account/mailer.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using namespace LoginLook;
using enum LoginFields::Index;

constexpr std::string_view PasswordTooShort = "Şifre en az 4 karakter olmalı.";
constexpr std::string_view PasswordsDiffer = "Şifreler aynı değil.";
constexpr std::string_view CodeTitle = "E-postana gelen 6 haneli kod";
constexpr std::string_view Sending = "Gönderiliyor...";
constexpr std::string_view Checking = "Kontrol ediliyor...";
constexpr std::string_view SendAgain = "Kodu tekrar gönder";

constexpr float TickBoxSize = 22;

}  // namespace

LoginForms::LoginForms(LoginUI& login, LoginFields& fields, ServerPicker& picker, Vec2 topLeft)
    : login(login),
      fields(fields),
      picker(picker),
      idle(!login.Connecting()),
      enter(Gui::Event().IsEnter()),
      x(topLeft.x),
      y(topLeft.y) {}

float LoginForms::Draw() {
  switch (login.mode) {
    case LoginUI::ModeLogin: DrawLoginForm(); break;
    case LoginUI::ModeRegister: DrawRegisterForm(); break;
    case LoginUI::ModeForgot: DrawForgotForm(); break;
  }
  return y;
}

void LoginForms::DrawLoginForm() {
  fields.Field(Row(0, 62), "Kullanıcı adı", User);
  fields.Field(Row(0, 62), "Şifre", Password);
  ServerRow();
  const bool filled = !IsBlank(login.username) && !login.password.empty();
  if (MainButton(44, "Giriş Yap", "Bağlanıyor...", filled, GreenC)) login.LogIn();
  if (FormButton(Row(34, 40), "Kayıt Ol", idle, BlueC, 16)) login.SetMode(LoginUI::ModeRegister);
  DrawRememberBox();
  DrawForgotLink();
  if (Gui::IsDev()) DrawLocalTestButton();
}

void LoginForms::DrawRememberBox() {
  const Rect row = Row(TickBoxSize, 28);
  const Rect box{x, row.y, TickBoxSize, TickBoxSize};
  UiDraw::Rect(box, {0.02f, 0.02f, 0.03f});
  Frame(box, 1);
  if (login.Remembers()) BoldText(box, "✔", 15, {0.5f, 1, 0.5f});
  Text({x + 30, row.y, Width - 30, row.height}, "Hesabı kaydet (kullanıcı adı ve şifre)", 13,
       {1, 0.88f, 0.65f}, Anchor::MiddleLeft);
  if (Gui::Button(row)) login.ToggleRemember();
}

void LoginForms::DrawForgotLink() {
  constexpr Color Lit{0.6f, 0.85f, 1};
  const Rect row = Row(22, 30);
  const bool hovered = Gui::Hovered(row);
  BoldText(row, "Şifremi unuttum", 13, hovered ? Lit : Color{0.45f, 0.7f, 1});
  if (hovered) UiDraw::Rect({x + 128, row.y + 19, 104, 1}, Lit.WithAlpha(0.8f));
  if (idle && Gui::Button(row)) login.SetMode(LoginUI::ModeForgot);
}

void LoginForms::DrawLocalTestButton() {
  const Rect row = Row(30, 38);
  UiDraw::Rect(row, Gui::Hovered(row) ? Color{0.3f, 0.3f, 0.5f} : Color{0.2f, 0.2f, 0.35f});
  Frame(row, 1, 0.6f);
  Text(row, "Yerel Test (Host) - şifresiz, sadece editörde", 13, White);
  if (idle && !IsBlank(login.username) && Gui::Button(row)) login.LogInLocally();
}

void LoginForms::DrawRegisterForm() {
  const bool details = login.step == LoginUI::Step::Details;
  Field("Kullanıcı adını belirle", User, details);
  Field("Şifreni belirle", Password, details);
  Field("Şifre (tekrar)", Password2, details);
  Field("E-posta", Email, details);
  details ? DrawRegisterRequest() : DrawRegisterConfirm();
  BackButton();
}

void LoginForms::DrawHumanCheck() {
  const Rect row = Row(34, 42);
  const Rect box{x + 8, row.y + 6, TickBoxSize, TickBoxSize};
  const bool ready = login.humanCheck.ReadyFor(login.username, login.email);
  const bool solving = !ready && login.humanCheck.Solving();
  UiDraw::Rect(row, {0.06f, 0.05f, 0.04f, 0.9f});
  Frame(row, 1, 0.5f);
  UiDraw::Rect(box, ready ? GreenC.normal : Color{0.95f, 0.95f, 0.95f});
  UiDraw::Border(box, 1, {0.3f, 0.3f, 0.3f});

  std::string text = NameAndEmailGiven() ? "Ben bir insanım" : "Ben bir insanım  (önce ad ve e-postayı yaz)";
  if (ready) {
    BoldText(box, "✓", 16, White);
    text = "Ben bir insanım  (doğrulandı)";
  } else if (solving) {
    BoldText(box, "•", 16, {0.2f, 0.4f, 0.8f});
    text = "Doğrulanıyor" + std::string(ToLong(Gui::Time() * 3) % 4, '.');
  }
  Text({x + 40, row.y, Width - 40, row.height}, text, 14, ready ? Color{0.6f, 1, 0.6f} : White,
       Anchor::MiddleLeft);
  if (idle && !ready && !solving && NameAndEmailGiven() && Gui::Button(row)) {
    login.humanCheck.Start(login.username, login.email);
  }
}

void LoginForms::DrawRegisterRequest() {
  DrawHumanCheck();
  ServerRow();
  const std::string_view hint = RegisterHint();
  if (idle) Hint(hint);
  y += 12;
  const bool ready = hint.empty() && !IsBlank(login.username);
  if (MainButton(46, "Doğrulama Kodu Gönder", Sending, ready, BlueC)) login.RequestRegisterCode();
}

std::string_view LoginForms::RegisterHint() const {
  if (IsBlank(login.username)) return {};
  if (!AccountStore::PasswordLongEnough(login.password)) return PasswordTooShort;
  if (login.password != login.password2) return PasswordsDiffer;
  if (!NameAndEmailGiven()) return "Geçerli bir e-posta yaz.";
  if (!login.humanCheck.ReadyFor(login.username, login.email)) return "'Ben bir insanım' kutusunu işaretle.";
  return {};
}

void LoginForms::DrawRegisterConfirm() {
  ServerRow();
  Field(CodeTitle, Code);
  const bool ready = Count(login.code) == LoginFields::CodeLength;
  if (MainButton(44, "Hesabı Oluştur", Checking, ready, GreenC)) login.ConfirmRegistration();

  Rect half = Row(30, 36);
  half.width = 176;
  if (SideButton(half, SendAgain)) {
    login.humanCheck.Reset();
    login.EditDetails("Yeni kod için 'Ben bir insanım' kutusunu tekrar işaretleyip kodu iste.");
  }
  if (SideButton(half.Moved(Width - half.width, 0), "Bilgileri düzenle")) login.EditDetails();
}

void LoginForms::DrawForgotForm() {
  const bool details = login.step == LoginUI::Step::Details;
  Field("Kullanıcı adı", User, details);
  Field("Kayıtlı e-posta", Email, details);
  ServerRow();
  if (!details) {
    DrawResetConfirm();
  } else if (MainButton(46, "Sıfırlama Kodu Gönder", Sending, NameAndEmailGiven(), BlueC)) {
    login.RequestResetCode();
  }
  BackButton();
}

void LoginForms::DrawResetConfirm() {
  Field(CodeTitle, Code);
  Field("Yeni şifre", NewPass);
  Field("Yeni şifre (tekrar)", NewPass2);
  const bool longEnough = AccountStore::PasswordLongEnough(login.newPass);
  const bool same = login.newPass == login.newPass2;
  if (!login.newPass.empty() && !longEnough) {
    Hint(PasswordTooShort);
  } else if (!login.newPass2.empty() && !same) {
    Hint(PasswordsDiffer);
  }
  y += 10;
  const bool ready = Count(login.code) == LoginFields::CodeLength && longEnough && same;
  if (MainButton(44, "Şifreyi Değiştir", Checking, ready, GreenC)) login.ConfirmReset();
  if (SideButton(Row(30, 36), SendAgain)) login.RequestResetCode();
}

Rect LoginForms::Row(float height, float step) {
  const Rect row{x, y, Width, height};
  y += step;
  return row;
}

void LoginForms::Field(std::string_view title, LoginFields::Index index, bool editable) {
  fields.Field(Row(0, LoginFields::Height), title, index, editable);
}

void LoginForms::ServerRow() { picker.DrawServerRow(Row(0, ServerPicker::RowHeight), idle); }

void LoginForms::Hint(std::string_view text) { Text({x, y - 6, Width, 16}, text, 11, {1, 0.6f, 0.45f}); }

bool LoginForms::MainButton(float step, std::string_view text, std::string_view whileConnecting, bool ready,
                            const ButtonColors& colors) {
  const bool active = idle && ready;
  return FormButton(Row(38, step), idle ? text : whileConnecting, active, colors, 16) || (active && enter);
}

bool LoginForms::SideButton(const Rect& r, std::string_view text) {
  return FormButton(r, text, idle, GrayC, 13);
}

void LoginForms::BackButton() {
  if (SideButton(Row(30, 40), "← Girişe dön")) login.SetMode(LoginUI::ModeLogin);
}

bool LoginForms::NameAndEmailGiven() const {
  return !IsBlank(login.username) && Mailer::ValidEmail(Trim(login.email));
}

}  // namespace saltmere
