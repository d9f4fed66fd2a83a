/*
 * Runs a Python SMTP relay as a child process and reads what it accepted from files in a shared
 * folder. The constructor issues a certificate, passes the paths and the login as arguments, and
 * waits until the script prints that it listens. The script writes its port into the folder before
 * that line, so the settings can be made from then on. Each mail becomes a JSON file there, which
 * is parsed back on request.
 */
#include "support/mail_relay.h"

#include <fmt/core.h>

#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

// The arguments are unpacked by position, so their order must match the constructor's list. A mail
// is written as a .draft and then renamed to .json, so that a listing of .json files never meets a
// half-written one. Its number is the count of entries in the folder; as the port file is already
// there, the first mail is 0001.json.
constexpr const char* Relay = R"py(
import asyncio, email, json, pathlib, ssl, sys
from aiosmtpd.smtp import SMTP, AuthResult

certificate, key, inbox, user, password, unknown, fatal = sys.argv[1:]
inbox = pathlib.Path(inbox)

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address == unknown:
            return "550-No such mailbox\r\n550 " + "x" * 300
        if address == fatal:
            server.transport.close()
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        body = email.message_from_bytes(envelope.content).get_payload(decode=True)
        mail = {"from": envelope.mail_from, "to": ",".join(envelope.rcpt_tos),
                "raw": envelope.content.decode(), "body": body.decode()}
        draft = inbox / f"{len(list(inbox.iterdir())):04}.draft"
        draft.write_text(json.dumps(mail))
        draft.rename(draft.with_suffix(".json"))
        return "250 OK"

def authenticate(server, session, envelope, mechanism, data):
    return AuthResult(success=(data.login.decode(), data.password.decode()) == (user, password), handled=False)

async def main():
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(certificate, key)
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Handler(), hostname="relay", authenticator=authenticate, auth_required=True,
                     auth_require_tls=False),
        "127.0.0.1", 0, ssl=tls)
    (inbox / "port").write_text(str(server.sockets[0].getsockname()[1]))
    print("listening", flush=True)
    await server.serve_forever()

asyncio.run(main())
)py";

// The field names must equal the keys that the script writes.
struct StoredMail : RelayedMail {
  RECORD_FIELDS(from, to, raw, body);
};

}  // namespace

std::string RelayedMail::Code() const {
  constexpr size_t Digits = 6;
  for (size_t at = 0; at + Digits <= body.size(); ++at) {
    // The search gives the next character that is no digit, or npos, which exceeds every index, so
    // a run at the very end counts too. A longer run yields its first six: "no 1234567" gives
    // 123456.
    if (body.find_first_not_of("0123456789", at) >= at + Digits) return body.substr(at, Digits);
  }
  return "";
}

// The settings always say "localhost", so any other name here makes a certificate that does not
// match the host a client dials.
MailRelay::MailRelay(const std::string& name) {
  const TestCertificate certificate = ca.Issue(name, "DNS:" + name);
  process = std::make_unique<ChildProcess>(std::vector<std::string>{
      "/usr/bin/python3", "-X", "utf8", "-c", Relay, certificate.certificateFile, certificate.keyFile,
      inbox.Path(), User, Password, UnknownRecipient, FatalRecipient});
  if (!process->WaitForOutput("listening")) throw std::runtime_error("no mail relay: " + process->Output());
}

std::string MailRelay::SettingsJson(const std::string& password) const {
  return fmt::format(R"({{"host": "localhost", "port": {}, "user": "{}", "password": "{}"}})",
                     inbox.Read("port"), User, password);
}

std::vector<RelayedMail> MailRelay::Mails() const {
  std::vector<RelayedMail> mails;
  for (const std::string& file : ListFiles(inbox.Path(), ".json")) {
    mails.push_back(ParseJson<StoredMail>(inbox.Read(file)).value());
  }
  return mails;
}

}  // namespace saltmere
