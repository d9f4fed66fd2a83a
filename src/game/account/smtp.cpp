/*
 * Sends one mail as a fixed dialogue of commands and expected reply codes, and gives up at the
 * first failure. SendNow connects, waits for the greeting and walks through the steps; SmtpSession
 * frames the commands as lines and gathers the replies; Compose builds the message that follows
 * DATA. An empty Refusal means success, and any other carries the text of what went wrong.
 */
#include "game/account/smtp.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/core/crypto.h"
#include "platform/core/text.h"
#include "platform/net/service_stream.h"

namespace saltmere {
namespace {

constexpr const char* DefaultRelayHost = "localhost";
constexpr const char* ServiceName = "saltmere";
constexpr const char* NoReplyAddress = "no-reply@saltmere.invalid";
constexpr const char* Footer = "\n\n---\nBu e-posta otomatik olarak gönderilmiştir, lütfen yanıtlamayın.";
constexpr size_t BodyLineLength = 76;
// Bounds one line and also stops the collecting of a reply's text, which therefore holds at most
// 4000 + 4001 + 1 bytes.
constexpr size_t MaxReplyLine = 4001;
constexpr int MaxReplyText = 240;

// Base64 carries letters outside ASCII through a header, and keeps a line break in a name or
// subject from starting another header.
std::string EncodedWord(std::string_view text) { return fmt::format("=?UTF-8?B?{}?=", ToBase64(text)); }

// The names come from fixed tables because mail dates are in English whatever the server's
// language. Months count from 1, so March is Months[2].
std::string MailDate(Ticks utc) {
  static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const DateTime date = ToDateTime(utc);
  return fmt::format("{}, {:02} {} {} +0000", Days[DayOfWeek(utc)], date.day, Months[date.month - 1],
                     FormatDate(utc, "yyyy HH:mm:ss"));
}

// With the full stop that ends it.
std::string Compose(const MailSettings& settings, const OutgoingMail& mail) {
  std::vector<std::string> lines = {
      fmt::format("From: {} <{}>", EncodedWord(settings.fromName), settings.user),
      fmt::format("To: <{}>", mail.to),
      fmt::format("Subject: {}", EncodedWord(mail.subject)),
      fmt::format("Date: {}", MailDate(mail.date)),
      fmt::format("Message-ID: <{}@{}>", NewGuid(), ServiceName),
      fmt::format("Reply-To: {} <{}>", EncodedWord("Yanıtlamayın"), NoReplyAddress),
      "Auto-Submitted: auto-generated",
      "X-Auto-Response-Suppress: All",
      "MIME-Version: 1.0",
      "Content-Type: text/plain; charset=UTF-8",
      "Content-Transfer-Encoding: base64",
      ""};
  // Line ends are first reduced to \n, so that an existing \r\n does not become \r\r\n. Base64 has
  // no full stop, so no line of the body can be taken for the one that ends the mail.
  const std::string body = ToBase64(Replace(Replace(mail.body + Footer, "\r\n", "\n"), "\n", "\r\n"));
  for (size_t at = 0; at < body.size(); at += BodyLineLength)
    lines.push_back(body.substr(at, BodyLineLength));
  lines.emplace_back(".");
  return Join(lines, "\r\n");
}

// One read may bring part of a line or several lines, so the bytes not yet used stay in `arrived`,
// from `taken` on, for the next reply.
class SmtpSession {
 public:
  explicit SmtpSession(ServiceStream& stream) : stream(stream) {}

  Refusal Say(const std::string& command) { return stream.Write(command + "\r\n"); }

  // Reads one reply. When it is not the one expected, its text follows `complaint`.
  Refusal Expect(std::string_view code, const std::string& complaint = "") {
    // A hyphen after the code announces another line: "250-SIZE" goes on, "250 OK" ends the reply.
    // The code is checked on the last line, while a complaint quotes the lines together.
    std::string text;
    std::optional<std::string> line;
    do {
      if (auto failure = ReadLine(line)) return failure;
      if (!line) return complaint + "Sunucu bağlantıyı kapattı.";
      if (text.size() < MaxReplyLine) text += *line + ' ';
    } while (line->size() > 3 && (*line)[3] == '-');

    if (line->starts_with(code)) return {};
    return complaint + CutText(Trim(EncodeUtf8(DecodeUtf8(text))), MaxReplyText);
  }

 private:
  // No line when the stream ends before its first byte.
  Refusal ReadLine(std::optional<std::string>& line) {
    line.reset();
    while (!line || line->size() < MaxReplyLine) {
      if (taken == arrived.size()) {
        arrived.clear();
        taken = 0;
        if (auto failure = stream.Read(arrived)) return failure;
        // A read without failure that brings nothing is the end of the stream. A line already
        // begun is still handed over.
        if (arrived.empty()) break;
      }
      // Created once a byte has arrived, so that an empty line differs from no line at all.
      if (!line) line.emplace();
      const char byte = arrived[taken++];
      if (byte == '\n') break;
      if (byte != '\r') *line += byte;
    }
    return {};
  }

  ServiceStream& stream;
  std::string arrived;
  size_t taken = 0;
};

struct SmtpStep {
  std::string command;
  std::string_view code;
  std::string complaint;
};

}  // namespace

std::string MailSettings::RelayHost() const { return host.empty() ? DefaultRelayHost : host; }

int MailSettings::RelayPort() const { return port < 1 || port == 25 || port == 587 ? DefaultPort : port; }

bool FitsSmtpCommand(std::string_view address) {
  // Decoded first, so that whole characters are tested and not the single bytes of a longer one.
  const std::u32string characters = DecodeUtf8(address);
  return std::none_of(characters.begin(), characters.end(), [](char32_t character) {
    return IsControl(character) || character == '<' || character == '>';
  });
}

Refusal SendNow(const MailSettings& settings, const OutgoingMail& mail, const std::string& caFile,
                const std::atomic<bool>& cancelled) {
  // Checked before connecting, because the address goes unescaped into both RCPT TO and the To
  // header.
  if (!FitsSmtpCommand(mail.to)) return "Alıcı adresi geçersiz.";
  ServiceStream stream({.host = settings.RelayHost(), .port = settings.RelayPort(), .caFile = caFile},
                       cancelled);
  if (auto failure = stream.Connect()) return failure;

  // The order is the protocol's: login, sender, recipient, content. AUTH LOGIN asks for the name
  // and then the password, both in base64, and 354 invites the message itself.
  const SmtpStep dialogue[] = {
      {fmt::format("EHLO {}", ServiceName), "250"},
      {"AUTH LOGIN", "334"},
      {ToBase64(settings.user), "334"},
      {ToBase64(settings.password), "235", "Giriş reddedildi (uygulama şifresini kontrol et): "},
      {fmt::format("MAIL FROM:<{}>", settings.user), "250"},
      {fmt::format("RCPT TO:<{}>", mail.to), "250"},
      {"DATA", "354"},
      {Compose(settings, mail), "250"}};

  SmtpSession session(stream);
  // The relay speaks first; a command sent before its greeting would put the replies out of step
  // with the commands.
  if (auto failure = session.Expect("220")) return failure;
  for (const SmtpStep& step : dialogue) {
    if (auto failure = session.Say(step.command)) return failure;
    if (auto failure = session.Expect(step.code, step.complaint)) return failure;
  }
  // The relay has taken the mail, whether or not it hears this.
  session.Say("QUIT");
  return {};
}

}  // namespace saltmere
