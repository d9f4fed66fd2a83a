#include "client/login/login_fields.h"

#include "client/login/login_ui.h"
#include "client/ui/ui_draw.h"
#include "client/ui/ui_fonts.h"
#include "platform/core/text.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace saltmere {
namespace {

using Kind = ScreenKeyboard::Kind;

struct FieldDef {
  const char* control;
  std::string LoginUI::*value;
  int maxLen;
  bool secret;
  Kind keyboard;
  const char* placeholder;
};

// In the order of LoginFields::Index.
constexpr FieldDef Fields[] = {
    {"login_user", &LoginUI::username, 16, false, Kind::Text, "Kullanıcı adı"},
    {"login_pass", &LoginUI::password, 32, true, Kind::Text, "Şifre"},
    {"login_pass2", &LoginUI::password2, 32, true, Kind::Text, "Şifre"},
    {"login_email", &LoginUI::email, 64, false, Kind::Email, "E-posta"},
    {"login_code", &LoginUI::code, LoginFields::CodeLength, false, Kind::NumberPad, "6 haneli kod"},
    {"login_new_pass", &LoginUI::newPass, 32, true, Kind::Text, "Yeni şifre"},
    {"login_new_pass2", &LoginUI::newPass2, 32, true, Kind::Text, "Yeni şifre"},
};

constexpr Color Dimmed{1, 1, 1, 0.5f};

TextStyle BoxStyle() { return FieldStyle.Size(UiFonts::Sz(16)).Align(Anchor::MiddleLeft).Padded(8, 8, 4, 4); }

ScreenKeyboard& Keyboard() { return Gui::GetInput().Keyboard(); }
bool UseMobileKeyboard() { return Gui::IsPhone() && Keyboard().Supported(); }

std::string DigitsOnly(std::string text, int max) {
  std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
  return CutText(text, max);
}

}  // namespace

void LoginFields::Field(const Rect& at, std::string_view title, Index index, bool editable) {
  Title({at.x, at.y, at.width, 20}, title);
  const Rect box{at.x, at.y + 22, at.width, 30};
  if (!editable) return Gui::Label(box, Shown(index), BoxStyle().Colored(Dimmed));
  UseMobileKeyboard() ? MobileBox(box, index) : TextBox(box, index);
}

void LoginFields::Title(const Rect& r, std::string_view title) {
  Gui::Label(r, title, LabelStyle.Size(UiFonts::Sz(14)).Bold().Colored({1, 0.88f, 0.65f}));
}

void LoginFields::TextBox(const Rect& r, Index index) {
  const FieldDef& field = Fields[index];
  std::string& value = login.*field.value;
  value =
      (field.secret ? Gui::PasswordField : Gui::TextField)(r, field.control, value, field.maxLen, BoxStyle());
  if (index == Code) value = DigitsOnly(value, CodeLength);
}

void LoginFields::MobileBox(const Rect& r, Index index) {
  const FieldDef& field = Fields[index];
  const std::string& value = login.*field.value;
  const bool typing = mobileField == index;
  const TextStyle lettering = BoxStyle().NoBackground();

  Gui::Label(r, "", BoxStyle(), typing);
  if (typing && value.empty())
    Gui::Label(r.Inset(4, 0).Moved(6, 0), field.placeholder, lettering.Colored(Dimmed));
  Gui::Label(r.Inset(4, 0), Shown(index) + (typing ? UiDraw::BlinkingCaret() : ""), lettering);
  if (!Gui::Button(r)) return;
  Keyboard().Open(value, field.keyboard, field.secret, field.maxLen);
  mobileField = index;
}

std::string LoginFields::Shown(Index index) const {
  const std::string& value = login.*Fields[index].value;
  return Fields[index].secret ? EncodeUtf8(std::u32string(TextLength(value), U'•')) : value;
}

void LoginFields::UpdateMobileKeyboard() {
  if (!KeyboardOpen()) return;
  const FieldDef& field = Fields[mobileField];
  const std::string& typed = Keyboard().Text();
  login.*field.value = mobileField == Code
                           ? DigitsOnly(typed, CodeLength)
                           : CutText(mobileField == Email ? Trim(typed) : typed, field.maxLen);
  if (!Keyboard().Visible()) mobileField = NoField;
}

void LoginFields::StopTyping() {
  Gui::ClearFocus();
  if (KeyboardOpen()) Keyboard().Close();
  mobileField = NoField;
}

}  // namespace saltmere
